#pragma once

#include "storage/ContactStore.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ContactsPage;
}
class ContactListModel;
class PageHost;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;

// The page BOOK: the contact list in one of its two orders, search by first
// name, and the information panel of the current contact with its channel
// lists, copy buttons and photo. Nothing shown there is ever written back.
class ContactsPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ContactsPage(PageHost& host, QWidget* parent = nullptr);
    ~ContactsPage() override;

    // The list in the order Filtr_Book keeps.
    void openInSavedOrder();
    // The two order commands: the list afresh, and the order kept in Filtr_Book.
    void openList(ContactStore::Order order);
    // Locate by first name: the first contact in the present order whose first
    // name begins with `text` becomes current; the list is never narrowed.
    void locate(const QString& text);
    // Shows again what the database holds, keeping the current contact when
    // it is still listed.
    void reread();

    bool hasContacts() const;
    // The current row's contact; 0 when the list is empty.
    qint64 currentContactId() const;
    void focusList();
    // The nine fields, the five channel lists and the photo, all empty.
    void clearInformation();

signals:
    void newContactRequested();
    void editContactRequested(qint64 contactId);
    // A contact is deleted: the password book shows all its groups again.
    void contactDeleted();

private:
    void buildMenu();
    QList<QLineEdit*> informationFields() const;
    QList<QComboBox*> channelLists() const;
    void selectRow(int row);
    void onCurrentRowChanged();
    void showContact(qint64 id);
    void popUpMenu();
    void deleteCurrentContact();
    void copyChannel(int channel);
    bool eventFilter(QObject* watched, QEvent* event) override;

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    ContactListModel* m_model;
    QMenu* m_menu;
    QAction* m_edit = nullptr;
    QAction* m_delete = nullptr;
};
