#include "DatabaseConnection.h"

#include <QFileInfo>

void DatabaseConnection::bind(const QString& filePath, const QString& password)
{
    m_db.close();
    m_filePath = filePath;
    m_password = password;
}

bool DatabaseConnection::fileExists() const
{
    return QFileInfo(m_filePath).isFile();
}

void DatabaseConnection::connect()
{
    m_db.open(m_filePath, m_password);
}
