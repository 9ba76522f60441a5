/*
 * Tests EventLog, which keeps one day's log lines in memory and saves them under LOGS in a file
 * named after the date, scrambled with a key into uppercase hex through LogScrambler. The tests
 * pin the exact framing of start and end blocks. They check that load picks up lines from an
 * earlier run on the same day but not from another day, and that a file that cannot be decoded is
 * moved aside unchanged while the log starts empty. A failed save must keep the lines in memory
 * and return an error text. Each test uses ProgramFolder, whose clock sets the day the file is
 * named for.
 */
#include "TestSupport.h"

#include "protection/EventLog.h"
#include "platform/Clock.h"
#include "protection/LogScrambler.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString Key = QStringLiteral("Kelmorlog");

// Latin-1 is enough because the saved file holds only hex digits; a file that cannot be opened
// yields an empty string.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Undecodable content becomes a single marker line, so a comparison fails with a visible value
// instead of matching an empty list.
QStringList decodedLines(const QString& path)
{
    const auto text = LogScrambler::decodeLogFile(readFile(path), Key);
    // Saved lines are joined with CRLF, so splitting on it restores the list that lines() returns.
    return text ? text->split(QStringLiteral("\r\n")) : QStringList{QStringLiteral("<undecodable>")};
}

} // namespace

class TestEventLog final : public QObject
{
    Q_OBJECT

private slots:
    void fileNameHasNoLeadingZeros()
    {
        // Day and month are written without zero padding, joined to the year by underscores, with
        // the .psg extension.
        QCOMPARE(EventLog::fileNameFor(QDate(2024, 3, 5)), QStringLiteral("5_3_2024.psg"));
        QCOMPARE(EventLog::fileNameFor(QDate(2026, 12, 13)), QStringLiteral("13_12_2026.psg"));
    }

    void timesAreClockTimesWithoutAZone()
    {
        const QString time = TimeText::longTime(QTime(9, 5, 7));
        QVERIFY(time.contains(QStringLiteral("05")));
        QVERIFY(time.contains(QStringLiteral("07")));
        QVERIFY(!time.contains(QStringLiteral("UTC")));
        // The length cap rules out a zone name or a date appended to the time.
        QVERIFY(time.size() <= 11);
        QVERIFY(!TimeText::shortDate(QDate(2024, 3, 5)).isEmpty());
    }

    void linesHaveTheirExactShape()
    {
        ProgramFolder folder;
        EventLog log(folder.path(), Key, folder.clock);
        log.appendStartBlock(QStringLiteral("9:05:07"), QStringLiteral("05.03.2024"), QStringLiteral(" START"));
        log.writeEvent(QStringLiteral("EVENT"));
        log.appendEndBlock(QStringLiteral("9:05:08"), QStringLiteral("05.03.2024"), QStringLiteral(" END"));
        const QStringList lines = log.lines();
        // A start block is three lines (49 '=', the stamp line, 50 '-'), the event is one line,
        // and the end block is three more (49 '-', the stamp line, 50 '='), seven in all.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QString(49, QLatin1Char('=')));
        // The stamp line is time, " / ", date, " | " and the given text, which starts with its own
        // space, hence two spaces before START.
        QCOMPARE(lines[1], QStringLiteral("9:05:07 / 05.03.2024 |  START"));
        QCOMPARE(lines[2], QString(50, QLatin1Char('-')));
        // Event lines carry the fixture clock's time and date, so only the separator and the tail
        // are checked.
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
        // With no file for the day, load succeeds and the log starts empty.
        QVERIFY(log.load().ok);
        QVERIFY(log.lines().isEmpty());
        // Letters outside Latin-1 check that the text survives the hex encoding and decodes back
        // exactly.
        log.writeEvent(QStringLiteral("Ուշադրություն! ə ğ Ж"));
        QVERIFY(log.save().isEmpty());
        const QString path = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
        QVERIFY(QFile::exists(path));
        // The file may hold only uppercase hex digits, with no line breaks or other characters.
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
            QVERIFY(first.save().isEmpty());
        }
        EventLog second(folder.path(), Key, folder.clock);
        QVERIFY(second.load().ok);
        // The second run loads the first run's single line and appends to it, so the file ends up
        // holding both lines in order.
        QCOMPARE(second.lines().size(), 1);
        second.writeEvent(QStringLiteral("second run"));
        QVERIFY(second.save().isEmpty());
        const QStringList lines = decodedLines(folder.file(QStringLiteral("LOGS/5_3_2024.psg")));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(QStringLiteral("first run")));
        QVERIFY(lines[1].endsWith(QStringLiteral("second run")));
    }

    void anotherDayStartsAnotherFile()
    {
        ProgramFolder folder;
        EventLog log(folder.path(), Key, folder.clock);
        log.writeEvent(QStringLiteral("day one"));
        log.save();
        // Moving the fixture clock forward a day makes the next EventLog look for another file
        // name, so it finds nothing to load.
        folder.clock.time = folder.clock.time.addDays(1);
        EventLog next(folder.path(), Key, folder.clock);
        QVERIFY(next.load().ok);
        QVERIFY(next.lines().isEmpty());
    }

    void aDamagedFileIsSetAsideAndTheLogStartsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The three kinds of damage are an odd number of hex digits, non-hex characters, and valid
        // hex scrambled with another key.
        QTest::newRow("odd length") << QByteArray("ABC");
        QTest::newRow("not hex") << QByteArray("ZZZZ");
        QTest::newRow("another key")
            << LogScrambler::encodeLogFile(QStringLiteral("Ժամանակ"), QStringLiteral("Otherkey1")).toLatin1();
    }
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
        // load reports failure, leaves no file under the day's name and returns setAsidePath,
        // where the original bytes are kept.
        QVERIFY(!result.ok);
        QVERIFY(log.lines().isEmpty());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(readFile(result.setAsidePath).toLatin1(), content);

        log.writeEvent(QStringLiteral("after"));
        QVERIFY(log.save().isEmpty());
        // Saving afterwards writes a new day file and leaves the set-aside copy untouched.
        QCOMPARE(readFile(result.setAsidePath).toLatin1(), content);
    }

    void aFailedSaveKeepsTheLinesAndReportsTheError()
    {
        ProgramFolder folder;
        // A plain file where the log folder should be: nothing can be written below it.
        QFile blocker(folder.file(QStringLiteral("LOGS")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        EventLog log(folder.path(), Key, folder.clock);
        log.writeEvent(QStringLiteral("kept"));
        // save returns a non-empty error text, and the unsaved line stays in lines().
        QVERIFY(!log.save().isEmpty());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines()[0].endsWith(QStringLiteral("kept")));
    }
};

QTEST_GUILESS_MAIN(TestEventLog)
#include "tst_eventlog.moc"
