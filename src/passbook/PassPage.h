#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class PassPage;
}
class EntryListModel;
class PageHost;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class EntryDetails;
class EntryMenu;
class GroupMenu;

// The password-book page: the group bar, the entry list of the current group
// (or of all groups), search and font size. The details of the current entry,
// the entry menu and the group menu are classes of their own; what stays here
// (a little over 400 lines with the form's named controls) is the list and the
// ways of moving through it, which share its model and its current row.
class PassPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinListWidth = 220;
    static constexpr int MaxListWidth = 290;

    explicit PassPage(PageHost& host, QWidget* parent = nullptr);
    ~PassPage() override;

    // Width of the entry-list pane, kept within its limits.
    void setListPaneWidth(int width);
    int listPaneWidth() const;

    // The start-up showing of the group stored in the settings file; the
    // entry list only when the database is open.
    void showStoredGroup(bool openEntryList);
    // The password-book action: re-reads the mask and clipboard flags.
    void applyViewSettings();
    void focusEntryList();
    // The web-page button wears the picture of one browser (Icon_Braus).
    void setBrowserIcon(int index);

    // Show all entries (sSpeedButton31): the current group becomes "all".
    void showAllEntries();
    // The group menu click: makes a group the current one.
    void chooseGroup(const QString& name, int icon);
    // SHOW_ZAPISEY_V_GRUPPE: shows one group without storing it.
    QString SHOW_ZAPISEY_V_GRUPPE(qint64 id, const QString& name);
    // Locate by account: the first entry beginning with `text` becomes current.
    void locate(const QString& text);

    bool hasEntries() const;
    // The current row's entry; 0 when the list is empty.
    qint64 currentEntryId() const;
    // The text of the group name panel.
    QString shownGroupName() const;
    // After an entry is stored: its group is shown, without becoming the
    // stored current group, and the entry is the current row.
    void showStoredEntry(qint64 groupId, const QString& groupName, qint64 entryId, const QString& account);
    // After the edit page is left: the entry's details as the database holds them now.
    void showEntryAgain(qint64 entryId);
    void clearDetails();
    // Shows again what the database holds: the shown group's entries, the
    // current entry (or the first one when it is gone) and its details.
    void reread();

signals:
    void createGroupRequested();
    void editGroupRequested();
    void deleteGroupRequested();
    void newEntryRequested();
    void editEntryRequested();

private:
    void buildMenus();
    void openList(qint64 groupId);
    void setGroupIcon(int icon);
    void setStatusText(const QString& text);
    void onCurrentRowChanged();
    void popUpEntryMenu();
    void popUpGroupMenu(QPoint at);
    void showEntryInformation();
    void deleteCurrentEntry();
    void selectRow(int row);
    void applyFontSize(int size);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    EntryListModel* m_model;
    EntryMenu* m_entryMenu;
    GroupMenu* m_groupMenu;
    EntryDetails* m_details;
    bool m_searchMissed = false; // the status bar says the search found nothing
};
