#include "BackgroundDamageCheck.h"

#include "Database.h"

#include <QMetaObject>

#include <sqlite3.h>

BackgroundDamageCheck::BackgroundDamageCheck(QString databasePath, DatabaseKey key, QObject* context,
                                             std::function<void(const QString&)> onDamaged)
    : m_databasePath(std::move(databasePath)), m_context(context), m_onDamaged(std::move(onDamaged)),
      m_thread([this, threadKey = std::move(key)]() mutable { run(std::move(threadKey)); })
{
}

BackgroundDamageCheck::~BackgroundDamageCheck()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        // The connection cannot close while the lock is held.
        if (m_handle)
            sqlite3_interrupt(static_cast<sqlite3*>(m_handle));
    }
    wait();
}

void BackgroundDamageCheck::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundDamageCheck::run(DatabaseKey key)
{
    QString damage;
    Database db;
    auto forgetHandle = [this] {
        const std::lock_guard lock(m_mutex);
        m_handle = nullptr;
    };
    try {
        db.open(m_databasePath, key, Database::Access::ReadOnly);
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            m_handle = db.handle();
        }
        damage = db.firstDamage();
        forgetHandle();
    } catch (const DatabaseError& error) {
        forgetHandle();
        // A page too damaged to open the file at all is a damage as well;
        // anything else (an interrupt, a lock, the key) is not this check's to tell.
        if (error.kind() == DatabaseError::Kind::Damaged)
            damage = error.text();
    }
    db.close();
    const std::lock_guard lock(m_mutex);
    if (damage.isEmpty() || m_stopping)
        return;
    QMetaObject::invokeMethod(
        m_context, [onDamaged = m_onDamaged, damage] { onDamaged(damage); }, Qt::QueuedConnection);
}
