#include "SafeFile.h"

#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>

#include <cerrno>
#include <utility>

namespace SafeFile {

namespace {

QString systemWrite(QFileDevice& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    return {};
}

ByteWriter& byteWriter()
{
    static ByteWriter writer = systemWrite;
    return writer;
}

FileResult writeThroughTemporaryFile(QSaveFile& file, const QString& where, const QByteArray& bytes)
{
    // QSaveFile buffers: a full disk shows only at the flush, and commit() would
    // still rename the short temporary file into place.
    QString reason;
    if (!file.setPermissions(PrivateFiles::FileMode))
        reason = file.errorString();
    else
        reason = byteWriter()(file, bytes);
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
    if (!bytes.isEmpty() && ::fallocate(file.handle(), 0, 0, bytes.size()) != 0 && errno != EOPNOTSUPP)
        return FileResult::failure(where, qt_error_string(errno));
    if (const QString reason = byteWriter()(file, bytes); !reason.isEmpty())
        return FileResult::failure(where, reason);
    if (!file.resize(bytes.size()))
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

ByteWriter replaceByteWriter(ByteWriter writer)
{
    return std::exchange(byteWriter(), writer ? writer : systemWrite);
}

} // namespace SafeFile
