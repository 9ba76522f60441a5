#include "DatabaseBackup.h"

#include "BackupArchive.h"
#include "BookCounts.h"
#include "Database.h"
#include "DatabaseConnection.h"
#include "DeflateSource.h"
#include "core/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>
#include <zip.h>

#include <memory>

#include <unistd.h>

namespace DatabaseBackup {

namespace {

struct ZipDiscarder
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
// Discards everything not yet closed: no half-written archive is left open on an early return.
using ZipWriteHandle = std::unique_ptr<zip_t, ZipDiscarder>;

struct SourceFreer
{
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using ZipSourceHandle = std::unique_ptr<zip_source_t, SourceFreer>;

// The system's own words where the system refused, else the library's.
QString reasonOf(zip_error_t* error)
{
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return qt_error_string(zip_error_code_system(error));
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// What the book holds, for the list of archives; an archive without it is
// counted by unpacking when listed.
QByteArray countsComment(const Database& db)
{
    try {
        return BookCounts::of(db).toComment();
    } catch (const DatabaseError&) {
        return {};
    }
}

} // namespace

QString archiveName(const QTime& time, bool overwriteOne)
{
    if (overwriteOne)
        return QStringLiteral("BACKUP_NOT_WRITE.zip");
    return QStringLiteral("BACKUP_%1_%2_%3.zip").arg(time.hour()).arg(time.minute()).arg(time.second());
}

QString folderUnder(const QString& parentFolder)
{
    return parentFolder + QLatin1String(FolderName) + QLatin1Char('/');
}

QString writeArchive(const QString& databaseFile, const QString& archivePath, const QByteArray& comment,
                     const QByteArray& bookComment)
{
    int openError = 0;
    ZipWriteHandle archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        const QString text = reasonOf(&error);
        zip_error_fini(&error);
        return text;
    }
    auto fail = [&] { return reasonOf(zip_get_error(archive.get())); };

    // Deflated at level 6 on both cores; libzip stores the stream as it comes.
    ZipSourceHandle source(DeflateSource::create(archive.get(), databaseFile));
    if (!source)
        return fail();
    const zip_int64_t index =
        zip_file_add(archive.get(), "Kelmora.ABS", source.get(), ZIP_FL_OVERWRITE | ZIP_FL_ENC_CP437);
    if (index < 0)
        return fail();
    // The archive owns the source from here on.
    (void)source.release();
    if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) != 0)
        return fail();
    if (!bookComment.isEmpty() &&
        zip_file_set_comment(archive.get(), static_cast<zip_uint64_t>(index), bookComment.constData(),
                             static_cast<zip_uint16_t>(bookComment.size()), 0) != 0)
        return fail();
    if (!comment.isEmpty() &&
        zip_set_archive_comment(archive.get(), comment.constData(), static_cast<zip_uint16_t>(comment.size())) != 0)
        return fail();
    // A successful close frees the handle; a failed one leaves it to be discarded.
    if (zip_close(archive.get()) != 0)
        return fail();
    (void)archive.release();

    // libzip gives a new archive the usual mode; it lies in a private folder, and is made private itself.
    (void)PrivateFiles::restrict(archivePath);
    // The archive is the user's safety net: make sure it reached the disk.
    QFile written(archivePath);
    if (written.open(QIODevice::ReadOnly))
        ::fsync(written.handle());
    return {};
}

namespace {

// Exactly the names archiveName() gives: hours, minutes and seconds without leading zeros.
const QString ArchivePattern = QStringLiteral("BACKUP_(?:NOT_WRITE|(?:1?[0-9]|2[0-3])_[1-5]?[0-9]_[1-5]?[0-9])\\.zip");

} // namespace

bool isArchiveName(const QString& fileName)
{
    static const QRegularExpression archive(QLatin1Char('^') + ArchivePattern + QLatin1Char('$'));
    return archive.match(fileName).hasMatch();
}

int removeOldArchives(const QString& folder, int keep, const QString& justWritten)
{
    if (keep <= 0)
        return 0;
    QStringList others = BackupArchive::newestFirst(folder);
    others.removeIf([&](const QString& path) { return QFileInfo(path).fileName() == justWritten; });
    // The archive just written takes one of the places.
    const qsizetype othersKept = QFileInfo::exists(folder + justWritten) ? keep - 1 : keep;
    int removed = 0;
    for (qsizetype i = othersKept; i < others.size(); ++i) {
        if (QFile::remove(others[i]))
            ++removed;
    }
    return removed;
}

int removeLeftovers(const QString& folder)
{
    // The archive names with the dot and six digits or small Latin letters
    // that libzip appends for its temporary file.
    static const QRegularExpression leftover(QLatin1Char('^') + ArchivePattern + QStringLiteral("\\.[0-9a-z]{6}$"));
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (leftover.match(file.fileName()).hasMatch() && QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

Result BUCKAP_BAZA(DatabaseConnection& database, const QString& parentFolder, bool overwriteOne, const QTime& now,
                   const QByteArray& comment)
{
    Result result;
    result.folder = folderUnder(parentFolder);
    // One level only: a missing parent folder makes the archive fail below.
    (void)PrivateFiles::makeFolder(result.folder);
    removeLeftovers(result.folder);

    const QString archive = result.folder + archiveName(now, overwriteOne);
    // With no transaction open, every change is in the file whole (the
    // rollback journal is gone once a change commits), so the file is zipped
    // as it lies while the connection stays open: no second key derivation,
    // and the page cache stays warm for the lists read next.
    if (database.isConnected() && sqlite3_get_autocommit(database.db().handle()) != 0) {
        result.archiveError = writeArchive(database.filePath(), archive, comment, countsComment(database.db()));
        return result;
    }
    // Closing ends an open transaction, which then never reaches the archive.
    database.close();
    result.archiveError = writeArchive(database.filePath(), archive, comment);
    try {
        database.connect();
    } catch (const DatabaseError& reopenError) {
        result.reopenError = reopenError.text();
    }
    return result;
}

} // namespace DatabaseBackup
