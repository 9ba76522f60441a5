/*
 * Shows the event log in two states, told apart by whether the file list is hidden. While the list
 * is hidden, the text holds today's lines from memory. viewAllFiles saves the log, fills the list
 * with the other days' files as checkable items and shows it; a click or Enter then decodes that
 * day into the text. deleteChecked removes the checked days and refills the list. showTodaysLog
 * and exitPage empty and hide the list, which returns the page to the first state.
 */
#include "LogViewerPage.h"
#include "ui_LogViewerPage.h"

#include "core/AccessibleTexts.h"
#include "core/BookMessages.h"
#include "core/EventLog.h"
#include "core/FileMessages.h"
#include "core/FileResult.h"
#include "core/LogFiles.h"
#include "core/SessionState.h"
#include "platform/Dialogs.h"
#include "ui/FailureTexts.h"
#include "ui/LanguageApplier.h"
#include "ui/PageHost.h"

#include <QCoreApplication>
#include <QListWidgetItem>
#include <QScrollBar>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct LogViewerPage::Form final : Ui::LogViewerPage
{
    QToolButton* deleteFilesButton() const { return sSpeedButton128; }
    QToolButton* exitButton() const { return sSpeedButton131; }
    QListWidget* fileList() const { return sCheckListBox1; }
    QPlainTextEdit* logText() const { return sMemo8; }
    QToolButton* markAllButton() const { return sSpeedButton3; }
    QToolButton* openAllButton() const { return sSpeedButton129; }
    QToolButton* openFileButton() const { return sSpeedButton130; }
};

namespace {

constexpr int LogFolderMissingMessage = 189;
constexpr int DeleteLogFilesQuestion = 190;
constexpr int LogFilesDeletedEvent = 279;
constexpr int UndecodableLogFileMessage = 345;

} // namespace

LogViewerPage::LogViewerPage(PageHost& host, EventLog& log, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host), m_log(log)
{
    m_ui->setupUi(this);
    // A hidden list marks today's view; showEvent and updateListButtons both test for it.
    m_ui->fileList()->hide();
    // Beside the log text, which is named after their box.
    LanguageApplier::nameByMessage(m_ui->fileList(), AccessibleTexts::LogFiles);
    connect(m_ui->openAllButton(), &QToolButton::clicked, this, &LogViewerPage::viewAllFiles);
    connect(m_ui->markAllButton(), &QToolButton::clicked, this, &LogViewerPage::selectAll);
    connect(m_ui->openFileButton(), &QToolButton::clicked, this, &LogViewerPage::showTodaysLog);
    connect(m_ui->deleteFilesButton(), &QToolButton::clicked, this, &LogViewerPage::deleteChecked);
    connect(m_ui->exitButton(), &QToolButton::clicked, this, &LogViewerPage::exitPage);
    // A click, or Enter on the current item, reads the day.
    connect(m_ui->fileList(), &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { showDay(item->text()); });
    // Checking or unchecking an item emits itemChanged, so the delete button follows the ticks.
    connect(m_ui->fileList(), &QListWidget::itemChanged, this, [this] { updateListButtons(); });
    connect(m_ui->fileList(), &QListWidget::itemActivated, this,
            [this](const QListWidgetItem* item) { showDay(item->text()); });
}

LogViewerPage::~LogViewerPage() = default;

void LogViewerPage::prepareOpening()
{
    m_ui->openFileButton()->setEnabled(false);
    m_ui->openAllButton()->setEnabled(true);
    m_ui->deleteFilesButton()->setEnabled(false);
}

void LogViewerPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing first writes the in-memory log to today's file. A failed save only shows an
    // error, and the page still opens.
    saveLog();
    // While the list is shown, the text holds a chosen day and is left as it is.
    if (m_ui->fileList()->isHidden())
        m_ui->logText()->setPlainText(m_log.lines().join(QLatin1Char('\n')));
    // Lets pending events, such as laying out the new text, run before the view is scrolled to its
    // end.
    QCoreApplication::processEvents();
    m_ui->logText()->moveCursor(QTextCursor::End);
    m_ui->logText()->ensureCursorVisible();
    m_ui->logText()->setFocus();
}

void LogViewerPage::saveLog()
{
    if (const FileResult saved = m_log.save(); !saved.ok())
        m_host.dialogs().error(
            this, FailureTexts::logNotSaved(m_host.state().languageIndex, saved, m_log.keepsDamagedFile()));
}

void LogViewerPage::viewAllFiles()
{
    saveLog();
    m_ui->logText()->clear();
    // With no log folder, the text stays empty, the list stays hidden and the buttons are
    // unchanged.
    if (!fillList()) {
        m_host.dialogs().error(this, m_host.text(LogFolderMissingMessage));
        return;
    }
    m_ui->fileList()->show();
    m_ui->openFileButton()->setEnabled(true);
    m_ui->openAllButton()->setEnabled(false);
    updateListButtons();
    m_ui->fileList()->setFocus();
}

