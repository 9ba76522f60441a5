/*
 * Opens the book at start and keeps it usable afterwards. open binds the connection, checks that
 * the file and a database password exist, clears files left by killed runs, starts the program
 * password and checks the schema. A damaged book is offered for rescue through DamagedBookRescue:
 * before the window is shown a refusal sets databaseMissing, and after it bookLost is emitted.
 * m_damaged stops a second offer while one is pending or refused. restoreArchive stops the
 * background damage check, replaces the book and starts the check again.
 */
#include "BookOpening.h"

#include "ArchiveRestore.h"
#include "BackupService.h"
#include "DamagedBookRescue.h"
#include "core/PasswordSideFile.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/Dialogs.h"
#include "protection/OlderArchives.h"
#include "storage/ArchiveBook.h"
#include "storage/BackupArchive.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "storage/DatabaseMaintenance.h"
#include "storage/ProgramPassword.h"
#include "ui/FailureTexts.h"
#include "ui/PageHost.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

constexpr int NoDatabaseLogMessage = 261;
constexpr int NoDatabaseMessage = 252;

} // namespace

BookOpening::BookOpening(PageHost& host, QWidget& window, DatabaseConnection& database,
                         ProgramPassword& programPassword, const BackupService& backups)
    : m_host(host), m_window(window), m_database(database), m_programPassword(programPassword), m_backups(backups)
{
}

BookOpening::~BookOpening() = default;

BookOpening::Outcome BookOpening::open(const QString& databasePassword)
{
    // The book's file has a fixed name in the program folder.
    m_database.bind(m_host.programFolder() + QStringLiteral("Kelmora.ABS"), databasePassword);
    if (!fileIsThere(databasePassword))
        return Outcome::NoBook;

    // Archives cut off by an earlier run that was killed are only clutter, and
    // so are the books a killed restore or re-keying left unpacked.
    DatabaseBackup::removeLeftovers(archiveFolder());
    // Removal is best effort; a file that is not there is simply skipped.
    for (const char* scratch : {OlderArchives::ScratchFileName, DamagedBookRescue::ScratchFileName})
        QFile::remove(m_host.programFolder() + QLatin1String(scratch));
    for (const char* scratch : {ArchiveBook::CountingFileName, ArchiveBook::LookingFileName})
        QFile::remove(archiveFolder() + QLatin1String(scratch));

    const int language = m_host.state().languageIndex;
    ProgramPassword::Start start = ProgramPassword::Start::Open;
    // The inner handler gives a first DatabaseError one rescue and retries start once. A declined
    // rescue, or an error from the retry, reaches the outer handler.
    try {
        try {
            start = m_programPassword.start();
        } catch (const DatabaseError& error) {
            if (!rescueUnopened(error))
                throw;
            start = m_programPassword.start();
        }
    } catch (const DatabaseError& error) {
        // With m_damaged set the user has already refused the rescue, so no second message is
        // shown.
        if (!m_damaged)
            reportUnopened(error);
        return Outcome::NoBook;
    } catch (const ProtectionFileError& error) {
        m_database.close();
        m_host.dialogs().error(&m_window, FailureTexts::damagedSideFile(language, error.path()));
        return Outcome::NoBook;
    }
    // A damaged side file that the book does not need only brings a warning; opening goes on.
    if (const auto& damaged = m_programPassword.damagedSideFile())
        m_host.dialogs().warning(&m_window, FailureTexts::unneededSideFile(language, *damaged, sideFilePath()));
    // A locked book returns without its schema being checked here.
    if (start == ProgramPassword::Start::Locked)
        return Outcome::Locked;
    return checkSchema() ? Outcome::Open : Outcome::NoBook;
}

bool BookOpening::fileIsThere(const QString& databasePassword)
{
    const int language = m_host.state().languageIndex;
    if (const Database::FileKind kind = m_database.fileKind(); kind != Database::FileKind::File) {
        // Without a file the program ends at its first showing.
        m_host.state().databaseMissing = true;
        if (kind == Database::FileKind::Missing) {
            m_noBookEvent = m_host.text(NoDatabaseLogMessage);
            m_host.dialogs().error(&m_window, m_host.text(NoDatabaseMessage));
        } else {
            const QString box = FailureTexts::databaseNotAFile(language, kind, m_database.filePath());
            // The log text is the box's text with its line breaks turned into spaces.
            m_noBookEvent = QString(box).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            m_host.dialogs().error(&m_window, box);
        }
        return false;
    }
    // An empty database password opens nothing, and the engine refuses it without a word of its own.
    if (databasePassword.isEmpty()) {
        m_host.dialogs().error(&m_window,
                               FailureTexts::emptyDatabasePassword(language, m_host.settings().filePath(),
                                                                   QString::fromLatin1(Keys::DatabasePassword.name)));
        return false;
    }
    return true;
}

bool BookOpening::checkSchema()
{
    try {
        DatabaseMaintenance::PROVERKA_STOLBZA(m_database.db());
        static_cast<void>(DatabaseMaintenance::SOZDANIE_NOVIH_POLEY(m_database.db()));
        // Missing indexes are only logged; the book still opens.
        if (!DatabaseMaintenance::addMissingIndexes(m_database.db()))
            qWarning("The database file cannot be given its indexes; lists may be slower.");
        return true;
    } catch (const DatabaseError& error) {
        if (error.kind() == DatabaseError::Kind::Damaged) {
            bookDamaged(error.text());
            // After a successful rescue the new book is checked by the same call; after a refusal
            // m_damaged stays true and false is returned.
            return !m_damaged && checkSchema(); // the restored book is checked in turn
        }
        reportUnopened(error);
        return false;
    }
}

