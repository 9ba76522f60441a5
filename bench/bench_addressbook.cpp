// The address book at scale: 20,000 contacts, each with a few values in its
// channels and every tenth with a photo. Each measurement is reported beside a
// reference taken in the same run: the same rows read with the sqlite3 C API.
#include "RatioReporter.h"
#include "TestSupport.h"

#include "core/SettingsKeys.h"
#include "storage/ChannelStore.h"
#include "storage/ContactStore.h"
#include "storage/Database.h"
#include "storage/DatabaseConnection.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>

namespace {

constexpr int Contacts = 20000;
// Only contacts with c % 10 == 0 get a photo, so 2000 rows each hold 20000 bytes.
constexpr int PhotoBytes = 20000;
// The same value goes to list and locate in OpenList and LocateKeystroke, so both sort and search
// alike.
constexpr int Russian = 0;

QString password()
{
    return QString::fromUtf8(Keys::DatabasePassword.defaultValue);
}

// One shared database, made once per run.
struct AddressBook
{
    ProgramFolder folder;
    DatabaseConnection connection;
    QList<qint64> measuredIds; // contacts in no order, so that no two row changes read neighbouring rows

    AddressBook()
    {
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), password());
        db.exec(QStringLiteral("BEGIN"));
        QRandomGenerator random(4711);
        static const QStringList names = {QStringLiteral("Анна"),  QStringLiteral("борис"), QStringLiteral("Ёлка"),
                                          QStringLiteral("Alice"), QStringLiteral("bob"),   QStringLiteral("Яна")};
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO Book (Name, Patronymic, Surname, City, Street, House, Housing, Apartment, Comments, Photo) "
            "VALUES (:N, 'Петрович', :S, 'Москва', 'Тверская', '12', '3', '45', :C, :P)"));
        // One buffer of PhotoBytes identical bytes is bound to every row that gets a photo.
        const QByteArray photo(PhotoBytes, '\x5a');
        for (int c = 0; c < Contacts; ++c) {
            // A random suffix from 0 to 99999 is shared by the name and surname of a contact.
            // Repeats are still possible, so the sorted lists can hold ties.
            const QString suffix = QString::number(random.bounded(100000));
            insert.bind("N", names[random.bounded(int(names.size()))] + suffix)
                .bind("S", names[random.bounded(int(names.size()))].toUpper() + QStringLiteral("ов") + suffix)
                .bind("C", QStringLiteral("comment for contact %1").arg(c));
            // Rows without a photo bind null explicitly, so each run of the insert sets all four
            // parameters itself.
            if (c % 10 == 0)
                insert.bind("P", photo);
            else
                insert.bindNull("P");
            insert.run();
            insert.reset();
        }
        ChannelStore channels(db);
        // Channel values are keyed by ids 1 to Contacts, the same range that measuredIds draws
        // from.
        for (qint64 id = 1; id <= Contacts; ++id) {
            const QString number = QString::number(89000000000 + id);
            (void)channels.add(ChannelStore::Channel::CellPhone, id, number);
            (void)channels.add(ChannelStore::Channel::CellPhone, id, number + QLatin1Char('1'));
            if (id % 2 == 0)
                (void)channels.add(ChannelStore::Channel::HomePhone, id, number.right(7));
            if (id % 3 == 0)
                (void)channels.add(ChannelStore::Channel::WorkPhone, id, number.right(7) + QLatin1Char('0'));
            (void)channels.add(ChannelStore::Channel::Mail, id, QStringLiteral("contact%1@example.org").arg(id));
            if (id % 5 == 0)
                (void)channels.add(ChannelStore::Channel::Icq, id, QString::number(100000 + id));
        }
        // All contacts and channels are committed in one transaction before the shared connection
        // opens the file.
        db.exec(QStringLiteral("COMMIT"));
        db.close();
        connection.bind(folder.databasePath(), password());
        connection.connect();
        // bounded(Contacts) yields 0 to 19999, so the ids fall in 1 to 20000. They continue the
        // same seeded stream, so the list is identical on every run and may hold duplicates.
        for (int i = 0; i < 1000; ++i)
            measuredIds << 1 + random.bounded(Contacts);
    }
};

AddressBook& addressBook()
{
    // main calls this before RunSpecifiedBenchmarks, so building the book is never timed.
    static AddressBook instance;
    return instance;
}

// One row change of the contact list: the contact's nine fields and photo,
// then its values of the five channels.
void RowChange(benchmark::State& state)
{
    const Database& db = addressBook().connection.db();
    const QList<qint64>& ids = addressBook().measuredIds;
    qsizetype next = 0;
    for (auto _ : state) {
        // next walks the 1000 ids cyclically. The reference uses the same walk, so both read the
        // same rows in the same order.
        const qint64 id = ids[next++ % ids.size()];
        const ContactStore::Contact contact = ContactStore(db).contact(id);
        benchmark::DoNotOptimize(contact.photo.size());
        const ChannelStore channels(db);
        for (ChannelStore::Channel channel : ChannelStore::All)
            benchmark::DoNotOptimize(channels.values(channel, id).size());
    }
}

