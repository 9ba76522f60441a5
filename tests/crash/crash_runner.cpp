// The runner of the crash harness: starts the driver (the real main window
// making changes), kills it with SIGKILL at a chosen phase of its work, and
// checks the program folder after every kill and again after the next start.
//
// crash_runner [--kills N] [--seed S] [--work DIR] [--keep]
// Prints its counts; exits non-zero on any failure.

#include "BookProbe.h"
#include "BookState.h"
#include "CrashChecks.h"
#include "CrashJournal.h"
#include "Phase.h"
#include "TestSupport.h"

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/PasswordSideFile.h"
#include "storage/Database.h"
#include "storage/DatabaseFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <optional>

namespace {

using CrashJournal::Line;

// SIGINT or SIGTERM ends the run after the kill in hand, with its counts printed.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag; main checks it before each kill, so the kill in progress and its checks
// still finish.
void requestStop(int)
{
    stopRequested = 1;
}

// The runner's totals; the byPhase and aimedAndHit maps are keyed by phase value.
struct Counts
{
    int kills = 0;
    std::map<int, int> byPhase;     // the phase the driver died in
    std::map<int, int> aimedAndHit; // kills that landed in the phase aimed at
    int hotJournals = 0;            // kills that left a rollback journal
    int cutArchives = 0;            // kills that left a cut-off archive
    int openChanges = 0;            // kills with a change begun and not reported
    int openApplied = 0;            // … of which the database holds whole
    // Set, not added to, after each kill, from the journal replay's count of D lines.
    int doneChanges = 0;            // changes reported done, all checked after every kill
    int archivesChecked = 0;
    int checksPassed = 0;
    QStringList failures;
};

// The model of what the journal says the database must hold.
struct Expectation
{
    BookState done;           // every change reported done or resolved applied
    std::optional<Line> open; // a change begun and not yet settled
    QStringList passwords;    // every program password ever set
    int doneCount = 0;
    QStringList problems;
};

// Replays the journal over the initial state: a B line records a begun change by its sequence
// number; a later D, or an R whose first field is applied, applies the begun fields to the model;
// an F leaves it begun; any other closing line, such as R dropped, just forgets it. Closing lines
// for unknown sequence numbers are skipped. Example: B 5 then D 5 applies change 5 and adds one to
// doneCount; B 6 with nothing after it leaves 6 as the open change.
Expectation expect(const BookState& initial, const QList<Line>& journal)
{
    Expectation out;
    out.done = initial;
    std::map<qint64, Line> begun;
    for (const Line& line : journal) {
        if (line.kind == QLatin1String("B")) {
            // Passwords are collected at their B line, whether or not the change later completes,
            // so the checks can also try one whose change was cut off.
            if (!line.fields.isEmpty() && line.fields[0] == QLatin1String("password.set") && line.fields.size() > 1)
                out.passwords << line.fields[1];
            begun[line.seq] = line;
            continue;
        }
        const auto found = begun.find(line.seq);
        if (found == begun.end())
            continue;
        const bool apply = line.kind == QLatin1String("D") ||
                           (line.kind == QLatin1String("R") && line.fields.value(0) == QLatin1String("applied"));
        if (line.kind == QLatin1String("F"))
            continue; // stays open: the runner settles it like a change cut off
        if (apply) {
            QString why;
            // A change the model rejects is reported, and is still forgotten below like any
            // settled change.
            if (!out.done.apply(found->second.fields[0], found->second.fields.mid(1), &why))
                out.problems << QStringLiteral("change %1 (%2) does not fit the model: %3")
                                    .arg(line.seq)
                                    .arg(found->second.fields[0], why);
            if (line.kind == QLatin1String("D"))
                ++out.doneCount;
        }
        begun.erase(found);
    }
    // More than one change left begun is itself a problem; only the one with the highest sequence
    // number, the map's last, becomes the open change.
    if (begun.size() > 1)
        out.problems << QStringLiteral("%1 changes open at once").arg(begun.size());
    if (!begun.empty())
        out.open = begun.rbegin()->second;
    return out;
}

// Holds the working folder layout (program, scratch, check, journal, phase), the seeded generator
// and the mapped phase page; setUp must succeed before killOnce, and main calls killOnce until the
// count is reached or stopped() is true, then finish.
class Runner final
{
public:
    Runner(QString work, QString driver, quint64 seed)
        : m_work(std::move(work)), m_driver(std::move(driver)), m_random(seed)
    {
    }

