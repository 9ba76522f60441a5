/*
 * Finds and restores a sound backup when the book file is damaged, unpacking archives through
 * BackupRestore into a scratch file beside the book. hasSoundBackup only asks whether such an
 * archive exists, while offer closes the book, asks the user and, on yes, puts the scratch book in
 * place and reconnects.
 */
#include "DamagedBookRescue.h"

#include "ui/FailureTexts.h"
#include "ui/PageHost.h"
#include "core/BookMessages.h"
#include "core/SessionState.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "storage/BackupRestore.h"
#include "storage/DatabaseConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace DamagedBookRescue {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString scratchFileFor(const DatabaseConnection& database)
{
    return QFileInfo(database.filePath()).absolutePath() + QLatin1Char('/') + QLatin1String(ScratchFileName);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

bool hasSoundBackup(const DatabaseConnection& database, const QString& backupFolder)
{
    const BusyCursor busy;
    const QString scratch = scratchFileFor(database);
    // A key the newest few archives do not open under is not the book's: no
    // need to unpack a hundred archives to learn that.
    constexpr qsizetype ArchivesTried = 3;
    // Only the three newest archives are tried; the scratch file is removed whether one was found
    // or not.
    const bool found = BackupRestore::newestSound(backupFolder, database.key(), scratch, ArchivesTried).has_value();
    QFile::remove(scratch);
    return found;
}

bool offer(PageHost& host, DatabaseConnection& database, const QString& backupFolder, QWidget* parent,
           const QString& problem)
{
    // The database is closed first, so nothing more is written to the damaged file while the user
    // is asked.
    database.close();
    host.LOG_FILES(host.text(BookMessages::DamagedBookEvent));
    const QString damaged = host.text(BookMessages::DamagedBook).arg(shown(database.filePath()), problem);

    const QString scratch = scratchFileFor(database);
    std::optional<QString> archive;
    {
        const BusyCursor busy;
        archive = BackupRestore::newestSound(backupFolder, database.key(), scratch);
    }
    if (!archive) {
        host.dialogs().error(parent,
                             damaged + crlf + crlf + host.text(BookMessages::NoSoundBackup).arg(shown(backupFolder)));
        return false;
    }
    // The archive file's modification time, in the system locale's short format, tells the user
    // how old the offered book is.
    const QString written =
        QLocale(QLocale::system()).toString(QFileInfo(*archive).lastModified(), QLocale::ShortFormat);
    const QString question =
        damaged + crlf + crlf + host.text(BookMessages::RestoreOffer).arg(shown(*archive), written);
    // Declining, like a failed placement below, removes the scratch file and leaves the database
    // closed.
    if (host.dialogs().askYesNo(parent, Dialogs::Kind::Warning, question) != Dialogs::Answer::Yes) {
        QFile::remove(scratch);
        return false;
    }

    const BackupRestore::Placed placed = BackupRestore::putInPlace(database.filePath(), scratch);
    if (!placed.ok()) {
        QFile::remove(scratch);
        host.dialogs().error(parent, host.text(BookMessages::RestoreFailed).arg(placed.error));
        return false;
    }
    // If the restored book does not connect, the engine's error is shown and false is returned.
    try {
        database.connect();
    } catch (const DatabaseError& error) {
        host.dialogs().error(parent, FailureTexts::unforeseen(host.state().languageIndex, error));
        return false;
    }
    host.LOG_FILES(host.text(BookMessages::RestoredEvent) + QFileInfo(*archive).fileName());
    host.dialogs().information(parent, host.text(BookMessages::Restored).arg(shown(*archive), shown(placed.keptCopy)));
    return true;
}

} // namespace DamagedBookRescue
