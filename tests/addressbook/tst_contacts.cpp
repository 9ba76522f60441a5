/*
 * Drives the address book pages of the main window through their widgets. It then checks what the
 * list, the information panel, the new and edit pages, the stored settings, the database rows, the
 * event log, the backups and the dialogs show. Each test calls start(), which seeds a program
 * folder with SampleContacts or other SQL, stores the list order and a selected group, and opens
 * the window on the address book. cleanup() destroys the window and then its folder after every
 * test. Helpers find widgets by object name through w() and read the list, panel and combo boxes
 * back as string lists, so each check compares plain text.
 */
#include "BookProbe.h"
#include "PhotoFixtures.h"
#include "TestSupport.h"

#include "addressbook/PhotoFrame.h"
#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "platform/Clipboard.h"
#include "storage/Database.h"
#include "ui/UserText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Contacts 1-6: a lower-case first name, names in both scripts, one with a
// surname only (3) and one with a first name only (4), a quote in a name.
const QString SampleContacts = QStringLiteral(
    "INSERT INTO Book (Name, Patronymic, Surname, City, Street, House, Housing, Apartment, Comments) VALUES "
    "('иван', 'Сергеевич', 'Петров', 'Москва', 'Тверская', '12', '2', '45', 'коллега\r\nс 2015 года'),"
    "('Anna', NULL, 'Smith', 'London', NULL, NULL, NULL, NULL, NULL),"
    "(NULL, NULL, 'Орлов', NULL, NULL, NULL, NULL, NULL, NULL),"
    "('Ёжик', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
    "('O''Brien', NULL, 'Walsh', NULL, NULL, NULL, NULL, NULL, NULL),"
    "('Иванна', NULL, 'Белова', NULL, NULL, NULL, NULL, NULL, NULL);"
    "INSERT INTO CellPhone (Cell_Phone, Book_CPhone) VALUES ('79169999999', 1), ('79160000000', 1), ('100', 2);"
    "INSERT INTO HomePhone (Home_Phone, Book_HPhone) VALUES ('84951111111', 1);"
    "INSERT INTO WorkPhone (Work_Phone, Book_WPhone) VALUES ('84952222222', 1), ('84953333333', 6);"
    "INSERT INTO Mail_Book (Name_Mail, Book_Mail) VALUES ('ivan@example.ru', 1), ('anna@example.uk', 2);"
    "INSERT INTO ICQ_Book (Name_ICQ, Book_ICQ) VALUES ('123456', 1)");

} // namespace

