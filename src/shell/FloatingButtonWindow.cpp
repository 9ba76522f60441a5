/*
 * Runs the floating button window: the constructor reads the picture, opacity, position and on-top
 * state from the settings, shapes the window to the picture and builds the context menu, whose
 * actions change those values and write them back. A left click closes the button and emits
 * openRequested; with moving switched on, the left button drags the window instead, and the middle
 * button stores the position and leaves moving mode. While staying on top is on, a timer raises
 * the window every TopInterval milliseconds.
 */
#include "FloatingButtonWindow.h"

#include "ButtonPictures.h"
#include "ui/SkinnedMenu.h"
#include "ui/PageHost.h"
#include "core/Settings.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Numbers of texts looked up through m_host.text for the menu captions, the toggled captions and
// the fixed-position message.
constexpr int OpenCaption = 311;
constexpr int CloseCaption = 312;
constexpr int SettingsCaption = 313;
constexpr int TopOnCaption = 314;
constexpr int TopOffCaption = 315;
constexpr int OpacityCaption = 316;
constexpr int MovingCaption = 317;
constexpr int MovingOnCaption = 318;
constexpr int MovingOffCaption = 319;
constexpr int HelpCaption = 320;
constexpr int FixedText = 322;

// Creates a skinned submenu owned by menu and names both it and its menu action (the name plus
// "Item"), so both can be found by object name.
QMenu* addSubmenu(QMenu* menu, const char* name, const QString& caption)
{
    auto* submenu = new SkinnedMenu(menu);
    submenu->setObjectName(QLatin1String(name));
    submenu->setTitle(caption);
    submenu->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Item"));
    menu->addMenu(submenu);
    return submenu;
}

} // namespace

FloatingButtonWindow::FloatingButtonWindow(PageHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_host(host)
{
    setObjectName(QStringLiteral("butt"));
    // The plate's rounded corners show the desktop behind them.
    setAttribute(Qt::WA_TranslucentBackground);
    // The button stands in for the main window; closing it never ends the program by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(ButtonPictures::Size);

    const Settings& settings = m_host.settings();
    const int picture = settings.value(Keys::SkinButton);
    // m_picture is drawn at the widget's pixel ratio for painting, while the mask below uses ratio
    // 1 to match the window's logical size.
    m_picture = ButtonPictures::picture(picture, devicePixelRatioF());
    // Without a compositor the corners are cut off instead.
    setMask(QBitmap::fromImage(
        ButtonPictures::picture(picture).toImage().createAlphaMask(Qt::ThresholdAlphaDither | Qt::AvoidDither)));
    // Never less than the menu's lowest step: a hand-edited 0 would hide the
    // button, the one way back while the window is hidden.
    setWindowOpacity(std::clamp(settings.value(Keys::ButtonBlend), Opacities[0], 255) / 255.0);
    setAccessibleName(m_host.text(OpenCaption).trimmed());

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Left and top are stored as separate values; both 0 read as no position.
        QPoint stored(settings.value(Keys::LeftButton), settings.value(Keys::TopButton));
        // A position left on a screen that is gone would hide the button for good.
        if (!QGuiApplication::screenAt(QRect(stored, ButtonPictures::Size).center()))
            stored = QPoint();
        // The window is moved only when a primary screen exists; a stored point whose button
        // centre lies on no screen is dropped, so placeFor uses the primary screen's work area.
        move(placeFor(stored, screen->availableGeometry()));
    }

    // The timer runs only while on-top is on; setOnTop starts and stops it.
    m_topTimer = new QTimer(this);
    m_topTimer->setObjectName(QStringLiteral("Timer1"));
    m_topTimer->setInterval(TopInterval);
    connect(m_topTimer, &QTimer::timeout, this, &FloatingButtonWindow::keepOnTop);

    buildMenu();
    // Comes last because setOnTop needs m_topItem from buildMenu and the timer made above.
    setOnTop(settings.value(Keys::ButtonTop));
}

FloatingButtonWindow::~FloatingButtonWindow() = default;

// Example: with a work area at 0, 0 of 1920 by 1040 and no stored point, the button goes to 1850,
// 1020.
QPoint FloatingButtonWindow::placeFor(const QPoint& stored, const QRect& workArea)
{
    if (!stored.isNull())
        return stored;
    return {workArea.x() + workArea.width() - ButtonPictures::Size.width(),
            workArea.y() + workArea.height() - ButtonPictures::Size.height()};
}

