#include "BackupRestore.h"

#include "BackupArchive.h"
#include "Database.h"
#include "DatabaseKey.h"
#include "core/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace BackupRestore {

namespace {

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
    if (lookAt >= 0 && archives.size() > lookAt)
        archives.resize(lookAt);
    for (const QString& archive : archives) {
        if (!BackupArchive::extractBook(archive, scratchFile).isEmpty())
            continue;
        if (isSoundBook(scratchFile, key))
            return archive;
    }
    QFile::remove(scratchFile);
    return std::nullopt;
}

Placed putInPlace(const QString& bookFile, const QString& restoredFile)
{
    Placed placed;
    const QString copy = freeNameBeside(bookFile);
    if (QFileInfo::exists(bookFile)) {
        if (!QFile::copy(bookFile, copy)) {
            placed.error = QFile(bookFile).errorString();
            return placed;
        }
        (void)PrivateFiles::restrict(copy);
        placed.keptCopy = copy;
    }
    // QFile::rename never replaces a file; the system's rename does, in one step.
    if (std::rename(QFile::encodeName(restoredFile).constData(), QFile::encodeName(bookFile).constData()) != 0) {
        placed.error = qt_error_string(errno);
        return placed;
    }
    syncFolderOf(bookFile);
    return placed;
}

} // namespace BackupRestore
