/*
 * Tests EventLog, which keeps one day's log lines in memory and saves them scrambled into
 * LOGS/<day>_<month>_<year>.psg under a program folder. Each test builds a ProgramFolder, whose
 * clock the log reads, and the tests expect that clock to fall on the day whose file is
 * 5_3_2024.psg. The usual order is to construct the log, call load() to read that day's file, add
 * events or blocks, then call save(), which returns a FileResult. The helpers read the file back
 * and unscramble it with LogScrambler and the same key, to compare it with lines(). Further tests
 * cover damaged or oversized files being set aside, failed saves, read-only folders and the modes
 * of created files.
 */
#include "OwnerPermissions.h"
#include "TestSupport.h"
#include "WriteFault.h"

#include "core/Clock.h"
#include "core/Cp1251.h"
#include "core/EventLog.h"
#include "core/LogFiles.h"
#include "core/LogScrambler.h"
#include "core/PrivateFiles.h"
#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The same key is given to the log and to every decode here; a file scrambled with another key
// must be treated as damaged.
const QString Key = QStringLiteral("Kelmorlog");
// Qt also reports the current user's rights; the file's own mode is the rest.
const QFileDevice::Permissions OwnerMask = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

// Reads as Latin-1 because the saved log is hex text, so each byte stays one character. It returns
// empty on open failure, which then differs from any expected non-empty content.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Creates the parent folders first. QVERIFY and QCOMPARE in a void helper return from the helper
// only, but QTest still records the failure for the running test.
void putFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Two lines written by the older program, which scrambled Windows-1251 bytes:
// "9:05:07 / 05.03.2024 | НАЧАЛО РАБОТЫ ПРОГРАММЫ" and
// "9:05:09 / 05.03.2024  | СОЗДАНА ГРУППА: Почта ёЁ", made apart from this
// program (MurmurHash2 and the XOR done by another implementation).
const QByteArray OlderLogFile =
    "D19303D0A0C2A0D08209D0A7C2B5E280A219D0A0C2A0E2809D09D0A3C2BBE282AC09D0A2D08ED19945D090587AD0BE205E741930557BD1"
    "87324ED199D186305B79D0B9205976D0B2D0BDD19FD19303D0A0C2A0D08209D0A9C2B5E280A219D0A0C2A0E2809D09D0A3C2BBE282AC09"
    "D0A2D08ED19919D19AC2B56BD18727517AD18420C2B579D0B9335A75D189D0AAC2B575D0A717675A19583D";

// The decode result is tested before use; a file that cannot be decoded becomes the single line
// "<undecodable>", which never equals real log lines and so shows up plainly in a failed
// comparison. Lines in the file are separated by \r\n.
QStringList decodedLines(const QString& path)
{
    const auto text = LogScrambler::decodeLogFile(readFile(path), Key);
    return text ? text->split(QStringLiteral("\r\n")) : QStringList{QStringLiteral("<undecodable>")};
}

} // namespace

class TestEventLog final : public QObject
{
    Q_OBJECT

private slots:
    // Day and month carry no leading zero and come in day_month_year order, e.g. 5 March 2024
    // gives 5_3_2024.psg.
    void fileNameHasNoLeadingZeros()
    {
        QCOMPARE(EventLog::fileNameFor(QDate(2024, 3, 5)), QStringLiteral("5_3_2024.psg"));
        QCOMPARE(EventLog::fileNameFor(QDate(2026, 12, 13)), QStringLiteral("13_12_2026.psg"));
    }

    void timesAreClockTimesWithoutAZone()
    {
        // Only zero-padded minutes and seconds, no zone text and a length of at most 11 are
        // required, which leaves room for the hour's form and an AM/PM suffix.
        const QString time = TimeText::longTime(QTime(9, 5, 7));
        QVERIFY(time.contains(QStringLiteral("05")));
        QVERIFY(time.contains(QStringLiteral("07")));
        QVERIFY(!time.contains(QStringLiteral("UTC")));
        QVERIFY(time.size() <= 11);
        QVERIFY(!TimeText::shortDate(QDate(2024, 3, 5)).isEmpty());
    }

