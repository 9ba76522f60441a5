/*
 * Finds the newest backup whose book opens and passes the full page check, and swaps a restored
 * book into the book's place. newestSound extracts archives one at a time into a single scratch
 * file and leaves the winning book there, ready to be passed to putInPlace. putInPlace can first
 * copy the old book aside, then replaces it with std::rename and an fsync of the folder, so the
 * book's name always holds one whole file. With a SideFileChange it also orders the side file's
 * writing or removal around that rename.
 */
#include "BackupRestore.h"

#include "BackupArchive.h"
#include "Database.h"
#include "DatabaseKey.h"
#include "core/PrivateFiles.h"
#include "core/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace BackupRestore {

namespace {

// Any open error, a wrong key included, counts as not sound; otherwise the book is sound when
// firstDamage reports nothing.
bool isSoundBook(const QString& file, const DatabaseKey& key)
{
    try {
        Database db;
        db.open(file, key, Database::Access::ReadOnly);
        return db.firstDamage().isEmpty();
    } catch (const DatabaseError&) {
        return false;
    }
}

// Tries .bad, then .bad2, .bad3 and so on: with book.bad and book.bad2 present, the copy goes to
// book.bad3. A dangling symbolic link also counts as taken, because exists() follows links and
// would report that name free.
QString freeNameBeside(const QString& path)
{
    QString name = path + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = path + QStringLiteral(".bad%1").arg(n);
    return name;
}

// The rename must reach the disk before the program goes on as if it had.
void syncFolderOf(const QString& path)
{
    // An fsync on the folder itself makes the changed directory entry durable; a folder that
    // cannot be opened is passed over without error.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

std::optional<QString> newestSound(const QString& backupFolder, const DatabaseKey& key, const QString& scratchFile,
                                   qsizetype lookAt)
{
    QStringList archives = BackupArchive::newestFirst(backupFolder);
    // A negative lookAt means every archive; lookAt 3 with 10 archives tries only the 3 newest.
    if (lookAt >= 0 && archives.size() > lookAt)
        archives.resize(lookAt);
    for (const QString& archive : archives) {
        // An archive that cannot be extracted is skipped without a report, and the next older one
        // is tried.
        if (!BackupArchive::extractBook(archive, scratchFile).isEmpty())
            continue;
        if (isSoundBook(scratchFile, key))
            return archive;
    }
    // Only on this path: when a book is found it stays in scratchFile for the caller.
    QFile::remove(scratchFile);
    return std::nullopt;
}

namespace {

// The system's rename replaces the target in one step; QFile::rename never replaces.
QString renameOver(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return qt_error_string(errno);
    // The folder is synced only after a rename that succeeded.
    syncFolderOf(to);
    return {};
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // Reads at most 4096 bytes; empty when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// Opens the file read-write under `from` and rekeys it to `to`. Returns the engine's error text,
// or empty on success.
QString rekeyFile(const QString& path, const DatabaseKey& from, const DatabaseKey& to)
{
    try {
        Database db;
        db.open(path, from);
        db.rekey(to);
        return {};
    } catch (const DatabaseError& error) {
        return error.text();
    }
}

// Returns why the restored book is not in place; `unfinished` gets why a step
// after the rename failed.
QString placeWithSideFile(const QString& bookFile, const QString& restoredFile, const SideFileChange& side,
                          QString* unfinished)
{
    // Taken before any rename, so the branches below act on whether a side file stood beside the
    // old book.
    const bool hasSideFile = QFileInfo::exists(side.path);
    // The restored book needs no side file: rename first, then remove the old side file. A failed
    // removal still leaves the book in place and is reported through *unfinished.
    if (side.restored.isEmpty()) {
        if (QString error = renameOver(restoredFile, bookFile); !error.isEmpty())
            return error;
        QFile oldSide(side.path);
        if (hasSideFile && !oldSide.remove())
            *unfinished = oldSide.errorString();
        syncFolderOf(side.path);
        return {};
    }
    // The side file already matches the restored book, so only the book changes.
    if (hasSideFile && bytesOf(side.path) == side.restored)
        return renameOver(restoredFile, bookFile);
    // No side file yet: write it before the rename, and take it away again if the rename fails.
    if (!hasSideFile) {
        if (const FileResult written = SafeFile::write(side.path, side.restored); !written.ok())
            return written.reason();
        QString error = renameOver(restoredFile, bookFile);
        // The old book is under the database password: the side file would be a leftover.
        if (!error.isEmpty())
            QFile::remove(side.path);
        return error;
    }
    // Another side file is present: bring the restored book under the database password's key,
    // rename it in, replace the side file, then rekey the placed book to its own key. A failure
    // after the rename goes to *unfinished and the book stays in place.
    const DatabaseKey shared = DatabaseKey::passphrase(side.databasePassword);
    if (QString error = rekeyFile(restoredFile, *side.restoredKey, shared); !error.isEmpty())
        return error;
    if (QString error = renameOver(restoredFile, bookFile); !error.isEmpty())
        return error;
    if (const FileResult written = SafeFile::write(side.path, side.restored); !written.ok())
        *unfinished = written.reason();
    else
        *unfinished = rekeyFile(bookFile, shared, *side.restoredKey);
    return {};
}

} // namespace

Placed putInPlace(const QString& bookFile, const QString& restoredFile, bool keepCopy, const SideFileChange* side)
{
    Placed placed;
    // With no old book there is nothing to copy.
    if (keepCopy && QFileInfo::exists(bookFile)) {
        const QString copy = freeNameBeside(bookFile);
        // A failed copy stops before the old book is touched.
        if (!QFile::copy(bookFile, copy)) {
            placed.error = QFile(bookFile).errorString();
            return placed;
        }
        (void)PrivateFiles::restrict(copy);
        placed.keptCopy = copy;
    }
    // Without `side`, a plain rename; an empty error means the book is in place.
    placed.error = side ? placeWithSideFile(bookFile, restoredFile, *side, &placed.unfinished)
                        : renameOver(restoredFile, bookFile);
    return placed;
}

} // namespace BackupRestore
