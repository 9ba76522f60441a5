#include "BackupTab.h"
#include "ui_BackupTab.h"

#include "ArchiveCounter.h"
#include "ArchiveLookDialog.h"

#include "core/BackupMessages.h"
#include "core/Clock.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "storage/ArchiveBook.h"
#include "storage/BackupArchive.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "ui/FailureTexts.h"
#include "ui/PageHost.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QStandardPaths>

namespace {

constexpr int ChooseBackupFolderMessage = 309;

enum Column { WrittenAt, Size, Groups, Entries, Contacts, Protected };

// Shown while an archive waits to be counted, and where it cannot be.
const QString Counting = QStringLiteral("\u2026");
const QString Uncounted = QStringLiteral("?");

QString kilobytes(qint64 bytes)
{
    return QLocale::c().toString((bytes + 1023) / 1024);
}

} // namespace

BackupTab::BackupTab(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::BackupTab>()), m_host(host)
{
    m_ui->setupUi(this);
    connect(m_ui->sDirectoryEdit1, &DirectoryEdit::browseRequested, this, &BackupTab::chooseFolder);
    connect(m_ui->sSpeedButton112, &QToolButton::clicked, this, &BackupTab::setDefaultFolder);
    connect(m_ui->sSlider1, &ToggleSlider::clicked, this, &BackupTab::onSliderClicked);
    connect(m_ui->sSpinEditKeep, &QSpinBox::valueChanged, this,
            [this](int keep) { m_host.reportSettingsWrite(m_host.settings().setValue(Keys::BekapKeep, keep)); });
    connect(m_ui->sSpeedButton5, &QToolButton::clicked, this,
            [this] { m_host.desktop().openAddress(QLatin1String(HelpAddress)); });
    connect(m_ui->archiveList, &QTreeWidget::itemSelectionChanged, this, &BackupTab::showChoiceEnabled);
    connect(m_ui->lookButton, &QToolButton::clicked, this, &BackupTab::lookIntoArchive);
    connect(m_ui->restoreButton, &QToolButton::clicked, this, &BackupTab::restoreArchive);
    m_ui->archiveList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->archiveList->header()->setStretchLastSection(true);
    showChoiceEnabled();
}

BackupTab::~BackupTab() = default;

void BackupTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void BackupTab::refresh()
{
    const Settings& settings = m_host.settings();
    const QString shownDefault = m_host.programFolder() + QLatin1String(DatabaseBackup::FolderName) + QLatin1Char('/');
    m_ui->sDirectoryEdit1->setText(QDir::toNativeSeparators(settings.value(Keys::Bekap, shownDefault)));
    const QSignalBlocker quiet(m_ui->sSlider1);
    m_ui->sSlider1->setOn(settings.value(Keys::IntKey{Keys::BekapSave.name, 0}) <= 0);
    const QSignalBlocker quietKeep(m_ui->sSpinEditKeep);
    m_ui->sSpinEditKeep->setValue(settings.value(Keys::BekapKeep));
    showKeepEnabled();
    listArchives();
}

void BackupTab::listArchives()
{
    m_counter.reset();
    ++m_listing;
    QTreeWidget* list = m_ui->archiveList;
    list->setHeaderLabels({m_host.text(BackupMessages::WrittenColumn), m_host.text(BackupMessages::SizeColumn),
                           m_host.text(BackupMessages::GroupsColumn), m_host.text(BackupMessages::EntriesColumn),
                           m_host.text(BackupMessages::ContactsColumn), m_host.text(BackupMessages::ProtectedColumn)});
    const QString chosen = chosenArchive();
    list->clear();
    // Listing reads only the folder; what each book holds is read beside the window.
    m_archives = BackupArchive::newestFirst(m_host.backupFolder());
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_archives.size());
    for (const QString& archive : m_archives) {
        const QFileInfo file(archive);
        const QDateTime modified = file.lastModified();
        auto* row = new QTreeWidgetItem(
            {TimeText::shortDate(modified.date()) + QLatin1Char(' ') + TimeText::longTime(modified.time()),
             kilobytes(file.size()), Counting, Counting, Counting, QString()});
        row->setToolTip(WrittenAt, QDir::toNativeSeparators(archive));
        for (int column = Size; column <= Contacts; ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        rows << row;
    }
    list->addTopLevelItems(rows);
    for (qsizetype i = 0; i < m_archives.size(); ++i) {
        if (m_archives[i] == chosen)
            list->setCurrentItem(rows[i]);
    }
    showChoiceEnabled();
    if (m_archives.isEmpty())
        return;
    const int listing = m_listing;
    m_counter = std::make_unique<ArchiveCounter>(m_archives,
                                                 m_host.backupFolder() + QLatin1String(ArchiveBook::CountingFileName),
                                                 m_host.settings().value(Keys::DatabasePassword), this,
                                                 [this, listing](int row, const ArchiveBook::Summary& summary) {
                                                     if (listing == m_listing)
                                                         showSummary(row, summary);
                                                 });
}

