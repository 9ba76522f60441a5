#include "ArchiveCounter.h"

#include <QMetaObject>

ArchiveCounter::ArchiveCounter(QStringList archives, QString scratchFile, QString databasePassword, QObject* context,
                               Answer answer)
    : m_archives(std::move(archives)), m_scratchFile(std::move(scratchFile)),
      m_databasePassword(std::move(databasePassword)), m_context(context), m_answer(std::move(answer)),
      m_thread([this] { run(); })
{
}

ArchiveCounter::~ArchiveCounter()
{
    m_stopping = true;
    wait();
}

void ArchiveCounter::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ArchiveCounter::run()
{
    for (int row = 0; row < m_archives.size() && !m_stopping; ++row) {
        const ArchiveBook::Summary summary = ArchiveBook::summaryOf(m_archives[row], m_scratchFile, m_databasePassword);
        // An answer queued before the stop may still arrive: the context's
        // owner drops answers of a counter it no longer holds.
        QMetaObject::invokeMethod(
            m_context, [answer = m_answer, row, summary] { answer(row, summary); }, Qt::QueuedConnection);
    }
}
