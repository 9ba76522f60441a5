/*
 * Imports a file into the book in the program folder from the command line, with no window. run
 * checks the options, takes the single-instance guard and hands over to a Session, which holds the
 * settings, the log, the database connection and the program password for this one run. importFile
 * reads the file, opens the book, builds an ImportPlan, prints its preview and asks for
 * confirmation, and only then writes the plan in one transaction before the backup and the log
 * lines. Every path ends in one of the Exit codes.
 */
#include "CommandLineImport.h"

#include "core/Clock.h"
#include "core/EventLog.h"
#include "core/MessageCatalogue.h"
#include "core/PasswordSideFile.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/WeakPasswordList.h"
#include "import/ImportPlan.h"
#include "import/ImportReader.h"
#include "import/ImportTexts.h"
#include "platform/SingleInstance.h"
#include "platform/Terminal.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "storage/ProgramPassword.h"
#include "storage/Transaction.h"
#include "ui/FailureTexts.h"

#include <QFile>

namespace {

constexpr int ProgramStartedLogMessage = 253;
constexpr int ProgramEndedLogMessage = 254;
constexpr int WrongPasswordLogMessage = 276;

using namespace CommandLineImport;

const QString LineEnd = QStringLiteral("\n");

// Replaces each CRLF pair with a single LF, so "a\r\nb" prints as "a\nb"; the argument is copied
// first because replace changes the string it is called on.
QString forTerminal(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), LineEnd);
}

// One session of the program without its window: the settings, the log and the book.
class Session final
{
public:
    // Members are built in declaration order: m_language reads m_settings and m_password takes
    // m_database, so both must stay declared after what they use.
    Session(const QString& programFolder, Terminal& terminal, const Clock& clock, const KdfParams& kdf)
        : m_folder(programFolder), m_terminal(terminal), m_clock(clock), m_settings(programFolder),
          m_language(m_settings.value(Keys::Language)), m_log(programFolder, m_settings.value(Keys::LogKey), clock),
          m_password(m_database, programFolder + QLatin1String(PasswordSideFile::FileName),
                     m_settings.value(Keys::DatabasePassword), kdf)
    {
    }

    QString text(int number) const { return message(m_language, number); }
    int language() const { return m_language; }
    void fail(const QString& text) { m_terminal.printError(forTerminal(text) + LineEnd); }

    int importFile(const Options& options)
    {
        const ImportTexts::Lookup lookup = [this](int number) { return text(number); };
        ImportReader::Result read = ImportReader::readFile(options.file);
        // A file that cannot be read is refused before the book is opened, so no password is asked
        // for and the log is not touched.
        if (!read.read.ok()) {
            fail(ImportTexts::failure(lookup, read.read, options.file));
            return FileRefused;
        }
        // openBook returns Imported to mean the book is open and the run goes on; any other code
        // is passed straight out as the exit code.
        if (const int opened = openBook(); opened != Imported)
            return opened;
        const WeakPasswordList::Loaded weak = WeakPasswordList::load(WeakPasswordList::pathIn(m_folder));
        const ImportPlan plan =
            ImportPlan::make(m_database.db(), read.read.book, ImportTexts::mappingTexts(lookup), weak.passwords);
        // The plan is made from the read entries, and nothing below uses them again; clearing them
        // releases them before the preview and the write.
        read.read.book = {};
        m_terminal.print(forTerminal(ImportTexts::preview(lookup, read.format, options.file, plan)) + LineEnd);
        if (plan.counts().entriesAdded == 0) {
            m_terminal.print(forTerminal(text(ImportTexts::NothingNew)) + LineEnd);
            return NothingImported;
        }
        // --yes skips the question; without it, any answer but yes, including no answer at all,
        // ends the run with the book unchanged.
        if (!options.confirmed && !confirmed()) {
            m_terminal.print(forTerminal(text(ImportTexts::NothingImported)) + LineEnd);
            return NothingImported;
        }
        const QDateTime now = m_clock.now();
        {
            Transaction transaction(m_database.db());
            // On a failed write the function returns before commit(), so the transaction is never
            // committed and neither the backup nor the log lines follow.
            if (!plan.write(m_database.db(), TimeText::longTime(now.time()), TimeText::shortDate(now.date())))
                return NothingImported;
            transaction.commit();
        }
        backUp();
        writeLog(ImportTexts::logLines(lookup, options.file, plan.counts()));
        m_terminal.print(forTerminal(ImportTexts::storedText(lookup, plan.counts())) + LineEnd);
        return Imported;
    }

private:
    int openBook()
    {
        const QString password = m_settings.value(Keys::DatabasePassword);
        m_database.bind(m_folder + QStringLiteral("Kelmora.ABS"), password);
        if (const Database::FileKind kind = m_database.fileKind(); kind != Database::FileKind::File) {
            fail(FailureTexts::databaseNotAFile(m_language, kind, m_database.filePath()));
            return Failed;
        }
        if (password.isEmpty()) {
            fail(FailureTexts::emptyDatabasePassword(m_language, m_settings.filePath(),
                                                     QString::fromLatin1(Keys::DatabasePassword.name)));
            return Failed;
        }
        // When start() reports Open the book needs nothing more; otherwise the prompt goes to the
        // error stream and the typed line is tried with unlock.
        if (m_password.start() == ProgramPassword::Start::Open)
            return Imported;
        m_terminal.printError(text(ImportTexts::TerminalPassword));
        const std::optional<QString> typed = m_terminal.readSecretLine();
        if (!typed || !m_password.unlock(*typed).ok) {
            // The typed text never reaches the log.
            writeLog({text(WrongPasswordLogMessage)});
            fail(text(ImportTexts::WrongPassword));
            return WrongPassword;
        }
        return Imported;
    }

