#include "SlowStep.h"

#include "platform/BusyCursor.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>

#include <exception>
#include <thread>

namespace SlowStep {

namespace {

int running = 0; // the window's thread only

// The bar runs busy and comes back as it was.
class BusyBar final
{
public:
    explicit BusyBar(QProgressBar* bar) : m_bar(bar)
    {
        if (!m_bar)
            return;
        m_minimum = m_bar->minimum();
        m_maximum = m_bar->maximum();
        m_value = m_bar->value();
        m_bar->setRange(0, 0);
    }
    ~BusyBar()
    {
        if (!m_bar)
            return;
        m_bar->setRange(m_minimum, m_maximum);
        m_bar->setValue(m_value);
    }
    BusyBar(const BusyBar&) = delete;
    BusyBar& operator=(const BusyBar&) = delete;

private:
    QPointer<QProgressBar> m_bar;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_value = 0;
};

} // namespace

void run(QProgressBar* busyBar, const std::function<void()>& work)
{
    const BusyCursor cursor;
    const BusyBar bar(busyBar);
    ++running;
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread step([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The application's end also ends this loop: the step is waited for all the same.
    step.join();
    --running;
    if (failure)
        std::rethrow_exception(failure);
}

bool isRunning()
{
    return running > 0;
}

} // namespace SlowStep