// The reference: the same rows through the bare C API, text read as UTF-8.
void RowChange_Reference(benchmark::State& state)
{
    // handle() exposes the raw sqlite3 pointer of the same connection, so the reference reads the
    // same open database.
    sqlite3* db = addressBook().connection.db().handle();
    const QList<qint64>& ids = addressBook().measuredIds;
    static const std::array<const char*, 5> channelSql = {
        "select * from CellPhone WHERE Book_CPhone=?1 ORDER BY Cell_Phone ASC",
        "select * from HomePhone WHERE Book_HPhone=?1 ORDER BY Home_Phone ASC",
        "select * from WorkPhone WHERE Book_WPhone=?1 ORDER BY Work_Phone ASC",
        "select * from Mail_Book WHERE Book_Mail=?1 ORDER BY Name_Mail ASC",
        "select * from ICQ_Book WHERE Book_ICQ=?1 ORDER BY Name_ICQ ASC"};
    qsizetype next = 0;
    for (auto _ : state) {
        const qint64 id = ids[next++ % ids.size()];
        qint64 bytes = 0;
        sqlite3_stmt* stmt = nullptr;
        // The statement is prepared and finalized inside each iteration, so compiling the SQL is
        // part of the measured time.
        sqlite3_prepare_v2(db, "select * from Book WHERE ID_Book = ?1", -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, id);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // Column 0 is skipped. sqlite3_column_bytes is called after sqlite3_column_text, so it
            // returns the length of the UTF-8 text just produced.
            for (int column = 1; column <= 9; ++column) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
                bytes += sqlite3_column_bytes(stmt, column);
            }
            benchmark::DoNotOptimize(sqlite3_column_blob(stmt, 10));
            bytes += sqlite3_column_bytes(stmt, 10);
        }
        sqlite3_finalize(stmt);
        for (const char* sql : channelSql) {
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            sqlite3_bind_int64(stmt, 1, id);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
                bytes += sqlite3_column_bytes(stmt, 1);
            }
            sqlite3_finalize(stmt);
        }
        // Summing the byte counts and passing the total to DoNotOptimize keeps the reads from
        // being optimised away.
        benchmark::DoNotOptimize(bytes);
    }
}

// Opening the contact list in one of its orders (0 by first name, 1 by surname).
void OpenList(benchmark::State& state)
{
    // range(0) comes from Arg(0) and Arg(1) at registration, giving one run per order.
    const auto order = ContactStore::Order(state.range(0));
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = ContactStore(addressBook().connection.db()).list(order, Russian).size();
        benchmark::DoNotOptimize(rows);
    }
    // The counter reports the row count of the last listing. Only contacts in the list are
    // counted, which may differ from Contacts.
    state.counters["rows"] = double(rows);
}

// The reference reads the same two columns, sorted by the engine (which knows
// no alphabet but the Latin one).
void OpenList_Reference(benchmark::State& state)
{
    sqlite3* db = addressBook().connection.db().handle();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "select ID_Book, Name from Book where Name is not null ORDER BY Name ASC", -1, &stmt,
                           nullptr);
        qint64 bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Masking the id keeps a cheap use of column 0 in the loop.
            bytes += sqlite3_column_int64(stmt, 0) & 1;
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            bytes += sqlite3_column_bytes(stmt, 1);
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
    }
}

// One keystroke of the search box: a prefix that matches far down the list,
// and one that matches nothing.
void LocateKeystroke(benchmark::State& state)
{
    // The list is built once, outside the timed loop, so only locate is measured.
    const auto rows = ContactStore(addressBook().connection.db()).list(ContactStore::Order::ByName, Russian);
    // Arg(1) searches for "BOB9" and Arg(0) for "zzz".
    const QString prefix = state.range(0) ? QStringLiteral("BOB9") : QStringLiteral("zzz");
    for (auto _ : state)
        benchmark::DoNotOptimize(ContactStore::locate(rows, prefix, Russian));
}

// MinTime(2.0) keeps repeating iterations until at least two seconds have been measured.
BENCHMARK(RowChange)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RowChange_Reference)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(OpenList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(OpenList_Reference)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// With no MinTime this uses the library's default minimum time.
BENCHMARK(LocateKeystroke)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Initialize removes the benchmark flags from argc and argv and applies them.
    benchmark::Initialize(&argc, argv);
    addressBook(); // made before the first measurement
    // The LocateKeystroke pairs are set against one full OpenList_Reference read, not against a
    // search.
    RatioReporter reporter({
        {"RowChange", "RowChange_Reference", "sqlite3 C API read of the same rows"},
        {"OpenList/0", "OpenList_Reference", "sqlite3 C API read of the named contacts"},
        {"OpenList/1", "OpenList_Reference", "sqlite3 C API read of the named contacts"},
        {"LocateKeystroke/1", "OpenList_Reference", "one sqlite3 read of the named contacts"},
        {"LocateKeystroke/0", "OpenList_Reference", "one sqlite3 read of the named contacts"},
    });
    // The custom reporter replaces the default console output for every run.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
