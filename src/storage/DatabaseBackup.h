#pragma once

#include <QByteArray>
#include <QString>
#include <QTime>

class DatabaseConnection;

// The zip archive of the database written after every change: one member,
// "Kelmora.ABS", deflated at level 6, in the folder "BACKUP_PASS" under the
// chosen backup folder.
namespace DatabaseBackup {

inline constexpr const char* FolderName = "BACKUP_PASS";

// What became of one backup.
struct Result
{
    QString folder;       // the archive's folder, ending with '/'
    QString archiveError; // why the archive was not written, in the system's words; empty when written
    QString reopenError;  // the engine's text when the database did not open again
    bool ok() const { return archiveError.isEmpty() && reopenError.isEmpty(); }
};

// "BACKUP_9_5_7.zip" for 09:05:07, or the one overwritten archive.
QString archiveName(const QTime& time, bool overwriteOne);

// The backup folder under a chosen parent folder (which ends with a separator).
QString folderUnder(const QString& parentFolder);

// Writes `databaseFile` into `archivePath` (replacing any file of that name).
// Returns an empty text on success, else the reason it failed: the system's
// error text where the system refused, else the archive library's.
// `comment` becomes the archive's comment: the side file of a database under
// a program password, so that every archive can be opened on its own.
// `bookComment` becomes the comment of the member (BookCounts::toComment()).
[[nodiscard]] QString writeArchive(const QString& databaseFile, const QString& archivePath,
                                   const QByteArray& comment = {}, const QByteArray& bookComment = {});

// An archive write that was cut off (the program killed) leaves the archive
// library's temporary file beside the archive: our archive name followed by
// a dot and six digits or small Latin letters. Removes such files from `folder` and
// nothing else; returns how many were removed.
int removeLeftovers(const QString& folder);

// Whether `fileName` is a name archiveName() gives.
bool isArchiveName(const QString& fileName);

// Keeps the newest `keep` archives of `folder` (by modification time) and
// removes the older ones; `justWritten` (a file name) is always kept and
// counts among them. Only names archiveName() gives are touched; `keep` 0 or
// less keeps everything. Returns how many were removed.
int removeOldArchives(const QString& folder, int keep, const QString& justWritten);

// BUCKAP_BAZA: creates the backup folder (one level), removes leftovers of
// cut-off backups and writes the archive of the database file. An open
// connection with no transaction open stays open; otherwise the connection is
// closed (ending any open transaction) and opened again, whatever happened.
// `parentFolder` ends with a separator.
[[nodiscard]] Result BUCKAP_BAZA(DatabaseConnection& database, const QString& parentFolder, bool overwriteOne,
                                 const QTime& now, const QByteArray& comment = {});

} // namespace DatabaseBackup
