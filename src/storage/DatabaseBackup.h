#pragma once

#include <QString>
#include <QTime>

class DatabaseConnection;

// The zip archive of the database written after every change: one member,
// "Kelmora.ABS", deflated at level 6, in the folder "BACKUP_PASS" under the
// chosen backup folder.
namespace DatabaseBackup {

inline constexpr const char* FolderName = "BACKUP_PASS";

// "BACKUP_9_5_7.zip" for 09:05:07, or the one overwritten archive.
QString archiveName(const QTime& time, bool overwriteOne);

// Writes `databaseFile` into `archivePath` (replacing any file of that name).
// Returns an empty text on success, else what went wrong.
QString writeArchive(const QString& databaseFile, const QString& archivePath);

// BUCKAP_BAZA: closes the connection, creates the backup folder (one level),
// writes the archive and opens the connection again, whatever happened.
// `parentFolder` ends with a separator. Returns an empty text on success.
QString BUCKAP_BAZA(DatabaseConnection& database, const QString& parentFolder, bool overwriteOne, const QTime& now);

} // namespace DatabaseBackup
