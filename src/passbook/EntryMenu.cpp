/*
 * The context menu of the entry list: its items get the object names N1 to N8, and popUp enables
 * them from whether any group and any entry exist before showing the menu at a point. Choosing an
 * item only emits the matching signal.
 */
#include "EntryMenu.h"

EntryMenu::EntryMenu(QWidget* parent)
    : SkinnedMenu(parent), m_newEntry(addNamedItem(this, "N1", QStringLiteral("Создать запись"))),
      m_editEntry(addNamedItem(this, "N2", QStringLiteral("Редактировать запись"))),
      m_deleteEntry(addNamedItem(this, "N3", QStringLiteral("Удалить запись"))),
      m_entryInformation(addNamedItem(this, "N8", QStringLiteral("Информация записи")))
{
    setObjectName(QStringLiteral("Menu_Vibora"));
    addSeparator()->setObjectName(QStringLiteral("N4"));
    m_newGroup = addNamedItem(this, "N5", QStringLiteral("Создать группу"));
    m_editGroup = addNamedItem(this, "N6", QStringLiteral("Редактировать группу"));
    m_deleteGroup = addNamedItem(this, "N7", QStringLiteral("Удалить группу"));
    connect(m_newEntry, &QAction::triggered, this, &EntryMenu::newEntryChosen);
    connect(m_editEntry, &QAction::triggered, this, &EntryMenu::editEntryChosen);
    connect(m_deleteEntry, &QAction::triggered, this, &EntryMenu::deleteEntryChosen);
    connect(m_entryInformation, &QAction::triggered, this, &EntryMenu::entryInformationChosen);
    connect(m_newGroup, &QAction::triggered, this, &EntryMenu::newGroupChosen);
    connect(m_editGroup, &QAction::triggered, this, &EntryMenu::editGroupChosen);
    connect(m_deleteGroup, &QAction::triggered, this, &EntryMenu::deleteGroupChosen);
}

void EntryMenu::popUp(bool anyGroup, bool anyEntry, QPoint at)
{
    // Example: with no group, new entry and the group edit and delete items are off while new
    // group stays on; with a group but no entry, only the entry edit, delete and information items
    // are off.
    for (QAction* item : {m_newEntry, m_newGroup, m_editGroup, m_deleteGroup})
        item->setEnabled(anyGroup);
    // A new group can always be made.
    m_newGroup->setEnabled(true);
    for (QAction* item : {m_editEntry, m_deleteEntry, m_entryInformation})
        item->setEnabled(anyGroup && anyEntry);
    popup(at);
}