    // Builds a fresh database under the default database password, writes a weak-password list,
    // and reads the starting state that every later replay of the journal starts from; then it
    // creates and maps the shared phase page.
    bool setUp()
    {
        for (const char* sub : {"program", "scratch", "check"})
            QDir().mkpath(path(QLatin1String(sub)));
        // An empty string means the database was created.
        const QString error = DatabaseFile::create(program(QStringLiteral("Kelmora.ABS")),
                                                   QString::fromUtf8(Keys::DatabasePassword.defaultValue), schemaSql());
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        BookProbe::writeWeakList(path(QStringLiteral("program")), {QStringLiteral("qwerty"), QStringLiteral("123456")});
        Database db;
        db.open(program(QStringLiteral("Kelmora.ABS")), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
        m_initial = BookState::read(db, nullptr);

        QFile phase(path(QStringLiteral("phase")));
        // 4096 zero bytes give the file enough length to back the whole Shared struct before it is
        // mapped; zero is also Idle, with every count zero.
        if (!phase.open(QIODevice::WriteOnly) || phase.write(QByteArray(4096, '\0')) != 4096)
            return false;
        phase.close();
        const int fd = ::open(QFile::encodeName(phase.fileName()).constData(), O_RDWR);
        void* page = ::mmap(nullptr, sizeof(CrashPhase::Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        if (page == MAP_FAILED)
            return false;
        m_shared = static_cast<CrashPhase::Shared*>(page);
        return true;
    }

    // One kill aimed at `target`, and the checks after it.
    void killOnce(int target)
    {
        // Both archive modes: one archive per second, or the one overwritten.
        if (m_counts.kills % 10 == 0)
            static_cast<void>(
                Settings(path(QStringLiteral("program/"))).setValue(Keys::BekapSave, m_random.bounded(3) == 0));

        // The page outlives the previous kill, so without this reset a stale phase could look like
        // a hit before the new driver has started.
        m_shared->phase = CrashPhase::Idle;
        m_shared->changes = 0;
        // Replayed from the whole journal, including R lines this runner appended, to know which
        // passwords the driver may need to unlock.
        const Expectation before = expect(m_initial, CrashJournal::read(journal()));
        // The target goes by the first word of its name, the same word fromName matches in the
        // driver; SessionEnd, for example, is passed as "session".
        QStringList args{QStringLiteral("--seed"), QString::number(m_random.generate64()), QStringLiteral("--target"),
                         QString::fromLatin1(CrashPhase::name(target)).section(QLatin1Char(' '), 0, 0)};
        const pid_t child = spawn(args, before);

        // Aimed kills wait for their phase, after a short while so that the
        // kill falls on a later change as often as on the first.
        QElapsedTimer clock;
        clock.start();
        // In milliseconds: a Commit target draws notBefore in [0, 1500) and breaks on the first
        // poll showing Commit after it, or anyway once notBefore + 20000 has passed; an Idle
        // target draws in [0, 4000) and breaks as soon as that time has passed.
        const qint64 notBefore = m_random.bounded(target == CrashPhase::Idle ? 4000 : 1500);
        const qint64 giveUp = notBefore + 20000;
        bool exited = false;
        int status = 0;
        while (true) {
            // A driver that ended on its own is reaped here, and polling stops.
            if (::waitpid(child, &status, WNOHANG) == child) {
                exited = true;
                break;
            }
            const qint64 now = clock.elapsed();
            if (now >= notBefore && (target == CrashPhase::Idle || m_shared->phase == target || now > giveUp))
                break;
            ::usleep(target == CrashPhase::Idle ? 1000 : 50);
        }
        if (!exited) {
            // Within the phase: statements of a transaction take microseconds, a start a fraction of a second.
            if (target != CrashPhase::Idle)
                ::usleep(m_random.bounded(target == CrashPhase::Start         ? 200000
                                          : target == CrashPhase::Transaction ? 200
                                                                              : 3000));
            // The child keeps running between this read and the kill, so the phase found after it
            // is reaped can differ; a hit needs both to equal the target.
            const int aimed = m_shared->phase;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ++m_counts.kills;
            // Read after waitpid, so this is the last phase the driver wrote before it died.
            const int died = m_shared->phase;
            ++m_counts.byPhase[died];
            if (target != CrashPhase::Idle && aimed == target && died == target)
                ++m_counts.aimedAndHit[target];
        } else {
            // The kill count is not raised here, but the folder is still checked below.
            fail(QStringLiteral("the driver ended by itself (status %1) before the kill").arg(status));
        }

        // A -journal file beside the database is SQLite's rollback journal, counted as a hot
        // journal.
        if (QFile::exists(program(QStringLiteral("Kelmora.ABS-journal"))))
            ++m_counts.hotJournals;
        // Cut-off archives are found by any suffix after .zip; finished ones match BACKUP_*.zip in
        // checkArchives.
        if (!QDir(program(QStringLiteral("BACKUP_PASS"))).entryList({QStringLiteral("*.zip.*")}, QDir::Files).isEmpty())
            ++m_counts.cutArchives;

        // The copy is checked before the next start touches the real folder, and restartAndCheck
        // replays the journal again, so it sees any R line settle has just appended.
        checkAfterKill();
        restartAndCheck();
    }

    // True once a check found the database unopenable or out of step with the model.
    bool stopped() const { return m_stopped; }

    // One line of running totals, so that a long run shows where it stands.
    void printProgress() const
    {
        QStringList phases;
        for (int phase = 0; phase < CrashPhase::Count; ++phase)
            phases << QStringLiteral("%1 %2")
                          .arg(QString::fromLatin1(CrashPhase::name(phase)).section(QLatin1Char(' '), 0, 0))
                          .arg(m_counts.byPhase.count(phase) ? m_counts.byPhase.at(phase) : 0);
        std::printf("[%s] kills %d (%s), checks passed %d, failures %lld\n",
                    qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss"))), m_counts.kills,
                    qPrintable(phases.join(QStringLiteral(", "))), m_counts.checksPassed,
                    static_cast<long long>(m_counts.failures.size()));
        std::fflush(stdout);
    }

    // Prints the totals and returns 1 if any failure was recorded, else 0; byPhase[phase] and
    // aimedAndHit[phase] insert zeros for phases never counted.
    int finish()
    {
        std::printf("\nkills: %d\n", m_counts.kills);
        std::printf("kills by the phase the program died in:\n");
        for (int phase = 0; phase < CrashPhase::Count; ++phase)
            std::printf("  %-34s %4d  (aimed at and hit: %d)\n", CrashPhase::name(phase), m_counts.byPhase[phase],
                        m_counts.aimedAndHit[phase]);
        std::printf("kills that left a rollback journal: %d\n", m_counts.hotJournals);
        std::printf("kills that left a cut-off archive: %d\n", m_counts.cutArchives);
        // Example: 7 open changes of which 3 were found applied print found whole 3, found absent
        // 4.
        std::printf("kills with a change begun and not reported done: %d (found whole: %d, found absent: %d)\n",
                    m_counts.openChanges, m_counts.openApplied, m_counts.openChanges - m_counts.openApplied);
        std::printf("changes reported done: %d, every one checked after every later kill\n", m_counts.doneChanges);
        std::printf("archives checked: %d\n", m_counts.archivesChecked);
        std::printf("checks passed: %d\n", m_counts.checksPassed);
        std::printf("failures: %lld\n", static_cast<long long>(m_counts.failures.size()));
        for (const QString& failure : std::as_const(m_counts.failures))
            std::printf("  FAIL %s\n", qPrintable(failure));
        return m_counts.failures.isEmpty() ? 0 : 1;
    }

private:
    QString path(const QString& name) const { return m_work + QLatin1Char('/') + name; }
    // program("x") gives work/program/x, since path adds the slash before program/.
    QString program(const QString& name) const { return path(QStringLiteral("program/")) + name; }
    QString journal() const { return path(QStringLiteral("journal")); }

    // Each failure is printed at once to stderr and kept for finish, prefixed with the number of
    // kills counted so far.
    void fail(const QString& what)
    {
        const QString text = QStringLiteral("kill %1: %2").arg(m_counts.kills).arg(what);
        std::fprintf(stderr, "FAIL %s\n", qPrintable(text));
        m_counts.failures << text;
    }
    void pass() { ++m_counts.checksPassed; }

    // Builds the driver's command line: the scratch, folder, journal and phase paths from the
    // working folder, then every password that might unlock the database, the one in force first.
    // The parent gets the child's pid without waiting; the child runs on the offscreen platform
    // and exits with 127 if execv fails.
    pid_t spawn(QStringList args, const Expectation& state)
    {
        args.prepend(QStringLiteral("--scratch"));
        args.insert(1, path(QStringLiteral("scratch")));
        args << QStringLiteral("--folder") << path(QStringLiteral("program")) << QStringLiteral("--journal")
             << journal() << QStringLiteral("--phase") << path(QStringLiteral("phase"));
        if (!state.done.password.isEmpty())
            args << QStringLiteral("--password") << state.done.password;
        for (const QString& password : state.passwords)
            args << QStringLiteral("--password") << password;
        // bytes owns the argument buffers until execv; argv only points into them and ends with
        // the null execv requires.
        QList<QByteArray> bytes{QFile::encodeName(m_driver)};
        for (const QString& arg : std::as_const(args))
            bytes << arg.toUtf8();
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return child;
    }

    // The folder as the kill left it, checked on a copy so that only the
    // program's own next start repairs anything in the real one.
    void checkAfterKill()
    {
        const QString check = path(QStringLiteral("check/"));
        QDir(check).removeRecursively();
        QDir().mkpath(check);
        // The database is copied together with its rollback journal, so the copy holds the same
        // state the kill left.
        for (const char* name : {"Kelmora.ABS", "Kelmora.ABS-journal", "Kelmora.kdf"}) {
            if (QFile::exists(program(QLatin1String(name))))
                QFile::copy(program(QLatin1String(name)), check + QLatin1String(name));
        }
        // Replayed afresh, since settle after the previous kill may have appended to the journal.
        Expectation expected = expect(m_initial, CrashJournal::read(journal()));
        for (const QString& problem : std::as_const(expected.problems))
            fail(problem);
        m_counts.doneChanges = expected.doneCount;

        const CrashChecks::Observed seen =
            CrashChecks::observe(check + QStringLiteral("Kelmora.ABS"),
                                 check + QLatin1String(PasswordSideFile::FileName), passwordsFirst(expected));
        reportProblems(seen, QStringLiteral("after the kill"));
        // If the copy cannot be opened nothing more can be compared, so the run stops after this
        // kill.
        if (!seen.opened) {
            m_stopped = true;
            return;
        }

        // Every change reported done is there, and the open one whole or not at all.
        bool settled = false;
        // Either the database equals the model of changes reported done, and the open change, if
        // any, is settled as dropped; or it equals that model with the open change applied, and it
        // is settled as applied. Example: with D for 1 to 4 and only B for 5, a database holding 1
        // to 5 settles 5 as applied.
        if (seen.state == expected.done) {
            settled = true;
            if (expected.open)
                settle(*expected.open, false);
        } else if (expected.open) {
            BookState withOpen = expected.done;
            if (withOpen.apply(expected.open->fields[0], expected.open->fields.mid(1)) && seen.state == withOpen) {
                settled = true;
                settle(*expected.open, true);
            }
        }
        if (!settled) {
            // Every later comparison would repeat this one: the run stops here.
            m_stopped = true;
            QStringList differences = BookState::differences(expected.done, seen.state);
            fail(QStringLiteral("after the kill the database holds neither the reported changes%1: %2")
                     .arg(expected.open ? QStringLiteral(" nor those and change %1 (%2)")
                                              .arg(expected.open->seq)
                                              .arg(expected.open->fields.join(QLatin1Char(' ')))
                                        : QString())
                     .arg(differences.mid(0, 8).join(QStringLiteral("; "))));
        } else {
            pass();
        }
        // A password reported set is in force: the file is under its key.
        const bool passwordOpen = expected.open && expected.open->fields[0].startsWith(QLatin1String("password."));
        if (!passwordOpen)
            checkKeyInForce(seen, expected.done.password, QStringLiteral("after the kill"));

        checkArchives(expected);
        // Logs are checked in the real program folder, not in the copy.
        const QStringList logs =
            CrashChecks::damagedLogs(path(QStringLiteral("program")), QString::fromUtf8(Keys::LogKey.defaultValue));
        if (!logs.isEmpty())
            fail(QStringLiteral("log files that do not decode: ") + logs.join(QStringLiteral(", ")));
        else
            pass();
    }

    // Appends an R line so that later replays settle the open change: applied puts it into the
    // model, dropped forgets it.
    void settle(const Line& open, bool applied)
    {
        ++m_counts.openChanges;
        if (applied)
            ++m_counts.openApplied;
        CrashJournal::Writer(journal()).append(QStringLiteral("R"), open.seq,
                                               {applied ? QStringLiteral("applied") : QStringLiteral("dropped")});
    }

    // Candidate passwords in trying order: the one in force, then the one an open password.set
    // change would install, then every password ever set; removeDuplicates keeps each first place.
    // Example: in force A, open set B, ever set A, B, C gives A, B, C.
    QStringList passwordsFirst(const Expectation& expected) const
    {
        QStringList passwords;
        if (!expected.done.password.isEmpty())
            passwords << expected.done.password;
        if (expected.open && expected.open->fields[0] == QLatin1String("password.set"))
            passwords << expected.open->fields.value(1);
        passwords << expected.passwords;
        passwords.removeDuplicates();
        return passwords;
    }

    // Each problem is a failure; only an observation with none counts one pass.
    void reportProblems(const CrashChecks::Observed& seen, const QString& when)
    {
        for (const QString& problem : seen.problems)
            fail(when + QStringLiteral(": ") + problem);
        if (seen.problems.isEmpty())
            pass();
    }

    void checkKeyInForce(const CrashChecks::Observed& seen, const QString& password, const QString& when)
    {
        // With no password in force the file must have neither a derived key nor a verifier; with
        // one, it must have a derived key.
        if (password.isEmpty() ? (seen.derivedKey || !seen.verifier.isEmpty()) : !seen.derivedKey)
            fail(when +
                 QStringLiteral(": the database is not under the key of the password in force (\"%1\")").arg(password));
        else
            pass();
    }

    // Checks a finished archive again only when its size or modification time changes; the stamp
    // "size/msecs" is stored only after a pass, so a failing archive fails again after every kill.
    void checkArchives(const Expectation& expected)
    {
        const QDir folder(program(QStringLiteral("BACKUP_PASS")));
        for (const QFileInfo& archive : folder.entryInfoList({QStringLiteral("BACKUP_*.zip")}, QDir::Files)) {
            const QString stamp =
                QStringLiteral("%1/%2").arg(archive.size()).arg(archive.lastModified().toMSecsSinceEpoch());
            if (m_archivesSeen.value(archive.fileName()) == stamp)
                continue;
            ++m_counts.archivesChecked;
            const QString problem = CrashChecks::checkArchive(archive.filePath(), passwordsFirst(expected));
            if (!problem.isEmpty()) {
                fail(QStringLiteral("archive %1: %2").arg(archive.fileName(), problem));
                continue;
            }
            m_archivesSeen[archive.fileName()] = stamp;
            pass();
        }
    }

    // The next start of the program repairs what the kill left; after it ends
    // no temporary file is left, and the database is whole under the key in force.
    void restartAndCheck()
    {
        // Replayed after checkAfterKill, so an open change it settled is now in or out of the
        // model.
        const Expectation expected = expect(m_initial, CrashJournal::read(journal()));
        // A start-only driver starts, unlocks and ends; any status other than a normal exit with 0
        // fails and skips the remaining checks.
        const pid_t child = spawn({QStringLiteral("--start-only")}, expected);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fail(QStringLiteral("the next start did not end cleanly (status %1)").arg(status));
            return;
        }
        pass();
        const bool passwordSet = !expected.done.password.isEmpty();
        const QStringList left = CrashChecks::leftovers(path(QStringLiteral("program")), passwordSet);
        if (!left.isEmpty())
            fail(QStringLiteral("left after the next start: ") + left.join(QStringLiteral(", ")));
        else
            pass();
        // The side file must exist exactly when a password is in force.
        if (passwordSet != QFile::exists(program(QLatin1String(PasswordSideFile::FileName))))
            fail(QStringLiteral("after the next start the side file %1")
                     .arg(QLatin1String(passwordSet ? "is missing" : "is still there")));
        const CrashChecks::Observed seen =
            CrashChecks::observe(program(QStringLiteral("Kelmora.ABS")),
                                 program(QLatin1String(PasswordSideFile::FileName)), passwordsFirst(expected));
        reportProblems(seen, QStringLiteral("after the next start"));
        if (!seen.opened) {
            m_stopped = true;
            return;
        }
        // A mismatch here would repeat at every later comparison, so the run stops.
        if (seen.state != expected.done) {
            m_stopped = true;
            fail(QStringLiteral("after the next start: ") +
                 BookState::differences(expected.done, seen.state).mid(0, 8).join(QStringLiteral("; ")));
        } else {
            pass();
        }
        checkKeyInForce(seen, expected.done.password, QStringLiteral("after the next start"));
    }

    const QString m_work;
    const QString m_driver;
    QRandomGenerator m_random;
    BookState m_initial;
    CrashPhase::Shared* m_shared = nullptr;
    // File name to the size/mtime stamp of each archive that last passed.
    QHash<QString, QString> m_archivesSeen;
    Counts m_counts;
    bool m_stopped = false;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("kills"), QStringLiteral("number of kills"), QStringLiteral("n"), QStringLiteral("10")},
         {QStringLiteral("seed"), QStringLiteral("random seed"), QStringLiteral("n"), QStringLiteral("1")},
         {QStringLiteral("work"), QStringLiteral("working folder (kept)"), QStringLiteral("path")},
         {QStringLiteral("driver"), QStringLiteral("the driver executable"), QStringLiteral("path"),
          QStringLiteral(KELMORA_CRASH_DRIVER)}});
    parser.process(app);