bool LogViewerPage::fillList()
{
    QListWidget* list = m_ui->fileList();
    // Without the blocker, clearing and adding checkable items would emit itemChanged and rerun
    // updateListButtons once per item; the callers update the buttons afterwards.
    const QSignalBlocker blocker(list);
    list->clear();
    // Today's file is left out of the list, so deleteChecked can never remove it.
    const std::optional<QStringList> names = LogFiles::otherDays(m_log.folder(), m_log.todayName());
    if (!names)
        return false;
    for (const QString& name : *names) {
        auto* item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // No current item: the first one is read only when the user picks it.
    list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    return true;
}

void LogViewerPage::showDay(const QString& dateName)
{
    m_ui->logText()->clear();
    const LogFiles::DayText day = LogFiles::read(LogFiles::pathOf(m_log.folder(), dateName), m_log.key());
    // Only the two refused statuses show a message instead of the day. Any other result shows
    // day.text, with its CR LF breaks turned into the editor's newlines.
    if (day.status == LogFiles::DayText::Status::Undecodable)
        m_ui->logText()->setPlainText(m_host.text(UndecodableLogFileMessage));
    else if (day.status == LogFiles::DayText::Status::TooLarge)
        m_ui->logText()->setPlainText(m_host.text(FileMessages::HugeLogNotShown));
    else
        m_ui->logText()->setPlainText(day.text.split(QStringLiteral("\r\n")).join(QLatin1Char('\n')));
    updateListButtons();
}

int LogViewerPage::checkedCount() const
{
    int count = 0;
    // Counts the checked rows: three ticked among five gives 3.
    for (int row = 0; row < m_ui->fileList()->count(); ++row) {
        if (m_ui->fileList()->item(row)->checkState() == Qt::Checked)
            ++count;
    }
    return count;
}

void LogViewerPage::updateListButtons()
{
    // In today's view, the buttons stay as showTodaysLog, exitPage or prepareOpening left them.
    if (m_ui->fileList()->isHidden())
        return;
    m_ui->markAllButton()->setEnabled(m_ui->fileList()->count() > 0);
    m_ui->deleteFilesButton()->setEnabled(checkedCount() > 0);
}

void LogViewerPage::selectAll()
{
    // Each setCheckState emits itemChanged and so updates the buttons; the final call still covers
    // an empty list.
    for (int row = 0; row < m_ui->fileList()->count(); ++row)
        m_ui->fileList()->item(row)->setCheckState(Qt::Checked);
    updateListButtons();
}

void LogViewerPage::deleteChecked()
{
    // Anything but Ok, including closing the box, leaves the files untouched.
    if (m_host.dialogs().askOkCancel(this, Dialogs::Kind::Confirmation, m_host.text(DeleteLogFilesQuestion)) !=
        Dialogs::Answer::Ok)
        return;
    QStringList checked;
    for (int row = 0; row < m_ui->fileList()->count(); ++row) {
        if (m_ui->fileList()->item(row)->checkState() == Qt::Checked)
            checked << m_ui->fileList()->item(row)->text();
    }
    // The names whose files could not be deleted come back in stayed; the list is then refilled
    // from the folder.
    const QStringList stayed = LogFiles::remove(m_log.folder(), checked);
    // The folder was there a moment ago; if it has gone, the list is simply empty.
    if (!fillList())
        m_ui->fileList()->clear();
    // The log says files were deleted only when some were.
    if (stayed.size() < checked.size())
        m_host.LOG_FILES(m_host.text(LogFilesDeletedEvent));
    // With three checked and one left behind, both branches run. Since 1 < 3, the deletion is
    // logged, and the error lists that one name, each name on its own line under the message.
    if (!stayed.isEmpty())
        m_host.dialogs().error(this, m_host.text(BookMessages::LogFilesNotDeleted) + QStringLiteral("\r\n") +
                                         stayed.join(QStringLiteral("\r\n")));
    updateListButtons();
}

void LogViewerPage::showTodaysLog()
{
    // Returns to today's lines from memory. The list is emptied with its signals blocked and then
    // hidden, which is the state updateListButtons leaves alone.
    m_ui->logText()->setPlainText(m_log.lines().join(QLatin1Char('\n')));
    {
        const QSignalBlocker blocker(m_ui->fileList());
        m_ui->fileList()->clear();
    }
    m_ui->fileList()->hide();
    m_ui->openFileButton()->setEnabled(false);
    m_ui->openAllButton()->setEnabled(true);
    m_ui->deleteFilesButton()->setEnabled(false);
    m_ui->markAllButton()->setEnabled(false);
    m_ui->logText()->moveCursor(QTextCursor::End);
    // Focus goes to the open-all button, the only one of these left enabled.
    m_ui->openAllButton()->setFocus();
}

void LogViewerPage::exitPage()
{
    // Leaves the buttons as prepareOpening sets them, so the next showing starts in today's view.
    m_ui->openFileButton()->setEnabled(false);
    m_ui->openAllButton()->setEnabled(true);
    m_ui->deleteFilesButton()->setEnabled(false);
    // Nothing is listed when the page comes back, so there is nothing to select.
    m_ui->markAllButton()->setEnabled(false);
    {
        const QSignalBlocker blocker(m_ui->fileList());
        m_ui->fileList()->clear();
    }
    m_ui->fileList()->hide();
    emit exitRequested();
    m_ui->logText()->setPlainText(m_log.lines().join(QLatin1Char('\n')));
}
