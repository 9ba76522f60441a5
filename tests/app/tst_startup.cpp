#include "TestSupport.h"

#include "app/ProgramEntry.h"
#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "platform/SingleInstance.h"
#include "protection/LogScrambler.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

QStringList logLines(const ProgramFolder& folder)
{
    QFile file(folder.file(QStringLiteral("LOGS/5_3_2024.psg")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto text = LogScrambler::decodeLogFile(QString::fromLatin1(file.readAll()), QStringLiteral("Kelmorlog"));
    return text ? text->split(QStringLiteral("\r\n")) : QStringList{};
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

template <class T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

QAction* menuItem(QWidget* window, const char* name)
{
    return child<QObject>(window, name) ? window->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

} // namespace

class TestStartup final : public QObject
{
    Q_OBJECT

private slots:
    void aMissingDatabaseIsReportedLoggedAndEndsTheProgram()
    {
        ProgramFolder folder;
        {
            THome home(folder.context());
            QCOMPARE(folder.dialogs.texts(), QStringList{message(0, 252)});
            home.show();
            QTRY_VERIFY(!home.isVisible());
        }
        QVERIFY(!QFile::exists(folder.databasePath()));
        const QStringList lines = logLines(folder);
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
    }

    void aSecondStartIsRefusedWithTheFixedText()
    {
        QTemporaryDir runtime;
        SingleInstance first(runtime.path());
        QVERIFY(first.acquire());

        ProgramFolder folder;
        folder.makeDatabase();
        THome running(folder.context());
        running.show();
        const QByteArray settingsBefore = fileHash(folder.file(QStringLiteral("Parameters.ini")));

        SingleInstance second(runtime.path());
        FakeDialogs dialogs;
        QVERIFY(!ProgramEntry::claimSingleInstance(second, dialogs));
        QCOMPARE(dialogs.texts(), QStringList{ProgramEntry::secondCopyText()});
        QCOMPARE(
            ProgramEntry::secondCopyText(),
            QStringLiteral("ОШИБКА ЗАПУСКА ВТОРОЙ КОПИИ ПРОГРАММЫ !\r\n              ПРОГРАММА KELMORA РАБОТАЕТ . "));
        QVERIFY(running.isVisible());
        QCOMPARE(fileHash(folder.file(QStringLiteral("Parameters.ini"))), settingsBefore);
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("LOGS/5_3_2024.psg")))); // saved only at the end
    }

    void theLockOfACrashedRunDoesNotBlock()
    {
        QTemporaryDir runtime;
        // A lock file left by a process that no longer exists.
        QProcess gone;
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForFinished());
        const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
        QFile stale(runtime.path() + QStringLiteral("/Kelmora_v_3_0.lock"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray::number(deadPid) + "\nKelmora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();

        SingleInstance guard(runtime.path());
        FakeDialogs dialogs;
        QVERIFY(ProgramEntry::claimSingleInstance(guard, dialogs));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void aNormalStartOpensThePasswordBook()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        QVERIFY(folder.dialogs.shown.isEmpty());
        QVERIFY(home.connection().isConnected());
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
        QCOMPARE(lockPanel->geometry(), lockPanel->parentWidget()->rect());
        for (const char* button : {"Close_but", "Max_but", "MIn_but"})
            QVERIFY(!child<QToolButton>(&home, button)->isVisible());
        for (const char* item : {"R1", "N9", "N10", "N11", "N12"})
            QVERIFY(!menuItem(&home, item)->isEnabled());
        auto* countdown = child<QTimer>(&home, "OTSCHET_PASS");
        QVERIFY(countdown->isActive());
        QCOMPARE(countdown->interval(), 1000);
        QCOMPARE(child<QLabel>(&home, "sLabel39")->text(), QStringLiteral("\n60\n"));
        QVERIFY(!home.connection().isConnected()); // nothing is reachable while locked

        // Thirty ticks later the program ends, and says why in the log.
        for (int second = 1; second <= 30; ++second) {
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
        folder.sql(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS, PODSKAZ) VALUES ('', 'hint')"));
        THome home(folder.context());
        home.show();
        QVERIFY(!child<QWidget>(&home, "BLOCK")->isVisible());
        QCOMPARE(home.state().passwordHint, QStringLiteral("hint"));
    }

    void anOlderDatabaseIsRepairedAtStart()
    {
        ProgramFolder folder;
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
        QVERIFY(settings.setValue(Keys::IconBraus, 3).ok());
        {
            THome home(folder.context());
            home.show();
            QCOMPARE(home.width(), 760);
            QCOMPARE(home.height(), 510);
            QCOMPARE(child<QWidget>(&home, "sPanel3")->width(), expectedPane);
            QCOMPARE(child<QComboBox>(&home, "sComboBox26")->currentIndex(), 3);
            home.resize(900, 600);
            home.close();
        }
        QCOMPARE(settings.value(Keys::SplitPass), expectedPane);
        QCOMPARE(settings.value(Keys::FormWidth), 900);
        QCOMPARE(settings.value(Keys::FormHeight), 600);
        QCOMPARE(settings.value(Keys::IconBraus), 3);

        THome again(folder.context());
        again.show();
        QCOMPARE(again.width(), 900); // written as Form_Width, read as Form_width
        QCOMPARE(again.height(), 600);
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
        } items[] = {{"N9", "Book_Page"}, {"N10", "GENERATOR_PASS"}, {"N11", "NASTROIKA"}, {"N12", "LOG_PAGE"},
                     {"R1", "Pass_Page"}};
        for (const auto& entry : items) {
            menuItem(&home, entry.item)->trigger();
            QCOMPARE(pages->currentWidget()->objectName(), QLatin1String(entry.page));
        }
        QCOMPARE(child<QTabWidget>(&home, "NASTROIKA_GLAV")->currentWidget()->objectName(),
                 QStringLiteral("sTabSheet10"));
        QCOMPARE(pages->count(), 8);
    }

    void closingTwiceWritesOneEndBlock()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        home.closeQuietly();
        home.finishSession();
        QCOMPARE(logLines(folder).size(), 6);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
