#pragma once

#include <QString>

#include <optional>

class DatabaseKey;

// Going back from a book to one of its backup archives.
namespace BackupRestore {

// The newest archive of `backupFolder` whose book opens with `key` and passes
// the engine's check of every page; its book is left in `scratchFile`. None
// when no archive holds such a book (`scratchFile` is then removed). Only the
// newest `lookAt` archives are tried when it is given.
std::optional<QString> newestSound(const QString& backupFolder, const DatabaseKey& key, const QString& scratchFile,
                                   qsizetype lookAt = -1);

struct Placed
{
    QString keptCopy; // where the replaced book was kept
    QString error;    // why the restored book is not in place; empty when it is
    bool ok() const { return error.isEmpty(); }
};

// Keeps a copy of `bookFile` under a free ".bad" name beside it, then puts
// `restoredFile` in its place in one rename: at every moment the book's name
// holds either the old book or the restored one.
[[nodiscard]] Placed putInPlace(const QString& bookFile, const QString& restoredFile);

} // namespace BackupRestore
