#include "LockPanel.h"
#include "ui_LockPanel.h"

#include <QEvent>

LockPanel::LockPanel(QWidget* parent) : QFrame(parent), m_ui(std::make_unique<Ui::LockPanel>())
{
    m_ui->setupUi(this);
    m_countdown = new QTimer(this);
    m_countdown->setObjectName(QStringLiteral("OTSCHET_PASS"));
    m_countdown->setInterval(1000);
    connect(m_countdown, &QTimer::timeout, this, &LockPanel::tick);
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
    m_countdown->start();
    m_ui->sEdit55->setFocus();
}

void LockPanel::park()
{
    hide();
    resize(20, 20);
    stopCountdown();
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
    // While shown, the panel keeps covering the whole client area.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}