// Holds the folder and window of the current test only; both pointers are empty again after
// cleanup().
class TestContacts final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Reset before m_folder in cleanup(), so the window goes before the folder it was started in.
    std::unique_ptr<THome> m_home;

    // The defaults give language 0 (Russian), the sample contacts and order 0 (by first name),
    // matching the data rows of ordersListOnlyContactsWithThatName. An empty data string starts
    // with an empty book.
    void start(int language = 0, const QString& data = SampleContacts, int order = 0)
    {
        // The lambda prepares the folder before the address book is opened, so the order stored
        // here is the one that page follows when N9 opens it.
        QVERIFY(startProgram(m_folder, m_home, language, [&](const ProgramFolder& folder) {
            // An empty string skips seeding altogether, which is how
            // menuOffersEditAndDeleteOnlyWithContacts gets a book with no contacts.
            if (!data.isEmpty())
                folder.sql(data);
            const Settings settings(folder.path());
            // FiltrBook holds the list order, 0 by first name and 1 by surname, as the order tests
            // read it back.
            QVERIFY(settings.setValue(Keys::FiltrBook, order).ok());
            // A password group is shown, so that going back to all groups can be seen.
            folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 4)"));
            // Group 1 is stored as selected so that tests can see storedGroup() fall back to 0
            // after a change in the book.
            QVERIFY(settings.setValue(Keys::Gruppa, 1).ok());
            QVERIFY(settings.setValue(Keys::NameGruppa, QStringLiteral("ПОЧТА")).ok());
        }));
        // N9 opens the address book; the two checks stop the test early if another page or
        // sub-page is showing.
        w<QAction>("N9")->trigger();
        QCOMPARE(currentPage(), QStringLiteral("Book_Page"));
        QCOMPARE(bookPage(), QStringLiteral("BOOK"));
    }

    // Every widget lookup in these tests goes through this search of the main window's children by
    // object name.
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    QString currentPage() { return w<QStackedWidget>("sPageControl1")->currentWidget()->objectName(); }
    QString bookPage() { return w<QStackedWidget>("BOOKS_HOME")->currentWidget()->objectName(); }
    bool titlePanelEnabled() { return w<QFrame>("sPanel2")->isEnabled(); }
    // The contact list; its rows show first names or surnames depending on the stored order.
    QAbstractItemView* list() { return w<QAbstractItemView>("sDBGrid2"); }
    // An invalid current index gives an empty QVariant, so this returns an empty string when no
    // row is current.
    QString current() { return list()->currentIndex().data().toString(); }
    // Reads column 0 of each model row in shown order, for example {"Ёжик", "иван", "Иванна",
    // "Anna", "O'Brien"} for the Russian name order.
    QStringList listed()
    {
        QStringList rows;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            rows << list()->model()->index(row, 0).data().toString();
        return rows;
    }
    void select(const QString& shown)
    {
        // indexOf gives -1 when the text is not listed, and QVERIFY2 then fails with that text as
        // its message; a repeated text selects its first row.
        const int row = int(listed().indexOf(shown));
        QVERIFY2(row >= 0, qPrintable(shown));
        // Changing the current index is the row change that the panel, the memo and the channel
        // boxes follow.
        list()->setCurrentIndex(list()->model()->index(row, 0));
    }
    // The information panel: surname, first name, patronymic, city, street, house, building, apartment.
    QStringList information()
    {
        QStringList texts;
        // The fixed order lets tests compare against a literal list; index 0 is the surname and
        // index 1 the first name.
        for (const char* name :
             {"sEdit64", "sEdit65", "sEdit66", "sEdit67", "sEdit68", "sEdit69", "sEdit70", "sEdit71"})
            texts << w<QLineEdit>(name)->text();
        return texts;
    }
    // Returns all items of a combo box in box order, not only its current text; an empty box gives
    // an empty list.
    QStringList items(const char* name)
    {
        auto* box = w<QComboBox>(name);
        QStringList all;
        for (int i = 0; i < box->count(); ++i)
            all << box->itemText(i);
        return all;
    }
    // The whole book as rows, compared before and after an action to show that nothing changed.
    QStringList contactRows() { return BookProbe::contactRows(m_home->database()); }
    QStringList events() { return BookProbe::events(m_home->eventLog()); }
    // Tests count these backup files after each change that should, or should not, archive the
    // book.
    QStringList backups() { return BookProbe::backups(m_folder->path()); }
    // Dialog texts in the order they were shown through the folder's dialogs object; expected
    // empty whenever nothing should ask or warn.
    QStringList texts() const { return m_folder->dialogs.texts(); }
    // Reads the stored group afresh from the folder's settings on each call.
    int storedGroup() { return Settings(m_folder->path()).value(Keys::Gruppa); }
    // The list menu as its button opens it; closed again at once.
    void openMenu()
    {
        // The menu is opened through its button, as a user would open it, before the states of its
        // actions are read.
        w<QToolButton>("sSpeedButton94")->click();
        auto* menu = w<QMenu>("Popup_Book");
        QVERIFY(menu->isVisible());
        menu->hide();
    }
    qint64 count(const QString& table)
    {
        // The table name is placed straight into the SQL text, so only the fixed table names of
        // these tests are passed. The function returns -1 if no row comes back, a value no check
        // here expects.
        Statement s = m_home->database().prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        return s.next() ? s.integerAt(0) : -1;
    }

