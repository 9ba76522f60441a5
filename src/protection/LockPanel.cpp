#include "LockPanel.h"
#include "ui_LockPanel.h"

#include "Countdown.h"
#include "PasswordKeyFilter.h"

#include <QEvent>

LockPanel::LockPanel(QWidget* parent) : QFrame(parent), m_ui(std::make_unique<Ui::LockPanel>())
{
    m_ui->setupUi(this);
    m_ui->sEdit55->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    m_countdown = new Countdown(m_ui->sLabel39, QStringLiteral("OTSCHET_PASS"), this);
    connect(m_countdown, &Countdown::ticked, this, [this] { m_ui->sEdit55->setFocus(); });
    connect(m_countdown, &Countdown::expired, this, &LockPanel::countdownExpired);
    auto* keys = new PasswordKeyFilter(m_ui->sEdit55);
    connect(keys, &PasswordKeyFilter::submitted, this, &LockPanel::passwordEntered);
    connect(keys, &PasswordKeyFilter::closeRequested, this, &LockPanel::closeRequested);
    connect(m_ui->sSpeedButton2, &QToolButton::clicked, this, &LockPanel::hintRequested);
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
    m_ui->sLabel39->setText(QString::number(Countdown::Seconds));
    m_countdown->start();
    m_ui->sEdit55->setFocus();
}

void LockPanel::park()
{
    hide();
    resize(20, 20);
    stopCountdown();
    m_ui->sEdit55->clear();
    m_ui->sEdit55->setEchoMode(QLineEdit::Password);
    m_ui->sLabel43->clear();
}

void LockPanel::stopCountdown()
{
    m_countdown->stop();
}

void LockPanel::showHint(const QString& text)
{
    m_ui->sLabel43->setText(text);
}

bool LockPanel::eventFilter(QObject* watched, QEvent* event)
{
    // While shown, the panel keeps covering the whole client area.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}
