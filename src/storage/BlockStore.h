#pragma once

#include <QString>

#include <optional>

class Database;

// The one-row table BLOCK: what checks the program password, and its hint.
class BlockStore final
{
public:
    explicit BlockStore(const Database& db) : m_db(db) {}

    // BLOCK_PASS of the first row; empty when the table has no row or a null.
    QString programPassword() const;
    // PODSKAZ of the first row; empty when the table has no row, a null, or
    // no such column (a file of the older program before its first start).
    QString passwordHint() const;

    // Writes BLOCK_PASS, and PODSKAZ when a hint is given, into the first row;
    // a table without a row gets one.
    void storePassword(const QString& verifier, const std::optional<QString>& hint) const;
    void clearPassword() const;
    void clearHint() const;

private:
    const Database& m_db;
};
