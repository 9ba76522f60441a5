#include "EntryStore.h"

#include "Database.h"

QString EntryStore::listStatement(int sortOrder, bool oneGroup)
{
    if (oneGroup) {
        switch (sortOrder) {
        case 0: return QStringLiteral("select * from Pass WHERE Svyz_Gruppa=:NAME ORDER BY Akkaunt ASC");
        case 1: return QStringLiteral("select * from Pass WHERE Svyz_Gruppa=:NAME ORDER BY Akkaunt DESC");
        default: return QStringLiteral("select * from Pass WHERE Svyz_Gruppa=:NAME");
        }
    }
    switch (sortOrder) {
    case 0: return QStringLiteral("select * from Pass ORDER BY Akkaunt ASC");
    case 1: return QStringLiteral("select * from Pass ORDER BY Akkaunt DESC");
    default: return QStringLiteral("select * from Pass ");
    }
}

QList<EntryStore::ListRow> EntryStore::list(int sortOrder, qint64 groupId) const
{
    Statement select = m_db.prepare(listStatement(sortOrder, groupId != 0));
    if (groupId != 0)
        select.bind("NAME", groupId);
    QList<ListRow> rows;
    int id = -1;
    int akkaunt = -1;
    while (select.next()) {
        if (id < 0) {
            id = select.columnIndex("ID_Pass");
            akkaunt = select.columnIndex("Akkaunt");
        }
        rows.append({select.integerAt(id), select.textAt(akkaunt)});
    }
    return rows;
}

EntryStore::Entry EntryStore::entry(qint64 id) const
{
    Statement select = m_db.prepare(QStringLiteral("select * from Pass WHERE ID_Pass = :ID"));
    select.bind("ID", id);
    if (!select.next())
        return {};
    return {select.integer("ID_Pass"), select.integer("Svyz_Gruppa"), select.text("Akkaunt"), select.text("Logined"),
            select.text("Password"),   select.text("Kommentariy"),    select.text("Clock"),   select.text("Data")};
}

qint64 EntryStore::SKOLKO_ZAPISEY_V_GRUPPE(qint64 groupId) const
{
    Statement count = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM Pass WHERE  Svyz_Gruppa = :CHISLO"));
    count.bind("CHISLO", groupId);
    return count.next() ? count.integerAt(0) : 0;
}

qint64 EntryStore::countAll() const
{
    Statement count = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM Pass"));
    return count.next() ? count.integerAt(0) : 0;
}

void EntryStore::moveToGroup(qint64 fromGroup, qint64 toGroup) const
{
    m_db.prepare(QStringLiteral("UPDATE Pass SET Svyz_Gruppa=:NAME  WHERE Svyz_Gruppa=:IDGR"))
        .bind("NAME", toGroup)
        .bind("IDGR", fromGroup)
        .run();
}
