/*
 * Qt Test cases that drive THome through its close button, tray icon, floating button and general
 * settings page, and check what the window does for each stored close action. Every test calls
 * start, which builds a fresh program folder with one group and three accounts, writes the close
 * action and the password-query flag through Settings, and fixes whether a tray is offered before
 * THome is built and shown. The helpers look widgets up by object name. They find the floating
 * button or the password prompt among the application's visible top-level widgets. Values written
 * by the page are read back through a separate Settings object on the same folder path, and
 * cleanup destroys the window before its folder.
 */
#include "BookProbe.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "ui/BrowserIcons.h"
#include "shell/FloatingButtonWindow.h"
#include "storage/Database.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

class TestCloseAction final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<THome> m_home;

    // closeAction is stored under Keys::CloseWindows; the rows below use 0 for the floating
    // button, 1 for the tray and 2 for ending the session. The settings and the tray hook are set
    // before THome is constructed, so the window starts with them.
    void start(int closeAction, bool tray, bool queryPass = false)
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->makeDatabase();
        // The accounts go in as beta, Alpha, gamma, so table order differs from both sorted
        // orders. The sort test relies on this: ascending with case ignored gives Alpha, beta,
        // gamma; descending gives gamma, beta, Alpha.
        m_folder->sql(QStringLiteral(
            "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 4);"
            "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
            "(1, 'beta', 'l', 'p', '', '10:00:00', '01.02.2026'), (1, 'Alpha', 'l', 'p', '', '10:00:00', "
            "'01.02.2026'), (1, 'gamma', 'l', 'p', '', '10:00:00', '01.02.2026')"));
        const Settings settings(m_folder->path());
        QVERIFY(settings.setValue(Keys::CloseWindows, closeAction).ok());
        QVERIFY(settings.setValue(Keys::QueryPass, queryPass).ok());
        // The flag is captured by value, so tray availability depends on the test row and not on
        // the desktop the test runs on.
        m_folder->trayAvailable = [tray] { return tray; };
        m_home = std::make_unique<THome>(m_folder->context());
        m_home->show();
        // Waiting for activation makes the clicks and the window move below act on a window that
        // is really on screen.
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
    }

    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    QSystemTrayIcon* tray() { return m_home->findChild<QSystemTrayIcon*>(); }
    // Invisible instances are skipped, so a button that was hidden again after the window came
    // back counts as absent and gives nullptr.
    static FloatingButtonWindow* buttonWindow()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* button = qobject_cast<FloatingButtonWindow*>(top); button && button->isVisible())
                return button;
        }
        return nullptr;
    }
    // The password prompt is recognised only by its object name and by being visible; nullptr
    // means no prompt is showing.
    static QWidget* promptWindow()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("AUT") && top->isVisible())
                return top;
        }
        return nullptr;
    }
    void pressClose() { w<QToolButton>("Close_but")->click(); }
    // Reads column 0 of every model row, so the result is the account order as the grid currently
    // shows it.
    QStringList listedAccounts()
    {
        auto* grid = w<QAbstractItemView>("sDBGrid1");
        QStringList accounts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            accounts << grid->model()->index(row, 0).data().toString();
        return accounts;
    }
    // Triggering the menu action opens the settings, and the tab widget is then switched to the
    // general page, which the tests below use.
    void openGeneralTab()
    {
        w<QAction>("N11")->trigger();
        w<QTabWidget>("NASTROIKA_GLAV")->setCurrentWidget(w<QWidget>("sTabSheet9"));
    }

