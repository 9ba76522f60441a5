#pragma once

#include "Database.h"
#include "DatabaseKey.h"

#include <QString>

// The program's one database: bound to a file and key at start, connected
// once, and closed and reopened around each backup.
class DatabaseConnection final
{
public:
    DatabaseConnection() = default;
    Q_DISABLE_COPY_MOVE(DatabaseConnection)

    void bind(const QString& filePath, DatabaseKey key);
    void bind(const QString& filePath, const QString& password) { bind(filePath, DatabaseKey::passphrase(password)); }
    Database::FileKind fileKind() const { return Database::fileKindOf(m_filePath); }
    // Opens the bound file; throws DatabaseError.
    void connect();
    // Opens the bound file with another key, which becomes the bound key once
    // it has opened the file; throws DatabaseError and keeps the bound key.
    void connectWith(DatabaseKey key);
    // Encrypts the open file under `key` and proves it by opening the file
    // again with it. When the new key does not open the file, the old key
    // opens it again and DatabaseError is thrown.
    void rekey(DatabaseKey key);
    void close() { m_db.close(); }
    bool isConnected() const { return m_db.isOpen(); }
    bool usesRawKey() const { return m_key.isRaw(); }
    // A copy of the bound key, for a second connection to the same book or its backups.
    DatabaseKey key() const { return m_key.copy(); }

    const QString& filePath() const { return m_filePath; }
    Database& db() { return m_db; }
    const Database& db() const { return m_db; }

private:
    QString m_filePath;
    DatabaseKey m_key;
    Database m_db;
};
