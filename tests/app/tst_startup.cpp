/*
 * Covers starting and ending the main window. The tests cover a missing database or a database
 * name taken by something that is not a file, and the single-instance guard with its user and
 * program-folder locks. They also cover a signal arriving while a start-up box waits, the locked
 * start under a program password, and how window size, pane width and icon choice are written at
 * close and read back. Most tests build a ProgramFolder, construct a THome on its context and look
 * up widgets by object name through child, which aborts the run if a name is missing. LockHolder
 * runs a helper process that holds the locks from outside, and logLines decodes the day's log for
 * line-by-line checks.
 */
#include "TestSupport.h"

#include "app/ProgramEntry.h"
#include "app/THome.h"
#include "core/FileMessages.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "platform/SingleInstance.h"
#include "core/LogScrambler.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <sys/stat.h>

namespace {

// Returns an empty list when the file is absent or does not decode, so the size checks that follow
// fail before any line is indexed.
QStringList logLines(const ProgramFolder& folder)
{
    QFile file(folder.file(QStringLiteral("LOGS/5_3_2024.psg")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto text = LogScrambler::decodeLogFile(QString::fromLatin1(file.readAll()), QStringLiteral("Kelmorlog"));
    return text ? text->split(QStringLiteral("\r\n")) : QStringList{};
}

template <class T> T* child(QWidget* window, const char* name)
{
    // qFatal ends the whole test binary when the name is missing, so later calls never dereference
    // null.
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

QAction* menuItem(QWidget* window, const char* name)
{
    // The child lookup only makes sure some object has the name. The result is null if that object
    // is not a QAction.
    return child<QObject>(window, name) ? window->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

// Another process holding the single-instance guard of two folders.
class LockHolder final
{
public:
    bool start(const QString& programFolder, const QString& userFolder)
    {
        // The helper gets both folders, and it counts as holding the locks only after it prints
        // "held" within 20 s.
        m_process.start(QStringLiteral(KELMORA_LOCK_HOLDER), {programFolder, userFolder});
        return m_process.waitForStarted() && m_process.waitForReadyRead(20000) &&
               m_process.readLine().trimmed() == "held";
    }
    void crash()
    {
        // A kill gives the helper no chance to release anything, so its lock files stay behind as
        // they would after a crash.
        m_process.kill();
        m_process.waitForFinished();
    }
    ~LockHolder()
    {
        // Closes the helper's input and waits up to 20 s for it to end, then kills it if it has
        // not.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(20000))
            m_process.kill();
    }

private:
    QProcess m_process;
};

QRect availableArea()
{
    return QApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestStartup final : public QObject
{
    Q_OBJECT

private slots:
    void aMissingDatabaseIsReportedLoggedAndEndsTheProgram()
    {
        ProgramFolder folder;
        // A stored pane width of 250 must survive a run that never lays the pane out.
        QVERIFY(Settings(folder.path()).setValue(Keys::SplitPass, 250).ok());
        {
            THome home(folder.context());
            // The only box is text 252, shown during construction; show then closes the window on
            // its own.
            QCOMPARE(folder.dialogs.texts(), QStringList{message(0, 252)});
            home.show();
            QTRY_VERIFY(!home.isVisible());
        }
        QVERIFY(!QFile::exists(folder.databasePath()));
        const QStringList lines = logLines(folder);
        // Seven lines: rules of 49 '=', 50 '-', 49 '-' and 50 '=' frame texts 253, 261 and 254. A
        // missing database therefore adds one line to a normal run's six.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QString(49, QLatin1Char('=')));
        QVERIFY(lines[1].endsWith(QStringLiteral(" | ") + message(0, 253)));
        QCOMPARE(lines[2], QString(50, QLatin1Char('-')));
        QVERIFY(lines[3].endsWith(QStringLiteral("  | ") + message(0, 261)));
        QCOMPARE(lines[4], QString(49, QLatin1Char('-')));
        QVERIFY(lines[5].endsWith(QStringLiteral(" | ") + message(0, 254)));
        QCOMPARE(lines[6], QString(50, QLatin1Char('=')));

        // Closing still wrote the window keys, with the design values.
        Settings settings(folder.path());
        QCOMPARE(settings.value(Keys::FormWidth), 760);
        QCOMPARE(settings.value(Keys::FormHeight), 510);
        QVERIFY(QFile(settings.filePath()).exists());
        // The pane was never laid out: its stored width stays.
        QCOMPARE(settings.value(Keys::SplitPass), 250);
    }

    // A Kelmora.ABS that is a folder, a link that cannot be resolved or a
    // pipe is no missing file: the box says what the name is taken by, with
    // the path, in the interface language, and the program ends as without a
    // database, leaving the thing as it was.
    void aDatabaseNameThatIsNoFileIsSaidSo_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("number");
        QTest::newRow("a folder, Russian") << QStringLiteral("folder") << 0 << FileMessages::DatabaseNameIsAFolder;
        QTest::newRow("a folder, German") << QStringLiteral("folder") << 2 << FileMessages::DatabaseNameIsAFolder;
        QTest::newRow("a link to itself, English")
            << QStringLiteral("loop") << 1 << FileMessages::DatabaseNameIsABrokenLink;
        QTest::newRow("a link that leads nowhere, Armenian")
            << QStringLiteral("dangling") << 6 << FileMessages::DatabaseNameIsABrokenLink;
        QTest::newRow("a pipe, Tajik") << QStringLiteral("pipe") << 8 << FileMessages::DatabaseNameIsNoFile;
    }
    void aDatabaseNameThatIsNoFileIsSaidSo()
    {
        QFETCH(QString, made);
        QFETCH(int, language);
        QFETCH(int, number);
        ProgramFolder folder;
        QVERIFY(Settings(folder.path()).setValue(Keys::Language, language).ok());
        const QString path = folder.databasePath();
        // Each row makes its own kind of object under the database's name: a folder, a link to
        // itself, a link to a file that does not exist, or a pipe with mode 0600.
        if (made == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (made == QLatin1String("loop"))
            QVERIFY(QFile::link(path, path));
        else if (made == QLatin1String("dangling"))
            QVERIFY(QFile::link(folder.file(QStringLiteral("elsewhere.ABS")), path));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The file kind is taken before the start, so the test can check afterwards that nothing
        // was removed or replaced.
        const Database::FileKind before = Database::fileKindOf(path);
        {
            THome home(folder.context());
            QCOMPARE(folder.dialogs.shown.size(), 1);
            QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Error);
            // The box puts the message and the path on two lines. The log line at index 3 puts
            // them on one line, separated by a space.
            QCOMPARE(folder.dialogs.shown[0].text,
                     message(language, number) + QStringLiteral("\r\n") + QDir::toNativeSeparators(path));
            // The database stays closed, and the window closes itself just as it does with a
            // missing file.
            QVERIFY(!home.connection().isConnected());
            home.show();
            QTRY_VERIFY(!home.isVisible());
        }
        QCOMPARE(Database::fileKindOf(path), before);
        const QStringList lines = logLines(folder);
        QCOMPARE(lines.size(), 7);
        QVERIFY2(lines[3].endsWith(QStringLiteral("  | ") + message(language, number) + QLatin1Char(' ') +
                                   QDir::toNativeSeparators(path)),
                 qPrintable(lines[3]));
    }

    void aSecondCopyIsRefusedWithTheFixedText_data()
    {
        QTest::addColumn<bool>("sameProgramFolder");
        QTest::addColumn<bool>("sameUserFolder");
        QTest::addColumn<bool>("refused");
        // Sharing either the program folder or the user folder with the running holder is enough
        // for a refusal; only a copy that shares neither may start.
        QTest::newRow("same user, other folder") << false << true << true;
        QTest::newRow("same folder, other runtime folder") << true << false << true;
        QTest::newRow("same folder and user") << true << true << true;
        QTest::newRow("nothing shared") << false << false << false;
    }
    void aSecondCopyIsRefusedWithTheFixedText()
    {
        QFETCH(bool, sameProgramFolder);
        QFETCH(bool, sameUserFolder);
        QFETCH(bool, refused);
        QTemporaryDir program1, program2, user1, user2;
        LockHolder first;
        QVERIFY(first.start(program1.path(), user1.path()));

        SingleInstance second(sameProgramFolder ? program1.path() : program2.path(),
                              sameUserFolder ? user1.path() : user2.path());
        FakeDialogs dialogs;
        // claimSingleInstance returns true when it takes the guard. On refusal it shows the fixed
        // second-copy text through the dialogs; otherwise it shows nothing.
        QCOMPARE(ProgramEntry::claimSingleInstance(second, dialogs), !refused);
        QCOMPARE(dialogs.texts(), refused ? QStringList{ProgramEntry::secondCopyText()} : QStringList{});
        QCOMPARE(
            ProgramEntry::secondCopyText(),
            QStringLiteral("ОШИБКА ЗАПУСКА ВТОРОЙ КОПИИ ПРОГРАММЫ !\r\n              ПРОГРАММА KELMORA РАБОТАЕТ . "));
    }

    void theLocksOfACrashedRunDoNotBlock()
    {
        QTemporaryDir program, user;
        {
            LockHolder crashed;
            QVERIFY(crashed.start(program.path(), user.path()));
            crashed.crash();
        }
        // The killed holder's lock files are still there. What decides is that nothing holds them
        // any more.
        QVERIFY(QFile::exists(SingleInstance::lockPath(user.path())));
        QVERIFY(QFile::exists(SingleInstance::folderLockPath(program.path())));

        SingleInstance guard(program.path(), user.path());
        FakeDialogs dialogs;
        QVERIFY(ProgramEntry::claimSingleInstance(guard, dialogs));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The folder travels: a lock file that a run on another computer, or a run
    // before a reboot, left behind names a process this computer cannot judge
    // (or one that is now another program, or this very one). Only a lock held
    // by a running copy counts.
    void aFolderLockLeftBehindDoesNotBlock_data()
    {
        const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
        QTest::addColumn<QByteArray>("left");
        // Each row writes a different leftover: three lines of this test's pid, a program name and
        // a foreign host name; the same with this host's name; or an empty file.
        QTest::newRow("another computer") << QByteArray(self + "\nKelmora\nanother-computer\n");
        QTest::newRow("this computer, the id now ours")
            << QByteArray(self + "\nKelmora\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        QTest::newRow("empty") << QByteArray();
    }
    void aFolderLockLeftBehindDoesNotBlock()
    {
        QFETCH(QByteArray, left);
        QTemporaryDir program, user;
        QFile lock(SingleInstance::folderLockPath(program.path()));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        QCOMPARE(lock.write(left), left.size());
        lock.close();

        {
            // The guard must take the folder despite the leftover file and let it go when the
            // scope ends, so the holder below can take it.
            SingleInstance guard(program.path(), user.path());
            QVERIFY(guard.acquire());
        }
        // Held, it still refuses a second copy on the folder.
        LockHolder first;
        QVERIFY(first.start(program.path(), user.path()));
        QTemporaryDir otherUser;
        // A different user folder leaves only the folder lock in play, and that lock alone must
        // refuse.
        SingleInstance second(program.path(), otherUser.path());
        QVERIFY(!second.acquire());
    }

    void theUserLockIgnoresTheEnvironment()
    {
        QTemporaryDir runtimeA, runtimeB;
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray oldTemp = qgetenv("TMPDIR");
        // Both variables point first at one folder, then at another, and the user folder must come
        // out the same each time.
        qputenv("XDG_RUNTIME_DIR", runtimeA.path().toLocal8Bit());
        qputenv("TMPDIR", runtimeA.path().toLocal8Bit());
        const QString first = SingleInstance::defaultUserFolder();
        qputenv("XDG_RUNTIME_DIR", runtimeB.path().toLocal8Bit());
        qputenv("TMPDIR", runtimeB.path().toLocal8Bit());
        const QString second = SingleInstance::defaultUserFolder();
        // The old values are put back before any check, so a failing check cannot leave the
        // changed environment to later tests.
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qputenv("TMPDIR", oldTemp);

        QVERIFY(!first.isEmpty());
        QCOMPARE(second, first);
        QVERIFY(!first.startsWith(runtimeA.path()));
        // The folder exists, belongs to the current user and is private to them, with mode 0700.
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(first).constData(), &info), 0);
        QCOMPARE(info.st_uid, ::getuid());
        QCOMPARE(info.st_mode & 0777, 0700u);
    }

    void aFolderThatTakesNoLockIsNoSecondCopy()
    {
        // A lock that cannot be written at all (here: its folder is a file,
        // which refuses even root) does not mean that another copy runs.
        QTemporaryDir program, user;
        QFile plain(program.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        {
            // A path under a plain file can never be created, so no folder lock is possible, yet
            // the guard is still taken.
            SingleInstance guard(plain.fileName() + QStringLiteral("/folder"), user.path());
            QVERIFY(guard.acquire());
        }

        // Another copy holding the user lock still counts.
        LockHolder first;
        QVERIFY(first.start(program.path(), user.path()));
        // With the helper holding the user lock, the same folder path now leads to a refusal.
        SingleInstance second(plain.fileName() + QStringLiteral("/folder"), user.path());
        QVERIFY(!second.acquire());
    }

    void aSignalDuringAStartUpBoxEndsTheRunQuietly_data()
    {
        QTest::addColumn<bool>("database");
        QTest::addColumn<bool>("wrongKey");
        QTest::addColumn<bool>("damagedLog");
        QTest::newRow("missing database") << false << false << false;
        QTest::newRow("wrong key") << true << true << false;
        QTest::newRow("damaged log, then missing database") << false << false << true;
    }
    void aSignalDuringAStartUpBoxEndsTheRunQuietly()
    {
        QFETCH(bool, database);
        QFETCH(bool, wrongKey);
        QFETCH(bool, damagedLog);
        ProgramFolder folder;
        if (database)
            folder.makeDatabase();
        // A wrong stored database password for the existing database.
        if (wrongKey)
            QVERIFY(Settings(folder.path())
                        .setValue(Keys::DatabasePassword, QStringLiteral("notTheRightPassword12345"))
                        .ok());
        if (damagedLog) {
            QDir().mkpath(folder.file(QStringLiteral("LOGS")));
            QFile log(folder.file(QStringLiteral("LOGS/5_3_2024.psg")));
            QVERIFY(log.open(QIODevice::WriteOnly));
            log.write("not a log");
        }

        // The signal arrives while the first box waits for its answer.
        int boxes = 0;
        // A zero-delay timer fires once the first event loop runs, which is the loop of the first
        // modal box. It counts the visible modal windows and then raises SIGTERM in this process.
        QTimer::singleShot(0, qApp, [&boxes] {
            const auto windows = QApplication::topLevelWidgets();
            boxes = int(std::count_if(windows.begin(), windows.end(),
                                      [](const QWidget* w) { return w->isVisible() && w->isModal(); }));
            ::raise(SIGTERM);
        });
        // Real Qt dialogs are used, so a box runs its own event loop for the timer to fire in.
        QtDialogs dialogs;
        // runWindow must return 0. boxes records how many modal windows were open at the moment
        // the signal was raised, and none may be left afterwards.
        QCOMPARE(ProgramEntry::runWindow(*qApp, folder.path(), dialogs, folder.clock, folder.desktop), 0);
        QCOMPARE(boxes, 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        const QStringList lines = logLines(folder);
        QVERIFY2(lines.size() >= 6, qPrintable(lines.join('\n')));
        QVERIFY(lines[1].endsWith(message(0, 253)));
        // The log still ends with text 254 and the closing rule, and the settings are written with
        // the design width and the icon key.
        QVERIFY(lines[lines.size() - 2].endsWith(message(0, 254)));
        QCOMPARE(lines.last(), QString(50, QLatin1Char('=')));
        Settings settings(folder.path());
        QCOMPARE(settings.value(Keys::FormWidth), 760);
        QFile written(settings.filePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("Icon_Braus=0"));
    }

    void aNormalStartOpensThePasswordBook()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        QVERIFY(folder.dialogs.shown.isEmpty());
        QVERIFY(home.connection().isConnected());
        // An unlocked start hides the lock panel and enables the five main-menu items.
        QVERIFY(!child<QWidget>(&home, "BLOCK")->isVisible());
        QVERIFY(child<QToolButton>(&home, "Close_but")->isVisible());
        for (const char* item : {"R1", "N9", "N10", "N11", "N12"})
            QVERIFY(menuItem(&home, item)->isEnabled());
        QCOMPARE(child<QStackedWidget>(&home, "sPageControl1")->currentWidget()->objectName(),
                 QStringLiteral("Pass_Page"));
        QCOMPARE(child<QTabWidget>(&home, "NASTROIKA_GLAV")->currentWidget()->objectName(),
                 QStringLiteral("sTabSheet10"));
        QCOMPARE(child<QLabel>(&home, "sPanel29")->text(), QStringLiteral("ВСЕГО: 0  записей"));
    }

    void aProgramPasswordStartsLocked()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        folder.sql(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS) VALUES ('secret')"));
        THome home(folder.context());
        home.show();
        auto* lockPanel = child<QWidget>(&home, "BLOCK");
        QVERIFY(lockPanel->isVisible());
        // The lock panel covers its parent completely.
        QCOMPARE(lockPanel->geometry(), lockPanel->parentWidget()->rect());
        for (const char* button : {"Close_but", "Max_but", "MIn_but"})
            QVERIFY(!child<QToolButton>(&home, button)->isVisible());
        for (const char* item : {"R1", "N9", "N10", "N11", "N12"})
            QVERIFY(!menuItem(&home, item)->isEnabled());
        auto* countdown = child<QTimer>(&home, "OTSCHET_PASS");
        QVERIFY(countdown->isActive());
        QCOMPARE(countdown->interval(), 1000);
        QCOMPARE(child<QLabel>(&home, "sLabel39")->text(), QStringLiteral("30"));
        QVERIFY(!home.connection().isConnected()); // nothing is reachable while locked

        // Thirty ticks later the program ends, and says why in the log.
        for (int second = 1; second <= 30; ++second) {
            // Emitting timeout directly runs the thirty ticks without waiting thirty seconds;
            // after the first tick the label reads 29.
            QMetaObject::invokeMethod(countdown, "timeout");
            if (second == 1)
                QCOMPARE(child<QLabel>(&home, "sLabel39")->text(), QStringLiteral("29"));
        }
        QTRY_VERIFY(!home.isVisible());
        const QStringList lines = logLines(folder);
        QVERIFY(lines.size() >= 7);
        QVERIFY(lines[3].endsWith(message(0, 275)));
    }

    void anEmptyProgramPasswordStartsNormally()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        // A BLOCK row with an empty password and a hint counts as having no password.
        folder.sql(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS, PODSKAZ) VALUES ('', 'hint')"));
        THome home(folder.context());
        home.show();
        QVERIFY(!child<QWidget>(&home, "BLOCK")->isVisible());
        QVERIFY(!home.programPassword().isSet());
        QVERIFY(home.connection().isConnected());
    }

    void anOlderDatabaseIsRepairedAtStart()
    {
        ProgramFolder folder;
        // After a database made with olderSchema is opened, both checked columns are present and
        // no box was shown.
        folder.makeDatabase(olderSchema);
        THome home(folder.context());
        QVERIFY(folder.dialogs.shown.isEmpty());
        QVERIFY(home.database().hasColumn(QStringLiteral("Book"), QStringLiteral("Photo")));
        QVERIFY(home.database().hasColumn(QStringLiteral("BLOCK"), QStringLiteral("PODSKAZ")));
    }

    void windowKeysAreWrittenAtCloseAndReadBack_data()
    {
        QTest::addColumn<int>("storedSplit");
        QTest::addColumn<int>("expectedPane");
        // The rows trace the clamp on the stored pane width: nothing stored gives 287, 500 becomes
        // 290, 100 becomes 220, and 250 stays. Close writes back the clamped value.
        QTest::newRow("default") << -1 << 287;
        QTest::newRow("too wide") << 500 << 290;
        QTest::newRow("too narrow") << 100 << 220;
        QTest::newRow("in range") << 250 << 250;
    }
    void windowKeysAreWrittenAtCloseAndReadBack()
    {
        QFETCH(int, storedSplit);
        QFETCH(int, expectedPane);
        ProgramFolder folder;
        folder.makeDatabase();
        Settings settings(folder.path());
        if (storedSplit >= 0)
            QVERIFY(settings.setValue(Keys::SplitPass, storedSplit).ok());
        // Icon choice 3 must select index 3 of the combo box and be written back unchanged.
        QVERIFY(settings.setValue(Keys::IconBraus, 3).ok());
        {
            THome home(folder.context());
            home.show();
            QCOMPARE(home.width(), 760);
            QCOMPARE(home.height(), 510);
            QCOMPARE(child<QWidget>(&home, "sPanel3")->width(), expectedPane);
            QCOMPARE(child<QComboBox>(&home, "sComboBox26")->currentIndex(), 3);
            // The resized 780x540 is the size the next start must open with.
            home.resize(780, 540);
            home.close();
        }
        QCOMPARE(settings.value(Keys::SplitPass), expectedPane);
        QCOMPARE(settings.value(Keys::FormWidth), 780);
        QCOMPARE(settings.value(Keys::FormHeight), 540);
        QCOMPARE(settings.value(Keys::IconBraus), 3);

        THome again(folder.context());
        again.show();
        QCOMPARE(again.width(), 780); // written as Form_Width, read as Form_width
        QCOMPARE(again.height(), 540);
    }

    void theWindowComesBackOnTheScreen_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("expected"); // empty: as large as the screen allows
        // Stored sizes larger than the screen shrink until one side matches the available area.
        // Sizes that are too small or negative fall back to 760x510.
        QTest::newRow("huge") << QSize(99999, 99999) << QSize();
        QTest::newRow("wider than the screen") << QSize(5000, 520) << QSize();
        QTest::newRow("tiny") << QSize(10, 10) << QSize(760, 510);
        QTest::newRow("negative") << QSize(-5, -5) << QSize(760, 510);
        QTest::newRow("fits") << QSize(780, 540) << QSize(780, 540);
    }
    void theWindowComesBackOnTheScreen()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, expected);
        ProgramFolder folder;
        folder.makeDatabase();
        Settings settings(folder.path());
        QVERIFY(settings.setValue(Keys::FormWidth, stored.width()).ok());
        QVERIFY(settings.setValue(Keys::FormHeight, stored.height()).ok());
        const QRect area = availableArea();
        {
            THome home(folder.context());
            home.show();
            QVERIFY2(
                area.contains(home.geometry()),
                qPrintable(
                    QStringLiteral("%1x%2+%3+%4").arg(home.width()).arg(home.height()).arg(home.x()).arg(home.y())));
            // An invalid expected size means only that one side must fill the available area.
            if (expected.isValid())
                QCOMPARE(home.size(), expected);
            else
                QVERIFY(home.width() == area.width() || home.height() == area.height());
            auto* closeButton = child<QToolButton>(&home, "Close_but");
            // The close button, in global coordinates, must lie within the available area.
            QVERIFY(area.contains(QRect(closeButton->mapToGlobal(QPoint(0, 0)), closeButton->size())));
            home.close();
        }
        // Never more than the screen is stored.
        QVERIFY(settings.value(Keys::FormWidth) <= area.width());
        QVERIFY(settings.value(Keys::FormHeight) <= area.height());
        // The stored size also never drops below the 760x510 design size.
        QVERIFY(settings.value(Keys::FormWidth) >= 760);
        QVERIFY(settings.value(Keys::FormHeight) >= 510);
    }

    void aWindowClosedMaximisedComesBackInItsNormalSize()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        {
            THome home(folder.context());
            home.show();
            // 770x520 is the normal size before maximising, and close must store that size, not
            // the maximised one.
            home.resize(770, 520);
            home.showMaximized();
            QTRY_VERIFY(home.isMaximized());
            home.close();
        }
        Settings settings(folder.path());
        QCOMPARE(settings.value(Keys::FormWidth), 770);
        QCOMPARE(settings.value(Keys::FormHeight), 520);

        THome again(folder.context());
        again.show();
        QVERIFY(!again.isMaximized());
        QCOMPARE(again.size(), QSize(770, 520));
        auto* closeButton = child<QToolButton>(&again, "Close_but");
        QVERIFY(availableArea().contains(QRect(closeButton->mapToGlobal(QPoint(0, 0)), closeButton->size())));
    }

