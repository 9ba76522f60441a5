/*
 * Shows and edits the backup settings: the folder, whether old archives are kept, and how many.
 * Each time the tab is shown, the controls are reloaded from the settings with their signals
 * blocked. Each user change is written at once, and the result of the write goes to
 * reportSettingsWrite. The archives button opens ArchivesDialog over this tab.
 */
#include "BackupTab.h"
#include "ui_BackupTab.h"

#include "ArchivesDialog.h"

#include "core/Settings.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "storage/DatabaseBackup.h"
#include "ui/PageHost.h"

#include <QDir>
#include <QStandardPaths>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct BackupTab::Form final : Ui::BackupTab
{
    QToolButton* defaultFolderButton() const { return sSpeedButton112; }
    DirectoryEdit* folderField() const { return sDirectoryEdit1; }
    QToolButton* helpButton() const { return sSpeedButton5; }
    QLabel* keepCountLabel() const { return sLabelKeep; }
    QSpinBox* keepCountSpinner() const { return sSpinEditKeep; }
    ToggleSlider* keepOldSwitch() const { return sSlider1; }
};

namespace {

constexpr int ChooseBackupFolderMessage = 309;

} // namespace

BackupTab::BackupTab(PageHost& host, QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    connect(m_ui->folderField(), &DirectoryEdit::browseRequested, this, &BackupTab::chooseFolder);
    connect(m_ui->defaultFolderButton(), &QToolButton::clicked, this, &BackupTab::setDefaultFolder);
    connect(m_ui->keepOldSwitch(), &ToggleSlider::clicked, this, &BackupTab::onSliderClicked);
    // Each spinner step writes BekapKeep at once; refresh blocks this signal while it sets the
    // value.
    connect(m_ui->keepCountSpinner(), &QSpinBox::valueChanged, this,
            [this](int keep) { m_host.reportSettingsWrite(m_host.settings().setValue(Keys::BekapKeep, keep)); });
    connect(m_ui->helpButton(), &QToolButton::clicked, this,
            [this] { m_host.desktop().openAddress(QLatin1String(HelpAddress)); });
    connect(m_ui->archivesButton, &QToolButton::clicked, this, &BackupTab::showArchives);
}

BackupTab::~BackupTab() = default;

void BackupTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Reloading on every show picks up settings changed while the tab was hidden.
    refresh();
}

void BackupTab::refresh()
{
    const Settings& settings = m_host.settings();
    // Shown when Bekap holds no value: the program folder, then the backup folder name and a
    // slash.
    const QString shownDefault = m_host.programFolder() + QLatin1String(DatabaseBackup::FolderName) + QLatin1Char('/');
    m_ui->folderField()->setText(QDir::toNativeSeparators(settings.value(Keys::Bekap, shownDefault)));
    const QSignalBlocker quiet(m_ui->keepOldSwitch());
    // The switch is on when BekapSave reads as 0 or less; onSliderClicked writes the inverse of
    // the switch position, so on pairs with false.
    m_ui->keepOldSwitch()->setOn(settings.value(Keys::IntKey{Keys::BekapSave.name, 0}) <= 0);
    const QSignalBlocker quietKeep(m_ui->keepCountSpinner());
    m_ui->keepCountSpinner()->setValue(settings.value(Keys::BekapKeep));
    showKeepEnabled();
}

void BackupTab::showKeepEnabled()
{
    // One overwritten archive leaves nothing to count.
    m_ui->keepCountSpinner()->setEnabled(m_ui->keepOldSwitch()->isOn());
    m_ui->keepCountLabel()->setEnabled(m_ui->keepOldSwitch()->isOn());
}

void BackupTab::chooseFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString folder = m_host.dialogs().chooseFolder(this, m_host.text(ChooseBackupFolderMessage), desktop);
    // An empty answer means the choice was cancelled, and nothing is written.
    if (folder.isEmpty())
        return;
    // The folder is stored with forward slashes and one trailing slash and shown with native
    // separators, so a choice of C:\Backup is stored as C:/Backup/.
    QString stored = QDir::fromNativeSeparators(folder);
    if (!stored.endsWith(QLatin1Char('/')))
        stored += QLatin1Char('/');
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::Bekap, stored));
    m_ui->folderField()->setText(QDir::toNativeSeparators(stored));
}

void BackupTab::setDefaultFolder()
{
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::Bekap, m_host.programFolder()));
    m_ui->folderField()->setText(QDir::toNativeSeparators(m_host.programFolder()));
}

void BackupTab::onSliderClicked()
{
    // The slider has moved already; the stored value is its position before the click.
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::BekapSave, !m_ui->keepOldSwitch()->isOn()));
    showKeepEnabled();
}

void BackupTab::showArchives()
{
    // ArchivesDialog deletes itself on close, so no pointer is kept; open() shows it window-modal
    // over this tab.
    auto* archives = new ArchivesDialog(m_host, this);
    archives->open();
}
