#pragma once

#include <QString>

class DatabaseConnection;
class PageHost;
class QWidget;

// What the window does when it finds its book damaged: it stops using the
// file, so that nothing more is written to it, names it, and offers the newest
// backup archive whose book opens under the same key and is sound. Accepted,
// the damaged file is kept beside the book and the archive's book takes its
// place in one step.
namespace DamagedBookRescue {

// `problem` is the engine's account of the damage; `backupFolder` ends with a
// separator. True when the book was restored and is open again; otherwise the
// database stays closed and the file as it was.
bool offer(PageHost& host, DatabaseConnection& database, const QString& backupFolder, QWidget* parent,
           const QString& problem);

// Whether an archive of `backupFolder` holds a sound book under the bound key:
// a book that does not open under a key its own backups open under is damaged,
// not wrongly keyed.
bool hasSoundBackup(const DatabaseConnection& database, const QString& backupFolder);

// The file that holds an archive's book while it is checked, beside the book.
inline constexpr const char* ScratchFileName = "Kelmora.ABS.restoring";

} // namespace DamagedBookRescue
