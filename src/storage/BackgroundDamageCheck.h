#pragma once

#include "DatabaseKey.h"

#include <QObject>
#include <QString>

#include <functional>
#include <mutex>
#include <thread>

// Reads the whole book once on a connection and a thread of its own, after
// the window is up, so that a damaged page is found at the start rather than
// when a later list or change first touches it. The check only reads; its
// answer reaches `context`'s thread; `context` outlives the check.
class BackgroundDamageCheck final
{
public:
    // `onDamaged` gets the engine's words for the first problem found; it is
    // not called for a sound book, nor when the check could not run at all
    // (the window's own connection meets that and says what it is).
    BackgroundDamageCheck(QString databasePath, DatabaseKey key, QObject* context,
                          std::function<void(const QString&)> onDamaged);
    // Asks the engine to stop and waits for the thread.
    ~BackgroundDamageCheck();
    BackgroundDamageCheck(const BackgroundDamageCheck&) = delete;
    BackgroundDamageCheck& operator=(const BackgroundDamageCheck&) = delete;

    // Waits for the check to end (its answer is then queued on the context's thread).
    void wait();

private:
    void run(DatabaseKey key);

    const QString m_databasePath;
    QObject* const m_context;
    const std::function<void(const QString&)> m_onDamaged;
    std::mutex m_mutex;       // guards the two below
    void* m_handle = nullptr; // the thread's open connection, for an interrupt
    bool m_stopping = false;
    std::thread m_thread;
};
