#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// What a reader found in another program's export, before it is mapped onto
// the book: every value as the source wrote it.
struct ImportedEntry
{
    // The group's path from below the source's root, parts joined by '/';
    // empty when the source has no groups or the entry sits in none.
    QString group;
    QString title;
    QString username;
    QString password;
    QString notes;
    QStringList urls;
    // Named values the book has no field for (custom fields, a TOTP secret),
    // in the source's order.
    QList<std::pair<QString, QString>> fields;
};

struct ImportedBook
{
    QList<ImportedEntry> entries;
    // Every group the source holds, empty ones included, as paths like ImportedEntry::group.
    QStringList groups;
    // What the source had that the book cannot hold.
    qint64 attachments = 0;
    qint64 historyItems = 0;
    qint64 icons = 0;
};

// Why a file was not read. Each has its own message; nothing is written then.
enum class ImportFailure {
    None,
    Unreadable,    // the file could not be opened or read
    Empty,         // no bytes, or only a header
    TooLarge,      // beyond the size a book import reads
    UnknownFormat, // not one of the formats read
    Encoding,      // not valid in any encoding tried
    Damaged,       // the format's syntax is broken (line given where known)
    Truncated,     // the file ends inside a value or an element
    Hostile,       // a document type declaration or entity (refused unread)
    TooDeep,       // groups or elements nested beyond the limit
    ValueTooLong,  // one value beyond the limit
    TooManyEntries,
    Encrypted, // an encrypted export: the source must export it unencrypted
};

struct [[nodiscard]] ImportRead
{
    ImportedBook book;
    ImportFailure failure = ImportFailure::None;
    // The line of the file where the fault was found; 0 when unknown.
    qint64 line = 0;
    bool ok() const { return failure == ImportFailure::None; }

    static ImportRead failed(ImportFailure why, qint64 line = 0)
    {
        ImportRead read;
        read.failure = why;
        read.line = line;
        return read;
    }
};

// The bounds every reader keeps, so that memory and time stay in proportion
// to what a real book needs whatever the file holds.
struct ImportLimits
{
    qint64 fileBytes = qint64(256) << 20;
    qsizetype valueChars = qsizetype(1) << 20;
    qsizetype entries = 2'000'000;
    int groupDepth = 64;
    int elementDepth = 256;
    // A CSV row with more cells than any known layout is no password list.
    int csvColumns = 256;
};
