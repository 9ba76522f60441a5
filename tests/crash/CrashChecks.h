#pragma once

#include "BookState.h"

#include <QString>
#include <QStringList>

// The checks the runner makes on a program folder after a kill.
namespace CrashChecks {

// How the database file opened, and what it holds.
struct Observed
{
    bool opened = false;
    bool derivedKey = false; // under a key derived from the program password, else the database password
    bool integrityOk = false;
    QString integrity; // what PRAGMA integrity_check said
    QString verifier;  // BLOCK_PASS
    BookState state;   // with state.password the password that opens it or that its verifier keeps
    QStringList problems;
};

// Opens `databasePath` as the program does: with the database password, else
// with a key derived from the side file and one of `passwords`.
Observed observe(const QString& databasePath, const QString& sidePath, const QStringList& passwords);

// Empty when the archive is a valid zip with the one member Kelmora.ABS that
// opens (with the database password, or with the key its comment and one of
// `passwords` give) and passes the integrity check; else what is wrong.
QString checkArchive(const QString& path, const QStringList& passwords);

// Files of the program folder that no finished run leaves: anything but the
// program's own files, log days and archive names.
QStringList leftovers(const QString& programFolder, bool passwordSet);

// Log files that do not decode with `key`.
QStringList damagedLogs(const QString& programFolder, const QString& key);

} // namespace CrashChecks
