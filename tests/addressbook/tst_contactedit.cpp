// The page that edits a contact: its fields stored or left, its channel
// editors and its photo, driven as the user drives them.

#include "BookProbe.h"
#include "PhotoFixtures.h"
#include "TestSupport.h"
#include "WriteFault.h"

#include "addressbook/ContactEditPage.h"
#include "addressbook/PhotoEditor.h"
#include "addressbook/PhotoFrame.h"
#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/SafeFile.h"
#include "storage/ChannelStore.h"
#include "storage/ContactStore.h"
#include "storage/Database.h"
#include "ui/LanguageApplier.h"
#include "ui/UserText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using Channel = ChannelStore::Channel;

namespace {

// The controls of one channel editor by their names.
struct Editor
{
    const char* item; // in the channel menu
    // This is the channel whose stored values the tests compare with what the editor did.
    Channel channel;
    // These are object names that w() looks up under the page: the editor's outer group, its
    // choice, create and delete boxes, and the buttons and fields inside them.
    const char* editor;
    const char* chooseBox;
    const char* chooseCreate;
    const char* chooseDelete;
    const char* createBox;
    const char* createField;
    const char* createStore;
    const char* createCancel;
    const char* deleteBox;
    const char* deleteSelector;
    const char* deleteButton;
    const char* deleteCancel;
};

// There are five editors, one per Channel value, in the order the channel menu lists them. Each
// initializer follows the field order of Editor.
const Editor Cell{"N13",
                  Channel::CellPhone,
                  "sGroupBox80",
                  "sGroupBox82",
                  "sSpeedButton88",
                  "sSpeedButton87",
                  "sGroupBox83",
                  "sEdit59",
                  "sSpeedButton90",
                  "sSpeedButton89",
                  "sGroupBox81",
                  "sComboBox18",
                  "sSpeedButton86",
                  "sSpeedButton85"};
const Editor Home{"N14",
                  Channel::HomePhone,
                  "sGroupBox76",
                  "sGroupBox78",
                  "sSpeedButton66",
                  "sSpeedButton65",
                  "sGroupBox79",
                  "sEdit60",
                  "sSpeedButton64",
                  "sSpeedButton63",
                  "sGroupBox77",
                  "sComboBox19",
                  "sSpeedButton62",
                  "sSpeedButton36"};
const Editor Work{"N15",
                  Channel::WorkPhone,
                  "sGroupBox72",
                  "sGroupBox74",
                  "sSpeedButton70",
                  "sSpeedButton69",
                  "sGroupBox75",
                  "sEdit61",
                  "sSpeedButton72",
                  "sSpeedButton71",
                  "sGroupBox73",
                  "sComboBox20",
                  "sSpeedButton68",
                  "sSpeedButton67"};
const Editor Mail{"EMail1",         Channel::Mail, "sGroupBox67",    "sGroupBox70",    "sSpeedButton76",
                  "sSpeedButton75", "sGroupBox71", "sEdit62",        "sSpeedButton78", "sSpeedButton77",
                  "sGroupBox69",    "sComboBox21", "sSpeedButton74", "sSpeedButton73"};
const Editor Icq{"ICQ1",           Channel::Icq,  "sGroupBox68",    "sGroupBox66",    "sSpeedButton82",
                 "sSpeedButton81", "sGroupBox64", "sEdit63",        "sSpeedButton84", "sSpeedButton83",
                 "sGroupBox65",    "sComboBox25", "sSpeedButton80", "sSpeedButton79"};
// Data-driven tests iterate over this list. So do the checks that an action on one channel leaves
// every other channel empty.
const Editor* const AllEditors[] = {&Cell, &Home, &Work, &Mail, &Icq};

// Sets only name and surname; every other field keeps its default value.
ContactStore::Fields named(const QString& name, const QString& surname)
{
    ContactStore::Fields fields;
    fields.name = name;
    fields.surname = surname;
    return fields;
}

} // namespace

using namespace PhotoFixtures;

// Lets QTest data columns and QFETCH carry pointers to the constant Editor records.
Q_DECLARE_METATYPE(const Editor*)

