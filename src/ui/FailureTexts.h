#pragma once

#include "core/EventLog.h"
#include "storage/ArchiveBook.h"
#include "storage/Database.h"
#include "storage/ProgramPassword.h"

#include <QString>

#include <exception>

class FileResult;

// What the window says when a file the program shares with the user could not
// be read or written, in the interface language: the catalogue's sentence, then
// the file or folder and, where there is one, the system's reason.
namespace FailureTexts {

// A change is stored but its archive could not be written.
QString backupNotWritten(int language, const QString& folder, const QString& reason);
QString settingsNotSaved(int language, const FileResult& result);
// The day's log could not be saved, or was kept from overwriting a damaged file.
QString logNotSaved(int language, const FileResult& result, bool keptDamagedFile);
// Today's log file could not be read, or was far too large to be: where it
// was set aside, or that it was left alone.
QString damagedLog(int language, const EventLog::LoadResult& loaded, const QString& todayFile);
// The database's path names a folder, a link that cannot be resolved, or
// something else that is no file: the sentence for it, then the path.
QString databaseNotAFile(int language, Database::FileKind kind, const QString& databaseFile);
// The database password setting is empty: the settings file and the key.
QString emptyDatabasePassword(int language, const QString& settingsFile, const QString& key);
// The database does not open under its key: wrong key, empty, cut short or damaged.
// Empty when the language has no such text.
QString unreadableDatabase(int language, const QString& databaseFile);
// The general error box of an unforeseen error: a sentence in the interface
// language saying what failed and what became of the action (the disk refused
// a write and nothing stored before was lost; the database refused; the random
// source failed; anything else), then the error's own text as the detail.
QString unforeseen(int language, const std::exception& error);
// The side file of a database locked with the program password is damaged or of a newer version.
QString damagedSideFile(int language, const QString& sideFile);
// The side file of a database locked with the program password is missing; the newest archive carries it.
QString missingSideFile(int language, const QString& sideFile);
// A damaged side file beside a database without a program password: where it
// was set aside, or that it was left alone and why.
QString unneededSideFile(int language, const ProgramPassword::DamagedSideFile& damaged, const QString& sideFile);
// A backup archive refused for a look or a restore: damaged or cut short (with
// the library's or engine's words), not a book of ours, or a wrong password.
QString archiveRefused(int language, const ArchiveBook::Proved& proved, const QString& archive);

} // namespace FailureTexts
