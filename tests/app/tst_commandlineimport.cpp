/*
 * Runs CommandLineImport::run against a fresh program folder for each test. A scripted terminal
 * answers its prompts, and each test checks what was printed, the exit code, the number of Pass
 * rows in the book, the archives and the event log. init builds the folder, its database and a
 * separate lock folder before every slot, and resets the terminal, so no output or queued answer
 * carries over between tests. Import files are written as import.csv inside the folder and passed
 * by path. Every run uses the folder's clock and minimal key-derivation parameters.
 */
#include "BookProbe.h"
#include "TestSupport.h"

#include "app/CommandLineImport.h"
#include "core/EventLog.h"
#include "core/MessageCatalogue.h"
#include "core/PasswordSideFile.h"
#include "core/SettingsKeys.h"
#include "platform/SingleInstance.h"
#include "platform/Terminal.h"
#include "storage/Database.h"
#include "storage/DatabaseConnection.h"
#include "storage/ProgramPassword.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

namespace {

using CommandLineImport::Exit;

// Keeps printed output and error output apart and answers reads from two queues, one for plain
// lines and one for secret lines, so a test queues its answers before the run.
class ScriptedTerminal final : public Terminal
{
public:
    QString out;
    QString err;
    // Answers given to readLine in order; when the queue is empty, the code under test sees end of
    // input.
    std::deque<QString> lines;
    // Answers given to readSecretLine, the prompt the program-password test feeds.
    std::deque<QString> secrets;
    void print(const QString& text) override { out += text; }
    void printError(const QString& text) override { err += text; }
    std::optional<QString> readLine() override { return take(lines); }
    std::optional<QString> readSecretLine() override { return take(secrets); }

private:
    // Returns nullopt on an empty queue instead of an empty string, so "end of input" and "empty
    // line" stay two cases; both must decline the import.
    static std::optional<QString> take(std::deque<QString>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        QString line = queue.front();
        queue.pop_front();
        return line;
    }
};

// A header and two rows, so every successful import of it reports and stores 2 entries.
const QByteArray Browser = "name,url,username,password\nForum,https://forum.example,ivan,123456\n"
                           "Shop,https://shop.example,ivan@example.org,s3cret\n";

} // namespace

