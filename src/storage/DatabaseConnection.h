#pragma once

#include "Database.h"

#include <QString>

// The program's one database: bound to a file and password at start, connected
// once, and closed and reopened around each backup.
class DatabaseConnection final
{
public:
    DatabaseConnection() = default;
    Q_DISABLE_COPY_MOVE(DatabaseConnection)

    void bind(const QString& filePath, const QString& password);
    bool fileExists() const;
    // Opens the bound file; throws DatabaseError.
    void connect();
    void close() { m_db.close(); }
    bool isConnected() const { return m_db.isOpen(); }

    const QString& filePath() const { return m_filePath; }
    Database& db() { return m_db; }
    const Database& db() const { return m_db; }

private:
    QString m_filePath;
    QString m_password;
    Database m_db;
};
