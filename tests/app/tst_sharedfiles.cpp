/*
 * Checks how the main window handles settings, log and side files it cannot read or write. Each
 * test builds a program folder and breaks one file: a folder in its place, a scoped write fault, a
 * read-only LOGS folder, or damaged or oversized content. It then opens a THome on that folder and
 * reads the boxes that the folder's fake dialogs recorded. Box texts are compared with catalogue
 * messages in the chosen interface language, followed by CRLF and the native path, so both wording
 * and layout are fixed. The last tests check that changes reach the log at once and that the start
 * narrows file permissions to the owner.
 */
#include "OwnerPermissions.h"
#include "TestSupport.h"
#include "WriteFault.h"

#include "app/THome.h"
#include "core/FileMessages.h"
#include "core/LogFiles.h"
#include "core/LogScrambler.h"
#include "core/MessageCatalogue.h"
#include "core/PasswordSideFile.h"
#include "core/PrivateFiles.h"
#include "core/SafeFile.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// The catalogue numbers of the texts these tests expect.
constexpr int SettingsWriteFailed = 330;
constexpr int LogSaveFailed = 331;
constexpr int DamagedLogSetAside = 332;
constexpr int DamagedLogKept = 333;
constexpr int DamagedLogNotSaved = 334;

const QString LogKey = QStringLiteral("Kelmorlog");

// A file that cannot be opened yields a marker instead of empty bytes, so a comparison with
// expected content fails rather than matching an empty file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Creates any missing parent folders first; a short write fails the test.
void putFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QString crlf()
{
    return QStringLiteral("\r\n");
}

// Today's log as it stands on disk.
QStringList logOnDisk(const ProgramFolder& folder)
{
    const auto text = LogScrambler::decodeLogFile(
        QString::fromLatin1(contentOf(folder.file(QStringLiteral("LOGS/5_3_2024.psg")))), LogKey);
    return text ? text->split(crlf()) : QStringList{};
}

// A change of the database as a page makes it, with its two log lines.
PageChange changeLogging(const QString& first, const QString& second)
{
    // The write always succeeds and no backup is asked for, so only the two log lines affect the
    // outcome.
    return PageChange{.write = [](const Database&) { return true; }, .logLines = {first, second}, .backup = false};
}

} // namespace

class TestSharedFiles final : public QObject
{
    Q_OBJECT

private slots:
    void settingsThatCannotBeWrittenAreReportedOnceAtClose()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString ini = folder.file(QStringLiteral("Parameters.ini"));
        // A folder under the settings file's name makes every write of that file fail.
        QVERIFY(QDir().mkdir(ini));
        THome home(folder.context());
        home.show();
        // Boxes from the start are dropped, so only the boxes from closing are counted.
        folder.dialogs.shown.clear();

