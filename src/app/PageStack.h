#pragma once

#include <QObject>

class AddressBookPage;
class EntryCreatePage;
class EntryEditPage;
class EventLog;
class GeneratorPage;
class GroupsPage;
class LogViewerPage;
class PageHost;
class PassPage;
class QStackedWidget;
class QWidget;
class SettingsPage;
class SkinEngine;

// Every page of the window in one stack, and the ways between them: the
// password book is home, and the entry and group pages lock the title panel
// until they are finished or cancelled.
class PageStack final : public QObject
{
    Q_OBJECT
public:
    PageStack(PageHost& host, SkinEngine& skins, EventLog& log, QStackedWidget& stack);

    PassPage& passPage() const { return *m_passPage; }
    SettingsPage& settingsPage() const { return *m_settingsPage; }

    void showPasswordBook();
    void showAddressBook();
    void showGenerator();
    // The settings open on their first tab.
    void showSettings();
    void showLogViewer();
    // Every page that shows the book reads it anew.
    void reread();

signals:
    // The log viewer was left: the main menu's button may be used again.
    void logViewerLeft();

private:
    void connectGroupPages();
    void connectEntryPages();
    // A page that must be finished or cancelled: the title panel waits.
    void showEditingPage(QWidget* page);
    void returnFromGroups(bool showAllEntries);

    PageHost& m_host;
    QStackedWidget& m_stack;
    PassPage* m_passPage;
    GroupsPage* m_groupsPage;
    SettingsPage* m_settingsPage;
    AddressBookPage* m_addressBookPage;
    EntryCreatePage* m_entryCreatePage;
    EntryEditPage* m_entryEditPage;
    GeneratorPage* m_generatorPage;
    LogViewerPage* m_logPage;
};
