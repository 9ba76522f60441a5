/*
 * Builds the tray icon with a two-item menu and turns the user's actions into two signals. The
 * open item, a click or a double click give openRequested; the close item gives closeRequested.
 * The menu is a SkinnedMenu parented to the window, not to this object.
 */
#include "TrayIcon.h"

#include "ui/SkinnedMenu.h"

#include <QAction>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QWidget* window)
    : QObject(window), m_icon(new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/app.svg")), this)),
      m_menu(new SkinnedMenu(window))
{
    m_icon->setToolTip(QStringLiteral("KELMORA v. 4.0"));
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* open = addNamedItem(m_menu, "MenuItem1", QStringLiteral(" ОТКРЫТЬ "));
    m_menu->addSeparator();
    QAction* close = addNamedItem(m_menu, "MenuItem13", QStringLiteral("ЗАКРЫТЬ"));
    m_icon->setContextMenu(m_menu);
    connect(open, &QAction::triggered, this, &TrayIcon::openRequested);
    connect(close, &QAction::triggered, this, &TrayIcon::closeRequested);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other activation reasons, such as the context-menu click, are left to the menu.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit openRequested();
    });
}

void TrayIcon::show()
{
    m_icon->show();
}

void TrayIcon::hide()
{
    m_icon->hide();
}

bool TrayIcon::isVisible() const
{
    return m_icon->isVisible();
}
