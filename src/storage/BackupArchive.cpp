/*
 * Reads the program's zip backup archives through libzip: it lists them by time of writing,
 * streams the one book member out to a file, and reads the archive's comment and the member's
 * comment. Each reader opens its own read-only handle, with consistency checking, through
 * openForReading, which turns a libzip open error code into text. The handle is discarded at scope
 * exit, so no call here changes an archive. extractBook and bookComment both accept only an
 * archive whose single entry is BookMember.
 */
#include "BackupArchive.h"

#include "DatabaseBackup.h"
#include "core/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace BackupArchive {

namespace {

// The only member a backup archive may hold; an archive with another or an extra entry counts as
// holding no book.
constexpr const char* BookMember = "Kelmora.ABS";
// 64 KiB per read: extraction keeps one buffer of this size, whatever the book's size.
constexpr qsizetype ChunkSize = 1 << 16;

struct ArchiveCloser
{
    // zip_discard closes without writing anything back, which suits handles opened with
    // ZIP_RDONLY.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

struct MemberCloser
{
    void operator()(zip_file_t* member) const { zip_fclose(member); }
};

// ZIP_CHECKCONS makes an inconsistent archive fail here rather than later in a read. On failure
// the libzip code becomes text in *reason and the handle is null.
ArchiveHandle openForReading(const QString& archivePath, QString* reason)
{
    int code = 0;
    ArchiveHandle archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        *reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
    }
    return archive;
}

} // namespace

QStringList newestFirst(const QString& folder)
{
    QFileInfoList archives;
    // Hidden files count and symbolic links do not, so a link in the backup folder is never taken
    // for an archive.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (DatabaseBackup::isArchiveName(file.fileName()))
            archives << file;
    }
    // Stable: archives with equal modification times keep the order the folder listing gave them.
    std::stable_sort(archives.begin(), archives.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    QStringList paths;
    for (const QFileInfo& archive : archives)
        paths << archive.filePath();
    return paths;
}

QString extractBook(const QString& archivePath, const QString& destination)
{
    QString reason;
    const ArchiveHandle archive = openForReading(archivePath, &reason);
    if (!archive)
        return reason;
    const zip_int64_t index = zip_name_locate(archive.get(), BookMember, 0);
    // A missing member, or a member with any other entry beside it, rejects the archive.
    if (index < 0 || zip_get_num_entries(archive.get(), 0) != 1)
        return QStringLiteral("The archive holds no database file %1 alone.").arg(QLatin1String(BookMember));
    const std::unique_ptr<zip_file_t, MemberCloser> member(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!member)
        return QString::fromLocal8Bit(zip_strerror(archive.get()));

    // Removing first lets NewOnly below create a fresh file instead of refusing because one is
    // already there.
    QFile::remove(destination);
    QFile out(destination);
    // Private from its creation: the book is unpacked in the open.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, PrivateFiles::FileMode))
        return out.errorString();
    (void)PrivateFiles::restrict(destination);
    // Uninitialized is enough: only the bytes zip_fread reports as filled are written out.
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t read = zip_fread(member.get(), chunk.data(), static_cast<zip_uint64_t>(chunk.size()));
        // A negative count is an error; zero means the member has been read to its end.
        if (read < 0) {
            // A damaged deflate stream or a wrong checksum shows here.
            reason = QString::fromLocal8Bit(zip_file_strerror(member.get()));
            break;
        }
        if (read == 0)
            break;
        if (out.write(chunk.constData(), read) != read) {
            reason = out.errorString();
            break;
        }
    }
    // Flush to the system, then fsync, so the extracted book is on disk before a caller opens or
    // renames it. Each step runs only when all before it succeeded.
    if (reason.isEmpty() && !out.flush())
        reason = out.errorString();
    if (reason.isEmpty() && ::fsync(out.handle()) != 0)
        reason = qt_error_string(errno);
    out.close();
    // A partly written book is removed, so a failure never leaves a half-filled destination.
    if (!reason.isEmpty())
        QFile::remove(destination);
    return reason;
}

QByteArray comment(const QString& archivePath)
{
    QString reason;
    const ArchiveHandle archive = openForReading(archivePath, &reason);
    if (!archive)
        return {};
    int length = 0;
    // ZIP_FL_ENC_RAW gives the stored bytes with no encoding conversion.
    const char* text = zip_get_archive_comment(archive.get(), &length, ZIP_FL_ENC_RAW);
    return text ? QByteArray(text, length) : QByteArray();
}

QByteArray bookComment(const QString& archivePath)
{
    QString reason;
    const ArchiveHandle archive = openForReading(archivePath, &reason);
    // Unlike comment(), this answers only for an archive that holds one entry, and that entry must
    // be the book member.
    if (!archive || zip_get_num_entries(archive.get(), 0) != 1)
        return {};
    const zip_int64_t index = zip_name_locate(archive.get(), BookMember, 0);
    if (index < 0)
        return {};
    zip_uint32_t length = 0;
    const char* text = zip_file_get_comment(archive.get(), static_cast<zip_uint64_t>(index), &length, ZIP_FL_ENC_RAW);
    return text ? QByteArray(text, static_cast<qsizetype>(length)) : QByteArray();
}

} // namespace BackupArchive
