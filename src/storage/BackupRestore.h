#pragma once

#include "DatabaseKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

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
    // Why a step after the rename failed: the restored book is in place, and
    // opening it through the program password's start finishes what is left.
    QString unfinished;
    bool ok() const { return error.isEmpty(); }
};

// The program password file that must match the restored book.
struct SideFileChange
{
    QString path;        // the side file beside the book
    QByteArray restored; // the archive's side file; empty when its book is under the database password
    const DatabaseKey* restoredKey = nullptr; // what the restored book opens under
    QString databasePassword;
};

// Puts `restoredFile` in the place of `bookFile` in one rename: at every
// moment the book's name holds either the old book or the restored one. With
// `keepCopy`, a copy of the old book is kept first under a free ".bad" name
// beside it. With `side`, the side file comes to match the restored book, in
// an order that a kill at any moment leaves a pair the next start opens:
// - a side file not needed goes after the rename (a book under the database
//   password makes the start remove a side file beside it);
// - a side file where there was none comes before the rename (the same);
// - another program password's side file is never beside the restored book:
//   the book is brought under the database password, keeping its password's
//   verifier, renamed, the side file replaced, and the book brought under its
//   key again in one transaction of the engine. Until then the start asks for
//   the restored book's password and finishes the change, as after a cut-off
//   change of the password.
[[nodiscard]] Placed putInPlace(const QString& bookFile, const QString& restoredFile, bool keepCopy = true,
                                const SideFileChange* side = nullptr);

} // namespace BackupRestore
