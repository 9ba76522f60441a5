/*
 * Builds the edit page for one stored entry: open reads the entry and the groups under guarded,
 * fills the fields within their limits and opens the web and mail AddressArea objects, which write
 * their own changes at once. store checks the account length, the group and the password, then
 * writes account, login, group, comment and password in one change and emits stored with the
 * looked-up group id. Leaving emits left with the entry id and writes no field.
 */
#include "EntryEditPage.h"
#include "ui_EntryEditPage.h"

#include "AddressArea.h"
#include "EntryChecks.h"
#include "PasswordFieldTools.h"
#include "core/SessionState.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"
#include "ui/FieldRules.h"
#include "ui/Guarded.h"

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct EntryEditPage::Form final : Ui::EntryEditPage
{
    QLineEdit* accountField() const { return sEdit10; }
    QPlainTextEdit* commentField() const { return sMemo2; }
    QComboBox* groupSelector() const { return sComboBox3; }
    QLineEdit* loginField() const { return sEdit9; }
    QLineEdit* passwordField() const { return sEdit3; }
    QToolButton* storeButton() const { return sSpeedButton22; }
};

namespace {

constexpr int AccountLimit = 35;
constexpr int LoginLimit = 35;
// Today's sites and generators make passwords of 20 to 64 characters.
constexpr int PasswordLimit = 128;
constexpr int EntryEdited = 262;
constexpr int EditedAccount = 259;

} // namespace

EntryEditPage::EntryEditPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    Form& ui = *m_ui;
    // Both areas are children of this page, built from its form's boxes; they share the host but
    // each keeps its own entry id and address list.
    m_web = new AddressArea(host, AddressStore::Kind::Web,
                            {.chooseBox = ui.sGroupBox28,
                             .chooseCreate = ui.sSpeedButton49,
                             .chooseEdit = ui.sSpeedButton48,
                             .chooseDelete = ui.sSpeedButton47,
                             .createBox = ui.sGroupBox27,
                             .createField = ui.sEdit15,
                             .createStore = ui.sSpeedButton46,
                             .createCancel = ui.sSpeedButton42,
                             .editBox = ui.sGroupBox26,
                             .editSelector = ui.sComboBox4,
                             .editField = ui.sEdit11,
                             .editStore = ui.sSpeedButton27,
                             .editCancel = ui.sSpeedButton40,
                             .deleteBox = ui.sGroupBox25,
                             .deleteSelector = ui.sComboBox8,
                             .deleteButton = ui.sSpeedButton45,
                             .deleteCancel = ui.sSpeedButton41},
                            this);
    m_mail = new AddressArea(host, AddressStore::Kind::Mail,
                             {.chooseBox = ui.sGroupBox35,
                              .chooseCreate = ui.sSpeedButton57,
                              .chooseEdit = ui.sSpeedButton56,
                              .chooseDelete = ui.sSpeedButton55,
                              .createBox = ui.sGroupBox32,
                              .createField = ui.sEdit12,
                              .createStore = ui.sSpeedButton54,
                              .createCancel = ui.sSpeedButton26,
                              .editBox = ui.sGroupBox34,
                              .editSelector = ui.sComboBox12,
                              .editField = ui.sEdit17,
                              .editStore = ui.sSpeedButton52,
                              .editCancel = ui.sSpeedButton44,
                              .deleteBox = ui.sGroupBox33,
                              .deleteSelector = ui.sComboBox11,
                              .deleteButton = ui.sSpeedButton53,
                              .deleteCancel = ui.sSpeedButton43},
                             this);

    // Typed keys are ignored in the group selector, leading blanks are dropped from account and
    // login, and Enter moves on from account to login to password.
    FieldRules::ignoreTypedKeys(ui.groupSelector());
    FieldRules::dropLeadingBlanks(ui.accountField());
    FieldRules::dropLeadingBlanks(ui.loginField());
    FieldRules::chainOnEnter({ui.accountField(), ui.loginField(), ui.passwordField()});
    PasswordFieldTools::attach(
        host, ui.passwordField(),
        {.meter = ui.sSpeedButton24, .generator = ui.sSpeedButton25, .keyboard = ui.sSpeedButton39}, true);
    connect(ui.accountField(), &QLineEdit::textChanged, this, &EntryEditPage::onAccountChanged);
    connect(ui.storeButton(), &QToolButton::clicked, this, &EntryEditPage::store);
    // left carries m_entryId as set by the last successful open.
    connect(ui.sSpeedButton21, &QToolButton::clicked, this, [this] { emit left(m_entryId); });
    connect(ui.sSpeedButton23, &QToolButton::clicked, this, &EntryEditPage::createGroupRequested);
    // Starts the store button disabled until the account reaches MinAccountLength characters.
    onAccountChanged(QString());
}

