/*
 * Drives the entry edit page's web and mail address areas through their named widgets and checks
 * what those widgets show and what ends up in the Web_Pass and Mail_Pass tables. Each test starts
 * the program with SampleData loaded and opens one entry's edit page through startEditing. It then
 * clicks the controls of one Area. The Area table maps the same roles to the two sets of widget
 * names, so data-driven tests run once per area. Results are read back through addresses, shownBox
 * and the dialog texts recorded by the program folder. cleanup drops the home window before its
 * folder after every test.
 */
#include "BookProbe.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "storage/Database.h"
#include "ui/UserText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Entry 1 has two web addresses and one mail address, entry 2 shares one of
// them, entry 3 has none.
const QString SampleData = QStringLiteral(
    "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 4);"
    "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
    "(1, 'first', '', '', '', '', ''), (1, 'second', '', '', '', '', ''), (1, 'third', '', '', '', '', '');"
    "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://z.example', 1), ('http://a.example', 1),"
    "('https://z.example', 2);"
    "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('ПОЧТА@ПРИМЕР.РФ', 1)");

// The controls of one area by their names on the edit page.
struct Area
{
    // kind labels the area. The next four names are the choice box and its create, edit and delete
    // buttons, followed by the create, edit and delete boxes, each with its input, store and
    // cancel controls. table closes the list.
    const char* kind;
    const char* chooseBox;
    const char* chooseCreate;
    const char* chooseEdit;
    const char* chooseDelete;
    const char* createBox;
    const char* createField;
    const char* createStore;
    const char* createCancel;
    const char* editBox;
    const char* editSelector;
    const char* editField;
    const char* editStore;
    const char* editCancel;
    const char* deleteBox;
    const char* deleteSelector;
    const char* deleteButton;
    const char* deleteCancel;
    // addresses() compares this by text; only "Web_Pass" picks the web query, and any other value
    // reads Mail_Pass.
    const char* table;
};

// Aggregate initialisation assigns by position, so the names must follow Area's declaration order
// exactly; a swapped pair would make a test click the wrong control without any compile error.
const Area Web{"web",         "sGroupBox28",    "sSpeedButton49", "sSpeedButton48", "sSpeedButton47",
               "sGroupBox27", "sEdit15",        "sSpeedButton46", "sSpeedButton42", "sGroupBox26",
               "sComboBox4",  "sEdit11",        "sSpeedButton27", "sSpeedButton40", "sGroupBox25",
               "sComboBox8",  "sSpeedButton45", "sSpeedButton41", "Web_Pass"};
// Same positional order as Web. The mail create field opens empty, while the web one opens with
// the http prefix, as creatingAnAddress checks.
const Area Mail{"mail",        "sGroupBox35",    "sSpeedButton57", "sSpeedButton56", "sSpeedButton55",
                "sGroupBox32", "sEdit12",        "sSpeedButton54", "sSpeedButton26", "sGroupBox34",
                "sComboBox12", "sEdit17",        "sSpeedButton52", "sSpeedButton44", "sGroupBox33",
                "sComboBox11", "sSpeedButton53", "sSpeedButton43", "Mail_Pass"};

} // namespace

// Lets QTest::addColumn and QFETCH carry a pointer to one of the two Area constants as row data.
// Rows hold only the address, which stays valid because Web and Mail live at namespace scope.
Q_DECLARE_METATYPE(const Area*)

