/*
 * Builds the new-contact form: each channel field gets its input rule, the store button follows
 * the name rule, and Enter moves from field to field. open() empties everything for a fresh entry.
 * create() gathers the fields and one first value per channel, hands a write with two log lines to
 * the host's finishChange, and emits created with the new id only when the host reports the change
 * stored. channelFields() must list its fields in the order of ChannelStore::All, because the
 * constructor and create() both pair fields with channels by index.
 */
#include "ContactCreatePage.h"
#include "ui_ContactCreatePage.h"

#include "ChannelInput.h"
#include "storage/ContactStore.h"
#include "ui/FieldRules.h"
#include "ui/PageHost.h"

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct ContactCreatePage::Form final : Ui::ContactCreatePage
{
    QLineEdit* apartmentField() const { return sEdit35; }
    QToolButton* cancelButton() const { return sSpeedButton93; }
    QLineEdit* cellPhoneField() const { return sEdit36; }
    QLineEdit* cityField() const { return sEdit31; }
    QPlainTextEdit* commentField() const { return sMemo4; }
    QLineEdit* homePhoneField() const { return sEdit37; }
    QLineEdit* houseField() const { return sEdit33; }
    QLineEdit* housingField() const { return sEdit34; }
    QLineEdit* icqField() const { return sEdit40; }
    QLineEdit* mailField() const { return sEdit39; }
    QLineEdit* nameField() const { return sEdit30; }
    QLineEdit* patronymicField() const { return sEdit29; }
    QToolButton* storeButton() const { return sSpeedButton92; }
    QLineEdit* streetField() const { return sEdit32; }
    QLineEdit* surnameField() const { return sEdit28; }
    QLineEdit* workPhoneField() const { return sEdit38; }
};

namespace {

// Indexes into the host's text table, read through m_host.text for the two log lines; the
// ContactName text goes in front of the first name.
constexpr int ContactCreated = 267;
constexpr int ContactName = 268;

} // namespace

ContactCreatePage::ContactCreatePage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    const QList<QLineEdit*> channels = channelFields();
    // Index i pairs a field with ChannelStore::All[i]. If channelFields() were reordered, the mail
    // field could get the digits-only rule and a phone field the 150-character limit.
    for (qsizetype i = 0; i < channels.size(); ++i)
        ChannelInput::apply(channels[i], ChannelStore::All[i], ChannelInput::Place::NewContact);
    // Either name counts only from its first visible character.
    for (QLineEdit* name : {m_ui->nameField(), m_ui->surnameField()}) {
        FieldRules::dropLeadingBlanks(name);
        connect(name, &QLineEdit::textChanged, this, &ContactCreatePage::applyEnableRule);
    }
    // Enter walks the fields; in the comments box it starts a new line.
    FieldRules::chainOnEnter({m_ui->nameField(), m_ui->patronymicField(), m_ui->surnameField(), m_ui->cityField(),
                              m_ui->streetField(), m_ui->houseField(), m_ui->housingField(), m_ui->apartmentField()},
                             m_ui->commentField());
    // The channel fields form an Enter chain of their own, separate from the names and address
    // chain that ends in the comments box.
    FieldRules::chainOnEnter(
        {m_ui->cellPhoneField(), m_ui->homePhoneField(), m_ui->workPhoneField(), m_ui->mailField(), m_ui->icqField()});
    connect(m_ui->storeButton(), &QToolButton::clicked, this, &ContactCreatePage::create);
    connect(m_ui->cancelButton(), &QToolButton::clicked, this, &ContactCreatePage::cancelled);
    // Sets the button from the names as the form starts, before any typing fires textChanged.
    applyEnableRule();
}

ContactCreatePage::~ContactCreatePage() = default;

QList<QLineEdit*> ContactCreatePage::channelFields() const
{
    // In the order of ChannelStore::All.
    return {m_ui->cellPhoneField(), m_ui->homePhoneField(), m_ui->workPhoneField(), m_ui->mailField(),
            m_ui->icqField()};
}

void ContactCreatePage::open()
{
    for (QLineEdit* field : {m_ui->nameField(), m_ui->patronymicField(), m_ui->surnameField(), m_ui->cityField(),
                             m_ui->streetField(), m_ui->houseField(), m_ui->housingField(), m_ui->apartmentField()})
        field->clear();
    // Clearing a non-empty name field fires textChanged, which runs applyEnableRule, so the button
    // follows without a call here.
    for (QLineEdit* field : channelFields())
        field->clear();
    m_ui->commentField()->clear();
    m_ui->nameField()->setFocus();
}

void ContactCreatePage::applyEnableRule()
{
    // size() counts UTF-16 units: a name "Ann" (3) enables the button, while "Al" (2) enables it
    // only when the surname has 3 or more.
    m_ui->storeButton()->setEnabled(m_ui->nameField()->text().size() >= MinNameLength ||
                                    m_ui->surnameField()->text().size() >= MinNameLength);
}

void ContactCreatePage::create()
{
    // The rule is worked out again from the current texts, so a click can never store names
    // shorter than MinNameLength.
    applyEnableRule();
    if (!m_ui->storeButton()->isEnabled())
        return;
    const ContactStore::Fields fields{.name = m_ui->nameField()->text(),
                                      .patronymic = m_ui->patronymicField()->text(),
                                      .surname = m_ui->surnameField()->text(),
                                      .city = m_ui->cityField()->text(),
                                      .street = m_ui->streetField()->text(),
                                      .house = m_ui->houseField()->text(),
                                      .housing = m_ui->housingField()->text(),
                                      .apartment = m_ui->apartmentField()->text(),
                                      .comments = FieldRules::storedComment(m_ui->commentField())};
    // Slot i holds the text of channel ChannelStore::All[i]; an empty field is passed as is, and
    // ContactStore::create decides what to do with it.
    ContactStore::FirstValues firstValues;
    const QList<QLineEdit*> channels = channelFields();
    for (qsizetype i = 0; i < channels.size(); ++i)
        firstValues[size_t(i)] = channels[i]->text();
    qint64 id = 0;
    // The write fills id through its reference capture; id stays 0 if the write never runs.
    const auto write = [&](const Database& db) {
        id = ContactStore(db).create(fields, firstValues);
        return true;
    };
    const PageChange change{.write = write,
                            .logLines = {m_host.text(ContactCreated), m_host.text(ContactName) + fields.name}};
    // created goes out only for a stored change, carrying the id the write returned and the first
    // name that was logged.
    if (m_host.finishChange(this, change) == PageHost::ChangeOutcome::Stored)
        emit created(id, fields.name);
}
