/*
 * Creates a fresh SQLCipher database in three steps: an empty file with private permissions, then
 * SQLite opens it, takes the password's UTF-8 bytes as its key and runs the schema SQL. Any
 * failure after the empty file exists tries to remove that file and returns the error text.
 */
#include "DatabaseFile.h"

#include "core/PrivateFiles.h"

#include <QFile>

#include <sqlite3.h>

namespace DatabaseFile {

QString create(const QString& path, const QString& password, const QByteArray& schemaSql)
{
    // SQLite keeps the mode of a file it finds: start from an empty private one.
    QFile empty(path);
    if (empty.exists() && !empty.remove())
        return QStringLiteral("%1: %2").arg(path, empty.errorString());
    if (!empty.open(QIODevice::WriteOnly) || !empty.setPermissions(PrivateFiles::FileMode))
        return QStringLiteral("%1: %2").arg(path, empty.errorString());
    empty.close();
    sqlite3* db = nullptr;
    const QByteArray nativePath = path.toUtf8();
    // SQLite can hand back a handle even when opening fails, so it is closed on this path too.
    if (sqlite3_open_v2(nativePath.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("Cannot create %1").arg(path);
    }
    const QByteArray key = password.toUtf8();
    char* error = nullptr;
    QString result;
    if (sqlite3_key(db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK ||
        sqlite3_exec(db, schemaSql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        result = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    sqlite3_close(db);
    if (!result.isEmpty() && !QFile::remove(path))
        result += QStringLiteral(" (the unfinished file %1 could not be removed)").arg(path);
    return result;
}

} // namespace DatabaseFile