    QTemporaryDir temporary;
    // Without --work the temporary folder is used and removed when main returns; with it the
    // folder is kept.
    const QString work = parser.isSet(QStringLiteral("work")) ? parser.value(QStringLiteral("work")) : temporary.path();
    Runner runner(work, parser.value(QStringLiteral("driver")), parser.value(QStringLiteral("seed")).toULongLong());
    if (!runner.setUp()) {
        std::fprintf(stderr, "crash_runner: cannot set up %s\n", qPrintable(work));
        return 2;
    }
    // Every write path in turn, and now and then a kill at any moment.
    const int targets[] = {CrashPhase::Transaction, CrashPhase::Commit, CrashPhase::Backup, CrashPhase::Rekey,
                           CrashPhase::SessionEnd,  CrashPhase::Start,  CrashPhase::Idle};
    const int kills = parser.value(QStringLiteral("kills")).toInt();
    // Installed after setUp, so an interrupt during setup still ends the process at once.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    for (int k = 0; k < kills && !runner.stopped() && !stopRequested; ++k) {
        runner.killOnce(targets[k % std::size(targets)]);
        std::fflush(stderr);
        // A progress line after every tenth kill.
        if ((k + 1) % 10 == 0)
            runner.printProgress();
    }
    return runner.finish();
}
