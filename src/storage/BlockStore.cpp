#include "BlockStore.h"

#include "Database.h"

namespace {

QString firstRowText(const Database& db, const char* column)
{
    Statement first = db.prepare(QStringLiteral("select * from BLOCK LIMIT 1"));
    return first.next() ? first.text(column) : QString();
}

} // namespace

QString BlockStore::programPassword() const
{
    return firstRowText(m_db, "BLOCK_PASS");
}

QString BlockStore::passwordHint() const
{
    return firstRowText(m_db, "PODSKAZ");
}