void BackupTab::waitForCounts()
{
    if (m_counter)
        m_counter->wait();
}

void BackupTab::showSummary(int row, const ArchiveBook::Summary& summary)
{
    const std::optional<BookCounts>& counts = summary.counts;
    QTreeWidgetItem* item = m_ui->archiveList->topLevelItem(row);
    if (!item)
        return;
    item->setText(Groups, counts ? QString::number(counts->groups) : Uncounted);
    item->setText(Entries, counts ? QString::number(counts->entries) : Uncounted);
    item->setText(Contacts, counts ? QString::number(counts->contacts) : Uncounted);
    if (summary.isProtected)
        item->setText(Protected, m_host.text(BackupMessages::ProtectedMark));
}

QString BackupTab::chosenArchive() const
{
    QTreeWidgetItem* item = m_ui->archiveList->currentItem();
    if (!item || !item->isSelected())
        return {};
    return m_archives.value(m_ui->archiveList->indexOfTopLevelItem(item));
}

void BackupTab::showChoiceEnabled()
{
    const bool chosen = !chosenArchive().isEmpty();
    m_ui->lookButton->setEnabled(chosen);
    m_ui->restoreButton->setEnabled(chosen);
}

void BackupTab::lookIntoArchive()
{
    const QString archive = chosenArchive();
    if (archive.isEmpty())
        return;
    const QString scratch = m_host.backupFolder() + QLatin1String(ArchiveBook::LookingFileName);
    ArchiveBook::Proved proved;
    QList<ArchiveBook::Group> groups;
    QString failure;
    m_host.runSlowStep([&] {
        proved = ArchiveBook::prove(archive, scratch, m_host.settings().value(Keys::DatabasePassword),
                                    m_ui->archivePasswordEdit->text());
        if (!proved.ok())
            return;
        try {
            Database db;
            db.open(scratch, proved.key, Database::Access::ReadOnly);
            groups = ArchiveBook::contentsOf(db);
        } catch (const DatabaseError& error) {
            failure = error.text();
        }
        QFile::remove(scratch);
    });
    if (!proved.ok()) {
        m_host.dialogs().error(this, FailureTexts::archiveRefused(m_host.state().languageIndex, proved, archive));
        return;
    }
    if (!failure.isEmpty()) {
        m_host.dialogs().error(this, failure);
        return;
    }
    auto* look = new ArchiveLookDialog(m_host, archive, groups, this);
    look->open();
}

void BackupTab::restoreArchive()
{
    const QString archive = chosenArchive();
    if (archive.isEmpty())
        return;
    // Nothing may read the archives while the backup writes and prunes them.
    m_counter.reset();
    const bool restored = m_host.restoreArchive(this, archive, m_ui->archivePasswordEdit->text());
    if (restored)
        m_ui->archivePasswordEdit->clear();
    listArchives();
}

void BackupTab::showKeepEnabled()
{
    // One overwritten archive leaves nothing to count.
    m_ui->sSpinEditKeep->setEnabled(m_ui->sSlider1->isOn());
    m_ui->sLabelKeep->setEnabled(m_ui->sSlider1->isOn());
}

void BackupTab::chooseFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString folder = m_host.dialogs().chooseFolder(this, m_host.text(ChooseBackupFolderMessage), desktop);
    if (folder.isEmpty())
        return;
    QString stored = QDir::fromNativeSeparators(folder);
    if (!stored.endsWith(QLatin1Char('/')))
        stored += QLatin1Char('/');
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::Bekap, stored));
    m_ui->sDirectoryEdit1->setText(QDir::toNativeSeparators(stored));
}

void BackupTab::setDefaultFolder()
{
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::Bekap, m_host.programFolder()));
    m_ui->sDirectoryEdit1->setText(QDir::toNativeSeparators(m_host.programFolder()));
}

void BackupTab::onSliderClicked()
{
    // The slider has moved already; the stored value is its position before the click.
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::BekapSave, !m_ui->sSlider1->isOn()));
    showKeepEnabled();
}
