#include "EntryStore.h"

#include "Database.h"
#include "core/Alphabet.h"

#include <algorithm>
#include <numeric>

// `columns` is one of this store's own column lists, never outside text.
Statement EntryStore::selectInGroup(const QString& columns, qint64 groupId) const
{
    Statement select = m_db.prepare(QStringLiteral("select ") + columns + QStringLiteral(" from Pass") +
                                    (groupId != 0 ? QStringLiteral(" WHERE Svyz_Gruppa=:NAME") : QString()));
    if (groupId != 0)
        select.bind("NAME", groupId);
    return select;
}

EntryList EntryStore::list(int sortOrder, const Alphabet& alphabet, qint64 groupId) const
{
    // Only the two listed columns are read: the engine then reads them from
    // the account index instead of every page of the table, and hands them
    // over in the index's order. Table order is the order of ids (new rows
    // get larger ones), and it is restored here; the engine's own ordering
    // knows no alphabet but the Latin one, so the alphabetical sort is ours
    // too, keeping table order among accounts that collate alike.
    Statement select = selectInGroup(QStringLiteral("ID_Pass, Akkaunt"), groupId);
    EntryList read;
    if (groupId == 0) {
        // Growing the list row by row would copy it many times over.
        const qsizetype rows = qsizetype(std::min<qint64>(largestId(), MaxReservedRows));
        read.reserve(rows, rows * ReservedCharactersPerRow);
    }
    while (select.next())
        read.append(select.integerAt(0), select.textViewAt(1));
    if (sortOrder != 0 && sortOrder != 1)
        return read.reordered(read.orderById());
    return read.reordered(alphabet.order(
        read.size(), [&](qsizetype row) { return read.accountAt(row); }, [&](qsizetype row) { return read.idAt(row); },
        sortOrder == 1));
}

QList<EntryStore::BookRow> EntryStore::book(int sortOrder, const Alphabet& alphabet, qint64 groupId) const
{
    // The engine may hand a group's rows over in an index's order; the order
    // is list()'s, table order among accounts that collate alike.
    Statement select = selectInGroup(QStringLiteral("ID_Pass, Akkaunt, Logined, Password"), groupId);
    const auto cell = [&select](const char* column) -> std::optional<QString> {
        if (select.isNull(column))
            return std::nullopt;
        return select.text(column);
    };
    QList<BookRow> read;
    std::vector<qint64> ids;
    while (select.next()) {
        ids.push_back(select.integer("ID_Pass"));
        read.append({cell("Akkaunt"), cell("Logined"), cell("Password")});
    }
    std::vector<qsizetype> order;
    if (sortOrder == 0 || sortOrder == 1) {
        static const QString none;
        const auto account = [&](qsizetype row) -> QStringView {
            const std::optional<QString>& text = read[row].akkaunt;
            return text ? QStringView(*text) : QStringView(none);
        };
        order = alphabet.order(
            read.size(), account, [&](qsizetype row) { return ids[size_t(row)]; }, sortOrder == 1);
    } else {
        order.resize(ids.size());
        std::iota(order.begin(), order.end(), qsizetype(0));
        std::sort(order.begin(), order.end(),
                  [&](qsizetype a, qsizetype b) { return ids[size_t(a)] < ids[size_t(b)]; });
    }
    QList<BookRow> rows;
    rows.reserve(read.size());
    for (qsizetype row : order)
        rows.append(std::move(read[row]));
    return rows;
}

EntryStore::Entry EntryStore::entry(qint64 id) const
{
    Statement select = m_db.prepare(QStringLiteral("select * from Pass WHERE ID_Pass = :ID"));
    select.bind("ID", id);
    if (!select.next())
        return {};
    return {select.integer("ID_Pass"), select.integer("Svyz_Gruppa"), select.text("Akkaunt"), select.text("Logined"),
            select.text("Password"),   select.text("Kommentariy"),    select.text("Clock"),   select.text("Data")};
}

qint64 EntryStore::SKOLKO_ZAPISEY_V_GRUPPE(qint64 groupId) const
{
    Statement count = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM Pass WHERE  Svyz_Gruppa = :CHISLO"));
    count.bind("CHISLO", groupId);
    return count.next() ? count.integerAt(0) : 0;
}

qint64 EntryStore::largestId() const
{
    Statement largest = m_db.prepare(QStringLiteral("SELECT max(ID_Pass) FROM Pass"));
    return largest.next() ? std::max<qint64>(largest.integerAt(0), 0) : 0;
}

QList<EntryStore::Identity> EntryStore::identities() const
{
    Statement select = m_db.prepare(QStringLiteral("SELECT Svyz_Gruppa, Akkaunt, Logined, Password FROM Pass"));
    QList<Identity> all;
    while (select.next())
        all.append({select.integerAt(0), select.textAt(1), select.textAt(2), select.textAt(3)});
    return all;
}

qint64 EntryStore::countAll() const
{
    Statement count = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM Pass"));
    return count.next() ? count.integerAt(0) : 0;
}

void EntryStore::moveToGroup(qint64 fromGroup, qint64 toGroup)
{
    m_db.prepare(QStringLiteral("UPDATE Pass SET Svyz_Gruppa=:NAME  WHERE Svyz_Gruppa=:IDGR"))
        .bind("NAME", toGroup)
        .bind("IDGR", fromGroup)
        .run();
}

qint64 EntryStore::create(const Entry& entry)
{
    m_db.prepare(QStringLiteral("INSERT INTO Pass (Akkaunt, Logined, Password, Kommentariy, Svyz_Gruppa, Clock, Data) "
                                "VALUES (:AKKA, :Logi, :Pasw, :Kommen, :SVGR, :CLOCK, :DATA)"))
        .bind("AKKA", entry.akkaunt)
        .bind("Logi", entry.logined)
        .bind("Pasw", entry.password)
        .bind("Kommen", entry.kommentariy)
        .bind("SVGR", entry.group)
        .bind("CLOCK", entry.time)
        .bind("DATA", entry.date)
        .run();
    return m_db.lastInsertId();
}

void EntryStore::REDAKT_ZAPIS_PASS(const QString& akkaunt, const QString& logined, qint64 entryId, qint64 groupId,
                                   const QString& kommentariy, const QString& password)
{
    m_db.prepare(QStringLiteral("UPDATE Pass SET Svyz_Gruppa = :SVGR,Akkaunt = :AKKA,Logined = :Logi,Password = "
                                ":Pasw,Kommentariy = :Kommen WHERE ID_Pass=:IDGR"))
        .bind("SVGR", groupId)
        .bind("AKKA", akkaunt)
        .bind("Logi", logined)
        .bind("Pasw", password)
        .bind("Kommen", kommentariy)
        .bind("IDGR", entryId)
        .run();
}

void EntryStore::remove(qint64 entryId)
{
    m_db.prepare(QStringLiteral("DELETE FROM Pass WHERE ID_Pass = :NAMEID")).bind("NAMEID", entryId).run();
}
