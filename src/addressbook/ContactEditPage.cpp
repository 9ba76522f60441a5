/*
 * Runs the contact edit page. The name, address and comment fields are stored together by save(),
 * while five ChannelEditor objects and one PhotoEditor write their changes as they happen. The
 * constructor ties each editor to its form controls and to one item of a popup channel menu.
 * Opening an editor closes the others, hides the choice box and disables store and leave until the
 * editor emits finished, which runs closeEditors. open() must succeed first, since it sets the
 * m_contactId that save and the editors write under. leave() emits left without storing the
 * fields.
 */
#include "ContactEditPage.h"
#include "ui_ContactEditPage.h"

#include "ChannelEditor.h"
#include "PhotoEditor.h"
#include "core/SessionState.h"
#include "storage/ContactStore.h"
#include "ui/FieldRules.h"
#include "ui/Guarded.h"
#include "ui/SkinnedMenu.h"

#include <QAction>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct ContactEditPage::Form final : Ui::ContactEditPage
{
    QGroupBox* editChoiceBox() const { return sGroupBox84; }
    QToolButton* editMenuButton() const { return sSpeedButton91; }
    QToolButton* leaveButton() const { return sSpeedButton97; }
    QLineEdit* nameField() const { return sEdit43; }
    QToolButton* storeButton() const { return sSpeedButton98; }
    QLineEdit* surnameField() const { return sEdit41; }
};

namespace {

// Indexes into the host's text table for the two log lines of save().
constexpr int ContactEdited = 269;
constexpr int ContactName = 268;

} // namespace

