#include "GroupEditTab.h"
#include "ui_GroupEditTab.h"

#include "GroupIconPicker.h"
#include "GroupIcons.h"
#include "GroupNameCheck.h"
#include "GroupNameInput.h"
#include "ui/Guarded.h"
#include "ui/LanguageApplier.h"
#include "core/AccessibleTexts.h"
#include "storage/GroupStore.h"
#include "ui/FieldLimit.h"
#include "ui/UserText.h"

namespace {

constexpr int SelectedIconMessage = 222;
constexpr int GroupEditedLogMessage = 260;
constexpr int GroupNameLogMessage = 257;
constexpr int HowToChangeIconMessage = 221;
constexpr int IconChosenMessage = 219;
constexpr int ChangeIconOfGroupMessage = 220;
constexpr int IconChangedMessage = 218;

} // namespace

GroupEditTab::GroupEditTab(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::GroupEditTab>()), m_host(host)
{
    m_ui->setupUi(this);
    // The box's caption names the list that chooses the group.
    LanguageApplier::nameByMessage(m_ui->sEdit2, AccessibleTexts::NewGroupName);
    GroupNameInput::attach(m_ui->sEdit2);
    GroupIconPicker::fill(m_ui->sListView2);
    connect(m_ui->sComboBox1, &QComboBox::currentTextChanged, this, &GroupEditTab::onGroupChosen);
    connect(m_ui->sEdit2, &QLineEdit::textChanged, this, &GroupEditTab::onNewNameChanged);
    connect(m_ui->sListView2, &QListWidget::currentRowChanged, this,
            [this](int row) { m_ui->sSpeedButton59->setIcon(row >= 0 ? GroupIcons::icon(row) : QIcon()); });
    connect(m_ui->sListView2, &QListWidget::itemDoubleClicked, this, &GroupEditTab::onIconDoubleClicked);
    connect(m_ui->sSpeedButton59, &QToolButton::clicked, this,
            [this] { m_host.dialogs().show(this, Dialogs::Kind::Plain, m_host.text(SelectedIconMessage)); });
    connect(m_ui->sSpeedButton15, &QToolButton::clicked, this, &GroupEditTab::edit);
    connect(m_ui->sSpeedButton60, &QToolButton::clicked, this, &GroupEditTab::enterIconOnlyMode);
    connect(m_ui->sSpeedButton37, &QToolButton::clicked, this, &GroupEditTab::backToRenameMode);
    connect(m_ui->sSpeedButton14, &QToolButton::clicked, this, &GroupEditTab::leave);
    onNewNameChanged(QString());
}

GroupEditTab::~GroupEditTab() = default;

bool GroupEditTab::iconOnlyMode() const
{
    return !m_ui->sSpeedButton60->isEnabled();
}

void GroupEditTab::prepare()
{
    QStringList names;
    if (!guarded(m_host, this, [&] {
            for (const GroupStore::Group& group : GroupStore(m_host.database()).groups(m_host.alphabet()))
                names << group.name;
        }))
        return;
    // Emptying and refilling selects the first name, which the change handler takes up.
    m_ui->sComboBox1->clear();
    m_ui->sComboBox1->addItems(names);
}

void GroupEditTab::onGroupChosen(const QString& name)
{
    if (iconOnlyMode())
        return;
    // A rename keeps the icon unless another one is picked.
    int icon = 0;
    if (!name.isEmpty() && guarded(m_host, this, [&] {
            const GroupStore groups(m_host.database());
            icon = groups.ICON_Gruppa(groups.IDGlavGruppa(name));
        }))
        m_ui->sListView2->setCurrentRow(icon);
    m_ui->sEdit2->setText(name);
}

