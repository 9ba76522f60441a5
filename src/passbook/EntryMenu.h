#pragma once

#include "ui/SkinnedMenu.h"

// The menu of the entry button: create, edit, delete an entry and its
// information, then create, edit and delete a group. Only what can be done
// is enabled: nothing of an entry without a group, no entry action on an
// empty list.
class EntryMenu final : public SkinnedMenu
{
    Q_OBJECT
public:
    explicit EntryMenu(QWidget* parent = nullptr);

    void popUp(bool anyGroup, bool anyEntry, QPoint at);

signals:
    void newEntryChosen();
    void editEntryChosen();
    void deleteEntryChosen();
    void entryInformationChosen();
    void newGroupChosen();
    void editGroupChosen();
    void deleteGroupChosen();

private:
    QAction* m_newEntry;
    QAction* m_editEntry;
    QAction* m_deleteEntry;
    QAction* m_entryInformation;
    QAction* m_newGroup;
    QAction* m_editGroup;
    QAction* m_deleteGroup;
};
