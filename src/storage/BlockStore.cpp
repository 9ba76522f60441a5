/*
 * Reads and writes the program password's verifier and its hint in table BLOCK through the
 * Database it borrows. Reads take the first row a LIMIT 1 select returns; writes aim at the lowest
 * rowid through FirstRow. storePassword inserts a row first when the table is empty, so its
 * updates have a row to change.
 */
#include "BlockStore.h"

#include "Database.h"

namespace {

QString firstRowText(const Database& db, const char* column)
{
    Statement first = db.prepare(QStringLiteral("select * from BLOCK LIMIT 1"));
    return first.next() ? first.text(column) : QString();
}

bool hasRow(const Database& db)
{
    return db.prepare(QStringLiteral("SELECT 1 FROM BLOCK LIMIT 1")).next();
}

// The first row, as the editable result of the older program saw it.
const QString FirstRow = QStringLiteral("rowid = (SELECT min(rowid) FROM BLOCK)");

} // namespace

QString BlockStore::programPassword() const
{
    return firstRowText(m_db, "BLOCK_PASS");
}

QString BlockStore::passwordHint() const
{
    // The column can be absent, and then the answer is empty without reading it.
    if (!m_db.hasColumn(QStringLiteral("BLOCK"), QStringLiteral("PODSKAZ")))
        return {};
    return firstRowText(m_db, "PODSKAZ");
}

void BlockStore::storePassword(const QString& verifier, const std::optional<QString>& hint) const
{
    if (!hasRow(m_db))
        m_db.exec(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS) VALUES (NULL)"));
    m_db.prepare(QStringLiteral("UPDATE BLOCK SET BLOCK_PASS = :PASS WHERE ") + FirstRow).bind("PASS", verifier).run();
    if (hint)
        m_db.prepare(QStringLiteral("UPDATE BLOCK SET PODSKAZ = :HINT WHERE ") + FirstRow).bind("HINT", *hint).run();
}

void BlockStore::clearPassword() const
{
    // Sets BLOCK_PASS to null in every row, not only the first.
    m_db.exec(QStringLiteral("update BLOCK set BLOCK_PASS = null"));
}

void BlockStore::clearHint() const
{
    m_db.exec(QStringLiteral("UPDATE BLOCK SET PODSKAZ = '' WHERE ") + FirstRow);
}
