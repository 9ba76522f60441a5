#pragma once

#include <QWidget>

class ContactCreatePage;
class ContactEditPage;
class ContactsPage;
class PageHost;
class QStackedWidget;

// The address book (page Book_Page): the contact list, the new-contact page
// and the edit page in one hidden-tab page control, BOOKS_HOME, and the way
// between them. While a contact is created or edited the title panel waits.
class AddressBookPage final : public QWidget
{
    Q_OBJECT
public:
    explicit AddressBookPage(PageHost& host, QWidget* parent = nullptr);

    // Opening from the main menu: the list in its saved order, on the list page.
    void open();
    // Shows again what the database holds, once the address book has been opened.
    void reread();

    ContactsPage* contactsPage() const { return m_contacts; }

signals:
    // A contact was created, edited or deleted: the password book shows all
    // its groups again.
    void showAllGroupsRequested();

private:
    void showEditing(QWidget* page);
    // Back on the list after a contact was created, saved or left: the list in
    // its saved order with the first contact whose first name begins with
    // `firstName` current.
    void backToList(const QString& firstName);

    PageHost& m_host;
    QStackedWidget* m_stack;
    ContactsPage* m_contacts;
    ContactCreatePage* m_create;
    ContactEditPage* m_edit;
    bool m_opened = false; // the list is read when the address book is first opened
};
