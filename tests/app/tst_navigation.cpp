/*
 * Drives the main window by keyboard and mouse. Each test starts the program on a folder holding
 * one group row and finds widgets by object name. It then checks which page of the stacked page
 * control is shown and where focus and the status bar end up. cleanup destroys the window before
 * its folder after every test.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

class TestNavigation final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<THome> m_home;

    void start()
    {
        QVERIFY(startProgram(m_folder, m_home, std::nullopt, [](const ProgramFolder& folder) {
            folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 0)"));
        }));
    }
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    QString currentPage() { return w<QStackedWidget>("sPageControl1")->currentWidget()->objectName(); }

    // Tab from wherever the focus is until it reaches `target`; false when a whole cycle misses it.
    static bool tabTo(QWidget* target)
    {
        // Each Tab moves focus one step. The cap of 300 steps ends the loop when the target is not
        // in the tab chain, so the search cannot go on forever.
        for (int step = 0; step < 300 && QApplication::focusWidget() != target; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }

private slots:
    void cleanup()
    {
        // The window goes first, so it is gone before the folder it was started on is removed.
        m_home.reset();
        m_folder.reset();
    }

    void everyPageIsReachedAndLeftByKeyboard()
    {
        start();
        auto* menuButton = w<QToolButton>("sFloatButtons1");
        auto* menu = w<QMenu>("Glav_Popup");
        // Down counts start at the top of the menu, so {2, "Book_Page"} means two Downs and then
        // Return. The repeated pages check that a page can be left and reached again.
        const struct
        {
            int downs; // from the top of the main menu
            const char* page;
        } items[] = {{2, "Book_Page"}, {3, "GENERATOR_PASS"}, {4, "NASTROIKA"}, {5, "LOG_PAGE"},
                     {1, "Pass_Page"}, {3, "GENERATOR_PASS"}, {1, "Pass_Page"}};
        for (const auto& item : items) {
            QVERIFY2(tabTo(menuButton), item.page);
            QTest::keyClick(menuButton, Qt::Key_Space);
            QTRY_VERIFY(menu->isVisible());
            for (int i = 0; i < item.downs; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            QTRY_VERIFY(!menu->isVisible());
            QCOMPARE(currentPage(), QLatin1String(item.page));
            // The log page holds the menu button off and is left by its own exit button.
            if (currentPage() == QLatin1String("LOG_PAGE")) {
                // While the log page shows, the menu button is disabled and tabTo could not reach
                // it. The page's exit button brings back Pass_Page before the next item.
                QVERIFY(!menuButton->isEnabled());
                // The offscreen platform leaves the closed menu active; a desktop gives the window back.
                m_home->windowHandle()->requestActivate();
                QTRY_VERIFY(QApplication::focusWidget());
                QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sMemo8"));
                QVERIFY(tabTo(w<QToolButton>("sSpeedButton131")));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                QCOMPARE(currentPage(), QStringLiteral("Pass_Page"));
            }
        }
        // After the last item, Pass_Page, focus is expected on its grid.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sDBGrid1"));
    }

    void theHintOfTheControlUnderTheMouseShowsInTheStatusBar()
    {
        start();
        auto* button = w<QToolButton>("sSpeedButton31");
        QVERIFY(!button->statusTip().isEmpty());
        QCOMPARE(button->toolTip(), QString());
        // Moving onto the grid first makes the second move an entry onto the button, wherever the
        // cursor began. The hint must come from the status tip, since the tooltip is empty.
        QTest::mouseMove(w<QWidget>("sDBGrid1"));
        QTest::mouseMove(button);
        QTRY_COMPARE(w<QStatusBar>("sStatusBar1")->currentMessage(), message(0, 22));
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
