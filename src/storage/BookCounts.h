#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

class Database;

// How many groups, entries and contacts a book holds. The backup writes them
// as the comment of the archive's one member, so that the list of archives
// shows them without unpacking each book.
struct BookCounts
{
    qint64 groups = 0;
    qint64 entries = 0;
    qint64 contacts = 0;
    bool operator==(const BookCounts&) const = default;

    // Counts the rows of an open book; throws DatabaseError.
    static BookCounts of(const Database& db);

    // "KELMORA-COUNTS 1 groups=<n> entries=<n> contacts=<n>"
    QByteArray toComment() const;
    // None for anything but that exact form with counts of at most 18 digits.
    static std::optional<BookCounts> fromComment(const QByteArray& comment);
};
