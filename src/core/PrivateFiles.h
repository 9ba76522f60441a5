#pragma once

#include "FileResult.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>

// The program's files hold secrets, and every installation shares one database
// key: what it creates is readable by its owner only, and what it finds is
// brought down to that at start.
namespace PrivateFiles {

inline constexpr QFileDevice::Permissions FileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions FolderMode = FileMode | QFileDevice::ExeOwner;

// Creates one folder level (mode 0700) unless it exists.
FileResult makeFolder(const QString& path);

// Takes every right of group and others from an existing file or folder; the
// owner's rights stay as they are. True when done or when there is nothing at
// the path.
[[nodiscard]] bool restrict(const QString& path);

// Takes group's and others' rights from the program's own files: the database, the
// settings file, the log folder with its files, and the backup folders (in
// the program folder and in `backupParent`) with their archives. Returns the
// paths that could not be changed.
QStringList restrictProgramFiles(const QString& programFolder, const QString& backupParent);

} // namespace PrivateFiles