    void theWindowButtonsStayUsableWhileAGroupTabIsOpen()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        menuItem(&home, "N5")->trigger();
        QCOMPARE(child<QStackedWidget>(&home, "sPageControl1")->currentWidget()->objectName(),
                 QStringLiteral("New_Gruppa"));
        // Qt reports every child of a disabled widget as disabled, so the title buttons must lie
        // outside sPanel2 to stay enabled while the group page has that panel disabled.
        QVERIFY(!child<QWidget>(&home, "sPanel2")->isEnabled());
        for (const char* name : {"Close_but", "Max_but", "MIn_but"}) {
            auto* button = child<QToolButton>(&home, name);
            QVERIFY2(button->isEnabled() && button->isVisible(), name);
        }
        // Clicking Max_but must still maximise the window.
        child<QToolButton>(&home, "Max_but")->click();
        QVERIFY(home.isMaximized());
    }

    void tabReachesEveryControlOfTheSettingsTabsAndTheLockPanel()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        home.activateWindow();
        // Tab moves focus only within the active window, so the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(&home));
        menuItem(&home, "N11")->trigger();
        auto* tabs = child<QTabWidget>(&home, "NASTROIKA_GLAV");
        for (const char* tab : {"sTabSheet7", "sTabSheet9"}) {
            tabs->setCurrentWidget(child<QWidget>(&home, tab));
            // unreachedByTab must find no control on the tab that Tab cannot reach.
            QCOMPARE(unreachedByTab(tabs->currentWidget()), QStringList{});
        }

        ProgramFolder lockedFolder;
        lockedFolder.makeDatabase();
        lockedFolder.sql(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS) VALUES ('secret')"));
        THome locked(lockedFolder.context());
        locked.show();
        locked.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&locked));
        // The same must hold for the lock panel of a second window, locked by a program password.
        QCOMPARE(unreachedByTab(child<QWidget>(&locked, "BLOCK")), QStringList{});
    }

    void theFloatingButtonStaysWithinTheTitleBar()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        auto* button = child<QToolButton>(&home, "sFloatButtons1");
        // The button must sit inside the title panel, clear of the page control, and stay visible,
        // both at normal size and maximised.
        const auto check = [&] {
            const QRect title = child<QWidget>(&home, "sPanel2")->geometry();
            QVERIFY(title.contains(button->geometry()));
            QVERIFY(!button->geometry().intersects(child<QWidget>(&home, "sPageControl1")->geometry()));
            QVERIFY(button->isVisible());
        };
        check();
        home.showMaximized();
        QTRY_VERIFY(home.isMaximized());
        check();

        // Its menu drops from it, also when it is pressed from the keyboard.
        home.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&home));
        // The cursor is parked near the bottom-right corner, so a menu placed at the cursor would
        // be caught. The menu must open just below the button's bottom-left corner.
        QCursor::setPos(home.mapToGlobal(QPoint(home.width() - 5, home.height() - 5)));
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        auto* menu = child<QWidget>(&home, "Glav_Popup");
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
        menu->close();
    }

    void aNormalRunLogsItsStartAndEnd()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        {
            THome home(folder.context());
            home.show();
            home.close();
        }
        {
            THome home(folder.context());
            home.show();
            home.close();
        }
        const QStringList lines = logLines(folder);
        // Two runs append to the same day's file, six lines each, with texts 253 and 254 on the
        // second and fifth line of each run.
        QCOMPARE(lines.size(), 12);
        QVERIFY(lines[1].endsWith(message(0, 253)));
        QVERIFY(lines[4].endsWith(message(0, 254)));
        QVERIFY(lines[7].endsWith(message(0, 253)));
        QVERIFY(lines[10].endsWith(message(0, 254)));
    }

    void theTitleButtonsRestoreAndMaximise()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        const QSize normal = home.size();
        child<QToolButton>(&home, "MIn_but")->click(); // a normal window stays as it is
        QVERIFY(!home.isMaximized());
        QCOMPARE(home.size(), normal);
        child<QToolButton>(&home, "Max_but")->click();
        QVERIFY(home.isMaximized());
        // When the window is maximised, MIn_but restores the normal size instead of minimising.
        child<QToolButton>(&home, "MIn_but")->click();
        QVERIFY(!home.isMaximized());
        QVERIFY(!home.isMinimized());
    }

    void theMainMenuOpensItsPages()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        auto* pages = child<QStackedWidget>(&home, "sPageControl1");
        const struct
        {
            const char* item;
            const char* page;
        } items[] = {{"N9", "Book_Page"},
                     {"N10", "GENERATOR_PASS"},
                     {"N11", "NASTROIKA"},
                     {"N12", "LOG_PAGE"},
                     {"R1", "Pass_Page"}};
        for (const auto& entry : items) {
            menuItem(&home, entry.item)->trigger();
            // Each main-menu action switches the page control to its page, and opening NASTROIKA
            // leaves the settings tabs on sTabSheet10.
            QCOMPARE(pages->currentWidget()->objectName(), QLatin1String(entry.page));
        }
        QCOMPARE(child<QTabWidget>(&home, "NASTROIKA_GLAV")->currentWidget()->objectName(),
                 QStringLiteral("sTabSheet10"));
        // The page control holds eight pages in all.
        QCOMPARE(pages->count(), 8);
    }

    void closingTwiceWritesOneEndBlock()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        home.closeQuietly();
        // finishSession after closeQuietly adds no second end block, so the log keeps one run's
        // six lines.
        home.finishSession();
        QCOMPARE(logLines(folder).size(), 6);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
