/*
 * Opens a transaction, or a named savepoint when the connection is already inside one, and ends it
 * by commit() or, failing that, by rollback in the destructor. A non-null m_db marks the
 * transaction as still open: commit and rollback clear it, and a move hands it over to the target.
 */
#include "Transaction.h"

#include "Database.h"

#include <sqlite3.h>

#include <utility>

namespace {

bool insideTransaction(const Database& db)
{
    // Autocommit is off only while a transaction is open, so a zero result means one is open; a
    // null handle counts as none.
    return db.handle() && !sqlite3_get_autocommit(db.handle());
}

} // namespace

Transaction::Transaction(const Database& db) : m_db(&db), m_nested(insideTransaction(db))
{
    try {
        db.exec(m_nested ? QStringLiteral("SAVEPOINT kelmora_change") : QStringLiteral("BEGIN"));
    } catch (...) {
        m_db = nullptr;
        throw;
    }
}

Transaction::~Transaction()
{
    rollback();
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_nested(other.m_nested)
{
}

Transaction& Transaction::operator=(Transaction&& other) noexcept
{
    if (this != &other) {
        rollback();
        m_nested = other.m_nested;
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

void Transaction::commit()
{
    if (!m_db)
        throw DatabaseError(QStringLiteral("No transaction to commit."));
    m_db->exec(m_nested ? QStringLiteral("RELEASE kelmora_change") : QStringLiteral("COMMIT"));
    // Cleared only once exec returns: when COMMIT or RELEASE throws, m_db stays set and the
    // destructor rolls back.
    m_db = nullptr;
}

void Transaction::rollback() noexcept
{
    if (!m_db)
        return;
    // Cleared before undoing, so a second call, or the destructor after this call, does nothing.
    const Database& db = *std::exchange(m_db, nullptr);
    // Some failures (a full disk, an interrupt) end the transaction inside the
    // engine already; there is nothing left to undo then.
    if (!insideTransaction(db))
        return;
    // ROLLBACK TO undoes the savepoint's work but leaves it open; RELEASE then removes it, and the
    // outer transaction carries on.
    const char* undo = m_nested ? "ROLLBACK TO kelmora_change; RELEASE kelmora_change" : "ROLLBACK";
    sqlite3_exec(db.handle(), undo, nullptr, nullptr, nullptr);
}
