#pragma once

#include <QObject>

class QProgressBar;
class QTimer;

// The short animation in the status bar after a web page or mail service was
// handed to the desktop: 0 to 100 in steps of one every 50 ms (ZAGRUZKA_WEB).
class WebProgress final : public QObject
{
    Q_OBJECT
public:
    explicit WebProgress(QProgressBar* bar, QObject* parent = nullptr);

    // Starts from 0, also when it runs already.
    void start();

private:
    void tick();

    QProgressBar* m_bar;
    QTimer* m_timer;
};
