#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class BackupTab;
}
class PageHost;

// The backup settings: the folder that receives "BACKUP_PASS", whether one
// archive is overwritten or every backup is kept, and how many are kept. A
// button opens the list of the archives, to look into one or go back to it.
class BackupTab final : public QWidget
{
    Q_OBJECT
public:
    // Where the help for this page lives.
    static constexpr const char* HelpAddress = "https://www.kelmora.org/help/backup/";

    explicit BackupTab(PageHost& host, QWidget* parent = nullptr);
    ~BackupTab() override;

    // Shows the stored folder and mode.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseFolder();
    void setDefaultFolder();
    void onSliderClicked();
    void showKeepEnabled();
    void showArchives();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
};
