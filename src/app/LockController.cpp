/*
 * Connects the lock panel to the program password: the panel's signals become log lines, end
 * requests, unlock attempts and hints. lock marks the session locked and locks the panel; a right
 * password parks the panel, clears the flag and emits unlocked. stop sets m_stopped so that an
 * unlock finishing after the end does nothing.
 */
#include "LockController.h"

#include "core/SessionState.h"
#include "platform/Dialogs.h"
#include "protection/LockPanel.h"
#include "storage/ProgramPassword.h"
#include "ui/Guarded.h"
#include "ui/PageHost.h"
#include "ui/SlowStep.h"

namespace {

constexpr int ClosedOnTimeoutLogMessage = 275;
constexpr int ClosedByF12LogMessage = 278;
constexpr int WrongPasswordLogMessage = 276;
constexpr int WrongPasswordMessage = 192;
constexpr int RightPasswordLogMessage = 277;
constexpr int NoHintSetMessage = 213;
constexpr int HintCaptionMessage = 212;

} // namespace

LockController::LockController(PageHost& host, QWidget& window, LockPanel& panel, ProgramPassword& programPassword)
    : QObject(&window), m_host(host), m_window(window), m_panel(panel), m_programPassword(programPassword)
{
    connect(&m_panel, &LockPanel::countdownExpired, this, [this] {
        m_host.LOG_FILES(m_host.text(ClosedOnTimeoutLogMessage));
        emit endRequested();
    });
    connect(&m_panel, &LockPanel::closeRequested, this, [this] {
        m_host.LOG_FILES(m_host.text(ClosedByF12LogMessage));
        // Closing by F12 stops the countdown before the end is requested.
        m_panel.stopCountdown();
        emit endRequested();
    });
    connect(&m_panel, &LockPanel::passwordEntered, this, &LockController::onPassword);
    connect(&m_panel, &LockPanel::hintRequested, this, &LockController::onHint);
}

void LockController::lock()
{
    m_host.state().locked = true;
    m_panel.lock();
}

void LockController::stop()
{
    m_stopped = true;
    m_panel.stopCountdown();
}

void LockController::onPassword(const QString& typed)
{
    // Enter pressed again while the key is derived is the same attempt.
    if (SlowStep::isRunning())
        return;
    ProgramPassword::Unlocked answer;
    // The unlock runs as a slow step inside guarded; when guarded returns false the attempt is
    // dropped with nothing more done here.
    if (!guarded(m_host, &m_window, [&] { m_host.runSlowStep([&] { answer = m_programPassword.unlock(typed); }); }))
        return;
    if (m_stopped) // F12 or the countdown ended the program meanwhile
        return;
    if (!answer.ok) {
        // The typed text never reaches the log.
        m_host.LOG_FILES(m_host.text(WrongPasswordLogMessage));
        m_host.dialogs().error(&m_window, m_host.text(WrongPasswordMessage));
        return;
    }
    // A conversion error is shown, but the unlock still goes ahead.
    if (!answer.conversionError.isEmpty())
        m_host.dialogs().error(&m_window, answer.conversionError);
    m_host.LOG_FILES(m_host.text(RightPasswordLogMessage));
    m_panel.park();
    m_host.state().locked = false;
    emit unlocked();
}

void LockController::onHint()
{
    const QString& hint = m_programPassword.hint();
    // With no hint set the panel shows a fixed text; otherwise it shows the caption text followed
    // by the hint.
    m_panel.showHint(hint.isEmpty() ? m_host.text(NoHintSetMessage) : m_host.text(HintCaptionMessage) + hint);
}
