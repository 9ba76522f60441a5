/*
 * Lists the backup folder's archives as rows of a tree, filled first from the file system alone
 * and then row by row from an ArchiveCounter whose answers arrive through the event loop.
 * m_listing numbers each listing so that answers from a replaced counter are ignored. Both actions
 * work on the selected archive. Looking proves the password and reads a scratch copy inside a slow
 * step, then opens ArchiveLookDialog. Restoring stops the counter, hands the work to the host and
 * lists the folder again.
 */
#include "ArchivesDialog.h"
#include "ui_ArchivesDialog.h"

#include "ArchiveCounter.h"
#include "ArchiveLookDialog.h"

#include "core/BackupMessages.h"
#include "core/Clock.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "storage/BackupArchive.h"
#include "storage/Database.h"
#include "ui/FailureTexts.h"
#include "ui/PageHost.h"
#include "ui/SlowStep.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QStatusTipEvent>

namespace {

// The order matches the header labels set in listArchives; Size through Contacts are the
// right-aligned number columns.
enum Column { WrittenAt, Size, Groups, Entries, Contacts, Protected };

// Shown while an archive waits to be counted, and where it cannot be.
const QString Counting = QStringLiteral("\u2026");
const QString Uncounted = QStringLiteral("?");

// Rounds up to whole kilobytes in the C locale, whatever the user's locale: 0 bytes give 0, 1 to
// 1024 give 1, 1025 gives 2.
QString kilobytes(qint64 bytes)
{
    return QLocale::c().toString((bytes + 1023) / 1024);
}

} // namespace

ArchivesDialog::ArchivesDialog(PageHost& host, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ArchivesDialog>()), m_host(host)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's language table reaches the controls of the main window
    // only: a window of its own takes its words from the catalogue here.
    setWindowTitle(m_host.text(BackupMessages::ArchivesCaption));
    setAccessibleName(windowTitle());
    m_ui->archiveList->setStatusTip(m_host.text(BackupMessages::ListHint));
    m_ui->archiveList->setAccessibleName(windowTitle());
    m_ui->archivePasswordLabel->setText(m_host.text(BackupMessages::PasswordCaption));
    m_ui->archivePasswordEdit->setStatusTip(m_host.text(BackupMessages::PasswordHint));
    m_ui->archivePasswordEdit->setAccessibleName(m_ui->archivePasswordLabel->text());
    m_ui->lookButton->setText(m_host.text(BackupMessages::LookButton));
    m_ui->lookButton->setStatusTip(m_host.text(BackupMessages::LookHint));
    m_ui->lookButton->setAccessibleName(m_ui->lookButton->text());
    m_ui->restoreButton->setText(m_host.text(BackupMessages::RestoreButton));
    m_ui->restoreButton->setStatusTip(m_host.text(BackupMessages::RestoreHint));
    m_ui->restoreButton->setAccessibleName(m_ui->restoreButton->text());
    connect(m_ui->archiveList, &QTreeWidget::itemSelectionChanged, this, &ArchivesDialog::showChoiceEnabled);
    connect(m_ui->lookButton, &QToolButton::clicked, this, &ArchivesDialog::lookIntoArchive);
    connect(m_ui->restoreButton, &QToolButton::clicked, this, &ArchivesDialog::restoreArchive);
    connect(m_ui->archivesButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_ui->archiveList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->archiveList->header()->setStretchLastSection(true);
    listArchives();
}

ArchivesDialog::~ArchivesDialog() = default;

void ArchivesDialog::done(int result)
{
    if (!SlowStep::isRunning())
        QDialog::done(result);
}

