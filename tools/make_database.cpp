// Makes the empty database delivered with the program: a SQLCipher file keyed
// with the database password, holding the program's ten tables.
#include "core/SettingsKeys.h"
#include "storage/DatabaseFile.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_database <schema.sql> <Kelmora.ABS>\n");
        return 2;
    }
    QFile schema(QString::fromLocal8Bit(argv[1]));
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_database: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString error = DatabaseFile::create(
        QString::fromLocal8Bit(argv[2]), QString::fromUtf8(Keys::DatabasePassword.defaultValue), schema.readAll());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "make_database: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
