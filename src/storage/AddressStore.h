#pragma once

#include <QStringList>

class Database;

// The web and mail addresses of entries (tables Web_Pass and Mail_Pass).
// Every call throws DatabaseError when the engine refuses.
class AddressStore final
{
public:
    // Which of the two lists a call works on; each kind names its own table
    // from the store's fixed statements, never from text.
    enum class Kind { Web, Mail };

    explicit AddressStore(const Database& db) : m_db(db) {}

    // An entry's addresses in ascending order.
    QStringList addresses(Kind kind, qint64 entryId) const;
    QStringList webAddresses(qint64 entryId) const { return addresses(Kind::Web, entryId); }
    QStringList mailAddresses(qint64 entryId) const { return addresses(Kind::Mail, entryId); }

    // IDWebPass / IDMailPass: the id of the entry's first row holding exactly
    // this address; 0 when there is none.
    qint64 IDWebPass(const QString& address, qint64 entryId) const;
    qint64 IDMailPass(const QString& address, qint64 entryId) const;
    qint64 addressId(Kind kind, const QString& address, qint64 entryId) const;

    // True when the entry already holds this address in any mix of letter
    // case, Cyrillic included (the engine's own NOCASE folds Latin letters only).
    bool holds(Kind kind, qint64 entryId, const QString& address) const;

    // Adds an address to an entry and returns the new row's id.
    qint64 add(Kind kind, qint64 entryId, const QString& address);
    // Gives the entry's row holding `oldAddress` the text `newAddress`; false
    // when the entry holds no such row.
    bool rename(Kind kind, qint64 entryId, const QString& oldAddress, const QString& newAddress);
    // Removes the entry's row holding `address`; false when there is none.
    bool remove(Kind kind, qint64 entryId, const QString& address);
    // Removes every address of an entry, of both kinds.
    void removeAllOf(qint64 entryId);

private:
    const Database& m_db;
};
