/*
 * Runs the fixed statements of one OwnedValueTable for a given owner, binding the value, the owner
 * and the row id under the names that struct lays down. rename() and remove() first look up the
 * row's id with valueId(), so they act on the first row holding exactly that text and return false
 * when there is none. holds() reads all the owner's values and compares them in the program.
 */
#include "OwnedValueList.h"

#include "Database.h"
#include "core/Alphabet.h"

QStringList OwnedValueList::values(qint64 ownerId) const
{
    Statement select = m_db.prepare(m_table.list);
    select.bind("SVYZ", ownerId);
    QStringList values;
    int column = -1;
    while (select.next()) {
        // The column's index is looked up once, on the first row, and reused for the rest; with no
        // rows it is never looked up.
        if (column < 0)
            column = select.columnIndex(m_table.column);
        values << select.textAt(column);
    }
    return values;
}

qint64 OwnedValueList::valueId(qint64 ownerId, const QString& value) const
{
    Statement select = m_db.prepare(m_table.findId);
    select.bind("NAME", value).bind("SVYZ", ownerId);
    return select.next() ? select.integerAt(0) : 0;
}

bool OwnedValueList::holds(qint64 ownerId, const QString& value) const
{
    // Every value of the owner is read for one check, so the cost grows with the owner's number of
    // values.
    return Alphabet::containsIgnoringCase(values(ownerId), value);
}

qint64 OwnedValueList::add(qint64 ownerId, const QString& value)
{
    m_db.prepare(m_table.insert).bind("NAME", value).bind("SVYZ", ownerId).run();
    return m_db.lastInsertId();
}

bool OwnedValueList::rename(qint64 ownerId, const QString& oldValue, const QString& newValue)
{
    // Tables whose values are never renamed leave `rename` empty, so this call must not reach
    // them.
    Q_ASSERT(!m_table.rename.isEmpty());
    const qint64 id = valueId(ownerId, oldValue);
    if (id == 0)
        return false;
    m_db.prepare(m_table.rename).bind("NAME", newValue).bind("ID", id).run();
    return true;
}

bool OwnedValueList::remove(qint64 ownerId, const QString& value)
{
    const qint64 id = valueId(ownerId, value);
    if (id == 0)
        return false;
    m_db.prepare(m_table.remove).bind("NAME", id).run();
    return true;
}

void OwnedValueList::removeAllOf(qint64 ownerId)
{
    m_db.prepare(m_table.removeAll).bind("SVYZ", ownerId).run();
}
