#include "SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString lockPath(const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return QDir(dir).filePath(QLatin1String(SingleInstance::Name) + QStringLiteral(".lock"));
}

} // namespace

SingleInstance::SingleInstance(const QString& folder) : m_lock(lockPath(folder))
{
    // Staleness is decided by the owner process alone, never by the lock's age:
    // a program that runs for days keeps its guard.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    return m_lock.tryLock(0);
}
