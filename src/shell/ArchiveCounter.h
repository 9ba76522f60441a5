#pragma once

#include "storage/ArchiveBook.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>

// Counts the groups, entries and contacts of a list of archives on a thread of
// its own, one archive after the other, so that the list is shown at once and
// fills in; each answer reaches `context`'s thread. Stopped and joined when
// it goes.
class ArchiveCounter final
{
public:
    using Answer = std::function<void(int row, const ArchiveBook::Summary& summary)>;
    ArchiveCounter(QStringList archives, QString scratchFile, QString databasePassword, QObject* context,
                   Answer answer);
    ~ArchiveCounter();
    Q_DISABLE_COPY_MOVE(ArchiveCounter)

    // Waits until every archive is counted (their answers are then queued).
    void wait();

private:
    void run();

    const QStringList m_archives;
    const QString m_scratchFile;
    const QString m_databasePassword;
    QObject* const m_context;
    const Answer m_answer;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
