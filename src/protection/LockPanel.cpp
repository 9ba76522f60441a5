#include "LockPanel.h"
#include "ui_LockPanel.h"

#include "Countdown.h"
#include "PasswordKeyFilter.h"

#include <QEvent>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct LockPanel::Form final : Ui::LockPanel
{
    QLabel* countdownLabel() const { return sLabel39; }
    QToolButton* hintButton() const { return sSpeedButton2; }
    QLabel* hintLabel() const { return sLabel43; }
    QLineEdit* passwordField() const { return sEdit55; }
};

LockPanel::LockPanel(QWidget* parent) : QFrame(parent), m_ui(std::make_unique<Form>())
{
    m_ui->setupUi(this);
    m_ui->passwordField()->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    m_countdown = new Countdown(m_ui->countdownLabel(), QStringLiteral("OTSCHET_PASS"), this);
    connect(m_countdown, &Countdown::ticked, this, [this] { m_ui->passwordField()->setFocus(); });
    connect(m_countdown, &Countdown::expired, this, &LockPanel::countdownExpired);
    auto* keys = new PasswordKeyFilter(m_ui->passwordField());
    connect(keys, &PasswordKeyFilter::submitted, this, &LockPanel::passwordEntered);
    connect(keys, &PasswordKeyFilter::closeRequested, this, &LockPanel::closeRequested);
    connect(m_ui->hintButton(), &QToolButton::clicked, this, &LockPanel::hintRequested);
    if (parent)
        parent->installEventFilter(this);
}

LockPanel::~LockPanel() = default;

void LockPanel::lock()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    // The full time shows from the start, not only after the first tick.
    m_ui->countdownLabel()->setText(QString::number(Countdown::Seconds));
    m_countdown->start();
    m_ui->passwordField()->setFocus();
}

void LockPanel::park()
{
    hide();
    resize(20, 20);
    stopCountdown();
    m_ui->passwordField()->clear();
    m_ui->passwordField()->setEchoMode(QLineEdit::Password);
    m_ui->hintLabel()->clear();
}

void LockPanel::stopCountdown()
{
    m_countdown->stop();
}

void LockPanel::showHint(const QString& text)
{
    m_ui->hintLabel()->setText(text);
}

bool LockPanel::eventFilter(QObject* watched, QEvent* event)
{
    // While shown, the panel keeps covering the whole client area.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}
