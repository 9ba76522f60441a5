#pragma once

#include <QWidget>

class GroupCreateTab;
class GroupDeleteTab;
class GroupEditTab;
class PageHost;
class QStackedWidget;

// The page New_Gruppa: the create, edit and delete tabs of groups in a page
// control without tab headers.
class GroupsPage final : public QWidget
{
    Q_OBJECT
public:
    explicit GroupsPage(PageHost& host, QWidget* parent = nullptr);

    void openCreate(bool cleared);
    void openEdit();
    // False when the last-group dialogue ran instead of the tab.
    bool openDelete();

    GroupCreateTab* createTab() const { return m_create; }
    GroupEditTab* editTab() const { return m_edit; }
    GroupDeleteTab* deleteTab() const { return m_delete; }

signals:
    // A tab was opened: the main window shows this page and locks its title panel.
    void tabOpened();
    void finished(bool showAllEntries);
    void passwordBookCleared();

private:
    QStackedWidget* m_tabs;
    GroupCreateTab* m_create;
    GroupEditTab* m_edit;
    GroupDeleteTab* m_delete;
};
