#pragma once

class Database;

// One transaction on a database: begun when made, rolled back when it goes out
// of scope unless commit() succeeded, so that a change writing several rows is
// stored whole or not at all. Made inside another transaction it becomes a
// savepoint of it, so that a routine that guards its own rows can also run as
// part of a larger change. Move-only; a moved-from transaction does nothing.
class Transaction final
{
public:
    // Begins the transaction; throws DatabaseError when the engine refuses.
    explicit Transaction(const Database& db);
    ~Transaction();

    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the change lasting; throws DatabaseError (with the engine's text)
    // when it cannot, and the destructor then undoes it.
    void commit();
    bool isActive() const { return m_db != nullptr; }

private:
    void rollback() noexcept;

    const Database* m_db;
    bool m_nested = false;
};
