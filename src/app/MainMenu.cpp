/*
 * Builds the five main-menu actions, each with its object name, an icon from the ":/icons/"
 * resources and a fixed caption, and keeps pointers to them so the window can connect them through
 * the getters and enable or disable them together.
 */
#include "MainMenu.h"

#include "ui/GuiResources.h"

MainMenu::MainMenu(QWidget* parent) : SkinnedMenu(parent)
{
    GuiResources::load();
    setObjectName(QStringLiteral("Glav_Popup"));
    m_R1 = addItem("R1", "book.svg", QStringLiteral("КНИГА ПАРОЛЕЙ"));
    m_N9 = addItem("N9", "contacts.svg", QStringLiteral("ЗАПИСНАЯ КНИГА"));
    m_N10 = addItem("N10", "generator.svg", QStringLiteral("ГЕНЕРАТОР ПАРОЛЕЙ"));
    m_N11 = addItem("N11", "settings.svg", QStringLiteral("НАСТРОЙКА ПРОГРАММЫ"));
    m_N12 = addItem("N12", "log.svg", QStringLiteral("ОТКРЫТЬ LOG ФАЙЛ"));
}

QAction* MainMenu::addItem(const char* name, const char* icon, const QString& caption)
{
    QAction* action = addAction(QIcon(QStringLiteral(":/icons/") + QLatin1String(icon)), caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

void MainMenu::setItemsEnabled(bool enabled)
{
    // Only these five kept pointers are switched, so an item added later follows the lock only if
    // it joins this list.
    for (QAction* item : {m_R1, m_N9, m_N10, m_N11, m_N12})
        item->setEnabled(enabled);
}
