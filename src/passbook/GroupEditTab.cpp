/*
 * Builds the tab that renames a group and sets its icon, or only changes the icon. prepare fills
 * the group selector. Its text change copies the group's icon and name into the picker and the
 * new-name field. That edit then records the id of the selected group in m_editedGroup, which a
 * store updates. Icon-only mode is marked only by the disabled icon-only button. In that mode
 * choosing a group changes nothing, and a double-click on an icon asks for confirmation and stores
 * just that icon.
 */
#include "GroupEditTab.h"
#include "ui_GroupEditTab.h"

#include "GroupIconPicker.h"
#include "GroupIcons.h"
#include "GroupNameCheck.h"
#include "GroupNameInput.h"
#include "core/AccessibleTexts.h"
#include "storage/GroupStore.h"
#include "ui/FieldLimit.h"
#include "ui/Guarded.h"
#include "ui/LanguageApplier.h"
#include "ui/UserText.h"

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct GroupEditTab::Form final : Ui::GroupEditTab
{
    QToolButton* cancelButton() const { return sSpeedButton37; }
    QGroupBox* chosenIconBox() const { return sGroupBox37; }
    QToolButton* chosenIconButton() const { return sSpeedButton59; }
    QComboBox* groupSelector() const { return sComboBox1; }
    QLabel* iconHintLabel() const { return sLabel1; }
    QListWidget* iconList() const { return sListView2; }
    QToolButton* iconOnlyButton() const { return sSpeedButton60; }
    QToolButton* leaveButton() const { return sSpeedButton14; }
    QLineEdit* newNameField() const { return sEdit2; }
    QToolButton* storeButton() const { return sSpeedButton15; }
};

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
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    // The box's caption names the list that chooses the group.
    LanguageApplier::nameByMessage(m_ui->newNameField(), AccessibleTexts::NewGroupName);
    GroupNameInput::attach(m_ui->newNameField());
    GroupIconPicker::fill(m_ui->iconList());
    connect(m_ui->groupSelector(), &QComboBox::currentTextChanged, this, &GroupEditTab::onGroupChosen);
    connect(m_ui->newNameField(), &QLineEdit::textChanged, this, &GroupEditTab::onNewNameChanged);
    connect(m_ui->iconList(), &QListWidget::currentRowChanged, this,
            [this](int row) { m_ui->chosenIconButton()->setIcon(row >= 0 ? GroupIcons::icon(row) : QIcon()); });
    connect(m_ui->iconList(), &QListWidget::itemDoubleClicked, this, &GroupEditTab::onIconDoubleClicked);
    connect(m_ui->chosenIconButton(), &QToolButton::clicked, this,
            [this] { m_host.dialogs().show(this, Dialogs::Kind::Plain, m_host.text(SelectedIconMessage)); });
    connect(m_ui->storeButton(), &QToolButton::clicked, this, &GroupEditTab::edit);
    connect(m_ui->iconOnlyButton(), &QToolButton::clicked, this, &GroupEditTab::enterIconOnlyMode);
    connect(m_ui->cancelButton(), &QToolButton::clicked, this, &GroupEditTab::backToRenameMode);
    connect(m_ui->leaveButton(), &QToolButton::clicked, this, &GroupEditTab::leave);
    onNewNameChanged(QString());
}

GroupEditTab::~GroupEditTab() = default;

bool GroupEditTab::iconOnlyMode() const
{
    // No separate flag is kept. enterIconOnlyMode disables the button; backToRenameMode and a
    // stored icon change enable it again.
    return !m_ui->iconOnlyButton()->isEnabled();
}

void GroupEditTab::prepare()
{
    QStringList names;
    // If guarded returns false, the selector keeps its old list.
    if (!guarded(m_host, this, [&] {
            for (const GroupStore::Group& group : GroupStore(m_host.database()).groups(m_host.alphabet()))
                names << group.name;
        }))
        return;
    // Emptying and refilling selects the first name, which the change handler takes up.
    m_ui->groupSelector()->clear();
    m_ui->groupSelector()->addItems(names);
}

void GroupEditTab::onGroupChosen(const QString& name)
{
    // In icon-only mode the fields stay as they are; the double-click reads the selector's text
    // itself.
    if (iconOnlyMode())
        return;
    // A rename keeps the icon unless another one is picked.
    int icon = 0;
    // The empty name comes from clearing the selector in prepare. If the lookup fails, the list
    // keeps its current row.
    if (!name.isEmpty() && guarded(m_host, this, [&] {
            const GroupStore groups(m_host.database());
            icon = groups.ICON_Gruppa(groups.IDGlavGruppa(name));
        }))
        m_ui->iconList()->setCurrentRow(icon);
    // The new text runs onNewNameChanged, which records the group's id.
    m_ui->newNameField()->setText(name);
}

