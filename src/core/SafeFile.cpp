#include "SafeFile.h"

#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>

#include <cerrno>
#include <optional>

namespace SafeFile {

namespace {

std::optional<QString>& injectedFault()
{
    static std::optional<QString> fault;
    return fault;
}

FileResult writeThroughTemporaryFile(QSaveFile& file, const QString& where, const QByteArray& bytes)
{
    // QSaveFile buffers: a full disk shows only at the flush, and commit() would
    // still rename the short temporary file into place.
    QString reason;
    if (!file.setPermissions(PrivateFiles::FileMode))
        reason = file.errorString();
    else if (injectedFault())
        reason = *injectedFault();
    else if (file.write(bytes) != bytes.size() || !file.flush())
        reason = file.errorString();
    if (!reason.isEmpty()) {
        file.cancelWriting();
        (void)file.commit(); // removes the temporary file; the old file stays
        return FileResult::failure(where, reason);
    }
    if (!file.commit())
        return FileResult::failure(where, file.errorString());
    return {};
}

// For a folder that refuses new files but lets this one be written. The room
// for the new content is claimed before any old byte is overwritten, so a full
// disk refuses the write while the old content is still whole.
FileResult writeInPlace(const QString& path, const QString& where, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return FileResult::failure(where, file.errorString());
    if (injectedFault())
        return FileResult::failure(where, *injectedFault());
    if (!bytes.isEmpty() && ::fallocate(file.handle(), 0, 0, bytes.size()) != 0 && errno != EOPNOTSUPP)
        return FileResult::failure(where, qt_error_string(errno));
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.resize(bytes.size()))
        return FileResult::failure(where, file.errorString());
    // Someone else's file that we may write keeps its mode; ours loses others' rights.
    (void)PrivateFiles::restrict(path);
    return {};
}

} // namespace

FileResult write(const QString& path, const QByteArray& bytes)
{
    const QString where = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly))
        return writeThroughTemporaryFile(file, where, bytes);
    if (QFileInfo(path).isFile())
        return writeInPlace(path, where, bytes);
    return FileResult::failure(where, file.errorString());
}

ScopedWriteFault::ScopedWriteFault(QString reason)
{
    injectedFault() = std::move(reason);
}

ScopedWriteFault::~ScopedWriteFault()
{
    injectedFault().reset();
}

} // namespace SafeFile
