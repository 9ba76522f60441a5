#include "EntryCreatePage.h"
#include "ui_EntryCreatePage.h"

#include "EntryChecks.h"
#include "ui/FieldRules.h"
#include "PasswordFieldTools.h"
#include "core/WebAddressCheck.h"
#include "ui/Guarded.h"
#include "core/Clock.h"
#include "storage/AddressStore.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"

namespace {

constexpr int WrongWebAddress = 239;
constexpr int EntryCreated = 258;
constexpr int CreatedAccount = 259;

const QString WebPrefix = QStringLiteral("http://");

} // namespace

EntryCreatePage::EntryCreatePage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::EntryCreatePage>()), m_host(host)
{
    m_ui->setupUi(this);
    FieldRules::ignoreTypedKeys(m_ui->sComboBox2);
    FieldRules::dropLeadingBlanks(m_ui->sEdit6);
    FieldRules::chainOnEnter({m_ui->sEdit6, m_ui->sEdit5, m_ui->sEdit4, m_ui->sEdit7, m_ui->sEdit8});
    PasswordFieldTools::attach(
        host, m_ui->sEdit4,
        {.meter = m_ui->sSpeedButton51, .generator = m_ui->sSpeedButton17, .keyboard = m_ui->sSpeedButton16}, false);
    connect(m_ui->sEdit6, &QLineEdit::textChanged, this, &EntryCreatePage::onAccountChanged);
    connect(m_ui->sSpeedButton20, &QToolButton::clicked, this, &EntryCreatePage::store);
    connect(m_ui->sSpeedButton19, &QToolButton::clicked, this, &EntryCreatePage::cancelled);
    connect(m_ui->sSpeedButton18, &QToolButton::clicked, this, &EntryCreatePage::createGroupRequested);
    onAccountChanged(QString());
}

EntryCreatePage::~EntryCreatePage() = default;

bool EntryCreatePage::open(const QString& shownGroup)
{
    QStringList names;
    if (!guarded(m_host, this, [&] {
            for (const GroupStore::Group& group : GroupStore(m_host.database()).groups(m_host.alphabet()))
                names << group.name;
        }))
        return false;
    m_ui->sComboBox2->clear();
    m_ui->sComboBox2->addItems(names);
    // The shown group is offered; with all entries shown (as after a group is
    // made) there is nothing to guess between when the book has one group.
    const qsizetype shown = names.indexOf(shownGroup);
    m_ui->sComboBox2->setCurrentIndex(int(shown < 0 && names.size() == 1 ? 0 : shown));
    for (QLineEdit* field : {m_ui->sEdit6, m_ui->sEdit5, m_ui->sEdit4, m_ui->sEdit7})
        field->clear();
    m_ui->sMemo1->clear();
    m_ui->sEdit8->setText(WebPrefix);
    if (m_ui->sComboBox2->currentIndex() < 0)
        m_ui->sComboBox2->setFocus();
    else
        m_ui->sEdit6->setFocus();
    return true;
}

void EntryCreatePage::onAccountChanged(const QString& account)
{
    m_ui->sSpeedButton20->setEnabled(account.size() >= MinAccountLength);
}

void EntryCreatePage::store()
{
    const QString account = m_ui->sEdit6->text();
    if (account.size() < MinAccountLength)
        return;
    if (!EntryChecks::groupChosen(m_host, this, m_ui->sComboBox2))
        return;
    const QString web = m_ui->sEdit8->text();
    if (!WebAddressCheck::passes(web)) {
        m_host.dialogs().warning(this, m_host.text(WrongWebAddress));
        m_ui->sEdit8->setText(WebPrefix);
        m_ui->sEdit8->setFocus();
        return;
    }
    if (!EntryChecks::passwordAccepted(m_host, this, m_ui->sEdit4))
        return;
    const QString password = m_ui->sEdit4->text();

    const QString groupName = m_ui->sComboBox2->currentText();
    const QString mail = m_ui->sEdit7->text();
    const QDateTime now = m_host.now();
    EntryStore::Entry entry{.akkaunt = account,
                            .logined = m_ui->sEdit5->text(),
                            .password = password,
                            .kommentariy = FieldRules::storedComment(m_ui->sMemo1),
                            .time = TimeText::longTime(now.time()),
                            .date = TimeText::shortDate(now.date())};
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
    if (m_host.finishChange(this, change) == PageHost::ChangeOutcome::Stored)
        emit stored(entry.group, groupName, entry.id, account);
}
