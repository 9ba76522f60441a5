#include "FuzzCheck.h"
#include "storage/ArchiveBook.h"
#include "storage/BackupArchive.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The archive reader gets a file: each input is written to one and unpacked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir folder;
    const QString archive = folder.filePath(QStringLiteral("BACKUP_1_2_3.zip"));
    const QString book = folder.filePath(QStringLiteral("Kelmora.ABS"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QString failure = BackupArchive::extractBook(archive, book);
    // A failed unpacking leaves no half-written book behind.
    FUZZ_CHECK(failure.isEmpty() == QFileInfo::exists(book));
    QFile::remove(book);
    static_cast<void>(BackupArchive::comment(archive));
    // The member's comment is at most what a zip comment can hold.
    FUZZ_CHECK(BackupArchive::bookComment(archive).size() <= 0xFFFF);
    // The list's reading of an archive leaves no unpacked book behind.
    const QString scratch = folder.filePath(QStringLiteral("Kelmora.ABS.counting"));
    static_cast<void>(ArchiveBook::summaryOf(archive, scratch, QStringLiteral("fuzz")));
    FUZZ_CHECK(!QFileInfo::exists(scratch));
    return 0;
}