ContactEditPage::ContactEditPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    Form& ui = *m_ui;
    using Channel = ChannelStore::Channel;
    // Entry i, menu item i and m_editors[i] are the same channel; the five entries follow the
    // order of the menu items below.
    const std::array<std::pair<Channel, ChannelEditor::Controls>, 5> editors = {{
        {Channel::CellPhone,
         {.editor = ui.sGroupBox80,
          .chooseBox = ui.sGroupBox82,
          .chooseCreate = ui.sSpeedButton88,
          .chooseDelete = ui.sSpeedButton87,
          .createBox = ui.sGroupBox83,
          .createField = ui.sEdit59,
          .createStore = ui.sSpeedButton90,
          .createCancel = ui.sSpeedButton89,
          .deleteBox = ui.sGroupBox81,
          .deleteSelector = ui.sComboBox18,
          .deleteButton = ui.sSpeedButton86,
          .deleteCancel = ui.sSpeedButton85}},
        {Channel::HomePhone,
         {.editor = ui.sGroupBox76,
          .chooseBox = ui.sGroupBox78,
          .chooseCreate = ui.sSpeedButton66,
          .chooseDelete = ui.sSpeedButton65,
          .createBox = ui.sGroupBox79,
          .createField = ui.sEdit60,
          .createStore = ui.sSpeedButton64,
          .createCancel = ui.sSpeedButton63,
          .deleteBox = ui.sGroupBox77,
          .deleteSelector = ui.sComboBox19,
          .deleteButton = ui.sSpeedButton62,
          .deleteCancel = ui.sSpeedButton36}},
        {Channel::WorkPhone,
         {.editor = ui.sGroupBox72,
          .chooseBox = ui.sGroupBox74,
          .chooseCreate = ui.sSpeedButton70,
          .chooseDelete = ui.sSpeedButton69,
          .createBox = ui.sGroupBox75,
          .createField = ui.sEdit61,
          .createStore = ui.sSpeedButton72,
          .createCancel = ui.sSpeedButton71,
          .deleteBox = ui.sGroupBox73,
          .deleteSelector = ui.sComboBox20,
          .deleteButton = ui.sSpeedButton68,
          .deleteCancel = ui.sSpeedButton67}},
        {Channel::Mail,
         {.editor = ui.sGroupBox67,
          .chooseBox = ui.sGroupBox70,
          .chooseCreate = ui.sSpeedButton76,
          .chooseDelete = ui.sSpeedButton75,
          .createBox = ui.sGroupBox71,
          .createField = ui.sEdit62,
          .createStore = ui.sSpeedButton78,
          .createCancel = ui.sSpeedButton77,
          .deleteBox = ui.sGroupBox69,
          .deleteSelector = ui.sComboBox21,
          .deleteButton = ui.sSpeedButton74,
          .deleteCancel = ui.sSpeedButton73}},
        {Channel::Icq,
         {.editor = ui.sGroupBox68,
          .chooseBox = ui.sGroupBox66,
          .chooseCreate = ui.sSpeedButton82,
          .chooseDelete = ui.sSpeedButton81,
          .createBox = ui.sGroupBox64,
          .createField = ui.sEdit63,
          .createStore = ui.sSpeedButton84,
          .createCancel = ui.sSpeedButton83,
          .deleteBox = ui.sGroupBox65,
          .deleteSelector = ui.sComboBox25,
          .deleteButton = ui.sSpeedButton80,
          .deleteCancel = ui.sSpeedButton79}},
    }};

    // The channel menu, its items in the order of the editors.
    m_channelMenu = new SkinnedMenu(this);
    // The menu and its items carry fixed object names, the same as the form's controls do.
    m_channelMenu->setObjectName(QStringLiteral("REDAKT_BOOKS"));
    const std::array<std::pair<const char*, const char*>, 5> items = {{{"N13", "Сотовый телефон"},
                                                                       {"N14", "Домашний телефон"},
                                                                       {"N15", "Рабочий телефон"},
                                                                       {"EMail1", "E-Mail"},
                                                                       {"ICQ1", "ICQ"}}};
    for (std::size_t i = 0; i < editors.size(); ++i) {
        // The lambda below captures this editor's pointer, so each menu item opens only its own
        // editor.
        auto* editor = new ChannelEditor(host, editors[i].first, editors[i].second, this);
        m_editors[i] = editor;
        connect(editor, &ChannelEditor::finished, this, &ContactEditPage::closeEditors);
        QAction* item = addNamedItem(m_channelMenu, items[i].first, QString::fromUtf8(items[i].second));
        connect(item, &QAction::triggered, this, [this, editor] { openChannel(editor); });
    }
    connect(ui.editMenuButton(), &QToolButton::clicked, this, &ContactEditPage::popUpChannelMenu);

    m_photo = new PhotoEditor(host,
                              {.frame = ui.sImage2,
                               .setButton = ui.sSpeedButton135,
                               .deleteButton = ui.sSpeedButton134,
                               .saveButton = ui.sSpeedButton133,
                               .helpButton = ui.sSpeedButton1},
                              this);

    connect(ui.nameField(), &QLineEdit::textChanged, this, &ContactEditPage::applySaveRule);
    connect(ui.surnameField(), &QLineEdit::textChanged, this, &ContactEditPage::applySaveRule);
    connect(ui.storeButton(), &QToolButton::clicked, this, &ContactEditPage::save);
    connect(ui.leaveButton(), &QToolButton::clicked, this, &ContactEditPage::leave);
    // closeEditors then sets the button again from the still-empty first name. It also shows the
    // choice box and puts the focus on the menu button.
    ui.storeButton()->setEnabled(false);
    closeEditors();
}

ContactEditPage::~ContactEditPage() = default;

bool ContactEditPage::open(qint64 contactId)
{
    ContactStore::Contact contact;
    // If guarded reports a failed read, the page keeps the contact it showed before and
    // m_contactId is left unchanged.
    if (!guarded(m_host, this, [&] { contact = ContactStore(m_host.database()).contact(contactId); }))
        return false;
    if (contact.id == 0)
        return false; // gone meanwhile: there is nothing to edit
    m_contactId = contactId;
    // The shared session state records the edited contact, which ContactsPage::reread uses to
    // select it again.
    m_host.state().currentContactId = contactId;
    Form& ui = *m_ui;
    const ContactStore::Fields& f = contact.fields;
    ui.nameField()->setText(f.name);
    ui.sEdit42->setText(f.patronymic);
    ui.surnameField()->setText(f.surname);
    ui.sEdit44->setText(f.city);
    ui.sEdit45->setText(f.street);
    ui.sEdit46->setText(f.house);
    ui.sEdit47->setText(f.housing);
    ui.sEdit48->setText(f.apartment);
    FieldRules::showComment(ui.sMemo5, f.comments);
    // The order matters: closeEditors looks only at the first name, and applySaveRule then applies
    // the full rule. With name "Al" and surname "Smith", the first call disables the button and
    // the second enables it.
    closeEditors();
    applySaveRule();
    // If the photo cannot be read, open() fails, although the fields and m_contactId already hold
    // the new contact.
    if (!m_photo->open(contactId))
        return false;
    ui.surnameField()->setFocus();
    return true;
}

