/*
 * Brings older database files up to the current schema at start-up and empties the password tables
 * on request. Each upkeep step first tests for the column or index it adds, so running it on a
 * file that already has them changes nothing.
 */
#include "DatabaseMaintenance.h"

#include "BlockStore.h"
#include "Database.h"
#include "Transaction.h"

#include <QString>

namespace DatabaseMaintenance {

void PROVERKA_STOLBZA(const Database& db)
{
    if (!db.hasColumn(QStringLiteral("Book"), QStringLiteral("Photo")))
        db.exec(QStringLiteral("ALTER TABLE Book ADD COLUMN Photo BLOB"));
}

QString SOZDANIE_NOVIH_POLEY(const Database& db)
{
    // A column just added holds no hint yet, so the stored hint is read only from a file that
    // already had the column.
    if (!db.hasColumn(QStringLiteral("BLOCK"), QStringLiteral("PODSKAZ"))) {
        db.exec(QStringLiteral("ALTER TABLE BLOCK ADD COLUMN PODSKAZ TEXT"));
        return {};
    }
    return BlockStore(db).passwordHint();
}

bool addMissingIndexes(const Database& db)
{
    // The indexes of assets/schema.sql.
    static const char* const indexes[] = {
        "Pass_Gruppa_Akkaunt ON Pass (Svyz_Gruppa, Akkaunt)",
        "Web_Pass_Svyz ON Web_Pass (SvyzW_Pass)",
        "Mail_Pass_Svyz ON Mail_Pass (SvyzM_Pass)",
        "HomePhone_Book ON HomePhone (Book_HPhone)",
        "WorkPhone_Book ON WorkPhone (Book_WPhone)",
        "CellPhone_Book ON CellPhone (Book_CPhone)",
        "Mail_Book_Book ON Mail_Book (Book_Mail)",
        "ICQ_Book_Book ON ICQ_Book (Book_ICQ)",
    };
    const auto present = [&db](const QString& name) {
        return db.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = :N"))
            .bind("N", name)
            .next();
    };
    bool all = true;
    for (const char* index : indexes) {
        // The index name is the first word of each entry, e.g. "Web_Pass_Svyz" from "Web_Pass_Svyz
        // ON Web_Pass (SvyzW_Pass)".
        const QString name = QString::fromLatin1(index).section(QLatin1Char(' '), 0, 0);
        if (present(name))
            continue;
        try {
            // A refused index only clears the result; the loop goes on so the remaining indexes
            // are still tried.
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QLatin1String(index));
        } catch (const DatabaseError&) {
            all = false;
        }
    }
    // Files of the previous version have two narrower indexes on Pass, which
    // the wider one replaces once it is there; they would only slow down
    // every change.
    if (!present(QStringLiteral("Pass_Gruppa_Akkaunt")))
        return all;
    for (const QString& superseded : {QStringLiteral("Pass_Svyz_Gruppa"), QStringLiteral("Pass_Akkaunt")}) {
        if (!present(superseded))
            continue;
        try {
            db.exec(QStringLiteral("DROP INDEX ") + superseded);
        } catch (const DatabaseError&) {
            all = false;
        }
    }
    return all;
}

void DELETE_BAZA_PAROLEY(const Database& db)
{
    // Every statement runs inside one transaction and commit() comes last, so an exception from
    // any DELETE leaves before the commit.
    Transaction transaction(db);
    for (const char* table : {"Gruppa", "Pass", "Web_Pass", "Mail_Pass"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // Emptying a table in this engine's sense also restarts its ids.
    db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name IN ('Gruppa', 'Pass', 'Web_Pass', 'Mail_Pass')"));
    transaction.commit();
}

} // namespace DatabaseMaintenance