    bool confirmed()
    {
        m_terminal.print(text(ImportTexts::TerminalQuestion));
        const std::optional<QString> answer = m_terminal.readLine();
        // The answer is trimmed and compared without case, so " YES " and "y" both confirm;
        // anything else, or end of input, is a no.
        return answer && (answer->trimmed().compare(u"y", Qt::CaseInsensitive) == 0 ||
                          answer->trimmed().compare(u"yes", Qt::CaseInsensitive) == 0);
    }

    void backUp()
    {
        QByteArray sideFile;
        // The side file's bytes, at most 4096, go into the archive only when the book uses a raw
        // key; a side file that cannot be opened leaves them empty.
        if (m_database.usesRawKey()) {
            QFile side(m_folder + QLatin1String(PasswordSideFile::FileName));
            if (side.open(QIODevice::ReadOnly))
                sideFile = side.read(4096);
        }
        QString parent = m_settings.value(Keys::Bekap, m_folder);
        if (!parent.endsWith(u'/') && !parent.endsWith(u'\\'))
            parent += u'/';
        const bool overwriteOne = m_settings.value(Keys::BekapSave);
        const QTime now = m_clock.now().time();
        const DatabaseBackup::Result result =
            DatabaseBackup::BUCKAP_BAZA(m_database, parent, overwriteOne, now, sideFile);
        // Old archives are pruned only when this archive was written; a failed archive is reported
        // instead, and a reopen error is reported in either case.
        if (result.archiveError.isEmpty())
            DatabaseBackup::removeOldArchives(result.folder, m_settings.value(Keys::BekapKeep),
                                              DatabaseBackup::archiveName(now, overwriteOne));
        else
            fail(FailureTexts::backupNotWritten(m_language, result.folder, result.archiveError));
        if (!result.reopenError.isEmpty())
            fail(result.reopenError);
    }

    // The run's lines between the log's start and end blocks, as a session of the window writes them.
    void writeLog(const QStringList& lines)
    {
        // A log that fails to load is reported, but the run's lines are still written and saved.
        const EventLog::LoadResult loaded = m_log.load();
        if (!loaded.ok)
            fail(FailureTexts::damagedLog(m_language, loaded, m_log.todayFilePath()));
        const QDateTime now = m_clock.now();
        m_log.appendStartBlock(TimeText::longTime(now.time()), TimeText::shortDate(now.date()),
                               text(ProgramStartedLogMessage));
        for (const QString& line : lines)
            m_log.writeEvent(line);
        m_log.appendEndBlock(TimeText::longTime(now.time()), TimeText::shortDate(now.date()),
                             text(ProgramEndedLogMessage));
        if (const FileResult saved = m_log.save(); !saved.ok())
            fail(FailureTexts::logNotSaved(m_language, saved, m_log.keepsDamagedFile()));
    }

    const QString m_folder;
    Terminal& m_terminal;
    const Clock& m_clock;
    Settings m_settings;
    const int m_language;
    EventLog m_log;
    DatabaseConnection m_database;
    ProgramPassword m_password;
};

} // namespace

namespace CommandLineImport {

std::optional<Options> parse(const QStringList& arguments)
{
    // Only the argument right after --import is taken as the file; one starting with -- or none at
    // all gives an empty name, which run turns into Usage.
    const qsizetype at = arguments.indexOf(QStringLiteral("--import"));
    if (at < 0)
        return std::nullopt;
    Options options;
    options.file = arguments.value(at + 1);
    if (options.file.startsWith(QLatin1String("--")))
        options.file.clear();
    options.confirmed = arguments.contains(QStringLiteral("--yes"));
    return options;
}

QString usage()
{
    return QStringLiteral("Usage: Kelmora --import FILE [--yes]\n");
}

int run(const Options& options, const QString& programFolder, Terminal& terminal, const Clock& clock,
        const KdfParams& kdf, const QString& userLockFolder)
{
    if (options.file.isEmpty()) {
        terminal.printError(usage());
        return Usage;
    }
    // The session is built before the guard is tried so that the already-running message can be
    // given in the interface language; the book is opened only later, inside importFile.
    SingleInstance guard(programFolder, userLockFolder);
    Session session(programFolder, terminal, clock, kdf);
    if (!guard.acquire()) {
        session.fail(session.text(ImportTexts::AlreadyRunning));
        return AlreadyRunning;
    }
    try {
        return session.importFile(options);
    } catch (const DatabaseError& error) {
        session.fail(error.text());
    } catch (const ProtectionFileError& error) {
        session.fail(FailureTexts::damagedSideFile(session.language(), error.path()));
    } catch (const std::exception& error) {
        session.fail(QString::fromLocal8Bit(error.what()));
    }
    return Failed;
}

} // namespace CommandLineImport
