// Makes a large password book for measuring the real program: a database file
// made from the program's schema and filled through the program's own stores
// (groups, entries with a web address each), in one transaction.
//   make_bench_book <schema.sql> <Kelmora.ABS> <entries> <groups>
// Zero entries and zero groups give the empty database of the same schema.
#include "core/SettingsKeys.h"
#include "storage/AddressStore.h"
#include "storage/Database.h"
#include "storage/DatabaseFile.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"
#include "storage/Transaction.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_bench_book <schema.sql> <Kelmora.ABS> <entries> <groups>\n");
        return 2;
    }
    const int entries = std::atoi(argv[3]);
    const int groups = std::atoi(argv[4]);
    if (entries < 0 || groups < 0 || (entries > 0 && groups == 0)) {
        std::fprintf(stderr, "make_bench_book: entries need at least one group\n");
        return 2;
    }
    QFile schema(QString::fromLocal8Bit(argv[1]));
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_bench_book: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString password = QString::fromUtf8(Keys::DatabasePassword.defaultValue);
    const QString error = DatabaseFile::create(path, password, schema.readAll());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "make_bench_book: %s\n", qPrintable(error));
        return 1;
    }
    try {
        Database db;
        db.open(path, password);
        Transaction transaction(db);
        GroupStore groupStore(db);
        QList<qint64> groupIds;
        for (int g = 1; g <= groups; ++g)
            groupIds << groupStore.create((g % 2 ? QStringLiteral("ГРУППА %1") : QStringLiteral("Group %1")).arg(g),
                                          g % 184);
        // Half the accounts in Latin, half in Cyrillic letters, in both
        // cases, many sharing a beginning.
        static const QStringList latin = {QStringLiteral("mail"), QStringLiteral("Bank"), QStringLiteral("shop"),
                                          QStringLiteral("Forum")};
        static const QStringList cyrillic = {QStringLiteral("почта"), QStringLiteral("Банк"), QStringLiteral("игры"),
                                             QStringLiteral("Форум")};
        QRandomGenerator random(4711);
        EntryStore entryStore(db);
        AddressStore addresses(db);
        for (int e = 0; e < entries; ++e) {
            const QStringList& stems = e % 2 ? cyrillic : latin;
            const QString stem = stems[random.bounded(int(stems.size()))];
            const qint64 id = entryStore.create({.group = groupIds[e % groups],
                                                 .akkaunt = stem + QString::number(random.bounded(1000000)),
                                                 .logined = QStringLiteral("user%1").arg(e),
                                                 .password = QStringLiteral("pw%1").arg(random.generate()),
                                                 .kommentariy = QStringLiteral("comment for entry %1").arg(e),
                                                 .time = QStringLiteral("10:00:00"),
                                                 .date = QStringLiteral("13.12.2026")});
            addresses.add(AddressStore::Kind::Web, id, QStringLiteral("https://site%1.example").arg(e));
        }
        transaction.commit();
    } catch (const DatabaseError& failure) {
        std::fprintf(stderr, "make_bench_book: %s\n", qPrintable(failure.text()));
        return 1;
    }
    return 0;
}
