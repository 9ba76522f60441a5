#pragma once

#include "EntryList.h"

#include <QList>
#include <QString>

#include <optional>

class Alphabet;
class Database;
class Statement;

// The password entries (table Pass). Every call throws DatabaseError when the
// engine refuses.
class EntryStore final
{
public:
    struct Entry
    {
        qint64 id = 0;
        qint64 group = 0;
        QString akkaunt;
        QString logined;
        QString password;
        QString kommentariy;
        QString time; // column Clock
        QString date; // column Data
    };

    // What the exports and the printout hold of an entry; NULL stays apart from an empty text.
    struct BookRow
    {
        std::optional<QString> akkaunt;
        std::optional<QString> logined;
        std::optional<QString> password;
    };

    // What tells two entries apart for an import: the same group, account,
    // login and password make the same entry.
    struct Identity
    {
        qint64 group = 0;
        QString akkaunt;
        QString logined;
        QString password;
    };

    explicit EntryStore(const Database& db) : m_db(db) {}

    // The entries of one group (or of all groups for id 0) in the sort order:
    // 0 by account ascending in `alphabet`, 1 descending, anything else in
    // table order.
    EntryList list(int sortOrder, const Alphabet& alphabet, qint64 groupId) const;
    // The account, login and password of the entries list() gives, in the same order.
    QList<BookRow> book(int sortOrder, const Alphabet& alphabet, qint64 groupId) const;
    // One entry; an entry with id 0 when there is none.
    Entry entry(qint64 id) const;
    qint64 SKOLKO_ZAPISEY_V_GRUPPE(qint64 groupId) const;
    // The identities of all entries, in no particular order.
    QList<Identity> identities() const;
    // The number of all entries.
    qint64 countAll() const;
    // Gives every entry of one group to another.
    void moveToGroup(qint64 fromGroup, qint64 toGroup);

    // Adds an entry (its id is ignored) and returns the new row's id.
    qint64 create(const Entry& entry);
    // REDAKT_ZAPIS_PASS: the account, login, group, comment and password of
    // one entry; its creation time and date stay as they are.
    void REDAKT_ZAPIS_PASS(const QString& akkaunt, const QString& logined, qint64 entryId, qint64 groupId,
                           const QString& kommentariy, const QString& password);
    // Removes one entry's row; its addresses belong to the address store.
    void remove(qint64 entryId);

private:
    // Ids only grow, so the largest bounds the number of rows; found in the
    // table's tree without reading it through.
    qint64 largestId() const;
    static constexpr qint64 MaxReservedRows = 4'000'000;
    static constexpr qsizetype ReservedCharactersPerRow = 24;
    // The rows of one group (or of all groups for id 0) in table order.
    Statement selectInGroup(const QString& columns, qint64 groupId) const;
    const Database& m_db;
};