void GroupEditTab::onNewNameChanged(const QString& name)
{
    const bool acceptable = GroupNameInput::acceptable(name);
    showPicker(acceptable);
    m_ui->storeButton()->setEnabled(acceptable);
    // Cancel is enabled on every edit; backToRenameMode disables it afterwards.
    m_ui->cancelButton()->setEnabled(true);
    // A name stored too long by an older version stays in the field to be shortened.
    if (FieldLimit::characterCount(name) < GroupNameInput::ShortestName)
        return;
    // An empty or short name returns before this line. The field that clearNewName disabled
    // therefore stays disabled until a group's name is filled in.
    m_ui->newNameField()->setEnabled(true);
    m_ui->newNameField()->setFocus();
    // The id comes from the selector, not from the new name, so a store updates the chosen group
    // whatever the field now says. If the lookup fails, the earlier id stays.
    guarded(m_host, this,
            [&] { m_editedGroup = GroupStore(m_host.database()).IDGlavGruppa(m_ui->groupSelector()->currentText()); });
}

void GroupEditTab::edit()
{
    const QString name = m_ui->newNameField()->text();
    if (!GroupNameInput::acceptable(name))
        return;
    const int icon = GroupIconPicker::chosen(m_ui->iconList());
    const auto write = [&](const Database& db) {
        GroupStore groups(db);
        // The group's own present name counts as taken: only a new name is a rename.
        if (!GroupNameCheck::acceptName(m_host, groups, m_ui->newNameField()))
            return false;
        // The update goes to m_editedGroup, the group recorded when its name entered the field.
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
    // Disabling the button is what switches iconOnlyMode on.
    m_ui->iconOnlyButton()->setEnabled(false);
    // Clearing the name hides the picker through onNewNameChanged, so the picker is shown again
    // only after this line.
    clearNewName();
    m_ui->groupSelector()->setEnabled(true);
    showPicker(true);
    m_host.dialogs().information(this, m_host.text(HowToChangeIconMessage));
}

void GroupEditTab::onIconDoubleClicked(QListWidgetItem* item)
{
    // In rename mode a double-click does nothing beyond selecting the row.
    if (!iconOnlyMode())
        return;
    // The row is the icon number; for example, row 5 is captioned "Icon6".
    const int icon = m_ui->iconList()->row(item);
    const QString group = m_ui->groupSelector()->currentText();
    const QString question = m_host.text(IconChosenMessage) + GroupIcons::caption(icon) + QStringLiteral("  !\r\n") +
                             m_host.text(ChangeIconOfGroupMessage) + UserText::isolated(group) + QStringLiteral("  ?");
    if (m_host.dialogs().askOkCancel(this, Dialogs::Kind::Information, question) != Dialogs::Answer::Ok) {
        backToRenameMode();
        return;
    }
    const auto write = [&](const Database& db) {
        GroupStore groups(db);
        // The id is looked up inside the write step and kept in m_editedGroup.
        m_editedGroup = groups.IDGlavGruppa(group);
        groups.setIcon(m_editedGroup, icon);
        return true;
    };
    const PageChange change{.write = write, .storedText = m_host.text(IconChangedMessage)};
    if (m_host.finishChange(this, change) != PageHost::ChangeOutcome::Stored)
        return;
    // Re-enabling the button ends icon-only mode before the form is cleared.
    m_ui->iconOnlyButton()->setEnabled(true);
    finish();
}

void GroupEditTab::backToRenameMode()
{
    m_ui->groupSelector()->setEnabled(true);
    clearNewName();
    // This follows clearNewName, whose text change would enable cancel again.
    m_ui->cancelButton()->setEnabled(false);
    m_ui->chosenIconButton()->setIcon(QIcon());
    m_ui->iconOnlyButton()->setEnabled(true);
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
    // Row 0 readies the picker for the next visit; the cleared field stays disabled.
    m_ui->iconList()->setCurrentRow(0);
    emit finished(true);
}

void GroupEditTab::showPicker(bool shown)
{
    m_ui->iconList()->setVisible(shown);
    m_ui->iconHintLabel()->setVisible(shown);
    m_ui->chosenIconBox()->setVisible(shown);
}

void GroupEditTab::clearNewName()
{
    m_ui->newNameField()->clear();
    m_ui->newNameField()->setEnabled(false);
}