void ContactEditPage::popUpChannelMenu()
{
    // Below its button, also when pressed from the keyboard.
    m_channelMenu->popup(m_ui->editMenuButton()->mapToGlobal(QPoint(0, m_ui->editMenuButton()->height())));
}

void ContactEditPage::openChannel(ChannelEditor* editor)
{
    // The other editors close first, so at most one editor is open at any time.
    for (ChannelEditor* other : m_editors) {
        if (other != editor)
            other->close();
    }
    if (!editor->open(m_contactId)) {
        // A failed open restores the choice box, the leave button and the store button, just as a
        // finished editor does.
        closeEditors();
        return;
    }
    m_ui->editChoiceBox()->hide();
    // save() and leave() both return early on a disabled button, so these two calls block storing
    // and leaving while a channel editor is open.
    m_ui->storeButton()->setEnabled(false);
    m_ui->leaveButton()->setEnabled(false);
}

void ContactEditPage::closeEditors()
{
    for (ChannelEditor* editor : m_editors)
        editor->close();
    m_ui->editChoiceBox()->show();
    m_ui->leaveButton()->setEnabled(true);
    // Only the first name counts here; typing in either name field applies the whole rule again.
    m_ui->storeButton()->setEnabled(m_ui->nameField()->text().size() >= MinNameLength);
    m_ui->editMenuButton()->setFocus();
}

void ContactEditPage::applySaveRule()
{
    // For example, name "Jo" (2) with surname "Lee" (3) enables the button, while "Jo" with "Li"
    // disables it.
    m_ui->storeButton()->setEnabled(m_ui->nameField()->text().size() >= MinNameLength ||
                                    m_ui->surnameField()->text().size() >= MinNameLength);
}

void ContactEditPage::save()
{
    // Unlike ContactCreatePage::create, this check trusts the button's current state without
    // working the rule out again.
    if (!m_ui->storeButton()->isEnabled())
        return;
    const Form& ui = *m_ui;
    const ContactStore::Fields fields{.name = ui.nameField()->text(),
                                      .patronymic = ui.sEdit42->text(),
                                      .surname = ui.surnameField()->text(),
                                      .city = ui.sEdit44->text(),
                                      .street = ui.sEdit45->text(),
                                      .house = ui.sEdit46->text(),
                                      .housing = ui.sEdit47->text(),
                                      .apartment = ui.sEdit48->text(),
                                      .comments = FieldRules::storedComment(ui.sMemo5)};
    // The write captures this and the fields by reference and updates the row of m_contactId, the
    // contact set by open().
    const auto write = [&](const Database& db) {
        ContactStore(db).update(m_contactId, fields);
        return true;
    };
    const PageChange change{.write = write,
                            .logLines = {m_host.text(ContactEdited), m_host.text(ContactName) + fields.name}};
    // saved goes out only when the host reports the change stored; on any other outcome the page
    // stays as it is.
    if (m_host.finishChange(this, change) == PageHost::ChangeOutcome::Stored)
        emit saved(m_contactId, fields.name);
}

void ContactEditPage::leave()
{
    if (!m_ui->leaveButton()->isEnabled())
        return;
    // Channel values and the photo were written as they changed; their archive follows now.
    static_cast<void>(m_host.BUCKAP_BAZA());
    // The first name is taken as it stands in the field, so it may differ from the stored name
    // when edits were not saved.
    emit left(m_contactId, m_ui->nameField()->text());
}
