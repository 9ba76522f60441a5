#include "ArchiveRekeying.h"

#include "BackupArchive.h"
#include "Database.h"
#include "DatabaseBackup.h"
#include "DatabaseKey.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace ArchiveRekeying {

namespace {

// Whether the book in `scratchFile` was under `from` and is now under `to`.
bool rekeyed(const QString& scratchFile, const DatabaseKey& from, const DatabaseKey& to)
{
    Database db;
    try {
        db.open(scratchFile, from);
    } catch (const DatabaseError&) {
        return false; // under another key already, or no book of ours
    }
    db.rekey(to);
    db.close();
    db.open(scratchFile, to, Database::Access::ReadOnly);
    return true;
}

} // namespace

Outcome bringUnder(const QString& folder, const DatabaseKey& from, const DatabaseKey& to, const QByteArray& comment,
                   const QString& scratchFile)
{
    Outcome outcome;
    for (const QString& archive : BackupArchive::newestFirst(folder)) {
        if (!BackupArchive::comment(archive).isEmpty())
            continue;
        const QDateTime written = QFileInfo(archive).lastModified();
        if (!BackupArchive::extractBook(archive, scratchFile).isEmpty())
            continue; // a damaged archive stays as it is, unread
        try {
            if (!rekeyed(scratchFile, from, to))
                continue;
        } catch (const DatabaseError& error) {
            outcome.failures << archive + QStringLiteral(": ") + error.text();
            continue;
        }
        // The archive library writes a temporary file and renames it over the archive.
        if (const QString failure = DatabaseBackup::writeArchive(scratchFile, archive, comment); !failure.isEmpty()) {
            outcome.failures << archive + QStringLiteral(": ") + failure;
            continue;
        }
        QFile rewritten(archive);
        if (rewritten.open(QIODevice::ReadWrite))
            rewritten.setFileTime(written, QFileDevice::FileModificationTime);
        ++outcome.rekeyed;
    }
    QFile::remove(scratchFile);
    return outcome;
}

} // namespace ArchiveRekeying