bool ArchivesDialog::event(QEvent* event)
{
    // A window of its own has no status bar: its hints go to the main window's.
    if (event->type() == QEvent::StatusTip) {
        m_host.showStatusMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void ArchivesDialog::listArchives()
{
    // Destroying the old counter stops its thread and joins it before the list is rebuilt; the
    // raised m_listing then makes its already queued answers fail the check in the callback.
    m_counter.reset();
    ++m_listing;
    QTreeWidget* list = m_ui->archiveList;
    list->setHeaderLabels({m_host.text(BackupMessages::WrittenColumn), m_host.text(BackupMessages::SizeColumn),
                           m_host.text(BackupMessages::GroupsColumn), m_host.text(BackupMessages::EntriesColumn),
                           m_host.text(BackupMessages::ContactsColumn), m_host.text(BackupMessages::ProtectedColumn)});
    // The path chosen before the clear is selected again below if the folder still holds it.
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
        // The row keeps its archive path in column 0's user data, while chosenArchive finds the
        // path in m_archives by row index.
        row->setData(WrittenAt, Qt::UserRole, archive);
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
    // With no archives no counter is started, and m_counter stays empty from the reset above.
    if (m_archives.isEmpty())
        return;
    const int listing = m_listing;
    // The counter gets its own copies of the list, a scratch file path in the backup folder and
    // the database password, so its thread reads no widget or setting. listing is captured by
    // value: answers of listing 3 are dropped once m_listing is 4.
    m_counter = std::make_unique<ArchiveCounter>(m_archives,
                                                 m_host.backupFolder() + QLatin1String(ArchiveBook::CountingFileName),
                                                 m_host.settings().value(Keys::DatabasePassword), this,
                                                 [this, listing](int row, const ArchiveBook::Summary& summary) {
                                                     if (listing == m_listing)
                                                         showSummary(row, summary);
                                                 });
}

void ArchivesDialog::waitForCounts()
{
    if (m_counter)
        m_counter->wait();
}

void ArchivesDialog::showSummary(int row, const ArchiveBook::Summary& summary)
{
    const std::optional<BookCounts>& counts = summary.counts;
    QTreeWidgetItem* item = m_ui->archiveList->topLevelItem(row);
    // A row number with no matching item in the list is skipped.
    if (!item)
        return;
    // A summary without counts marks all three count columns "?"; the Protected column is written
    // only for a protected archive and otherwise stays empty.
    item->setText(Groups, counts ? QString::number(counts->groups) : Uncounted);
    item->setText(Entries, counts ? QString::number(counts->entries) : Uncounted);
    item->setText(Contacts, counts ? QString::number(counts->contacts) : Uncounted);
    if (summary.isProtected)
        item->setText(Protected, m_host.text(BackupMessages::ProtectedMark));
}

QString ArchivesDialog::chosenArchive() const
{
    QTreeWidgetItem* item = m_ui->archiveList->currentItem();
    // The current item counts only while it is selected; value() yields an empty string for an
    // index outside m_archives, such as -1, and callers treat that as no choice.
    if (!item || !item->isSelected())
        return {};
    return m_archives.value(m_ui->archiveList->indexOfTopLevelItem(item));
}

void ArchivesDialog::showChoiceEnabled()
{
    const bool chosen = !chosenArchive().isEmpty();
    m_ui->lookButton->setEnabled(chosen);
    m_ui->restoreButton->setEnabled(chosen);
}

void ArchivesDialog::lookIntoArchive()
{
    const QString archive = chosenArchive();
    // A click while a slow step runs is the same request again.
    if (archive.isEmpty() || SlowStep::isRunning())
        return;
    // The scratch copy lies in the backup folder and is removed inside the step once its book has
    // been read or has failed to open.
    const QString scratch = m_host.backupFolder() + QLatin1String(ArchiveBook::LookingFileName);
    // The slow step runs on a thread of its own: it touches no widget.
    const QString databasePassword = m_host.settings().value(Keys::DatabasePassword);
    const QString password = m_ui->archivePasswordEdit->text();
    ArchiveBook::Proved proved;
    QList<ArchiveBook::Group> groups;
    QString failure;
    // The lambda fills these locals by reference; they are read only after runSlowStep returns.
    m_host.runSlowStep([&] {
        proved = ArchiveBook::prove(archive, scratch, databasePassword, password);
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
    // A refused archive or password is reported before any database failure, and neither case
    // opens the look.
    if (!proved.ok()) {
        m_host.dialogs().error(this, FailureTexts::archiveRefused(m_host.state().languageIndex, proved, archive));
        return;
    }
    if (!failure.isEmpty()) {
        m_host.dialogs().error(this, failure);
        return;
    }
    // The look is a child of this dialog, opened window-modal, and deletes itself when closed.
    auto* look = new ArchiveLookDialog(m_host, archive, groups, this);
    look->open();
}

void ArchivesDialog::restoreArchive()
{
    const QString archive = chosenArchive();
    if (archive.isEmpty() || SlowStep::isRunning())
        return;
    // Nothing may read the archives while the backup writes and prunes them.
    m_counter.reset();
    // The password field is cleared only after a successful restore; the list is read again in
    // either case, since the folder may have changed, and that also starts a new counter.
    const bool restored = m_host.restoreArchive(this, archive, m_ui->archivePasswordEdit->text());
    if (restored)
        m_ui->archivePasswordEdit->clear();
    listArchives();
}
