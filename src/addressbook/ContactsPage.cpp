/*
 * Shows the contact list with a read-only panel for the current contact. openList fills the model
 * in an order that is saved in settings. Each change of the current row reads that contact's
 * channel values, fields and photo into the panel and records its id in the session state. The
 * popup menu asks for new or edited contacts through signals, but deletes the current contact
 * itself through finishChange and then rereads the list. Typing in the search field selects the
 * row that ContactStore::locate finds, and the copy buttons put a channel's shown value on the
 * clipboard.
 */
#include "ContactsPage.h"
#include "ui_ContactsPage.h"

#include "ContactListModel.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "platform/Clipboard.h"
#include "storage/ChannelStore.h"
#include "ui/FieldRules.h"
#include "ui/Guarded.h"
#include "ui/SkinnedMenu.h"
#include "ui/UserText.h"

#include <QKeyEvent>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct ContactsPage::Form final : Ui::ContactsPage
{
    QPlainTextEdit* commentField() const { return sMemo6; }
    QListView* contactList() const { return sDBGrid2; }
    QToolButton* editButton() const { return sSpeedButton94; }
    QToolButton* firstContactButton() const { return sSpeedButton96; }
    QToolButton* lastContactButton() const { return sSpeedButton95; }
    PhotoFrame* photoFrame() const { return sImage1; }
    QLineEdit* searchField() const { return sEdit14; }
};

namespace {

// Indexes into the host's text table for the question, the status message, the log lines and the
// photo placeholder.
constexpr int DeleteContactQuestion = 193;
constexpr int Copied = 194;
constexpr int ContactDeleted = 274;
constexpr int ContactName = 268;
constexpr int PhotoNotShown = 348;

} // namespace

ContactsPage::ContactsPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host), m_model(new ContactListModel(this)),
      m_menu(new SkinnedMenu(this))
{
    m_ui->setupUi(this);
    for (QLineEdit* field : informationFields())
        field->setReadOnly(true);
    m_ui->commentField()->setReadOnly(true);

    m_ui->contactList()->setModel(m_model);
    // The connection must come after setModel, because setModel gives the view a new selection
    // model.
    connect(m_ui->contactList()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ContactsPage::onCurrentRowChanged);
    // The filter catches Escape and Enter in the search field; see eventFilter.
    m_ui->searchField()->installEventFilter(this);
    connect(m_ui->searchField(), &QLineEdit::textChanged, this, &ContactsPage::locate);
    connect(m_ui->firstContactButton(), &QToolButton::clicked, this, [this] {
        selectRow(0);
        focusList();
    });
    connect(m_ui->lastContactButton(), &QToolButton::clicked, this, [this] {
        // On an empty list this asks for row -1, which selectRow ignores.
        selectRow(m_model->rowCount() - 1);
        focusList();
    });
    buildMenu();
    connect(m_ui->editButton(), &QToolButton::clicked, this, &ContactsPage::popUpMenu);

    const QList<QToolButton*> copyButtons = {m_ui->sSpeedButton99, m_ui->sSpeedButton100, m_ui->sSpeedButton101,
                                             m_ui->sSpeedButton102, m_ui->sSpeedButton103};
    const QList<QLabel*> captions = {m_ui->sLabel15, m_ui->sLabel14, m_ui->sLabel13, m_ui->sLabel12, m_ui->sLabel11};
    // Index channel pairs copy button i with caption i and with channelLists()[i], that is, with
    // ChannelStore::All order.
    for (int channel = 0; channel < copyButtons.size(); ++channel) {
        // A screen reader says which list each copy button copies.
        copyButtons[channel]->setProperty("captionLabel", QVariant::fromValue<QObject*>(captions[channel]));
        connect(copyButtons[channel], &QToolButton::clicked, this, [this, channel] { copyChannel(channel); });
    }
}

ContactsPage::~ContactsPage() = default;

