/*
 * Asks for the program password in a frameless window kept on top, with a countdown. m_decided
 * lets only the first outcome count. A right password emits passwordAccepted; the countdown
 * ending, F12 or any other close logs why and emits programEndRequested. Each path sets m_decided
 * and stops the countdown before closing, so the close that follows is not counted a second time.
 */
#include "PasswordPromptWindow.h"
#include "ui_PasswordPromptWindow.h"

#include "Countdown.h"
#include "PasswordKeyFilter.h"
#include "core/AccessibleTexts.h"
#include "platform/Dialogs.h"
#include "storage/ProgramPassword.h"
#include "ui/FieldLimit.h"
#include "ui/Guarded.h"
#include "ui/LanguageApplier.h"
#include "ui/PageHost.h"
#include "ui/UserText.h"

#include <QCloseEvent>
#include <QScreen>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct PasswordPromptWindow::Form final : Ui::PasswordPromptWindow
{
    QLabel* countdownLabel() const { return sLabel2; }
    QLineEdit* passwordField() const { return sEdit1; }
    QLabel* questionLabel() const { return sLabel1; }
};

namespace {

constexpr int HowToAnswer = 321;
constexpr int WrongPasswordFromButtonOrTray = 323;
constexpr int PasswordTyped = 324;
constexpr int WrongPassword = 192;
constexpr int ClosedOnTimeout = 275;
constexpr int ClosedByF12 = 278;

} // namespace

PasswordPromptWindow::PasswordPromptWindow(PageHost& host)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_ui(std::make_unique<Form>()),
      m_host(host)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->passwordField()->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#'
    m_countdown = new Countdown(m_ui->countdownLabel(), QStringLiteral("Timer1"), this);
    connect(m_countdown, &Countdown::ticked, this, [this] { m_ui->passwordField()->setFocus(); });
    connect(m_countdown, &Countdown::expired, this, [this] { endProgram(ClosedOnTimeout); });
    auto* keys = new PasswordKeyFilter(m_ui->passwordField());
    connect(keys, &PasswordKeyFilter::submitted, this, &PasswordPromptWindow::onSubmitted);
    connect(keys, &PasswordKeyFilter::closeRequested, this, [this] { endProgram(ClosedByF12); });
    FieldLimits::attachAll(host, this);
    UserText::plainLabels(this);
}

PasswordPromptWindow::~PasswordPromptWindow() = default;

void PasswordPromptWindow::open()
{
    m_ui->questionLabel()->setText(LanguageApplier::asLines(m_host.text(HowToAnswer)));
    m_ui->passwordField()->setAccessibleName(m_host.text(AccessibleTexts::PromptPassword));
    adjustSize();
    // Centres the window on its screen: a 400 x 200 window on a 1920 x 1080 screen at the origin
    // goes to 760, 440.
    if (const QScreen* display = screen()) {
        const QRect area = display->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    show();
    raise();
    activateWindow();
    m_ui->passwordField()->setFocus();
    m_countdown->start();
}

void PasswordPromptWindow::onSubmitted(const QString& typed)
{
    // A second Enter during the check, or one after the outcome, is ignored.
    if (SlowStep::isRunning() || m_decided)
        return;
    bool right = false;
    // If guarded reports a failure, nothing is decided: the window stays open and the countdown
    // goes on.
    if (!guarded(m_host, this, [&] { m_host.runSlowStep([&] { right = m_host.programPassword().matches(typed); }); }))
        return;
    if (m_decided) // F12 or the countdown ended the program meanwhile
        return;
    // A wrong password logs two lines and shows an error. The window, its text and its running
    // countdown all stay.
    if (!right) {
        // The typed text never reaches the log.
        m_host.LOG_FILES(QStringList{m_host.text(WrongPasswordFromButtonOrTray), m_host.text(PasswordTyped)});
        m_host.dialogs().error(this, m_host.text(WrongPassword));
        return;
    }
    // Set before close() so that closeEvent takes its plain branch instead of counting the close
    // as F12.
    m_decided = true;
    m_countdown->stop();
    emit passwordAccepted();
    close();
}

void PasswordPromptWindow::endProgram(int logMessage)
{
    if (m_decided)
        return;
    m_decided = true;
    m_countdown->stop();
    m_host.LOG_FILES(m_host.text(logMessage));
    close();
    emit programEndRequested();
}

void PasswordPromptWindow::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager (Alt+F4): nothing else could bring the
    // hidden main window back, so it counts as F12.
    if (!m_decided) {
        // Repeats the steps of endProgram here, because a close from endProgram re-enters this
        // handler with m_decided already set.
        m_decided = true;
        m_countdown->stop();
        m_host.LOG_FILES(m_host.text(ClosedByF12));
        QWidget::closeEvent(event);
        emit programEndRequested();
        return;
    }
    QWidget::closeEvent(event);
}
