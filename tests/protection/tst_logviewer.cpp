/*
 * Drives the log page of the THome window through its named child widgets. It checks how today's
 * log and other days' files in the LOGS folder are shown, listed, read and deleted. Each test
 * calls start() to run a fresh program in a ProgramFolder with a fixed clock. It then writes day
 * files with writeDay (scrambled with the event log's key, as the program stores them) or writeRaw
 * (exact bytes), and calls openPage() before using the buttons. Dialog answers are queued in
 * m_folder->dialogs.answers before the click that asks, and what was shown is read back from
 * dialogs.shown. cleanup() drops the window and then its folder after every test.
 */
#include "BookProbe.h"
#include "TestSupport.h"

#include "core/BookMessages.h"

#include "app/THome.h"
#include "core/EventLog.h"
#include "core/FileMessages.h"
#include "core/LogFiles.h"
#include "core/LogScrambler.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The fixed clock's day.
const QString Today = QStringLiteral("5_3_2024");
// Catalogue number of the event the deletion writes; tests find it in events() as message(0,
// DeletedEvent).
constexpr int DeletedEvent = 279;

} // namespace

class TestLogViewer final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // The program under test, made by startProgram inside m_folder.
    std::unique_ptr<THome> m_home;

    // On failure QVERIFY ends only this helper; the test goes on with the failure already
    // recorded.
    void start(int language = 0) { QVERIFY(startProgram(m_folder, m_home, language)); }
    // Finds a child of the window by object name, cast to T.
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }

    // Ends with a slash so that file names can be appended directly.
    QString logFolder() const { return m_folder->file(QStringLiteral("LOGS/")); }
    // A day's file as the program writes it.
    void writeDay(const QString& fileName, const QString& text)
    {
        QDir().mkpath(logFolder());
        // The hex text is plain ASCII, so its Latin-1 bytes are exactly what is stored; the key
        // comes from the running event log so the program can decode the file.
        writeRaw(fileName, LogScrambler::encodeLogFile(text, m_home->eventLog().key()).toLatin1());
    }
    void writeRaw(const QString& fileName, const QByteArray& bytes)
    {
        // Made here too, so writeRaw works when called on its own.
        QDir().mkpath(logFolder());
        QFile file(logFolder() + fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    bool dayExists(const QString& fileName) const { return QFile::exists(logFolder() + fileName); }

    // Object name of the page sPageControl1 shows.
    QString currentPage() { return w<QStackedWidget>("sPageControl1")->currentWidget()->objectName(); }
    QListWidget* list() { return w<QListWidget>("sCheckListBox1"); }
    QString memo() { return w<QPlainTextEdit>("sMemo8")->toPlainText(); }
    QToolButton* viewAll() { return w<QToolButton>("sSpeedButton129"); }
    QToolButton* selectAll() { return w<QToolButton>("sSpeedButton3"); }
    QToolButton* today() { return w<QToolButton>("sSpeedButton130"); }
    QToolButton* remove() { return w<QToolButton>("sSpeedButton128"); }
    QToolButton* exit() { return w<QToolButton>("sSpeedButton131"); }

    // Item texts in list order, used to compare the sorting.
    QStringList listed()
    {
        QStringList names;
        for (int row = 0; row < list()->count(); ++row)
            names << list()->item(row)->text();
        return names;
    }
    // Which of today / view all / select all / delete / exit are on, as "TVSDE" with '-' for off.
    QString buttons()
    {
        QString states;
        const std::pair<QToolButton*, char> all[] = {
            {today(), 'T'}, {viewAll(), 'V'}, {selectAll(), 'S'}, {remove(), 'D'}, {exit(), 'E'}};
        // The order of the pairs fixes each letter's position; for example "-V--E" means only view
        // all and exit are on.
        for (const auto& [button, letter] : all)
            states += button->isEnabled() ? QLatin1Char(letter) : QLatin1Char('-');
        return states;
    }
    void openPage()
    {
        // Triggering N12 must switch to LOG_PAGE; every test calls this before touching the page.
        w<QAction>("N12")->trigger();
        QCOMPARE(currentPage(), QStringLiteral("LOG_PAGE"));
    }
    void clickItem(const QString& name)
    {
        const QList<QListWidgetItem*> found = list()->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QRect rect = list()->visualItemRect(found.first());
        // Beside the check box, so that the click picks the item without checking it.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
    }
    // Today's in-memory lines joined with '\n', the form the text area shows.
    QString todaysText() { return m_home->eventLog().lines().join(QLatin1Char('\n')); }
    QStringList events() { return BookProbe::events(m_home->eventLog()); }

private slots:
    void cleanup()
    {
        // The window is dropped before the folder it was started in.
        m_home.reset();
        m_folder.reset();
    }

    void openingShowsTodaysLogSavedAndHoldsTheMenuButton()
    {
        start();
        // Starting alone does not write today's file yet.
        QVERIFY(!dayExists(Today + QStringLiteral(".psg")));
        openPage();
        // The menu button stays disabled while the log page is open.
        QVERIFY(!w<QToolButton>("sFloatButtons1")->isEnabled());
        QVERIFY(!list()->isVisible());
        QCOMPARE(buttons(), QStringLiteral("-V--E"));
        QCOMPARE(memo(), todaysText());
        QVERIFY(memo().contains(message(0, 253)));
        // Showing the page saves today's log.
        EventLog saved(m_folder->path(), m_home->eventLog().key(), m_folder->clock);
        QVERIFY(saved.load().ok);
        QCOMPARE(saved.lines(), m_home->eventLog().lines());
        QCOMPARE(QApplication::focusWidget(), w<QPlainTextEdit>("sMemo8"));
        // The cursor sits at the end, so the newest events are in view.
        QVERIFY(w<QPlainTextEdit>("sMemo8")->textCursor().atEnd());
        // Both sides are trimmed, as the title and the message may differ in padding.
        QCOMPARE(w<QGroupBox>("sGroupBox117")->title().trimmed(), message(0, 181).trimmed());
    }

    void listingTheOtherDays_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("buttonsAfter");
        // Text order puts "10_3_2024" before "1_12_2023" because '0' sorts before '_'.
        QTest::newRow("sorted as text") << QStringList{"9_3_2024.psg", "10_3_2024.psg", "1_12_2023.psg"}
                                        << QStringList{"10_3_2024", "1_12_2023", "9_3_2024"} << QStringLiteral("T-S-E");
        // Only names ending in .psg count, and each is cut at its first dot, so "a.b.psg" lists as
        // "a".
        QTest::newRow("name before the first dot, other files left out")
            << QStringList{"a.b.psg", "notes.txt", "4_3_2024.psg.bad", "4_3_2024.psg"} << QStringList{"4_3_2024", "a"}
            << QStringLiteral("T-S-E");
        // "5_3_2024.b.psg" cuts to today's name and is left out like today's own file.
        QTest::newRow("today never listed")
            << QStringList{"5_3_2024.b.psg", "4_3_2024.psg"} << QStringList{"4_3_2024"} << QStringLiteral("T-S-E");
        // Only today's file is in the folder, so the list is empty and select all stays off.
        QTest::newRow("only today's file") << QStringList{} << QStringList{} << QStringLiteral("T---E");
        // ".hidden.psg" cuts to an empty name before its first dot, and the empty name is still
        // listed.
        QTest::newRow("hidden files count")
            << QStringList{".hidden.psg", "3_3_2024.psg"} << QStringList{"", "3_3_2024"} << QStringLiteral("T-S-E");
    }
    void listingTheOtherDays()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        QFETCH(QString, buttonsAfter);
        start();
        for (const QString& file : std::as_const(files))
            writeDay(file, QStringLiteral("line"));
        openPage();
        // Opening the page saved today's file before the listing.
        QVERIFY(dayExists(Today + QStringLiteral(".psg")));
        viewAll()->click();
        QVERIFY(list()->isVisible());
        QCOMPARE(listed(), expected);
        QCOMPARE(buttons(), buttonsAfter);
        // Listing clears the text area until a day is picked.
        QCOMPARE(memo(), QString());
        for (int row = 0; row < list()->count(); ++row)
            QCOMPARE(list()->item(row)->checkState(), Qt::Unchecked);
        selectAll()->click();
        // Select all turns on delete only when there is something to check.
        QCOMPARE(buttons(), expected.isEmpty() ? QStringLiteral("T---E") : QStringLiteral("T-SDE"));
    }

    void readingAChosenDay()
    {
        start();
        writeDay(QStringLiteral("4_3_2024.psg"), QStringLiteral("first line\r\nвторая строка\r\n"));
        writeDay(QStringLiteral("a.b.psg"), QStringLiteral("from a.b"));
        writeDay(QStringLiteral("a.psg"), QStringLiteral("from a"));
        openPage();
        viewAll()->click();
        clickItem(QStringLiteral("4_3_2024"));
        // The file's CRLF line ends show as '\n' in the text area.
        QCOMPARE(memo(), QStringLiteral("first line\nвторая строка\n"));
        QCOMPARE(buttons(), QStringLiteral("T-S-E"));
        clickItem(QStringLiteral("a"));
        QCOMPARE(memo(), QStringLiteral("from a"));
        // The text area shows the chosen day, not today's log.
        QVERIFY(m_home->eventLog().lines().join(QLatin1Char('\n')) != memo());
    }

    void aDayThatCannotBeDecodedShowsOneLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Each row breaks decoding at a different step: digit count, hex digits, or bytes that do
        // not decode to text.
        QTest::newRow("odd number of digits") << QByteArray("ABC");
        QTest::newRow("not hexadecimal") << QByteArray("ZZ11");
        QTest::newRow("bytes that are no text") << QByteArray("FFFE00C3");
    }
    void aDayThatCannotBeDecodedShowsOneLine()
    {
        QFETCH(QByteArray, content);
        start();
        writeRaw(QStringLiteral("4_3_2024.psg"), content);
        openPage();
        viewAll()->click();
        clickItem(QStringLiteral("4_3_2024"));
        // The failure shows message 345 in the text area and opens no dialog.
        QCOMPARE(memo(), message(0, 345));
        QCOMPARE(m_folder->dialogs.texts(), QStringList{});
        // The file is left as it was: it is another day's.
        QFile file(logFolder() + QStringLiteral("4_3_2024.psg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    // Another day's file far beyond any real day is not read, and left as it is.
    void aDayFarLargerThanAnyDayIsNotRead()
    {
        start(1);
        writeDay(QStringLiteral("4_3_2024.psg"), QStringLiteral("four"));
        // Grows the file to one byte past LogFiles::MaxDayBytes, the smallest size over the limit.
        QVERIFY(QFile(logFolder() + QStringLiteral("4_3_2024.psg")).resize(LogFiles::MaxDayBytes + 1));
        openPage();
        viewAll()->click();
        clickItem(QStringLiteral("4_3_2024"));
        // Language 1 is used here, so the message is looked up in that language.
        QCOMPARE(memo(), message(1, FileMessages::HugeLogNotShown));
        QCOMPARE(m_folder->dialogs.texts(), QStringList{});
        // The size is unchanged, so the file was neither read into the text area nor cut down.
        QCOMPARE(QFileInfo(logFolder() + QStringLiteral("4_3_2024.psg")).size(), LogFiles::MaxDayBytes + 1);
    }

    void deletingWithCancelChangesNothing()
    {
        start();
        writeDay(QStringLiteral("3_3_2024.psg"), QStringLiteral("three"));
        writeDay(QStringLiteral("4_3_2024.psg"), QStringLiteral("four"));
        openPage();
        viewAll()->click();
        selectAll()->click();
        const QStringList before = events();
        // The answer must be queued before the click that shows the confirmation.
        m_folder->dialogs.answers.push_back(Dialogs::Answer::Cancel);
        remove()->click();
        // Exactly one confirmation, with message 190.
        QCOMPARE(m_folder->dialogs.texts(), QStringList{message(0, 190)});
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Confirmation);
        QVERIFY(dayExists(QStringLiteral("3_3_2024.psg")));
        QVERIFY(dayExists(QStringLiteral("4_3_2024.psg")));
        QCOMPARE(listed(), (QStringList{"3_3_2024", "4_3_2024"}));
        // Cancelling adds no event to the log.
        QCOMPARE(events(), before);
        QCOMPARE(buttons(), QStringLiteral("T-SDE"));
    }

    void deletingTheCheckedFiles_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("buttonsAfter");
        QTest::newRow("all") << QStringList{"3_3_2024", "4_3_2024"} << QStringList{} << QStringLiteral("T---E");
        QTest::newRow("one") << QStringList{"4_3_2024"} << QStringList{"3_3_2024"} << QStringLiteral("T-S-E");
        // a.b.psg is listed as a, whose file a.psg is not there to delete: it stays.
        QTest::newRow("one that cannot go")
            << QStringList{"a", "3_3_2024"} << QStringList{"4_3_2024", "a"} << QStringLiteral("T-S-E");
    }
    void deletingTheCheckedFiles()
    {
        QFETCH(QStringList, checked);
        QFETCH(QStringList, left);
        QFETCH(QString, buttonsAfter);
        start();
        writeDay(QStringLiteral("3_3_2024.psg"), QStringLiteral("three"));
        writeDay(QStringLiteral("4_3_2024.psg"), QStringLiteral("four"));
        if (checked.contains(QStringLiteral("a")))
            writeDay(QStringLiteral("a.b.psg"), QStringLiteral("a b"));
        openPage();
        viewAll()->click();
        // The text area now shows "three", which the end of the test checks after the deletion.
        clickItem(QStringLiteral("3_3_2024"));
        for (const QString& name : std::as_const(checked))
            list()->findItems(name, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        QCOMPARE(buttons(), QStringLiteral("T-SDE"));
        m_folder->dialogs.answers.push_back(Dialogs::Answer::Ok);
        remove()->click();
        QCOMPARE(listed(), left);
        // "a" is skipped because its file a.psg never existed.
        for (const QString& name : std::as_const(checked)) {
            if (name != QStringLiteral("a"))
                QVERIFY(!dayExists(name + QStringLiteral(".psg")));
        }
        for (const QString& name : std::as_const(left))
            QVERIFY(dayExists(name == QStringLiteral("a") ? QStringLiteral("a.b.psg") : name + QStringLiteral(".psg")));
        QVERIFY(dayExists(Today + QStringLiteral(".psg")));
        // Exactly one deletion event, however many files went.
        QCOMPARE(events().last(), message(0, DeletedEvent));
        QCOMPARE(events().count(message(0, DeletedEvent)), 1);
        // A file that stayed is named, with the system's reason.
        if (checked.contains(QStringLiteral("a"))) {
            QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
            QVERIFY(m_folder->dialogs.shown.last().text.startsWith(message(0, BookMessages::LogFilesNotDeleted)));
            QVERIFY(m_folder->dialogs.shown.last().text.contains(QStringLiteral("a.psg")));
        } else {
            // When every deletion worked, the confirmation is the only dialog.
            QCOMPARE(m_folder->dialogs.shown.size(), 1);
        }
        QCOMPARE(buttons(), buttonsAfter);
        // The text area keeps the file it showed, even a deleted one.
        QCOMPARE(memo(), QStringLiteral("three"));
    }

    // Nothing deleted: the log does not say files were deleted.
    void whenNoFileCouldGoTheLogSaysNothingWasDeleted()
    {
        start();
        writeDay(QStringLiteral("a.b.psg"), QStringLiteral("a b"));
        openPage();
        viewAll()->click();
        list()->findItems(QStringLiteral("a"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        const QStringList before = events();
        m_folder->dialogs.answers.push_back(Dialogs::Answer::Ok);
        remove()->click();
        // No file went, so no deletion event is written.
        QCOMPARE(events(), before);
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        QVERIFY(m_folder->dialogs.shown.last().text.startsWith(message(0, BookMessages::LogFilesNotDeleted)));
    }

    void aMissingFolderIsReported()
    {
        start();
        openPage();
        // A plain file where the folder belongs: the folder can be neither found nor made.
        QVERIFY(QDir(logFolder()).removeRecursively());
        QFile blocker(m_folder->file(QStringLiteral("LOGS")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        viewAll()->click();
        // Today's log could not be saved there either, and the user is told so first.
        QCOMPARE(m_folder->dialogs.texts().size(), 2);
        QVERIFY2(m_folder->dialogs.texts().first().contains(QStringLiteral("LOGS")),
                 qPrintable(m_folder->dialogs.texts().first()));
        QCOMPARE(m_folder->dialogs.texts().last(), message(0, 189));
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        QVERIFY(!list()->isVisible());
        // After the failure the page falls back to its opening state: list hidden and only view
        // all and exit on.
        QCOMPARE(buttons(), QStringLiteral("-V--E"));
        QCOMPARE(memo(), QString());
    }

    void todaysLogComesBackWithTheEventsWrittenMeanwhile()
    {
        start();
        writeDay(QStringLiteral("4_3_2024.psg"), QStringLiteral("four"));
        openPage();
        viewAll()->click();
        clickItem(QStringLiteral("4_3_2024"));
        // Adds an event to today's log while another day is shown; the text area keeps showing
        // that day.
        m_home->LOG_FILES(QStringLiteral("written meanwhile"));
        QCOMPARE(memo(), QStringLiteral("four"));
        list()->item(0)->setCheckState(Qt::Checked);
        // Today also clears the list, including the item checked just before.
        today()->click();
        QCOMPARE(memo(), todaysText());
        // A new event appears in today's log after a "  | " separator.
        QVERIFY(memo().endsWith(QStringLiteral("  | written meanwhile")));
        QVERIFY(!list()->isVisible());
        QCOMPARE(list()->count(), 0);
        QCOMPARE(buttons(), QStringLiteral("-V--E"));
        // Listing again starts from nothing checked.
        viewAll()->click();
        // Listing again starts with every item unchecked.
        QCOMPARE(list()->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(buttons(), QStringLiteral("T-S-E"));
    }

    void exitReturnsToThePasswordBook()
    {
        start();
        writeDay(QStringLiteral("4_3_2024.psg"), QStringLiteral("four"));
        openPage();
        viewAll()->click();
        clickItem(QStringLiteral("4_3_2024"));
        m_home->LOG_FILES(QStringLiteral("while listing"));
        exit()->click();
        // Exit leaves the log page, enables the menu button and sPanel2 again, and moves focus to
        // sDBGrid1.
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        QVERIFY(w<QToolButton>("sFloatButtons1")->isEnabled());
        QVERIFY(w<QFrame>("sPanel2")->isEnabled());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sDBGrid1"));
        QCOMPARE(list()->count(), 0);
        // After exit the text area is reset to today's log.
        QCOMPARE(memo(), todaysText());
        openPage();
        QVERIFY(!list()->isVisible());
        QCOMPARE(buttons(), QStringLiteral("-V--E"));
        // Reopening shows the event logged while another day was listed.
        QVERIFY(memo().endsWith(QStringLiteral("  | while listing")));
    }

    void everyControlIsReachedByTabAndNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void everyControlIsReachedByTabAndNamed()
    {
        QFETCH(int, language);
        start(language);
        openPage();
        // Written after the page opened but before view all, so listing reads the folder when
        // clicked.
        writeDay(QStringLiteral("4_3_2024.psg"), QStringLiteral("four"));
        viewAll()->click();
        selectAll()->click();
        QWidget* page = w<QWidget>("LOG_PAGE");
        // unreachedByTab must name no control on the page.
        QCOMPARE(unreachedByTab(page), QStringList{});
        // Tab leaves the list for the text area.
        list()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w<QPlainTextEdit>("sMemo8"));
        // Enter reads the current day, Space checks it.
        list()->setFocus(Qt::TabFocusReason);
        list()->setCurrentRow(0);
        // Return reads the current row's day into the text area.
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(memo(), QStringLiteral("four"));
        // Select all left the item checked, so Space unchecks it and turns delete off; the second
        // Space checks it again.
        QTest::keyClick(list(), Qt::Key_Space);
        QCOMPARE(list()->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(buttons(), QStringLiteral("T-S-E"));
        QTest::keyClick(list(), Qt::Key_Space);
        QCOMPARE(buttons(), QStringLiteral("T-SDE"));
        QSet<QString> buttonNames;
        for (QWidget* control : page->findChildren<QWidget*>()) {
            // Controls without tab focus, or with a focus proxy that takes focus for them, are
            // skipped.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
                continue;
            QVERIFY2(!control->accessibleName().trimmed().isEmpty(), qPrintable(control->objectName()));
            if (qobject_cast<QToolButton*>(control)) {
                // Each tool button's accessible name must also be unique.
                QVERIFY2(!buttonNames.contains(control->accessibleName()), qPrintable(control->objectName()));
                buttonNames.insert(control->accessibleName());
            }
        }
        // The accessible name is the trimmed message, while the status tip keeps it untrimmed.
        QCOMPARE(exit()->accessibleName(), message(language, 186).trimmed());
        QCOMPARE(exit()->statusTip(), message(language, 186));
    }
};

// Widgets are tested, so the full application main is needed.
QTEST_MAIN(TestLogViewer)
#include "tst_logviewer.moc"
