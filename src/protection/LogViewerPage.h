#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class LogViewerPage;
}
class EventLog;
class PageHost;

// The log page: today's log, the list of the other days' files, reading one
// of them and deleting the checked ones.
class LogViewerPage final : public QWidget
{
    Q_OBJECT
public:
    LogViewerPage(PageHost& host, EventLog& log, QWidget* parent = nullptr);
    ~LogViewerPage() override;

    // The buttons as the page is opened from the main menu.
    void prepareOpening();

signals:
    void exitRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void viewAllFiles();
    void showDay(const QString& dateName);
    void selectAll();
    void deleteChecked();
    void showTodaysLog();
    void exitPage();
    // Lists the other days; false when the log folder is missing.
    bool fillList();
    int checkedCount() const;
    void updateListButtons();
    void saveLog();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    EventLog& m_log;
};
