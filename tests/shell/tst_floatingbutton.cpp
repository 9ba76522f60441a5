/*
 * Tests the floating button window and the settings tab that picks its picture, driving both
 * through real widgets found by object name. A test starts the program through startProgram,
 * optionally writing settings first through a callback, then builds and shows a
 * FloatingButtonWindow on the resulting main window, or opens the picture tab instead. The tests
 * check window flags, the mask, rendered pixels, menu captions, emitted signals, the raw settings
 * file and the dialogs recorded in m_folder. cleanup destroys the button, then the main window,
 * then the folder, so no window outlives what it was built on.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "shell/ButtonPictures.h"
#include "shell/ButtonSkinTab.h"
#include "shell/FloatingButtonWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The primary screen's available geometry, which leaves out areas such as taskbars; the expected
// default corner is computed from it.
QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The global position is mapped from the local one, so a handler reading either gets the same
    // point; button is the button that changed, held is the set still down after the event.
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    // sendEvent delivers synchronously, so the window's position can be checked on the next line.
    QApplication::sendEvent(target, &event);
}

// Whether two pictures show the same pixels.
bool samePicture(const QImage& a, const QImage& b)
{
    // QImage equality also compares formats, so both are converted to one format first and only
    // the pixels decide.
    return a.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What the button window shows: its picture inside its shape.
bool showsPicture(QWidget* window, int index)
{
    // Renders the window into a transparent image of its own size and compares it with the picture
    // at scale 1, so this assumes the window is the picture's size.
    QImage drawn(window->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    window->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    // The picture is converted to the drawn image's format so that pixel() values of both are
    // directly comparable.
    const QImage picture = ButtonPictures::picture(index).toImage().convertToFormat(drawn.format());
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // Only pixels inside the window's mask count; the transparent corners outside it are
            // not part of what the window shows.
            if (window->mask().contains(QPoint(x, y)) && drawn.pixel(x, y) != picture.pixel(x, y))
                return false;
        }
    }
    return true;
}

} // namespace

// Members are created in the order folder, main window, button, and cleanup destroys them in
// reverse.
class TestFloatingButton final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // The main window lives in the folder m_folder points to; the button is built on *m_home.
    std::unique_ptr<THome> m_home;
    std::unique_ptr<FloatingButtonWindow> m_button;

    // A new Settings on the folder each time, so every call reads what is stored at that moment.
    Settings settings() const { return Settings(m_folder->path()); }
    QByteArray settingsFile() const
    {
        QFile file(settings().filePath());
        // Returns empty bytes when the file cannot be opened, so a "does not contain" check also
        // passes when nothing was ever written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Looks a child up by object name under the button window, including its menus, actions and
    // timers.
    template <class T> T* item(const char* name) const { return childNamed<T>(m_button.get(), name); }
    QAction* action(const char* name) const { return item<QAction>(name); }
    QTimer* topTimer() const { return item<QTimer>("Timer1"); }
    // The window's opacity on the 0..255 scale of the settings (Qt keeps it in steps of 1/255).
    int shownOpacity(const QWidget* window = nullptr) const
    {
        // For example an opacity of 0.5 gives 127.5, which rounds to 128; the tests allow a
        // difference of 1 for this rounding.
        return qRound((window ? window : m_button.get())->windowOpacity() * 255);
    }

    // stored, when given, receives a Settings on the new folder before the main window is built,
    // so values written there are what the program starts with.
    void start(std::optional<int> language = std::nullopt, const std::function<void(const Settings&)>& stored = {})
    {
        QVERIFY(startProgram(m_folder, m_home, language, [&](const ProgramFolder& folder) {
            if (stored)
                stored(Settings(folder.path()));
        }));
        // The button is shown and waited for until exposed, so mask, position, focus and key tests
        // act on a mapped window.
        m_button = std::make_unique<FloatingButtonWindow>(*m_home);
        m_button->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_button.get()));
    }

    // The picture tab of the settings page.
    template <class T> T* tabControl(const char* name) const { return childNamed<T>(m_home.get(), name); }
    QComboBox* pictureList() const { return tabControl<QComboBox>("sComboBox22"); }
    QToolButton* confirmButton() const { return tabControl<QToolButton>("sSpeedButton104"); }
    void startOnThePictureTab(std::optional<int> language = std::nullopt)
    {
        // No button window is made here; these tests use only the settings page.
        QVERIFY(startProgram(m_folder, m_home, language));
        openPictureTab();
    }
    void openPictureTab()
    {
        // N11 brings up the settings page; switching to sTabSheet7 before sTabSheet6 makes sure
        // the tab widget really changes its current tab, since setting the already current widget
        // emits no currentChanged.
        m_home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        auto* tabs = tabControl<QTabWidget>("NASTROIKA_GLAV");
        tabs->setCurrentWidget(tabControl<QWidget>("sTabSheet7"));
        tabs->setCurrentWidget(tabControl<QWidget>("sTabSheet6"));
    }
    void choosePicture(int index)
    {
        // setCurrentIndex does not emit activated, which only user interaction emits, so it is
        // emitted by hand to act like a user's pick.
        pictureList()->setCurrentIndex(index);
        emit pictureList()->activated(index);
    }

private slots:
    void cleanup()
    {
        // The button holds a reference to the main window, and the main window uses the folder,
        // hence this order.
        m_button.reset();
        m_home.reset();
        m_folder.reset();
    }

    void thereAreTenDistinctPicturesWithTransparentCorners()
    {
        QList<QImage> seen;
        for (int index = 0; index < ButtonPictures::Count; ++index) {
            const QImage picture = ButtonPictures::picture(index).toImage();
            // Each picture is 70 by 20 at scale 1, transparent in all four corners and opaque in
            // the middle.
            QCOMPARE(picture.size(), QSize(70, 20));
            for (const QPoint corner : {QPoint(0, 0), QPoint(69, 0), QPoint(0, 19), QPoint(69, 19)})
                QCOMPARE(qAlpha(picture.pixel(corner)), 0);
            QCOMPARE(qAlpha(picture.pixel(35, 10)), 255);
            // Something is written on the plate: its middle row holds more than the plate's gradient.
            QSet<QRgb> middleRow;
            // Columns 4 to 65 leave out the rounded edges of the plate.
            for (int x = 4; x < 66; ++x)
                middleRow.insert(picture.pixel(x, 10));
            QVERIFY2(middleRow.size() > 4, qPrintable(QString::number(index)));
            // Each picture is compared with every earlier one, so all of them are pairwise
            // different.
            for (const QImage& other : std::as_const(seen))
                QVERIFY(!samePicture(picture, other));
            seen << picture;
        }
        // Sharp on screens with more pixels per point.
        QCOMPARE(ButtonPictures::picture(0, 2.0).size(), QSize(140, 40));
    }

    void theWindowIsASmallBorderlessPicture()
    {
        // With picture 4 stored the window must match picture 4 and not picture 9.
        start(std::nullopt, [](const Settings& s) { QVERIFY(s.setValue(Keys::SkinButton, 4).ok()); });
        QCOMPARE(m_button->objectName(), QStringLiteral("butt"));
        QCOMPARE(m_button->size(), QSize(70, 20));
        QVERIFY(m_button->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(m_button->windowType(), Qt::Tool);
        QVERIFY(m_button->testAttribute(Qt::WA_TranslucentBackground));
        // Without WA_QuitOnClose, closing the button does not count toward quitting the
        // application when the last window closes.
        QVERIFY(!m_button->testAttribute(Qt::WA_QuitOnClose));
        // Only the plate takes part of the screen.
        QVERIFY(!m_button->mask().contains(QPoint(0, 0)));
        QVERIFY(m_button->mask().contains(QPoint(35, 10)));
        QVERIFY(showsPicture(m_button.get(), 4));
        QVERIFY(!showsPicture(m_button.get(), 9));
        // With no stored opacity the button is fully opaque.
        QCOMPARE(shownOpacity(), 255);
    }

    void theMenuIsWordedInTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("language");
        // The language value is the index that start and message both take.
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void theMenuIsWordedInTheInterfaceLanguage()
    {
        QFETCH(int, language);
        start(language);
        // Each menu action's object name paired with the number of the message that must be its
        // caption.
        const struct
        {
            const char* item;
            int message;
        } captions[] = {{"openItem", 311},       {"settingsMenuItem", 313}, {"topItem", 315},  {"opacityMenuItem", 316},
                        {"movingMenuItem", 317}, {"moveItem", 318},         {"helpItem", 320}, {"closeItem", 312}};
        for (const auto& caption : captions)
            QCOMPARE(action(caption.item)->text(), message(language, caption.message));
        const QStringList opacities = {QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                                       QStringLiteral("100%")};
        QStringList shown;
        // The opacity submenu's percentages are the same in every language and must come in this
        // order.
        for (QAction* opacity : item<QMenu>("opacityMenu")->actions())
            shown << opacity->text();
        QCOMPARE(shown, opacities);
        // The window's accessible name is the same message as the openItem caption.
        QCOMPARE(m_button->accessibleName(), message(language, 311));
    }

    void theOpacityItemsStoreTheirValues_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("stored");
        // Each opacity item and the 0..255 value it must store.
        QTest::newRow("25%") << QStringLiteral("opacity25Item") << 80;
        QTest::newRow("50%") << QStringLiteral("opacity50Item") << 130;
        QTest::newRow("75%") << QStringLiteral("opacity75Item") << 200;
        QTest::newRow("100%") << QStringLiteral("opacity100Item") << 255;
    }
    void theOpacityItemsStoreTheirValues()
    {
        QFETCH(QString, item);
        QFETCH(int, stored);
        // A hand-edited 0 would hide the button: it is held at the lowest step.
        start(std::nullopt, [](const Settings& s) { QVERIFY(s.setValue(Keys::ButtonBlend, 0).ok()); });
        QVERIFY(qAbs(shownOpacity() - 80) <= 1);
        // Triggering the item both stores its value and changes the running button's opacity.
        m_button->findChild<QAction*>(item)->trigger();
        QCOMPARE(settings().value(Keys::ButtonBlend), stored);
        QVERIFY(qAbs(shownOpacity() - stored) <= 1);

        // The next button starts with it.
        FloatingButtonWindow next(*m_home);
        // A button built afterwards reads the stored value.
        QVERIFY(qAbs(shownOpacity(&next) - stored) <= 1);
    }

    void stayingOnTopIsToggledAndStored()
    {
        start();
        // With nothing stored, the button starts on top, with its item checked and a 2000 ms timer
        // running.
        QVERIFY(m_button->staysOnTop());
        QVERIFY(m_button->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(action("topItem")->isChecked());
        QVERIFY(topTimer()->isActive());
        QCOMPARE(topTimer()->interval(), 2000);

        // Each trigger flips the flag, the check mark, the caption between messages 314 and 315,
        // the timer, and the stored Button_TOP value.
        action("topItem")->trigger();
        QVERIFY(!m_button->staysOnTop());
        QVERIFY(!(m_button->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!action("topItem")->isChecked());
        QCOMPARE(action("topItem")->text(), message(0, 314));
        QVERIFY(!topTimer()->isActive());
        // setWindowFlags hides a widget, so this shows that the button is shown again after the
        // change.
        QVERIFY(m_button->isVisible());
        // The raw file is searched because the key name is checked as it is written.
        QVERIFY(settingsFile().contains("Button_TOP=0"));

        action("topItem")->trigger();
        QVERIFY(m_button->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(action("topItem")->text(), message(0, 315));
        QVERIFY(topTimer()->isActive());
        QVERIFY(m_button->isVisible());
        QVERIFY(settingsFile().contains("Button_TOP=1"));
    }

    void aStoredOffStartsBelowOtherWindows()
    {
        // A stored false takes effect at start without any menu action.
        start(std::nullopt, [](const Settings& s) { QVERIFY(s.setValue(Keys::ButtonTop, false).ok()); });
        QVERIFY(!(m_button->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!action("topItem")->isChecked());
        QCOMPARE(action("topItem")->text(), message(0, 314));
        QVERIFY(!topTimer()->isActive());
    }

    void theWindowIsPlacedByTheStoredPosition_data()
    {
        const QRect area = workArea();
        // The bottom-right position for a 70 by 20 window inside the work area.
        const QPoint corner(area.x() + area.width() - 70, area.y() + area.height() - 20);
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("placed");
        // A stored (0, 0) counts as no position; with only one of x and y non-zero the stored
        // point is kept.
        QTest::newRow("none") << QPoint() << corner;
        QTest::newRow("left only") << QPoint(40, 0) << QPoint(40, 0);
        QTest::newRow("top only") << QPoint(0, 50) << QPoint(0, 50);
        QTest::newRow("both") << QPoint(100, 200) << QPoint(100, 200);
        // A stored point far outside every screen also falls back to the corner.
        QTest::newRow("on no screen") << QPoint(area.right() + 5000, area.bottom() + 5000) << corner;
    }
    void theWindowIsPlacedByTheStoredPosition()
    {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, placed);
        start(std::nullopt, [&](const Settings& s) {
            QVERIFY(s.setValue(Keys::LeftButton, stored.x()).ok());
            QVERIFY(s.setValue(Keys::TopButton, stored.y()).ok());
        });
        QCOMPARE(m_button->pos(), placed);
    }

    void theDefaultPlaceIsFlushWithTheWorkAreasCorner()
    {
        // With this area the place is (10 + 1000 - 70, 30 + 700 - 20) = (940, 710), so the 70 by
        // 20 rectangle ends at (1009, 729), the area's bottom right.
        const QRect area(10, 30, 1000, 700);
        const QRect placed(FloatingButtonWindow::placeFor(QPoint(), area), ButtonPictures::Size);
        QCOMPARE(placed.bottomRight(), area.bottomRight());
        // A non-zero x alone is enough for the stored point to be used as it stands.
        QCOMPARE(FloatingButtonWindow::placeFor(QPoint(7, 0), area), QPoint(7, 0));
    }

    void aClickOpensTheMainWindow()
    {
        start();
        QSignalSpy open(m_button.get(), &FloatingButtonWindow::openRequested);
        // A left click inside the plate emits openRequested once, hides the button and stops the
        // on-top timer.
        QTest::mouseClick(m_button.get(), Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(open.size(), 1);
        QVERIFY(!m_button->isVisible());
        QVERIFY(!topTimer()->isActive());
    }

    void theMenusOpenAndCloseItemsAndTheKeyboard()
    {
        start();
        QSignalSpy open(m_button.get(), &FloatingButtonWindow::openRequested);
        QSignalSpy close(m_button.get(), &FloatingButtonWindow::closeRequested);
        // openItem does what a click does and emits no closeRequested.
        action("openItem")->trigger();
        QCOMPARE(open.size(), 1);
        QCOMPARE(close.size(), 0);
        QVERIFY(!m_button->isVisible());

        // The button is shown, activated and focused so that the Return key reaches it; Return
        // also emits openRequested.
        m_button->show();
        m_button->activateWindow();
        m_button->setFocus();
        QTest::keyClick(m_button.get(), Qt::Key_Return);
        QCOMPARE(open.size(), 2);

        m_button->show();
        // A context menu event of the keyboard kind must open the button's menu.
        QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(0, 0), m_button->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(m_button.get(), &fromKeyboard);
        QVERIFY(m_button->menu()->isVisible());
        // The menu is hidden again so that it does not stay open for the next steps.
        m_button->menu()->hide();

        // closeItem emits closeRequested, not openRequested, and hides the button.
        action("closeItem")->trigger();
        QCOMPARE(close.size(), 1);
        QCOMPARE(open.size(), 2);
        QVERIFY(!m_button->isVisible());
    }

    void helpOpensTheVideoAboutTheButton()
    {
        start();
        action("helpItem")->trigger();
        // The folder's desktop records every address it is asked to open; exactly the help address
        // must be there.
        QCOMPARE(m_folder->desktop.opened, QStringList{QLatin1String(FloatingButtonWindow::HelpAddress)});
    }

    void movingIsOffAtFirstAndToggledByItsItem()
    {
        start();
        QVERIFY(!m_button->isMovingOn());
        QVERIFY(!action("moveItem")->isChecked());
        action("moveItem")->trigger();
        QVERIFY(m_button->isMovingOn());
        QVERIFY(action("moveItem")->isChecked());
        // The caption is message 319 while moving is on and 318 while it is off.
        QCOMPARE(action("moveItem")->text(), message(0, 319));
        action("moveItem")->trigger();
        QVERIFY(!m_button->isMovingOn());
        QCOMPARE(action("moveItem")->text(), message(0, 318));
        // Neither starting nor toggling moving writes any key containing Button to the settings
        // file.
        QVERIFY(!settingsFile().contains("Button"));
    }

    void draggingWithMovingOnMovesAndStoresNothing()
    {
        start();
        action("moveItem")->trigger();
        QSignalSpy open(m_button.get(), &FloatingButtonWindow::openRequested);
        const QPoint before = m_button->pos();
        // The press is at (10, 10) and the move at (-30, -50), so the window must move by (-40,
        // -60); releasing with moving on emits no click and shows no dialog.
        sendMouse(m_button.get(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        sendMouse(m_button.get(), QEvent::MouseMove, QPoint(-30, -50), Qt::NoButton, Qt::LeftButton);
        sendMouse(m_button.get(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(m_button->pos(), before + QPoint(-40, -60));
        QVERIFY(m_button->isMovingOn());
        QCOMPARE(open.size(), 0);
        QVERIFY(m_folder->dialogs.shown.isEmpty());
        // Dragging alone writes nothing containing _Button; only the middle button stores the
        // position.
        QVERIFY(!settingsFile().contains("_Button"));
    }

    void theMiddleButtonFixesThePosition()
    {
        start();
        m_button->move(120, 140);
        // With moving off it does nothing.
        QTest::mouseClick(m_button.get(), Qt::MiddleButton, {}, QPoint(10, 10));
        QVERIFY(m_folder->dialogs.shown.isEmpty());
        QVERIFY(!settingsFile().contains("_Button"));

        action("moveItem")->trigger();
        // With moving on, the middle button stores the current position (120, 140), turns moving
        // off, restores the caption and shows information message 322.
        QTest::mouseClick(m_button.get(), Qt::MiddleButton, {}, QPoint(10, 10));
        QCOMPARE(settings().value(Keys::LeftButton), 120);
        QCOMPARE(settings().value(Keys::TopButton), 140);
        QVERIFY(!m_button->isMovingOn());
        QCOMPARE(action("moveItem")->text(), message(0, 318));
        QCOMPARE(m_folder->dialogs.texts(), QStringList{message(0, 322)});
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Information);

        // The next button appears there.
        FloatingButtonWindow next(*m_home);
        // A button built afterwards appears at the stored position.
        QCOMPARE(next.pos(), QPoint(120, 140));
    }

    void thePictureTabChangesNothingUntilConfirmed()
    {
        startOnThePictureTab();
        // The list holds every picture, starts with none chosen, and the confirm button is
        // disabled until a choice is made.
        QCOMPARE(pictureList()->count(), ButtonPictures::Count);
        QCOMPARE(pictureList()->currentIndex(), -1);
        QVERIFY(!confirmButton()->isEnabled());
        for (int index = 0; index < ButtonPictures::Count; ++index) {
            const QModelIndex row = pictureList()->model()->index(index, 0);
            // Every row is 30 high, and its icon at the picture size shows the same pixels as the
            // picture.
            QCOMPARE(row.data(Qt::SizeHintRole).toSize().height(), 30);
            const QIcon icon = row.data(Qt::DecorationRole).value<QIcon>();
            QVERIFY(samePicture(icon.pixmap(ButtonPictures::Size).toImage(), ButtonPictures::picture(index).toImage()));
        }

        // The list has the focus before the choice, so the check below shows that choosing moves
        // the focus to the confirm button.
        pictureList()->setFocus();
        choosePicture(3);
        QVERIFY(confirmButton()->isEnabled());
        QVERIFY(confirmButton()->hasFocus());
        // Opening the tab again drops the unconfirmed choice without storing anything or showing a
        // dialog.
        openPictureTab();
        QCOMPARE(pictureList()->currentIndex(), -1);
        QVERIFY(!confirmButton()->isEnabled());
        QVERIFY(!settingsFile().contains("skin_button"));
        QVERIFY(m_folder->dialogs.shown.isEmpty());
    }

    void aConfirmedPictureIsStoredAndShownByTheNextButton()
    {
        startOnThePictureTab();
        choosePicture(3);
        // Confirming stores the index, disables the button again and shows an information dialog
        // with ButtonSkinTab::ChangedText.
        confirmButton()->click();
        QCOMPARE(settings().value(Keys::SkinButton), 3);
        QVERIFY(!confirmButton()->isEnabled());
        QCOMPARE(m_folder->dialogs.texts(), QStringList{message(0, ButtonSkinTab::ChangedText)});
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Information);
        // The group's picture shows the stored one.
        const QPixmap shown = tabControl<QLabel>("buttonPicture")->pixmap();
        // The group's label shows the stored picture at twice the picture size in
        // device-independent pixels.
        QCOMPARE(shown.deviceIndependentSize().toSize(), ButtonPictures::Size * 2);

        FloatingButtonWindow next(*m_home);
        // No button is running in this test; a button built after confirming shows picture 3.
        QVERIFY(showsPicture(&next, 3));
    }

    void thePictureTabIsReachedByTabAndNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void thePictureTabIsReachedByTabAndNamed()
    {
        QFETCH(int, language);
        startOnThePictureTab(language);
        // A picture is chosen first so that the confirm button is enabled while the tab order is
        // checked.
        choosePicture(0);
        auto* tab = tabControl<QWidget>("sTabSheet6");
        // The helper lists the controls of the tab that the Tab key does not reach; the list must
        // be empty.
        QCOMPARE(unreachedByTab(tab), QStringList{});
        QCOMPARE(pictureList()->accessibleName(), message(language, 131));
        QCOMPARE(pictureList()->statusTip(), message(language, 132));
        QCOMPARE(confirmButton()->accessibleName(), message(language, 133));
        QCOMPARE(tabControl<QGroupBox>("sGroupBox87")->title(), message(language, 129));
        auto* tabs = tabControl<QTabWidget>("NASTROIKA_GLAV");
        QCOMPARE(tabs->tabText(tabs->indexOf(tab)), message(language, 177));
    }
};

// QTEST_MAIN creates the application and runs every private slot, calling cleanup after each test
// function.
QTEST_MAIN(TestFloatingButton)
#include "tst_floatingbutton.moc"
