#include "GroupCreateTab.h"
#include "ui_GroupCreateTab.h"

#include "GroupIconPicker.h"
#include "GroupNameCheck.h"
#include "GroupNameInput.h"
#include "ui/PageHost.h"
#include "storage/GroupStore.h"

namespace {

constexpr int SelectedIconMessage = 222;
constexpr int GroupCreatedLogMessage = 256;
constexpr int GroupNameLogMessage = 257;

} // namespace

GroupCreateTab::GroupCreateTab(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::GroupCreateTab>()), m_host(host)
{
    m_ui->setupUi(this);
    GroupNameInput::attach(m_ui->sEdit1);
    GroupIconPicker::fill(m_ui->sListView1);
    connect(m_ui->sEdit1, &QLineEdit::textChanged, this, &GroupCreateTab::onNameChanged);
    connect(m_ui->sListView1, &QListWidget::currentRowChanged, this,
            [this](int row) { m_ui->sSpeedButton58->setIcon(row >= 0 ? GroupIcons::icon(row) : QIcon()); });
    connect(m_ui->sSpeedButton58, &QToolButton::clicked, this,
            [this] { m_host.dialogs().show(this, Dialogs::Kind::Plain, m_host.text(SelectedIconMessage)); });
    connect(m_ui->sSpeedButton13, &QToolButton::clicked, this, &GroupCreateTab::create);
    connect(m_ui->sSpeedButton12, &QToolButton::clicked, this, [this] {
        reset();
        emit finished(false);
    });
    onNameChanged(QString());
}

GroupCreateTab::~GroupCreateTab() = default;

void GroupCreateTab::prepareCleared()
{
    m_ui->sEdit1->clear();
    m_ui->sEdit1->setFocus();
}

void GroupCreateTab::onNameChanged(const QString& name)
{
    const bool acceptable = GroupNameInput::acceptable(name);
    m_ui->sListView1->setVisible(acceptable);
    m_ui->sLabel3->setVisible(acceptable);
    m_ui->sGroupBox36->setVisible(acceptable);
    m_ui->sSpeedButton13->setEnabled(acceptable);
}

void GroupCreateTab::create()
{
    const QString name = m_ui->sEdit1->text();
    if (!GroupNameInput::acceptable(name))
        return;
    const int icon = GroupIconPicker::chosen(m_ui->sListView1);
    const auto write = [&](const Database& db) {
        GroupStore groups(db);
        if (!GroupNameCheck::acceptName(m_host, groups, m_ui->sEdit1))
            return false;
        groups.create(name.toUpper(), icon);
        return true;
    };
    const PageChange change{.write = write,
                            .logLines = {m_host.text(GroupCreatedLogMessage), m_host.text(GroupNameLogMessage) + name},
                            .storedText = GroupNameCheck::storedText(m_host, GroupNameCheck::GroupCreated, name, icon)};
    if (m_host.finishChange(this, change) != PageHost::ChangeOutcome::Stored)
        return;
    reset();
    emit finished(true);
}

void GroupCreateTab::reset()
{
    m_ui->sEdit1->clear();
    m_ui->sListView1->setCurrentRow(0);
}
