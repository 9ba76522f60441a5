#pragma once

#include "storage/ArchiveBook.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class ArchivesDialog;
}
class ArchiveCounter;
class PageHost;

// The archives of the backup folder, newest first, with the time each was
// written, its size, what its book holds and whether a program password
// guards it. The counts are read beside the window and fill in. One archive
// can be looked into without changing anything, or restored.
class ArchivesDialog final : public QDialog
{
    Q_OBJECT
public:
    ArchivesDialog(PageHost& host, QWidget* parent);
    ~ArchivesDialog() override;

    // Waits until every listed archive is counted (their rows are filled in
    // once the event loop runs).
    void waitForCounts();

    // Not while a slow step reads an archive: the window stays until it ends.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;

private:
    void listArchives();
    void showSummary(int row, const ArchiveBook::Summary& summary);
    QString chosenArchive() const;
    void showChoiceEnabled();
    void lookIntoArchive();
    void restoreArchive();

    const std::unique_ptr<Ui::ArchivesDialog> m_ui;
    PageHost& m_host;
    QStringList m_archives;
    // Answers of an earlier listing's counter are dropped.
    int m_listing = 0;
    std::unique_ptr<ArchiveCounter> m_counter;
};
