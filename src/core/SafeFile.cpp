#include "SafeFile.h"

#include "PrivateFiles.h"

#include <QDir>
#include <QSaveFile>

#include <optional>

namespace SafeFile {

namespace {

std::optional<QString>& injectedFault()
{
    static std::optional<QString> fault;
    return fault;
}

} // namespace

FileResult write(const QString& path, const QByteArray& bytes)
{
    const QString where = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(where, file.errorString());

    // QSaveFile buffers: a full disk shows only at the flush, and commit() would
    // still rename the short temporary file into place.
    // A file written in place may belong to someone else who lets us write it:
    // it keeps its mode then, which is no reason to refuse the write.
    (void)file.setPermissions(PrivateFiles::FileMode);
    QString reason;
    if (injectedFault())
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

ScopedWriteFault::ScopedWriteFault(QString reason)
{
    injectedFault() = std::move(reason);
}

ScopedWriteFault::~ScopedWriteFault()
{
    injectedFault().reset();
}

} // namespace SafeFile
