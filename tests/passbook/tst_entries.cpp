/*
 * Tests the create, edit and delete flows for whole entries. Each test starts the program on
 * SampleData with a two-word weak-password list and, unless told otherwise, with group ПОЧТА
 * stored as the current group. It then drives the New_Pass and Redakt_Pass pages through actions
 * N1, N2 and N3 and their named buttons. Outcomes are checked in four places: the table rows
 * through query and bookRows, the event log, the backup archives in the program folder, and the
 * recorded dialogs. A test presets dialog answers in dialogs.answers before the click that asks.
 * Failure tests add SQL triggers that abort one statement and expect the book, log and archives
 * untouched and the typed text kept.
 */
#include "BookProbe.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "ui/PasswordKeyboard.h"
#include "ui/StrengthMeter.h"
#include "storage/Database.h"
#include "ui/UserText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Two groups and two entries, each entry with one web and one mail address. Entry 1, in group 1,
// has a two-line comment stored with CRLF, which the edit page shows with a plain newline.
const QString SampleData = QStringLiteral(
    "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 4), ('BANKS', 150);"
    "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
    "(1, 'Gmail', 'l-gmail', 'p-gmail', 'first\r\nsecond', '10:00:00', '01.02.2026'),"
    "(2, 'Bank', 'l-bank', 'p-bank', '', '11:00:00', '02.02.2026');"
    "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://gmail.example', 1), ('http://bank.example', 2);"
    "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('me@gmail.example', 1), ('me@bank.example', 2)");

} // namespace

