#include "DatabaseConnection.h"

void DatabaseConnection::bind(const QString& filePath, DatabaseKey key)
{
    m_db.close();
    m_filePath = filePath;
    m_key = std::move(key);
}

void DatabaseConnection::connect()
{
    m_db.open(m_filePath, m_key);
}

void DatabaseConnection::connectWith(DatabaseKey key)
{
    m_db.open(m_filePath, key);
    m_key = std::move(key);
}

void DatabaseConnection::rekey(DatabaseKey key)
{
    QString failure;
    try {
        m_db.rekey(key);
    } catch (const DatabaseError& error) {
        failure = error.text();
    }
    // The engine's handle may have taken the new key even where the file did
    // not: only a fresh open tells which key the file is under.
    m_db.close();
    try {
        m_db.open(m_filePath, key);
        m_key = std::move(key); // the file is under the new key, whatever the engine reported
        return;
    } catch (const DatabaseError& error) {
        if (failure.isEmpty())
            failure = error.text();
    }
    m_db.open(m_filePath, m_key);
    throw DatabaseError(failure);
}
