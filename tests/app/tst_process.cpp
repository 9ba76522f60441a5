/*
 * Runs the built executable as a child process. It is copied with owner-only permissions into a
 * fresh program folder beside a new database. The tests then check what the run leaves behind:
 * exit status and code, standard output and error, the decoded day logs and the settings file. One
 * test ends a running window with a signal; two start it without any display variables to check
 * its one-line answers. The test binary itself needs no GUI, so it uses QTEST_GUILESS_MAIN.
 */
#include "KeyStretching.h"
#include "TestSupport.h"

#include "core/Version.h"
#include "core/LogScrambler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

// The real program, started as its own process from a program folder of its own.
class TestProcess final : public QObject
{
    Q_OBJECT

    static void installProgram(const ProgramFolder& folder)
    {
        QVERIFY(QFile::copy(QStringLiteral(KELMORA_EXECUTABLE), folder.file(QStringLiteral("Kelmora"))));
        QFile::setPermissions(folder.file(QStringLiteral("Kelmora")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The real program stretches the password as the library does.
        const KeyStretching::ProductRounds productRounds;
        folder.makeDatabase();
    }

    // Decodes every .psg file under LOGS in name order and collects their CRLF-separated lines. A
    // file that cannot be opened or decoded adds nothing, so a broken log shows up as a short line
    // count.
    static QStringList allLogLines(const ProgramFolder& folder)
    {
        QStringList lines;
        const auto files =
            QDir(folder.file(QStringLiteral("LOGS"))).entryInfoList({QStringLiteral("*.psg")}, QDir::Files, QDir::Name);
        for (const QFileInfo& info : files) {
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const auto text =
                LogScrambler::decodeLogFile(QString::fromLatin1(file.readAll()), QStringLiteral("Kelmorlog"));
            if (text)
                lines << text->split(QStringLiteral("\r\n"));
        }
        return lines;
    }

private slots:
    void terminationClosesTheWindowTheNormalWay_data()
    {
        QTest::addColumn<int>("signal");
        // Each row sends one of three termination signals, and all three must lead to the same
        // orderly close.
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void terminationClosesTheWindowTheNormalWay()
    {
        QFETCH(int, signal);
        ProgramFolder folder;
        installProgram(folder);
        QTemporaryDir runtime;

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the window open without a screen, and each run gets a fresh
        // runtime folder through XDG_RUNTIME_DIR.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(env);
        program.start(folder.file(QStringLiteral("Kelmora")), {});
        QVERIFY(program.waitForStarted());
        // The first showing stores the font size: the window is up.
        // A loaded machine may take long over a first start of the real executable.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.file(QStringLiteral("Parameters.ini"))), 60000);

        ::kill(static_cast<pid_t>(program.processId()), signal);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);

        const QStringList lines = allLogLines(folder);
        // Six lines are one run, framed by an opening rule of 49 '=' and a closing rule of 50 '='.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.first(), QString(49, QLatin1Char('=')));
        QCOMPARE(lines.last(), QString(50, QLatin1Char('=')));
        QVERIFY(lines[4].endsWith(QStringLiteral(" КОНЕЦ РАБОТЫ ПРОГРАММЫ")));
        QFile settings(folder.file(QStringLiteral("Parameters.ini")));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        // Closing by signal still writes the settings, with the icon key at 0.
        QVERIFY(settings.readAll().contains("Icon_Braus=0"));
    }

    // Asked for its version, the program answers on one line and touches
    // nothing, even without a display.
    void theVersionIsPrintedWithoutADisplay()
    {
        ProgramFolder folder;
        installProgram(folder);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing all three variables leaves Qt no display to find.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
        program.setProcessEnvironment(env);
        program.start(folder.file(QStringLiteral("Kelmora")), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Standard output must hold exactly the name, a space, the version text and one newline.
        // Standard error must be empty, and no settings file or log folder may be created.
        QCOMPARE(program.readAllStandardOutput(), QByteArray("Kelmora ") + Version::Text + '\n');
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("Parameters.ini"))));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("LOGS"))));
    }

    void withoutADisplayTheProgramSaysSoInOneLine()
    {
        ProgramFolder folder;
        installProgram(folder);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
        program.setProcessEnvironment(env);
        program.start(folder.file(QStringLiteral("Kelmora")), {});
        QVERIFY(program.waitForFinished(20000));
        // Exit code 2 comes with a single line on standard error that mentions the display, and no
        // settings file is written because the window never opened.
        QCOMPARE(program.exitCode(), 2);
        const QByteArray error = program.readAllStandardError();
        QCOMPARE(error.count('\n'), 1);
        QVERIFY(error.contains("display"));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("Parameters.ini"))));

        // A display that cannot be reached gets the same one line.
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
        program.setProcessEnvironment(env);
        program.start(folder.file(QStringLiteral("Kelmora")), {});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 2);
        QVERIFY(program.readAllStandardError().contains("display"));
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