// The import from the command line: what it prints and asks, its exit codes,
// and the change it leaves (entries, archive, log) or does not.
class TestCommandLineImport final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // The same lock folder is passed to run and to the SingleInstance in anotherCopyRunning, so a
    // lock held there is the one the import checks.
    std::unique_ptr<QTemporaryDir> m_lockFolder;
    ScriptedTerminal m_terminal;

    // Always writes to the same import.csv, overwriting it. A short write aborts the whole test
    // program through qFatal, not just one slot.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_folder->file(QStringLiteral("import.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the import file");
        return path;
    }
    int run(const QString& file, bool confirmed)
    {
        return CommandLineImport::run({file, confirmed}, m_folder->path(), m_terminal, m_folder->clock,
                                      KdfParams::minimal(), m_lockFolder->path());
    }
    // Opens a new Database on each call, so it counts what the import committed. Returns -1 if
    // COUNT(*) yields no row.
    qint64 entries() const
    {
        Database db;
        db.open(m_folder->databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
        Statement count = db.prepare(QStringLiteral("SELECT COUNT(*) FROM Pass"));
        return count.next() ? count.integerAt(0) : -1;
    }
    // Reloads the log from disk with the default log key. The result of load is dropped, so the
    // events are whatever the log file holds.
    QStringList logEvents() const
    {
        EventLog log(m_folder->path(), QString::fromUtf8(Keys::LogKey.defaultValue), m_folder->clock);
        static_cast<void>(log.load());
        return BookProbe::events(log);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->makeDatabase();
        m_lockFolder = std::make_unique<QTemporaryDir>();
        // Clears both output strings and both answer queues.
        m_terminal = {};
    }

    // Options exist only when --import is present. An --import followed by --yes still gives
    // options, with an empty file and confirmed set.
    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("none") << QStringList{"Kelmora"} << false << QString() << false;
        QTest::newRow("file") << QStringList{"Kelmora", "--import", "a.csv"} << true << "a.csv" << false;
        QTest::newRow("confirmed first") << QStringList{"Kelmora", "--yes", "--import", "b.xml"} << true << "b.xml"
                                         << true;
        QTest::newRow("no file") << QStringList{"Kelmora", "--import", "--yes"} << true << QString() << true;
    }
    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asked);
        QFETCH(QString, file);
        QFETCH(bool, confirmed);
        const std::optional<CommandLineImport::Options> options = CommandLineImport::parse(arguments);
        QCOMPARE(options.has_value(), asked);
        if (options) {
            QCOMPARE(options->file, file);
            QCOMPARE(options->confirmed, confirmed);
        }
    }

    // The answer on the terminal decides, unless --yes gave it.
    void confirmation_data()
    {
        // The " YES " row shows the answer is trimmed and matched without regard to case. An empty
        // line and a missing line both decline.
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("exit");
        QTest::newRow("--yes") << true << QStringList{} << int(Exit::Imported);
        QTest::newRow("y") << false << QStringList{"y"} << int(Exit::Imported);
        QTest::newRow("YES") << false << QStringList{" YES "} << int(Exit::Imported);
        QTest::newRow("n") << false << QStringList{"n"} << int(Exit::NothingImported);
        QTest::newRow("empty line") << false << QStringList{""} << int(Exit::NothingImported);
        QTest::newRow("end of input") << false << QStringList{} << int(Exit::NothingImported);
    }
    void confirmation()
    {
        QFETCH(bool, flag);
        QFETCH(QStringList, answers);
        QFETCH(int, exit);
        for (const QString& answer : answers)
            m_terminal.lines.push_back(answer);
        // Taken before the run, so the check below expects exactly one more archive after an
        // import and none otherwise.
        const QStringList archives = BookProbe::backups(m_folder->path());
        QCOMPARE(run(writeFile(Browser), flag), exit);
        // The settings file names no language: the texts are Russian.
        QVERIFY(m_terminal.out.contains(message(0, 400) + QStringLiteral(": 2\n")));
        // The confirmation question is printed only when --yes did not already give the answer.
        QCOMPARE(m_terminal.out.contains(message(0, 432)), !flag);
        const bool imported = exit == Exit::Imported;
        QCOMPARE(entries(), imported ? 2 : 0);
        QCOMPARE(BookProbe::backups(m_folder->path()).size(), archives.size() + (imported ? 1 : 0));
        if (imported) {
            // The final line fills the message with 2, 1 and 0 in that order.
            QVERIFY(m_terminal.out.endsWith(message(0, 412).arg(2).arg(1).arg(0) + QStringLiteral("\n")));
            QVERIFY(logEvents().contains(message(0, 415).arg(2).arg(1)));
        } else {
            QVERIFY(m_terminal.out.endsWith(message(0, 436) + QStringLiteral("\n")));
        }
        QVERIFY(m_terminal.err.isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("exit");
        QTest::addColumn<int>("message");
        // An unclosed quote makes the file damaged. Unknown headers are refused. An empty byte
        // array marks the row that imports the same file twice.
        QTest::newRow("damaged") << QByteArray("name,url,username,password\n\"a") << int(Exit::FileRefused) << 422;
        QTest::newRow("unknown") << QByteArray("x,y\n1,2\n") << int(Exit::FileRefused) << 419;
        QTest::newRow("nothing new") << QByteArray() << int(Exit::NothingImported) << 429;
    }
    void refusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, exit);
        QFETCH(int, message);
        if (file.isEmpty()) {
            QCOMPARE(run(writeFile(Browser), true), Exit::Imported);
            // Clears the first import's output, so the message check below sees only the repeated
            // run.
            m_terminal = {};
            file = Browser;
        }
        const qint64 before = entries();
        QCOMPARE(run(writeFile(file), true), exit);
        // The message may come on either stream, so both are searched. The leading :: reaches the
        // free message function past the local int of the same name.
        QVERIFY(QString(m_terminal.out + m_terminal.err).contains(::message(0, message)));
        // Whether the file is refused or brings nothing new, the entry count stays as it was.
        QCOMPARE(entries(), before);
    }

    void noFileIsAUsageError()
    {
        QCOMPARE(run(QString(), true), Exit::Usage);
        QVERIFY(m_terminal.err.startsWith(QStringLiteral("Usage:")));
    }

    // While the program runs, the import touches nothing.
    void anotherCopyRunning()
    {
        // Holds the single-instance lock on the same program folder and lock folder, as a running
        // program would.
        SingleInstance running(m_folder->path(), m_lockFolder->path());
        QVERIFY(running.acquire());
        QCOMPARE(run(writeFile(Browser), true), Exit::AlreadyRunning);
        QCOMPARE(m_terminal.err, message(0, 434) + QStringLiteral("\n"));
        QCOMPARE(entries(), 0);
    }

    // A book under a program password opens only with it; a wrong one is logged, never its text.
    void programPassword()
    {
        {
            // This scope destroys the connection and ProgramPassword before the import opens the
            // book itself.
            DatabaseConnection connection;
            connection.bind(m_folder->databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
            ProgramPassword password(connection, m_folder->file(QLatin1String(PasswordSideFile::FileName)),
                                     QString::fromUtf8(Keys::DatabasePassword.defaultValue), KdfParams::minimal());
            QCOMPARE(password.start(), ProgramPassword::Start::Open);
            password.set(QStringLiteral("пароль"), std::nullopt);
        }
        const QString file = writeFile(Browser);
        // The only queued secret, so the password prompt gets this wrong text once.
        m_terminal.secrets = {QStringLiteral("wrong")};
        QCOMPARE(run(file, true), Exit::WrongPassword);
        QVERIFY(m_terminal.err.contains(message(0, 435)));
        QVERIFY(logEvents().contains(message(0, 276)));
        // The log is joined and searched, so the typed password appears in no event.
        QVERIFY(!logEvents().join(u' ').contains(QStringLiteral("wrong")));

        m_terminal = {};
        m_terminal.secrets = {QStringLiteral("пароль")};
        QCOMPARE(run(file, true), Exit::Imported);
        // Here the error output equals the message with no trailing newline.
        QCOMPARE(m_terminal.err, message(0, 433));
        // The folder starts with no archive, so the one successful import leaves exactly one.
        const QStringList archives = BookProbe::backups(m_folder->path());
        QCOMPARE(archives.size(), 1);
    }
};

// No widget is shown, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCommandLineImport)
#include "tst_commandlineimport.moc"