void ContactsPage::buildMenu()
{
    m_menu->setObjectName(QStringLiteral("Popup_Book"));
    QAction* create = addNamedItem(m_menu, "N16", QStringLiteral("Новая запись"));
    m_edit = addNamedItem(m_menu, "N17", QStringLiteral("Редактировать запись"));
    m_delete = addNamedItem(m_menu, "N18", QStringLiteral("Удалить запись"));
    m_menu->addSeparator()->setObjectName(QStringLiteral("N20"));
    QAction* byName = addNamedItem(m_menu, "G1", QStringLiteral("Показать по имени"));
    QAction* bySurname = addNamedItem(m_menu, "N21", QStringLiteral("Показать по фамилии"));
    connect(create, &QAction::triggered, this, &ContactsPage::newContactRequested);
    connect(m_edit, &QAction::triggered, this, [this] {
        // The id is 0 when no row is current, and then nothing is requested.
        if (const qint64 id = currentContactId(); id != 0)
            emit editContactRequested(id);
    });
    connect(m_delete, &QAction::triggered, this, &ContactsPage::deleteCurrentContact);
    connect(byName, &QAction::triggered, this, [this] { openList(ContactStore::Order::ByName); });
    connect(bySurname, &QAction::triggered, this, [this] { openList(ContactStore::Order::BySurname); });
}

QList<QLineEdit*> ContactsPage::informationFields() const
{
    return {m_ui->sEdit64, m_ui->sEdit65, m_ui->sEdit66, m_ui->sEdit67,
            m_ui->sEdit68, m_ui->sEdit69, m_ui->sEdit70, m_ui->sEdit71};
}

QList<QComboBox*> ContactsPage::channelLists() const
{
    // In the order of ChannelStore::All.
    return {m_ui->sComboBox13, m_ui->sComboBox14, m_ui->sComboBox15, m_ui->sComboBox16, m_ui->sComboBox17};
}

void ContactsPage::openInSavedOrder()
{
    // A stored 0 opens the list by name and any other value opens it by surname; openList writes
    // the chosen order back.
    openList(m_host.settings().value(Keys::FiltrBook) != 0 ? ContactStore::Order::BySurname
                                                           : ContactStore::Order::ByName);
}

void ContactsPage::openList(ContactStore::Order order)
{
    // The order is saved even when the read fails, and only a successful read selects row 0.
    const bool read = guarded(m_host, this, [&] {
        m_model->setRows(ContactStore(m_host.database()).list(order, m_host.state().languageIndex));
    });
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::FiltrBook, int(order)));
    if (read)
        selectRow(0); // an empty list leaves the panel as it was
}

void ContactsPage::reread()
{
    // The id is taken before the list is reopened, because selecting row 0 there runs showContact,
    // which overwrites currentContactId.
    const qint64 shown = m_host.state().currentContactId;
    openInSavedOrder();
    const int row = m_model->rowOf(shown);
    // Row 0 is already selected by openList, and -1 means the contact is no longer listed, so only
    // a later row needs selecting.
    if (row > 0)
        selectRow(row);
    // An empty list clears the panel and resets currentContactId to 0.
    if (m_model->rowCount() == 0)
        clearInformation();
}

void ContactsPage::locate(const QString& text)
{
    const qsizetype row = ContactStore::locate(m_model->rows(), text, m_host.state().languageIndex);
    // When nothing matches, locate gives -1 and the current row stays as it is.
    if (row >= 0)
        selectRow(int(row));
}

bool ContactsPage::hasContacts() const
{
    return m_model->rowCount() > 0;
}

qint64 ContactsPage::currentContactId() const
{
    return m_model->idAt(m_ui->contactList()->currentIndex().row());
}

void ContactsPage::focusList()
{
    m_ui->contactList()->setFocus();
}

void ContactsPage::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Updates are held while the row is made current and scrolled to, so the list repaints once.
    m_ui->contactList()->setUpdatesEnabled(false);
    // ClearAndSelect leaves only this row selected. A change of the current row emits
    // currentRowChanged, which leads to showContact.
    m_ui->contactList()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_ui->contactList()->scrollTo(index);
    m_ui->contactList()->setUpdatesEnabled(true);
}

