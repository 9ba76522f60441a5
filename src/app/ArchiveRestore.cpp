/*
 * Puts a chosen backup archive's book in place of the current one, in a fixed order. The archive
 * is unpacked into a scratch file and proved, the user confirms, and a backup of the current book
 * is written. Then the connection is closed and BackupRestore::putInPlace moves the scratch book
 * and its side file into place. reopen opens whichever book then stands at the path before any
 * message about placement or password is shown.
 */
#include "ArchiveRestore.h"

#include "DamagedBookRescue.h"

#include "core/BackupMessages.h"
#include "core/BookMessages.h"
#include "core/Clock.h"
#include "core/PasswordSideFile.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "storage/ArchiveBook.h"
#include "storage/BackupArchive.h"
#include "storage/BackupRestore.h"
#include "storage/DatabaseConnection.h"
#include "storage/ProgramPassword.h"
#include "ui/FailureTexts.h"
#include "ui/PageHost.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ArchiveRestore {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Opens the book now in place: the restored one through the program password's
// start, as a new run would, so that the password in force is its own.
bool reopen(PageHost& host, DatabaseConnection& database, QWidget* parent, bool restored, const QString& password)
{
    // A failed placement may still have renamed the restored book into place; when the plain
    // connect throws, that book is opened below as a restored one.
    if (!restored) {
        try {
            database.connect();
            return true;
        } catch (const DatabaseError&) {
            // The restored book got its name before a later step failed.
        }
    }
    ProgramPassword& programPassword = host.programPassword();
    // Open means no program password is needed. Otherwise the password given for the archive is
    // tried, inside runSlowStep as the proof is.
    if (programPassword.start() == ProgramPassword::Start::Open)
        return true;
    ProgramPassword::Unlocked unlocked;
    host.runSlowStep([&] { unlocked = programPassword.unlock(password); });
    // A conversion error is shown, but the result still follows `ok`.
    if (!unlocked.conversionError.isEmpty())
        host.dialogs().error(parent, unlocked.conversionError);
    return unlocked.ok;
}

} // namespace

bool run(PageHost& host, DatabaseConnection& database, QWidget* parent, const QString& archive, const QString& password)
{
    // The scratch book lies beside the book under DamagedBookRescue's name. BookOpening::open
    // removes that same file at the next start if a killed restore leaves it behind.
    const QString scratch = QFileInfo(database.filePath()).absolutePath() + QLatin1Char('/') +
                            QLatin1String(DamagedBookRescue::ScratchFileName);
    const QString databasePassword = host.settings().value(Keys::DatabasePassword);
    ArchiveBook::Proved proved;
    // The proof unpacks the archive into the scratch file and checks it against both the settings'
    // database password and `password`. On refusal no change has been made.
    host.runSlowStep([&] { proved = ArchiveBook::prove(archive, scratch, databasePassword, password); });
    if (!proved.ok()) {
        host.dialogs().error(parent, FailureTexts::archiveRefused(host.state().languageIndex, proved, archive));
        return false;
    }

    const QDateTime modified = QFileInfo(archive).lastModified();
    // The archive file's modification time, shown in the confirmation.
    const QString written =
        TimeText::shortDate(modified.date()) + QLatin1Char(' ') + TimeText::longTime(modified.time());
    if (host.dialogs().askYesNo(parent, Dialogs::Kind::Confirmation,
                                host.text(BackupMessages::ConfirmRestore).arg(shown(archive), written)) !=
        Dialogs::Answer::Yes) {
        QFile::remove(scratch);
        return false;
    }
    // The book is unpacked already: the backup may now overwrite or prune the chosen archive.
    if (!host.BUCKAP_BAZA()) {
        QFile::remove(scratch);
        return false;
    }
    // The newest archive once the backup is written, named in the success message; empty when the
    // folder lists none.
    const QString kept = BackupArchive::newestFirst(host.backupFolder()).value(0);

    database.close();
    BackupRestore::SideFileChange side;
    side.path = host.programFolder() + QLatin1String(PasswordSideFile::FileName);
    // The side file and key come from the proof, so the restored book gets the program password
    // file it was archived with.
    side.restored = proved.sideFile;
    side.restoredKey = &proved.key;
    side.databasePassword = databasePassword;
    const BackupRestore::Placed placed =
        BackupRestore::putInPlace(database.filePath(), scratch, /*keepCopy=*/false, &side);
    QFile::remove(scratch);

    bool open = false;
    try {
        // Reopening is tried even when placement failed, so the current book is connected again
        // before the failure is reported.
        open = reopen(host, database, parent, placed.ok(), password);
    } catch (const DatabaseError& error) {
        host.dialogs().error(parent, FailureTexts::unforeseen(host.state().languageIndex, error));
        return false;
    } catch (const ProtectionFileError& error) {
        host.dialogs().error(parent, FailureTexts::damagedSideFile(host.state().languageIndex, error.path()));
        return false;
    }
    if (!placed.ok()) {
        host.dialogs().error(parent, host.text(BackupMessages::RestoreFailed).arg(placed.error));
        return false;
    }
    host.LOG_FILES(host.text(BookMessages::RestoredEvent) + QFileInfo(archive).fileName());
    // An unfinished step after the rename only goes to the log; the user still sees success.
    if (!placed.unfinished.isEmpty())
        qWarning("Restoring %s: a step after the rename failed, the start finished it: %s", qUtf8Printable(archive),
                 qUtf8Printable(placed.unfinished));
    // Placement succeeded but the password did not unlock the restored book.
    if (!open) {
        host.dialogs().error(parent, host.text(BackupMessages::WrongArchivePassword).arg(shown(archive)));
        return false;
    }
    host.dialogs().information(parent, host.text(BackupMessages::Restored).arg(shown(archive), shown(kept)));
    return true;
}

} // namespace ArchiveRestore
