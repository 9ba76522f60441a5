#include "AddressStore.h"

#include "Database.h"

namespace {

QStringList column(const Database& db, const QString& sql, const char* name, qint64 entryId)
{
    Statement select = db.prepare(sql);
    select.bind("ID_W", entryId);
    QStringList values;
    while (select.next())
        values << select.text(name);
    return values;
}

} // namespace

QStringList AddressStore::webAddresses(qint64 entryId) const
{
    return column(m_db, QStringLiteral("select * from Web_Pass WHERE SvyzW_Pass=:ID_W ORDER BY Name_Web ASC"),
                  "Name_Web", entryId);
}

QStringList AddressStore::mailAddresses(qint64 entryId) const
{
    return column(m_db, QStringLiteral("select * from Mail_Pass WHERE SvyzM_Pass=:ID_W ORDER BY Name_Mail ASC"),
                  "Name_Mail", entryId);
}
