/*
 * Builds all eight pages into one QStackedWidget and wires their signals, so that a page only asks
 * to leave and this object decides where to go. The password page is home. Group and entry pages
 * are reached from its requests through showEditingPage, which disables the title panel. Every way
 * back passes through showPasswordBook, which enables the panel again and focuses the entry list.
 * The menu's actions call the public show methods, and the sort order chosen in the settings is
 * written into the host's shared state.
 */
#include "PageStack.h"

#include "addressbook/AddressBookPage.h"
#include "core/SessionState.h"
#include "generator/GeneratorPage.h"
#include "passbook/EntryCreatePage.h"
#include "passbook/EntryEditPage.h"
#include "passbook/GroupsPage.h"
#include "passbook/PassPage.h"
#include "protection/LogViewerPage.h"
#include "protection/PasswordTab.h"
#include "shell/SettingsPage.h"
#include "ui/PageHost.h"

#include <QStackedWidget>

// Each page takes the stack as its parent, and this object is a child of the stack too, so all of
// them are destroyed with the stack.
PageStack::PageStack(PageHost& host, SkinEngine& skins, EventLog& log, QStackedWidget& stack)
    : QObject(&stack), m_host(host), m_stack(stack), m_passPage(new PassPage(host, &stack)),
      m_groupsPage(new GroupsPage(host, &stack)), m_settingsPage(new SettingsPage(host, skins, &stack)),
      m_addressBookPage(new AddressBookPage(host, &stack)), m_entryCreatePage(new EntryCreatePage(host, &stack)),
      m_entryEditPage(new EntryEditPage(host, &stack)), m_generatorPage(new GeneratorPage(host, &stack)),
      m_logPage(new LogViewerPage(host, log, &stack))
{
    // The password tab is made without a parent and handed to the settings page, and its two
    // signals are passed on as the settings page's own signals.
    auto* passwordTab = new PasswordTab(host);
    m_settingsPage->holdPasswordTab(passwordTab);
    connect(passwordTab, &PasswordTab::passwordSet, m_settingsPage, &SettingsPage::passwordSet);
    connect(passwordTab, &PasswordTab::passwordRemoved, m_settingsPage, &SettingsPage::passwordRemoved);

    // The order of the stack is the order of the form's pages.
    for (QWidget* page : std::initializer_list<QWidget*>{m_passPage, m_addressBookPage, m_entryCreatePage, m_groupsPage,
                                                         m_entryEditPage, m_settingsPage, m_generatorPage, m_logPage})
        m_stack.addWidget(page);

    connect(m_addressBookPage, &AddressBookPage::showAllGroupsRequested, m_passPage, &PassPage::showAllEntries);
    connect(m_logPage, &LogViewerPage::exitRequested, this, [this] {
        showPasswordBook();
        emit logViewerLeft();
    });
    // The shared state takes the new order before the password page shows all entries again.
    connect(m_settingsPage, &SettingsPage::sortOrderChosen, this, [this](int order) {
        m_host.state().sortOrder = order;
        m_passPage->showAllEntries();
    });
    connect(m_settingsPage, &SettingsPage::browserChosen, m_passPage, &PassPage::setBrowserIcon);
    connectGroupPages();
    connectEntryPages();
}

void PageStack::connectGroupPages()
{
    // From the password page the group tab opens with true; from an entry page it opens with
    // false.
    connect(m_passPage, &PassPage::createGroupRequested, this, [this] { m_groupsPage->openCreate(true); });
    connect(m_passPage, &PassPage::editGroupRequested, m_groupsPage, &GroupsPage::openEdit);
    connect(m_passPage, &PassPage::deleteGroupRequested, m_groupsPage, &GroupsPage::openDelete);
    // The groups page is brought forward only when it reports that a tab opened, not on the
    // request itself.
    connect(m_groupsPage, &GroupsPage::tabOpened, this, [this] { showEditingPage(m_groupsPage); });
    connect(m_groupsPage, &GroupsPage::finished, this, &PageStack::returnFromGroups);
    connect(m_groupsPage, &GroupsPage::passwordBookCleared, m_passPage, &PassPage::clearDetails);
}