void GroupEditTab::onNewNameChanged(const QString& name)
{
    const bool acceptable = GroupNameInput::acceptable(name);
    showPicker(acceptable);
    m_ui->sSpeedButton15->setEnabled(acceptable);
    m_ui->sSpeedButton37->setEnabled(true);
    // A name stored too long by an older version stays in the field to be shortened.
    if (FieldLimit::characterCount(name) < GroupNameInput::ShortestName)
        return;
    m_ui->sEdit2->setEnabled(true);
    m_ui->sEdit2->setFocus();
    guarded(m_host, this,
            [&] { m_editedGroup = GroupStore(m_host.database()).IDGlavGruppa(m_ui->sComboBox1->currentText()); });
}

void GroupEditTab::edit()
{
    const QString name = m_ui->sEdit2->text();
    if (!GroupNameInput::acceptable(name))
        return;
    const int icon = GroupIconPicker::chosen(m_ui->sListView2);
    const auto write = [&](const Database& db) {
        GroupStore groups(db);
        // The group's own present name counts as taken: only a new name is a rename.
        if (!GroupNameCheck::acceptName(m_host, groups, m_ui->sEdit2))
            return false;
        groups.update(m_editedGroup, name, icon);
        return true;
    };
    const PageChange change{.write = write,
                            .logLines = {m_host.text(GroupEditedLogMessage), m_host.text(GroupNameLogMessage) + name},
                            .storedText = GroupNameCheck::storedText(m_host, GroupNameCheck::GroupEdited, name, icon)};
    if (m_host.finishChange(this, change) != PageHost::ChangeOutcome::Stored)
        return;
    finish();
}

void GroupEditTab::enterIconOnlyMode()
{
    m_ui->sSpeedButton60->setEnabled(false);
    clearNewName();
    m_ui->sComboBox1->setEnabled(true);
    showPicker(true);
    m_host.dialogs().information(this, m_host.text(HowToChangeIconMessage));
}

void GroupEditTab::onIconDoubleClicked(QListWidgetItem* item)
{
    if (!iconOnlyMode())
        return;
    const int icon = m_ui->sListView2->row(item);
    const QString group = m_ui->sComboBox1->currentText();
    const QString question = m_host.text(IconChosenMessage) + GroupIcons::caption(icon) + QStringLiteral("  !\r\n") +
                             m_host.text(ChangeIconOfGroupMessage) + UserText::isolated(group) + QStringLiteral("  ?");
    if (m_host.dialogs().askOkCancel(this, Dialogs::Kind::Information, question) != Dialogs::Answer::Ok) {
        backToRenameMode();
        return;
    }
    const auto write = [&](const Database& db) {
        GroupStore groups(db);
        m_editedGroup = groups.IDGlavGruppa(group);
        groups.setIcon(m_editedGroup, icon);
        return true;
    };
    const PageChange change{.write = write, .storedText = m_host.text(IconChangedMessage)};
    if (m_host.finishChange(this, change) != PageHost::ChangeOutcome::Stored)
        return;
    m_ui->sSpeedButton60->setEnabled(true);
    finish();
}

void GroupEditTab::backToRenameMode()
{
    m_ui->sComboBox1->setEnabled(true);
    clearNewName();
    m_ui->sSpeedButton37->setEnabled(false);
    m_ui->sSpeedButton59->setIcon(QIcon());
    m_ui->sSpeedButton60->setEnabled(true);
}

void GroupEditTab::leave()
{
    // A failed archive has been reported; leaving goes on.
    static_cast<void>(m_host.BUCKAP_BAZA());
    finish();
}

void GroupEditTab::finish()
{
    clearNewName();
    m_ui->sListView2->setCurrentRow(0);
    emit finished(true);
}

void GroupEditTab::showPicker(bool shown)
{
    m_ui->sListView2->setVisible(shown);
    m_ui->sLabel1->setVisible(shown);
    m_ui->sGroupBox37->setVisible(shown);
}

void GroupEditTab::clearNewName()
{
    m_ui->sEdit2->clear();
    m_ui->sEdit2->setEnabled(false);
}
