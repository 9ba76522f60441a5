/*
 * Starts the password program in a fresh folder seeded with SampleData, brings its main window
 * into a given state and checks what Qt's accessibility interfaces report for its controls.
 * start() prepares the folder and launches the window, open() drives it to a named state through
 * its actions and buttons, and the helpers read names, values and labelled-by relations from
 * QAccessible. cleanup() destroys the window and then the folder after each test row, so every row
 * starts from a new program. Most tests run in more than one language, where the int is passed to
 * start() and message().
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/AccessibleTexts.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// One group, one entry with one web address and one mail address, and one contact with one cell
// phone; these values come back as the expected accessible values of the selectors.
const QString SampleData =
    QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('БАНК', 150), ('ПОЧТА', 4);"
                   "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
                   "(1, 'Bank', 'ivan', 'p-bank', '', '10:00:00', '01.02.2026');"
                   "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://bank.example', 1);"
                   "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('ivan@bank.example', 1);"
                   "INSERT INTO Book (Name, Surname) VALUES ('Иван', 'Петров');"
                   "INSERT INTO CellPhone (Cell_Phone, Book_CPhone) VALUES ('79160000000', 1)");

// What the AT-SPI bridge hands a screen reader: the name, and the caption of
// the labelled-by relation.
QString spokenName(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}
QString labelOf(QWidget* widget)
{
    const auto labels = QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
    // Only the first labelled-by relation is used; a widget with none gives an empty string, which
    // then fails the comparison.
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// The caption a user sees for a selector: the label that names it, else the
// title of the box it sits in.
QString visibleCaption(QWidget* field)
{
    // Only labels that share the field's parent are searched, and the '&' mnemonic marks are
    // stripped so that "&Group" compares as "Group".
    for (const QLabel* label : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == field)
            return label->text().remove(QLatin1Char('&'));
    }
    const auto* box = qobject_cast<QGroupBox*>(field->parentWidget());
    // A field with neither a buddy label nor a group box as parent gets an empty caption, which
    // the every-selector test reports by object name.
    return box ? box->title().trimmed() : QString();
}

// Web and mail buttons of the edit page that do the same to their own list.
const std::pair<const char*, const char*> WebAndMailTwins[] = {
    {"sSpeedButton49", "sSpeedButton57"}, {"sSpeedButton48", "sSpeedButton56"}, {"sSpeedButton47", "sSpeedButton55"},
    {"sSpeedButton46", "sSpeedButton54"}, {"sSpeedButton42", "sSpeedButton26"}, {"sSpeedButton27", "sSpeedButton52"},
    {"sSpeedButton40", "sSpeedButton44"}, {"sSpeedButton45", "sSpeedButton53"}, {"sSpeedButton41", "sSpeedButton43"}};

} // namespace

// The test object owns the folder and the window between start() and cleanup().
class TestAccessibility final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Declared after the folder, so the window is destroyed first here as well as in cleanup().
    std::unique_ptr<THome> m_home;

    // The password book opens on the group БАНК, as the last run left it.
    bool start(int language)
    {
        // The lambda fills the database and writes the starting group before the window opens; a
        // settings write that fails ends the whole run through qFatal.
        return startProgram(m_folder, m_home, language, [](const ProgramFolder& folder) {
            folder.sql(SampleData);
            const Settings settings(folder.path());
            if (!settings.setValue(Keys::Gruppa, 1).ok() ||
                !settings.setValue(Keys::NameGruppa, QStringLiteral("БАНК")).ok())
                qFatal("cannot write the settings");
        });
    }
    template <class T = QWidget> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    // The page shown is whichever widget of the stacked sPageControl1 is current.
    QWidget* currentPage() { return w<QStackedWidget>("sPageControl1")->currentWidget(); }
    void trigger(const char* action) { w<QAction>(action)->trigger(); }
    void selectFirstRow(const char* list)
    {
        auto* view = w<QAbstractItemView>(list);
        view->setCurrentIndex(view->model()->index(0, 0));
    }
    // Selects the entry in the password grid and triggers N2; the selector test reaches the edit
    // page through this.
    void openEntry()
    {
        selectFirstRow("sDBGrid1");
        trigger("N2");
    }

    // Brings the window into a state of the table below and returns the page shown.
    QWidget* open(const QString& state)
    {
        // States are matched as whole strings or prefixes; an unknown state matches no branch and
        // returns the page already shown.
        if (state == QLatin1String("password book")) {
            selectFirstRow("sDBGrid1");
        } else if (state == QLatin1String("new entry")) {
            trigger("N1");
        } else if (state.startsWith(QLatin1String("entry, "))) {
            openEntry();
            // The first three web and mail button pairs; both buttons of a pair are clicked so
            // that the web and mail boxes are in the same mode.
            const char* const boxes[][2] = {{"sSpeedButton49", "sSpeedButton57"},
                                            {"sSpeedButton48", "sSpeedButton56"},
                                            {"sSpeedButton47", "sSpeedButton55"}};
            // Ends with "create" gives pair 0, "edit" pair 1, anything else pair 2; "entry, edit"
            // clicks sSpeedButton48 and then sSpeedButton56.
            const int box = state.endsWith(QLatin1String("create")) ? 0 : state.endsWith(QLatin1String("edit")) ? 1 : 2;
            for (const char* opener : boxes[box])
                w<QToolButton>(opener)->click();
        } else if (state == QLatin1String("new group")) {
            trigger("N5");
            QTest::keyClicks(w("sEdit1"), "abc");
        } else if (state == QLatin1String("group edit")) {
            trigger("N6");
        } else if (state == QLatin1String("group delete")) {
            trigger("N7");
        } else if (state == QLatin1String("contacts")) {
            trigger("N9");
            selectFirstRow("sDBGrid2");
        } else if (state == QLatin1String("new contact")) {
            trigger("N9");
            trigger("N16");
        } else if (state.startsWith(QLatin1String("contact, "))) {
            trigger("N9");
            selectFirstRow("sDBGrid2");
            trigger("N17");
            w<QToolButton>("sSpeedButton91")->click();
            // For "contact, N13 sSpeedButton88", section 1 is "N13", the action triggered from the
            // REDAKT_BOOKS menu, and section 2 is "sSpeedButton88", clicked once that menu is
            // closed.
            w<QAction>(state.section(QLatin1Char(' '), 1, 1).toLatin1().constData())->trigger();
            w<QMenu>("REDAKT_BOOKS")->close();
            w<QToolButton>(state.section(QLatin1Char(' '), 2, 2).toLatin1().constData())->click();
        } else if (state == QLatin1String("generator")) {
            trigger("N10");
        } else if (state.startsWith(QLatin1String("settings, tab "))) {
            trigger("N11");
            // Section 2 with no end runs to the end of the string, so "settings, tab 3" selects
            // index 3.
            w<QTabWidget>("NASTROIKA_GLAV")->setCurrentIndex(state.section(QLatin1Char(' '), 2).toInt());
        } else if (state == QLatin1String("log")) {
            trigger("N12");
        }
        return currentPage();
    }

    // The names that two controls shown together on `page` share, with the
    // controls: what a screen reader user cannot tell apart.
    QStringList sharedNames(QWidget* page)
    {
        // The second field repeats the first password; its description says so.
        const QSet<QString> repeats{QStringLiteral("sEdit49")};
        QHash<QString, QStringList> byName;
        for (QWidget* control : page->findChildren<QWidget*>()) {
            // A control counts if it is a button, or takes Tab focus itself rather than handing
            // focus to a proxy, so a proxy and the widget behind it are not both counted.
            const bool acts = qobject_cast<QAbstractButton*>(control) ||
                              ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy());
            // Controls in other windows, hidden controls and listed repeats are skipped;
            // isVisibleTo checks against the main window, so a hidden page's controls drop out.
            if (!acts || control->window() != m_home.get() || !control->isVisibleTo(m_home.get()) ||
                repeats.contains(control->objectName()))
                continue;
            const QString name = spokenName(control);
            // Unnamed controls are left out here, so a clash needs a non-empty name shared by two
            // controls.
            if (!name.isEmpty())
                byName[name] << control->objectName();
        }
        QStringList shared;
        for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
            // Each clash becomes "name: objectA objectB"; hash order is arbitrary, which does not
            // matter since only emptiness is checked.
            if (it.value().size() > 1)
                shared << it.key() + QStringLiteral(": ") + it.value().join(QLatin1Char(' '));
        }
        return shared;
    }

private slots:
    // Runs after every test row; the window goes before the folder it was started in.
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    // Qt names a combo box after its current text on Linux: the group
    // selector was "БАНК", the web selector an address, a channel list a
    // phone number. A screen reader must hear the caption, and the value as the value.
    void selectorsAreNamedByTheirCaption_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QByteArray>("selector");
        // The caption is a message number, looked up with message() in the row's language.
        QTest::addColumn<int>("caption");
        QTest::addColumn<QString>("value");
        for (int language : {0, 1}) {
            const char* in = language == 0 ? ", Russian" : ", English";
            QTest::addRow("group on the edit page%s", in)
                << language << QStringLiteral("edit entry") << QByteArray("sComboBox3") << 43 << QStringLiteral("БАНК");
            QTest::addRow("web page%s", in) << language << QStringLiteral("password book") << QByteArray("sComboBox7")
                                            << 8 << QStringLiteral("https://bank.example");
            QTest::addRow("mail%s", in) << language << QStringLiteral("password book") << QByteArray("sComboBox6") << 9
                                        << QStringLiteral("ivan@bank.example");
            QTest::addRow("cell phones%s", in) << language << QStringLiteral("contacts") << QByteArray("sComboBox13")
                                               << 81 << QStringLiteral("79160000000");
            QTest::addRow("web address to edit%s", in)
                << language << QStringLiteral("entry, edit") << QByteArray("sComboBox4") << 282
                << QStringLiteral("https://bank.example");
        }
    }
    void selectorsAreNamedByTheirCaption()
    {
        QFETCH(int, language);
        QFETCH(QString, state);
        QFETCH(QByteArray, selector);
        QFETCH(int, caption);
        QFETCH(QString, value);
        QVERIFY(start(language));
        // "edit entry" is not one of open()'s states, so this row opens the edit page through
        // openEntry().
        if (state == QLatin1String("edit entry"))
            openEntry();
        else
            open(state);
        auto* box = w<QComboBox>(selector.constData());
        QVERIFY(box->isVisibleTo(m_home.get()));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(face->role(), QAccessible::ComboBox);
        // The caption is trimmed before the comparison, so padding in a catalogue text does not
        // make the name differ.
        QCOMPARE(face->text(QAccessible::Name), message(language, caption).trimmed());
        QCOMPARE(face->text(QAccessible::Value), value);
        QCOMPARE(labelOf(box), message(language, caption).trimmed());
        // Its list is still there to choose from.
        QCOMPARE(face->childCount(), 1);
        // The only child is the combo box's popup view, and it must report index 0 back.
        QCOMPARE(face->child(0)->object(), box->view());
        QCOMPARE(face->indexOfChild(face->child(0)), 0);
    }

    void everySelectorIsNamedByTheCaptionShownWithIt_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
        QTest::newRow("Armenian") << 6;
    }
    void everySelectorIsNamedByTheCaptionShownWithIt()
    {
        QFETCH(int, language);
        QVERIFY(start(language));
        openEntry();
        const auto boxes = m_home->findChildren<QComboBox*>();
        // Asking for at least 20 combo boxes keeps the loop from passing when almost none are
        // found.
        QVERIFY(boxes.size() >= 20);
        // Every combo box in the window is checked, hidden pages included, so each needs a caption
        // whether or not its page is shown.
        for (QComboBox* box : boxes) {
            const QString caption = visibleCaption(box);
            QVERIFY2(!caption.isEmpty(), box->objectName().toLatin1());
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(face->text(QAccessible::Name), caption);
            QCOMPARE(labelOf(box), caption);
            // The value is the current text, empty when nothing is selected.
            QCOMPARE(face->text(QAccessible::Value), box->currentText());
        }
    }

    // A showing selector opens and closes its list as its action.
    void aSelectorsActionOpensItsList()
    {
        QVERIFY(start(0));
        auto* box = w<QComboBox>("sComboBox7");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QVERIFY(face->actionInterface());
        QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // QTRY_VERIFY keeps processing events until the condition holds or it times out, so a
        // popup that appears a little later still passes.
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(box->view()->isVisible());
        // A second press on the same interface must close the list it opened.
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!box->view()->isVisible());
    }

    void noTwoControlsShownTogetherShareAName_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("state");
        QStringList states{QStringLiteral("password book"),
                           QStringLiteral("new entry"),
                           QStringLiteral("entry, create"),
                           QStringLiteral("entry, edit"),
                           QStringLiteral("entry, delete"),
                           QStringLiteral("new group"),
                           QStringLiteral("group edit"),
                           QStringLiteral("group delete"),
                           QStringLiteral("contacts"),
                           QStringLiteral("new contact"),
                           QStringLiteral("contact, N13 sSpeedButton88"),
                           QStringLiteral("contact, N14 sSpeedButton66"),
                           QStringLiteral("contact, N15 sSpeedButton70"),
                           QStringLiteral("contact, EMail1 sSpeedButton76"),
                           QStringLiteral("contact, ICQ1 sSpeedButton82"),
                           QStringLiteral("generator"),
                           QStringLiteral("log")};
        // Six settings tabs, 0 to 5, join the 17 named states, giving 23 states and 46 rows over
        // two languages.
        for (int tab = 0; tab < 6; ++tab)
            states << QStringLiteral("settings, tab %1").arg(tab);
        for (int language : {0, 1}) {
            for (const QString& state : std::as_const(states))
                QTest::addRow("%s, %s", language == 0 ? "Russian" : "English", qPrintable(state)) << language << state;
        }
    }
    void noTwoControlsShownTogetherShareAName()
    {
        QFETCH(int, language);
        QFETCH(QString, state);
        QVERIFY(start(language));
        QWidget* page = open(state);
        const QStringList shared = sharedNames(page);
        // On failure every clash is printed at once, separated by semicolons.
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("; "))));
    }

    // The buttons of the edit page's address boxes: the web address's store
    // button was named like the entry's, and the web and mail twins of one
    // action were named in two ways.
    void theAddressButtonsSayWhatTheyDo_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
        QTest::newRow("Ukrainian") << 2;
    }
    void theAddressButtonsSayWhatTheyDo()
    {
        QFETCH(int, language);
        QVERIFY(start(language));
        openEntry();
        // Catalogue texts are trimmed, and a box-specific name is "action: box", both built from
        // the row's language.
        const auto text = [language](int number) -> QString { return message(language, number).trimmed(); };
        const auto onBox = [&](int action, int box) -> QString {
            return text(action) + QStringLiteral(": ") + text(box);
        };
        const struct
        {
            const char* control;
            QString name;
        } expected[] = {
            {"sSpeedButton22", text(44)},
            {"sSpeedButton27", onBox(AccessibleTexts::SaveChange, 282)},
            {"sSpeedButton52", onBox(AccessibleTexts::SaveChange, 286)},
            {"sSpeedButton48", text(47)},
            {"sSpeedButton56", text(50)},
            {"sSpeedButton49", text(46)},
            {"sSpeedButton57", text(49)},
            {"sSpeedButton46", onBox(91, 283)},
            {"sSpeedButton54", onBox(91, 285)},
            {"sComboBox4", text(282)},
            {"sEdit11", text(38)},
            {"sComboBox12", text(286)},
            {"sEdit17", text(39)},
        };
        // These names are exact, so they check the words as well as the uniqueness.
        for (const auto& e : expected)
            QCOMPARE(spokenName(w(e.control)), e.name);
        // Each twin pair must differ and use the same form; a web "Save: address" beside a plain
        // mail "Save" fails the second check.
        for (const auto& [web, mail] : WebAndMailTwins) {
            const QString webName = spokenName(w(web));
            const QString mailName = spokenName(w(mail));
            QVERIFY2(webName != mailName, web);
            // The same action is named the same way: both by the box, or neither.
            QVERIFY2(webName.contains(QStringLiteral(": ")) == mailName.contains(QStringLiteral(": ")),
                     qPrintable(webName + QStringLiteral(" / ") + mailName));
        }
    }

    void theTitleButtonsSayWhatTheyDo_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
        QTest::newRow("Tajik") << 8;
    }
    void theTitleButtonsSayWhatTheyDo()
    {
        QFETCH(int, language);
        QVERIFY(start(language));
        // The first one brings a maximised window back to its normal size; it does not minimise.
        QCOMPARE(spokenName(w("MIn_but")), message(language, AccessibleTexts::RestoreWindow));
        QCOMPARE(spokenName(w("Max_but")), message(language, AccessibleTexts::MaximizeWindow));
        QCOMPARE(spokenName(w("Close_but")), message(language, AccessibleTexts::CloseWindow));
        // Maximise first, so that the restore button has a maximised window to bring back.
        w<QToolButton>("Max_but")->click();
        QVERIFY(m_home->isMaximized());
        w<QToolButton>("MIn_but")->click();
        // After restoring, the window must be neither maximised nor minimised.
        QVERIFY(!m_home->isMaximized());
        QVERIFY(!m_home->isMinimized());
    }

    // Enter presses a focused tool button as Space does, once per press, on a
    // plain button and on one that opens a menu; Enter with Ctrl is not a press.
    void enterPressesTheFocusedToolButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        // Keypad Enter is sent with KeypadModifier; only Ctrl, not the keypad flag, keeps a key
        // from pressing.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Space, as before") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    }
    void enterPressesTheFocusedToolButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        QVERIFY(start(0));
        selectFirstRow("sDBGrid1");

        auto* open = w<QToolButton>("sSpeedButton10");
        QSignalSpy opened(open, &QToolButton::clicked);
        open->setFocus(Qt::TabFocusReason);
        // Confirms that focus really landed on the button before the key is sent to it.
        QCOMPARE(QApplication::focusWidget(), open);
        QTest::keyClick(open, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(opened.count(), presses);
        // The folder's record of opened items must grow by the same count, so one Enter opens
        // exactly once.
        QCOMPARE(m_folder->desktop.opened.size(), presses);

        auto* menuButton = w<QToolButton>("sSpeedButton28");
        menuButton->setFocus(Qt::TabFocusReason);
        // The same key on a button with a menu must open that menu once and only on a press.
        QTest::keyClick(menuButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto* menu = w<QMenu>("Menu_Vibora");
        QCOMPARE(menu->isVisible(), presses == 1);
        // Closes the menu so that it does not stay open into cleanup.
        menu->close();
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
