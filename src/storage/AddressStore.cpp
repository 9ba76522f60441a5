/*
 * Implements AddressStore by handing each call to a temporary OwnedValueList built for that call
 * on the database and the statements of the chosen kind's table. The web and mail tables differ
 * only in their table and column names. Each Kind therefore maps to one OwnedValueTable of the
 * same shape: the value column, then the statements to list, find, insert, rename, delete one row
 * and delete all rows of an entry.
 */
#include "AddressStore.h"

#include "OwnedValueList.h"

namespace {

// The only place that names the address tables.
const OwnedValueTable& tableOf(AddressStore::Kind kind)
{
    // Function-local statics are built once, on first use, and the language makes that
    // initialisation thread-safe.
    static const OwnedValueTable web{
        "Name_Web",
        QStringLiteral("select * from Web_Pass WHERE SvyzW_Pass=:SVYZ ORDER BY Name_Web ASC"),
        QStringLiteral("SELECT ID_Web FROM Web_Pass WHERE Name_Web = :NAME and SvyzW_Pass = :SVYZ"),
        QStringLiteral("INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES (:NAME, :SVYZ)"),
        QStringLiteral("UPDATE Web_Pass SET Name_Web = :NAME WHERE ID_Web=:ID"),
        QStringLiteral("DELETE FROM Web_Pass WHERE ID_Web = :NAME"),
        QStringLiteral("DELETE FROM Web_Pass WHERE SvyzW_Pass = :SVYZ")};
    static const OwnedValueTable mail{
        "Name_Mail",
        QStringLiteral("select * from Mail_Pass WHERE SvyzM_Pass=:SVYZ ORDER BY Name_Mail ASC"),
        QStringLiteral("SELECT ID_Mail FROM Mail_Pass WHERE Name_Mail = :NAME and SvyzM_Pass = :SVYZ"),
        QStringLiteral("INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES (:NAME, :SVYZ)"),
        QStringLiteral("UPDATE Mail_Pass SET Name_Mail = :NAME WHERE ID_Mail=:ID"),
        QStringLiteral("DELETE FROM Mail_Pass WHERE ID_Mail = :NAME"),
        QStringLiteral("DELETE FROM Mail_Pass WHERE SvyzM_Pass = :SVYZ")};
    // Any kind other than Web reads the mail table.
    return kind == AddressStore::Kind::Web ? web : mail;
}

} // namespace

QStringList AddressStore::addresses(Kind kind, qint64 entryId) const
{
    return OwnedValueList(m_db, tableOf(kind)).values(entryId);
}

qint64 AddressStore::addressId(Kind kind, const QString& address, qint64 entryId) const
{
    return OwnedValueList(m_db, tableOf(kind)).valueId(entryId, address);
}

// IDWebPass and IDMailPass take the address before the entry id, the reverse of the order in the
// calls they forward to.
qint64 AddressStore::IDWebPass(const QString& address, qint64 entryId) const
{
    return addressId(Kind::Web, address, entryId);
}

qint64 AddressStore::IDMailPass(const QString& address, qint64 entryId) const
{
    return addressId(Kind::Mail, address, entryId);
}

bool AddressStore::holds(Kind kind, qint64 entryId, const QString& address) const
{
    return OwnedValueList(m_db, tableOf(kind)).holds(entryId, address);
}

qint64 AddressStore::add(Kind kind, qint64 entryId, const QString& address)
{
    return OwnedValueList(m_db, tableOf(kind)).add(entryId, address);
}

bool AddressStore::rename(Kind kind, qint64 entryId, const QString& oldAddress, const QString& newAddress)
{
    return OwnedValueList(m_db, tableOf(kind)).rename(entryId, oldAddress, newAddress);
}

bool AddressStore::remove(Kind kind, qint64 entryId, const QString& address)
{
    return OwnedValueList(m_db, tableOf(kind)).remove(entryId, address);
}

void AddressStore::removeAllOf(qint64 entryId)
{
    // Clears the web table first; if that call throws, the loop stops and the entry's mail rows
    // stay in place.
    for (Kind kind : {Kind::Web, Kind::Mail})
        OwnedValueList(m_db, tableOf(kind)).removeAllOf(entryId);
}
