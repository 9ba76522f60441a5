/*
 * Drives the main window through its group tabs as a user would, creating, renaming, re-iconing
 * and deleting groups of entries. It then checks the stored rows, the boxes shown, the event log
 * and the backup archives. Each test builds a fresh ProgramFolder, optionally seeded with SQL, and
 * opens a THome on it through start or startHere; cleanup destroys the window before the folder.
 * Widgets and actions are found by object name through w. Answers to boxes are queued in
 * m_folder->dialogs.answers before the step that shows them. Results are read from the database
 * directly rather than from the window.
 */
#include "BookProbe.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/FailureMessages.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "storage/Database.h"
#include "ui/UserText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <cerrno>

class TestGroups final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Rebuilt for every test. Both start and cleanup reset it before m_folder, so no window
    // outlives the folder it was opened on.
    std::unique_ptr<THome> m_home;

    // Seeds a new folder and opens the window on it. With empty data no database is made here and
    // startHere makes a bare one. Otherwise the database is made and the SQL run before the window
    // opens, so the window sees those rows from its first moment.
    void start(const QString& data = {})
    {
        m_home.reset();
        m_folder = std::make_unique<ProgramFolder>();
        if (!data.isEmpty()) {
            m_folder->makeDatabase();
            m_folder->sql(data);
        }
        startHere();
    }
    // Starts the program in the present folder, making its database if there is none.
    void startHere()
    {
        // The old window goes first, so two windows never hold the same folder at once.
        m_home.reset();
        // A database is made only when absent. Tests that prepare the folder or its settings
        // themselves, then call this, keep what they prepared.
        if (!QFile::exists(m_folder->databasePath()))
            m_folder->makeDatabase();
        m_home = std::make_unique<THome>(m_folder->context());
        m_home->show();
    }
    // A snapshot of the whole book, compared before and after a change that must fail.
    QStringList bookRows() { return BookProbe::rows(m_home->database()); }

    // Every widget and action in these tests is looked up as a child of the main window by object
    // name.
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }

    QString currentPage() { return w<QStackedWidget>("sPageControl1")->currentWidget()->objectName(); }
    QString currentTab() { return w<QStackedWidget>("sPageControl2")->currentWidget()->objectName(); }
    // The tests treat a disabled sPanel2 as being inside a group tab, and an enabled one as being
    // back on the main page.
    bool titlePanelEnabled() { return w<QFrame>("sPanel2")->isEnabled(); }
    QStringList texts() const { return m_folder->dialogs.texts(); }

    // Gives the first column of the first row, or -1 when there is no row, so a missing row never
    // passes as a count of 0.
    qint64 scalar(const QString& sql)
    {
        Statement s = m_home->database().prepare(sql);
        return s.next() ? s.integerAt(0) : -1;
    }
    // Rows come as NAME/icon in the order the unsorted select returns them. Expected lists
    // therefore follow insertion order, not the alphabet.
    QStringList groupRows()
    {
        QStringList rows;
        Statement s = m_home->database().prepare(QStringLiteral("select * from Gruppa"));
        while (s.next())
            rows << s.text("Name_Gruppa") + QLatin1Char('/') + QString::number(s.integer("Icon_Gruppa"));
        return rows;
    }
    QStringList events() { return BookProbe::events(m_home->eventLog()); }
    QStringList backups() { return BookProbe::backups(m_folder->path()); }