        home.close();
        QCOMPARE(folder.dialogs.shown.size(), 1);
        QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Error);
        const QString text = folder.dialogs.shown[0].text;
        QVERIFY2(text.startsWith(message(0, SettingsWriteFailed) + crlf() + QDir::toNativeSeparators(ini) + crlf()),
                 qPrintable(text));
        // Counting the message catches the same failure being listed twice in the one box.
        QCOMPARE(text.count(message(0, SettingsWriteFailed)), 1);
        QVERIFY(QFileInfo(ini).isDir());
    }

    void aQuietEndReportsOnStandardError()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        QVERIFY(QDir().mkdir(folder.file(QStringLiteral("Parameters.ini"))));
        THome home(folder.context());
        home.show();
        folder.dialogs.shown.clear();

        // ignoreMessage expects a warning that starts with the settings failure text. If no such
        // warning is printed, Qt Test fails the test, so even the quiet close must report the
        // failure on standard error.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(
                                                                                     message(0, SettingsWriteFailed))));
        home.closeQuietly();
        QVERIFY(folder.dialogs.shown.isEmpty());
    }

    void aChangeOfSettingThatFailsIsReportedAtOnce()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        folder.dialogs.shown.clear();
        const QString ini = folder.file(QStringLiteral("Parameters.ini"));
        const QByteArray before = contentOf(ini);
        {
            // The fault lasts only for this one settings write, and its reason text ends the box.
            ScopedWriteFault full(QStringLiteral("No space left on device"));
            home.reportSettingsWrite(home.settings().setValue(Keys::SizeText, 12));
        }
        QCOMPARE(folder.dialogs.texts(),
                 QStringList{message(0, SettingsWriteFailed) + crlf() + QDir::toNativeSeparators(ini) + crlf() +
                             QStringLiteral("No space left on device")});
        // The failed write leaves the file byte for byte as it was.
        QCOMPARE(contentOf(ini), before);
        home.close();
    }

    // The day's earlier runs and every stored key survive a full disk, and the
    // user learns it in the interface language, in one box.
    void aFullDiskAtCloseKeepsTheFilesAndSaysSo()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString ini = folder.file(QStringLiteral("Parameters.ini"));
        const QString log = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        putFile(ini, "[Nastroika]\r\nLanguage=1\r\nBekap=/media/usb/\r\nPass_Delshow=1\r\nClear_buff=1\r\n");
        putFile(log, LogScrambler::encodeLogFile(QStringLiteral("earlier run"), LogKey).toLatin1());
        THome home(folder.context());
        home.show();
        folder.dialogs.shown.clear();
        const QByteArray iniBefore = contentOf(ini);
        const QByteArray logBefore = contentOf(log);
        QVERIFY(iniBefore.contains("Bekap=/media/usb/\r\nPass_Delshow=1\r\nClear_buff=1\r\n"));

        ScopedWriteFault full(QStringLiteral("No space left on device"));
        // With the fault active through close, neither the log nor the settings file is touched.
        // Both failures go into a single box, the log's first.
        home.close();
        QCOMPARE(contentOf(ini), iniBefore);
        QCOMPARE(contentOf(log), logBefore);
        QCOMPARE(folder.dialogs.shown.size(), 1);
        const QString text = folder.dialogs.shown[0].text;
        QVERIFY2(text.startsWith(message(1, LogSaveFailed) + crlf() + QDir::toNativeSeparators(log) + crlf()),
                 qPrintable(text));
        QVERIFY2(text.contains(message(1, SettingsWriteFailed) + crlf() + QDir::toNativeSeparators(ini) + crlf()),
                 qPrintable(text));
    }

    void aDamagedLogIsSetAsideAndSaidSoInTheInterfaceLanguage()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        // The interface language is stored before the window is built, because the warning appears
        // during construction.
        QVERIFY(Settings(folder.path()).setValue(Keys::Language, 2).ok());
        const QString log = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        // Four bytes that do not decode as a log.
        putFile(log, "ZZZZ");
        {
            THome home(folder.context());
            QCOMPARE(folder.dialogs.shown.size(), 1);
            QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Warning);
            QCOMPARE(folder.dialogs.shown[0].text,
                     message(2, DamagedLogSetAside) + crlf() + QDir::toNativeSeparators(log + QStringLiteral(".bad")));
            home.close();
        }
        // The damaged bytes are kept in the .bad file, and a new, decodable log takes the original
        // name.
        QCOMPARE(contentOf(log + QStringLiteral(".bad")), QByteArray("ZZZZ"));
        QVERIFY(LogScrambler::decodeLogFile(QString::fromLatin1(contentOf(log)), LogKey).has_value());
    }

    void aDamagedLogThatCannotBeSetAsideIsKeptAndSaidSo()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString logs = folder.file(QStringLiteral("LOGS"));
        const QString log = logs + QStringLiteral("/5_3_2024.psg");
        putFile(log, "ZZZZ");
        // The owner may read and enter LOGS but cannot create files in it, so the damaged log
        // cannot be renamed.
        QVERIFY(QFile::setPermissions(logs, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            ScopedOwnerPermissions asOwner;
            // If a probe file can still be created, the permissions have no effect here and the
            // test is skipped.
            if (QFile(logs + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
                QSKIP("the folder cannot be made read-only here");
            THome home(folder.context());
            QCOMPARE(folder.dialogs.shown.size(), 1);
            QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Warning);
            const QString warning = folder.dialogs.shown[0].text;
            QVERIFY2(warning.startsWith(message(0, DamagedLogKept) + crlf() + QDir::toNativeSeparators(log) + crlf()),
                     qPrintable(warning));
            // The box text goes on after the path and does not end with a line break.
            QVERIFY(!warning.endsWith(crlf()));
            home.show();
            folder.dialogs.shown.clear();

            home.close();
            QCOMPARE(folder.dialogs.shown.size(), 1);
            QVERIFY2(folder.dialogs.shown[0].text.startsWith(message(0, DamagedLogNotSaved) + crlf() +
                                                             QDir::toNativeSeparators(log) + crlf()),
                     qPrintable(folder.dialogs.shown[0].text));
            // At close a second box names the same file, and the file's bytes are unchanged.
            QCOMPARE(contentOf(log), QByteArray("ZZZZ"));
        }
        QVERIFY(QFile::setPermissions(logs, PrivateFiles::FolderMode));
    }

    // A day's log far beyond any real day is set aside unread at the start,
    // and the user is told so in the interface language.
    void aHugeLogIsSetAsideUnreadAndSaidSo()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        QVERIFY(Settings(folder.path()).setValue(Keys::Language, 7).ok());
        const QString log = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        putFile(log, LogScrambler::encodeLogFile(QStringLiteral("earlier run"), LogKey).toLatin1());
        // Resizing pads the encoded log with zero bytes to one byte past LogFiles::MaxDayBytes.
        QVERIFY(QFile(log).resize(LogFiles::MaxDayBytes + 1));
        {
            THome home(folder.context());
            QCOMPARE(folder.dialogs.shown.size(), 1);
            QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Warning);
            QCOMPARE(folder.dialogs.shown[0].text, message(7, FileMessages::HugeLogSetAside) + crlf() +
                                                       QDir::toNativeSeparators(log + QStringLiteral(".bad")));
            home.close();
        }
        // The .bad file keeps the full oversized length, and the new log holds at least one whole
        // run of six lines.
        QCOMPARE(QFileInfo(log + QStringLiteral(".bad")).size(), LogFiles::MaxDayBytes + 1);
        QVERIFY(logOnDisk(folder).size() >= 6);
    }

    // A damaged side file beside a book without a program password is not
    // deleted without a word: it is set aside, and the box says where.
    void aDamagedSideFileOfAnOpenBookIsSetAsideAndSaidSo_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("Belarusian") << 3;
    }
    void aDamagedSideFileOfAnOpenBookIsSetAsideAndSaidSo()
    {
        QFETCH(int, language);
        ProgramFolder folder;
        folder.makeDatabase();
        QVERIFY(Settings(folder.path()).setValue(Keys::Language, language).ok());
        const QString side = folder.file(QString::fromLatin1(PasswordSideFile::FileName));
        // Content that the side-file reader is expected to reject as damaged.
        putFile(side, "KELMORA-PROGRAM-PASSWORD 1\nkdf argon2id13\nops");
        THome home(folder.context());
        home.show();
        QCOMPARE(folder.dialogs.shown.size(), 1);
        QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Warning);
        QCOMPARE(folder.dialogs.shown[0].text, message(language, FileMessages::DamagedSideFileSetAside) + crlf() +
                                                   QDir::toNativeSeparators(side + QStringLiteral(".bad")));
        QCOMPARE(contentOf(side + QStringLiteral(".bad")),
                 QByteArray("KELMORA-PROGRAM-PASSWORD 1\nkdf argon2id13\nops"));
        // The side file is moved, not copied, and the database still opens.
        QVERIFY(!QFile::exists(side));
        QVERIFY(home.connection().isConnected());
        home.close();
    }

    // Each change and each event reaches today's file at once: a run killed
    // before its end keeps every line logged before the kill.
    void eachChangeReachesTheLogFileAtOnce()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        THome home(folder.context());
        home.show();
        // Stored means the change itself went through. Its two lines follow the three start lines,
        // each after a '  | ' separator.
        QCOMPARE(home.finishChange(&home, changeLogging(QStringLiteral("GROUP CREATED"), QStringLiteral("NAME: A"))),
                 PageHost::ChangeOutcome::Stored);
        QStringList lines = logOnDisk(folder);
        // Right after the change, the file on disk already equals the in-memory event log line for
        // line, without waiting for close.
        QCOMPARE(lines, home.eventLog().lines());
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[1].endsWith(message(0, 253)));
        QVERIFY(lines[3].endsWith(QStringLiteral("  | GROUP CREATED")));
        QVERIFY(lines[4].endsWith(QStringLiteral("  | NAME: A")));

        // A single event adds exactly one line, the sixth.
        home.LOG_FILES(QStringLiteral("ONE EVENT"));
        lines = logOnDisk(folder);
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines[5].endsWith(QStringLiteral("  | ONE EVENT")));
        QCOMPARE(folder.dialogs.texts(), QStringList{});
        home.close();
    }

    // A log that cannot be written after a change is told once, not at every
    // change, with the file and the reason; the end tells it again.
    void aLogThatCannotBeSavedAfterAChangeIsToldOnce()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        QVERIFY(Settings(folder.path()).setValue(Keys::Language, 1).ok());
        THome home(folder.context());
        home.show();
        const QString log = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        const QString refusal = message(1, LogSaveFailed) + crlf() + QDir::toNativeSeparators(log) + crlf() +
                                QStringLiteral("No space left on device");
        {
            ScopedWriteFault full(QStringLiteral("No space left on device"));
            // Both changes are stored although the log cannot be written, so the database change
            // does not depend on the log succeeding.
            for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")})
                QCOMPARE(home.finishChange(&home, changeLogging(QStringLiteral("GROUP CREATED"), name)),
                         PageHost::ChangeOutcome::Stored);
            // Only the first failure raises a box; the second change adds none.
            QCOMPARE(folder.dialogs.texts(), QStringList{refusal});
            QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Error);
            // No log file appears while the fault lasts.
            QVERIFY(!QFile::exists(log));
            folder.dialogs.shown.clear();
            home.close();
        }
        // Closing reports the unsaved log once more.
        QCOMPARE(folder.dialogs.shown.size(), 1);
        QVERIFY2(folder.dialogs.shown[0].text.startsWith(refusal), qPrintable(folder.dialogs.shown[0].text));
        // The in-memory log still holds the second change.
        QVERIFY(home.eventLog().lines().join(u'\n').contains(QStringLiteral("  | B")));
    }

    void theStartTakesOthersRightsFromTheProgramsFiles()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        // Files get read rights for group and others, and folders also get execute rights, so the
        // start has rights to take away.
        const QFileDevice::Permissions shared =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const QFileDevice::Permissions sharedFolder =
            shared | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        putFile(folder.file(QStringLiteral("Parameters.ini")), "[Nastroika]\r\n");
        putFile(folder.file(QStringLiteral("LOGS/4_3_2024.psg")), "00");
        putFile(folder.file(QStringLiteral("BACKUP_PASS/BACKUP_1_2_3.zip")), "PK");
        for (const char* name : {"Kelmora.ABS", "Parameters.ini", "LOGS/4_3_2024.psg", "BACKUP_PASS/BACKUP_1_2_3.zip"})
            QVERIFY(QFile::setPermissions(folder.file(QLatin1String(name)), shared));
        for (const char* name : {"LOGS", "BACKUP_PASS"})
            QVERIFY(QFile::setPermissions(folder.file(QLatin1String(name)), sharedFolder));

        THome home(folder.context());
        // Constructing the window is enough to strip group and other rights from the database
        // file, the settings, the logs and the backups.
        for (const char* name : {"Kelmora.ABS", "Parameters.ini", "LOGS/4_3_2024.psg", "BACKUP_PASS/BACKUP_1_2_3.zip"})
            QCOMPARE(modeOf(folder.file(QLatin1String(name))), QStringLiteral("rw-------"));
        for (const char* name : {"LOGS", "BACKUP_PASS"})
            QCOMPARE(modeOf(folder.file(QLatin1String(name))), QStringLiteral("rwx------"));
        home.close();
    }
};

QTEST_MAIN(TestSharedFiles)
#include "tst_sharedfiles.moc"