class TestEntries final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Reset in cleanup before m_folder, the folder this window was started on.
    std::unique_ptr<THome> m_home;

    // The program with the sample book, showing group ПОЧТА or all entries.
    void start(bool showGroup = true, int language = 0)
    {
        QVERIFY(startProgram(m_folder, m_home, language, [showGroup](const ProgramFolder& folder) {
            folder.sql(SampleData);
            // The list the save checks passwords against. aWeakPasswordIsQuestioned relies on
            // пароль being on it, in a different letter case from what it types.
            BookProbe::writeWeakList(folder.path(), {QStringLiteral("qwerty"), QStringLiteral("пароль")});
            if (showGroup) {
                const Settings settings(folder.path());
                // Inside this lambda, QVERIFY returns from the lambda only.
                QVERIFY(settings.setValue(Keys::Gruppa, 1).ok());
                QVERIFY(settings.setValue(Keys::NameGruppa, QStringLiteral("ПОЧТА")).ok());
            }
        }));
    }

    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    // Object name of the stacked widget's current page: Pass_Page for the list, New_Pass or
    // Redakt_Pass for the create and edit pages.
    QString currentPage() { return w<QStackedWidget>("sPageControl1")->currentWidget()->objectName(); }
    // The tests below expect sPanel2 to be disabled while a create or edit page is open and
    // enabled again on the list page.
    bool titlePanelEnabled() { return w<QFrame>("sPanel2")->isEnabled(); }
    QAbstractItemView* grid() { return w<QAbstractItemView>("sDBGrid1"); }
    QString currentAccount() { return grid()->currentIndex().data().toString(); }
    QStringList texts() const { return m_folder->dialogs.texts(); }
    QStringList bookRows() { return BookProbe::rows(m_home->database()); }
    QStringList events() { return BookProbe::events(m_home->eventLog()); }
    QStringList backups() { return BookProbe::backups(m_folder->path()); }

    // The rows of a query, their first `columns` columns joined by '|'.
    QStringList query(const QString& sql, int columns = 8)
    {
        QStringList rows;
        Statement s = m_home->database().prepare(sql);
        while (s.next()) {
            QStringList values;
            for (int column = 0; column < columns; ++column)
                values << s.textAt(column);
            // Trims only the tail: a blank value in the middle stays, so a, "", b joins as a||b.
            while (!values.isEmpty() && values.last().isEmpty())
                values.removeLast();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    void selectAccount(const QString& account)
    {
        auto* model = grid()->model();
        // Makes current the last row whose first column equals account. The compare after the loop
        // fails if no row matched.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == account)
                grid()->setCurrentIndex(model->index(row, 0));
        }
        QCOMPARE(currentAccount(), account);
    }
    void chooseGroup(const char* selector, const QString& name)
    {
        auto* groups = w<QComboBox>(selector);
        // findText gives -1 for an unknown name, which clears the selection, so the following
        // compare then fails.
        groups->setCurrentIndex(groups->findText(name));
        QCOMPARE(groups->currentText(), name);
    }
    // The create page opened and filled; the web field keeps "http://" unless given.
    void fillNewEntry(const QString& account, const QString& password, const QString& web = {},
                      const QString& mail = {})
    {
        w<QAction>("N1")->trigger();
        QCOMPARE(currentPage(), QStringLiteral("New_Pass"));
        w<QLineEdit>("sEdit6")->setText(account);
        w<QLineEdit>("sEdit5")->setText(QStringLiteral("login"));
        w<QLineEdit>("sEdit4")->setText(password);
        w<QLineEdit>("sEdit7")->setText(mail);
        if (!web.isEmpty())
            w<QLineEdit>("sEdit8")->setText(web);
    }
    // Formats the time of the given instant with TimeText::longTime; creatingAnEntry compares it
    // with the Clock column.
    static QString today(const QDateTime& at) { return TimeText::longTime(at.time()); }

private slots:
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    void creatingAnEntry()
    {
        start();
        w<QAction>("N1")->trigger();
        QCOMPARE(currentPage(), QStringLiteral("New_Pass"));
        QVERIFY(!titlePanelEnabled());
        // The group selector opens on the group shown in the grid, and it lists both sample
        // groups.
        QCOMPARE(w<QComboBox>("sComboBox2")->currentText(), QStringLiteral("ПОЧТА"));
        QCOMPARE(w<QComboBox>("sComboBox2")->count(), 2);
        QCOMPARE(w<QLineEdit>("sEdit8")->text(), QStringLiteral("http://"));
        QCOMPARE(QApplication::focusWidget(), w<QLineEdit>("sEdit6"));

        auto* account = w<QLineEdit>("sEdit6");
        auto* store = w<QToolButton>("sSpeedButton20");
        typeText(account, QStringLiteral("  Я"));
        QCOMPARE(account->text(), QStringLiteral("Я")); // blanks dropped as typed
        // With two characters typed, store is still disabled. Once the rest of the name is typed
        // it becomes enabled, with the quotes kept as typed.
        typeText(account, QStringLiteral("н"));
        QVERIFY(!store->isEnabled());
        typeText(account, QStringLiteral("декс 'почта' \"2\""));
        QVERIFY(store->isEnabled());
        // On the create page, setText keeps the login's leading blanks and they are stored as
        // given. The edit page's login field drops them, as editingAnEntry shows.
        w<QLineEdit>("sEdit5")->setText(QStringLiteral("  ivan"));
        w<QLineEdit>("sEdit4")->setText(QStringLiteral("Kx9!long pass"));
        // The comment's LF is stored as CRLF, matching the sample data's form.
        w<QPlainTextEdit>("sMemo1")->setPlainText(QStringLiteral("one\ntwo"));
        w<QLineEdit>("sEdit7")->setText(QStringLiteral("ivan@yandex.example"));
        w<QLineEdit>("sEdit8")->setText(QStringLiteral("HTTPS://yandex.example"));
        store->click();

        const QString name = QStringLiteral("Яндекс 'почта' \"2\"");
        const QDateTime at = m_folder->clock.time;
        // ID 3 follows the two sample entries. The row holds group 1, the name with its quotes,
        // the login with its blanks, the password, the comment with CRLF, then the time and date
        // of the test clock.
        QCOMPARE(query(QStringLiteral("SELECT * FROM Pass WHERE ID_Pass = 3")),
                 QStringList{QStringLiteral("3|1|") + name + QStringLiteral("|  ivan|Kx9!long pass|one\r\ntwo|") +
                             today(at) + QLatin1Char('|') + TimeText::shortDate(at.date())});
        QCOMPARE(query(QStringLiteral("SELECT Name_Web FROM Web_Pass WHERE SvyzW_Pass = 3")),
                 QStringList{QStringLiteral("HTTPS://yandex.example")});
        QCOMPARE(query(QStringLiteral("SELECT Name_Mail FROM Mail_Pass WHERE SvyzM_Pass = 3")),
                 QStringList{QStringLiteral("ivan@yandex.example")});
        // Two log lines: a catalogue line, then a second catalogue line with the entry's name
        // appended.
        QCOMPARE(events(), (QStringList{message(0, 258), message(0, 259) + name}));
        // The create makes exactly one archive, with this name, in the program folder.
        QCOMPARE(backups(), QStringList{QStringLiteral("BACKUP_9_5_7.zip")});
        QCOMPARE(texts(), QStringList{});

        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(w<QLabel>("sPanel13")->text(), QStringLiteral("ПОЧТА"));
        // The count panel shows 2 (the sample Gmail and the new entry) between two catalogue
        // texts.
        QCOMPARE(w<QLabel>("sPanel29")->text(), message(0, 216) + QStringLiteral("2") + message(0, 217));
        QCOMPARE(grid()->model()->rowCount(), 2);
        QCOMPARE(currentAccount(), name);
        QCOMPARE(w<QLineEdit>("sEdit19")->text(), QStringLiteral("  ivan"));
        QCOMPARE(w<QComboBox>("sComboBox7")->currentText(), QStringLiteral("HTTPS://yandex.example"));
        // Back on the list, the new entry is the current row and focus is on the grid.
        QCOMPARE(QApplication::focusWidget(), grid());
    }

    void aBareEntryGetsTheWebPrefixAndNoMail()
    {
        start();
        fillNewEntry(QStringLiteral("bare"), QStringLiteral("Zq81-long"));
        w<QToolButton>("sSpeedButton20")->click();
        QCOMPARE(query(QStringLiteral("SELECT Name_Web FROM Web_Pass WHERE SvyzW_Pass = 3")),
                 QStringList{QStringLiteral("http://")});
        QCOMPARE(query(QStringLiteral("SELECT count(*) FROM Mail_Pass WHERE SvyzM_Pass = 3")), QStringList{"0"});
    }

    void theNewEntryIsCurrentBesideANamesake()
    {
        start();
        fillNewEntry(QStringLiteral("Gmail"), QStringLiteral("Zq81-long"), {}, QStringLiteral("second@x.example"));
        w<QToolButton>("sSpeedButton20")->click();
        QCOMPARE(grid()->model()->rowCount(), 2);
        QCOMPARE(currentAccount(), QStringLiteral("Gmail"));
        QCOMPARE(w<QComboBox>("sComboBox6")->currentText(), QStringLiteral("second@x.example"));
    }

    void aNewEntryGoesToTheChosenGroup()
    {
        start(false);
        fillNewEntry(QStringLiteral("Visa card"), QStringLiteral("Zq81-long"));
        QCOMPARE(w<QComboBox>("sComboBox2")->currentIndex(), -1); // all entries were shown
        chooseGroup("sComboBox2", QStringLiteral("BANKS"));
        w<QToolButton>("sSpeedButton20")->click();
        QCOMPARE(query(QStringLiteral("SELECT Svyz_Gruppa FROM Pass WHERE Akkaunt = 'Visa card'")), QStringList{"2"});
        QCOMPARE(w<QLabel>("sPanel13")->text(), QStringLiteral("BANKS"));
        QCOMPARE(currentAccount(), QStringLiteral("Visa card"));
        // The group shown after a new entry is not stored as the current group.
        QCOMPARE(Settings(m_folder->path()).value(Keys::Gruppa), 0);
    }

    void aNewEntryWithoutAGroupIsRefused()
    {
        start(false);
        fillNewEntry(QStringLiteral("orphan"), QStringLiteral("Zq81-long"));
        const QStringList before = bookRows();
        w<QToolButton>("sSpeedButton20")->click();
        QCOMPARE(texts(), QStringList{message(0, 238)});
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Information);
        QCOMPARE(bookRows(), before);
        QCOMPARE(currentPage(), QStringLiteral("New_Pass"));
        QCOMPARE(w<QLineEdit>("sEdit6")->text(), QStringLiteral("orphan"));
    }

    // The first group of a new book is made, and the book then shows all
    // entries: a new entry is offered that group, not an empty selector.
    void theOnlyGroupIsOfferedForANewEntry()
    {
        // Starts with no sample data. N5, sEdit1 and sSpeedButton13 make a group, whose typed name
        // is stored upper-cased, as FIRST below shows.
        QVERIFY(startProgram(m_folder, m_home, 0));
        w<QAction>("N5")->trigger();
        QTest::keyClicks(w<QLineEdit>("sEdit1"), "first");
        w<QToolButton>("sSpeedButton13")->click();
        QCOMPARE(w<QLabel>("sPanel13")->text(), message(0, 251));
        w<QAction>("N1")->trigger();
        QCOMPARE(w<QComboBox>("sComboBox2")->currentText(), QStringLiteral("FIRST"));
        QCOMPARE(QApplication::focusWidget(), w<QLineEdit>("sEdit6"));
    }

    void theWebAddressIsChecked_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        for (const char* prefix : {"http://", "Http://", "HTTP://", "Https://", "HTTPS://", "https://"})
            QTest::newRow(prefix) << QString::fromLatin1(prefix) + QStringLiteral("site.example") << true;
        QTest::newRow("hTTp://") << QStringLiteral("hTTp://site.example") << false;
        QTest::newRow("HTTPs://") << QStringLiteral("HTTPs://site.example") << false;
        QTest::newRow("a bare host") << QStringLiteral("site.example") << false;
        QTest::newRow("the prefix after other text") << QStringLiteral("see https://site.example") << false;
        QTest::newRow("a leading blank") << QStringLiteral(" https://site.example") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void theWebAddressIsChecked()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        start();
        fillNewEntry(QStringLiteral("site"), QStringLiteral("Zq81-long"), {}, QStringLiteral("a@b.example"));
        w<QLineEdit>("sEdit8")->setText(address);
        const QStringList before = bookRows();
        w<QToolButton>("sSpeedButton20")->click();
        if (accepted) {
            QCOMPARE(query(QStringLiteral("SELECT Name_Web FROM Web_Pass WHERE SvyzW_Pass = 3")), QStringList{address});
            QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
            return;
        }
        QCOMPARE(texts(), QStringList{message(0, 239)});
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Warning);
        QCOMPARE(w<QLineEdit>("sEdit8")->text(), QStringLiteral("http://"));
        QCOMPARE(bookRows(), before);
        QCOMPARE(events(), QStringList{});
        QCOMPARE(currentPage(), QStringLiteral("New_Pass"));
        QCOMPARE(w<QLineEdit>("sEdit7")->text(), QStringLiteral("a@b.example"));
    }

    void aWeakPasswordIsQuestioned_data()
    {
        // Yes clears the password and stays on the page, No stores the weak password anyway, and
        // Cancel leaves it as typed without storing. Each answer runs on both pages.
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stored");
        for (const char* page : {"New_Pass", "Redakt_Pass"}) {
            const QByteArray name(page);
            QTest::newRow(QByteArray(name + ", change it").constData())
                << QString::fromLatin1(page) << int(Dialogs::Answer::Yes) << false;
            QTest::newRow(QByteArray(name + ", keep it").constData())
                << QString::fromLatin1(page) << int(Dialogs::Answer::No) << true;
            QTest::newRow(QByteArray(name + ", box closed").constData())
                << QString::fromLatin1(page) << int(Dialogs::Answer::Cancel) << false;
        }
    }
    void aWeakPasswordIsQuestioned()
    {
        QFETCH(QString, page);
        QFETCH(int, answer);
        QFETCH(bool, stored);
        start();
        const bool creating = page == QStringLiteral("New_Pass");
        const char* passwordField = creating ? "sEdit4" : "sEdit3";
        if (creating) {
            // Empty password here; the weak one is set below for both pages alike.
            fillNewEntry(QStringLiteral("weakling"), QString());
        } else {
            selectAccount(QStringLiteral("Gmail"));
            w<QAction>("N2")->trigger();
        }
        // On the list in another letter case.
        w<QLineEdit>(passwordField)->setText(QStringLiteral("ПаРоЛь"));
        const QStringList before = bookRows();
        // The answer the recorded dialogs will give to the question about the weak password.
        m_folder->dialogs.answers = {Dialogs::Answer(answer)};
        w<QToolButton>(creating ? "sSpeedButton20" : "sSpeedButton22")->click();

        // The question comes first, as a catalogue text with a trailing CRLF.
        QCOMPARE(texts().first(), message(0, 237) + QStringLiteral("\r\n"));
        if (stored) {
            QCOMPARE(query(QStringLiteral("SELECT count(*) FROM Pass WHERE Password = 'ПаРоЛь'")), QStringList{"1"});
            QCOMPARE(events().size(), 2);
            QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
            return;
        }
        QCOMPARE(bookRows(), before);
        QCOMPARE(events(), QStringList{});
        QCOMPARE(backups(), QStringList{});
        QCOMPARE(currentPage(), page);
        // Only Yes empties the field; Cancel keeps the typed text.
        const bool cleared = answer == int(Dialogs::Answer::Yes);
        QCOMPARE(w<QLineEdit>(passwordField)->text(), cleared ? QString() : QStringLiteral("ПаРоЛь"));
    }

    void aMissingWeakListStopsTheSaveBeforeAnyWrite()
    {
        start();
        QVERIFY(QFile::remove(m_folder->file(QStringLiteral("Pass.bd"))));
        fillNewEntry(QStringLiteral("listless"), QStringLiteral("Zq81-long"));
        const QStringList before = bookRows();
        w<QToolButton>("sSpeedButton20")->click();
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        QVERIFY(texts().last().contains(m_folder->file(QStringLiteral("Pass.bd"))));
        QCOMPARE(bookRows(), before);
        QCOMPARE(currentPage(), QStringLiteral("New_Pass"));
        QCOMPARE(w<QLineEdit>("sEdit4")->text(), QStringLiteral("Zq81-long"));
    }

    void cancellingCreationWritesNothing()
    {
        start();
        fillNewEntry(QStringLiteral("never"), QStringLiteral("Zq81-long"));
        const QStringList before = bookRows();
        w<QToolButton>("sSpeedButton19")->click();
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(bookRows(), before);
        QCOMPARE(events(), QStringList{});
    }

    void enterMovesThroughTheFields_data()
    {
        // Each Return moves focus to the next name. The last name repeats because Return on the
        // final field keeps focus there rather than storing.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("New_Pass") << QStringLiteral("New_Pass")
                                  << QStringList{"sEdit6", "sEdit5", "sEdit4", "sEdit7", "sEdit8", "sEdit8"};
        QTest::newRow("Redakt_Pass") << QStringLiteral("Redakt_Pass")
                                     << QStringList{"sEdit10", "sEdit9", "sEdit3", "sEdit3"};
    }
    void enterMovesThroughTheFields()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, chain);
        start();
        w<QAction>(page == QStringLiteral("New_Pass") ? "N1" : "N2")->trigger();
        // Focus is put on the chain's first field explicitly, since the test does not rely on
        // where the page puts it.
        QWidget* field = w<QWidget>(chain.first().toLatin1().constData());
        field->setFocus();
        for (const QString& next : chain.mid(1)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
        QCOMPARE(currentPage(), page); // Enter stores nothing
        // Still the two sample entries: no Return in the chain created one.
        QCOMPARE(query(QStringLiteral("SELECT count(*) FROM Pass")), QStringList{"2"});
    }

    void theGroupSelectorsIgnoreTypedLetters()
    {
        start();
        w<QAction>("N1")->trigger();
        auto* groups = w<QComboBox>("sComboBox2");
        QCOMPARE(groups->currentText(), QStringLiteral("ПОЧТА"));
        QTest::keyClicks(groups, QStringLiteral("B"));
        QCOMPARE(groups->currentText(), QStringLiteral("ПОЧТА"));
        QTest::keyClick(groups, Qt::Key_Down); // the list itself still moves
        QCOMPARE(groups->currentText(), QStringLiteral("BANKS"));
    }

    void editingAnEntry()
    {
        start();
        selectAccount(QStringLiteral("Gmail"));
        w<QAction>("N2")->trigger();
        QCOMPARE(currentPage(), QStringLiteral("Redakt_Pass"));
        QVERIFY(!titlePanelEnabled());
        QCOMPARE(w<QLineEdit>("sEdit10")->text(), QStringLiteral("Gmail"));
        QCOMPARE(w<QLineEdit>("sEdit9")->text(), QStringLiteral("l-gmail"));
        QCOMPARE(w<QLineEdit>("sEdit3")->text(), QStringLiteral("p-gmail"));
        QCOMPARE(w<QPlainTextEdit>("sMemo2")->toPlainText(), QStringLiteral("first\nsecond"));
        QCOMPARE(w<QComboBox>("sComboBox3")->currentText(), QStringLiteral("ПОЧТА"));

        auto* account = w<QLineEdit>("sEdit10");
        // An empty account disables store.
        account->clear();
        QVERIFY(!w<QToolButton>("sSpeedButton22")->isEnabled());
        // The leading blank is dropped as typed, and the blank inside the name is kept.
        typeText(account, QStringLiteral(" Gmail ру"));
        QCOMPARE(account->text(), QStringLiteral("Gmail ру"));
        w<QLineEdit>("sEdit9")->setText(QStringLiteral("  new-login"));
        QCOMPARE(w<QLineEdit>("sEdit9")->text(), QStringLiteral("new-login"));
        w<QLineEdit>("sEdit3")->setText(QStringLiteral("Zq81-long"));
        w<QPlainTextEdit>("sMemo2")->setPlainText(QStringLiteral("first\nsecond\nthird"));
        chooseGroup("sComboBox3", QStringLiteral("BANKS"));
        w<QToolButton>("sSpeedButton22")->click();

        // An edit keeps the original Clock and Data values, while the group changes to 2 and the
        // comment's newlines are stored as CRLF.
        QCOMPARE(query(QStringLiteral("SELECT * FROM Pass WHERE ID_Pass = 1")),
                 QStringList{QStringLiteral("1|2|Gmail ру|new-login|Zq81-long|first\r\nsecond\r\nthird|"
                                            "10:00:00|01.02.2026")});
        // Its addresses stay with it.
        QCOMPARE(query(QStringLiteral("SELECT count(*) FROM Web_Pass WHERE SvyzW_Pass = 1")), QStringList{"1"});
        // The first log line differs from the one for a create; the second uses the same catalogue
        // text followed by the new name.
        QCOMPARE(events(), (QStringList{message(0, 262), message(0, 259) + QStringLiteral("Gmail ру")}));
        QCOMPARE(backups(), QStringList{QStringLiteral("BACKUP_9_5_7.zip")});
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(w<QLabel>("sPanel13")->text(), QStringLiteral("BANKS"));
        QCOMPARE(grid()->model()->rowCount(), 2);
        QCOMPARE(currentAccount(), QStringLiteral("Gmail ру"));
        QCOMPARE(w<QLineEdit>("sEdit19")->text(), QStringLiteral("new-login"));
    }

    void valuesLongerThanTheFieldsSurviveAnEdit()
    {
        start();
        const QString account = QString(40, QLatin1Char('a'));
        const QString password = QStringLiteral("Zq81-") + QString(30, QLatin1Char('x'));
        const QString web = QStringLiteral("https://") + QString(160, QLatin1Char('w'));
        // The values contain no quote characters, so inserting them with arg keeps the SQL well
        // formed.
        m_home->database().exec(
            QStringLiteral("UPDATE Pass SET Akkaunt = '%1', Password = '%2' WHERE ID_Pass = 1").arg(account, password));
        m_home->database().exec(QStringLiteral("UPDATE Web_Pass SET Name_Web = '%1' WHERE SvyzW_Pass = 1").arg(web));
        w<QAction>("N2")->trigger();
        QCOMPARE(w<QLineEdit>("sEdit10")->text(), account);
        QCOMPARE(w<QLineEdit>("sEdit3")->text(), password);
        w<QLineEdit>("sEdit9")->setText(QStringLiteral("changed"));
        w<QToolButton>("sSpeedButton22")->click();
        QCOMPARE(query(QStringLiteral("SELECT Akkaunt, Logined, Password FROM Pass WHERE ID_Pass = 1"), 3),
                 QStringList{account + QStringLiteral("|changed|") + password});

        // An address is shown whole for its edit, while a new one keeps the limit.
        w<QAction>("N2")->trigger();
        // Web area controls: sSpeedButton48 opens the edit box, sSpeedButton40 cancels it,
        // sSpeedButton49 opens the create box, and sEdit15 is its field.
        w<QToolButton>("sSpeedButton48")->click();
        QCOMPARE(w<QLineEdit>("sEdit11")->text(), web);
        w<QToolButton>("sSpeedButton40")->click();
        w<QToolButton>("sSpeedButton49")->click();
        QApplication::clipboard()->setText(web);
        w<QLineEdit>("sEdit15")->paste();
        QCoreApplication::processEvents();
        QCOMPARE(w<QLineEdit>("sEdit15")->text(), QStringLiteral("http://"));
        QCOMPARE(texts().last(), message(0, 358).arg(150));
    }

    // A password pasted from a generator or a site is stored as it was
    // pasted, up to 128 characters; a longer paste is refused with the limit.
    void aPastedPasswordIsStoredWholeOrRefused_data()
    {
        // The action that opens the page, the password field on it, and its store button.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("store");
        QTest::newRow("new entry") << "N1"
                                   << "sEdit4"
                                   << "sSpeedButton20";
        QTest::newRow("edited entry") << "N2"
                                      << "sEdit3"
                                      << "sSpeedButton22";
    }
    void aPastedPasswordIsStoredWholeOrRefused()
    {
        QFETCH(QString, action);
        QFETCH(QString, field);
        QFETCH(QString, store);
        start();
        w<QAction>(qPrintable(action))->trigger();
        if (action == QLatin1String("N1"))
            w<QLineEdit>("sEdit6")->setText(QStringLiteral("pasted"));
        auto* password = w<QLineEdit>(qPrintable(field));
        password->clear();
        // A paste of 129 characters is refused whole. The field stays empty, and the message names
        // the limit of 128.
        QApplication::clipboard()->setText(QStringLiteral("x").repeated(129));
        password->paste();
        QCoreApplication::processEvents();
        QCOMPARE(password->text(), QString());
        QCOMPARE(texts(), QStringList{message(0, 358).arg(128)});

        // 32 symbols, one emoji and 95 letters make 128 characters but 129 UTF-16 units. Being
        // accepted shows that the limit counts characters, not units.
        const QString pasted = QStringLiteral("Vq7#kR2!mZ9$wX4@pL6&nB3*tY8%cJ5^") + QString::fromUtf8("😀") +
                               QStringLiteral("y").repeated(95);
        // A trailing newline from the clipboard does not reach the field, as the compare below
        // shows.
        QApplication::clipboard()->setText(pasted + QStringLiteral("\n"));
        password->paste();
        QCOMPARE(password->text(), pasted);
        w<QToolButton>(qPrintable(store))->click();
        QCOMPARE(query(QStringLiteral("SELECT Password FROM Pass WHERE Password LIKE 'Vq7%'"), 1), QStringList{pasted});
    }

    void anEditWithoutAGroupIsRefused()
    {
        start(false);
        selectAccount(QStringLiteral("Bank"));
        w<QAction>("N2")->trigger();
        QCOMPARE(w<QComboBox>("sComboBox3")->currentIndex(), -1);
        w<QLineEdit>("sEdit10")->setText(QStringLiteral("Bank 2"));
        const QStringList before = bookRows();
        w<QToolButton>("sSpeedButton22")->click();
        QCOMPARE(texts(), QStringList{message(0, 238)});
        QCOMPARE(bookRows(), before);
        QCOMPARE(currentPage(), QStringLiteral("Redakt_Pass"));
    }

    void leavingTheEditPageKeepsTheFieldsButShowsNewAddresses()
    {
        start();
        selectAccount(QStringLiteral("Gmail"));
        w<QAction>("N2")->trigger();
        w<QLineEdit>("sEdit10")->setText(QStringLiteral("Bank"));
        w<QToolButton>("sSpeedButton49")->click();
        w<QLineEdit>("sEdit15")->setText(QStringLiteral("http://another.example"));
        w<QToolButton>("sSpeedButton46")->click();
        w<QToolButton>("sSpeedButton21")->click();

        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(query(QStringLiteral("SELECT Akkaunt FROM Pass WHERE ID_Pass = 1")), QStringList{"Gmail"});
        QCOMPARE(currentAccount(), QStringLiteral("Gmail"));
        QCOMPARE(w<QComboBox>("sComboBox7")->count(), 2);
        QCOMPARE(w<QComboBox>("sComboBox7")->itemText(0), QStringLiteral("http://another.example"));
        QCOMPARE(backups(), QStringList{}); // address changes make no archive
    }

    void deletingAnEntry_data()
    {
        // Ok confirms the delete and Cancel keeps the entry. Both rows check the question text and
        // where focus lands.
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(Dialogs::Answer::Ok);
        QTest::newRow("Cancel") << int(Dialogs::Answer::Cancel);
    }
    void deletingAnEntry()
    {
        QFETCH(int, answer);
        start();
        selectAccount(QStringLiteral("Gmail"));
        const QStringList before = bookRows();
        m_folder->dialogs.answers = {Dialogs::Answer(answer)};
        w<QAction>("N3")->trigger();
        QCOMPARE(texts(),
                 QStringList{message(0, 193) + UserText::isolated(QStringLiteral("Gmail")) + QStringLiteral(" ?")});
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Confirmation);
        QCOMPARE(QApplication::focusWidget(), grid());
        if (answer == int(Dialogs::Answer::Cancel)) {
            QCOMPARE(bookRows(), before);
            QCOMPARE(events(), QStringList{});
            return;
        }
        // The entry's web and mail rows are deleted with it, and entry 2's rows remain.
        QCOMPARE(query(QStringLiteral("SELECT Akkaunt FROM Pass")), QStringList{"Bank"});
        QCOMPARE(query(QStringLiteral("SELECT Name_Web FROM Web_Pass")), QStringList{"http://bank.example"});
        QCOMPARE(query(QStringLiteral("SELECT Name_Mail FROM Mail_Pass")), QStringList{"me@bank.example"});
        QCOMPARE(events(), (QStringList{message(0, 265), message(0, 266) + QStringLiteral("Gmail")}));
        QCOMPARE(backups(), QStringList{QStringLiteral("BACKUP_9_5_7.zip")});
        // Group 1 held only Gmail, so the list then shows all entries, with Bank as the single
        // current row.
        QCOMPARE(w<QLabel>("sPanel13")->text(), message(0, 251)); // all entries shown
        QCOMPARE(grid()->model()->rowCount(), 1);
        QCOMPARE(currentAccount(), QStringLiteral("Bank"));
    }

    void aFailureInTheMiddleLeavesTheBookAsItWas_data()
    {
        // Each trigger fires after earlier statements of the same action have run. For a create,
        // the entry and web rows come before the mail row; for a delete, the address rows go
        // before the Pass row. Unchanged rows afterwards show those earlier statements were
        // undone.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("create, at the mail row")
            << QStringLiteral("create") << QStringLiteral("BEFORE INSERT ON Mail_Pass");
        QTest::newRow("edit") << QStringLiteral("edit") << QStringLiteral("BEFORE UPDATE ON Pass");
        QTest::newRow("delete, after the addresses")
            << QStringLiteral("delete") << QStringLiteral("BEFORE DELETE ON Pass");
    }
    void aFailureInTheMiddleLeavesTheBookAsItWas()
    {
        QFETCH(QString, action);
        QFETCH(QString, trigger);
        start();
        m_home->database().exec(
            QStringLiteral("CREATE TRIGGER Refuse %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(trigger));
        const QStringList before = bookRows();
        selectAccount(QStringLiteral("Gmail"));
        if (action == QStringLiteral("create")) {
            fillNewEntry(QStringLiteral("half"), QStringLiteral("Zq81-long"), {}, QStringLiteral("half@x.example"));
            w<QToolButton>("sSpeedButton20")->click();
        } else if (action == QStringLiteral("edit")) {
            w<QAction>("N2")->trigger();
            w<QLineEdit>("sEdit10")->setText(QStringLiteral("renamed"));
            w<QToolButton>("sSpeedButton22")->click();
        } else {
            // Confirms the delete question, so the delete proceeds to the statement the trigger
            // aborts.
            m_folder->dialogs.answers = {Dialogs::Answer::Ok};
            w<QAction>("N3")->trigger();
        }
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        QVERIFY(texts().last().contains(QStringLiteral("disk full")));
        QCOMPARE(bookRows(), before);
        QCOMPARE(events(), QStringList{});
        QCOMPARE(backups(), QStringList{});
        // What the user typed is still there to try again.
        if (action == QStringLiteral("create"))
            QCOMPARE(w<QLineEdit>("sEdit6")->text(), QStringLiteral("half"));
        if (action == QStringLiteral("edit"))
            QCOMPARE(w<QLineEdit>("sEdit10")->text(), QStringLiteral("renamed"));
        // After a failed delete, the list page's sEdit20 still shows the entry.
        if (action == QStringLiteral("delete"))
            QCOMPARE(w<QLineEdit>("sEdit20")->text(), QStringLiteral("Gmail"));
    }

    void createEditAndDeleteByKeyboardAlone()
    {
        start();
        // Opens the entry menu from sSpeedButton28 with Space, waits for the popup, and picks the
        // item that many Down presses below the start: 1 for create, 2 for edit, 3 for delete.
        const auto chooseFromEntryMenu = [this](int downs) {
            auto* button = w<QToolButton>("sSpeedButton28");
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
            auto* menu = w<QMenu>("Menu_Vibora");
            // QTRY_VERIFY polls until the menu is visible, since the popup may appear only after
            // the event loop runs.
            QTRY_VERIFY(menu->isVisible());
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        };
        const auto press = [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Space); };
        const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };

        chooseFromEntryMenu(1);
        QCOMPARE(currentPage(), QStringLiteral("New_Pass"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Keyboard"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kb-login"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zq81-long"));
        QWidget* create = w<QWidget>("sSpeedButton20");
        // Tabs at most 20 times, so the loop ends even if create is never reached; the page check
        // after the press then fails.
        for (int i = 0; i < 20 && QApplication::focusWidget() != create; ++i)
            tab();
        press(create);
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        QCOMPARE(currentAccount(), QStringLiteral("Keyboard"));

        chooseFromEntryMenu(2);
        QCOMPARE(currentPage(), QStringLiteral("Redakt_Pass"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sEdit10"));
        // End moves the cursor to the end of the preselected account, so " 2" is appended rather
        // than replacing it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" 2"));
        QWidget* store = w<QWidget>("sSpeedButton22");
        for (int i = 0; i < 40 && QApplication::focusWidget() != store; ++i)
            tab();
        press(store);
        QCOMPARE(query(QStringLiteral("SELECT Logined FROM Pass WHERE Akkaunt = 'Keyboard 2'")),
                 QStringList{"kb-login"});

        // Answers the delete confirmation that the third menu item raises.
        m_folder->dialogs.answers = {Dialogs::Answer::Ok};
        chooseFromEntryMenu(3);
        QCOMPARE(texts().last(),
                 message(0, 193) + UserText::isolated(QStringLiteral("Keyboard 2")) + QStringLiteral(" ?"));
        QCOMPARE(query(QStringLiteral("SELECT count(*) FROM Pass WHERE Akkaunt = 'Keyboard 2'")), QStringList{"0"});
    }

    void theNoteBreaksItsLineWithoutAStrayCharacter()
    {
        start();
        const QString note = w<QLabel>("sLabel5")->text();
        // The label shows catalogue text 42 with every \n\r pair reduced to \n, so no carriage
        // return is left over.
        QCOMPARE(note, QString(message(0, 42)).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
        QVERIFY(!note.contains(QLatin1Char('\r')));
    }

    void thePasswordToolsServeBothPages_data()
    {
        QTest::addColumn<QString>("item");
        // For each page: password field, strength meter button, generator button, keyboard button.
        QTest::addColumn<QStringList>("names"); // field, meter, generator, keyboard
        QTest::newRow("New_Pass") << QStringLiteral("N1")
                                  << QStringList{"sEdit4", "sSpeedButton51", "sSpeedButton17", "sSpeedButton16"};
        QTest::newRow("Redakt_Pass") << QStringLiteral("N2")
                                     << QStringList{"sEdit3", "sSpeedButton24", "sSpeedButton25", "sSpeedButton39"};
    }
    void thePasswordToolsServeBothPages()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, names);
        start();
        w<QAction>(item.toLatin1().constData())->trigger();
        auto* field = w<QLineEdit>(names[0].toLatin1().constData());
        auto* meter = w<QToolButton>(names[1].toLatin1().constData());

        w<QToolButton>(names[2].toLatin1().constData())->click();
        const QString generated = field->text();
        // The generator fills the field with 12 ASCII letters or digits and puts focus on it. A
        // second click gives a different password.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-zA-Z]{12}$")).match(generated).hasMatch(),
                 qPrintable(generated));
        QCOMPARE(QApplication::focusWidget(), field);
        w<QToolButton>(names[2].toLatin1().constData())->click();
        QVERIFY(field->text() != generated);

        field->setText(QStringLiteral("abcdef"));
        // For abcdef, the meter's icon rendered at 150 by 17 must equal StrengthMeter::icon(6)
        // rendered at the same size.
        QCOMPARE(meter->icon().pixmap(150, 17).toImage(), StrengthMeter::icon(6).pixmap(150, 17).toImage());
        meter->click();
        QCOMPARE(texts().last(), message(0, 236));

        // Without a desktop keyboard the program's own one types into the field.
        field->clear();
        w<QToolButton>(names[3].toLatin1().constData())->click();
        QCOMPARE(QApplication::focusWidget(), field);
        // Found by type under the home window. Its key buttons are named by
        // PasswordKeyboard::keyName for each character, so Cyrillic, Latin and digits can all be
        // typed.
        auto* keyboard = m_home->findChild<PasswordKeyboard*>();
        QVERIFY(keyboard && keyboard->isVisible());
        for (QChar ch : QStringLiteral("жa1"))
            childNamed<QToolButton>(keyboard, PasswordKeyboard::keyName(ch).toLatin1().constData())->click();
        QCOMPARE(field->text(), QStringLiteral("жa1"));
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
        start(true, language);
        for (const char* page : {"N1", "N2"}) {
            w<QAction>(page)->trigger();
            QWidget* shown = w<QStackedWidget>("sPageControl1")->currentWidget();
            QCOMPARE(unreachedByTab(shown), QStringList{});
            QSet<QString> buttonNames;
            // Every control that takes Tab focus, has no focus proxy and sits in the home window
            // must have a non-blank accessible name.
            for (QWidget* control : shown->findChildren<QWidget*>()) {
                // Parts of drop-down lists live in their own popup windows.
                if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() ||
                    control->window() != m_home.get())
                    continue;
                QVERIFY2(!control->accessibleName().trimmed().isEmpty(),
                         qPrintable(control->objectName() + QLatin1Char(' ') +
                                    QLatin1String(control->metaObject()->className())));
                // Every checked control's name goes into the set, so a tool button may not repeat
                // the name of any control met before it. Other controls may repeat names.
                if (qobject_cast<QToolButton*>(control))
                    QVERIFY2(!buttonNames.contains(control->accessibleName()), qPrintable(control->objectName()));
                buttonNames.insert(control->accessibleName());
            }
            // The account field on both pages carries catalogue text 5 in the chosen language.
            QCOMPARE(w<QLineEdit>(page == QByteArray("N1") ? "sEdit6" : "sEdit10")->accessibleName(),
                     message(language, 5));
            // Cancels the page, so N2 next opens from the list page.
            w<QToolButton>(page == QByteArray("N1") ? "sSpeedButton19" : "sSpeedButton21")->click();
        }
    }
};

// Generates a main that creates the application and runs every private slot. The moc include
// supplies the meta-object for this file's Q_OBJECT class.
QTEST_MAIN(TestEntries)
#include "tst_entries.moc"
