#pragma once

#include <QStringList>

class Database;

// The web and mail addresses of entries (tables Web_Pass and Mail_Pass).
class AddressStore final
{
public:
    explicit AddressStore(const Database& db) : m_db(db) {}

    // An entry's addresses in ascending order.
    QStringList webAddresses(qint64 entryId) const;
    QStringList mailAddresses(qint64 entryId) const;

private:
    const Database& m_db;
};