void ContactsPage::onCurrentRowChanged()
{
    const qint64 id = currentContactId();
    // The id is 0 when no row is current, for example right after a reset, and then the panel is
    // left alone.
    if (id != 0)
        guarded(m_host, this, [&] { showContact(id); });
}

void ContactsPage::showContact(qint64 id)
{
    // The id is recorded before any read, so it names this contact even if a later read fails.
    m_host.state().currentContactId = id;
    const ChannelStore channels(m_host.database());
    const QList<QComboBox*> lists = channelLists();
    for (qsizetype i = 0; i < lists.size(); ++i) {
        lists[i]->clear();
        lists[i]->addItems(channels.values(ChannelStore::All[i], id));
        // Index 0 shows each list's first value, which copyChannel copies unless the user picks
        // another; an empty list shows nothing.
        lists[i]->setCurrentIndex(0);
    }
    const ContactStore::Contact contact = ContactStore(m_host.database()).contact(id);
    const ContactStore::Fields& f = contact.fields;
    const QList<QLineEdit*> fields = informationFields();
    // These texts must follow the order of informationFields, surname first.
    const QStringList texts = {f.surname, f.name, f.patronymic, f.city, f.street, f.house, f.housing, f.apartment};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        fields[i]->setText(texts[i]);
        fields[i]->setCursorPosition(0); // a long text shows its beginning
    }
    FieldRules::showComment(m_ui->commentField(), f.comments);
    m_ui->photoFrame()->showPhoto(contact.photo, m_host.text(PhotoNotShown));
}

void ContactsPage::clearInformation()
{
    // Clearing the panel also forgets the current contact, so reread has no contact to select
    // again.
    m_host.state().currentContactId = 0;
    for (QLineEdit* field : informationFields())
        field->clear();
    m_ui->commentField()->clear();
    for (QComboBox* list : channelLists())
        list->clear();
    m_ui->photoFrame()->clearPhoto();
}

void ContactsPage::popUpMenu()
{
    const bool any = hasContacts();
    // Edit and delete are offered only while the list has rows; the new-contact item is always
    // enabled.
    m_edit->setEnabled(any);
    m_delete->setEnabled(any);
    m_menu->popup(m_ui->editButton()->mapToGlobal(QPoint(0, m_ui->editButton()->height())));
}

void ContactsPage::deleteCurrentContact()
{
    const qint64 id = currentContactId();
    if (id == 0)
        return;
    QString name;
    // The name is read again from the store, for both the question and the log line; if the read
    // fails, nothing is asked.
    if (!guarded(m_host, this, [&] { name = ContactStore(m_host.database()).contact(id).fields.name; }))
        return;
    const QString question =
        m_host.text(DeleteContactQuestion) + QStringLiteral("\" ") + UserText::isolated(name) + QStringLiteral(" \" ?");
    // A cancelled question returns the focus to the list, and nothing is written.
    if (m_host.dialogs().askOkCancel(this, Dialogs::Kind::Confirmation, question) != Dialogs::Answer::Ok) {
        focusList();
        return;
    }
    const auto write = [id](const Database& db) {
        ContactStore(db).remove(id);
        return true;
    };
    const PageChange change{.write = write, .logLines = {m_host.text(ContactDeleted), m_host.text(ContactName) + name}};
    if (m_host.finishChange(this, change) != PageHost::ChangeOutcome::Stored)
        return;
    // The signal goes out before the list is reread, while the current row still points at the
    // deleted contact.
    emit contactDeleted();
    // The list in its own order again; an empty one leaves nothing on show.
    openInSavedOrder();
    if (!hasContacts())
        clearInformation();
    focusList();
}

void ContactsPage::copyChannel(int channel)
{
    // Phone numbers and addresses stay on the clipboard: only passwords are cleared from it.
    const QString text = channelLists().at(channel)->currentText();
    // An empty list gives an empty text, which is copied and reported as it is.
    Clipboard::setText(text);
    m_host.showStatusMessage(m_host.text(Copied) + text);
}

bool ContactsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->searchField() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Escape, Return and Enter are consumed here and move the focus to the list, so the search
        // field never handles them itself.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusList();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
