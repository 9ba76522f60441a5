#include "TrayIcon.h"

#include "SkinnedMenu.h"

#include <QAction>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QWidget* window)
    : QObject(window), m_icon(new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/app.svg")), this)),
      m_menu(new SkinnedMenu(window))
{
    m_icon->setToolTip(QStringLiteral("KELMORA v. 4.0"));
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* open = m_menu->addAction(QStringLiteral(" ОТКРЫТЬ "));
    open->setObjectName(QStringLiteral("MenuItem1"));
    m_menu->addSeparator();
    QAction* close = m_menu->addAction(QStringLiteral("ЗАКРЫТЬ"));
    close->setObjectName(QStringLiteral("MenuItem13"));
    m_icon->setContextMenu(m_menu);
    connect(open, &QAction::triggered, this, &TrayIcon::openRequested);
    connect(close, &QAction::triggered, this, &TrayIcon::closeRequested);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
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
