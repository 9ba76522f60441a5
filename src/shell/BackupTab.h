#pragma once

#include <QWidget>

#include "storage/ArchiveBook.h"

#include <QStringList>

#include <memory>

namespace Ui {
class BackupTab;
}
class ArchiveCounter;
class PageHost;

// The backup settings: the folder that receives "BACKUP_PASS", whether one
// archive is overwritten or every backup is kept, and how many are kept.
// Below them the archives of the folder, newest first, with what each book
// holds: one can be looked into without changing anything, or restored.
class BackupTab final : public QWidget
{
    Q_OBJECT
public:
    // Where the help for this page lives.
    static constexpr const char* HelpAddress = "https://www.kelmora.org/help/backup/";

    explicit BackupTab(PageHost& host, QWidget* parent = nullptr);
    ~BackupTab() override;

    // Shows the stored folder and mode, and lists the archives anew.
    void refresh();
    // Waits until every listed archive is counted (their rows are filled in
    // once the event loop runs).
    void waitForCounts();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseFolder();
    void setDefaultFolder();
    void onSliderClicked();
    void showKeepEnabled();
    void listArchives();
    void showSummary(int row, const ArchiveBook::Summary& summary);
    QString chosenArchive() const;
    void showChoiceEnabled();
    void lookIntoArchive();
    void restoreArchive();

    const std::unique_ptr<Ui::BackupTab> m_ui;
    PageHost& m_host;
    QStringList m_archives;
    // Answers of an earlier listing's counter are dropped.
    int m_listing = 0;
    std::unique_ptr<ArchiveCounter> m_counter;
};
