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

namespace {

constexpr int LogFolderMissingMessage = 189;
constexpr int DeleteLogFilesQuestion = 190;
constexpr int LogFilesDeletedEvent = 279;
constexpr int UndecodableLogFileMessage = 345;

} // namespace

LogViewerPage::LogViewerPage(PageHost& host, EventLog& log, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::LogViewerPage>()), m_host(host), m_log(log)
{
    m_ui->setupUi(this);
    m_ui->sCheckListBox1->hide();
    // Beside the log text, which is named after their box.
    LanguageApplier::nameByMessage(m_ui->sCheckListBox1, AccessibleTexts::LogFiles);
    connect(m_ui->sSpeedButton129, &QToolButton::clicked, this, &LogViewerPage::viewAllFiles);
    connect(m_ui->sSpeedButton3, &QToolButton::clicked, this, &LogViewerPage::selectAll);
    connect(m_ui->sSpeedButton130, &QToolButton::clicked, this, &LogViewerPage::showTodaysLog);
    connect(m_ui->sSpeedButton128, &QToolButton::clicked, this, &LogViewerPage::deleteChecked);
    connect(m_ui->sSpeedButton131, &QToolButton::clicked, this, &LogViewerPage::exitPage);
    // A click, or Enter on the current item, reads the day.
    connect(m_ui->sCheckListBox1, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { showDay(item->text()); });
    connect(m_ui->sCheckListBox1, &QListWidget::itemChanged, this, [this] { updateListButtons(); });
    connect(m_ui->sCheckListBox1, &QListWidget::itemActivated, this,
            [this](const QListWidgetItem* item) { showDay(item->text()); });
}

LogViewerPage::~LogViewerPage() = default;

void LogViewerPage::prepareOpening()
{
    m_ui->sSpeedButton130->setEnabled(false);
    m_ui->sSpeedButton129->setEnabled(true);
    m_ui->sSpeedButton128->setEnabled(false);
}

void LogViewerPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    saveLog();
    if (m_ui->sCheckListBox1->isHidden())
        m_ui->sMemo8->setPlainText(m_log.lines().join(QLatin1Char('\n')));
    QCoreApplication::processEvents();
    m_ui->sMemo8->moveCursor(QTextCursor::End);
    m_ui->sMemo8->ensureCursorVisible();
    m_ui->sMemo8->setFocus();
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
    m_ui->sMemo8->clear();
    if (!fillList()) {
        m_host.dialogs().error(this, m_host.text(LogFolderMissingMessage));
        return;
    }
    m_ui->sCheckListBox1->show();
    m_ui->sSpeedButton130->setEnabled(true);
    m_ui->sSpeedButton129->setEnabled(false);
    updateListButtons();
    m_ui->sCheckListBox1->setFocus();
}

bool LogViewerPage::fillList()
{
    QListWidget* list = m_ui->sCheckListBox1;
    const QSignalBlocker blocker(list);
    list->clear();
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
    m_ui->sMemo8->clear();
    const LogFiles::DayText day = LogFiles::read(LogFiles::pathOf(m_log.folder(), dateName), m_log.key());
    if (day.status == LogFiles::DayText::Status::Undecodable)
        m_ui->sMemo8->setPlainText(m_host.text(UndecodableLogFileMessage));
    else if (day.status == LogFiles::DayText::Status::TooLarge)
        m_ui->sMemo8->setPlainText(m_host.text(FileMessages::HugeLogNotShown));
    else
        m_ui->sMemo8->setPlainText(day.text.split(QStringLiteral("\r\n")).join(QLatin1Char('\n')));
    updateListButtons();
}

int LogViewerPage::checkedCount() const
{
    int count = 0;
    for (int row = 0; row < m_ui->sCheckListBox1->count(); ++row) {
        if (m_ui->sCheckListBox1->item(row)->checkState() == Qt::Checked)
            ++count;
    }
    return count;
}

void LogViewerPage::updateListButtons()
{
    if (m_ui->sCheckListBox1->isHidden())
        return;
    m_ui->sSpeedButton3->setEnabled(m_ui->sCheckListBox1->count() > 0);
    m_ui->sSpeedButton128->setEnabled(checkedCount() > 0);
}

void LogViewerPage::selectAll()
{
    for (int row = 0; row < m_ui->sCheckListBox1->count(); ++row)
        m_ui->sCheckListBox1->item(row)->setCheckState(Qt::Checked);
    updateListButtons();
}

void LogViewerPage::deleteChecked()
{
    if (m_host.dialogs().askOkCancel(this, Dialogs::Kind::Confirmation, m_host.text(DeleteLogFilesQuestion)) !=
        Dialogs::Answer::Ok)
        return;
    QStringList checked;
    for (int row = 0; row < m_ui->sCheckListBox1->count(); ++row) {
        if (m_ui->sCheckListBox1->item(row)->checkState() == Qt::Checked)
            checked << m_ui->sCheckListBox1->item(row)->text();
    }
    const QStringList stayed = LogFiles::remove(m_log.folder(), checked);
    // The folder was there a moment ago; if it has gone, the list is simply empty.
    if (!fillList())
        m_ui->sCheckListBox1->clear();
    // The log says files were deleted only when some were.
    if (stayed.size() < checked.size())
        m_host.LOG_FILES(m_host.text(LogFilesDeletedEvent));
    if (!stayed.isEmpty())
        m_host.dialogs().error(this, m_host.text(BookMessages::LogFilesNotDeleted) + QStringLiteral("\r\n") +
                                         stayed.join(QStringLiteral("\r\n")));
    updateListButtons();
}

void LogViewerPage::showTodaysLog()
{
    m_ui->sMemo8->setPlainText(m_log.lines().join(QLatin1Char('\n')));
    {
        const QSignalBlocker blocker(m_ui->sCheckListBox1);
        m_ui->sCheckListBox1->clear();
    }
    m_ui->sCheckListBox1->hide();
    m_ui->sSpeedButton130->setEnabled(false);
    m_ui->sSpeedButton129->setEnabled(true);
    m_ui->sSpeedButton128->setEnabled(false);
    m_ui->sSpeedButton3->setEnabled(false);
    m_ui->sMemo8->moveCursor(QTextCursor::End);
    m_ui->sSpeedButton129->setFocus();
}

void LogViewerPage::exitPage()
{
    m_ui->sSpeedButton130->setEnabled(false);
    m_ui->sSpeedButton129->setEnabled(true);
    m_ui->sSpeedButton128->setEnabled(false);
    // Nothing is listed when the page comes back, so there is nothing to select.
    m_ui->sSpeedButton3->setEnabled(false);
    {
        const QSignalBlocker blocker(m_ui->sCheckListBox1);
        m_ui->sCheckListBox1->clear();
    }
    m_ui->sCheckListBox1->hide();
    emit exitRequested();
    m_ui->sMemo8->setPlainText(m_log.lines().join(QLatin1Char('\n')));
}
