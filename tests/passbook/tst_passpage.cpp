/*
 * Exercises the password book page of the main window through Qt Test, against a throwaway program
 * folder seeded with SampleData. Each test calls start(), which builds a fresh folder and
 * database, runs the sample SQL, lets the test write settings before the window reads them, then
 * creates and shows THome. Helpers find widgets by object name, open the group menu, pick a row by
 * its account text and walk the Tab order. The checks read the grid, labels, stored settings and
 * the clipboard, and the dialogs and desktop objects of the folder, which record every box shown
 * and every address handed on.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "passbook/PassPage.h"
#include "core/WeakPasswordList.h"
#include "passbook/WeakPasswordPrompt.h"
#include "platform/Clipboard.h"
#include "ui/UserText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Three groups and five entries: two in group 1, three in group 2 and none in 'EMPTY'. 'O''Brien'
// checks quote doubling, 'first\r\nsecond' checks line endings, and the Cyrillic and mixed-case
// accounts drive the sort and search tests. Both web addresses and the mail address belong to
// entry 2 ('Abc'), and the file address to entry 1 ('abd'). The tests rely on these numbers: 5 in
// all and 3 in BANKS.
const QString SampleData = QStringLiteral(
    "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 0), ('BANKS', 150), ('EMPTY', 3);"
    "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
    "(1, 'abd', 'l-abd', 'p-abd', 'c-abd', '10:00:00', '01.02.2026'),"
    "(1, 'Abc', 'l-abc', 'p-abc', 'first\r\nsecond', '11:00:00', '02.02.2026'),"
    "(2, 'x', 'l-x', 'p-x', '', '12:00:00', '03.02.2026'),"
    "(2, 'O''Brien', 'l-ob', 'p-ob', '', '13:00:00', '04.02.2026'),"
    "(2, 'Яндекс', 'ivan', 'пароль', '', '14:00:00', '05.02.2026');"
    "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://z.example', 2), ('http://a.example', 2),"
    "('file:///etc/passwd', 1);"
    "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('ivan@example.org', 2)");

} // namespace

class TestPassPage final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Declared after m_folder so that default destruction removes the window before the folder
    // whose database and files it uses.
    std::unique_ptr<THome> m_home;

    // The configure callback gets Settings on the new folder before THome exists, so values it
    // writes are the ones the window starts with. The returned pointer stays owned by m_home.
    THome* start(const std::function<void(const Settings&)>& configure = {})
    {
        // Dropped first: the old window still uses the old folder's context, and replacing
        // m_folder before it would destroy that folder under a live window.
        m_home.reset();
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->makeDatabase();
        m_folder->sql(SampleData);
        if (configure)
            configure(Settings(m_folder->path()));
        m_home = std::make_unique<THome>(m_folder->context());
        m_home->show();
        return m_home.get();
    }
    // A new Settings on the folder path on each call, so a test reads whatever the page has stored
    // by then.
    Settings settings() const { return Settings(m_folder->path()); }

    // Looks a widget up under the main window by the object name the page gives it. Every test
    // addresses controls this way.
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    // The label in the status bar that shows copy confirmations and search misses.
    QString statusText() { return w<QLabel>("statusText")->text(); }

    // The controls a Tab cycle must reach: enabled, shown, taking focus by Tab.
    static QSet<QWidget*> tabStops(QWidget* page)
    {
        // A widget with a focus proxy is skipped because Tab lands on the proxy, not on it. The &
        // test accepts any policy that includes TabFocus, such as StrongFocus.
        QSet<QWidget*> stops;
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (widget->isEnabled() && widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) &&
                !widget->focusProxy())
                stops.insert(widget);
        }
        return stops;
    }
    // The widgets Tab visits, starting from `from`, until it comes back.
    static QList<QWidget*> tabCycle(QWidget* from)
    {
        QList<QWidget*> visited;
        from->setFocus(Qt::TabFocusReason);
        // The 200-step cap bounds the walk if focus never comes back to the start or gets stuck in
        // a loop that skips it.
        for (int step = 0; step < 200; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            // Stops when focus is lost, returns to `from` or repeats a widget. `from` itself is
            // never added, so callers must treat it as reached.
            if (!now || now == from || visited.contains(now))
                break;
            visited << now;
        }
        return visited;
    }

    static QString accessibleLabelOf(QWidget* widget)
    {
        // Asks Qt accessibility for the widget's Label relations and returns the Name of the first
        // related object, or an empty string when there is none.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        const auto labels = face->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }

    // The entry list; column 0 holds the account name.
    QAbstractItemView* grid() { return w<QAbstractItemView>("sDBGrid1"); }
    // Read from the current index, which selectAccount sets in column 0.
    QString currentAccount() { return grid()->currentIndex().data().toString(); }
    // Opens the group menu from its button and triggers each action whose text equals the UTF-8
    // name; with no match nothing is triggered and the shown group stays as it was.
    void choose(const char* groupName)
    {
        w<QToolButton>("sSpeedButton32")->click();
        auto* menu = w<QMenu>("Menu_Gruppa");
        for (QAction* item : menu->actions()) {
            if (item->text() == QString::fromUtf8(groupName))
                item->trigger();
        }
        // Closed afterwards because the menu is rebuilt at every opening and removed once closed.
        menu->close();
    }
    // Scans column 0 of the model without stopping, so with duplicate accounts the last matching
    // row becomes current; with no match the current row stays unchanged.
    void selectAccount(const QString& account)
    {
        auto* model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == account)
                grid()->setCurrentIndex(model->index(row, 0));
        }
    }

private slots:
    // Runs after every test: the window goes before the folder, in the same order as start().
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    // With nothing stored, group 0 means all entries: 5 rows, the count stored as text "5" and an
    // empty group name. The total label has two spaces before the word, the group label one.
    void allEntriesAreShownAtAFirstStart()
    {
        start();
        QCOMPARE(grid()->model()->rowCount(), 5);
        QCOMPARE(w<QLabel>("sPanel29")->text(), QStringLiteral("ВСЕГО: 5  записей"));
        QCOMPARE(w<QLabel>("sPanel13")->text(), message(0, 251));
        QCOMPARE(settings().value(Keys::Gruppa), 0);
        QCOMPARE(settings().value(Keys::ChisloZapisiGruppa), QStringLiteral("5"));
        QCOMPARE(settings().value(Keys::NameGruppa), QString());
    }

    // BANKS is group 2 with x, O'Brien and Яндекс, so 3 rows; its icon 150 comes from the sample
    // row.
    void choosingAGroupShowsItAndKeepsItForTheNextStart()
    {
        start();
        choose("BANKS");
        QCOMPARE(grid()->model()->rowCount(), 3);
        QCOMPARE(w<QLabel>("sPanel29")->text(), QStringLiteral("В ГРУППЕ: 3 записей"));
        QCOMPARE(w<QLabel>("sPanel13")->text(), QStringLiteral("BANKS"));
        QCOMPARE(settings().value(Keys::Gruppa), 2);
        QCOMPARE(settings().value(Keys::IconGruppa), 150);
        QCOMPARE(settings().value(Keys::NameGruppa), QStringLiteral("BANKS"));
        QCOMPARE(settings().value(Keys::ChisloZapisiGruppa), QStringLiteral("3"));

        // The next start shows the stored group with the stored count.
        m_folder->sql(QStringLiteral("INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (2, 'new')"));
        m_home = std::make_unique<THome>(m_folder->context());
        m_home->show();
        QCOMPARE(grid()->model()->rowCount(), 4);
        QCOMPARE(w<QLabel>("sPanel29")->text(), QStringLiteral("В ГРУППЕ: 3 записей"));
        QCOMPARE(w<QLabel>("sPanel13")->text(), QStringLiteral("BANKS"));
    }

    void showingAGroupWithoutStoringIt()
    {
        start();
        auto* page = w<PassPage>("Pass_Page");
        // Returns the name it was given and changes the grid and count label, while Gruppa and the
        // stored count keep the values from the first start, 0 and "5".
        QCOMPARE(page->SHOW_ZAPISEY_V_GRUPPE(2, QStringLiteral("BANKS")), QStringLiteral("BANKS"));
        QCOMPARE(grid()->model()->rowCount(), 3);
        QCOMPARE(w<QLabel>("sPanel29")->text(), QStringLiteral("В ГРУППЕ: 3 записей"));
        QCOMPARE(settings().value(Keys::Gruppa), 0);
        QCOMPARE(settings().value(Keys::ChisloZapisiGruppa), QStringLiteral("5"));
    }

    void aStoredGroupThatIsGoneShowsAnEmptyList()
    {
        // Group 77 is absent from the sample tables. The grid comes up empty, yet the name and
        // count labels show the stored "OLD" and "12" as they are.
        start([](const Settings& s) {
            QVERIFY(s.setValue(Keys::Gruppa, 77).ok());
            QVERIFY(s.setValue(Keys::NameGruppa, QStringLiteral("OLD")).ok());
            QVERIFY(s.setValue(Keys::ChisloZapisiGruppa, QStringLiteral("12")).ok());
        });
        QCOMPARE(grid()->model()->rowCount(), 0);
        QCOMPARE(w<QLabel>("sPanel13")->text(), QStringLiteral("OLD"));
        QCOMPARE(w<QLabel>("sPanel29")->text(), QStringLiteral("В ГРУППЕ: 12 записей"));
    }

    void anEmptyGroupClearsTheDetails()
    {
        start();
        // At first start the first entry fills the details, so the clearing below is observable.
        QVERIFY(!w<QLineEdit>("sEdit20")->text().isEmpty());
        choose("EMPTY");
        // With no rows, the account, login and password fields, the memo and the web address list
        // are all emptied, and the stored count becomes "0".
        QCOMPARE(grid()->model()->rowCount(), 0);
        for (const char* field : {"sEdit20", "sEdit19", "sEdit18"})
            QCOMPARE(w<QLineEdit>(field)->text(), QString());
        QCOMPARE(w<QPlainTextEdit>("sMemo3")->toPlainText(), QString());
        QCOMPARE(w<QComboBox>("sComboBox7")->count(), 0);
        QCOMPARE(settings().value(Keys::ChisloZapisiGruppa), QStringLiteral("0"));
    }

    // Accounts sort in the alphabet of the interface language, without regard to case.
    void theSortOrderChoosesTheListOrder_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("sortOrder");
        QTest::addColumn<QStringList>("expected");
        // Language 0 puts Cyrillic before Latin and language 1 after it. "Abc" precedes "abd" in
        // both directions because case is ignored.
        QTest::newRow("ascending") << 0 << 0 << QStringList{"Яндекс", "Abc", "abd", "O'Brien", "x"};
        QTest::newRow("descending") << 0 << 1 << QStringList{"x", "O'Brien", "abd", "Abc", "Яндекс"};
        QTest::newRow("English ascending") << 1 << 0 << QStringList{"Abc", "abd", "O'Brien", "x", "Яндекс"};
        // Sort value 2 keeps insertion order, and the "unknown value" row shows that 5, outside 0
        // to 2, gives the same order.
        QTest::newRow("table order") << 0 << 2 << QStringList{"abd", "Abc", "x", "O'Brien", "Яндекс"};
        QTest::newRow("unknown value") << 0 << 5 << QStringList{"abd", "Abc", "x", "O'Brien", "Яндекс"};
    }
    void theSortOrderChoosesTheListOrder()
    {
        QFETCH(int, language);
        QFETCH(int, sortOrder);
        QFETCH(QStringList, expected);
        // Both values are written before the window exists, so its first listing already uses
        // them.
        start([&](const Settings& s) {
            QVERIFY(s.setValue(Keys::Sortirovka, sortOrder).ok());
            QVERIFY(s.setValue(Keys::Language, language).ok());
        });
        QStringList shown;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            shown << grid()->model()->index(row, 0).data().toString();
        QCOMPARE(shown, expected);
    }

    void theCurrentRowFillsTheDetails()
    {
        start();
        selectAccount(QStringLiteral("Abc"));
        QCOMPARE(w<QLineEdit>("sEdit20")->text(), QStringLiteral("Abc"));
        QCOMPARE(w<QLineEdit>("sEdit19")->text(), QStringLiteral("l-abc"));
        QCOMPARE(w<QLineEdit>("sEdit18")->text(), QStringLiteral("p-abc"));
        // The stored CRLF comment shows as a single newline in the memo.
        QCOMPARE(w<QPlainTextEdit>("sMemo3")->toPlainText(), QStringLiteral("first\nsecond"));
        auto* web = w<QComboBox>("sComboBox7");
        QCOMPARE(web->count(), 2);
        QCOMPARE(web->currentText(), QStringLiteral("http://a.example"));
        QCOMPARE(w<QComboBox>("sComboBox6")->currentText(), QStringLiteral("ivan@example.org"));
        // The two open buttons are enabled for an entry that has addresses.
        QVERIFY(w<QToolButton>("sSpeedButton10")->isEnabled());
        QVERIFY(w<QToolButton>("sSpeedButton8")->isEnabled());
        // 2 is the id of 'Abc', the second row inserted into Pass.
        QCOMPARE(m_home->state().currentEntryId, 2);

        selectAccount(QStringLiteral("x"));
        // 'x' has no web or mail address, so the list is empty and both open buttons are disabled.
        QCOMPARE(w<QComboBox>("sComboBox7")->count(), 0);
        QVERIFY(!w<QToolButton>("sSpeedButton10")->isEnabled());
        QVERIFY(!w<QToolButton>("sSpeedButton8")->isEnabled());
    }

    void keysTypedIntoTheDetailsAreDiscarded()
    {
        start();
        // Each detail field is checked by typing "zz" into it and comparing its text with the text
        // before.
        for (const char* field : {"sEdit20", "sEdit19", "sEdit18"}) {
            auto* edit = w<QLineEdit>(field);
            const QString before = edit->text();
            QTest::keyClicks(edit, "zz");
            QCOMPARE(edit->text(), before);
        }
        auto* memo = w<QPlainTextEdit>("sMemo3");
        const QString before = memo->toPlainText();
        QTest::keyClicks(memo, "zz");
        QCOMPARE(memo->toPlainText(), before);
    }

    void searchMovesToTheFirstMatchWithoutNarrowingTheList()
    {
        start();
        // Focus moves only inside an active window.
        m_home->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        auto* search = w<QLineEdit>("sEdit13");
        search->setFocus();
        // The match is case-insensitive and takes the first hit in list order: "ab" finds Abc,
        // which precedes abd, and "abd" then finds abd. The row count stays 5 because the list is
        // never filtered.
        QTest::keyClicks(search, "ab");
        QCOMPARE(currentAccount(), QStringLiteral("Abc"));
        QTest::keyClicks(search, "d");
        QCOMPARE(currentAccount(), QStringLiteral("abd"));
        QCOMPARE(grid()->model()->rowCount(), 5);

        search->clear();
        // An emptied field goes back to the first row of the Cyrillic-first ascending order.
        QCOMPARE(currentAccount(), QStringLiteral("Яндекс")); // the first in the order
        // Lower case and an apostrophe still find O'Brien, so the quote in the account is matched
        // as an ordinary character.
        QTest::keyClicks(search, "o'b");
        QCOMPARE(currentAccount(), QStringLiteral("O'Brien"));
        search->clear();
        // Upper-case Cyrillic matches Яндекс, so case folding also covers Cyrillic.
        typeText(search, QStringLiteral("ЯНД"));
        QCOMPARE(currentAccount(), QStringLiteral("Яндекс"));
        QTest::keyClicks(search, "zzz"); // no match: the list stays whole
        QCOMPARE(grid()->model()->rowCount(), 5);
        // and no row is marked as found; the status bar says so.
        QVERIFY(!grid()->selectionModel()->hasSelection());
        // The status shows message 361 followed by the whole search text wrapped by
        // UserText::isolated.
        QCOMPARE(statusText(), message(0, 361) + UserText::isolated(QStringLiteral("ЯНДzzz")));
        // Three backspaces bring the text back to "ЯНД", which matches again, marks the row and
        // clears the status.
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClick(search, Qt::Key_Backspace);
        QCOMPARE(currentAccount(), QStringLiteral("Яндекс"));
        QVERIFY(grid()->selectionModel()->isSelected(grid()->currentIndex()));
        QCOMPARE(statusText(), QString());
        // An emptied field misses nothing, even in a group without entries.
        choose("EMPTY");
        search->clear();
        QTest::keyClicks(search, "q");
        QCOMPARE(statusText(), message(0, 361) + UserText::isolated(QStringLiteral("q")));
        search->clear();
        QCOMPARE(statusText(), QString());

        QVERIFY(search->hasFocus());
        // Escape in the search field gives focus back to the grid.
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(grid()->hasFocus());
    }

    // After a failed change the page shows what the database holds: the
    // current entry stays current while it exists, and a vanished one is
    // no longer shown.
    void rereadingShowsWhatTheDatabaseHolds()
    {
        start();
        // Changes are made straight in the database and then shown through rereadPages, as after a
        // failed change.
        selectAccount(QStringLiteral("O'Brien"));
        m_home->database().exec(QStringLiteral("UPDATE Pass SET Logined = 'changed' WHERE Akkaunt = 'O''Brien'"));
        m_home->rereadPages();
        // The current entry still exists, so it stays current and its details show the new login.
        QCOMPARE(currentAccount(), QStringLiteral("O'Brien"));
        QCOMPARE(w<QLineEdit>("sEdit19")->text(), QStringLiteral("changed"));

        m_home->database().exec(QStringLiteral("DELETE FROM Pass WHERE Akkaunt = 'O''Brien'"));
        m_home->rereadPages();
        // With O'Brien deleted, the current row falls back to the first in order, Яндекс, and the
        // total label counts 4.
        QCOMPARE(grid()->model()->rowCount(), 4);
        QCOMPARE(currentAccount(), QStringLiteral("Яндекс"));
        QCOMPARE(w<QLineEdit>("sEdit20")->text(), QStringLiteral("Яндекс"));
        QCOMPARE(w<QLabel>("sPanel29")->text(), QStringLiteral("ВСЕГО: 4  записей"));

        // With every entry deleted, the details and the address list are emptied.
        m_home->database().exec(QStringLiteral("DELETE FROM Pass"));
        m_home->rereadPages();
        QCOMPARE(grid()->model()->rowCount(), 0);
        for (const char* field : {"sEdit20", "sEdit19", "sEdit18"})
            QCOMPARE(w<QLineEdit>(field)->text(), QString());
        QCOMPARE(w<QComboBox>("sComboBox7")->count(), 0);
    }

    void firstAndLastButtons()
    {
        start();
        // In the default order (Cyrillic first, ascending) the last row is "x" and the first is
        // "Яндекс".
        w<QToolButton>("sSpeedButton30")->click();
        QCOMPARE(currentAccount(), QStringLiteral("x"));
        w<QToolButton>("sSpeedButton29")->click();
        QCOMPARE(currentAccount(), QStringLiteral("Яндекс"));
    }

    void theFontSpinnerStaysWithinItsLimitsAndIsStored()
    {
        // The stored size 12 sets the spinner and the grid font at start.
        start([](const Settings& s) { QVERIFY(s.setValue(Keys::SizeText, 12).ok()); });
        auto* spinner = w<QSpinBox>("sSpinEdit1");
        QCOMPARE(spinner->value(), 12);
        QCOMPARE(grid()->font().pointSize(), 12);
        // Stepping is clamped: +10 from 12 stops at 14 and -20 stops at 7, and each change is
        // written to SizeText.
        spinner->stepBy(10);
        QCOMPARE(spinner->value(), 14);
        QCOMPARE(settings().value(Keys::SizeText), 14);
        spinner->stepBy(-20);
        QCOMPARE(spinner->value(), 7);
        QCOMPARE(settings().value(Keys::SizeText), 7);
        // Typing "9" leaves the value at 7.
        QTest::keyClicks(spinner, "9");
        QCOMPARE(spinner->value(), 7);
    }

    void entryInformationShowsTheFourLines()
    {
        start();
        selectAccount(QStringLiteral("Abc"));
        w<QToolButton>("sSpeedButton35")->click();
        // Four CRLF-joined lines: the account wrapped in the Unicode isolate marks U+2068 and
        // U+2069, an empty second value, then the time and date from the Clock and Data columns of
        // 'Abc'.
        QCOMPARE(m_folder->dialogs.texts().last(),
                 QStringLiteral("Запись:  \u2068Abc\u2069\r\nCоздана:  \r\nВремя:  11:00:00\r\nЧисло:  02.02.2026"));
        // Clicking the count label and triggering N8 each show one more box, the latter of
        // Information kind.
        QTest::mouseClick(w<QLabel>("sPanel29"), Qt::LeftButton);
        QCOMPARE(m_folder->dialogs.shown.size(), 2);
        w<QAction>("N8")->trigger();
        QCOMPARE(m_folder->dialogs.shown.size(), 3);
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Information);

        // In an empty group all four values are empty and no isolate marks are added.
        choose("EMPTY");
        w<QToolButton>("sSpeedButton35")->click();
        QCOMPARE(m_folder->dialogs.texts().last(), QStringLiteral("Запись:  \r\nCоздана:  \r\nВремя:  \r\nЧисло:  "));
    }

    void copyingPutsTextOnTheClipboardAndSaysSo()
    {
        start();
        selectAccount(QStringLiteral("Abc"));
        // Button 33 copies the login, 34 the account, 9 the web address, 7 the mail address and 11
        // the password. The status repeats the copied text after two spaces.
        w<QToolButton>("sSpeedButton33")->click();
        QCOMPARE(Clipboard::text(), QStringLiteral("l-abc"));
        QCOMPARE(statusText(), QStringLiteral("Скопировано:  l-abc"));
        w<QToolButton>("sSpeedButton34")->click();
        QCOMPARE(Clipboard::text(), QStringLiteral("Abc"));
        w<QToolButton>("sSpeedButton9")->click();
        QCOMPARE(Clipboard::text(), QStringLiteral("http://a.example"));
        w<QToolButton>("sSpeedButton7")->click();
        QCOMPARE(Clipboard::text(), QStringLiteral("ivan@example.org"));
        w<QToolButton>("sSpeedButton11")->click();
        QCOMPARE(Clipboard::text(), QStringLiteral("p-abc"));
        QCOMPARE(statusText(), QStringLiteral("Скопировано:  p-abc"));
        QVERIFY(!w<QTimer>("CLEAR_BUFFER")->isActive()); // Clear_buff is off
    }

    void aMaskedPasswordIsCopiedInClearButShownMasked()
    {
        // With PassDelshow on, the password field masks its text: the five characters of "p-abc"
        // show as five '#'.
        start([](const Settings& s) { QVERIFY(s.setValue(Keys::PassDelshow, true).ok()); });
        selectAccount(QStringLiteral("Abc"));
        auto* password = w<QLineEdit>("sEdit18");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->displayText(), QStringLiteral("#####"));
        w<QToolButton>("sSpeedButton11")->click();
        QCOMPARE(Clipboard::text(), QStringLiteral("p-abc"));
        // The copy puts the clear password on the clipboard, but the status shows a run of '#'
        // after three spaces instead of the value.
        QCOMPARE(statusText(), QStringLiteral("Скопировано:   ########"));

        // Switched off, the next showing of the password book shows it in clear.
        QVERIFY(settings().setValue(Keys::PassDelshow, false).ok());
        // Triggering R1 reads the setting again, so the field now shows the password in clear.
        w<QAction>("R1")->trigger();
        QCOMPARE(password->echoMode(), QLineEdit::Normal);

        // Coming back from another page reads it afresh too.
        QVERIFY(settings().setValue(Keys::PassDelshow, true).ok());
        // Going through N10 and back via R1 also reads the setting again.
        w<QAction>("N10")->trigger();
        w<QAction>("R1")->trigger();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    void onlyAPasswordCopyArmsTheClipboardTimer()
    {
        start([](const Settings& s) { QVERIFY(s.setValue(Keys::ClearBuff, true).ok()); });
        selectAccount(QStringLiteral("Abc"));
        auto* timer = w<QTimer>("CLEAR_BUFFER");
        // With ClearBuff on, the timer is set to 30000 ms (30 seconds) and runs once.
        QCOMPARE(timer->interval(), 30000);
        // A login copy does not arm the timer; only the password copy does.
        w<QToolButton>("sSpeedButton33")->click();
        QVERIFY(!timer->isActive());
        w<QToolButton>("sSpeedButton11")->click();
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        w<QToolButton>("sSpeedButton33")->click(); // a login copy leaves the timer alone
        QVERIFY(timer->isActive());
        QCOMPARE(Clipboard::text(), QStringLiteral("l-abc"));
        // Emitting timeout by name fires the clearing at once instead of waiting 30 seconds.
        QMetaObject::invokeMethod(timer, "timeout");
        // The clipboard now holds the login, not the copied password, so the clearing leaves it as
        // it is.
        QCOMPARE(Clipboard::text(), QStringLiteral("l-abc")); // no longer the password: it stays
    }

    void onlyAPasswordCopyCarriesTheSecretHint_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<bool>("secret");
        // Only the password copy adds the MIME format x-kde-passwordManagerHint with the bytes
        // "secret"; the other four copies leave it out.
        QTest::newRow("password") << QStringLiteral("sSpeedButton11") << QStringLiteral("p-abc") << true;
        QTest::newRow("login") << QStringLiteral("sSpeedButton33") << QStringLiteral("l-abc") << false;
        QTest::newRow("account") << QStringLiteral("sSpeedButton34") << QStringLiteral("Abc") << false;
        QTest::newRow("web address") << QStringLiteral("sSpeedButton9") << QStringLiteral("http://a.example") << false;
        QTest::newRow("mail address") << QStringLiteral("sSpeedButton7") << QStringLiteral("ivan@example.org") << false;
    }

    void onlyAPasswordCopyCarriesTheSecretHint()
    {
        QFETCH(QString, button);
        QFETCH(QString, copied);
        QFETCH(bool, secret);
        start();
        selectAccount(QStringLiteral("Abc"));
        // Emptied first so that a hint left by an earlier copy cannot make a non-password row
        // pass.
        Clipboard::clear();
        w<QToolButton>(qPrintable(button))->click();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), copied);
        QCOMPARE(data->hasFormat(QStringLiteral("x-kde-passwordManagerHint")), secret);
        QCOMPARE(data->data(QStringLiteral("x-kde-passwordManagerHint")), secret ? QByteArray("secret") : QByteArray());
    }

    void theTimedClearingWipesOnlyTheCopiedPassword_data()
    {
        QTest::addColumn<QString>("userCopy"); // copied elsewhere after the password; none when empty
        QTest::addColumn<QString>("left");
        // The clipboard is cleared only while its text still equals the copied password. A note
        // copied since survives, but the same text copied again by the user is wiped too.
        QTest::newRow("password alone") << QString() << QString();
        QTest::newRow("user copied text since") << QStringLiteral("my own note") << QStringLiteral("my own note");
        QTest::newRow("user copied the same text") << QStringLiteral("p-abc") << QString();
    }

    void theTimedClearingWipesOnlyTheCopiedPassword()
    {
        QFETCH(QString, userCopy);
        QFETCH(QString, left);
        start([](const Settings& s) { QVERIFY(s.setValue(Keys::ClearBuff, true).ok()); });
        selectAccount(QStringLiteral("Abc"));
        auto* timer = w<QTimer>("CLEAR_BUFFER");
        w<QToolButton>("sSpeedButton11")->click();
        QCOMPARE(Clipboard::text(), QStringLiteral("p-abc"));
        QVERIFY(timer->isActive());
        // An empty userCopy means nothing was copied after the password.
        if (!userCopy.isEmpty())
            QGuiApplication::clipboard()->setText(userCopy);
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(Clipboard::text(), left);
    }

    void theWeakPasswordQuestion_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("answer"); // scripted for the Yes/No box
        QTest::addColumn<int>("decision");
        QTest::addColumn<bool>("asked");
        using D = WeakPasswordPrompt::Decision;
        using A = Dialogs::Answer;
        // An unlisted password shows no box and is stored whatever answer is scripted. Listed ones
        // match without regard to case, so QWERTY and ПАРОЛЬ hit. Yes gives ChangePassword, No
        // gives Store and a closed box gives Stop.
        QTest::newRow("not listed") << QStringLiteral("Tz8!kq#Lw2vR") << int(A::Yes) << int(D::Store) << false;
        QTest::newRow("listed, change it") << QStringLiteral("QWERTY") << int(A::Yes) << int(D::ChangePassword) << true;
        QTest::newRow("listed, keep it") << QStringLiteral("ПАРОЛЬ") << int(A::No) << int(D::Store) << true;
        QTest::newRow("listed, box closed") << QStringLiteral("qwerty") << int(A::Cancel) << int(D::Stop) << true;
    }

    void theWeakPasswordQuestion()
    {
        QFETCH(QString, password);
        QFETCH(int, answer);
        QFETCH(int, decision);
        QFETCH(bool, asked);
        start();
        // Pass.bd is written as a UTF-8 byte order mark followed by the encoded list of the two
        // passwords.
        QFile list(m_folder->file(QStringLiteral("Pass.bd")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("\xEF\xBB\xBF" +
                   WeakPasswordList::encode({QStringLiteral("qwerty"), QStringLiteral("пароль")}).toUtf8());
        list.close();
        // The answer the dialogs object returns for the next box.
        m_folder->dialogs.answers = {Dialogs::Answer(answer)};

        // THome serves as the PageHost that the prompt uses for its texts and boxes.
        PageHost& host = *m_home;
        QCOMPARE(int(WeakPasswordPrompt::ask(host, m_home.get(), password)), decision);
        QCOMPARE(m_folder->dialogs.shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Warning);
            // The warning is the host's text 237 followed by CRLF.
            QCOMPARE(m_folder->dialogs.texts().last(), host.text(237) + QStringLiteral("\r\n"));
            QVERIFY(m_folder->dialogs.texts().last().contains(QStringLiteral("ИЗМЕНИТЬ ПАРОЛЬ?")));
        }
    }

    void aMissingWeakListStopsTheSaveWithAnError()
    {
        start();
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Pass.bd"))));
        // Without Pass.bd the scripted No is never used: an Error box is shown and the decision is
        // Stop.
        m_folder->dialogs.answers = {Dialogs::Answer::No};
        PageHost& host = *m_home;
        QCOMPARE(WeakPasswordPrompt::ask(host, m_home.get(), QStringLiteral("qwerty")),
                 WeakPasswordPrompt::Decision::Stop);
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        // Only the beginning is fixed: message FileNotReadMessage, CRLF, the full path of Pass.bd
        // and ": ".
        QVERIFY(m_folder->dialogs.texts().last().startsWith(
            message(0, WeakPasswordPrompt::FileNotReadMessage) + QStringLiteral("\r\n") +
            m_folder->file(QStringLiteral("Pass.bd")) + QStringLiteral(": ")));
    }

    void theTimedClearingWipesTheLastCopiedPassword()
    {
        start([](const Settings& s) { QVERIFY(s.setValue(Keys::ClearBuff, true).ok()); });
        selectAccount(QStringLiteral("Abc"));
        w<QToolButton>("sSpeedButton11")->click();
        selectAccount(QStringLiteral("abd"));
        // The second password copy comes while the timer is still running.
        w<QToolButton>("sSpeedButton11")->click(); // the running timer keeps its first 30 seconds
        QCOMPARE(Clipboard::text(), QStringLiteral("p-abd"));
        // The clipboard holds the second password, so one timeout clears it.
        QMetaObject::invokeMethod(w<QTimer>("CLEAR_BUFFER"), "timeout");
        QCOMPARE(Clipboard::text(), QString());
    }

    void openingAddressesGoesToTheDesktopAndAnimates()
    {
        start();
        selectAccount(QStringLiteral("Abc"));
        w<QToolButton>("sSpeedButton10")->click();
        // The desktop object records the address it was asked to open.
        QCOMPARE(m_folder->desktop.opened, QStringList{QStringLiteral("http://a.example")});
        QVERIFY(w<QProgressBar>("sProgressBar1")->isVisible());
        auto* animation = w<QTimer>("ZAGRUZKA_WEB");
        QVERIFY(animation->isActive());
        // The progress bar animates on a 50 ms timer.
        QCOMPARE(animation->interval(), 50);
        // A hundred ticks, five seconds at 50 ms, are enough for the animation to stop and hide
        // the bar.
        for (int tick = 0; tick < 100; ++tick)
            QMetaObject::invokeMethod(animation, "timeout");
        QVERIFY(!animation->isActive());
        QVERIFY(!w<QProgressBar>("sProgressBar1")->isVisible());

        w<QToolButton>("sSpeedButton8")->click();
        QCOMPARE(m_folder->desktop.opened.last(), QStringLiteral("http://mail.ivan@example.org"));
    }

    void onlyWebAddressesAreHandedToTheDesktop()
    {
        start();
        selectAccount(QStringLiteral("abd")); // its stored address is a local file
        QCOMPARE(w<QComboBox>("sComboBox7")->currentText(), QStringLiteral("file:///etc/passwd"));
        w<QToolButton>("sSpeedButton10")->click();
        // A file address is not handed to the desktop at all.
        QVERIFY(m_folder->desktop.opened.isEmpty());
        // Said, with the address, and no animation as if it had opened.
        QCOMPARE(m_folder->dialogs.texts(), QStringList{message(0, 359) + QStringLiteral("\r\n") +
                                                        UserText::isolated(QStringLiteral("file:///etc/passwd"))});
        QVERIFY(!w<QTimer>("ZAGRUZKA_WEB")->isActive());
    }

    void anAddressTheDesktopCannotOpenIsSaid()
    {
        start();
        selectAccount(QStringLiteral("Abc"));
        // Makes the desktop object report that opening failed.
        m_folder->desktop.opens = false;
        w<QToolButton>("sSpeedButton10")->click();
        // Reported as message 360, CRLF and the isolated address, and the animation is not
        // started.
        QCOMPARE(m_folder->dialogs.texts(), QStringList{message(0, 360) + QStringLiteral("\r\n") +
                                                        UserText::isolated(w<QComboBox>("sComboBox7")->currentText())});
        QVERIFY(!w<QTimer>("ZAGRUZKA_WEB")->isActive());
    }

    void theEntryMenuOffersWhatTheDataAllows()
    {
        start();
        // Reads whether a named action of the entry menu is enabled.
        auto item = [this](const char* name) { return w<QAction>(name)->isEnabled(); };
        // Opening the menu sets which actions are enabled, so each check opens and closes it
        // first.
        w<QToolButton>("sSpeedButton28")->click();
        w<QMenu>("Menu_Vibora")->close();
        for (const char* name : {"N1", "N2", "N3", "N8", "N5", "N6", "N7"})
            QVERIFY2(item(name), name);

        choose("EMPTY");
        w<QToolButton>("sSpeedButton28")->click();
        w<QMenu>("Menu_Vibora")->close();
        // An empty group disables N2, N3 and N8 while N1, N5, N6 and N7 stay enabled.
        for (const char* name : {"N2", "N3", "N8"})
            QVERIFY2(!item(name), name);
        for (const char* name : {"N1", "N5", "N6", "N7"})
            QVERIFY2(item(name), name);

        // With no groups left, only N5 stays enabled. The change is made straight in the database
        // without a reread, so opening the menu reads the database again.
        m_folder->sql(QStringLiteral("DELETE FROM Gruppa"));
        w<QToolButton>("sSpeedButton28")->click();
        w<QMenu>("Menu_Vibora")->close();
        for (const char* name : {"N1", "N2", "N3", "N8", "N6", "N7"})
            QVERIFY2(!item(name), name);
        QVERIFY(item("N5"));
    }

    void groupMenuListsGroupsInTableOrderWithTheirIcons()
    {
        start();
        w<QToolButton>("sSpeedButton32")->click();
        auto* menu = w<QMenu>("Menu_Gruppa");
        QStringList names;
        for (QAction* item : menu->actions()) {
            // Each group appears in table order, and each action carries an icon.
            names << item->text();
            QVERIFY(!item->icon().isNull());
        }
        menu->close();
        QCOMPARE(names, (QStringList{"ПОЧТА", "BANKS", "EMPTY"}));
        // Made anew at every opening, and gone once closed.
        w<QToolButton>("sSpeedButton32")->click();
        const QPointer<QMenu> again = w<QMenu>("Menu_Gruppa");
        QCOMPARE(again->actions().size(), 3);
        again->close();
        // QTRY_VERIFY runs the event loop until the closed menu has been deleted, which the
        // QPointer shows by becoming null.
        QTRY_VERIFY(again.isNull());
        QCOMPARE(m_home->findChildren<QMenu*>(QStringLiteral("Menu_Gruppa")).size(), 0);
    }

    // Five hundred groups: the menu stays on the screen in one scrolling
    // column, and End, Home and the arrows reach the last group and the first.
    void everyOfFiveHundredGroupsIsReachable()
    {
        // The empty callback writes no settings.
        start([](const Settings&) {});
        QString values;
        for (int i = 0; i < 500; ++i)
            values += QStringLiteral("%1('GROUP %2', %3)")
                          .arg(i ? QStringLiteral(",") : QString())
                          .arg(i, 3, 10, QLatin1Char('0'))
                          .arg(i % 150);
        m_home->database().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ") + values);
        m_home->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        w<QToolButton>("sSpeedButton32")->click();
        auto* menu = w<QMenu>("Menu_Gruppa");
        QTRY_VERIFY(menu->isVisible());
        const QRect screen = menu->screen()->availableGeometry();
        // The menu must fit within the available area of its screen; on failure the message gives
        // its position and size.
        QVERIFY2(
            screen.contains(menu->geometry()),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height())));
        QVERIFY(menu->width() < screen.width() / 2);

        const QList<QAction*> items = menu->actions();
        // 503 actions: the three sample groups and the 500 added ones.
        QCOMPARE(items.size(), 503);
        QTest::keyClick(menu, Qt::Key_End);
        QCOMPARE(menu->activeAction(), items.last());
        // End selects the last group and scrolls it into view inside the menu.
        QVERIFY(menu->rect().contains(menu->actionGeometry(items.last())));
        QTest::keyClick(menu, Qt::Key_Home);
        QCOMPARE(menu->activeAction(), items.first());
        QVERIFY(menu->rect().contains(menu->actionGeometry(items.first())));
        QTest::keyClick(menu, Qt::Key_End);
        // Return triggers the selected last group, "GROUP 499", and the group label changes to it.
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(w<QLabel>("sPanel13")->text(), items.last()->text());
    }

    void tabLeavesTheEntryListAndReachesEveryControl()
    {
        start();
        m_home->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        selectAccount(QStringLiteral("Abc"));
        const int row = grid()->currentIndex().row();
        grid()->setFocus(Qt::TabFocusReason);
        // Tab moves focus out of the grid instead of moving between its cells, and the current row
        // stays the same.
        QTest::keyClick(grid(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w<QWidget>("sSpeedButton29")); // the next control in reading order
        QCOMPARE(grid()->currentIndex().row(), row);

        const QList<QWidget*> visited = tabCycle(grid());
        const QSet<QWidget*> stops = tabStops(w<QWidget>("Pass_Page"));
        // The size check keeps the test from passing on a page that shows only a few controls. The
        // grid is accepted separately because tabCycle never lists its starting widget.
        QVERIFY(stops.size() > 15);
        for (QWidget* stop : stops)
            QVERIFY2(stop == grid() || visited.contains(stop), qPrintable(stop->objectName()));
        // In reading order: the group bar, the list, then the details.
        QVERIFY(visited.indexOf(w<QWidget>("sSpeedButton35")) < visited.indexOf(w<QWidget>("sSpeedButton34")));
        QVERIFY(visited.indexOf(w<QWidget>("sEdit20")) < visited.indexOf(w<QWidget>("sMemo3")));
    }

    void eachCopyButtonSaysWhatItCopies_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void eachCopyButtonSaysWhatItCopies()
    {
        QFETCH(int, language);
        start([language](const Settings& s) { QVERIFY(s.setValue(Keys::Language, language).ok()); });
        // Pairs each copy button with the message number of its caption.
        const struct
        {
            const char* button;
            int caption;
        } buttons[] = {{"sSpeedButton34", 5},
                       {"sSpeedButton33", 6},
                       {"sSpeedButton11", 7},
                       {"sSpeedButton9", 8},
                       {"sSpeedButton7", 9}};
        QSet<QString> names;
        for (const auto& b : buttons) {
            const QString name = w<QToolButton>(b.button)->accessibleName();
            // Each name is message 15, ": " and the button's trimmed caption in the chosen
            // language, and the five names all differ.
            QCOMPARE(name, message(language, 15) + QStringLiteral(": ") + message(language, b.caption).trimmed());
            names.insert(name);
        }
        QCOMPARE(names.size(), 5);
        // A button whose hint is its own keeps the plain hint.
        QCOMPARE(w<QToolButton>("sSpeedButton10")->accessibleName(), message(language, 16));
    }

    void theAddressSelectorsAreLabelledByTheirCaption()
    {
        start();
        // 'x' has no addresses, so the selectors are empty and their names cannot come from a
        // shown value.
        selectAccount(QStringLiteral("x"));
        // A screen reader takes a selector's caption from its name and its
        // label relation; the address shown is its value.
        QCOMPARE(accessibleLabelOf(w<QComboBox>("sComboBox7")), message(0, 8).trimmed());
        QCOMPARE(accessibleLabelOf(w<QComboBox>("sComboBox6")), message(0, 9).trimmed());
        QCOMPARE(w<QComboBox>("sComboBox7")->accessibleName(), message(0, 8).trimmed());
    }

    void theCopyConfirmationReachesAScreenReader()
    {
        start();
        selectAccount(QStringLiteral("Abc"));
        w<QToolButton>("sSpeedButton33")->click();
        // Not a temporary message, which no screen reader hears, but a label of
        // the status bar that is named by its text (its name change is announced).
        auto* label = w<QLabel>("statusText");
        // The confirmation is a QLabel in the status bar, not a status bar message.
        QCOMPARE(label->parentWidget(), m_home->statusBar());
        QVERIFY(label->isVisible());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Скопировано:  l-abc"));
        QCOMPARE(face->role(), QAccessible::StaticText);
        w<QToolButton>("sSpeedButton34")->click();
        // The label's accessible name follows each new confirmation.
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Скопировано:  Abc"));
        // No temporary status bar message is used for the confirmation.
        QVERIFY(m_home->statusBar()->currentMessage().isEmpty());
    }

    void menusOpenedFromTheKeyboardDropFromTheirButton_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("menu");
        QTest::newRow("groups") << QByteArray("sSpeedButton32") << QByteArray("Menu_Gruppa");
        QTest::newRow("entry actions") << QByteArray("sSpeedButton28") << QByteArray("Menu_Vibora");
    }
    void menusOpenedFromTheKeyboardDropFromTheirButton()
    {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, menu);
        start();
        m_home->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        // The mouse is moved to the bottom-right corner so that the menu's place cannot come from
        // the cursor.
        QCursor::setPos(m_home->mapToGlobal(QPoint(m_home->width() - 5, m_home->height() - 5)));
        auto* opener = w<QToolButton>(button.constData());
        opener->setFocus(Qt::TabFocusReason);
        // Space on the focused button opens its menu, as from the keyboard.
        QTest::keyClick(opener, Qt::Key_Space);
        auto* popup = w<QMenu>(menu.constData());
        QTRY_VERIFY(popup->isVisible());
        const QRect at(opener->mapToGlobal(QPoint(0, 0)), opener->size());
        // The menu's left edge lines up with the button. It opens just below the button or, with
        // no room there, just above; QRect's bottom is top + height - 1, which explains the ±1.
        QCOMPARE(popup->geometry().left(), at.left());
        QVERIFY2(popup->geometry().top() == at.bottom() + 1 || popup->geometry().bottom() == at.top() - 1,
                 qPrintable(QStringLiteral("%1 / %2").arg(popup->geometry().top()).arg(at.bottom())));
        popup->close();
    }

    void longFieldTextsShowTheirBeginning()
    {
        start();
        // Six letters and 300 'x', 306 characters, put into the account, login and password of
        // 'x'.
        const QString longText = QStringLiteral("begin-") + QString(300, QLatin1Char('x'));
        m_folder->sql(
            QStringLiteral("UPDATE Pass SET Akkaunt = '%1', Logined = '%1', Password = '%1' WHERE Akkaunt = 'x'")
                .arg(longText));
        // The database change is made directly, so the list is re-read before selecting the new
        // account.
        w<QToolButton>("sSpeedButton31")->click(); // re-read
        selectAccount(longText);
        for (const char* field : {"sEdit20", "sEdit19", "sEdit18"}) {
            QCOMPARE(w<QLineEdit>(field)->text(), longText);
            // The cursor is at position 0 in each field, so its beginning is what shows.
            QCOMPARE(w<QLineEdit>(field)->cursorPosition(), 0);
        }
    }

    void theGroupBarKeepsItsHeightInALargeWindow()
    {
        start();
        auto* bar = w<QWidget>("sGroupBox24");
        // The bar's height at the first size is used as the reference.
        const int normal = bar->height();
        // As large as a maximised window on a big screen.
        m_home->resize(1900, 1040);
        // Lets the resize reach the layouts before measuring.
        QApplication::processEvents();
        // The group bar and its button keep their natural height; the extra space goes to the
        // splitter, which takes more than half the window.
        QCOMPARE(bar->height(), normal);
        QCOMPARE(w<QWidget>("sSpeedButton32")->height(), w<QWidget>("sSpeedButton32")->sizeHint().height());
        QVERIFY(w<QWidget>("sSplitter1")->height() > m_home->height() / 2);
    }
};

// Creates the application and runs every private slot as a test; init-free tests depend on cleanup
// running after each.
QTEST_MAIN(TestPassPage)
#include "tst_passpage.moc"