void FloatingButtonWindow::buildMenu()
{
    m_menu = new SkinnedMenu(this);
    m_menu->setObjectName(QStringLiteral("buttonMenu"));
    connect(addNamedItem(m_menu, "openItem", m_host.text(OpenCaption)), &QAction::triggered, this,
            &FloatingButtonWindow::open);

    QMenu* settings = addSubmenu(m_menu, "settingsMenu", m_host.text(SettingsCaption));
    m_topItem = addNamedItem(settings, "topItem", m_host.text(TopOnCaption));
    m_topItem->setCheckable(true);
    connect(m_topItem, &QAction::triggered, this, &FloatingButtonWindow::toggleOnTop);

    QMenu* opacity = addSubmenu(settings, "opacityMenu", m_host.text(OpacityCaption));
    const char* opacityNames[] = {"opacity25Item", "opacity50Item", "opacity75Item", "opacity100Item"};
    // The caption comes from i and the value from Opacities: i = 1 shows "50%" and stores 130.
    for (int i = 0; i < 4; ++i) {
        QAction* item = addNamedItem(opacity, opacityNames[i], QStringLiteral("%1%").arg((i + 1) * 25));
        const int value = Opacities[i];
        connect(item, &QAction::triggered, this, [this, value] { setOpacityValue(value); });
    }

    QMenu* moving = addSubmenu(settings, "movingMenu", m_host.text(MovingCaption));
    m_moveItem = addNamedItem(moving, "moveItem", m_host.text(MovingOnCaption));
    m_moveItem->setCheckable(true);
    connect(m_moveItem, &QAction::triggered, this, &FloatingButtonWindow::toggleMoving);
    connect(addNamedItem(moving, "helpItem", m_host.text(HelpCaption)), &QAction::triggered, this,
            [this] { m_host.desktop().openAddress(QLatin1String(HelpAddress)); });

    connect(addNamedItem(m_menu, "closeItem", m_host.text(CloseCaption)), &QAction::triggered, this,
            &FloatingButtonWindow::closeProgram);
}

void FloatingButtonWindow::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, m_picture);
}

// Without moving mode, a left press only marks a click for the release. With moving on,
// startSystemMove hands the drag to the window system; when that is not possible, the offset from
// the window's corner to the mouse is kept for mouseMoveEvent.
void FloatingButtonWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (!m_moving) {
            m_pressed = true;
            return;
        }
        QWindow* window = windowHandle();
        // Where the window system cannot move the window (no such request), it follows the mouse here.
        if (!window || !window->startSystemMove())
            m_dragOffset = event->globalPosition().toPoint() - pos();
    } else if (event->button() == Qt::MiddleButton && m_moving) {
        fixPosition();
    }
}

void FloatingButtonWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Follows the mouse only during a manual drag, and only while the left button is held.
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_dragOffset);
}

void FloatingButtonWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragOffset.reset();
    // A click needs both press and release on the button: pressing, sliding off and releasing
    // outside opens nothing. In moving mode m_pressed stays false, so ending a drag never opens
    // the window.
    const bool clicked = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (clicked)
        open();
}

void FloatingButtonWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard the menu opens at the button.
    const QPoint at =
        event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().bottomLeft());
    m_menu->popup(at);
}

void FloatingButtonWindow::keyPressEvent(QKeyEvent* event)
{
    // Return, Enter and Space open like a click; other keys go on to QWidget.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: open(); break;
    default: QWidget::keyPressEvent(event);
    }
}

void FloatingButtonWindow::open()
{
    // The timer is stopped before closing, so keepOnTop no longer raises the closed button.
    m_topTimer->stop();
    close();
    emit openRequested();
}

void FloatingButtonWindow::closeProgram()
{
    m_topTimer->stop();
    close();
    emit closeRequested();
}

void FloatingButtonWindow::setOnTop(bool on)
{
    // m_onTop, the check mark and the caption change together; the caption names what the item
    // will do next, so with on true it shows the off text.
    m_onTop = on;
    m_topItem->setChecked(on);
    m_topItem->setText(m_host.text(on ? TopOffCaption : TopOnCaption));
    if (on)
        m_topTimer->start();
    else
        m_topTimer->stop();
    // Visibility is read before setWindowFlag, because the flag change itself can hide the window.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing the flags of a shown window hides it.
    if (shown && !isVisible())
        show();
}

void FloatingButtonWindow::toggleOnTop()
{
    // Toggles first, then stores the new m_onTop; the result of the write goes to
    // reportSettingsWrite.
    setOnTop(!m_onTop);
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::ButtonTop, m_onTop));
}

void FloatingButtonWindow::keepOnTop()
{
    raise();
}

void FloatingButtonWindow::toggleMoving()
{
    // Moving mode is not stored; each new window starts with it off.
    m_moving = !m_moving;
    m_moveItem->setChecked(m_moving);
    m_moveItem->setText(m_host.text(m_moving ? MovingOffCaption : MovingOnCaption));
}

void FloatingButtonWindow::setOpacityValue(int value)
{
    // The value is on the stored 0..255 scale: 130 gives an opacity of about 0.51.
    setWindowOpacity(value / 255.0);
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::ButtonBlend, value));
}

void FloatingButtonWindow::fixPosition()
{
    const QPoint at = pos();
    const Settings& settings = m_host.settings();
    // Both writes are attempted and their results joined through add, so one report covers a
    // failure of either.
    FileResult written = settings.setValue(Keys::LeftButton, at.x());
    written.add(settings.setValue(Keys::TopButton, at.y()));
    m_host.reportSettingsWrite(written);
    // Reached from the middle button only while moving is on, so this turns moving off and
    // unchecks its item.
    if (m_moving)
        toggleMoving();
    m_host.dialogs().information(this, m_host.text(FixedText));
}
