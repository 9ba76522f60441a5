/*
 * Builds the form that creates a group. Each edit of the name field shows or hides the icon picker
 * and enables the store button. Storing passes a write step to the host's finishChange, which
 * checks the name against the stored groups and creates the group. Only a Stored outcome resets
 * the form and emits finished(true); cancel resets it and emits finished(false).
 */
#include "GroupCreateTab.h"
#include "ui_GroupCreateTab.h"

#include "GroupIconPicker.h"
#include "GroupNameCheck.h"
#include "GroupNameInput.h"
#include "storage/GroupStore.h"
#include "ui/PageHost.h"

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct GroupCreateTab::Form final : Ui::GroupCreateTab
{
    QToolButton* cancelButton() const { return sSpeedButton12; }
    QGroupBox* chosenIconBox() const { return sGroupBox36; }
    QToolButton* chosenIconButton() const { return sSpeedButton58; }
    QLabel* iconHintLabel() const { return sLabel3; }
    QListWidget* iconList() const { return sListView1; }
    QLineEdit* nameField() const { return sEdit1; }
    QToolButton* storeButton() const { return sSpeedButton13; }
};

namespace {

constexpr int SelectedIconMessage = 222;
constexpr int GroupCreatedLogMessage = 256;
constexpr int GroupNameLogMessage = 257;

} // namespace

GroupCreateTab::GroupCreateTab(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    GroupNameInput::attach(m_ui->nameField());
    GroupIconPicker::fill(m_ui->iconList());
    connect(m_ui->nameField(), &QLineEdit::textChanged, this, &GroupCreateTab::onNameChanged);
    // A row of -1, as when the list loses its selection, leaves the chosen-icon button without a
    // picture.
    connect(m_ui->iconList(), &QListWidget::currentRowChanged, this,
            [this](int row) { m_ui->chosenIconButton()->setIcon(row >= 0 ? GroupIcons::icon(row) : QIcon()); });
    connect(m_ui->chosenIconButton(), &QToolButton::clicked, this,
            [this] { m_host.dialogs().show(this, Dialogs::Kind::Plain, m_host.text(SelectedIconMessage)); });
    connect(m_ui->storeButton(), &QToolButton::clicked, this, &GroupCreateTab::create);
    connect(m_ui->cancelButton(), &QToolButton::clicked, this, [this] {
        reset();
        emit finished(false);
    });
    // Applies the empty field's state at once, so the picker and the store button match the field
    // before any typing.
    onNameChanged(QString());
}

GroupCreateTab::~GroupCreateTab() = default;

void GroupCreateTab::prepareCleared()
{
    m_ui->nameField()->clear();
    m_ui->nameField()->setFocus();
}

void GroupCreateTab::onNameChanged(const QString& name)
{
    const bool acceptable = GroupNameInput::acceptable(name);
    m_ui->iconList()->setVisible(acceptable);
    m_ui->iconHintLabel()->setVisible(acceptable);
    m_ui->chosenIconBox()->setVisible(acceptable);
    m_ui->storeButton()->setEnabled(acceptable);
}

void GroupCreateTab::create()
{
    const QString name = m_ui->nameField()->text();
    // This is the same test that enables the store button, made again on the text read at the
    // moment of storing.
    if (!GroupNameInput::acceptable(name))
        return;
    // With no row selected, chosen turns the row of -1 into icon 0.
    const int icon = GroupIconPicker::chosen(m_ui->iconList());
    const auto write = [&](const Database& db) {
        GroupStore groups(db);
        // The name is checked against the database the write step is given, so a group stored
        // since the field was filled still counts; a refused name returns false and the field is
        // emptied.
        if (!GroupNameCheck::acceptName(m_host, groups, m_ui->nameField()))
            return false;
        // The group is stored upper-cased, while the log line and the confirmation carry the name
        // as typed.
        groups.create(name.toUpper(), icon);
        return true;
    };
    const PageChange change{.write = write,
                            .logLines = {m_host.text(GroupCreatedLogMessage), m_host.text(GroupNameLogMessage) + name},
                            .storedText = GroupNameCheck::storedText(m_host, GroupNameCheck::GroupCreated, name, icon)};
    // Any outcome but Stored leaves the name and icon in place, so the user can correct them.
    if (m_host.finishChange(this, change) != PageHost::ChangeOutcome::Stored)
        return;
    reset();
    emit finished(true);
}

void GroupCreateTab::reset()
{
    m_ui->nameField()->clear();
    // Row 0 also sets the chosen-icon button back to icon 0 through currentRowChanged.
    m_ui->iconList()->setCurrentRow(0);
}
