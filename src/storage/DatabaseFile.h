#pragma once

#include <QString>

// Makes a new database file keyed with `password` and holding the tables of
// `schemaSql`. Only the build tool and tests make databases; the program
// itself never does. Returns an empty text on success, else the error.
namespace DatabaseFile {
QString create(const QString& path, const QString& password, const QByteArray& schemaSql);
} // namespace DatabaseFile
