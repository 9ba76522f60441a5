#pragma once

#include "FileResult.h"

#include <QByteArray>
#include <QString>

class QFileDevice;

// Replacing the whole content of a file so that a failure never leaves it
// shortened: the bytes go to a temporary file beside it that is renamed into
// place only when every write and the flush to the system succeeded. Where the
// folder refuses a temporary file, an existing file is written in place, once
// the room for the new content is claimed. The file is readable by its owner
// only.
namespace SafeFile {

FileResult write(const QString& path, const QByteArray& bytes);

// The step that puts the bytes into a file opened for them; returns why it
// failed, or an empty text. The system's own write unless another is put in
// its place: tests put one that fails as a full disk does.
using ByteWriter = QString (*)(QFileDevice& file, const QByteArray& bytes);
// Puts `writer` in place and returns the one it replaces; nullptr restores the system's.
ByteWriter replaceByteWriter(ByteWriter writer);

} // namespace SafeFile