EntryEditPage::~EntryEditPage() = default;

bool EntryEditPage::open(qint64 entryId, const QString& shownGroup)
{
    EntryStore::Entry entry;
    QStringList names;
    // The entry and the groups are read inside one guarded call; a failure leaves the page and
    // m_entryId unchanged.
    if (!guarded(m_host, this, [&] {
            entry = EntryStore(m_host.database()).entry(entryId);
            for (const GroupStore::Group& group : GroupStore(m_host.database()).groups(m_host.alphabet()))
                names << group.name;
        }))
        return false;
    // Unlike a read failure, this returns false without telling the user anything.
    if (entry.id == 0)
        return false; // gone meanwhile: there is nothing to edit
    m_entryId = entryId;
    // The session's current entry follows the page, as EntryDetails::show sets it.
    m_host.state().currentEntryId = entryId;
    FieldRules::showStored(m_ui->accountField(), AccountLimit, entry.akkaunt);
    FieldRules::showStored(m_ui->loginField(), LoginLimit, entry.logined);
    FieldRules::showStored(m_ui->passwordField(), PasswordLimit, entry.password);
    FieldRules::showComment(m_ui->commentField(), entry.kommentariy);
    m_ui->groupSelector()->clear();
    m_ui->groupSelector()->addItems(names);
    // Unlike the create page, a shownGroup not among the groups leaves index -1 even with a single
    // group, so the focus goes to the selector below.
    m_ui->groupSelector()->setCurrentIndex(names.indexOf(shownGroup));
    // The web area opens first; if it fails the mail area is not opened, and the fields already
    // filled stay while open returns false.
    if (!m_web->open(entryId) || !m_mail->open(entryId))
        return false;
    (m_ui->groupSelector()->currentIndex() < 0 ? static_cast<QWidget*>(m_ui->groupSelector()) : m_ui->accountField())
        ->setFocus();
    return true;
}

void EntryEditPage::onAccountChanged(const QString& account)
{
    m_ui->storeButton()->setEnabled(account.size() >= MinAccountLength);
}

void EntryEditPage::store()
{
    const QString account = m_ui->accountField()->text();
    if (account.size() < MinAccountLength)
        return;
    if (!EntryChecks::groupChosen(m_host, this, m_ui->groupSelector()))
        return;
    if (!EntryChecks::passwordAccepted(m_host, this, m_ui->passwordField()))
        return;
    const QString password = m_ui->passwordField()->text();

    const QString groupName = m_ui->groupSelector()->currentText();
    const QString login = m_ui->loginField()->text();
    const QString comment = FieldRules::storedComment(m_ui->commentField());
    // Set inside the write and read by the emit below; it stays 0 when the write does not run.
    qint64 groupId = 0;
    const auto write = [&](const Database& db) {
        groupId = GroupStore(db).IDGlavGruppa(groupName);
        // Only the entry's own values are written here; its addresses are changed by the areas,
        // never by store.
        EntryStore(db).REDAKT_ZAPIS_PASS(account, login, m_entryId, groupId, comment, password);
        return true;
    };
    const PageChange change{.write = write,
                            .logLines = {m_host.text(EntryEdited), m_host.text(EditedAccount) + account}};
    // For any other outcome nothing is emitted and the fields keep their text for another try.
    if (m_host.finishChange(this, change) == PageHost::ChangeOutcome::Stored)
        emit stored(groupId, groupName, m_entryId, account);
}
