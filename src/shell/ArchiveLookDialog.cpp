/*
 * Builds a read-only dialog that deletes itself on close. It lists the groups of an archive's book
 * as bold top-level rows with their entries beneath. Its title holds the archive's file name and
 * last-modified time, and a single Close button ends it.
 */
#include "ArchiveLookDialog.h"

#include "core/BackupMessages.h"
#include "core/Clock.h"
#include "ui/PageHost.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int AccountCaption = 5;
constexpr int LoginCaption = 6;

} // namespace

ArchiveLookDialog::ArchiveLookDialog(PageHost& host, const QString& archive, const QList<ArchiveBook::Group>& groups,
                                     QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("ArchiveLookDialog"));
    // The dialog deletes itself when closed, so the caller creates it with new and keeps no
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    const QDateTime modified = QFileInfo(archive).lastModified();
    setWindowTitle(host.text(BackupMessages::LookTitle)
                       .arg(QFileInfo(archive).fileName(), TimeText::shortDate(modified.date()) + QLatin1Char(' ') +
                                                               TimeText::longTime(modified.time())));
    setAccessibleName(windowTitle());

    m_tree->setObjectName(QStringLiteral("archiveLookTree"));
    m_tree->setAccessibleName(windowTitle());
    // With this off, Tab leaves the tree for the Close button instead of moving between rows.
    m_tree->setTabKeyNavigation(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setUniformRowHeights(true);
    m_tree->setHeaderLabels({host.text(AccountCaption).trimmed(), host.text(LoginCaption).trimmed(),
                             host.text(BackupMessages::AddressesColumn).trimmed()});
    for (const ArchiveBook::Group& group : groups) {
        auto* groupItem = new QTreeWidgetItem(m_tree, {group.name});
        QFont bold = groupItem->font(0);
        bold.setBold(true);
        groupItem->setFont(0, bold);
        // Web addresses come before mail addresses in one cell: web ["a"] and mail ["b"] give "a,
        // b".
        for (const ArchiveBook::Entry& entry : group.entries)
            new QTreeWidgetItem(groupItem, {entry.account, entry.login,
                                            (entry.webAddresses + entry.mailAddresses).join(QStringLiteral(", "))});
    }
    // Every group is expanded so all entries show at once; columns fit their contents and the last
    // one takes the spare width.
    m_tree->expandAll();
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("archiveLookButtons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    resize(600, 380);
}
