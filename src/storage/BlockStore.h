#pragma once

#include <QString>

class Database;

// The one-row table BLOCK: the program password and its hint.
class BlockStore final
{
public:
    explicit BlockStore(const Database& db) : m_db(db) {}

    // BLOCK_PASS of the first row; empty when the table has no row or a null.
    QString programPassword() const;
    // PODSKAZ of the first row; empty when the table has no row or a null.
    QString passwordHint() const;

private:
    const Database& m_db;
};