class TestAddresses final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Reset in cleanup before m_folder, the folder this window was started on.
    std::unique_ptr<THome> m_home;

    // The edit page of entry `account`.
    void startEditing(const QString& account)
    {
        // On failure, QVERIFY and QCOMPARE return from this helper, not from the calling test. The
        // caller keeps running, but the failure is already recorded.
        QVERIFY(
            startProgram(m_folder, m_home, std::nullopt, [](const ProgramFolder& folder) { folder.sql(SampleData); }));
        // Scans every grid row and makes current the one whose first column equals account. With
        // duplicates the last match wins. With no match the current row stays as it was, and the
        // sEdit10 compare below reports it.
        auto* grid = w<QAbstractItemView>("sDBGrid1");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString() == account)
                grid->setCurrentIndex(grid->model()->index(row, 0));
        }
        // N2 opens the edit page for the current grid row. sEdit10 showing the same account name
        // confirms that the intended entry was opened.
        w<QAction>("N2")->trigger();
        QCOMPARE(w<QLineEdit>("sEdit10")->text(), account);
    }

    // Every control lookup in this file goes through this helper, using object names from Area or
    // from literals.
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    QToolButton* button(const char* name) { return w<QToolButton>(name); }
    // Texts of all dialogs shown so far, accumulated since start. Tests compare whole lists, so
    // any extra dialog fails them.
    QStringList texts() const { return m_folder->dialogs.texts(); }

    // The addresses of an entry, in table order.
    QStringList addresses(const Area& area, int entry)
    {
        // Reads straight from the database rather than from the page, so this sees what was really
        // stored.
        const bool web = QByteArray(area.table) == "Web_Pass";
        Statement s = m_home->database().prepare(
            web ? QStringLiteral("SELECT Name_Web FROM Web_Pass WHERE SvyzW_Pass = :ID ORDER BY ID_Web")
                : QStringLiteral("SELECT Name_Mail FROM Mail_Pass WHERE SvyzM_Pass = :ID ORDER BY ID_Mail"));
        // Binds the entry's ID_Pass value. An entry with no addresses yields an empty list.
        s.bind("ID", entry);
        QStringList values;
        while (s.next())
            values << s.textAt(0);
        return values;
    }
    // Which of the area's four boxes is shown.
    QString shownBox(const Area& area)
    {
        // Collects every visible box rather than stopping at the first. A page that shows two
        // boxes at once then yields "a,b" and fails a compare against a single name.
        QStringList shown;
        for (const char* box : {area.chooseBox, area.createBox, area.editBox, area.deleteBox}) {
            if (w<QGroupBox>(box)->isVisible())
                shown << QLatin1String(box);
        }
        return shown.join(QLatin1Char(','));
    }
    // Shared _data body for the tests that vary only by area: one row per Area, named web and
    // mail.
    static void addData()
    {
        QTest::addColumn<const Area*>("area");
        QTest::newRow("web") << &Web;
        QTest::newRow("mail") << &Mail;
    }