private slots:
    // QtTest runs this after each test function and after each data row, so every row starts from
    // a fresh folder and window.
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    // Language 0 lists Cyrillic before Latin and language 1 Latin first. Case is ignored, so иван
    // comes before Иванна, and Ё sorts before И. Contact 3 has no first name and contact 4 no
    // surname, so each order lists five of the six contacts.
    void ordersListOnlyContactsWithThatName_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Russian by name") << 0 << 0 << QStringList{"Ёжик", "иван", "Иванна", "Anna", "O'Brien"};
        QTest::newRow("Russian by surname") << 0 << 1 << QStringList{"Белова", "Орлов", "Петров", "Smith", "Walsh"};
        QTest::newRow("English by name") << 1 << 0 << QStringList{"Anna", "O'Brien", "Ёжик", "иван", "Иванна"};
        QTest::newRow("English by surname") << 1 << 1 << QStringList{"Smith", "Walsh", "Белова", "Орлов", "Петров"};
    }
    void ordersListOnlyContactsWithThatName()
    {
        QFETCH(int, language);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        // Opening the address book follows the stored order.
        start(language, SampleContacts, order);
        QCOMPARE(listed(), expected);
        // The first row is current right after the book opens.
        QCOMPARE(list()->currentIndex().row(), 0);
        // The other order command, then back; each keeps its choice for the next start.
        w<QAction>(order == 0 ? "N21" : "G1")->trigger();
        QCOMPARE(Settings(m_folder->path()).value(Keys::FiltrBook), 1 - order);
        // Only a change is required here; the exact list for the other order is checked by its own
        // data row.
        QVERIFY(listed() != expected);
        w<QAction>(order == 0 ? "G1" : "N21")->trigger();
        QCOMPARE(Settings(m_folder->path()).value(Keys::FiltrBook), order);
        QCOMPARE(listed(), expected);
    }

    void rowChangeShowsTheContact()
    {
        start();
        select(QStringLiteral("иван"));
        // Contact 1 fills all eight panel fields, in the order that information() reads them.
        QCOMPARE(information(), (QStringList{"Петров", "иван", "Сергеевич", "Москва", "Тверская", "12", "2", "45"}));
        // The stored CR LF comes back as a single line feed in the memo.
        QCOMPARE(w<QPlainTextEdit>("sMemo6")->toPlainText(), QStringLiteral("коллега\nс 2015 года"));
        // Each channel ascending, its first value shown.
        QCOMPARE(items("sComboBox13"), (QStringList{"79160000000", "79169999999"}));
        // 79160000000 sorts before 79169999999 although it was inserted second, so the first item
        // is the smallest value, not the first one stored.
        QCOMPARE(w<QComboBox>("sComboBox13")->currentText(), QStringLiteral("79160000000"));
        QCOMPARE(items("sComboBox14"), QStringList{"84951111111"});
        QCOMPARE(items("sComboBox15"), QStringList{"84952222222"});
        QCOMPARE(items("sComboBox16"), QStringList{"ivan@example.ru"});
        QCOMPARE(items("sComboBox17"), QStringList{"123456"});
        // The current contact ID follows the row: иван is Book row 1.
        QCOMPARE(m_home->state().currentContactId, 1);

        // Nothing of the previous contact stays: empty names and lists are empty.
        select(QStringLiteral("Ёжик"));
        QCOMPARE(information(), (QStringList{"", "Ёжик", "", "", "", "", "", ""}));
        QCOMPARE(w<QPlainTextEdit>("sMemo6")->toPlainText(), QString());
        for (const char* channel : {"sComboBox13", "sComboBox14", "sComboBox15", "sComboBox16", "sComboBox17"})
            QCOMPARE(items(channel), QStringList{});
        // The panel shows; it is never typed into.
        for (const char* name : {"sEdit64", "sEdit65", "sEdit71"})
            QVERIFY(w<QLineEdit>(name)->isReadOnly());
        // The comments memo is read-only on the list page as well.
        QVERIFY(w<QPlainTextEdit>("sMemo6")->isReadOnly());
    }

    // picture means the frame holds an image and notice means it shows a message instead; the
    // frame is visible when either is true. The damaged row keeps only the first 40 bytes of a
    // valid JPEG.
    void photoShownWithoutBoxes_data()
    {
        QTest::addColumn<QByteArray>("photo");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("notice");
        QTest::newRow("jpeg") << PhotoFixtures::encoded(QSize(40, 30), "JPG") << true << false;
        QTest::newRow("no photo") << QByteArray() << false << false;
        QTest::newRow("not a jpeg") << QByteArray("GIF89a and so on") << false << true;
        QTest::newRow("damaged jpeg") << PhotoFixtures::encoded(QSize(40, 30), "JPG").left(40) << false << true;
    }
    void photoShownWithoutBoxes()
    {
        QFETCH(QByteArray, photo);
        QFETCH(bool, picture);
        QFETCH(bool, notice);
        start();
        // A null array skips the update, so Anna keeps the NULL photo from SampleContacts.
        if (!photo.isNull()) {
            Statement set = m_home->database().prepare(QStringLiteral("UPDATE Book SET Photo = :P WHERE ID_Book = 2"));
            set.bind("P", photo).run();
        }
        auto* frame = w<PhotoFrame>("sImage1");
        // Starting on a contact without a photo makes Anna's frame state come from a row change,
        // not from start().
        select(QStringLiteral("иван")); // a contact without a photo first
        QVERIFY(!frame->isVisible());
        // Two rounds show that leaving Anna hides the frame, and that returning to her gives the
        // same state again.
        for (int round = 0; round < 2; ++round) {
            select(QStringLiteral("Anna"));
            QCOMPARE(frame->hasPicture(), picture);
            QCOMPARE(frame->isVisible(), picture || notice);
            // The notice text comes from the message catalogue; when there is no notice, the frame
            // text is empty.
            QCOMPARE(frame->text(), notice ? message(0, 348) : QString());
            select(QStringLiteral("иван"));
            QVERIFY(!frame->isVisible());
        }
        // A bad photo opens no dialog and is reported only in the frame.
        QCOMPARE(texts(), QStringList{});
    }

    // The search compares the typed prefix with first names regardless of case, matches ё with Ё
    // and takes a quote as typed. ИВ lands on иван, the first of иван and Иванна in list order.
    // Surnames and misses leave Anna, chosen before typing, as the current row.
    void searchMovesToTheFirstMatchingFirstName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower case prefix") << QStringLiteral("ИВ") << QStringLiteral("иван");
        QTest::newRow("longer prefix") << QStringLiteral("иванн") << QStringLiteral("Иванна");
        QTest::newRow("quote") << QStringLiteral("o'b") << QStringLiteral("O'Brien");
        QTest::newRow("yo") << QStringLiteral("ё") << QStringLiteral("Ёжик");
        QTest::newRow("no match keeps the row") << QStringLiteral("zz") << QStringLiteral("Anna");
        QTest::newRow("surname does not count") << QStringLiteral("Петров") << QStringLiteral("Anna");
    }
    void searchMovesToTheFirstMatchingFirstName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        start();
        // Kept to show that typing only moves the current row and never filters the list.
        const QStringList all = listed();
        select(QStringLiteral("Anna"));
        auto* search = w<QLineEdit>("sEdit14");
        search->setFocus();
        typeText(search, typed);
        QCOMPARE(current(), expected);
        QCOMPARE(listed(), all); // never narrowed
        // Escape leaves the search field and gives focus to the list.
        QTest::keyClick(search, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), list());
        // An empty text finds the first contact with a first name.
        search->clear();
        // In the default name order the first row, Ёжик, has a first name, so it is the row an
        // empty search finds.
        QCOMPARE(current(), all.first());
    }

    // sSpeedButton95 goes to the last row, O'Brien, whose panel surname is Walsh; sSpeedButton96
    // goes to the first row, Ёжик. Both leave focus on the list.
    void firstAndLastMoveAndFocusTheList()
    {
        start();
        w<QToolButton>("sSpeedButton95")->click();
        QCOMPARE(current(), QStringLiteral("O'Brien"));
        QCOMPARE(information().at(0), QStringLiteral("Walsh"));
        QCOMPARE(QApplication::focusWidget(), list());
        w<QToolButton>("sSpeedButton96")->click();
        QCOMPARE(current(), QStringLiteral("Ёжик"));
    }

    // With no contacts only N16 is offered; once a contact exists, N17 and N18 are enabled too.
    void menuOffersEditAndDeleteOnlyWithContacts()
    {
        start(0, QString());
        openMenu();
        QVERIFY(w<QAction>("N16")->isEnabled());
        QVERIFY(!w<QAction>("N17")->isEnabled());
        QVERIFY(!w<QAction>("N18")->isEnabled());
        // Even triggered some other way, they do nothing on an empty list.
        w<QAction>("N17")->trigger();
        w<QAction>("N18")->trigger();
        QCOMPARE(bookPage(), QStringLiteral("BOOK"));
        QCOMPARE(texts(), QStringList{});

        // Creating Лев through the new page gives the list its first row.
        w<QAction>("N16")->trigger();
        typeText(w<QLineEdit>("sEdit30"), QStringLiteral("Лев"));
        w<QToolButton>("sSpeedButton92")->click();
        openMenu();
        QVERIFY(w<QAction>("N17")->isEnabled());
        QVERIFY(w<QAction>("N18")->isEnabled());
    }

    // The create button needs three letters in the first name or three in the surname; two letters
    // in each do not add up. Leading blanks are dropped as they are typed, so "   Ян" counts as
    // two letters.
    void createButtonNeedsThreeLettersOfAName_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing") << QString() << QString() << false;
        QTest::newRow("two letters") << QStringLiteral("Ив") << QString() << false;
        QTest::newRow("three letters") << QStringLiteral("Ива") << QString() << true;
        QTest::newRow("surname alone") << QString() << QStringLiteral("Ли Ю") << true;
        QTest::newRow("two and two") << QStringLiteral("Ян") << QStringLiteral("Ли") << false;
        QTest::newRow("blanks first") << QStringLiteral("   Ян") << QString() << false;
    }
    void createButtonNeedsThreeLettersOfAName()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, surname);
        QFETCH(bool, enabled);
        start();
        w<QAction>("N16")->trigger();
        QCOMPARE(bookPage(), QStringLiteral("NEW_BOOK"));
        auto* create = w<QToolButton>("sSpeedButton92");
        // On a fresh new page the empty fields keep the button disabled before any typing.
        QVERIFY(!create->isEnabled());
        typeText(w<QLineEdit>("sEdit30"), firstName);
        typeText(w<QLineEdit>("sEdit28"), surname);
        QCOMPARE(create->isEnabled(), enabled);
        // Leading blanks go as typed.
        QVERIFY(!w<QLineEdit>("sEdit30")->text().startsWith(QLatin1Char(' ')));
        const QStringList before = contactRows();
        // The click is made even when the button is disabled; a disabled QToolButton ignores
        // click(), so no rows are added.
        create->click();
        QCOMPARE(contactRows().size() > before.size(), enabled);
    }

    // Opening and hiding the list menu first reaches N16 the way the menu does. The title panel is
    // disabled while the new page is open, and focus starts in the first-name field.
    void creatingAContactWithItsChannels()
    {
        start();
        select(QStringLiteral("Anna"));
        w<QToolButton>("sSpeedButton94")->click();
        w<QMenu>("Popup_Book")->hide();
        w<QAction>("N16")->trigger();
        QCOMPARE(bookPage(), QStringLiteral("NEW_BOOK"));
        QVERIFY(!titlePanelEnabled());
        QCOMPARE(QApplication::focusWidget(), w<QLineEdit>("sEdit30"));

        // Enter walks from the first name through the address to the comments.
        auto* firstName = w<QLineEdit>("sEdit30");
        typeText(firstName, QStringLiteral("  Мария"));
        // The two leading blanks are dropped as they are typed.
        QCOMPARE(firstName->text(), QStringLiteral("Мария"));
        // Return moves to the next field: from the first name to sEdit29, then the surname and the
        // address fields, down to the comments memo.
        QTest::keyClick(firstName, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w<QLineEdit>("sEdit29"));
        QTest::keyClick(w<QLineEdit>("sEdit29"), Qt::Key_Return);
        typeText(w<QLineEdit>("sEdit28"), QStringLiteral("Соколова"));
        for (const char* field : {"sEdit28", "sEdit31", "sEdit32", "sEdit33", "sEdit34", "sEdit35"})
            QTest::keyClick(w<QWidget>(field), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w<QPlainTextEdit>("sMemo4"));
        typeText(w<QPlainTextEdit>("sMemo4"), QStringLiteral("line \"one\""));
        // The memo's line break is saved as CR LF, as the Book row below shows, and the quotes are
        // stored unchanged.
        QTest::keyClick(w<QPlainTextEdit>("sMemo4"), Qt::Key_Return); // a new line, not the next field
        typeText(w<QPlainTextEdit>("sMemo4"), QStringLiteral("line 2"));
        // setText puts the city in without key events; the saved row still includes it.
        w<QLineEdit>("sEdit31")->setText(QStringLiteral("Казань"));
        // Phones take digits only.
        typeText(w<QLineEdit>("sEdit36"), QStringLiteral("+7 (916) 555-01-02"));
        // The plus sign, blanks, brackets and dashes are dropped, leaving the digits 79165550102.
        QCOMPARE(w<QLineEdit>("sEdit36")->text(), QStringLiteral("79165550102"));
        w<QLineEdit>("sEdit39")->setText(QStringLiteral("maria@example.ru"));

        w<QToolButton>("sSpeedButton92")->click();
        QCOMPARE(texts(), QStringList{});
        const qint64 id = m_home->state().currentContactId;
        // SampleContacts uses IDs 1 to 6, so the new contact gets 7. Its cell phone becomes row 4
        // after three seeded ones, and its mail becomes row 3 after two.
        QCOMPARE(id, 7);
        const QStringList rows = contactRows();
        // Empty fields are stored as NULL, not as empty strings.
        QVERIFY(rows.contains(
            QStringLiteral("Book:7|'Мария'|NULL|'Соколова'|'Казань'|NULL|NULL|NULL|NULL|'line \"one\"\r\nline 2'")));
        QVERIFY(rows.contains(QStringLiteral("CellPhone:4|79165550102|7")));
        QVERIFY(rows.contains(QStringLiteral("Mail_Book:3|maria@example.ru|7")));
        // Channels left empty add no rows, so these counts stay as seeded.
        QCOMPARE(count(QStringLiteral("HomePhone")), 1);
        QCOMPARE(count(QStringLiteral("WorkPhone")), 2);
        QCOMPARE(count(QStringLiteral("ICQ_Book")), 1);
        // Two events are logged; the second ends with the contact's first name.
        QCOMPARE(events(), (QStringList{message(0, 267), message(0, 268) + QStringLiteral("Мария")}));
        // A saved creation leaves exactly one backup in the folder.
        QCOMPARE(backups().size(), 1);

        // Back on the list, which shows the new contact; the password book shows all groups.
        QCOMPARE(bookPage(), QStringLiteral("BOOK"));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(current(), QStringLiteral("Мария"));
        QCOMPARE(information().at(0), QStringLiteral("Соколова"));
        QCOMPARE(items("sComboBox13"), QStringList{"79165550102"});
        QCOMPARE(QApplication::focusWidget(), list());
        // The stored group falls back from 1 to 0 after the save.
        QCOMPARE(storedGroup(), 0);

        // The next new contact starts empty.
        w<QAction>("N16")->trigger();
        // Every field cleared here was filled by the creation above.
        for (const char* field : {"sEdit28", "sEdit30", "sEdit31", "sEdit36", "sEdit39"})
            QCOMPARE(w<QLineEdit>(field)->text(), QString());
        QCOMPARE(w<QPlainTextEdit>("sMemo4")->toPlainText(), QString());
    }

    // Channel fields count characters and refuse a paste that does not fit,
    // with its limit; digits-only fields still take digits only.
    void pastesIntoChannelFieldsAreWholeOrRefused_data()
    {
        // refusedLimit is the limit named in the refusal dialog, or 0 when no dialog is expected.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("refusedLimit");
        // Twelve emoji take 24 UTF-16 code units but count as twelve characters, so the ICQ field
        // keeps them whole.
        const QString emoji = QString::fromUtf8("😀").repeated(12);
        QTest::newRow("twelve emoji as an ICQ name") << "sEdit40" << emoji << emoji << 0;
        // Twenty-one digits go past the phone limit of 20, so the whole paste is refused and the
        // field stays empty.
        QTest::newRow("a phone of 21 digits") << "sEdit36" << QString(21, QLatin1Char('5')) << QString() << 20;
        // The line break characters are dropped and the digits 12345 are kept, with no dialog.
        QTest::newRow("a phone with a line break") << "sEdit36"
                                                   << "12345\r\n"
                                                   << "12345" << 0;
        // A letter makes the whole paste refused silently: the field stays empty and no dialog is
        // shown.
        QTest::newRow("a phone with letters") << "sEdit36"
                                              << "12a" << QString() << 0;
    }
    void pastesIntoChannelFieldsAreWholeOrRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(int, refusedLimit);
        start();
        w<QToolButton>("sSpeedButton94")->click();
        w<QMenu>("Popup_Book")->hide();
        w<QAction>("N16")->trigger();
        auto* edit = w<QLineEdit>(qPrintable(field));
        // The paste goes through the system clipboard; processEvents lets any queued handling
        // finish before the checks.
        QApplication::clipboard()->setText(pasted);
        edit->paste();
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), kept);
        // The refusal text is the catalogue message with the limit filled in.
        QCOMPARE(texts(), refusedLimit ? QStringList{message(0, 358).arg(refusedLimit)} : QStringList{});
    }

    // A contact with only a surname is absent from the first-name order and appears only after N21
    // switches to surname order.
    void contactWithSurnameOnlyIsListedBySurname()
    {
        start();
        w<QAction>("N16")->trigger();
        typeText(w<QLineEdit>("sEdit28"), QStringLiteral("Зуев"));
        w<QToolButton>("sSpeedButton92")->click();
        QVERIFY(!listed().contains(QStringLiteral("Зуев")));
        QCOMPARE(events().last(), message(0, 268)); // no first name to name it by
        w<QAction>("N21")->trigger();
        QVERIFY(listed().contains(QStringLiteral("Зуев")));
    }

    // sSpeedButton93 leaves the new page without saving: no rows, events or backups are added, and
    // the title panel is enabled again.
    void cancellingCreatesNothing()
    {
        start();
        const QStringList before = contactRows();
        w<QAction>("N16")->trigger();
        typeText(w<QLineEdit>("sEdit30"), QStringLiteral("Никто"));
        w<QToolButton>("sSpeedButton93")->click();
        QCOMPARE(bookPage(), QStringLiteral("BOOK"));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(contactRows(), before);
        QCOMPARE(events(), QStringList{});
        QCOMPARE(backups(), QStringList{});
    }

    // N17 opens the edit page for the current row, with the first name in sEdit43 and the surname
    // in sEdit41.
    void editingFromTheList()
    {
        start();
        select(QStringLiteral("иван"));
        const QStringList before = contactRows();
        w<QAction>("N17")->trigger();
        QCOMPARE(bookPage(), QStringLiteral("REDAKT_BOOK"));
        QVERIFY(!titlePanelEnabled());
        QCOMPARE(w<QLineEdit>("sEdit43")->text(), QStringLiteral("иван"));
        QCOMPARE(w<QLineEdit>("sEdit41")->text(), QStringLiteral("Петров"));

        // Leaving drops what was typed, yet archives the channel and photo changes made on the page.
        w<QLineEdit>("sEdit41")->setText(QStringLiteral("Сидоров"));
        // sSpeedButton97 leaves without saving the names, yet one backup is still written.
        w<QToolButton>("sSpeedButton97")->click();
        QCOMPARE(bookPage(), QStringLiteral("BOOK"));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(contactRows(), before);
        QCOMPARE(events(), QStringList{});
        QCOMPARE(backups().size(), 1);
        QCOMPARE(current(), QStringLiteral("иван"));
        QCOMPARE(information().at(0), QStringLiteral("Петров"));
        QCOMPARE(storedGroup(), 0);

        // The group is stored as 1 again, so the save below can be seen to reset it to 0 too.
        QVERIFY(Settings(m_folder->path()).setValue(Keys::Gruppa, 1).ok());
        w<QAction>("N17")->trigger();
        QCOMPARE(w<QLineEdit>("sEdit41")->text(), QStringLiteral("Петров"));
        w<QLineEdit>("sEdit43")->setText(QStringLiteral("Иван"));
        w<QLineEdit>("sEdit41")->setText(QStringLiteral("Сидоров"));
        // sSpeedButton98 saves. The list then shows the new first name and the panel the new
        // surname, while the patronymic and both cell phones stay.
        w<QToolButton>("sSpeedButton98")->click();
        QCOMPARE(bookPage(), QStringLiteral("BOOK"));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(events(), (QStringList{message(0, 269), message(0, 268) + QStringLiteral("Иван")}));
        QCOMPARE(current(), QStringLiteral("Иван"));
        QCOMPARE(information().mid(0, 3), (QStringList{"Сидоров", "Иван", "Сергеевич"}));
        QCOMPARE(items("sComboBox13").size(), 2);
        QCOMPARE(storedGroup(), 0);
        QCOMPARE(QApplication::focusWidget(), list());
    }

    // A Cancel answer leaves the book untouched and focus on the list; an Ok answer removes the
    // contact and every channel row that points to it.
    void deletingAContactRemovesEveryChannel()
    {
        start();
        select(QStringLiteral("иван"));
        const QStringList before = contactRows();

        m_folder->dialogs.answers = {Dialogs::Answer::Cancel};
        w<QAction>("N18")->trigger();
        // The question puts the name, passed through UserText::isolated, between quote marks.
        QCOMPARE(texts(), QStringList{message(0, 193) + QStringLiteral("\" ") +
                                      UserText::isolated(QStringLiteral("иван")) + QStringLiteral(" \" ?")});
        QCOMPARE(contactRows(), before);
        QCOMPARE(QApplication::focusWidget(), list());

        m_folder->dialogs.answers = {Dialogs::Answer::Ok};
        w<QAction>("N18")->trigger();
        // No remaining row may be Book row 1 or end with a foreign key of 1; sqlite_sequence rows
        // are skipped because their last field is a sequence value, not a contact ID.
        for (const QString& row : contactRows())
            QVERIFY2(row.startsWith(QLatin1String("sqlite_sequence:")) ||
                         (!row.startsWith(QLatin1String("Book:1|")) && !row.endsWith(QLatin1String("|1"))),
                     qPrintable(row));
        // The counts are SampleContacts minus contact 1's rows: cell 3−2, work 2−1, mail 2−1, home
        // 1−1 and ICQ 1−1.
        QCOMPARE(count(QStringLiteral("CellPhone")), 1);
        QCOMPARE(count(QStringLiteral("WorkPhone")), 1);
        QCOMPARE(count(QStringLiteral("Mail_Book")), 1);
        QCOMPARE(count(QStringLiteral("HomePhone")) + count(QStringLiteral("ICQ_Book")), 0);
        QCOMPARE(events(), (QStringList{message(0, 274), message(0, 268) + QStringLiteral("иван")}));
        QCOMPARE(backups().size(), 1);
        QCOMPARE(storedGroup(), 0);
        // The list in its own order again, without blank rows.
        QCOMPARE(listed(), (QStringList{"Ёжик", "Иванна", "Anna", "O'Brien"}));
        // After the deletion the first row, Ёжик, becomes current.
        QCOMPARE(current(), QStringLiteral("Ёжик"));
    }

    // With the only contact deleted, the list, panel fields and channel boxes are emptied, the
    // photo frame is hidden and the current contact ID goes to 0.
    void deletingTheLastContactEmptiesThePanel()
    {
        // The photo goes in as an SQLite blob literal built from the hex of a generated JPEG.
        start(0, QStringLiteral("INSERT INTO Book (Name, Surname, Photo) VALUES ('Последний', 'Контакт', X'%1');"
                                "INSERT INTO CellPhone (Cell_Phone, Book_CPhone) VALUES ('911', 1)")
                     .arg(QLatin1String(PhotoFixtures::encoded(QSize(40, 30), "JPG").toHex())));
        QVERIFY(w<PhotoFrame>("sImage1")->hasPicture());
        m_folder->dialogs.answers = {Dialogs::Answer::Ok};
        w<QAction>("N18")->trigger();
        QCOMPARE(listed(), QStringList{});
        // QStringList(8) is eight empty strings, one for each panel field.
        QCOMPARE(information(), QStringList(8));
        QCOMPARE(items("sComboBox13"), QStringList{});
        QVERIFY(!w<PhotoFrame>("sImage1")->isVisible());
        QCOMPARE(m_home->state().currentContactId, 0);
        QCOMPARE(count(QStringLiteral("Book")) + count(QStringLiteral("CellPhone")), 0);
    }

    // Each row installs an SQLite trigger that aborts with 'disk full': after the ICQ insert, the
    // last channel of a creation, or before the Book delete.
    void failedChangeLeavesTheBookAsItWas_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("create, at the last channel") << "create"
                                                     << "AFTER INSERT ON ICQ_Book";
        QTest::newRow("delete, at the contact row") << "delete"
                                                    << "BEFORE DELETE ON Book";
    }
    void failedChangeLeavesTheBookAsItWas()
    {
        QFETCH(QString, action);
        QFETCH(QString, trigger);
        start();
        m_home->database().exec(
            QStringLiteral("CREATE TRIGGER Refuse %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(trigger));
        select(QStringLiteral("иван"));
        const QStringList before = contactRows();
        if (action == QLatin1String("create")) {
            w<QAction>("N16")->trigger();
            typeText(w<QLineEdit>("sEdit30"), QStringLiteral("Половина"));
            // A cell phone and an ICQ name are filled in so that the creation reaches the ICQ
            // insert the trigger refuses.
            w<QLineEdit>("sEdit36")->setText(QStringLiteral("123"));
            w<QLineEdit>("sEdit40")->setText(QStringLiteral("icq"));
            w<QToolButton>("sSpeedButton92")->click();
        } else {
            m_folder->dialogs.answers = {Dialogs::Answer::Ok};
            w<QAction>("N18")->trigger();
        }
        // The last dialog is an error whose text carries the SQLite message.
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        QVERIFY(texts().last().contains(QStringLiteral("disk full")));
        QCOMPARE(contactRows(), before);
        QCOMPARE(events(), QStringList{});
        QCOMPARE(backups(), QStringList{});
        if (action == QLatin1String("create")) {
            // What the user typed waits for another try.
            QCOMPARE(bookPage(), QStringLiteral("NEW_BOOK"));
            QCOMPARE(w<QLineEdit>("sEdit30")->text(), QStringLiteral("Половина"));
        } else {
            // The refused delete leaves иван current, with both cell phones still listed.
            QCOMPARE(current(), QStringLiteral("иван"));
            QCOMPARE(items("sComboBox13").size(), 2);
        }
    }

    // With ClearBuff set to 1, each copy button puts the current value of its channel on the
    // clipboard and shows it in the status text. The CLEAR_BUFFER timer is left idle each time.
    void copyButtonsLeaveTheValueOnTheClipboard()
    {
        start();
        QVERIFY(Settings(m_folder->path()).setValue(Keys::ClearBuff, 1).ok());
        // R1 followed by N9 reopens the address book after the password book has read the changed
        // flag.
        w<QAction>("R1")->trigger(); // the password book reads the flag afresh
        w<QAction>("N9")->trigger();
        select(QStringLiteral("иван"));
        const struct
        {
            const char* button;
            QString value;
        } copies[] = {{"sSpeedButton99", "79160000000"},
                      {"sSpeedButton100", "84951111111"},
                      {"sSpeedButton101", "84952222222"},
                      {"sSpeedButton102", "ivan@example.ru"},
                      {"sSpeedButton103", "123456"}};
        // The buttons go in channel order (cell, home, work, mail, ICQ), each with the first value
        // from rowChangeShowsTheContact.
        for (const auto& copy : copies) {
            w<QToolButton>(copy.button)->click();
            QCOMPARE(Clipboard::text(), copy.value);
            QCOMPARE(w<QLabel>("statusText")->text(), message(0, 194) + copy.value);
            QVERIFY(!w<QTimer>("CLEAR_BUFFER")->isActive());
        }
        // An empty list copies an empty text.
        select(QStringLiteral("Ёжик"));
        // Ёжик has no ICQ entries, so the ICQ button copies an empty text.
        w<QToolButton>("sSpeedButton103")->click();
        QCOMPARE(Clipboard::text(), QString());
    }

    // Run in both languages, since the accessible names come from the catalogue.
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
        // The pages are visited in order: the list, then the new page through N16, then the edit
        // page, reached by leaving with sSpeedButton93 and opening N17 on the current row.
        for (const char* page : {"BOOK", "NEW_BOOK", "REDAKT_BOOK"}) {
            if (page == QByteArray("NEW_BOOK"))
                w<QAction>("N16")->trigger();
            if (page == QByteArray("REDAKT_BOOK")) {
                w<QToolButton>("sSpeedButton93")->click();
                w<QAction>("N17")->trigger();
            }
            QWidget* shown = w<QStackedWidget>("BOOKS_HOME")->currentWidget();
            QCOMPARE(shown->objectName(), QLatin1String(page));
            // unreachedByTab lists the page's controls that tab does not reach, and it must be
            // empty.
            QCOMPARE(unreachedByTab(shown), QStringList{});
            QSet<QString> buttonNames;
            for (QWidget* control : shown->findChildren<QWidget*>()) {
                // Hidden editors of the edit page are named when they are shown.
                if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() ||
                    control->window() != m_home.get() || !control->isVisibleTo(shown))
                    continue;
                QVERIFY2(!control->accessibleName().trimmed().isEmpty(), qPrintable(control->objectName()));
                // Tool buttons need distinct names. buttonNames collects every checked control's
                // name, so a tool button may not repeat any earlier control's name either.
                if (qobject_cast<QToolButton*>(control))
                    QVERIFY2(!buttonNames.contains(control->accessibleName()),
                             qPrintable(control->objectName() + QLatin1Char(' ') + control->accessibleName()));
                buttonNames.insert(control->accessibleName());
            }
        }
        // Each copy button names the list it copies.
        QCOMPARE(w<QToolButton>("sSpeedButton102")->accessibleName(),
                 message(language, 15) + QStringLiteral(": ") + message(language, 84));
        QCOMPARE(w<QLineEdit>("sEdit30")->accessibleName(), message(language, 72));
    }
};

// QTEST_MAIN builds the QApplication these widget tests need and runs every private slot, with
// each _data function feeding its test.
QTEST_MAIN(TestContacts)
#include "tst_contacts.moc"
