#pragma once

#include "FileResult.h"

#include <QByteArray>
#include <QString>

// Replacing the whole content of a file so that a failure never leaves it
// shortened: the bytes go to a temporary file beside it that is renamed into
// place only when every write and the flush to the system succeeded. Where the
// folder refuses a temporary file, an existing file is written in place, once
// the room for the new content is claimed. The file is readable by its owner
// only.
namespace SafeFile {

FileResult write(const QString& path, const QByteArray& bytes);

// Test seam: while one lives, every write fails after its temporary file is
// opened, with `reason`, as on a full disk.
class ScopedWriteFault final
{
public:
    explicit ScopedWriteFault(QString reason);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

} // namespace SafeFile