private slots:
    // Runs after each test function and tears down in the same order as start.
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    void creatingAGroup()
    {
        // N5 opens the creation tab, and the title panel stays disabled while it is shown.
        start();
        w<QAction>("N5")->trigger();
        QCOMPARE(currentPage(), QStringLiteral("New_Gruppa"));
        QCOMPARE(currentTab(), QStringLiteral("sTabSheet1"));
        QVERIFY(!titlePanelEnabled());

        auto* name = w<QLineEdit>("sEdit1");
        auto* create = w<QToolButton>("sSpeedButton13");
        // Leading blanks are dropped and letters upper-cased as they arrive, so the field holds
        // two characters.
        typeText(name, QStringLiteral("  по"));
        QCOMPARE(name->text(), QStringLiteral("ПО")); // blanks dropped, upper case as typed
        // Two characters are under the three-character minimum, so creating is disabled and the
        // icon picker stays hidden.
        QVERIFY(!create->isEnabled());
        QVERIFY(!w<QListWidget>("sListView1")->isVisibleTo(m_home.get()));
        // The field now holds six characters, the trailing blank included, which is enough to
        // enable creating and show the picker.
        typeText(name, QStringLiteral("чта "));
        QCOMPARE(name->text(), QStringLiteral("ПОЧТА "));
        QVERIFY(create->isEnabled());
        QVERIFY(w<QListWidget>("sListView1")->isVisibleTo(m_home.get()));
        // Row 5 is stored as icon 5, and the confirmation names it by its one-based caption Icon6.
        w<QListWidget>("sListView1")->setCurrentRow(5);
        create->click();

        QCOMPARE(groupRows(), QStringList{QStringLiteral("ПОЧТА /5")}); // trailing blanks are kept
        QCOMPARE(texts().last(), message(0, 255) + UserText::isolated(QStringLiteral("ПОЧТА ")) +
                                     QStringLiteral("\r\n") + message(0, 244) + QStringLiteral("Icon6"));
        QCOMPARE(events(), (QStringList{message(0, 256), message(0, 257) + QStringLiteral("ПОЧТА ")}));
        // A successful creation leaves exactly one archive.
        QCOMPARE(backups(), QStringList{QStringLiteral("BACKUP_9_5_7.zip")});
        QVERIFY(titlePanelEnabled());
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        QCOMPARE(w<QLabel>("sPanel13")->text(), message(0, 251));
        QCOMPARE(Settings(m_folder->path()).value(Keys::Gruppa), 0);
        // The creation form is reset for the next use: the name is emptied and the picker goes
        // back to row 0.
        QCOMPARE(name->text(), QString());
        QCOMPARE(w<QListWidget>("sListView1")->currentRow(), 0);
    }

    void aNameIsRefusedWhenTakenInAnyMixOfCases()
    {
        // The stored name is upper case. The typed mix of cases is upper-cased on entry, so it
        // collides with the stored name.
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 1)"));
        w<QAction>("N5")->trigger();
        typeText(w<QLineEdit>("sEdit1"), QStringLiteral("поЧта"));
        w<QToolButton>("sSpeedButton13")->click();
        // The refusal is an Error box. It empties the field, stores and logs nothing, and keeps
        // the user on the creation tab.
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        QCOMPARE(texts().last(), message(0, 245));
        QCOMPARE(w<QLineEdit>("sEdit1")->text(), QString());
        QCOMPARE(groupRows().size(), 1);
        QVERIFY(events().isEmpty());
        QCOMPARE(currentTab(), QStringLiteral("sTabSheet1"));
        QVERIFY(!titlePanelEnabled());
    }

    // Creating and renaming hold the same rule: 3 to 20 characters, a paste
    // that does not fit refused with the limit, never cut.
    void namesHaveTwentyCharactersAtMost_data()
    {
        // Each row names the action that opens the tab, the name field on it and the button that
        // stores the name.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("store");
        QTest::newRow("creating") << "N5"
                                  << "sEdit1"
                                  << "sSpeedButton13";
        QTest::newRow("renaming") << "N6"
                                  << "sEdit2"
                                  << "sSpeedButton15";
    }
    void namesHaveTwentyCharactersAtMost()
    {
        QFETCH(QString, action);
        QFETCH(QString, field);
        QFETCH(QString, store);
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('OLD', 1)"));
        w<QAction>(qPrintable(action))->trigger();
        auto* name = w<QLineEdit>(qPrintable(field));
        name->clear();
        // 26 typed letters leave the first 20, and typing past the limit shows no box.
        QTest::keyClicks(name, "abcdefghijklmnopqrstuvwxyz");
        QCOMPARE(name->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        QCOMPARE(texts(), QStringList{});

        name->clear();
        // A 26-character paste is refused whole: the field stays empty and one box reports the
        // limit of 20.
        QApplication::clipboard()->setText(QStringLiteral("a pasted name far too long"));
        name->paste();
        // Lets any queued handling of the paste run before the field and boxes are checked.
        QCoreApplication::processEvents();
        QCOMPARE(name->text(), QString());
        QCOMPARE(texts(), QStringList{message(0, 358).arg(20)});

        // The pasted line ending is dropped and the emoji kept. That leaves 8 characters, within 3
        // to 20, so storing is enabled.
        QApplication::clipboard()->setText(QString::fromUtf8("😀 ГРУППА\r\n"));
        name->paste();
        QCOMPARE(name->text(), QString::fromUtf8("😀 ГРУППА"));
        QVERIFY(w<QToolButton>(qPrintable(store))->isEnabled());
        // Two emoji are four UTF-16 units but only two characters. Storing is disabled, so the
        // minimum counts characters, not code units.
        name->setText(QString::fromUtf8("😀😀"));
        QVERIFY(!w<QToolButton>(qPrintable(store))->isEnabled());
    }

    // A name stored far too long by an older version is shown whole; it is
    // stored again only once shortened to the rule.
    void anOverlongStoredNameMustBeShortened()
    {
        // 10000 characters, far over the 20 allowed.
        const QString overlong = QString(10000, QLatin1Char('L'));
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('%1', 1)").arg(overlong));
        w<QAction>("N6")->trigger();
        auto* name = w<QLineEdit>("sEdit2");
        auto* store = w<QToolButton>("sSpeedButton15");
        // The stored name is shown whole and stays editable, but storing is disabled while it is
        // over 20.
        QCOMPARE(name->text(), overlong);
        QVERIFY(name->isEnabled());
        QVERIFY(!store->isEnabled());
        // Deleting everything after the first 20 characters brings it to the limit. Storing is
        // then enabled and writes the shortened name with the old icon.
        name->setSelection(20, overlong.size());
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(name->text(), QString(20, QLatin1Char('L')));
        QVERIFY(store->isEnabled());
        store->click();
        QCOMPARE(groupRows(), QStringList{QString(20, QLatin1Char('L')) + QStringLiteral("/1")});
    }

    // Markup in a group name is shown as the characters it is, in the name
    // panel, in every label and in the boxes, which keep their line breaks.
    void aNameThatLooksLikeMarkupIsShownAsText()
    {
        const QString markup = QStringLiteral("<U>GRP</U><I>X</I>");
        // Built by hand instead of through start, so that the current group's settings hold the
        // markup name before the window opens. startHere then finds the database and keeps it.
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->makeDatabase();
        m_folder->sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('%1', 1)").arg(markup));
        const Settings settings(m_folder->path());
        QVERIFY(settings.setValue(Keys::Gruppa, 1).ok());
        QVERIFY(settings.setValue(Keys::NameGruppa, markup).ok());
        startHere();
        QCOMPARE(w<QLabel>("sPanel13")->text(), markup);
        // Every label in the window, not only the name panel, must use plain text.
        for (const QLabel* label : m_home->findChildren<QLabel*>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));

        w<QAction>("N6")->trigger();
        auto* name = w<QLineEdit>("sEdit2");
        name->clear();
        // Typed markup is upper-cased like any name, and the confirmation carries it isolated. The
        // caption is Icon2 because the group's icon 1 is kept.
        QTest::keyClicks(name, "<b>new</b>");
        w<QToolButton>("sSpeedButton15")->click();
        QCOMPARE(texts().last(), message(0, 243) + UserText::isolated(QStringLiteral("<B>NEW</B>")) +
                                     QStringLiteral("\r\n") + message(0, 244) + QStringLiteral("Icon2"));
    }

    void theMainMenuIsAlsoAWayBack()
    {
        start();
        w<QAction>("N5")->trigger();
        QVERIFY(!titlePanelEnabled());
        // R1 leaves the creation tab as the cancel button would.
        w<QAction>("R1")->trigger();
        QVERIFY(titlePanelEnabled());
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
    }

    void cancellingCreationWritesNothing()
    {
        start();
        w<QAction>("N5")->trigger();
        QTest::keyClicks(w<QLineEdit>("sEdit1"), "games");
        // sSpeedButton12 cancels creation; no row is written and the typed name is cleared.
        w<QToolButton>("sSpeedButton12")->click();
        QVERIFY(groupRows().isEmpty());
        QVERIFY(titlePanelEnabled());
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        QCOMPARE(w<QLineEdit>("sEdit1")->text(), QString());
    }

    // A screen reader's robot clicks at the centre of the rectangle that the
    // accessibility tree gives an icon: that icon must be the one chosen,
    // whichever picker, however far scrolled, and after the picker was hidden.
    void anIconIsChosenWhereTheAccessibilityTreePlacesIt_data()
    {
        // Each row names the picker and how it was reached before its icons are clicked.
        QTest::addColumn<QString>("state");
        QTest::newRow("create tab") << QStringLiteral("create");
        QTest::newRow("create tab, picker hidden and shown again") << QStringLiteral("create again");
        QTest::newRow("edit tab, scrolled to the group's icon") << QStringLiteral("edit");
    }
    void anIconIsChosenWhereTheAccessibilityTreePlacesIt()
    {
        QFETCH(QString, state);
        // Icon 150 lies far down the list, so the edit picker opens scrolled away from the top.
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('BANKS', 150)"));
        QListWidget* picker = nullptr;
        if (state == QStringLiteral("edit")) {
            w<QAction>("N6")->trigger();
            picker = w<QListWidget>("sListView2");
            // The edit picker opens on the group's own icon.
            QCOMPARE(picker->currentRow(), 150);
        } else {
            w<QAction>("N5")->trigger();
            auto* name = w<QLineEdit>("sEdit1");
            QTest::keyClicks(name, "abc");
            // Backspace brings the name to two characters, which hides the picker. Typing C again
            // makes it three and shows the picker once more.
            if (state == QStringLiteral("create again")) {
                QTest::keyClick(name, Qt::Key_Backspace);
                QTest::keyClick(name, Qt::Key_C);
            }
            picker = w<QListWidget>("sListView1");
        }
        QVERIFY(picker->isVisible());
        QWidget* viewport = picker->viewport();
        // The viewport's visible area in global coordinates, the same space the accessible
        // rectangles use.
        const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(picker);
        // One accessible child per list item, in the same order.
        QCOMPARE(list->childCount(), picker->count());

        int clicked = 0;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* icon = list->child(i);
            const QRect reported = icon->rect();
            if (!shown.contains(reported))
                continue; // a robot scrolls before it clicks
            // Maps the accessible name back to a row through an exact caption match. No match
            // gives a null item and row -1, which fails the next compare.
            const int row = picker->row(picker->findItems(icon->text(QAccessible::Name), Qt::MatchExactly).value(0));
            QCOMPARE(row, i);
            // Where the view actually draws the item, in global coordinates, so it can be compared
            // with what the accessibility tree reports.
            const QRect drawn(viewport->mapToGlobal(picker->visualItemRect(picker->item(row)).topLeft()),
                              picker->visualItemRect(picker->item(row)).size());
            QCOMPARE(reported, drawn);
            // Clicks the centre of the reported rectangle, converted back into viewport
            // coordinates as a robot would.
            QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFromGlobal(reported.center()));
            QCOMPARE(picker->currentItem()->text(), icon->text(QAccessible::Name));
            ++clicked;
        }
        // At least 20 fully visible icons must have been clicked and checked.
        QVERIFY(clicked >= 20); // rows of them, not one
    }

    void renamingAGroup()
    {
        start(QStringLiteral(
            "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ZETA', 1), ('ALPHA', 2), ('MIDDLE', 3)"));
        // N6 opens the edit tab, whose selector lists the groups alphabetically although ALPHA was
        // inserted second.
        w<QAction>("N6")->trigger();
        QCOMPARE(currentTab(), QStringLiteral("sTabSheet2"));
        QVERIFY(!titlePanelEnabled());
        auto* selector = w<QComboBox>("sComboBox1");
        QCOMPARE(selector->itemText(0), QStringLiteral("ALPHA"));
        QCOMPARE(selector->itemText(2), QStringLiteral("ZETA"));
        auto* newName = w<QLineEdit>("sEdit2");
        // The new-name field starts with the selected group's current name and is editable.
        QCOMPARE(newName->text(), QStringLiteral("ALPHA"));
        QVERIFY(newName->isEnabled());

        // Its own present name counts as taken.
        w<QToolButton>("sSpeedButton15")->click();
        // Storing the unchanged name gives the same refusal as a duplicate and empties the field.
        QCOMPARE(texts().last(), message(0, 245));
        QCOMPARE(newName->text(), QString());

        selector->setCurrentIndex(1); // MIDDLE
        // Choosing another group refills the field with that group's name.
        QCOMPARE(newName->text(), QStringLiteral("MIDDLE"));
        newName->clear();
        QTest::keyClicks(newName, "centre");
        // Row 9 is stored as icon 9 and named Icon10 in the confirmation.
        w<QListWidget>("sListView2")->setCurrentRow(9);
        w<QToolButton>("sSpeedButton15")->click();
        // MIDDLE's row is updated in place, keeping its position in the table.
        QCOMPARE(groupRows(), (QStringList{"ZETA/1", "ALPHA/2", "CENTRE/9"}));
        QCOMPARE(events(), (QStringList{message(0, 260), message(0, 257) + QStringLiteral("CENTRE")}));
        QCOMPARE(texts().last(), message(0, 243) + UserText::isolated(QStringLiteral("CENTRE")) +
                                     QStringLiteral("\r\n") + message(0, 244) + QStringLiteral("Icon10"));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        // One archive after a successful rename.
        QCOMPARE(backups().size(), 1);
    }

    void changingOnlyTheIcon()
    {
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('BANKS', 1), ('ALPHA', 2)"));
        w<QAction>("N6")->trigger();
        // sSpeedButton60 switches to changing only the icon. It empties and disables the name
        // field, keeps the picker visible, disables itself and shows an explanatory box.
        auto* iconOnly = w<QToolButton>("sSpeedButton60");
        iconOnly->click();
        QVERIFY(!iconOnly->isEnabled());
        QCOMPARE(w<QLineEdit>("sEdit2")->text(), QString());
        QVERIFY(!w<QLineEdit>("sEdit2")->isEnabled());
        QVERIFY(w<QListWidget>("sListView2")->isVisibleTo(m_home.get()));
        QCOMPARE(texts().last(), message(0, 221));

        w<QComboBox>("sComboBox1")->setCurrentText(QStringLiteral("BANKS"));
        auto* picker = w<QListWidget>("sListView2");
        // Cancel keeps everything and returns to rename mode.
        m_folder->dialogs.answers = {Dialogs::Answer::Cancel};
        // In icon-only mode a double-click asks for confirmation first. With Cancel queued,
        // nothing is stored and the tab goes back to rename mode, re-enabling the button.
        emit picker->itemDoubleClicked(picker->item(40));
        QVERIFY(iconOnly->isEnabled());
        QCOMPARE(groupRows(), (QStringList{"BANKS/1", "ALPHA/2"}));

        // Icon-only mode must be entered again because Cancel left it.
        iconOnly->click();
        w<QComboBox>("sComboBox1")->setCurrentText(QStringLiteral("BANKS"));
        m_folder->dialogs.answers = {Dialogs::Answer::Ok};
        emit picker->itemDoubleClicked(picker->item(40));
        // The second-to-last box is the question, naming caption Icon41 for row 40 and the group.
        // The last box is the result.
        QCOMPARE(m_folder->dialogs.shown[m_folder->dialogs.shown.size() - 2].text,
                 message(0, 219) + QStringLiteral("Icon41  !\r\n") + message(0, 220) +
                     UserText::isolated(QStringLiteral("BANKS")) + QStringLiteral("  ?"));
        QCOMPARE(texts().last(), message(0, 218));
        QCOMPARE(groupRows(), (QStringList{"BANKS/40", "ALPHA/2"}));
        // An icon-only change writes no event log line.
        QVERIFY(events().isEmpty());
        QVERIFY(iconOnly->isEnabled());
        QVERIFY(titlePanelEnabled());
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
    }

    void aDoubleClickInRenameModeDoesNothing()
    {
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('BANKS', 1)"));
        w<QAction>("N6")->trigger();
        auto* picker = w<QListWidget>("sListView2");
        // Outside icon-only mode a double-click shows no box and changes no row.
        emit picker->itemDoubleClicked(picker->item(7));
        QVERIFY(m_folder->dialogs.shown.isEmpty());
        QCOMPARE(groupRows(), QStringList{"BANKS/1"});
    }

    void leavingTheEditTabBacksUp()
    {
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('BANKS', 1)"));
        w<QAction>("N6")->trigger();
        // sSpeedButton14 leaves the edit tab. Even without a change, leaving makes one archive.
        w<QToolButton>("sSpeedButton14")->click();
        QVERIFY(titlePanelEnabled());
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        QCOMPARE(backups().size(), 1);
    }

    void deletingAGroupMovesItsEntries()
    {
        // The entries point to groups 1 and 3, taken here to be OLD and NEW: two entries in OLD,
        // none in EMPTY, one in NEW.
        start(
            QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('OLD', 1), ('EMPTY', 2), ('NEW', 3);"
                           "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'a'), (1, 'b'), (3, 'c')"));
        w<QAction>("N7")->trigger();
        QCOMPARE(currentTab(), QStringLiteral("sTabSheet3"));
        QVERIFY(!titlePanelEnabled());
        auto* source = w<QComboBox>("sComboBox9");
        auto* target = w<QComboBox>("sComboBox10");
        auto* remove = w<QToolButton>("sSpeedButton50");
        QCOMPARE(source->count(), 3);
        QCOMPARE(source->itemText(0), QStringLiteral("EMPTY")); // alphabetical
        QCOMPARE(source->itemText(2), QStringLiteral("OLD"));
        // Until a source group is chosen, neither the target selector nor the delete button is
        // enabled.
        QVERIFY(!remove->isEnabled());
        QVERIFY(!target->isEnabled());

        source->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, so the signal is sent by hand to stand for the
        // user's choice.
        emit source->activated(2);
        QVERIFY(target->isEnabled());
        QVERIFY(!remove->isEnabled());
        // The label reports the source group's entry count, 2 for OLD.
        QCOMPARE(w<QLabel>("sPanel23")->text(), message(0, 234) + QStringLiteral("\" 2 \"") + message(0, 235));

        // Index 2 is OLD itself. Choosing the source as target shows a box and leaves deleting
        // disabled.
        target->setCurrentIndex(2);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(texts().last(), message(0, 228));
        QVERIFY(!remove->isEnabled());

        // Index 1 is NEW, a different group, so deleting is enabled and the label spells out the
        // move.
        target->setCurrentIndex(1);
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(remove->isEnabled());
        QCOMPARE(w<QLabel>("sPanel23")->text(), message(0, 229) + UserText::isolated(QStringLiteral("OLD")) +
                                                    QStringLiteral("\r\n") + message(0, 230) +
                                                    UserText::isolated(QStringLiteral("NEW")) + QStringLiteral("\r\n") +
                                                    message(0, 231));
        remove->click();
        QCOMPARE(groupRows(), (QStringList{"EMPTY/2", "NEW/3"}));
        // The two moved entries join NEW's one, giving 3.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Pass WHERE Svyz_Gruppa = 3")), 3);
        QCOMPARE(events(), (QStringList{message(0, 263), message(0, 264) + QStringLiteral("OLD")}));
        QCOMPARE(texts().last(), message(0, 227));
        QVERIFY(titlePanelEnabled());
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
        // The page's total still counts all 3 entries, since none were deleted.
        QCOMPARE(w<QLabel>("sPanel29")->text(), QStringLiteral("ВСЕГО: 3  записей"));
    }

    void deletingAnEmptyGroupLogsNothing()
    {
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('OLD', 1), ('EMPTY', 2)"));
        w<QAction>("N7")->trigger();
        auto* source = w<QComboBox>("sComboBox9");
        // EMPTY sorts first. With no entries to move, the target stays disabled and deleting is
        // enabled at once.
        source->setCurrentIndex(0);
        emit source->activated(0);
        QVERIFY(!w<QComboBox>("sComboBox10")->isEnabled());
        QVERIFY(w<QToolButton>("sSpeedButton50")->isEnabled());
        QCOMPARE(w<QLabel>("sPanel23")->text(), message(0, 232) + QStringLiteral("\" ") +
                                                    UserText::isolated(QStringLiteral("EMPTY")) +
                                                    QStringLiteral(" \"\r\n") + message(0, 233));
        w<QToolButton>("sSpeedButton50")->click();
        QCOMPARE(groupRows(), QStringList{"OLD/1"});
        // Deleting an empty group writes no event log line.
        QVERIFY(events().isEmpty());
        QCOMPARE(texts().last(), message(0, 226));
    }

    void arrowingThroughTheTargetSelectorAsksNothing()
    {
        start(QStringLiteral(
            "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ALPHA', 1), ('BETA', 2), ('GAMMA', 3);"
            "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'a')"));
        // The window must be active so that key clicks and focus changes reach its widgets.
        m_home->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        w<QAction>("N7")->trigger();
        auto* source = w<QComboBox>("sComboBox9");
        auto* target = w<QComboBox>("sComboBox10");
        auto* remove = w<QToolButton>("sSpeedButton50");
        // The target selector starts on the source group, index 0.
        emit source->activated(0); // ALPHA, with an entry
        target->setFocus();
        QCOMPARE(target->currentIndex(), 0);

        // Down to the end and back up over ALPHA: nothing is asked, the button follows.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
            QTest::keyClick(target, key);
            // The delete button is enabled only while the target is a group other than the source.
            QCOMPARE(remove->isEnabled(), target->currentIndex() != 0);
        }
        QCOMPARE(target->currentIndex(), 0);
        QVERIFY(texts().isEmpty());

        // Enter on the source itself is a choice: one box.
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(texts(), QStringList{message(0, 228)});
        source->setFocus(); // leaving after the box asks nothing more
        QCOMPARE(texts().size(), 1);

        // Leaving the selector on the source is a choice too.
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Down);
        QTest::keyClick(target, Qt::Key_Up);
        source->setFocus();
        QCOMPARE(texts(), (QStringList{message(0, 228), message(0, 228)}));
        QVERIFY(!remove->isEnabled());

        // So is a choice from the open list.
        target->setFocus();
        // Picking the source from the open list is the third choice that shows the box.
        target->showPopup();
        QTRY_VERIFY(target->view()->isVisible());
        target->view()->setCurrentIndex(target->model()->index(0, 0));
        QTest::keyClick(target->view(), Qt::Key_Return);
        QCOMPARE(texts().size(), 3);
        QVERIFY(!remove->isEnabled());
        // Clicking the disabled button deletes nothing, and all three groups remain.
        remove->click();
        QCOMPARE(groupRows().size(), 3);
    }

    void typedNamesKeepTheirLengthAndCursor_data()
    {
        // Each row: text typed, Left presses after it, text typed at the cursor, expected field
        // text and expected cursor position.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("more");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        // ß is shown as the single capital ẞ, so the text keeps six characters and the cursor
        // stays at 6.
        QTest::newRow("sharp s") << QStringLiteral("straße") << 0 << QString() << QStringLiteral("STRAẞE") << 6;
        // Two Left presses put the cursor after A at 1. ẞ goes in there and the cursor moves to 2.
        QTest::newRow("sharp s in the middle")
            << QStringLiteral("abc") << 2 << QStringLiteral("ß") << QStringLiteral("AẞBC") << 2;
        // The leading blanks are dropped, so AB ends at 2 and ẞ after it moves the cursor to 3.
        QTest::newRow("after blanks") << QStringLiteral("  ab") << 0 << QStringLiteral("ß") << QStringLiteral("ABẞ")
                                      << 3;
        // One Left press puts the cursor at 1. Two letters inserted there move it to 3.
        QTest::newRow("Cyrillic in the middle")
            << QStringLiteral("ёж") << 1 << QStringLiteral("ик") << QStringLiteral("ЁИКЖ") << 3;
    }
    void typedNamesKeepTheirLengthAndCursor()
    {
        QFETCH(QString, typed);
        QFETCH(int, left);
        QFETCH(QString, more);
        QFETCH(QString, expected);
        QFETCH(int, cursor);
        start();
        w<QAction>("N5")->trigger();
        auto* name = w<QLineEdit>("sEdit1");
        typeText(name, typed);
        for (int i = 0; i < left; ++i)
            QTest::keyClick(name, Qt::Key_Left);
        typeText(name, more);
        QCOMPARE(name->text(), expected);
        QCOMPARE(name->cursorPosition(), cursor);
    }

    void aRenameKeepsTheGroupsIcon()
    {
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('BANKS', 40), ('ALPHA', 2)"));
        w<QAction>("N6")->trigger();
        auto* picker = w<QListWidget>("sListView2");
        // The picker follows the selected group: ALPHA first shows icon 2, and BANKS then shows
        // icon 40.
        QCOMPARE(picker->currentRow(), 2); // ALPHA comes first
        w<QComboBox>("sComboBox1")->setCurrentText(QStringLiteral("BANKS"));
        QCOMPARE(picker->currentRow(), 40);
        auto* newName = w<QLineEdit>("sEdit2");
        newName->clear();
        QTest::keyClicks(newName, "money");
        w<QToolButton>("sSpeedButton15")->click();
        // The rename changes only the name; BANKS keeps icon 40.
        QCOMPARE(groupRows(), (QStringList{"MONEY/40", "ALPHA/2"}));
    }

    void tabReachesEveryControlOfEachGroupTab_data()
    {
        // Each row names the action that opens a tab and that tab's object name.
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QByteArray>("tab");
        QTest::newRow("create") << QByteArray("N5") << QByteArray("sTabSheet1");
        QTest::newRow("edit") << QByteArray("N6") << QByteArray("sTabSheet2");
        QTest::newRow("delete") << QByteArray("N7") << QByteArray("sTabSheet3");
    }
    void tabReachesEveryControlOfEachGroupTab()
    {
        QFETCH(QByteArray, action);
        QFETCH(QByteArray, tab);
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('BANKS', 4), ('ALPHA', 2);"
                             "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'a')"));
        m_home->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        w<QAction>(action.constData())->trigger();
        // These two tabs need one step first, so that controls shown or enabled only after it take
        // part in the check.
        if (tab == "sTabSheet1")
            QTest::keyClicks(w<QLineEdit>("sEdit1"), "abc"); // shows the picker
        if (tab == "sTabSheet3")
            emit w<QComboBox>("sComboBox9")->activated(0); // opens the target
        // unreachedByTab must return an empty list for the tab.
        QCOMPARE(unreachedByTab(w<QWidget>(tab.constData())), QStringList());
    }

    void aReopenedDeleteTabStartsLocked()
    {
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('FULL', 1), ('ZERO', 2);"
                             "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'kept')"));
        w<QAction>("N7")->trigger();
        auto* source = w<QComboBox>("sComboBox9");
        source->setCurrentIndex(1);
        // With the empty group chosen, deleting is enabled before the tab is left through
        // sSpeedButton38.
        emit source->activated(1); // the empty group: deleting would be allowed
        w<QToolButton>("sSpeedButton38")->click();
        QVERIFY(titlePanelEnabled());

        w<QAction>("N7")->trigger();
        // Reopening starts again on the first group with deleting disabled, so the click deletes
        // nothing.
        QCOMPARE(source->currentText(), QStringLiteral("FULL"));
        QVERIFY(!w<QToolButton>("sSpeedButton50")->isEnabled());
        w<QToolButton>("sSpeedButton50")->click();
        QCOMPARE(groupRows().size(), 2);
    }

    void theLastGroupWithEntries_data()
    {
        // Each row gives the queued answers, whether the four entry tables end up empty, and the
        // page shown afterwards.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("page");
        QTest::newRow("create a group instead")
            << QList<int>{int(Dialogs::Answer::Ok)} << false << QStringLiteral("New_Gruppa");
        QTest::newRow("confirmed twice") << QList<int>{int(Dialogs::Answer::Cancel), int(Dialogs::Answer::Ok)} << true
                                         << QStringLiteral("Pass_Page");
        QTest::newRow("not confirmed") << QList<int>{int(Dialogs::Answer::Cancel), int(Dialogs::Answer::Cancel)}
                                       << false << QStringLiteral("Pass_Page");
    }
    void theLastGroupWithEntries()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, cleared);
        QFETCH(QString, page);
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ONLY', 1);"
                             "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'a'), (1, 'b');"
                             "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('http://a', 1);"
                             "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('m@a', 1);"
                             "INSERT INTO Book (Name) VALUES ('Ann');"
                             "INSERT INTO BLOCK (BLOCK_PASS) VALUES ('')"));
        for (int answer : answers)
            m_folder->dialogs.answers.push_back(Dialogs::Answer(answer));
        w<QAction>("N7")->trigger();
        // Opening the delete tab with only one group, holding 2 entries, shows a Warning at once
        // instead of the tab.
        QCOMPARE(texts().first(), message(0, 224) + QStringLiteral("2") + message(0, 225));
        QCOMPARE(m_folder->dialogs.shown.first().kind, Dialogs::Kind::Warning);
        // Ok on the first box leads to creating a group instead. Cancel then Ok clears the book,
        // and Cancel twice changes nothing.
        QCOMPARE(currentPage(), page);
        for (const char* table : {"Gruppa", "Pass", "Web_Pass", "Mail_Pass"})
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) == 0, cleared);
        // Book and BLOCK are kept whatever the answers.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Book")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM BLOCK")), 1);
        // An archive is made only when the book was cleared, and nothing is logged either way.
        QCOMPARE(backups().size(), cleared ? 1 : 0);
        QVERIFY(events().isEmpty());
        // After clearing, the entry field on the page is empty.
        if (cleared)
            QCOMPARE(w<QLineEdit>("sEdit20")->text(), QString());
    }

    void theLastGroupWithoutEntries()
    {
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ONLY', 1)"));
        m_folder->dialogs.answers = {Dialogs::Answer::Ok};
        w<QAction>("N7")->trigger();
        // With a single group and no entries, one box is shown, and Ok deletes the group.
        QCOMPARE(texts(), QStringList{message(0, 223)});
        QVERIFY(groupRows().isEmpty());
        QVERIFY(titlePanelEnabled());
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
    }

    // The change is stored; the user learns, in the interface language, that
    // its archive is missing, where it was to go and the system's reason.
    void aFailedBackupIsShownAndTheGroupStaysSaved_data()
    {
        // Each row gives the interface language, the backup folder relative to the test folder,
        // and the system error expected from it.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("backupFolder");
        QTest::addColumn<int>("systemError");
        QTest::newRow("missing folder") << 0 << QStringLiteral("no/such/folder/") << ENOENT;
        QTest::newRow("a file in the way") << 0 << QStringLiteral("blocked/") << ENOTDIR;
        QTest::newRow("English") << 1 << QStringLiteral("no/such/folder/") << ENOENT;
    }
    void aFailedBackupIsShownAndTheGroupStaysSaved()
    {
        QFETCH(int, language);
        QFETCH(QString, backupFolder);
        QFETCH(int, systemError);
        m_folder = std::make_unique<ProgramFolder>();
        // A plain file named BACKUP_PASS inside blocked stands where the archive folder would be
        // made, which gives ENOTDIR.
        QVERIFY(QDir().mkpath(m_folder->file(QStringLiteral("blocked"))));
        QFile blocker(m_folder->file(QStringLiteral("blocked/BACKUP_PASS")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Both settings are written before the window starts, so it opens with them.
        QVERIFY(Settings(m_folder->path()).setValue(Keys::Bekap, m_folder->file(backupFolder)).ok());
        QVERIFY(Settings(m_folder->path()).setValue(Keys::Language, language).ok());
        startHere();

        w<QAction>("N5")->trigger();
        QTest::keyClicks(w<QLineEdit>("sEdit1"), "games");
        w<QToolButton>("sSpeedButton13")->click();

        // The box names the archive folder in native separators, with BACKUP_PASS appended to the
        // configured folder.
        const QString folder = QDir::toNativeSeparators(m_folder->file(backupFolder + QStringLiteral("BACKUP_PASS/")));
        // Exactly two boxes, in order: the backup warning first, then the creation's own
        // confirmation.
        QCOMPARE(m_folder->dialogs.shown.size(), 2);
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Warning);
        QCOMPARE(texts()[0], message(language, 328) + QStringLiteral("\r\n") + folder + QStringLiteral("\r\n") +
                                 message(language, 329) + QLatin1Char(' ') + qt_error_string(systemError));
        // The change's own confirmation and log lines follow: the group is stored.
        QCOMPARE(m_folder->dialogs.shown[1].kind, Dialogs::Kind::Information);
        QCOMPARE(texts()[1], message(language, 255) + UserText::isolated(QStringLiteral("GAMES")) +
                                 QStringLiteral("\r\n") + message(language, 244) + QStringLiteral("Icon1"));
        QCOMPARE(events(), (QStringList{message(language, 256), message(language, 257) + QStringLiteral("GAMES")}));
        // No icon was picked, so row 0 is stored and named Icon1.
        QCOMPARE(groupRows(), QStringList{"GAMES/0"});
        // A failed backup leaves the database connection open.
        QVERIFY(m_home->connection().isConnected());
        QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
    }

    // A change whose last statement fails (here a trigger standing in for a
    // full disk) leaves every row as it was and writes no archive; the box
    // gives the engine's words and the page shows what the database holds.
    void aFailedChangeLeavesTheBookAsItWas_data()
    {
        // Each row gives the table whose deletes are refused, the queued answers, and whether ONLY
        // is the last group.
        QTest::addColumn<QString>("refusingTable");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("lastGroup");
        QTest::newRow("clearing the book with the last group")
            << QStringLiteral("Mail_Pass") << QList<int>{int(Dialogs::Answer::Cancel), int(Dialogs::Answer::Ok)}
            << true;
        QTest::newRow("moving the entries and deleting the group") << QStringLiteral("Gruppa") << QList<int>{} << false;
    }
    void aFailedChangeLeavesTheBookAsItWas()
    {
        QFETCH(QString, refusingTable);
        QFETCH(QList<int>, answers);
        QFETCH(bool, lastGroup);
        QString data = QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ONLY', 1);"
                                      "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password) VALUES "
                                      "(1, 'bank', 'ivan', 'secret'), (1, 'mail', 'anna', 'other');"
                                      "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('http://a', 1);"
                                      "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('m@a', 1), ('n@b', 2)");
        // A second group makes ONLY no longer the last, so the move-and-delete path runs instead
        // of clearing the book.
        if (!lastGroup)
            data += QStringLiteral(";INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('TARGET', 2)");
        start(data);
        // Created after start, so the seeding inserts run untouched. RAISE(ABORT) makes each
        // delete on that table fail with the text disk full.
        m_home->database().exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE DELETE ON %1 "
                                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                    .arg(refusingTable));
        // Taken after the trigger is added and before any step of the change.
        const QStringList before = bookRows();
        for (int answer : answers)
            m_folder->dialogs.answers.push_back(Dialogs::Answer(answer));

        w<QAction>("N7")->trigger();
        // With ONLY as the last group, opening the tab and the queued Cancel then Ok confirm the
        // clearing. Otherwise the source and target are chosen and the delete is clicked.
        if (!lastGroup) {
            auto* source = w<QComboBox>("sComboBox9");
            auto* target = w<QComboBox>("sComboBox10");
            source->setCurrentIndex(source->findText(QStringLiteral("ONLY")));
            emit source->activated(source->currentIndex());
            target->setCurrentIndex(target->findText(QStringLiteral("TARGET")));
            emit target->activated(target->currentIndex());
            w<QToolButton>("sSpeedButton50")->click();
        }

        // Every row matches the snapshot, and no archive or log line is written.
        QCOMPARE(bookRows(), before);
        QVERIFY(backups().isEmpty());
        QVERIFY(events().isEmpty());
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        // The engine's own text follows the sentence the user reads in the interface language.
        QCOMPARE(texts().last(), message(0, FailureMessages::DatabaseError) + QStringLiteral("\r\ndisk full"));
        QVERIFY(m_home->connection().isConnected());

        // The page agrees with the database: both entries listed, and the
        // details are those of the current entry as stored.
        w<QAction>("R1")->trigger();
        auto* grid = w<QAbstractItemView>("sDBGrid1");
        QStringList listed;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            listed << grid->model()->index(row, 0).data().toString();
        QCOMPARE(listed, (QStringList{"bank", "mail"}));
        // The current entry's details must be the stored ones: the name field holds its account,
        // and sEdit19 holds its Logined value read back by account.
        const QString current = grid->currentIndex().data().toString();
        QVERIFY(!current.isEmpty());
        QCOMPARE(w<QLineEdit>("sEdit20")->text(), current);
        Statement stored = m_home->database().prepare(QStringLiteral("SELECT Logined FROM Pass WHERE Akkaunt = :A"));
        stored.bind("A", current);
        QVERIFY(stored.next());
        QCOMPARE(w<QLineEdit>("sEdit19")->text(), stored.text("Logined"));
    }

    // Group names in every selector follow the alphabet of the interface language.
    void groupSelectorsFollowTheAlphabet()
    {
        start(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES "
                             "('ZETA', 1), ('ЯНДЕКС', 2), ('ЁЛКИ', 3), ('ЕЛЬ', 4), ('БАНК', 5), ('ALPHA', 6)"));
        // The expected order puts the Cyrillic names before the Latin ones, with ЁЛКИ before ЕЛЬ.
        const QStringList expected{"БАНК", "ЁЛКИ", "ЕЛЬ", "ЯНДЕКС", "ALPHA", "ZETA"};
        auto items = [](QComboBox* box) {
            QStringList all;
            for (int i = 0; i < box->count(); ++i)
                all << box->itemText(i);
            return all;
        };
        w<QAction>("N6")->trigger();
        QCOMPARE(items(w<QComboBox>("sComboBox1")), expected);
        w<QToolButton>("sSpeedButton14")->click();
        w<QAction>("N7")->trigger();
        QCOMPARE(items(w<QComboBox>("sComboBox9")), expected);
        QCOMPARE(items(w<QComboBox>("sComboBox10")), expected);
        // sSpeedButton38 leaves the delete tab. The menu's entries are then read after
        // sSpeedButton32 is clicked, and the menu is closed.
        w<QToolButton>("sSpeedButton38")->click();
        w<QToolButton>("sSpeedButton32")->click();
        QStringList menu;
        for (QAction* item : w<QMenu>("Menu_Gruppa")->actions())
            menu << item->text();
        w<QMenu>("Menu_Gruppa")->close();
        QCOMPARE(menu, expected);
    }

    void aStartRemovesLeftoversOfCutOffBackups()
    {
        m_folder = std::make_unique<ProgramFolder>();
        // Files are made before the window starts, so the cleanup at start finds them.
        const QString folder = m_folder->file(QStringLiteral("BACKUP_PASS/"));
        QVERIFY(QDir().mkpath(folder));
        for (const char* name :
             {"BACKUP_9_5_7.zip.x1y2z3", "BACKUP_9_5_7.zip", "BACKUP_9_5_7.zip.x1y2z", "keep.zip.abcdef"}) {
            QFile file(folder + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        startHere();
        // Only the backup name followed by a six-character suffix is removed. A five-character
        // suffix is kept, and so is a six-character suffix that does not follow a backup name.
        QCOMPARE(backups(), (QStringList{"BACKUP_9_5_7.zip", "BACKUP_9_5_7.zip.x1y2z", "keep.zip.abcdef"}));
    }
};

// Builds a main function that runs every private slot of TestGroups in turn, calling cleanup after
// each.
QTEST_MAIN(TestGroups)
#include "tst_groups.moc"
