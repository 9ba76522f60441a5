/*
 * Holds the contact list, the new-contact page and the edit page in one stack, and moves between
 * them. The constructor wires the signals of the child pages. Opening the create or edit page
 * disables the host's title panel, and each way back enables it again and focuses the list.
 * Creating, saving or leaving a contact also asks for all groups to be shown again. It then reads
 * the list again and makes current the contact whose first name begins with the given one.
 */
#include "AddressBookPage.h"

#include "ContactCreatePage.h"
#include "ContactEditPage.h"
#include "ContactsPage.h"
#include "ui/PageHost.h"

#include <QStackedWidget>
#include <QVBoxLayout>

AddressBookPage::AddressBookPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_stack(new QStackedWidget(this)), m_contacts(new ContactsPage(host, m_stack)),
      m_create(new ContactCreatePage(host, m_stack)), m_edit(new ContactEditPage(host, m_stack))
{
    setObjectName(QStringLiteral("Book_Page"));
    m_stack->setObjectName(QStringLiteral("BOOKS_HOME"));
    m_stack->addWidget(m_contacts);
    m_stack->addWidget(m_create);
    m_stack->addWidget(m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(m_contacts, &ContactsPage::newContactRequested, this, [this] {
        m_create->open();
        showEditing(m_create);
    });
    // The edit page is shown only when it opens for that id. Otherwise the list stays current.
    connect(m_contacts, &ContactsPage::editContactRequested, this, [this](qint64 contactId) {
        if (m_edit->open(contactId))
            showEditing(m_edit);
    });
    // Saving and leaving end the same way. Only the first name is used, to find the contact on the
    // list.
    const auto back = [this](qint64, const QString& firstName) { backToList(firstName); };
    connect(m_edit, &ContactEditPage::saved, this, back);
    connect(m_edit, &ContactEditPage::left, this, back);
    // A deletion only asks for all groups, and the list page stays as it is.
    connect(m_contacts, &ContactsPage::contactDeleted, this, &AddressBookPage::showAllGroupsRequested);
    connect(m_create, &ContactCreatePage::created, this,
            [this](qint64, const QString& firstName) { backToList(firstName); });
    // Cancelling goes back without reading the list again, locating a contact or asking for all
    // groups.
    connect(m_create, &ContactCreatePage::cancelled, this, [this] {
        m_host.setTitlePanelEnabled(true);
        m_stack->setCurrentWidget(m_contacts);
        m_contacts->focusList();
    });
}

void AddressBookPage::open()
{
    m_opened = true;
    m_contacts->openInSavedOrder();
    m_stack->setCurrentWidget(m_contacts);
    m_contacts->focusList();
}

void AddressBookPage::reread()
{
    // Before the first open the list has not been read, so nothing is refreshed.
    if (m_opened)
        m_contacts->reread();
}

void AddressBookPage::showEditing(QWidget* page)
{
    // Turned back on by backToList and by the cancel handler.
    m_host.setTitlePanelEnabled(false);
    m_stack->setCurrentWidget(page);
}

void AddressBookPage::backToList(const QString& firstName)
{
    emit showAllGroupsRequested();
    m_contacts->openInSavedOrder();
    // locate runs after the list is read again, so it searches the rows that were just read.
    m_contacts->locate(firstName);
    m_host.setTitlePanelEnabled(true);
    m_stack->setCurrentWidget(m_contacts);
    m_contacts->focusList();
}
