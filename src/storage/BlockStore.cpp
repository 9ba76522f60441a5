#include "BlockStore.h"

#include "Database.h"

QString BlockStore::programPassword() const
{
    Statement first = m_db.prepare(QStringLiteral("select * from BLOCK LIMIT 1"));
    return first.next() ? first.text("BLOCK_PASS") : QString();
}
