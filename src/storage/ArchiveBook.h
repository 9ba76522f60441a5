#pragma once

#include "BookCounts.h"
#include "DatabaseKey.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

// The book a backup archive holds, unpacked beside the archives only while it
// is read: proved before it may replace the current book, counted for the
// list, or read for a look that changes nothing.
namespace ArchiveBook {

// The files that hold one archive's book while it is counted or looked into,
// in the backup folder.
inline constexpr const char* CountingFileName = "Kelmora.ABS.counting";
inline constexpr const char* LookingFileName = "Kelmora.ABS.looking";

// Whether the archive's comment holds the side file of a program password:
// its book opens only under the key derived from that password.
bool isProtected(const QString& archivePath);

enum class Failure {
    None,
    Damaged,       // cut short, a damaged member or page, or a comment that is no side file
    Foreign,       // not a book of ours, or under another database password
    WrongPassword, // the password does not open a protected book, or is not the one its book keeps
};

struct Proved
{
    Failure failure = Failure::None;
    QString reason;       // the library's or the engine's words where it has them
    DatabaseKey key;      // what the book opened under
    QByteArray sideFile;  // the archive's comment when its book is under a program password
    bool needsPassword{}; // the book keeps a program password (in its side file or BLOCK_PASS)
    bool ok() const { return failure == Failure::None; }
};

// Unpacks the book of `archivePath` into `scratchFile` (readable by its owner
// only) and proves it a sound book of ours: it opens under the database
// password, or, for a protected archive, under the key `password` gives with
// the side file of its comment; a book that keeps a program password of the
// older kind must be given it as well. On failure `scratchFile` is removed.
// A protected archive costs one key derivation.
Proved prove(const QString& archivePath, const QString& scratchFile, const QString& databasePassword,
             const QString& password);

// What the list of archives shows beside an archive's name, time and size.
struct Summary
{
    // None when the archive holds no counts and its book cannot be counted.
    std::optional<BookCounts> counts;
    bool isProtected = false;
};
// The counts the backup stored with the archive, or else those of its book
// unpacked into `scratchFile` when it opens under the database password. The
// scratch file is gone afterwards, whatever happened.
Summary summaryOf(const QString& archivePath, const QString& scratchFile, const QString& databasePassword);

struct Entry
{
    QString account;
    QString login;
    QStringList webAddresses;
    QStringList mailAddresses;
};
struct Group
{
    QString name;
    QList<Entry> entries;
};
// The groups of an open book with their entries (no passwords), in the order of their names.
QList<Group> contentsOf(const Database& db);

} // namespace ArchiveBook
