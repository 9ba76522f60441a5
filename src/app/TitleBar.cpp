/*
 * Gives the captionless main window its own title controls: a floating menu button created on the
 * inner panel, the window buttons wired to the window, and dragging by the panels. The constructor
 * names the controls for screen readers and installs this object as the event filter of the frame,
 * title and caption. From then on the filter re-places the menu button whenever the title panel is
 * resized, and starts a system move on any press on those panels. The panel stored by keepBelow is
 * raised above the button after each placement.
 */
#include "TitleBar.h"

#include "core/AccessibleTexts.h"
#include "ui/LanguageApplier.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>
#include <QWindow>

namespace {

constexpr int MenuButtonSize = 64;

} // namespace

// The window is the QObject parent, so this object and its connections end with it.
TitleBar::TitleBar(QMainWindow& window, const Parts& parts, QMenu& mainMenu)
    : QObject(&window), m_window(window), m_parts(parts), m_menuButton(new QToolButton(parts.frame))
{
    m_menuButton->setObjectName(QStringLiteral("sFloatButtons1"));
    LanguageApplier::nameByMessage(m_menuButton, AccessibleTexts::MainMenu);
    m_menuButton->setIcon(QIcon(QStringLiteral(":/icons/menu.svg")));
    m_menuButton->setIconSize(QSize(MenuButtonSize - 8, MenuButtonSize - 8));
    m_menuButton->setFixedSize(MenuButtonSize, MenuButtonSize);
    m_menuButton->setAutoRaise(true);
    // By mouse or keyboard, the menu drops down from its button.
    connect(m_menuButton, &QToolButton::clicked, this,
            [this, &mainMenu] { mainMenu.popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height()))); });

    LanguageApplier::nameByMessage(parts.restore, AccessibleTexts::RestoreWindow);
    LanguageApplier::nameByMessage(parts.maximise, AccessibleTexts::MaximizeWindow);
    LanguageApplier::nameByMessage(parts.close, AccessibleTexts::CloseWindow);
    connect(parts.restore, &QToolButton::clicked, this, [this] {
        // Only a maximised window is restored; in any other state the button does nothing.
        if (m_window.isMaximized())
            m_window.showNormal();
    });
    connect(parts.maximise, &QToolButton::clicked, &m_window, &QWidget::showMaximized);
    // Closing is only announced here; the owner decides what it does.
    connect(parts.close, &QToolButton::clicked, this, &TitleBar::closeClicked);

    // The captionless window is dragged by its own panels.
    for (QWidget* handle :
         {static_cast<QWidget*>(parts.frame), static_cast<QWidget*>(parts.title), static_cast<QWidget*>(parts.caption)})
        handle->installEventFilter(this);
}

void TitleBar::setWindowButtonsShown(bool shown)
{
    for (QToolButton* button : {m_parts.close, m_parts.maximise, m_parts.restore})
        button->setVisible(shown);
}

void TitleBar::setTitleColour(const QColor& colour)
{
    // The menu's button stands on the title panel, though it is no child of it.
    for (QWidget* panel : {static_cast<QWidget*>(m_parts.title), static_cast<QWidget*>(m_parts.buttonStrip),
                           static_cast<QWidget*>(m_menuButton)}) {
        QPalette title = panel->palette();
        title.setColor(QPalette::Window, colour);
        panel->setPalette(title);
    }
}

void TitleBar::placeMenuButton()
{
    // It floats over the title panel beside the title, where no page draws
    // anything, and no lower than the panel.
    const QRect title = m_parts.title->geometry();
    // The side is capped by the title's height. A 48 px title gives a 48 px button with a 40 px
    // icon; a 100 px title gives the full 64 with a 56 px icon.
    const int side = std::min(MenuButtonSize, title.height());
    m_menuButton->setFixedSize(side, side);
    m_menuButton->setIconSize(QSize(side - 8, side - 8));
    m_menuButton->move(m_parts.title->mapTo(m_parts.frame, m_parts.caption->geometry().topRight()).x() + 40,
                       title.top());
    // The button is raised first, so the lock panel raised after it ends on top.
    m_menuButton->raise();
    if (m_keepAbove && !m_keepAbove->isHidden())
        m_keepAbove->raise();
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_parts.title && event->type() == QEvent::Resize)
        placeMenuButton();
    // A press of any mouse button on a panel starts the system move and is consumed. With no
    // native window handle yet, the press passes on.
    if (event->type() == QEvent::MouseButtonPress && m_window.windowHandle() &&
        (watched == m_parts.frame || watched == m_parts.title || watched == m_parts.caption)) {
        m_window.windowHandle()->startSystemMove();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
