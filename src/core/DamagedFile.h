#pragma once

#include <QString>

// A file the program found damaged is neither written over nor deleted: it is
// moved to a free ".bad" name beside it, where the user can look at it.
namespace DamagedFile {

// The new path, or an empty text and the system's reason.
QString setAside(const QString& path, QString* reason);

} // namespace DamagedFile
