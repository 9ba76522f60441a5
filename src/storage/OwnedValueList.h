#pragma once

#include <QStringList>

class Database;

// The statements of one table of values that belong to a row of another
// table: an entry's web or mail addresses, a contact's phones, e-mails or ICQ
// numbers. The stores keep these as fixed texts; no table name ever comes
// from outside. Each statement takes the value as :NAME and the owner as
// :SVYZ; `remove` takes the row's id as :NAME and `rename` as :ID.
struct OwnedValueTable
{
    const char* column;
    QString list;
    QString findId;
    QString insert;
    QString rename; // empty where the values are never renamed
    QString remove;
    QString removeAll;
};

// The values of one owner in one such table. Every call throws DatabaseError
// when the engine refuses.
class OwnedValueList final
{
public:
    OwnedValueList(const Database& db, const OwnedValueTable& table) : m_db(db), m_table(table) {}

    // The owner's values in ascending order.
    QStringList values(qint64 ownerId) const;
    // The id of the owner's first row holding exactly this value; 0 when there is none.
    qint64 valueId(qint64 ownerId, const QString& value) const;
    // True when the owner already holds this value in any mix of letter case,
    // Cyrillic included (the engine's own NOCASE folds Latin letters only).
    bool holds(qint64 ownerId, const QString& value) const;
    // Adds one value as given and returns the new row's id.
    qint64 add(qint64 ownerId, const QString& value);
    // Gives the owner's row holding `oldValue` the text `newValue`; false when there is none.
    bool rename(qint64 ownerId, const QString& oldValue, const QString& newValue);
    // Removes the owner's row holding `value`; false when there is none.
    bool remove(qint64 ownerId, const QString& value);
    void removeAllOf(qint64 ownerId);

private:
    const Database& m_db;
    const OwnedValueTable& m_table;
};