private slots:
    // Runs after each test function and after each data row, so every row starts on a newly
    // started program.
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    void theEditPageOpensOnTheChoice_data()
    {
        // Entry first has addresses of both kinds, second only a web address it shares with first,
        // and third none, matching SampleData's entries 1, 2 and 3.
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("webAddresses");
        QTest::addColumn<bool>("mailAddresses");
        QTest::newRow("both") << QStringLiteral("first") << true << true;
        QTest::newRow("web only") << QStringLiteral("second") << true << false;
        QTest::newRow("none") << QStringLiteral("third") << false << false;
    }
    void theEditPageOpensOnTheChoice()
    {
        QFETCH(QString, account);
        QFETCH(bool, webAddresses);
        QFETCH(bool, mailAddresses);
        startEditing(account);
        // For one entry, checks both areas. The test expects create to be enabled in every case,
        // while edit and delete follow whether the entry has an address of that kind.
        for (const auto& [area, any] : {std::pair{&Web, webAddresses}, std::pair{&Mail, mailAddresses}}) {
            QCOMPARE(shownBox(*area), QLatin1String(area->chooseBox));
            QVERIFY(button(area->chooseCreate)->isEnabled());
            QCOMPARE(button(area->chooseEdit)->isEnabled(), any);
            QCOMPARE(button(area->chooseDelete)->isEnabled(), any);
            // Both input fields start empty when the page opens on the choice box.
            QCOMPARE(w<QLineEdit>(area->createField)->text(), QString());
            QCOMPARE(w<QLineEdit>(area->editField)->text(), QString());
        }
    }

    void creatingAnAddress_data() { addData(); }
    void creatingAnAddress()
    {
        QFETCH(const Area*, area);
        // Entry third has no addresses, so afterwards the new one must be the entry's only row.
        startEditing(QStringLiteral("third"));
        const bool web = area == &Web;
        button(area->chooseCreate)->click();
        QCOMPARE(shownBox(*area), QLatin1String(area->createBox));
        auto* field = w<QLineEdit>(area->createField);
        QCOMPARE(field->text(), web ? QStringLiteral("http://") : QString());
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(button(area->createStore)->isEnabled(), web);

        // The mail text has no @ sign and is still accepted; the mail check looks only at length,
        // as the three-letter row of theStoreButtonsFollowTheText shows.
        const QString address = web ? QStringLiteral("https://новый.example") : QStringLiteral("Новый без собаки");
        field->setText(address);
        QVERIFY(button(area->createStore)->isEnabled());
        button(area->createStore)->click();

        QCOMPARE(addresses(*area, 3), QStringList{address});
        // Expected confirmation text: a catalogue line, CRLF, the address passed through
        // UserText::isolated and wrapped in quotes with spaces, CRLF, then a second catalogue
        // line. The catalogue numbers differ per area.
        const QString stored = message(0, web ? 241 : 214) + QStringLiteral("\r\n\" ") + UserText::isolated(address) +
                               QStringLiteral(" \"\r\n") + message(0, web ? 242 : 215);
        QCOMPARE(texts(), QStringList{stored});
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Information);
        QCOMPARE(shownBox(*area), QLatin1String(area->chooseBox));
        QVERIFY(button(area->chooseEdit)->isEnabled());
        QVERIFY(button(area->chooseDelete)->isEnabled());
        // Written at once, without an archive or a log line.
        QCOMPARE(BookProbe::backups(m_folder->path()), QStringList{});
        QCOMPARE(BookProbe::events(m_home->eventLog()), QStringList{});
    }

    void theStoreButtonsFollowTheText_data()
    {
        QTest::addColumn<const Area*>("area");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("web, https://") << &Web << QStringLiteral("https://x") << true;
        QTest::newRow("web, HTTPs://") << &Web << QStringLiteral("HTTPs://x") << false;
        QTest::newRow("web, bare host") << &Web << QStringLiteral("x.example") << false;
        QTest::newRow("web, prefix later") << &Web << QStringLiteral("x http://y") << false;
        QTest::newRow("mail, two letters") << &Mail << QStringLiteral("ab") << false;
        QTest::newRow("mail, three letters") << &Mail << QStringLiteral("abc") << true;
    }
    void theStoreButtonsFollowTheText()
    {
        QFETCH(const Area*, area);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        startEditing(QStringLiteral("first"));
        button(area->chooseCreate)->click();
        w<QLineEdit>(area->createField)->setText(text);
        QCOMPARE(button(area->createStore)->isEnabled(), enabled);
        // Enter stores only what the button would.
        QTest::keyClick(w<QLineEdit>(area->createField), Qt::Key_Return);
        QCOMPARE(addresses(*area, 1).contains(text), enabled);

        // Opens the edit page again through startEditing, then checks that the edit box's store
        // button follows the same rule as the create box.
        startEditing(QStringLiteral("first"));
        button(area->chooseEdit)->click();
        w<QLineEdit>(area->editField)->setText(text);
        QCOMPARE(button(area->editStore)->isEnabled(), enabled);
    }

    void aDuplicateInAnyLetterCaseIsRefused_data()
    {
        // Each text differs from one of entry 1's addresses only by letter case, Latin for web and
        // Cyrillic for mail. The duplicate check must therefore fold case beyond ASCII.
        QTest::addColumn<const Area*>("area");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("warning");
        QTest::newRow("web") << &Web << QStringLiteral("HTTPS://Z.EXAMPLE") << 240;
        QTest::newRow("mail, Cyrillic") << &Mail << QStringLiteral("почта@пример.рф") << 207;
    }
    void aDuplicateInAnyLetterCaseIsRefused()
    {
        QFETCH(const Area*, area);
        QFETCH(QString, text);
        QFETCH(int, warning);
        startEditing(QStringLiteral("first"));
        // Snapshot of every book row, taken after the page opened and before the refused store, to
        // prove that nothing is written.
        const QStringList before = BookProbe::rows(m_home->database());
        button(area->chooseCreate)->click();
        w<QLineEdit>(area->createField)->setText(text);
        button(area->createStore)->click();
        // Exactly one dialog: the area's warning text.
        QCOMPARE(texts(), QStringList{message(0, warning)});
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Warning);
        QCOMPARE(BookProbe::rows(m_home->database()), before);
        QCOMPARE(shownBox(*area), QLatin1String(area->createBox)); // stays open with the text
        QCOMPARE(w<QLineEdit>(area->createField)->text(), text);

        // An edit to a text the entry holds is refused too, its own address included.
        button(area->createCancel)->click();
        // The edit box opens with the first address in its selector; the field's text is then
        // replaced by the duplicate.
        button(area->chooseEdit)->click();
        w<QLineEdit>(area->editField)->setText(text);
        button(area->editStore)->click();
        // texts() accumulates, so the second refusal makes two entries, and the last is the same
        // warning.
        QCOMPARE(texts().size(), 2);
        QCOMPARE(texts().last(), message(0, warning));
        QCOMPARE(BookProbe::rows(m_home->database()), before);
        QCOMPARE(shownBox(*area), QLatin1String(area->editBox));
    }

    void editingAnAddressChangesOnlyThisEntrysRow()
    {
        startEditing(QStringLiteral("first"));
        button(Web.chooseEdit)->click();
        QCOMPARE(shownBox(Web), QLatin1String(Web.editBox));
        auto* selector = w<QComboBox>(Web.editSelector);
        auto* field = w<QLineEdit>(Web.editField);
        QCOMPARE(selector->count(), 2);
        QCOMPARE(selector->currentText(), QStringLiteral("http://a.example")); // ascending
        QCOMPARE(field->text(), QStringLiteral("http://a.example"));
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(selector, QStringLiteral("h")); // typed letters do not choose
        QCOMPARE(selector->currentIndex(), 0);
        // Choosing another selector item refills the edit field with that address.
        selector->setCurrentIndex(1);
        QCOMPARE(field->text(), QStringLiteral("https://z.example"));
        field->setText(QStringLiteral("https://z.example/login"));
        button(Web.editStore)->click();

        QCOMPARE(addresses(Web, 1), (QStringList{"https://z.example/login", "http://a.example"}));
        QCOMPARE(addresses(Web, 2), QStringList{"https://z.example"}); // the same text of another entry
        QCOMPARE(texts(), QStringList{});
        QCOMPARE(shownBox(Web), QLatin1String(Web.chooseBox));
    }

    void deletingTheLastAddressLeavesOnlyCreate_data() { addData(); }
    // Deletes one address per round until none are left. The delete selector's count drops by one
    // each time, so it lists exactly the entry's remaining addresses: two rounds for web, one for
    // mail.
    void deletingTheLastAddressLeavesOnlyCreate()
    {
        QFETCH(const Area*, area);
        startEditing(QStringLiteral("first"));
        const int count = addresses(*area, 1).size();
        for (int left = count; left > 0; --left) {
            button(area->chooseDelete)->click();
            QCOMPARE(shownBox(*area), QLatin1String(area->deleteBox));
            QCOMPARE(w<QComboBox>(area->deleteSelector)->count(), left);
            button(area->deleteButton)->click();
            QCOMPARE(addresses(*area, 1).size(), left - 1);
            QCOMPARE(shownBox(*area), QLatin1String(area->chooseBox));
        }
        QVERIFY(!button(area->chooseEdit)->isEnabled());
        QVERIFY(!button(area->chooseDelete)->isEnabled());
        QVERIFY(button(area->chooseCreate)->isEnabled());
        // After the last delete, focus moves to the one enabled button, create.
        QCOMPARE(QApplication::focusWidget(), button(area->chooseCreate));
        QCOMPARE(texts(), QStringList{}); // no question, no message
        // Entry 2's web address, with the same text as one that was deleted, survives. Deletion
        // goes by row, not by text.
        QCOMPARE(addresses(Web, 2), QStringList{"https://z.example"});
    }

    void everyCancelReturnsToTheChoiceWritingNothing_data() { addData(); }
    // Opens each of the three action boxes and cancels it in turn. Every cancel must return to the
    // choice box, put focus back on the button that opened the box, and write no row.
    void everyCancelReturnsToTheChoiceWritingNothing()
    {
        QFETCH(const Area*, area);
        startEditing(QStringLiteral("first"));
        const QStringList before = BookProbe::rows(m_home->database());
        const std::pair<const char*, const char*> ways[] = {{area->chooseCreate, area->createCancel},
                                                            {area->chooseEdit, area->editCancel},
                                                            {area->chooseDelete, area->deleteCancel}};
        for (const auto& [open, cancel] : ways) {
            button(open)->click();
            QVERIFY(shownBox(*area) != QLatin1String(area->chooseBox));
            button(cancel)->click();
            QCOMPARE(shownBox(*area), QLatin1String(area->chooseBox));
            QCOMPARE(QApplication::focusWidget(), button(open));
        }
        QCOMPARE(BookProbe::rows(m_home->database()), before);
    }

    void aFailedAddressChangeLeavesTheBookAsItWas_data()
    {
        // The SQL statement kind that the trigger below refuses, one per address action.
        QTest::addColumn<QString>("change");
        QTest::newRow("create") << QStringLiteral("INSERT");
        QTest::newRow("edit") << QStringLiteral("UPDATE");
        QTest::newRow("delete") << QStringLiteral("DELETE");
    }
    void aFailedAddressChangeLeavesTheBookAsItWas()
    {
        QFETCH(QString, change);
        startEditing(QStringLiteral("first"));
        // A BEFORE trigger on Web_Pass aborts every statement of the chosen kind with the message
        // disk full. The program's write then fails with an error carrying that text.
        m_home->database().exec(
            QStringLiteral("CREATE TRIGGER Refuse BEFORE %1 ON Web_Pass BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(change));
        const QStringList before = BookProbe::rows(m_home->database());
        if (change == QStringLiteral("INSERT")) {
            button(Web.chooseCreate)->click();
            w<QLineEdit>(Web.createField)->setText(QStringLiteral("http://kept.example"));
            button(Web.createStore)->click();
        } else if (change == QStringLiteral("UPDATE")) {
            button(Web.chooseEdit)->click();
            w<QLineEdit>(Web.editField)->setText(QStringLiteral("http://kept.example"));
            button(Web.editStore)->click();
        } else {
            button(Web.chooseDelete)->click();
            // The delete box opens with an address already chosen, so pressing delete straight
            // away targets it.
            button(Web.deleteButton)->click();
        }
        // The error dialog must show the database message, and the rows must match the snapshot
        // taken after the trigger was created.
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        QVERIFY(texts().last().contains(QStringLiteral("disk full")));
        QCOMPARE(BookProbe::rows(m_home->database()), before);
        // The open box keeps the text for another try.
        QVERIFY(shownBox(Web) != QLatin1String(Web.chooseBox));
        if (change == QStringLiteral("INSERT"))
            QCOMPARE(w<QLineEdit>(Web.createField)->text(), QStringLiteral("http://kept.example"));
    }

    void reopeningThePageStartsOnTheChoiceAgain()
    {
        // Opens the mail edit box, then leaves the page with sSpeedButton21 and reopens it through
        // N2. The page must come back on the mail choice box, with the edit field it had filled
        // cleared.
        startEditing(QStringLiteral("first"));
        button(Mail.chooseEdit)->click();
        button("sSpeedButton21")->click();
        w<QAction>("N2")->trigger();
        QCOMPARE(shownBox(Mail), QLatin1String(Mail.chooseBox));
        QCOMPARE(w<QLineEdit>(Mail.editField)->text(), QString());
    }
};

// Generates a main that creates the application and runs every private slot. The moc include
// supplies the meta-object for this file's Q_OBJECT class.
QTEST_MAIN(TestAddresses)
#include "tst_addresses.moc"