bool BookOpening::rescueUnopened(const DatabaseError& error)
{
    // With the side file gone the error is not treated as damage, and reportUnopened names the
    // missing file.
    if (sideFileWentMissing())
        return false;
    // An unreadable book counts as damaged only when a sound backup exists to restore from.
    const bool damaged = error.kind() == DatabaseError::Kind::Damaged ||
                         (error.kind() == DatabaseError::Kind::Unreadable &&
                          DamagedBookRescue::hasSoundBackup(m_database, archiveFolder()));
    if (!damaged)
        return false;
    m_damaged = true;
    if (DamagedBookRescue::offer(m_host, m_database, archiveFolder(), &m_window, error.text())) {
        m_damaged = false;
        return true;
    }
    // The program ends at its first showing; the file stays as it is.
    m_host.state().databaseMissing = true;
    return false;
}

void BookOpening::bookDamaged(const QString& problem)
{
    if (m_damaged)
        return;
    m_damaged = true;
    // The background check is stopped before a rescue can replace the file it reads.
    m_damageCheck.reset();
    if (DamagedBookRescue::offer(m_host, m_database, archiveFolder(), &m_window, problem)) {
        m_damaged = false;
        emit bookRestored();
        return;
    }
    // Before the window is shown the flag makes the program end; afterwards bookLost lets the
    // window react.
    if (!m_windowShown) {
        m_host.state().databaseMissing = true;
        return;
    }
    emit bookLost();
}

bool BookOpening::restoreArchive(QWidget* parent, const QString& archive, const QString& password)
{
    // The check reads the book that is about to be replaced.
    m_damageCheck.reset();
    const bool restored = ArchiveRestore::run(m_host, m_database, parent, archive, password);
    if (restored) {
        // The ids the pages held are the replaced book's: the list opens on every entry.
        SessionState& state = m_host.state();
        state.shownGroupId = 0;
        state.currentEntryId = 0;
        state.currentContactId = 0;
        // The saved group goes back to 0 as well; reportSettingsWrite takes the write's result.
        m_host.reportSettingsWrite(m_host.settings().setValue(Keys::Gruppa, 0));
    }
    // This runs whether or not the restore succeeded: whichever book is connected is checked, and
    // the damage check stopped above starts again.
    if (m_database.isConnected() && checkSchema()) {
        emit bookRestored();
        startDamageCheck();
    }
    // Only a successful restore secures the older archives.
    if (restored)
        OlderArchives::secure(m_host, &m_window);
    return restored;
}

bool BookOpening::sideFileWentMissing() const
{
    // Archives of a book under a program password carry its side file as their comment.
    if (QFileInfo::exists(sideFilePath()))
        return false;
    const QStringList archives = BackupArchive::newestFirst(archiveFolder());
    // The side file counts as gone only when the newest archive's comment parses as one. With no
    // archives it is false.
    return !archives.isEmpty() && PasswordSideFile::parse(BackupArchive::comment(archives.first())).has_value();
}

void BookOpening::startDamageCheck()
{
    if (!m_database.isConnected() || m_damaged)
        return;
    // The check reports through bookDamaged, which ignores a report while a rescue is already
    // pending or refused.
    m_damageCheck = std::make_unique<BackgroundDamageCheck>(m_database.filePath(), m_database.key(), this,
                                                            [this](const QString& problem) { bookDamaged(problem); });
}

void BookOpening::reportUnopened(const DatabaseError& error)
{
    const int language = m_host.state().languageIndex;
    m_database.close();
    // Only a NotAFile error on a path that exists but is not a file gets the message naming its
    // kind.
    if (const Database::FileKind kind = m_database.fileKind(); error.kind() == DatabaseError::Kind::NotAFile &&
                                                               kind != Database::FileKind::File &&
                                                               kind != Database::FileKind::Missing) {
        m_host.dialogs().error(&m_window, FailureTexts::databaseNotAFile(language, kind, m_database.filePath()));
        return;
    }
    if (error.kind() == DatabaseError::Kind::Unreadable && sideFileWentMissing()) {
        m_host.dialogs().error(&m_window, FailureTexts::missingSideFile(language, sideFilePath()));
        return;
    }
    const QString unreadable = FailureTexts::unreadableDatabase(language, m_database.filePath());
    // The catalogue may have no text for an unreadable book; the generic unforeseen message is
    // then used.
    const bool explained = error.kind() == DatabaseError::Kind::Unreadable && !unreadable.isEmpty();
    m_host.dialogs().error(&m_window, explained ? unreadable : FailureTexts::unforeseen(language, error));
}

QString BookOpening::sideFilePath() const
{
    return m_host.programFolder() + QLatin1String(PasswordSideFile::FileName);
}

QString BookOpening::archiveFolder() const
{
    // Derived on each call from the backup service's parent folder, so a changed setting is
    // followed.
    return DatabaseBackup::folderUnder(m_backups.parentFolder());
}
