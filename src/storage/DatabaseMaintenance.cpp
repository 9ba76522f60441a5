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
    if (!db.hasColumn(QStringLiteral("BLOCK"), QStringLiteral("PODSKAZ"))) {
        db.exec(QStringLiteral("ALTER TABLE BLOCK ADD COLUMN PODSKAZ TEXT"));
        return {};
    }
    return BlockStore(db).passwordHint();
}

void DELETE_BAZA_PAROLEY(const Database& db)
{
    Transaction transaction(db);
    for (const char* table : {"Gruppa", "Pass", "Web_Pass", "Mail_Pass"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // Emptying a table in this engine's sense also restarts its ids.
    db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name IN ('Gruppa', 'Pass', 'Web_Pass', 'Mail_Pass')"));
    transaction.commit();
}

} // namespace DatabaseMaintenance
