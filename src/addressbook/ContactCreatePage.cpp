#include "ContactCreatePage.h"
#include "ui_ContactCreatePage.h"

#include "ChannelInput.h"
#include "ui/PageHost.h"
#include "ui/FieldRules.h"
#include "storage/ContactStore.h"

namespace {

constexpr int ContactCreated = 267;
constexpr int ContactName = 268;

} // namespace

ContactCreatePage::ContactCreatePage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ContactCreatePage>()), m_host(host)
{
    m_ui->setupUi(this);
    const QList<QLineEdit*> channels = channelFields();
    for (qsizetype i = 0; i < channels.size(); ++i)
        ChannelInput::apply(channels[i], ChannelStore::All[i], ChannelInput::Place::NewContact);
    // Either name counts only from its first visible character.
    for (QLineEdit* name : {m_ui->sEdit30, m_ui->sEdit28}) {
        FieldRules::dropLeadingBlanks(name);
        connect(name, &QLineEdit::textChanged, this, &ContactCreatePage::applyEnableRule);
    }
    // Enter walks the fields; in the comments box it starts a new line.
    FieldRules::chainOnEnter({m_ui->sEdit30, m_ui->sEdit29, m_ui->sEdit28, m_ui->sEdit31, m_ui->sEdit32, m_ui->sEdit33,
                              m_ui->sEdit34, m_ui->sEdit35},
                             m_ui->sMemo4);
    FieldRules::chainOnEnter({m_ui->sEdit36, m_ui->sEdit37, m_ui->sEdit38, m_ui->sEdit39, m_ui->sEdit40});
    connect(m_ui->sSpeedButton92, &QToolButton::clicked, this, &ContactCreatePage::create);
    connect(m_ui->sSpeedButton93, &QToolButton::clicked, this, &ContactCreatePage::cancelled);
    applyEnableRule();
}

ContactCreatePage::~ContactCreatePage() = default;

QList<QLineEdit*> ContactCreatePage::channelFields() const
{
    // In the order of ChannelStore::All.
    return {m_ui->sEdit36, m_ui->sEdit37, m_ui->sEdit38, m_ui->sEdit39, m_ui->sEdit40};
}

void ContactCreatePage::open()
{
    for (QLineEdit* field : {m_ui->sEdit30, m_ui->sEdit29, m_ui->sEdit28, m_ui->sEdit31, m_ui->sEdit32, m_ui->sEdit33,
                             m_ui->sEdit34, m_ui->sEdit35})
        field->clear();
    for (QLineEdit* field : channelFields())
        field->clear();
    m_ui->sMemo4->clear();
    m_ui->sEdit30->setFocus();
}

void ContactCreatePage::applyEnableRule()
{
    m_ui->sSpeedButton92->setEnabled(m_ui->sEdit30->text().size() >= MinNameLength ||
                                     m_ui->sEdit28->text().size() >= MinNameLength);
}

void ContactCreatePage::create()
{
    applyEnableRule();
    if (!m_ui->sSpeedButton92->isEnabled())
        return;
    const ContactStore::Fields fields{.name = m_ui->sEdit30->text(),
                                      .patronymic = m_ui->sEdit29->text(),
                                      .surname = m_ui->sEdit28->text(),
                                      .city = m_ui->sEdit31->text(),
                                      .street = m_ui->sEdit32->text(),
                                      .house = m_ui->sEdit33->text(),
                                      .housing = m_ui->sEdit34->text(),
                                      .apartment = m_ui->sEdit35->text(),
                                      .comments = FieldRules::storedComment(m_ui->sMemo4)};
    ContactStore::FirstValues firstValues;
    const QList<QLineEdit*> channels = channelFields();
    for (qsizetype i = 0; i < channels.size(); ++i)
        firstValues[size_t(i)] = channels[i]->text();
    qint64 id = 0;
    const auto write = [&](const Database& db) {
        id = ContactStore(db).create(fields, firstValues);
        return true;
    };
    const PageChange change{.write = write,
                            .logLines = {m_host.text(ContactCreated), m_host.text(ContactName) + fields.name}};
    if (m_host.finishChange(this, change) == PageHost::ChangeOutcome::Stored)
        emit created(id, fields.name);
}
