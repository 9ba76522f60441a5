/*
 * Gives each channel the fixed statements for its own table and hands them to OwnedValueList,
 * which runs the queries. Every public method builds a fresh OwnedValueList for its one call, so
 * the store keeps no state beyond the Database it borrows. No table name is built from input,
 * which keeps every statement fixed text. removeAllOf goes through the channels in the order of
 * All.
 */
#include "ChannelStore.h"

#include "OwnedValueList.h"

namespace {

// The only place that names the channel tables.
const OwnedValueTable& tableOf(ChannelStore::Channel channel)
{
    // Built once, on first use. The entries follow the enum's order, because tableOf indexes by
    // the channel's value: CellPhone is 0 and Icq is 4. Each entry holds the value column, an
    // ascending list of a contact's values, a look-up of one value's id, an insert, an empty
    // statement, a delete of one row by id, and a delete of all of a contact's rows.
    static const std::array<OwnedValueTable, 5> all{{
        {"Cell_Phone", QStringLiteral("select * from CellPhone WHERE Book_CPhone=:SVYZ ORDER BY Cell_Phone ASC"),
         QStringLiteral("SELECT ID_CPhone FROM CellPhone WHERE Cell_Phone = :NAME and Book_CPhone = :SVYZ"),
         QStringLiteral("INSERT INTO CellPhone (Cell_Phone, Book_CPhone) VALUES (:NAME, :SVYZ)"), QString(),
         QStringLiteral("DELETE FROM CellPhone WHERE ID_CPhone = :NAME"),
         QStringLiteral("DELETE FROM CellPhone WHERE Book_CPhone = :SVYZ")},
        {"Home_Phone", QStringLiteral("select * from HomePhone WHERE Book_HPhone=:SVYZ ORDER BY Home_Phone ASC"),
         QStringLiteral("SELECT ID_HPhone FROM HomePhone WHERE Home_Phone = :NAME and Book_HPhone = :SVYZ"),
         QStringLiteral("INSERT INTO HomePhone (Home_Phone, Book_HPhone) VALUES (:NAME, :SVYZ)"), QString(),
         QStringLiteral("DELETE FROM HomePhone WHERE ID_HPhone = :NAME"),
         QStringLiteral("DELETE FROM HomePhone WHERE Book_HPhone = :SVYZ")},
        {"Work_Phone", QStringLiteral("select * from WorkPhone WHERE Book_WPhone=:SVYZ ORDER BY Work_Phone ASC"),
         QStringLiteral("SELECT ID_WPhone FROM WorkPhone WHERE WORK_PHONE = :NAME and Book_WPhone = :SVYZ"),
         QStringLiteral("INSERT INTO WorkPhone (Work_Phone, Book_WPhone) VALUES (:NAME, :SVYZ)"), QString(),
         QStringLiteral("DELETE FROM WorkPhone WHERE ID_WPhone = :NAME"),
         QStringLiteral("DELETE FROM WorkPhone WHERE Book_WPhone = :SVYZ")},
        {"Name_Mail", QStringLiteral("select * from Mail_Book WHERE Book_Mail=:SVYZ ORDER BY Name_Mail ASC"),
         QStringLiteral("SELECT ID_Mail FROM Mail_Book WHERE Name_Mail = :NAME and Book_Mail = :SVYZ"),
         QStringLiteral("INSERT INTO Mail_Book (Name_Mail, Book_Mail) VALUES (:NAME, :SVYZ)"), QString(),
         QStringLiteral("DELETE FROM Mail_Book WHERE ID_Mail = :NAME"),
         QStringLiteral("DELETE FROM Mail_Book WHERE Book_Mail = :SVYZ")},
        {"Name_ICQ", QStringLiteral("select * from ICQ_Book WHERE Book_ICQ=:SVYZ ORDER BY Name_ICQ ASC"),
         QStringLiteral("SELECT ID_ICQ FROM ICQ_Book WHERE Name_ICQ = :NAME and Book_ICQ = :SVYZ"),
         QStringLiteral("INSERT INTO ICQ_Book (Name_ICQ, Book_ICQ) VALUES (:NAME, :SVYZ)"), QString(),
         QStringLiteral("DELETE FROM ICQ_Book WHERE ID_ICQ = :NAME"),
         QStringLiteral("DELETE FROM ICQ_Book WHERE Book_ICQ = :SVYZ")},
    }};
    // The index is unchecked: each of the five enum values maps to its own position, and only
    // those values reach here.
    return all[size_t(channel)];
}

} // namespace

// Each call here uses one channel's table only.
QStringList ChannelStore::values(Channel channel, qint64 contactId) const
{
    return OwnedValueList(m_db, tableOf(channel)).values(contactId);
}

qint64 ChannelStore::valueId(Channel channel, qint64 contactId, const QString& value) const
{
    return OwnedValueList(m_db, tableOf(channel)).valueId(contactId, value);
}

bool ChannelStore::holds(Channel channel, qint64 contactId, const QString& value) const
{
    return OwnedValueList(m_db, tableOf(channel)).holds(contactId, value);
}

qint64 ChannelStore::add(Channel channel, qint64 contactId, const QString& value)
{
    return OwnedValueList(m_db, tableOf(channel)).add(contactId, value);
}

bool ChannelStore::remove(Channel channel, qint64 contactId, const QString& value)
{
    return OwnedValueList(m_db, tableOf(channel)).remove(contactId, value);
}

void ChannelStore::removeAllOf(qint64 contactId)
{
    // One delete per channel table, in the order of All. If one throws, the earlier tables are
    // already cleared unless the caller's transaction rolls them back.
    for (Channel channel : All)
        OwnedValueList(m_db, tableOf(channel)).removeAllOf(contactId);
}
