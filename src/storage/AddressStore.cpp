#include "AddressStore.h"

#include "Database.h"
#include "core/Alphabet.h"

namespace {

// The statements of one kind of address; the only place that names the tables.
struct Statements
{
    const char* column;
    QString list;
    QString findId;
    QString insert;
    QString update;
    QString remove;
    QString removeAll;
};

const Statements& statementsFor(AddressStore::Kind kind)
{
    static const Statements web{
        "Name_Web",
        QStringLiteral("select * from Web_Pass WHERE SvyzW_Pass=:ID_W ORDER BY Name_Web ASC"),
        QStringLiteral("SELECT ID_Web FROM Web_Pass WHERE Name_Web = :NAME and SvyzW_Pass = :SVYZ"),
        QStringLiteral("INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES (:NAME, :SVYZ)"),
        QStringLiteral("UPDATE Web_Pass SET Name_Web = :NAME WHERE ID_Web=:IDWEB"),
        QStringLiteral("DELETE FROM Web_Pass WHERE ID_Web = :NAME"),
        QStringLiteral("DELETE FROM Web_Pass WHERE SvyzW_Pass = :SVYZ")};
    static const Statements mail{
        "Name_Mail",
        QStringLiteral("select * from Mail_Pass WHERE SvyzM_Pass=:ID_W ORDER BY Name_Mail ASC"),
        QStringLiteral("SELECT ID_Mail FROM Mail_Pass WHERE Name_Mail = :NAME and SvyzM_Pass = :SVYZ"),
        QStringLiteral("INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES (:NAME, :SVYZ)"),
        QStringLiteral("UPDATE Mail_Pass SET Name_Mail = :NAME WHERE ID_Mail=:IDWEB"),
        QStringLiteral("DELETE FROM Mail_Pass WHERE ID_Mail = :NAME"),
        QStringLiteral("DELETE FROM Mail_Pass WHERE SvyzM_Pass = :SVYZ")};
    return kind == AddressStore::Kind::Web ? web : mail;
}

} // namespace

QStringList AddressStore::addresses(Kind kind, qint64 entryId) const
{
    const Statements& sql = statementsFor(kind);
    Statement select = m_db.prepare(sql.list);
    select.bind("ID_W", entryId);
    QStringList values;
    while (select.next())
        values << select.text(sql.column);
    return values;
}

qint64 AddressStore::addressId(Kind kind, const QString& address, qint64 entryId) const
{
    Statement select = m_db.prepare(statementsFor(kind).findId);
    select.bind("NAME", address).bind("SVYZ", entryId);
    return select.next() ? select.integerAt(0) : 0;
}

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
    return Alphabet::containsIgnoringCase(addresses(kind, entryId), address);
}

qint64 AddressStore::add(Kind kind, qint64 entryId, const QString& address)
{
    m_db.prepare(statementsFor(kind).insert).bind("NAME", address).bind("SVYZ", entryId).run();
    return m_db.lastInsertId();
}

bool AddressStore::rename(Kind kind, qint64 entryId, const QString& oldAddress, const QString& newAddress)
{
    const qint64 id = addressId(kind, oldAddress, entryId);
    if (id == 0)
        return false;
    m_db.prepare(statementsFor(kind).update).bind("NAME", newAddress).bind("IDWEB", id).run();
    return true;
}

bool AddressStore::remove(Kind kind, qint64 entryId, const QString& address)
{
    const qint64 id = addressId(kind, address, entryId);
    if (id == 0)
        return false;
    m_db.prepare(statementsFor(kind).remove).bind("NAME", id).run();
    return true;
}

void AddressStore::removeAllOf(qint64 entryId)
{
    for (Kind kind : {Kind::Web, Kind::Mail})
        m_db.prepare(statementsFor(kind).removeAll).bind("SVYZ", entryId).run();
}
