#include "SingleInstance.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::unique_ptr<QLockFile> makeLock(const QString& path)
{
    if (path.isEmpty())
        return {};
    auto lock = std::make_unique<QLockFile>(path);
    // Staleness is decided by the owner process alone, never by the lock's age:
    // a program that runs for days keeps its guard.
    lock->setStaleLockTime(0);
    return lock;
}

// Only a lock held by another live process means another copy.
bool take(QLockFile* lock)
{
    if (!lock || lock->tryLock(0))
        return true;
    return lock->error() != QLockFile::LockFailedError;
}

} // namespace

SingleInstance::SingleInstance(const QString& programFolder, const QString& userFolder)
    : m_userLock(makeLock(lockPath(userFolder.isEmpty() ? defaultUserFolder() : userFolder))),
      m_folderLockPath(programFolder.isEmpty() ? QString() : folderLockPath(programFolder))
{
}

SingleInstance::~SingleInstance()
{
    if (m_folderLock < 0)
        return;
    // Removed while still held, so the folder is left as it was found; a run
    // that opened the file meanwhile finds it gone once it holds the lock and
    // starts over (see takeFolderLock).
    ::unlink(QFile::encodeName(m_folderLockPath).constData());
    ::close(m_folderLock);
}

bool SingleInstance::acquire()
{
    return take(m_userLock.get()) && takeFolderLock();
}

bool SingleInstance::takeFolderLock()
{
    if (m_folderLockPath.isEmpty() || m_folderLock >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_folderLockPath);
    // A holder that ends removes the file; whoever locked that removed file
    // holds nothing and tries again on the file now at the path.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // A read-only folder (a write-protected drive) still locks the file a
        // former run left there.
        if (file < 0)
            file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        // A lock that cannot be created at all is no sign of another copy.
        if (file < 0)
            return true;
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(file);
            return error != EWOULDBLOCK;
        }
        struct stat held = {}, named = {};
        if (::fstat(file, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            m_folderLock = file;
            return true;
        }
        ::close(file);
    }
    return true;
}

QString SingleInstance::defaultUserFolder()
{
    // Neither XDG_RUNTIME_DIR nor TMPDIR: a session started by su and one
    // started by the desktop must find the same lock.
    const uid_t uid = ::getuid();
    const QByteArray folder = "/tmp/Kelmora-" + QByteArray::number(uid);
    ::mkdir(folder.constData(), 0700);
    struct stat info = {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid)
        return {};
    if ((info.st_mode & 077) != 0)
        ::chmod(folder.constData(), 0700);
    return QString::fromLocal8Bit(folder);
}

QString SingleInstance::lockPath(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QLatin1String(Name) + QStringLiteral(".lock"));
}

QString SingleInstance::folderLockPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QLatin1Char('.') + QLatin1String(Name) + QStringLiteral(".lock"));
}