class TestContactEdit final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<THome> m_home;
    // The page is built on *m_home, so cleanup destroys the page before the program and the
    // folder.
    std::unique_ptr<ContactEditPage> m_page;

    // The program with these contacts, and the edit page of the first.
    QList<qint64> start(const QList<ContactStore::Fields>& contacts, std::optional<int> language = std::nullopt)
    {
        // startProgram fills m_folder and m_home. qFatal ends the whole run, because no later step
        // can work without a running program.
        if (!startProgram(m_folder, m_home, language))
            qFatal("the program did not start");
        QList<qint64> ids;
        // Contacts are created through the store before the page exists, so ids come back in the
        // order of `contacts`.
        ContactStore store(m_home->database());
        for (const ContactStore::Fields& fields : contacts)
            ids << store.create(fields);
        m_page = std::make_unique<ContactEditPage>(*m_home);
        m_page->resize(900, 700);
        m_page->show();
        // Focus checks through QApplication::focusWidget rely on the page being the active window,
        // so start waits for that.
        m_page->activateWindow();
        if (!QTest::qWaitForWindowActive(m_page.get()))
            qFatal("the page did not become active");
        // The first contact is opened at once; with an empty list the page is left without a
        // contact.
        if (!ids.isEmpty() && !m_page->open(ids.first()))
            qFatal("the contact did not open");
        return ids;
    }

    template <class T> T* w(const char* name) { return childNamed<T>(m_page.get(), name); }
    QToolButton* button(const char* name) { return w<QToolButton>(name); }
    QStringList texts() const { return m_folder->dialogs.texts(); }
    // Precondition: at least one box was shown, since last() needs a non-empty list.
    Dialogs::Kind lastKind() const { return m_folder->dialogs.shown.last().kind; }
    QStringList values(Channel channel, qint64 contact) const
    {
        // Reads through a fresh ChannelStore on the same database, so checks see what was written
        // rather than what the page holds.
        return ChannelStore(m_home->database()).values(channel, contact);
    }
    QByteArray storedPhoto(qint64 contact) const { return ContactStore(m_home->database()).photo(contact); }
    // Every row of the address book's tables and the id counters, as text.
    QStringList addressRows() const
    {
        QStringList rows;
        // Each table is paired with the number of leading columns to read, and sqlite_sequence
        // holds SQLite's autoincrement counters. Comparing the whole list before and after an
        // action reveals any insert, update or counter change.
        const std::pair<const char*, int> tables[] = {{"Book", 11},          {"CellPhone", 3}, {"HomePhone", 3},
                                                      {"WorkPhone", 3},      {"Mail_Book", 3}, {"ICQ_Book", 3},
                                                      {"sqlite_sequence", 2}};
        for (const auto& [table, columns] : tables) {
            Statement s = m_home->database().prepare(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
            while (s.next()) {
                QStringList values;
                for (int column = 0; column < columns; ++column)
                    values << s.textAt(column);
                // Each row becomes "table:col0|col1|…", for example "CellPhone:" followed by its
                // three column texts joined by '|'.
                rows << QLatin1String(table) + u':' + values.join(u'|');
            }
        }
        return rows;
    }
    QStringList events() const { return BookProbe::events(m_home->eventLog()); }
    QStringList backups() const { return BookProbe::backups(m_folder->path()); }

    // Which of the editor's boxes are shown, and whether the channel menu is.
    QString shown(const Editor& e)
    {
        QStringList boxes;
        // The result reads, for example, "sGroupBox80,sGroupBox82" for Cell with its choice box
        // up. Names are listed in the order editor, choose, create, delete.
        for (const char* box : {e.editor, e.chooseBox, e.createBox, e.deleteBox}) {
            if (w<QGroupBox>(box)->isVisible())
                boxes << QLatin1String(box);
        }
        // Reported as "menu". The tests expect it to be shown exactly when no editor's boxes are.
        if (w<QGroupBox>("sGroupBox84")->isVisible())
            boxes << QStringLiteral("menu");
        return boxes.join(QLatin1Char(','));
    }
    // The channel menu pops up from its button; its item opens the editor.
    void openEditor(const Editor& e)
    {
        // The menu must be visible before the action is triggered. A failing QVERIFY here leaves
        // only this helper, and the calling test keeps running.
        button("sSpeedButton91")->click();
        auto* menu = w<QMenu>("REDAKT_BOOKS");
        QVERIFY(menu->isVisible());
        w<QAction>(e.item)->trigger();
        // Closed so that the next openEditor starts from a closed menu.
        menu->close();
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        QFile out(m_folder->file(name));
        // A short write ends the run, since later checks would read a partial fixture.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return out.fileName();
    }
    // Sets the photo from a file with these bytes through the set button.
    void setPhotoFrom(const QByteArray& bytes)
    {
        // Queues the path as the answer to the page's next open-file question, then clicks the set
        // button that asks it.
        m_folder->dialogs.openFiles.push_back(file(QStringLiteral("chosen.jpg"), bytes));
        button("sSpeedButton135")->click();
    }
    void verifyPhotoButtons(bool enabled)
    {
        // Delete (sSpeedButton134) and save (sSpeedButton133) follow whether a photo is stored.
        // Set stays enabled in every case.
        QCOMPARE(button("sSpeedButton134")->isEnabled(), enabled);
        QCOMPARE(button("sSpeedButton133")->isEnabled(), enabled);
        QVERIFY(button("sSpeedButton135")->isEnabled());
    }

    static void editorData()
    {
        // This shared _data runs a test once per channel editor, naming each row after its menu
        // item, for example "N13".
        QTest::addColumn<const Editor*>("editor");
        for (const Editor* e : AllEditors)
            QTest::newRow(e->item) << e;
    }

private slots:
    void cleanup()
    {
        // The page goes first because it was built on *m_home.
        m_page.reset();
        m_home.reset();
        m_folder.reset();
    }

    void openingFillsTheFieldsWithTheMenuShown()
    {
        // Comments are stored with CRLF line breaks; the memo check below expects them shown with
        // LF alone.
        ContactStore::Fields fields{.name = QStringLiteral("Анна"),
                                    .patronymic = QStringLiteral("Сергеевна"),
                                    .surname = QStringLiteral("Кузнецова"),
                                    .city = QStringLiteral("Тверь"),
                                    .street = QStringLiteral("Лесная"),
                                    .house = QStringLiteral("12"),
                                    .housing = QStringLiteral("3"),
                                    .apartment = QStringLiteral("45"),
                                    .comments = QStringLiteral("первая\r\nвторая")};
        // The second contact is opened over the first one that start already opened, so the page
        // has to move from one contact to another.
        const QList<qint64> ids = start({named(QStringLiteral("Пётр"), {}), fields});
        QVERIFY(m_page->open(ids[1]));
        QCOMPARE(m_home->state().currentContactId, ids[1]);
        const std::pair<const char*, QString> shownFields[] = {
            {"sEdit43", fields.name},    {"sEdit42", fields.patronymic}, {"sEdit41", fields.surname},
            {"sEdit44", fields.city},    {"sEdit45", fields.street},     {"sEdit46", fields.house},
            {"sEdit47", fields.housing}, {"sEdit48", fields.apartment}};
        // Each pair is a line edit's object name and the field it must show.
        for (const auto& [name, text] : shownFields)
            QCOMPARE(w<QLineEdit>(name)->text(), text);
        QCOMPARE(w<QPlainTextEdit>("sMemo5")->toPlainText(), QStringLiteral("первая\nвторая"));
        // On opening, every editor is closed and only the channel menu group shows.
        for (const Editor* e : AllEditors)
            QCOMPARE(shown(*e), QStringLiteral("menu"));
        QVERIFY(button("sSpeedButton98")->isEnabled());
        QVERIFY(button("sSpeedButton97")->isEnabled());
        // With no photo stored, the frame is hidden and only the set button is enabled.
        QVERIFY(!w<PhotoFrame>("sImage2")->isVisible());
        verifyPhotoButtons(false);

        QVERIFY(!m_page->open(ids[1] + 100)); // no such contact
    }

    void aChannelOpensItsEditorAlone_data() { editorData(); }
    void aChannelOpensItsEditorAlone()
    {
        QFETCH(const Editor*, editor);
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})});
        openEditor(*editor);
        QCOMPARE(shown(*editor), QString(QLatin1String(editor->editor) + u',' + QLatin1String(editor->chooseBox)));
        for (const Editor* other : AllEditors) {
            if (other != editor)
                QVERIFY(!w<QGroupBox>(other->editor)->isVisible());
        }
        QVERIFY(button(editor->chooseCreate)->isEnabled());
        QVERIFY(!button(editor->chooseDelete)->isEnabled()); // the contact has no value yet
        // While an editor is open, sSpeedButton98 (save, per theSaveButtonAfterAnEditorCloses) and
        // sSpeedButton97 (leave, per leavingWritesNothingFromTheFields) are both disabled.
        QVERIFY(!button("sSpeedButton98")->isEnabled());
        QVERIFY(!button("sSpeedButton97")->isEnabled());
        // Focus lands on create because delete is disabled while the contact has no value.
        QCOMPARE(QApplication::focusWidget(), button(editor->chooseCreate));

        button(editor->chooseCreate)->click();
        QCOMPARE(shown(*editor), QString(QLatin1String(editor->editor) + u',' + QLatin1String(editor->createBox)));
        QCOMPARE(QApplication::focusWidget(), w<QLineEdit>(editor->createField));
        // Store stays disabled while the create field is empty.
        QVERIFY(!button(editor->createStore)->isEnabled());
        button(editor->createCancel)->click();
        // Cancel closes the editor entirely and returns to the channel menu, not to the choice
        // box.
        QCOMPARE(shown(*editor), QStringLiteral("menu"));
        QCOMPARE(values(editor->channel, ids[0]), QStringList{});
        QCOMPARE(texts(), QStringList{});
    }

    void aValueIsCreatedAndDeletedThroughTheEditor_data() { editorData(); }
    void aValueIsCreatedAndDeletedThroughTheEditor()
    {
        QFETCH(const Editor*, editor);
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})});
        // A stored "777" enables delete and gives the new value a neighbour to be ordered against.
        ChannelStore(m_home->database()).add(editor->channel, ids[0], QStringLiteral("777"));
        // Phone channels get digits. Mail and Icq get a text with '@' and non-ASCII letters.
        const bool digits = editor->channel != Channel::Mail && editor->channel != Channel::Icq;
        const QString value = digits ? QStringLiteral("5550100") : QStringLiteral("Ёж@пример.рф");

        openEditor(*editor);
        QVERIFY(button(editor->chooseDelete)->isEnabled());
        button(editor->chooseCreate)->click();
        auto* field = w<QLineEdit>(editor->createField);
        typeText(field, QStringLiteral("  ") + value); // blanks never reach a phone number
        // Phone fields drop the two leading blanks while typing, but Mail and Icq fields keep
        // them. For those two channels the field is therefore retyped without blanks before
        // storing.
        QCOMPARE(field->text(), digits ? value : QStringLiteral("  ") + value);
        if (!digits) {
            field->clear();
            typeText(field, value);
        }
        QVERIFY(button(editor->createStore)->isEnabled());
        QTest::keyClick(field, Qt::Key_Return); // Enter creates as the button does

        QCOMPARE(values(editor->channel, ids[0]),
                 digits ? QStringList({value, QStringLiteral("777")}) : QStringList({QStringLiteral("777"), value}));
        // The single confirmation box wraps the value in a directional isolate between two
        // catalogue texts.
        QCOMPARE(texts(), QStringList{message(0, 203) + UserText::isolated(value) + message(0, 205)});
        QCOMPARE(lastKind(), Dialogs::Kind::Information);
        QCOMPARE(shown(*editor), QStringLiteral("menu"));
        // After storing, focus returns to the channel-menu button.
        QCOMPARE(QApplication::focusWidget(), button("sSpeedButton91"));
        // Written at once, without an archive or a log line.
        QCOMPARE(backups(), QStringList{});
        QCOMPARE(events(), QStringList{});

        openEditor(*editor);
        button(editor->chooseDelete)->click();
        QCOMPARE(shown(*editor), QString(QLatin1String(editor->editor) + u',' + QLatin1String(editor->deleteBox)));
        auto* selector = w<QComboBox>(editor->deleteSelector);
        QCOMPARE(QApplication::focusWidget(), selector);
        QStringList listed;
        for (int i = 0; i < selector->count(); ++i)
            listed << selector->itemText(i);
        QCOMPARE(listed, values(editor->channel, ids[0])); // ascending, the first chosen
        QCOMPARE(selector->currentIndex(), 0);
        // The value is chosen explicitly, because for Mail and Icq the first item is "777".
        selector->setCurrentIndex(listed.indexOf(value));
        button(editor->deleteButton)->click();
        // Only the chosen value is removed; the earlier "777" stays.
        QCOMPARE(values(editor->channel, ids[0]), QStringList{QStringLiteral("777")});
        QCOMPARE(texts().last(), message(0, 203) + UserText::isolated(value) + message(0, 204));
        QCOMPARE(lastKind(), Dialogs::Kind::Information);
        QCOMPARE(texts().size(), 2); // no confirmation
        QCOMPARE(shown(*editor), QStringLiteral("menu"));
        // Other channels were never touched.
        for (const Editor* other : AllEditors) {
            if (other != editor)
                QCOMPARE(values(other->channel, ids[0]), QStringList{});
        }
    }

    void aDuplicateInAnotherLetterCaseIsRefused_data()
    {
        // Each row stores a value and then types it again, in other letter case where the value
        // has letters. The warning id is 207 for mail and 206 for the other channels.
        QTest::addColumn<const Editor*>("editor");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("warning");
        QTest::newRow("cell phone") << &Cell << QStringLiteral("1234567") << QStringLiteral("1234567") << 206;
        QTest::newRow("work phone") << &Work << QStringLiteral("800") << QStringLiteral("800") << 206;
        QTest::newRow("e-mail, Latin") << &Mail << QStringLiteral("Ivan@Example.com")
                                       << QStringLiteral("ivan@EXAMPLE.COM") << 207;
        QTest::newRow("e-mail, Cyrillic")
            << &Mail << QStringLiteral("ПОЧТА@ПРИМЕР.РФ") << QStringLiteral("почта@пример.рф") << 207;
        // Case is ignored for Cyrillic too, Ё against ё included.
        QTest::newRow("ICQ, Cyrillic") << &Icq << QStringLiteral("НомерЁ") << QStringLiteral("номерё") << 206;
    }
    void aDuplicateInAnotherLetterCaseIsRefused()
    {
        QFETCH(const Editor*, editor);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(int, warning);
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})});
        ChannelStore(m_home->database()).add(editor->channel, ids[0], stored);
        // This snapshot of every row and counter is compared after the refusal to show that
        // nothing was written.
        const QStringList before = addressRows();

        openEditor(*editor);
        button(editor->chooseCreate)->click();
        auto* field = w<QLineEdit>(editor->createField);
        typeText(field, typed);
        button(editor->createStore)->click();

        // The refusal is a single warning box, and no confirmation follows it.
        QCOMPARE(texts(), QStringList{message(0, warning)});
        QCOMPARE(lastKind(), Dialogs::Kind::Warning);
        QCOMPARE(values(editor->channel, ids[0]), QStringList{stored});
        QCOMPARE(addressRows(), before);
        // The field is cleared and the create box stays for another try.
        QCOMPARE(field->text(), QString());
        QVERIFY(!button(editor->createStore)->isEnabled());
        QCOMPARE(shown(*editor), QString(QLatin1String(editor->editor) + u',' + QLatin1String(editor->createBox)));
        // Focus stays in the cleared field, ready for the next value.
        QCOMPARE(QApplication::focusWidget(), field);
    }

    void theSameValueIsAllowedElsewhere()
    {
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {}), named(QStringLiteral("Пётр"), {})});
        // One cell number is stored for the first contact only. Each create below repeats it, once
        // in another channel and once for another contact.
        ChannelStore(m_home->database()).add(Channel::CellPhone, ids[0], QStringLiteral("5551234"));
        const auto create = [&](const Editor& e) {
            openEditor(e);
            button(e.chooseCreate)->click();
            w<QLineEdit>(e.createField)->setText(QStringLiteral("5551234"));
            button(e.createStore)->click();
        };
        // The same contact, another channel.
        create(Home);
        // The same number is accepted as a home phone of the same contact.
        QCOMPARE(values(Channel::HomePhone, ids[0]), QStringList{QStringLiteral("5551234")});
        // Another contact, the same channel.
        QVERIFY(m_page->open(ids[1]));
        // The second contact is opened before creating, so the value goes to a different contact
        // in the same channel.
        create(Cell);
        QCOMPARE(values(Channel::CellPhone, ids[1]), QStringList{QStringLiteral("5551234")});
        QCOMPARE(values(Channel::CellPhone, ids[0]), QStringList{QStringLiteral("5551234")});
        // Both creations end with the confirming text, and no warning box appears, which the count
        // of two shows.
        for (const QString& text : texts())
            QVERIFY2(text.endsWith(message(0, 205)), qPrintable(text));
        QCOMPARE(texts().size(), 2);
    }

    void theSaveButtonAfterAnEditorCloses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("atOpen");
        QTest::addColumn<bool>("afterEditor");
        // At opening, save is enabled in all three rows. After an editor closes, only a name of
        // three letters or more keeps it enabled, even when a surname is present: "Ян" has two
        // letters and loses it, "Оля" has three and keeps it.
        QTest::newRow("surname only") << QString() << QStringLiteral("Иванов") << true << false;
        QTest::newRow("short first name and a surname")
            << QStringLiteral("Ян") << QStringLiteral("Сидоров") << true << false;
        QTest::newRow("first name") << QStringLiteral("Оля") << QString() << true << true;
    }
    void theSaveButtonAfterAnEditorCloses()
    {
        QFETCH(QString, name);
        QFETCH(QString, surname);
        QFETCH(bool, atOpen);
        QFETCH(bool, afterEditor);
        start({named(name, surname)});
        auto* save = button("sSpeedButton98");
        QCOMPARE(save->isEnabled(), atOpen);
        openEditor(Cell);
        QVERIFY(!save->isEnabled());
        button(Cell.chooseCreate)->click();
        button(Cell.createCancel)->click();
        QCOMPARE(save->isEnabled(), afterEditor);
        QVERIFY(button("sSpeedButton97")->isEnabled());

        // Typing in either name field applies the whole rule again.
        typeText(w<QLineEdit>("sEdit41"), QStringLiteral("а"));
        // Typing in the surname brings back the full rule, under which a non-empty surname is
        // enough.
        QCOMPARE(save->isEnabled(), true);
        w<QLineEdit>("sEdit41")->clear();
        // With the surname cleared, only the name's length counts. For example "Оля" (3 letters)
        // keeps save enabled, while "Ян" or an empty name disables it.
        QCOMPARE(save->isEnabled(), name.size() >= 3);
        w<QLineEdit>("sEdit43")->setText(QStringLiteral("Ли"));
        // The surname is empty here, so "Ли" (2 letters) disables save and "Лиз" (3) enables it
        // again.
        QVERIFY(!save->isEnabled());
        typeText(w<QLineEdit>("sEdit43"), QStringLiteral("з"));
        QVERIFY(save->isEnabled());
    }

    void savingStoresTheFieldsAndLogs()
    {
        ContactStore::Fields fields = named(QStringLiteral("Иван"), QStringLiteral("Сидоров"));
        fields.patronymic = QStringLiteral("Петрович");
        fields.city = QStringLiteral("Омск");
        const QList<qint64> ids = start({fields});
        ChannelStore(m_home->database()).add(Channel::Mail, ids[0], QStringLiteral("a@b.c"));
        QSignalSpy saved(m_page.get(), &ContactEditPage::saved);
        w<QLineEdit>("sEdit43")->setText(QStringLiteral("  Иоанн")); // leading blanks stay on this page
        w<QLineEdit>("sEdit42")->clear();
        // A long surname with a comma is stored whole.
        w<QLineEdit>("sEdit41")->setText(QStringLiteral("Сидоров-Петров, длинная фамилия без ограничения"));
        w<QLineEdit>("sEdit44")->clear();
        w<QLineEdit>("sEdit48")->setText(QStringLiteral("7"));
        // The memo's LF line break is stored as CRLF.
        w<QPlainTextEdit>("sMemo5")->setPlainText(QStringLiteral("строка\nещё"));
        button("sSpeedButton98")->click();

        const ContactStore::Contact contact = ContactStore(m_home->database()).contact(ids[0]);
        QCOMPARE(contact.fields.name, QStringLiteral("  Иоанн"));
        QCOMPARE(contact.fields.surname, QStringLiteral("Сидоров-Петров, длинная фамилия без ограничения"));
        QCOMPARE(contact.fields.apartment, QStringLiteral("7"));
        QCOMPARE(contact.fields.comments, QStringLiteral("строка\r\nещё"));
        // Emptied texts are stored as no value.
        Statement nulls = m_home->database().prepare(
            QStringLiteral("SELECT Patronymic IS NULL, City IS NULL, Street IS NULL FROM Book WHERE ID_Book = :ID"));
        // The bound parameter is written without its leading colon.
        nulls.bind("ID", ids[0]);
        QVERIFY(nulls.next());
        for (int column = 0; column < 3; ++column)
            QCOMPARE(nulls.integerAt(column), 1);
        // Saving the fields leaves the contact's channel values as they were.
        QCOMPARE(values(Channel::Mail, ids[0]), QStringList{QStringLiteral("a@b.c")});

        // There are two log lines in this order, and the second ends with the saved name, leading
        // blanks included.
        QCOMPARE(events(), QStringList({message(0, 269), message(0, 268) + QStringLiteral("  Иоанн")}));
        // One save makes one archive, and its name is compared as a fixed string.
        QCOMPARE(backups(), QStringList{QStringLiteral("BACKUP_9_5_7.zip")});
        QCOMPARE(texts(), QStringList{});
        QCOMPARE(saved.size(), 1);
        // The saved signal carries the contact id and the name as stored.
        QCOMPARE(saved[0][0].toLongLong(), ids[0]);
        QCOMPARE(saved[0][1].toString(), QStringLiteral("  Иоанн"));
    }

    // The engine refuses the write: the error box says why, nothing is kept,
    // logged or archived, and the page stays where it was.
    void aRefusedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("step");
        // Each row adds an SQLite trigger that aborts one kind of write with RAISE(ABORT). The
        // engine then fails that step's write, and its message is expected in the error box.
        QTest::newRow("save") << QStringLiteral("BEFORE UPDATE OF Name ON Book") << QStringLiteral("save");
        QTest::newRow("channel value") << QStringLiteral("BEFORE INSERT ON CellPhone") << QStringLiteral("cell");
        QTest::newRow("photo") << QStringLiteral("BEFORE UPDATE OF Photo ON Book") << QStringLiteral("photo");
    }
    void aRefusedWriteChangesNothing()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, step);
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), QStringLiteral("Сидоров"))});
        // The trigger's text 'refused here' is what the single error box must contain.
        m_home->database().exec(
            QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused here'); END").arg(trigger));
        const QStringList before = addressRows();
        const ContactStore::Contact stored = ContactStore(m_home->database()).contact(ids[0]);
        QSignalSpy saved(m_page.get(), &ContactEditPage::saved);

        if (step == QLatin1String("save")) {
            w<QLineEdit>("sEdit43")->setText(QStringLiteral("Иоанн"));
            button("sSpeedButton98")->click();
            QCOMPARE(w<QLineEdit>("sEdit43")->text(), QStringLiteral("Иоанн")); // the typing is not lost
        } else if (step == QLatin1String("cell")) {
            openEditor(Cell);
            button(Cell.chooseCreate)->click();
            w<QLineEdit>(Cell.createField)->setText(QStringLiteral("123"));
            button(Cell.createStore)->click();
            // A refused channel value leaves the create box up with the typed text, ready for
            // another try.
            QCOMPARE(shown(Cell), QString(QLatin1String(Cell.editor) + u',' + QLatin1String(Cell.createBox)));
            QCOMPARE(w<QLineEdit>(Cell.createField)->text(), QStringLiteral("123"));
        } else {
            // At 4000 bytes the photo is below the 30000-byte limit, so only the trigger refuses
            // it.
            setPhotoFrom(jpegOfSize(4000));
            QVERIFY(!w<PhotoFrame>("sImage2")->isVisible());
            verifyPhotoButtons(false);
        }
        QCOMPARE(texts().size(), 1);
        QVERIFY2(texts()[0].contains(QStringLiteral("refused here")), qPrintable(texts()[0]));
        QCOMPARE(lastKind(), Dialogs::Kind::Error);
        // Rows and counters are unchanged, so nothing from the refused step stays in any table.
        QCOMPARE(addressRows(), before);
        const ContactStore::Contact after = ContactStore(m_home->database()).contact(ids[0]);
        QCOMPARE(after.fields.name, stored.fields.name);
        QVERIFY(after.photo.isNull());
        QCOMPARE(values(Channel::CellPhone, ids[0]), QStringList{});
        // A refused write makes no log line, no archive and no saved signal.
        QCOMPARE(events(), QStringList{});
        QCOMPARE(backups(), QStringList{});
        QCOMPARE(saved.size(), 0);
    }

    void leavingWritesNothingFromTheFields()
    {
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), QStringLiteral("Сидоров"))});
        const QStringList before = addressRows();
        const ContactStore::Contact stored = ContactStore(m_home->database()).contact(ids[0]);
        QSignalSpy saved(m_page.get(), &ContactEditPage::saved);
        QSignalSpy left(m_page.get(), &ContactEditPage::left);
        w<QLineEdit>("sEdit41")->setText(QStringLiteral("Другой"));
        w<QLineEdit>("sEdit43")->setText(QStringLiteral("Иоанн"));
        // Leaving with sSpeedButton97 must not write the typed surname or name.
        button("sSpeedButton97")->click();

        const ContactStore::Contact after = ContactStore(m_home->database()).contact(ids[0]);
        QCOMPARE(after.fields.surname, stored.fields.surname);
        QCOMPARE(after.fields.name, stored.fields.name);
        QCOMPARE(addressRows(), before);
        QCOMPARE(events(), QStringList{});
        // The archive keeps what the editors and the photo wrote meanwhile.
        QCOMPARE(backups(), QStringList{QStringLiteral("BACKUP_9_5_7.zip")});
        QCOMPARE(saved.size(), 0);
        QCOMPARE(left.size(), 1);
        // The left signal carries the id and the name as typed on the page, not as stored.
        QCOMPARE(left[0][0].toLongLong(), ids[0]);
        QCOMPARE(left[0][1].toString(), QStringLiteral("Иоанн"));
    }

    void aPhotoUpToTheLimitIsStored_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        // These rows are the bounds of the photo limit: 30000 bytes is accepted and 30001 is
        // refused.
        QTest::newRow("30000 bytes") << 30000 << true;
        QTest::newRow("30001 bytes") << 30001 << false;
        QTest::newRow("small") << 2000 << true;
    }
    void aPhotoUpToTheLimitIsStored()
    {
        QFETCH(int, size);
        QFETCH(bool, accepted);
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})});
        // A 20×20 red JPEG is stored first, so a refused photo can be seen to leave it in place.
        const QByteArray earlier = encoded(QSize(20, 20), "JPG", Qt::red);
        QVERIFY(ContactStore(m_home->database()).setPhoto(ids[0], earlier));
        QVERIFY(m_page->open(ids[0]));
        QVERIFY(w<PhotoFrame>("sImage2")->hasPicture());

        const QByteArray photo = jpegOfSize(size);
        // The size must be exact, or the boundary rows would prove nothing.
        QCOMPARE(photo.size(), size);
        setPhotoFrom(photo);

        // Exactly one open-file question is asked, with the editor's file filter.
        QCOMPARE(m_folder->dialogs.fileQuestions.size(), 1);
        QCOMPARE(m_folder->dialogs.fileQuestions[0].filter, QLatin1String(PhotoEditor::FileFilter));
        if (accepted) {
            QCOMPARE(storedPhoto(ids[0]), photo);
            QCOMPARE(texts(), QStringList{message(0, 247)});
            QCOMPARE(lastKind(), Dialogs::Kind::Information);
        } else {
            QCOMPARE(storedPhoto(ids[0]), earlier);
            // The refusal text ends with CRLF.
            QCOMPARE(texts(), QStringList{message(0, 246) + QStringLiteral("\r\n")});
            QCOMPARE(lastKind(), Dialogs::Kind::Error);
        }
        // In both cases the frame shows a picture: the new one, or the earlier one kept.
        QVERIFY(w<PhotoFrame>("sImage2")->isVisible());
        QVERIFY(w<PhotoFrame>("sImage2")->hasPicture());
        verifyPhotoButtons(true);
        // Photo writes make neither an archive nor a log line.
        QCOMPARE(backups(), QStringList{});
        QCOMPARE(events(), QStringList{});
    }

    void aFileThatIsNoPhotoIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A PNG is refused although it decodes, so only JPEG is taken.
        QTest::newRow("PNG") << encoded(QSize(30, 30), "PNG");
        QTest::newRow("text") << QByteArray("just some words, no picture");
        QTest::newRow("empty") << QByteArray("");
        // Four signature bytes with nothing after them.
        QTest::newRow("a JPEG signature alone") << QByteArray("\xFF\xD8\xFF\xE0", 4);
        // A small valid JPEG whose header claims 60000×60000 pixels gets the same refusal as
        // non-pictures.
        QTest::newRow("claims 60000 x 60000") << withClaimedSize(encoded(QSize(64, 48), "JPG"), 60000, 60000);
    }
    void aFileThatIsNoPhotoIsRefused()
    {
        QFETCH(QByteArray, bytes);
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})});
        setPhotoFrom(bytes);
        // Every row gives the same single error box and stores nothing.
        QCOMPARE(texts(), QStringList{message(0, 349)});
        QCOMPARE(lastKind(), Dialogs::Kind::Error);
        QVERIFY(storedPhoto(ids[0]).isNull());
        QVERIFY(!w<PhotoFrame>("sImage2")->isVisible());
        verifyPhotoButtons(false);
    }

    void aFileThatCannotBeReadIsReported()
    {
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})});
        // m_folder->file gives a path inside the folder, and nothing is written there, so reading
        // the file fails.
        const QString missing = m_folder->file(QStringLiteral("gone.jpg"));
        m_folder->dialogs.openFiles.push_back(missing);
        button("sSpeedButton135")->click();
        QCOMPARE(texts().size(), 1);
        // The message starts with the catalogue text, CRLF, the path and CRLF. What follows is not
        // compared.
        QVERIFY2(texts()[0].startsWith(message(0, 350) + QStringLiteral("\r\n") + missing + QStringLiteral("\r\n")),
                 qPrintable(texts()[0]));
        QCOMPARE(lastKind(), Dialogs::Kind::Error);
        QVERIFY(storedPhoto(ids[0]).isNull());

        // Cancelling the dialog does nothing.
        button("sSpeedButton135")->click();
        // The answer queue is empty by now, so this second question is the cancelled one and adds
        // no box.
        QCOMPARE(texts().size(), 1);
    }

    void aPhotoIsSavedBackByteForByte()
    {
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})});
        // 12345 bytes, within the 30000-byte limit.
        const QByteArray photo = jpegOfSize(12345);
        setPhotoFrom(photo);
        QCOMPARE(storedPhoto(ids[0]), photo);

        // A name typed without an extension stays as typed.
        const QString target = m_folder->file(QStringLiteral("saved-photo"));
        m_folder->dialogs.saveFiles.push_back(target);
        button("sSpeedButton133")->click();
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The written file holds exactly the stored bytes.
        QCOMPARE(saved.readAll(), photo);
        QVERIFY(!QFile::exists(target + QStringLiteral(".jpg")));
        // The save question suggested "Image.jpg", yet the file keeps the name that was typed.
        QCOMPARE(m_folder->dialogs.fileQuestions.last().suggestedName, QStringLiteral("Image.jpg"));
        QCOMPARE(texts(), QStringList{message(0, 247)}); // saving says nothing

        // An existing file is replaced whole.
        QVERIFY(QFile::resize(target, 3));
        m_folder->dialogs.saveFiles.push_back(target);
        button("sSpeedButton133")->click();
        // Reopened so reading starts from the beginning of the rewritten file.
        saved.close();
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), photo);
    }

    void aFailedSaveKeepsTheOldFileAndSaysWhy()
    {
        start({named(QStringLiteral("Иван"), {})});
        setPhotoFrom(jpegOfSize(5000));
        const QString target = file(QStringLiteral("old.jpg"), QByteArray("old content"));
        m_folder->dialogs.saveFiles.push_back(target);
        {
            // While this fault object lives, the save is made to fail with this reason. The braces
            // end it before the checks read the file.
            const ScopedWriteFault fault(QStringLiteral("No space left on device"));
            button("sSpeedButton133")->click();
        }
        // The message is the catalogue text, CRLF, the path, CRLF and the reason.
        QCOMPARE(texts().last(),
                 message(0, 351) + QStringLiteral("\r\n") + target + QStringLiteral("\r\nNo space left on device"));
        QCOMPARE(lastKind(), Dialogs::Kind::Error);
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The old file keeps its bytes, so the failed save neither replaced nor truncated it.
        QCOMPARE(old.readAll(), QByteArray("old content"));
    }

    void deletingThePhoto()
    {
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})});
        QVERIFY(ContactStore(m_home->database()).setPhoto(ids[0], jpegOfSize(3000)));
        QVERIFY(m_page->open(ids[0]));
        verifyPhotoButtons(true);
        button("sSpeedButton134")->click();
        QVERIFY(storedPhoto(ids[0]).isNull());
        QCOMPARE(texts(), QStringList{message(0, 248)}); // no confirmation
        QCOMPARE(lastKind(), Dialogs::Kind::Information);
        QVERIFY(!w<PhotoFrame>("sImage2")->isVisible());
        verifyPhotoButtons(false);
        // After deleting, focus moves to set, the one photo button still enabled.
        QCOMPARE(QApplication::focusWidget(), button("sSpeedButton135"));
    }

    void aStoredPhotoThatDoesNotDecodeShowsTheNotice()
    {
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})});
        const QByteArray png = encoded(QSize(30, 30), "PNG");
        // A PNG placed in the store directly, which the page does not decode as a photo.
        QVERIFY(ContactStore(m_home->database()).setPhoto(ids[0], png));
        QVERIFY(m_page->open(ids[0]));
        QVERIFY(m_page->open(ids[0]));
        auto* frame = w<PhotoFrame>("sImage2");
        QVERIFY(frame->isVisible());
        QVERIFY(!frame->hasPicture());
        // The frame shows the notice text in place of a picture.
        QCOMPARE(frame->text(), message(0, 348));
        QCOMPARE(texts(), QStringList{}); // never a box
        // It can still be saved out as stored, or deleted.
        verifyPhotoButtons(true);
        const QString target = m_folder->file(QStringLiteral("out.png"));
        m_folder->dialogs.saveFiles.push_back(target);
        button("sSpeedButton133")->click();
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The stored bytes are saved out unchanged, although they never decoded.
        QCOMPARE(saved.readAll(), png);
    }

    void theHelpButtonOpensTheHelpPage()
    {
        start({named(QStringLiteral("Иван"), {})});
        button("sSpeedButton1")->click();
        // The help button opens PhotoEditor::HelpAddress, recorded in m_folder->desktop.opened.
        QCOMPARE(m_folder->desktop.opened, QStringList{QLatin1String(PhotoEditor::HelpAddress)});
    }

    void theChannelMenuPopsUpBelowItsButton()
    {
        start({named(QStringLiteral("Иван"), {})});
        auto* menuButton = button("sSpeedButton91");
        menuButton->setFocus();
        // Space on the focused button opens the menu from the keyboard.
        QTest::keyClick(menuButton, Qt::Key_Space);
        auto* menu = w<QMenu>("REDAKT_BOOKS");
        QVERIFY(menu->isVisible());
        // The menu's top-left corner is the button's bottom-left corner in global coordinates.
        QCOMPARE(menu->geometry().topLeft(), menuButton->mapToGlobal(QPoint(0, menuButton->height())));
        QStringList items;
        for (QAction* action : menu->actions())
            items << action->objectName();
        // The items appear in the same order as AllEditors.
        QCOMPARE(items, QStringList({"N13", "N14", "N15", "EMail1", "ICQ1"}));
        menu->close();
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
        const QList<qint64> ids = start({named(QStringLiteral("Иван"), {})}, language);
        ChannelStore(m_home->database()).add(Channel::Mail, ids[0], QStringLiteral("a@b.c"));
        // A mail value enables that editor's delete box, and a stored photo enables the photo
        // buttons, so both get checked.
        QVERIFY(ContactStore(m_home->database()).setPhoto(ids[0], jpegOfSize(3000)));
        QVERIFY(m_page->open(ids[0]));
        // LANG_SHOW switches the page to the language, and the window is awaited again before the
        // focus-based checks.
        LanguageApplier::LANG_SHOW(m_page.get(), language);
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));

        const auto verifyNamed = [&](const QString& where) {
            QSet<QString> buttonNames;
            for (QWidget* control : m_page->findChildren<QWidget*>()) {
                // Only visible, tab-focusable controls of the page's own window are checked,
                // skipping any with a focus proxy.
                if (!control->isVisible() || !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() ||
                    control->window() != m_page.get())
                    continue;
                const QString what = where + u' ' + control->objectName();
                QVERIFY2(!control->accessibleName().trimmed().isEmpty(), qPrintable(what));
                if (qobject_cast<QToolButton*>(control)) {
                    // No two tool buttons may share an accessible name.
                    QVERIFY2(!buttonNames.contains(control->accessibleName()), qPrintable(what));
                    buttonNames.insert(control->accessibleName());
                }
            }
        };
        QCOMPARE(unreachedByTab(m_page.get()), QStringList{});
        verifyNamed(QStringLiteral("menu"));
        // Translated names are compared with the catalogue for the chosen language.
        QCOMPARE(w<QLineEdit>("sEdit43")->accessibleName(), message(language, 72));
        QCOMPARE(w<QPlainTextEdit>("sMemo5")->accessibleName(), message(language, 10));
        QCOMPARE(w<QAction>("EMail1")->text(), message(language, 84));

        for (const Editor* e : AllEditors) {
            openEditor(*e);
            // For each editor the create box is checked, and the delete box too when it is
            // enabled. Only Mail has a value here, so Mail is the only editor whose delete box is
            // checked.
            for (const char* box : {e->chooseCreate, e->chooseDelete}) {
                const QString where = QLatin1String(e->item) + u' ' + QLatin1String(box);
                if (box == e->chooseCreate)
                    button(e->chooseCreate)->click();
                else if (button(e->chooseDelete)->isEnabled())
                    button(e->chooseDelete)->click();
                else
                    continue;
                QVERIFY2(unreachedByTab(m_page.get()).isEmpty(), qPrintable(where));
                verifyNamed(where);
                // Cancelling closes the editor, so it is reopened to start the next box from the
                // choice.
                button(box == e->chooseCreate ? e->createCancel : e->deleteCancel)->click();
                openEditor(*e);
            }
            // The choice box is checked once more. Create then cancel closes the editor before the
            // next one opens.
            QCOMPARE(unreachedByTab(m_page.get()), QStringList{});
            verifyNamed(QLatin1String(e->item));
            button(e->chooseCreate)->click();
            button(e->createCancel)->click();
        }
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets need.
QTEST_MAIN(TestContactEdit)
#include "tst_contactedit.moc"