    // The caller passes the time, date and text of each block line. Example: "9:05:07" + " / " +
    // "05.03.2024" + " | " + " START" gives the second line with two blanks before START. The
    // event line takes its time and date from the clock and has two blanks before its bar. The
    // rules differ in length: 49 then 50 characters around the start, 49 then 50 around the end,
    // in opposite order.
    void linesHaveTheirExactShape()
    {
        ProgramFolder folder;
        EventLog log(folder.path(), Key, folder.clock);
        log.appendStartBlock(QStringLiteral("9:05:07"), QStringLiteral("05.03.2024"), QStringLiteral(" START"));
        log.writeEvent(QStringLiteral("EVENT"));
        log.appendEndBlock(QStringLiteral("9:05:08"), QStringLiteral("05.03.2024"), QStringLiteral(" END"));
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QString(49, QLatin1Char('=')));
        QCOMPARE(lines[1], QStringLiteral("9:05:07 / 05.03.2024 |  START"));
        QCOMPARE(lines[2], QString(50, QLatin1Char('-')));
        QVERIFY(lines[3].endsWith(QStringLiteral("  | EVENT")));
        QVERIFY(lines[3].contains(QStringLiteral(" / ")));
        QCOMPARE(lines[4], QString(49, QLatin1Char('-')));
        QCOMPARE(lines[5], QStringLiteral("9:05:08 / 05.03.2024 |  END"));
        QCOMPARE(lines[6], QString(50, QLatin1Char('=')));
    }

    void aDayWithoutAFileWritesExactlyItsLines()
    {
        ProgramFolder folder;
        EventLog log(folder.path(), Key, folder.clock);
        // A day with no file loads as success with no lines.
        QVERIFY(log.load().ok);
        QVERIFY(log.lines().isEmpty());
        // The Armenian, Azerbaijani and Cyrillic letters must all survive the save and decode
        // below, so the saved form cannot lose characters outside Windows-1251.
        log.writeEvent(QStringLiteral("Ուշադրություն! ə ğ Ж"));
        QVERIFY(log.save().ok());
        const QString path = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        QVERIFY(QFile::exists(path));
        // The file must consist only of uppercase hex digits, with no line breaks or other
        // characters.
        QVERIFY(!readFile(path).contains(QRegularExpression(QStringLiteral("[^0-9A-F]"))));
        QCOMPARE(decodedLines(path), log.lines());
    }

    void twoRunsOfOneDayShareOneFile()
    {
        ProgramFolder folder;
        {
            EventLog first(folder.path(), Key, folder.clock);
            first.load();
            first.writeEvent(QStringLiteral("first run"));
            QVERIFY(first.save().ok());
        }
        EventLog second(folder.path(), Key, folder.clock);
        QVERIFY(second.load().ok);
        // The second log starts from the first run's single line, so its save must keep that line
        // ahead of its own.
        QCOMPARE(second.lines().size(), 1);
        second.writeEvent(QStringLiteral("second run"));
        QVERIFY(second.save().ok());
        const QStringList lines = decodedLines(folder.file(QStringLiteral("LOGS/5_3_2024.psg")));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(QStringLiteral("first run")));
        QVERIFY(lines[1].endsWith(QStringLiteral("second run")));
    }

    // Saved after each event, the file holds exactly what one save of all its
    // lines writes, however the lines fall across the scrambler's words.
    void aSaveAfterEachEventWritesWhatOneSaveWould_data()
    {
        // The row names give each event's length in bytes; varying them moves every line end to a
        // different position within the scrambler's words.
        QTest::addColumn<QStringList>("events");
        QTest::newRow("one to six bytes") << QStringList{"a", "bc", "def", "ghij", "klmno", "pqrstu"};
        QTest::newRow("letters of two, three and four bytes") << QStringList{"Ж", "ЖЖ", "Ուշ", "€", "😀x", "ə"};
        // Empty events still add lines, so they must still change the file.
        QTest::newRow("empty events") << QStringList{"", "", "x", ""};
    }
    void aSaveAfterEachEventWritesWhatOneSaveWould()
    {
        QFETCH(QStringList, events);
        ProgramFolder folder;
        const QString path = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        {
            EventLog earlier(folder.path(), Key, folder.clock);
            earlier.writeEvent(QStringLiteral("earlier run"));
            QVERIFY(earlier.save().ok());
        }
        EventLog log(folder.path(), Key, folder.clock);
        QVERIFY(log.load().ok);
        log.appendStartBlock(QStringLiteral("9:05:07"), QStringLiteral("05.03.2024"), QStringLiteral(" НАЧАЛО"));
        // Saving the start block before any event means each later save writes on top of a file
        // that already has earlier content.
        QVERIFY(log.save().ok());
        for (const QString& event : std::as_const(events)) {
            log.writeEvent(event);
            QVERIFY(log.save().ok());
            // After every save, the whole file must equal what encodeLogFile makes of all current
            // lines joined with \r\n. An appending save must therefore produce the same bytes as a
            // full rewrite.
            QCOMPARE(readFile(path), LogScrambler::encodeLogFile(log.lines().join(QStringLiteral("\r\n")), Key));
        }
        QCOMPARE(decodedLines(path), log.lines());
        // A load starts the file's content afresh.
        QVERIFY(log.load().ok);
        log.writeEvent(QStringLiteral("again"));
        QVERIFY(log.save().ok());
        QCOMPARE(readFile(path), LogScrambler::encodeLogFile(log.lines().join(QStringLiteral("\r\n")), Key));
    }

    // The first log is saved without a load, so writing does not depend on load() having been
    // called.
    void anotherDayStartsAnotherFile()
    {
        ProgramFolder folder;
        EventLog log(folder.path(), Key, folder.clock);
        log.writeEvent(QStringLiteral("day one"));
        QVERIFY(log.save().ok());
        // Moving the clock one day forward makes a new log look for the next day's file, which
        // does not exist yet.
        folder.clock.time = folder.clock.time.addDays(1);
        EventLog next(folder.path(), Key, folder.clock);
        QVERIFY(next.load().ok);
        QVERIFY(next.lines().isEmpty());
    }

    void aDamagedFileIsSetAsideAndTheLogStartsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Each row is unreadable in its own way: an odd number of hex digits, characters that are
        // not hex, the current format under another key, and the older format under another key.
        QTest::newRow("odd length") << QByteArray("ABC");
        QTest::newRow("not hex") << QByteArray("ZZZZ");
        QTest::newRow("another key")
            << LogScrambler::encodeLogFile(QStringLiteral("Ժամանակ"), QStringLiteral("Otherkey1")).toLatin1();
        // The older format is built as the older program would: the Windows-1251 bytes are
        // scrambled with scrambleBytes, decoded back to one character per byte, and then
        // hex-encoded.
        QTest::newRow("older program, another key")
            << LogScrambler::hexEncode(
                   Cp1251::decode(LogScrambler::scrambleBytes(
                       Cp1251::encode(QStringLiteral("9:05:07 / 05.03.2024 | НАЧАЛО РАБОТЫ\r\n=====")),
                       QStringLiteral("Otherkey1"))))
                   .toLatin1();
    }
    // Load must fail with no lines and must move the file to setAsidePath with its bytes
    // unchanged. A later save then writes a fresh day file and leaves the moved copy untouched.
    void aDamagedFileIsSetAsideAndTheLogStartsEmpty()
    {
        QFETCH(QByteArray, content);
        ProgramFolder folder;
        QDir().mkpath(folder.file(QStringLiteral("LOGS")));
        const QString path = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        EventLog log(folder.path(), Key, folder.clock);
        const EventLog::LoadResult result = log.load();
        QVERIFY(!result.ok);
        QVERIFY(log.lines().isEmpty());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(readFile(result.setAsidePath).toLatin1(), content);

        log.writeEvent(QStringLiteral("after"));
        QVERIFY(log.save().ok());
        QCOMPARE(readFile(result.setAsidePath).toLatin1(), content);
    }

    // A day's file far beyond any real day is set aside without being read:
    // its size alone says it, whatever it holds. A sparse file takes no room.
    void aDayFarLargerThanAnyDayIsSetAsideUnread()
    {
        ProgramFolder folder;
        const QString path = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        putFile(path, LogScrambler::encodeLogFile(QStringLiteral("9:05:07 / 05.03.2024  | ЗАПИСЬ"), Key).toLatin1());
        // Resizing past LogFiles::MaxDayBytes makes the size alone decide. The test expects
        // tooLarge to be set, the file to be moved with its size kept, and LogFiles::read on the
        // moved copy to report TooLarge as well.
        QVERIFY(QFile(path).resize(LogFiles::MaxDayBytes + 1));
        EventLog log(folder.path(), Key, folder.clock);
        const EventLog::LoadResult result = log.load();
        QVERIFY(!result.ok);
        QVERIFY(result.tooLarge);
        QVERIFY(log.lines().isEmpty());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QFileInfo(result.setAsidePath).size(), LogFiles::MaxDayBytes + 1);

        log.writeEvent(QStringLiteral("after"));
        QVERIFY(log.save().ok());
        // After the oversized file is moved away, the save starts a new file holding only the one
        // new line.
        QCOMPARE(decodedLines(path).size(), 1);
        QCOMPARE(QFileInfo(result.setAsidePath).size(), LogFiles::MaxDayBytes + 1);
        QCOMPARE(LogFiles::read(result.setAsidePath, Key).status, LogFiles::DayText::Status::TooLarge);
    }

    // With a file named LOGS, the log folder cannot be created, so save fails but keeps the line
    // in memory for a later save.
    void aFailedSaveKeepsTheLinesAndReportsTheError()
    {
        ProgramFolder folder;
        // A plain file where the log folder should be: nothing can be written below it.
        QFile blocker(folder.file(QStringLiteral("LOGS")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        EventLog log(folder.path(), Key, folder.clock);
        log.writeEvent(QStringLiteral("kept"));
        QVERIFY(!log.save().ok());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines()[0].endsWith(QStringLiteral("kept")));
    }

    // A log written by the older program is read as Windows-1251 lines, and loading it does not
    // rewrite the file: its bytes stay exactly as they were put.
    void aLogOfTheOlderProgramIsRead()
    {
        ProgramFolder folder;
        const QString path = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        putFile(path, OlderLogFile);
        EventLog log(folder.path(), Key, folder.clock);
        QVERIFY(log.load().ok);
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("9:05:07 / 05.03.2024 | НАЧАЛО РАБОТЫ ПРОГРАММЫ"),
                                           QStringLiteral("9:05:09 / 05.03.2024  | СОЗДАНА ГРУППА: Почта ёЁ")}));
        QCOMPARE(readFile(path).toLatin1(), OlderLogFile);
    }

    // In a folder that refuses new files the damaged file cannot be moved, but
    // it stays writable: no save may put today's lines over it.
    void aDamagedFileThatCannotBeMovedIsNeverWrittenOver()
    {
        // LOGS is set to read and execute for the owner only. If a probe file can still be
        // created, as it can for a superuser, the test is skipped.
        ProgramFolder folder;
        const QString logs = folder.file(QStringLiteral("LOGS"));
        const QString path = logs + QStringLiteral("/5_3_2024.psg");
        putFile(path, "ABC");
        QVERIFY(QFile::setPermissions(logs, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        EventLog log(folder.path(), Key, folder.clock);
        {
            ScopedOwnerPermissions asOwner;
            if (QFile(logs + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
                QSKIP("the folder cannot be made read-only here");
            // Load fails with no set-aside path but with a reason, and keepsDamagedFile() reports
            // that the damaged file is still in place.
            const EventLog::LoadResult loaded = log.load();
            QVERIFY(!loaded.ok);
            QVERIFY(loaded.setAsidePath.isEmpty());
            QVERIFY(!loaded.reason.isEmpty());
            QVERIFY(log.keepsDamagedFile());
            log.writeEvent(QStringLiteral("today"));
            const FileResult saved = log.save();
            QVERIFY(!saved.ok());
            // The failed save names the day file in native separators and leaves its "ABC" content
            // in place.
            QCOMPARE(saved.path(), QDir::toNativeSeparators(path));
            QCOMPARE(readFile(path), QStringLiteral("ABC"));
        }
        // Once the folder lets it be moved, the next save moves it first.
        QVERIFY(QFile::setPermissions(logs, PrivateFiles::FolderMode));
        QVERIFY(log.save().ok());
        QVERIFY(!log.keepsDamagedFile());
        QCOMPARE(readFile(path + QStringLiteral(".bad")), QStringLiteral("ABC"));
        QCOMPARE(decodedLines(path).size(), 1);
    }

    // A folder that refuses new files still lets the existing day file be written in place, so the
    // save succeeds and the file then holds both runs' lines.
    void aReadOnlyLogFolderStillTakesTheDaysLines()
    {
        ProgramFolder folder;
        const QString logs = folder.file(QStringLiteral("LOGS"));
        const QString path = logs + QStringLiteral("/5_3_2024.psg");
        {
            EventLog earlier(folder.path(), Key, folder.clock);
            earlier.writeEvent(QStringLiteral("earlier run"));
            QVERIFY(earlier.save().ok());
        }
        QVERIFY(QFile::setPermissions(logs, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        FileResult saved;
        {
            ScopedOwnerPermissions asOwner;
            if (QFile(logs + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
                QSKIP("the folder cannot be made read-only here");
            EventLog log(folder.path(), Key, folder.clock);
            QVERIFY(log.load().ok);
            log.writeEvent(QStringLiteral("this run"));
            saved = log.save();
        }
        QVERIFY(QFile::setPermissions(logs, PrivateFiles::FolderMode));
        QVERIFY(saved.ok());
        const QStringList lines = decodedLines(path);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].endsWith(QStringLiteral("this run")));
    }

    // ScopedWriteFault makes writes fail with the given reason while it lives. The save must
    // report that reason and the day file's path, leave the earlier file byte for byte, and keep
    // both lines in memory.
    void aFullDiskKeepsTheDaysEarlierRuns()
    {
        ProgramFolder folder;
        const QString path = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        {
            EventLog earlier(folder.path(), Key, folder.clock);
            earlier.writeEvent(QStringLiteral("earlier run"));
            QVERIFY(earlier.save().ok());
        }
        const QString before = readFile(path);
        EventLog log(folder.path(), Key, folder.clock);
        QVERIFY(log.load().ok);
        log.writeEvent(QStringLiteral("this run"));
        ScopedWriteFault full(QStringLiteral("No space left on device"));
        const FileResult saved = log.save();
        QCOMPARE(saved.reason(), QStringLiteral("No space left on device"));
        QCOMPARE(saved.path(), QDir::toNativeSeparators(path));
        QCOMPARE(readFile(path), before);
        QCOMPARE(log.lines().size(), 2);
    }

    // After masking out the current-user bits, the LOGS folder and the day file must carry exactly
    // PrivateFiles::FolderMode and PrivateFiles::FileMode.
    void theLogIsTheOwnersOnly()
    {
        ProgramFolder folder;
        EventLog log(folder.path(), Key, folder.clock);
        log.writeEvent(QStringLiteral("x"));
        QVERIFY(log.save().ok());
        QCOMPARE(QFileInfo(folder.file(QStringLiteral("LOGS"))).permissions() & ~OwnerMask, PrivateFiles::FolderMode);
        QCOMPARE(QFileInfo(folder.file(QStringLiteral("LOGS/5_3_2024.psg"))).permissions() & ~OwnerMask,
                 PrivateFiles::FileMode);
    }
};

QTEST_GUILESS_MAIN(TestEventLog)
#include "tst_eventlog.moc"
