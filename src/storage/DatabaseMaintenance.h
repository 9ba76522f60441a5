#pragma once

class Database;
class QString;

// The start-up schema upkeep of older database files and the clearing of the
// password book. Each throws DatabaseError when the engine refuses.
namespace DatabaseMaintenance {

// Adds Book.Photo to a file that lacks it.
void PROVERKA_STOLBZA(const Database& db);

// Adds BLOCK.PODSKAZ to a file that lacks it and returns the stored hint (empty
// for a new column or an empty table). Column widths need no upkeep in SQLite:
// its text columns have no declared width to widen.
QString SOZDANIE_NOVIH_POLEY(const Database& db);

// Gives a file made before an index existed the indexes the lists and the row
// changes read through. Only speed depends on them: a file that cannot be
// written (a read-only folder) keeps working without them, and false says so.
[[nodiscard]] bool addMissingIndexes(const Database& db);

// Empties the four password-book tables and restarts their ids, all or
// nothing; the address book and BLOCK stay as they are.
void DELETE_BAZA_PAROLEY(const Database& db);

} // namespace DatabaseMaintenance
