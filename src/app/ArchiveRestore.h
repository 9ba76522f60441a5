#pragma once

#include <QString>

class DatabaseConnection;
class PageHost;
class QWidget;

// Going back to a backup archive the user chose: its book is proved (and a
// protected one's password with it) before anything changes, the user
// confirms, the current book is kept as an archive of its own by the normal
// backup, and the archive's book takes its place (with its program password
// file) through the same step as the rescue of a damaged book.
namespace ArchiveRestore {

// `password` opens a protected archive. True when the restored book is open;
// otherwise the current book is open as it was. The user has been told.
bool run(PageHost& host, DatabaseConnection& database, QWidget* parent, const QString& archive,
         const QString& password);

} // namespace ArchiveRestore
