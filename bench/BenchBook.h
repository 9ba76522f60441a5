/*
 * Builds one filled password book per process and keeps it open for the benchmarks. The first call
 * to book() runs the Book constructor, which creates the database in the ProgramFolder, writes
 * every group and entry through a Database inside a single transaction, and closes it. Only then
 * does it bind and connect the shared DatabaseConnection to the finished file. The functions
 * entries() and groups() read the environment again on each call, so every count in the
 * constructor follows the same variable.
 */
#pragma once

// The password book the benchmarks measure: 100,000 entries, or as many as
// KELMORA_BENCH_ENTRIES says, 500 to a group, half the accounts in Latin and
// half in Cyrillic letters, in a fresh program folder, made once per process.
#include "TestSupport.h"

#include "core/SettingsKeys.h"
#include "storage/Database.h"
#include "storage/DatabaseConnection.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace BenchBook {

inline int entries()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so unset,
    // junk, zero and negative values all fall back to 100000.
    const int asked = qEnvironmentVariableIntValue("KELMORA_BENCH_ENTRIES");
    return asked > 0 ? asked : 100000;
}

inline int groups()
{
    // Integer division gives 100000 entries 200 groups and 1200 entries 2 groups. Fewer than 500
    // entries would give 0, so the floor of 1 keeps the later modulo from dividing by zero.
    return std::max(1, entries() / 500);
}

inline QString password()
{
    return QString::fromUtf8(Keys::DatabasePassword.defaultValue);
}

struct Book
{
    ProgramFolder folder;
    DatabaseConnection connection;

    Book()
    {
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), password());
        db.exec(QStringLiteral("BEGIN"));
        // Groups are numbered g = 1 to groups(): odd g gets the Cyrillic name and even g the Latin
        // one.
        for (int g = 1; g <= groups(); ++g)
            db.prepare(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES (:N, :I)"))
                .bind("N", (g % 2 ? QStringLiteral("ГРУППА %1") : QStringLiteral("GROUP %1")).arg(g))
                .bind("I", g % 184)
                .run();
        // The fixed seed makes every run produce the same accounts and passwords.
        QRandomGenerator random(4711);
        Statement insert = db.prepare(
            QStringLiteral("INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) "
                           "VALUES (:G, :A, :L, :P, :K, '10:00:00', '13.12.2026')"));
        static const QStringList latin = {QStringLiteral("mail"), QStringLiteral("Bank"), QStringLiteral("shop"),
                                          QStringLiteral("Forum")};
        static const QStringList cyrillic = {QStringLiteral("почта"), QStringLiteral("Банк"), QStringLiteral("игры"),
                                             QStringLiteral("Форум")};
        // Even entries take Latin stems and odd entries Cyrillic ones. Group 1 + e % groups()
        // deals the entries round robin over the g range above, so with 200 groups entries 0 and
        // 200 both land in group 1.
        for (int e = 0; e < entries(); ++e) {
            const QStringList& stems = e % 2 ? cyrillic : latin;
            insert.bind("G", 1 + e % groups())
                .bind("A", stems[random.bounded(int(stems.size()))] + QString::number(random.bounded(1000000)))
                .bind("L", QStringLiteral("user%1").arg(e))
                .bind("P", QStringLiteral("pw%1").arg(random.generate()))
                .bind("K", QStringLiteral("comment for entry %1").arg(e))
                .run();
            // The statement is reset so the same prepared insert can run again with the next
            // entry's bindings.
            insert.reset();
        }
        db.exec(QStringLiteral("COMMIT"));
        db.close();
        // The connection opens the file only after COMMIT and close, so it sees the whole book.
        connection.bind(folder.databasePath(), password());
        connection.connect();
    }
};

inline Book& book()
{
    // This is a function-local static: it is built on the first call, with initialisation that is
    // thread-safe, and it lives until the process exits.
    static Book instance;
    return instance;
}

} // namespace BenchBook
