#include "ChannelStore.h"

#include "Database.h"
#include "core/Alphabet.h"

namespace {

// The statements of one channel; the only place that names the tables.
struct Statements
{
    const char* column;
    QString list;
    QString findId;
    QString insert;
    QString remove;
    QString removeAll;
};

const Statements& statementsFor(ChannelStore::Channel channel)
{
    static const std::array<Statements, 5> all{{
        {"Cell_Phone", QStringLiteral("select * from CellPhone WHERE Book_CPhone=:ID_W ORDER BY Cell_Phone ASC"),
         QStringLiteral("SELECT ID_CPhone FROM CellPhone WHERE Cell_Phone = :NAME and Book_CPhone = :SVYZ"),
         QStringLiteral("INSERT INTO CellPhone (Cell_Phone, Book_CPhone) VALUES (:NAME, :SVYZ)"),
         QStringLiteral("DELETE FROM CellPhone WHERE ID_CPhone = :NAME"),
         QStringLiteral("DELETE FROM CellPhone WHERE Book_CPhone = :NAME")},
        {"Home_Phone", QStringLiteral("select * from HomePhone WHERE Book_HPhone=:ID_W ORDER BY Home_Phone ASC"),
         QStringLiteral("SELECT ID_HPhone FROM HomePhone WHERE Home_Phone = :NAME and Book_HPhone = :SVYZ"),
         QStringLiteral("INSERT INTO HomePhone (Home_Phone, Book_HPhone) VALUES (:NAME, :SVYZ)"),
         QStringLiteral("DELETE FROM HomePhone WHERE ID_HPhone = :NAME"),
         QStringLiteral("DELETE FROM HomePhone WHERE Book_HPhone = :NAME")},
        {"Work_Phone", QStringLiteral("select * from WorkPhone WHERE Book_WPhone=:ID_W ORDER BY Work_Phone ASC"),
         QStringLiteral("SELECT ID_WPhone FROM WorkPhone WHERE WORK_PHONE = :NAME and Book_WPhone = :SVYZ"),
         QStringLiteral("INSERT INTO WorkPhone (Work_Phone, Book_WPhone) VALUES (:NAME, :SVYZ)"),
         QStringLiteral("DELETE FROM WorkPhone WHERE ID_WPhone = :NAME"),
         QStringLiteral("DELETE FROM WorkPhone WHERE Book_WPhone = :NAME")},
        {"Name_Mail", QStringLiteral("select * from Mail_Book WHERE Book_Mail=:ID_W ORDER BY Name_Mail ASC"),
         QStringLiteral("SELECT ID_Mail FROM Mail_Book WHERE Name_Mail = :NAME and Book_Mail = :SVYZ"),
         QStringLiteral("INSERT INTO Mail_Book (Name_Mail, Book_Mail) VALUES (:NAME, :SVYZ)"),
         QStringLiteral("DELETE FROM Mail_Book WHERE ID_Mail = :NAME"),
         QStringLiteral("DELETE FROM Mail_Book WHERE Book_Mail = :NAME")},
        {"Name_ICQ", QStringLiteral("select * from ICQ_Book WHERE Book_ICQ=:ID_W ORDER BY Name_ICQ ASC"),
         QStringLiteral("SELECT ID_ICQ FROM ICQ_Book WHERE Name_ICQ = :NAME and Book_ICQ = :SVYZ"),
         QStringLiteral("INSERT INTO ICQ_Book (Name_ICQ, Book_ICQ) VALUES (:NAME, :SVYZ)"),
         QStringLiteral("DELETE FROM ICQ_Book WHERE ID_ICQ = :NAME"),
         QStringLiteral("DELETE FROM ICQ_Book WHERE Book_ICQ = :NAME")},
    }};
    return all[size_t(channel)];
}

} // namespace

QStringList ChannelStore::values(Channel channel, qint64 contactId) const
{
    const Statements& sql = statementsFor(channel);
    Statement select = m_db.prepare(sql.list);
    select.bind("ID_W", contactId);
    QStringList values;
    int column = -1;
    while (select.next()) {
        if (column < 0)
            column = select.columnIndex(sql.column);
        values << select.textAt(column);
    }
    return values;
}

qint64 ChannelStore::valueId(Channel channel, qint64 contactId, const QString& value) const
{
    Statement select = m_db.prepare(statementsFor(channel).findId);
    select.bind("NAME", value).bind("SVYZ", contactId);
    return select.next() ? select.integerAt(0) : 0;
}

bool ChannelStore::holds(Channel channel, qint64 contactId, const QString& value) const
{
    return Alphabet::containsIgnoringCase(values(channel, contactId), value);
}

qint64 ChannelStore::add(Channel channel, qint64 contactId, const QString& value)
{
    m_db.prepare(statementsFor(channel).insert).bind("NAME", value).bind("SVYZ", contactId).run();
    return m_db.lastInsertId();
}

bool ChannelStore::remove(Channel channel, qint64 contactId, const QString& value)
{
    const qint64 id = valueId(channel, contactId, value);
    if (id == 0)
        return false;
    m_db.prepare(statementsFor(channel).remove).bind("NAME", id).run();
    return true;
}

void ChannelStore::removeAllOf(qint64 contactId)
{
    for (Channel channel : All)
        m_db.prepare(statementsFor(channel).removeAll).bind("NAME", contactId).run();
}