void PageStack::connectEntryPages()
{
    connect(m_passPage, &PassPage::newEntryRequested, this, [this] {
        // When open returns false, the password book stays in front and the title panel stays
        // enabled.
        if (m_entryCreatePage->open(m_passPage->shownGroupName()))
            showEditingPage(m_entryCreatePage);
    });
    connect(m_passPage, &PassPage::editEntryRequested, this, [this] {
        const qint64 entry = m_passPage->currentEntryId();
        // A current entry id of 0 opens nothing, and neither does a false answer from open.
        if (entry != 0 && m_entryEditPage->open(entry, m_passPage->shownGroupName()))
            showEditingPage(m_entryEditPage);
    });
    // Create and edit pages end the same way: home first, so the list is in front, then the stored
    // entry is shown and the list takes the focus.
    const auto backWithEntry = [this](qint64 groupId, const QString& groupName, qint64 entryId,
                                      const QString& account) {
        showPasswordBook();
        m_passPage->showStoredEntry(groupId, groupName, entryId, account);
        m_passPage->focusEntryList();
    };
    connect(m_entryCreatePage, &EntryCreatePage::stored, this, backWithEntry);
    connect(m_entryEditPage, &EntryEditPage::stored, this, backWithEntry);
    connect(m_entryCreatePage, &EntryCreatePage::cancelled, this, &PageStack::showPasswordBook);
    // Leaving the edit page without storing shows the same entry again.
    connect(m_entryEditPage, &EntryEditPage::left, this, [this](qint64 entryId) {
        showPasswordBook();
        m_passPage->showEntryAgain(entryId);
        m_passPage->focusEntryList();
    });
    // A group made from an entry page ends on the password book, like every group tab.
    connect(m_entryCreatePage, &EntryCreatePage::createGroupRequested, this,
            [this] { m_groupsPage->openCreate(false); });
    connect(m_entryEditPage, &EntryEditPage::createGroupRequested, this, [this] { m_groupsPage->openCreate(false); });
}

// The title panel stays disabled until showPasswordBook runs, so every page shown here must lead
// back through it.
void PageStack::showEditingPage(QWidget* page)
{
    m_stack.setCurrentWidget(page);
    m_host.setTitlePanelEnabled(false);
}

void PageStack::returnFromGroups(bool showAllEntries)
{
    showPasswordBook();
    // true lists all entries again before the focus returns; false keeps the list as it is.
    if (showAllEntries)
        m_passPage->showAllEntries();
    m_passPage->focusEntryList();
}

void PageStack::showPasswordBook()
{
    // Every way back to the password book leaves the pages that lock the title panel.
    m_host.setTitlePanelEnabled(true);
    // A page brought forward reads its view settings as it is shown; one already in front reads them here.
    if (m_stack.currentWidget() == m_passPage)
        m_passPage->applyViewSettings();
    else
        m_stack.setCurrentWidget(m_passPage);
    m_passPage->focusEntryList();
}

void PageStack::showAddressBook()
{
    // open runs before the page is brought forward.
    m_addressBookPage->open();
    m_stack.setCurrentWidget(m_addressBookPage);
}

void PageStack::showGenerator()
{
    m_stack.setCurrentWidget(m_generatorPage);
}

void PageStack::showSettings()
{
    m_settingsPage->showAboutTab();
    m_stack.setCurrentWidget(m_settingsPage);
}

void PageStack::showLogViewer()
{
    // prepareOpening runs before the page is brought forward.
    m_logPage->prepareOpening();
    m_stack.setCurrentWidget(m_logPage);
}

void PageStack::reread()
{
    // Only the password and address pages are read again here.
    m_passPage->reread();
    m_addressBookPage->reread();
}
