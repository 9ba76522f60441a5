#include "LockPanel.h"
#include "ui_LockPanel.h"

#include <QKeyEvent>

LockPanel::LockPanel(QWidget* parent) : QFrame(parent), m_ui(std::make_unique<Ui::LockPanel>())
{
    m_ui->setupUi(this);
    m_countdown = new QTimer(this);
    m_countdown->setObjectName(QStringLiteral("OTSCHET_PASS"));
    m_countdown->setInterval(1000);
    connect(m_countdown, &QTimer::timeout, this, &LockPanel::tick);
    connect(m_ui->sSpeedButton2, &QToolButton::clicked, this, &LockPanel::hintRequested);
    m_ui->sEdit55->installEventFilter(this);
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
    m_secondsLeft = CountdownSeconds;
    // The full time shows from the start, not only after the first tick.
    m_ui->sLabel39->setText(QString::number(m_secondsLeft));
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

void LockPanel::showHint(const QString& text)
{
    m_ui->sLabel43->setText(text);
}

void LockPanel::stopCountdown()
{
    m_countdown->stop();
}

void LockPanel::tick()
{
    --m_secondsLeft;
    m_ui->sLabel39->setText(QString::number(m_secondsLeft));
    if (m_secondsLeft <= 0) {
        stopCountdown();
        emit countdownExpired();
        return;
    }
    m_ui->sEdit55->setFocus();
}

bool LockPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->sEdit55 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            emit passwordEntered(m_ui->sEdit55->text());
            return true;
        case Qt::Key_F1:
            m_ui->sEdit55->setEchoMode(QLineEdit::Normal);
            return true;
        case Qt::Key_F12:
            emit closeRequested();
            return true;
        default:
            break;
        }
    }
    // While shown, the panel keeps covering the whole client area.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}
