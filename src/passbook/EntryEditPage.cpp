#include "EntryEditPage.h"
#include "ui_EntryEditPage.h"

#include "AddressArea.h"
#include "EntryChecks.h"
#include "ui/FieldRules.h"
#include "PasswordFieldTools.h"
#include "ui/Guarded.h"
#include "core/SessionState.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"

namespace {

constexpr int AccountLimit = 35;
constexpr int LoginLimit = 35;
// Today's sites and generators make passwords of 20 to 64 characters.
constexpr int PasswordLimit = 128;
constexpr int EntryEdited = 262;
constexpr int EditedAccount = 259;

} // namespace

EntryEditPage::EntryEditPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::EntryEditPage>()), m_host(host)
{
    m_ui->setupUi(this);
    Ui::EntryEditPage& ui = *m_ui;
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

    FieldRules::ignoreTypedKeys(ui.sComboBox3);
    FieldRules::dropLeadingBlanks(ui.sEdit10);
    FieldRules::dropLeadingBlanks(ui.sEdit9);
    FieldRules::chainOnEnter({ui.sEdit10, ui.sEdit9, ui.sEdit3});
    PasswordFieldTools::attach(
        host, ui.sEdit3, {.meter = ui.sSpeedButton24, .generator = ui.sSpeedButton25, .keyboard = ui.sSpeedButton39},
        true);
    connect(ui.sEdit10, &QLineEdit::textChanged, this, &EntryEditPage::onAccountChanged);
    connect(ui.sSpeedButton22, &QToolButton::clicked, this, &EntryEditPage::store);
    connect(ui.sSpeedButton21, &QToolButton::clicked, this, [this] { emit left(m_entryId); });
    connect(ui.sSpeedButton23, &QToolButton::clicked, this, &EntryEditPage::createGroupRequested);
    onAccountChanged(QString());
}

EntryEditPage::~EntryEditPage() = default;

bool EntryEditPage::open(qint64 entryId, const QString& shownGroup)
{
    EntryStore::Entry entry;
    QStringList names;
    if (!guarded(m_host, this, [&] {
            entry = EntryStore(m_host.database()).entry(entryId);
            for (const GroupStore::Group& group : GroupStore(m_host.database()).groups(m_host.alphabet()))
                names << group.name;
        }))
        return false;
    if (entry.id == 0)
        return false; // gone meanwhile: there is nothing to edit
    m_entryId = entryId;
    m_host.state().currentEntryId = entryId;
    FieldRules::showStored(m_ui->sEdit10, AccountLimit, entry.akkaunt);
    FieldRules::showStored(m_ui->sEdit9, LoginLimit, entry.logined);
    FieldRules::showStored(m_ui->sEdit3, PasswordLimit, entry.password);
    FieldRules::showComment(m_ui->sMemo2, entry.kommentariy);
    m_ui->sComboBox3->clear();
    m_ui->sComboBox3->addItems(names);
    m_ui->sComboBox3->setCurrentIndex(names.indexOf(shownGroup));
    if (!m_web->open(entryId) || !m_mail->open(entryId))
        return false;
    (m_ui->sComboBox3->currentIndex() < 0 ? static_cast<QWidget*>(m_ui->sComboBox3) : m_ui->sEdit10)->setFocus();
    return true;
}

void EntryEditPage::onAccountChanged(const QString& account)
{
    m_ui->sSpeedButton22->setEnabled(account.size() >= MinAccountLength);
}

void EntryEditPage::store()
{
    const QString account = m_ui->sEdit10->text();
    if (account.size() < MinAccountLength)
        return;
    if (!EntryChecks::groupChosen(m_host, this, m_ui->sComboBox3))
        return;
    if (!EntryChecks::passwordAccepted(m_host, this, m_ui->sEdit3))
        return;
    const QString password = m_ui->sEdit3->text();

    const QString groupName = m_ui->sComboBox3->currentText();
    const QString login = m_ui->sEdit9->text();
    const QString comment = FieldRules::storedComment(m_ui->sMemo2);
    qint64 groupId = 0;
    const auto write = [&](const Database& db) {
        groupId = GroupStore(db).IDGlavGruppa(groupName);
        EntryStore(db).REDAKT_ZAPIS_PASS(account, login, m_entryId, groupId, comment, password);
        return true;
    };
    const PageChange change{.write = write,
                            .logLines = {m_host.text(EntryEdited), m_host.text(EditedAccount) + account}};
    if (m_host.finishChange(this, change) == PageHost::ChangeOutcome::Stored)
        emit stored(groupId, groupName, m_entryId, account);
}
