/*
 * Builds the new-entry page: open fills the group selector from the database and resets the
 * fields, and store runs its checks in order (account length, group, web address, password) before
 * writing the entry and its addresses in one change through the host. The store button follows the
 * account field's length; cancel and new-group clicks are forwarded as signals. stored is emitted
 * only when the host reports the change stored, with the ids the write set.
 */
#include "EntryCreatePage.h"
#include "ui_EntryCreatePage.h"

#include "EntryChecks.h"
#include "PasswordFieldTools.h"
#include "core/Clock.h"
#include "core/WebAddressCheck.h"
#include "storage/AddressStore.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"
#include "ui/FieldRules.h"
#include "ui/Guarded.h"

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct EntryCreatePage::Form final : Ui::EntryCreatePage
{
    QLineEdit* accountField() const { return sEdit6; }
    QToolButton* cancelButton() const { return sSpeedButton19; }
    QPlainTextEdit* commentField() const { return sMemo1; }
    QToolButton* generatorButton() const { return sSpeedButton17; }
    QComboBox* groupSelector() const { return sComboBox2; }
    QToolButton* keyboardButton() const { return sSpeedButton16; }
    QLineEdit* loginField() const { return sEdit5; }
    QLineEdit* mailField() const { return sEdit7; }
    QToolButton* newGroupButton() const { return sSpeedButton18; }
    QLineEdit* passwordField() const { return sEdit4; }
    QToolButton* storeButton() const { return sSpeedButton20; }
    QToolButton* strengthMeter() const { return sSpeedButton51; }
    QLineEdit* webField() const { return sEdit8; }
};

namespace {

constexpr int WrongWebAddress = 239;
constexpr int EntryCreated = 258;
constexpr int CreatedAccount = 259;

// The web field starts with this text and is reset to it after a refused address.
const QString WebPrefix = QStringLiteral("http://");

} // namespace

EntryCreatePage::EntryCreatePage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    FieldRules::ignoreTypedKeys(m_ui->groupSelector());
    FieldRules::dropLeadingBlanks(m_ui->accountField());
    FieldRules::chainOnEnter(
        {m_ui->accountField(), m_ui->loginField(), m_ui->passwordField(), m_ui->mailField(), m_ui->webField()});
    PasswordFieldTools::attach(
        host, m_ui->passwordField(),
        {.meter = m_ui->strengthMeter(), .generator = m_ui->generatorButton(), .keyboard = m_ui->keyboardButton()},
        false);
    connect(m_ui->accountField(), &QLineEdit::textChanged, this, &EntryCreatePage::onAccountChanged);
    connect(m_ui->storeButton(), &QToolButton::clicked, this, &EntryCreatePage::store);
    connect(m_ui->cancelButton(), &QToolButton::clicked, this, &EntryCreatePage::cancelled);
    connect(m_ui->newGroupButton(), &QToolButton::clicked, this, &EntryCreatePage::createGroupRequested);
    // Called once with an empty text so the store button starts disabled.
    onAccountChanged(QString());
}

EntryCreatePage::~EntryCreatePage() = default;

bool EntryCreatePage::open(const QString& shownGroup)
{
    QStringList names;
    // Reading the groups runs inside guarded; on failure the selector and fields are left
    // untouched and open returns false.
    if (!guarded(m_host, this, [&] {
            for (const GroupStore::Group& group : GroupStore(m_host.database()).groups(m_host.alphabet()))
                names << group.name;
        }))
        return false;
    m_ui->groupSelector()->clear();
    m_ui->groupSelector()->addItems(names);
    // The shown group is offered; with all entries shown (as after a group is
    // made) there is nothing to guess between when the book has one group.
    const qsizetype shown = names.indexOf(shownGroup);
    // Example: names {"Work"} with an empty shownGroup give -1, turned into 0; names
    // {"Home","Work"} with an unknown shownGroup stay at -1, so no group is chosen.
    m_ui->groupSelector()->setCurrentIndex(int(shown < 0 && names.size() == 1 ? 0 : shown));
    for (QLineEdit* field : {m_ui->accountField(), m_ui->loginField(), m_ui->passwordField(), m_ui->mailField()})
        field->clear();
    m_ui->commentField()->clear();
    m_ui->webField()->setText(WebPrefix);
    // With no group chosen the focus goes to the selector, where groupChosen would stop the store
    // anyway.
    if (m_ui->groupSelector()->currentIndex() < 0)
        m_ui->groupSelector()->setFocus();
    else
        m_ui->accountField()->setFocus();
    return true;
}

void EntryCreatePage::onAccountChanged(const QString& account)
{
    m_ui->storeButton()->setEnabled(account.size() >= MinAccountLength);
}

void EntryCreatePage::store()
{
    const QString account = m_ui->accountField()->text();
    // Repeats the button's rule, so store never writes an account shorter than MinAccountLength.
    if (account.size() < MinAccountLength)
        return;
    if (!EntryChecks::groupChosen(m_host, this, m_ui->groupSelector()))
        return;
    const QString web = m_ui->webField()->text();
    // On refusal the field goes back to the prefix and takes the focus; the password check is not
    // reached.
    if (!WebAddressCheck::passes(web)) {
        m_host.dialogs().warning(this, m_host.text(WrongWebAddress));
        m_ui->webField()->setText(WebPrefix);
        m_ui->webField()->setFocus();
        return;
    }
    if (!EntryChecks::passwordAccepted(m_host, this, m_ui->passwordField()))
        return;
    const QString password = m_ui->passwordField()->text();

    const QString groupName = m_ui->groupSelector()->currentText();
    const QString mail = m_ui->mailField()->text();
    const QDateTime now = m_host.now();
    EntryStore::Entry entry{.akkaunt = account,
                            .logined = m_ui->loginField()->text(),
                            .password = password,
                            .kommentariy = FieldRules::storedComment(m_ui->commentField()),
                            .time = TimeText::longTime(now.time()),
                            .date = TimeText::shortDate(now.date())};
    // The group id is looked up by name, the entry is created and receives its id, then the web
    // address is always added and the mail address only when typed. entry.group and entry.id are
    // filled here and read by the emit below.
    const auto write = [&](const Database& db) {
        entry.group = GroupStore(db).IDGlavGruppa(groupName);
        entry.id = EntryStore(db).create(entry);
        AddressStore addresses(db);
        addresses.add(AddressStore::Kind::Web, entry.id, web);
        if (!mail.isEmpty())
            addresses.add(AddressStore::Kind::Mail, entry.id, mail);
        return true;
    };
    const PageChange change{.write = write,
                            .logLines = {m_host.text(EntryCreated), m_host.text(CreatedAccount) + account}};
    // For any other outcome nothing is emitted and the fields keep their text for another try.
    if (m_host.finishChange(this, change) == PageHost::ChangeOutcome::Stored)
        emit stored(entry.group, groupName, entry.id, account);
}