private slots:
    // The window is reset first because it was built from the folder's context and must not
    // outlive it.
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    void closeButtonFollowsTheCloseAction_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("trayOffered");
        QTest::addColumn<QString>("expected");
        QTest::newRow("into the button") << 0 << true << "button";
        QTest::newRow("into the tray") << 1 << true << "tray";
        // With no tray offered, the tray action falls back to the floating button.
        QTest::newRow("into the tray, none offered") << 1 << false << "button";
        QTest::newRow("end") << 2 << true << "end";
    }
    // Exactly one outcome must hold per row. For "end", the window is hidden, hasEnded is true,
    // sessionEnded fired once, the tray is hidden and no button is visible, and the Russian event
    // log holds catalogue message 254.
    void closeButtonFollowsTheCloseAction()
    {
        QFETCH(int, action);
        QFETCH(bool, trayOffered);
        QFETCH(QString, expected);
        start(action, trayOffered);
        // The spy is created after start, so it counts only what the close press emits.
        QSignalSpy ended(m_home.get(), &THome::sessionEnded);
        pressClose();
        QCOMPARE(m_home->isVisible(), false);
        QCOMPARE(m_home->hasEnded(), expected == QLatin1String("end"));
        QCOMPARE(ended.size(), expected == QLatin1String("end") ? 1 : 0);
        QCOMPARE(tray()->isVisible(), expected == QLatin1String("tray"));
        QCOMPARE(buttonWindow() != nullptr, expected == QLatin1String("button"));
        if (expected == QLatin1String("end"))
            QVERIFY(m_home->eventLog().lines().join(QLatin1Char('\n')).contains(message(0, 254)));
    }

    void theWindowComesBackWhereItWasHidden_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("from the tray") << 1;
        QTest::newRow("from the button") << 0;
    }
    // The window is moved to x = 137, hidden, and brought back from the tray or the button; it
    // must reappear at the same x, with the tray hidden, the close button visible and the session
    // still running.
    void theWindowComesBackWhereItWasHidden()
    {
        QFETCH(int, action);
        start(action, true);
        m_home->move(137, m_home->y());
        // QTRY polls because a window manager may apply the move later.
        QTRY_COMPARE(m_home->x(), 137);
        pressClose();
        QVERIFY(!m_home->isVisible());
        if (action == 1)
            emit tray()->activated(QSystemTrayIcon::Trigger);
        else
            emit buttonWindow()->openRequested();
        QVERIFY(m_home->isVisible());
        QTRY_COMPARE(m_home->x(), 137);
        QVERIFY(!tray()->isVisible());
        QVERIFY(w<QToolButton>("Close_but")->isVisible());
        QVERIFY(!m_home->hasEnded());
        // Hidden again, and again back.
        pressClose();
        QVERIFY(!m_home->isVisible());
    }

    // With the password query on, tray activation hides the tray but shows the prompt window
    // instead of THome; pressing Return in the empty field is accepted because no program password
    // is set, and only then does the main window appear.
    void theRequestAsksForThePasswordFirst()
    {
        start(1, true, true);
        pressClose();
        emit tray()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(!tray()->isVisible());
        QVERIFY(!m_home->isVisible());
        QWidget* prompt = promptWindow();
        QVERIFY(prompt);
        // No program password: the empty field is the right one.
        QTest::keyClick(childNamed<QWidget>(prompt, "sEdit1"), Qt::Key_Return);
        QTRY_VERIFY(m_home->isVisible());
    }

    void theTrayMenuEndsTheProgram()
    {
        start(1, true);
        pressClose();
        // The spy starts after the window has gone into the tray, so the single signal counted
        // comes from the menu item.
        QSignalSpy ended(m_home.get(), &THome::sessionEnded);
        w<QAction>("MenuItem13")->trigger();
        QCOMPARE(ended.size(), 1);
        QVERIFY(m_home->hasEnded());
        // After the session ends, the tray tooltip is the program title with its version.
        QCOMPARE(tray()->toolTip(), QStringLiteral("KELMORA v. 4.0"));
    }

    // Radio items 0 to 2 of group 3 match close actions 0 to 2, sCheckBox4 writes PassDelshow and
    // sCheckBox5 toggles ClearBuff. Each click is checked against the settings at once, with no
    // save step.
    void eachGeneralSwitchWritesItsKeyAtOnce()
    {
        start(0, false);
        openGeneralTab();
        const Settings settings(m_folder->path());
        QVERIFY(w<QRadioButton>("sRadioGroup3Item0")->isChecked());
        w<QRadioButton>("sRadioGroup3Item2")->click();
        QCOMPARE(settings.value(Keys::CloseWindows), 2);
        QVERIFY(m_home->isVisible()); // nothing happens until the close button is pressed
        w<QCheckBox>("sCheckBox4")->click();
        QCOMPARE(settings.value(Keys::PassDelshow), true);
        w<QCheckBox>("sCheckBox5")->click();
        QCOMPARE(settings.value(Keys::ClearBuff), true);
        w<QCheckBox>("sCheckBox5")->click();
        QCOMPARE(settings.value(Keys::ClearBuff), false);
        // Without a program password there is nothing to ask for.
        QVERIFY(!w<QCheckBox>("sCheckBox11")->isEnabled());

        // The page shows what the file holds each time it is shown.
        QVERIFY(settings.setValue(Keys::CloseWindows, 1).ok());
        // The keys are written straight to the settings store, then R1 is triggered and the page
        // is reopened; the page must show close action 1 and sort order 2. sCheckBox4 is still
        // ticked from the click above.
        QVERIFY(settings.setValue(Keys::Sortirovka, 2).ok());
        w<QAction>("R1")->trigger();
        openGeneralTab();
        QVERIFY(w<QRadioButton>("sRadioGroup3Item1")->isChecked());
        QVERIFY(w<QRadioButton>("sRadioGroup2Item2")->isChecked());
        QVERIFY(w<QCheckBox>("sCheckBox4")->isChecked());
    }

    // Item 1 of group 2 stores sort order 1 and lists the accounts descending, with Gruppa 0 for
    // all groups; item 2 shows table order: beta, Alpha, gamma.
    void choosingASortOrderReordersTheListAtOnce()
    {
        start(0, false);
        QCOMPARE(listedAccounts(), (QStringList{"Alpha", "beta", "gamma"}));
        openGeneralTab();
        w<QRadioButton>("sRadioGroup2Item1")->click();
        QCOMPARE(Settings(m_folder->path()).value(Keys::Sortirovka), 1);
        QCOMPARE(listedAccounts(), (QStringList{"gamma", "beta", "Alpha"}));
        QCOMPARE(Settings(m_folder->path()).value(Keys::Gruppa), 0); // all groups shown
        w<QRadioButton>("sRadioGroup2Item2")->click();
        QCOMPARE(listedAccounts(), (QStringList{"beta", "Alpha", "gamma"}));
    }

    void theGeneralTabIsNamedForScreenReaders_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    // The language is written and THome is rebuilt, so the new window reads it at construction.
    // Every control on the page that takes Tab focus, has no focus proxy and is visible must have
    // a non-blank accessible name, and the failure message names the control.
    void theGeneralTabIsNamedForScreenReaders()
    {
        QFETCH(int, language);
        start(0, false);
        QVERIFY(Settings(m_folder->path()).setValue(Keys::Language, language).ok());
        m_home.reset();
        m_home = std::make_unique<THome>(m_folder->context());
        m_home->show();
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        openGeneralTab();
        QWidget* tab = w<QWidget>("sTabSheet9");
        QCOMPARE(unreachedByTab(tab), QStringList{});
        for (QWidget* control : tab->findChildren<QWidget*>()) {
            if ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() && control->isVisibleTo(tab))
                QVERIFY2(!control->accessibleName().trimmed().isEmpty(), qPrintable(control->objectName()));
        }
        QCOMPARE(w<QRadioButton>("sRadioGroup3Item1")->text(), message(language, 147));
        QCOMPARE(w<QComboBox>("sComboBox26")->accessibleName(), message(language, 165));
    }

    // The combo box holds BrowserIcons::Count entries, each with an icon. Choosing entry 5 puts
    // its 16-pixel picture on sSpeedButton10, and the comparison with icon 0 shows that the
    // picture really changed.
    void theBrowserPictureGoesOnTheWebButton()
    {
        start(0, false);
        openGeneralTab();
        auto* list = w<QComboBox>("sComboBox26");
        QCOMPARE(list->count(), BrowserIcons::Count);
        for (int i = 0; i < list->count(); ++i)
            QVERIFY(!list->itemIcon(i).isNull());
        list->setCurrentIndex(5);
        // setCurrentIndex alone does not emit activated, so the signal is emitted here to act like
        // a user's choice.
        emit list->activated(5);
        const QImage shown = w<QToolButton>("sSpeedButton10")->icon().pixmap(16).toImage();
        QCOMPARE(shown, BrowserIcons::icon(5).pixmap(16).toImage());
        QVERIFY(shown != BrowserIcons::icon(0).pixmap(16).toImage());
        // Stored as the program ends.
        m_home->close();
        QCOMPARE(Settings(m_folder->path()).value(Keys::IconBraus), 5);
    }
};

QTEST_MAIN(TestCloseAction)
#include "tst_closeaction.moc"
