/*
 * Each method prepares one statement on the shared Database against the Gruppa table, binds its
 * named parameters and either reads rows or runs it. groups() reads every row in table order, and
 * its Alphabet overload sorts that same list by name in the program. The single-value lookups read
 * at most the first matching row and give 0 when there is none. The writers return nothing, except
 * create(), which reports the id the engine gave the new row.
 */
#include "GroupStore.h"

#include "Database.h"
#include "core/Alphabet.h"

QList<GroupStore::Group> GroupStore::groups() const
{
    QList<Group> all;
    Statement select = m_db.prepare(QStringLiteral("select * from Gruppa"));
    while (select.next())
        all.append({select.integer("ID_Gruppa"), select.text("Name_Gruppa"), int(select.integer("Icon_Gruppa"))});
    return all;
}

QList<GroupStore::Group> GroupStore::groups(const Alphabet& alphabet) const
{
    QList<Group> all = groups();
    // The sort is done here by the name field, not by the engine, so the order follows `alphabet`
    // rather than the engine's collation.
    alphabet.sort(all, [](const Group& group) -> const QString& { return group.name; });
    return all;
}

qint64 GroupStore::IDGlavGruppa(const QString& name) const
{
    Statement select = m_db.prepare(QStringLiteral("SELECT ID_Gruppa FROM Gruppa WHERE Name_Gruppa = :NAME"));
    select.bind("NAME", name);
    // Only the first row is read, so with two groups of one name the engine's first match wins.
    return select.next() ? select.integer("ID_Gruppa") : 0;
}

int GroupStore::ICON_Gruppa(qint64 id) const
{
    Statement select = m_db.prepare(QStringLiteral("SELECT Icon_Gruppa FROM Gruppa WHERE ID_Gruppa = :IDGR"));
    select.bind("IDGR", id);
    // The icon column is read as a 64-bit integer and narrowed to int.
    return select.next() ? int(select.integer("Icon_Gruppa")) : 0;
}

bool GroupStore::nameTaken(const QString& name) const
{
    // Names are stored in upper case; comparing the upper-case forms catches
    // every mix of cases, Cyrillic included, which SQL's own upper() does not.
    Statement select = m_db.prepare(QStringLiteral("select * from Gruppa WHERE Name_Gruppa = :NAMES  "));
    select.bind("NAMES", name.toUpper());
    // One row is enough to answer; the rest are never stepped through.
    return select.next();
}

qint64 GroupStore::create(const QString& name, int icon)
{
    m_db.prepare(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES (:NAME, :IDIcon)"))
        .bind("NAME", name)
        .bind("IDIcon", icon)
        .run();
    // Read right after the insert on the same connection, so it is this insert's id.
    return m_db.lastInsertId();
}

void GroupStore::update(qint64 id, const QString& name, int icon)
{
    m_db.prepare(QStringLiteral("UPDATE Gruppa SET Name_Gruppa = :NAME,Icon_Gruppa = :IDIcon WHERE ID_Gruppa=:IDGR"))
        .bind("NAME", name)
        .bind("IDIcon", icon)
        .bind("IDGR", id)
        .run();
}

void GroupStore::setIcon(qint64 id, int icon)
{
    // Only the icon changes; the name stays as stored.
    m_db.prepare(QStringLiteral("UPDATE Gruppa SET Icon_Gruppa = :IDIcon WHERE ID_Gruppa=:IDGR"))
        .bind("IDIcon", icon)
        .bind("IDGR", id)
        .run();
}

void GroupStore::remove(qint64 id)
{
    // Only the Gruppa row goes; Pass rows whose Svyz_Gruppa holds this id are left as they are by
    // this call.
    m_db.prepare(QStringLiteral("delete from Gruppa where ID_Gruppa=:IDGR")).bind("IDGR", id).run();
}
