// The password book at scale (BenchBook.h: 100,000 entries in 200 groups, or
// as KELMORA_BENCH_ENTRIES says; bench/run.sh measures 10,000, 100,000 and
// 1,000,000). Each measurement is reported beside a reference
// taken in the same run: the same rows read with the sqlite3 C API, and
// `zip -6` of the same database file.
#include "BenchBook.h"
#include "TestSupport.h"

#include "core/Alphabet.h"
#include "core/EventLog.h"
#include "core/SafeFile.h"
#include "core/SettingsKeys.h"
#include "core/WeakPasswordList.h"
#include "passbook/EntryListModel.h"
#include "storage/AddressStore.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "storage/EntryStore.h"
#include "storage/ProgramPassword.h"
#include "storage/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

const int Entries = BenchBook::entries();
const int Groups = BenchBook::groups();
const qint64 MeasuredGroup = std::min(77, Groups);

QString password()
{
    return BenchBook::password();
}

using BenchBook::book;

// The reference: the same rows through the bare C API, text read as UTF-8.
qint64 readWithSqlite(const char* sql, qint64 group)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(book().connection.db().handle(), sql, -1, &stmt, nullptr);
    if (group)
        sqlite3_bind_int64(stmt, 1, group);
    qint64 bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        bytes += sqlite3_column_int64(stmt, 0) & 1;
        bytes += sqlite3_column_bytes(stmt, 2);
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 2));
    }
    sqlite3_finalize(stmt);
    return bytes;
}

void OpenAllEntries(benchmark::State& state)
{
    EntryListModel model;
    for (auto _ : state) {
        model.setRows(EntryStore(book().connection.db()).list(0, Alphabet(0), 0));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}

void OpenAllEntries_Reference(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readWithSqlite("select * from Pass ORDER BY Akkaunt ASC", 0));
}

void OpenOneGroup(benchmark::State& state)
{
    EntryListModel model;
    for (auto _ : state) {
        model.setRows(EntryStore(book().connection.db()).list(0, Alphabet(0), MeasuredGroup));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}

void OpenOneGroup_Reference(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            readWithSqlite("select * from Pass WHERE Svyz_Gruppa=?1 ORDER BY Akkaunt ASC", MeasuredGroup));
}

// One keystroke of the search field over all 100,000 entries: a prefix that
// only matches far down the list, and one that matches nothing.
void LocateKeystroke(benchmark::State& state)
{
    EntryListModel model;
    model.setRows(EntryStore(book().connection.db()).list(0, Alphabet(0), 0));
    const QString prefix = state.range(0) ? QStringLiteral("ИГРЫ9") : QStringLiteral("zzz");
    for (auto _ : state)
        benchmark::DoNotOptimize(model.locate(prefix));
}

void Backup(benchmark::State& state)
{
    const QString parent = book().folder.path();
    for (auto _ : state) {
        const DatabaseBackup::Result result =
            DatabaseBackup::BUCKAP_BAZA(book().connection, parent, true, QTime(12, 0, 0));
        if (!result.ok())
            state.SkipWithError(qPrintable(result.archiveError + result.reopenError));
    }
    state.counters["MB"] = QFileInfo(book().folder.databasePath()).size() / 1e6;
}

// `zip -6` of the same file, and where `synced`, the archive then forced to
// the disk as the program forces its own (coreutils' sync of one file).
void zipReference(benchmark::State& state, bool synced)
{
    const QByteArray command =
        QStringLiteral("cd '%1' && rm -f reference.zip && zip -6 -q reference.zip Kelmora.ABS%2")
            .arg(book().folder.path(), synced ? QStringLiteral(" && sync reference.zip") : QString())
            .toLocal8Bit();
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("zip failed (is the zip package installed?)");
    }
}

void Backup_Reference(benchmark::State& state)
{
    zipReference(state, false);
}

void Backup_ReferenceSynced(benchmark::State& state)
{
    zipReference(state, true);
}

// Storing one new entry as the create page does: the entry, its web and mail
// address in one transaction, the backup archive of the whole book, and the
// entry's group listed again.
void StoreEntryWithBackup(benchmark::State& state)
{
    const QString parent = book().folder.path();
    EntryListModel model;
    int stored = 0;
    for (auto _ : state) {
        {
            const Database& db = book().connection.db();
            Transaction transaction(db);
            EntryStore::Entry entry{.group = MeasuredGroup,
                                    .akkaunt = QStringLiteral("stored %1").arg(++stored),
                                    .logined = QStringLiteral("login"),
                                    .password = QStringLiteral("Zq81-long"),
                                    .kommentariy = QString(),
                                    .time = QStringLiteral("12:00:00"),
                                    .date = QStringLiteral("13.12.2026")};
            const qint64 id = EntryStore(db).create(entry);
            AddressStore addresses(db);
            addresses.add(AddressStore::Kind::Web, id, QStringLiteral("https://stored.example"));
            addresses.add(AddressStore::Kind::Mail, id, QStringLiteral("stored@example.org"));
            transaction.commit();
        }
        const DatabaseBackup::Result result =
            DatabaseBackup::BUCKAP_BAZA(book().connection, parent, true, QTime(12, 0, 0));
        if (!result.ok())
            state.SkipWithError(qPrintable(result.archiveError + result.reopenError));
        model.setRows(EntryStore(book().connection.db()).list(0, Alphabet(0), MeasuredGroup));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// One weak-password check against the delivered list, with a password that is
// not on it (every line is compared); the reference reads the same file's
// bytes, decodes them and splits them into its lines.
const QString DeliveredWeakList = QStringLiteral(KELMORA_PROGRAM_DIR "/Pass.bd");

void WeakPasswordCheck(benchmark::State& state)
{
    for (auto _ : state) {
        const WeakPasswordList::Verdict verdict =
            WeakPasswordList::check(DeliveredWeakList, QStringLiteral("Tz8!kq#Lw2vR"));
        if (verdict.failed() || verdict.isWeak())
            state.SkipWithError("the delivered list is missing or holds the probe");
    }
}

void WeakPasswordCheck_Reference(benchmark::State& state)
{
    const QString separator = WeakPasswordList::encode({QString()});
    qsizetype lines = 0;
    for (auto _ : state) {
        QFile file(DeliveredWeakList);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("the delivered list is missing");
        const QStringList split = QString::fromUtf8(file.readAll()).split(separator);
        lines = split.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

// Unlocking a database under a program password at the product's cost: the
// start that finds it locked, the Argon2id derivation and the open with the
// derived key. The reference is the start of the same database without a
// program password, opened with the database password (SQLCipher's own PBKDF2).
const QString UnlockPassword = QStringLiteral("Zq8!unlock");

struct UnlockFolders
{
    ProgramFolder locked;
    ProgramFolder open;
    UnlockFolders()
    {
        locked.makeDatabase();
        open.makeDatabase();
        DatabaseConnection connection;
        connection.bind(locked.databasePath(), password());
        ProgramPassword programPassword(connection, locked.file(QLatin1String(PasswordSideFile::FileName)), password(),
                                        KdfParams::standard());
        if (programPassword.start() != ProgramPassword::Start::Open)
            qFatal("a fresh database is locked");
        programPassword.set(UnlockPassword, std::nullopt);
    }
};

UnlockFolders& unlockFolders()
{
    static UnlockFolders folders;
    return folders;
}

void Unlock(benchmark::State& state)
{
    UnlockFolders& folders = unlockFolders();
    for (auto _ : state) {
        DatabaseConnection connection;
        connection.bind(folders.locked.databasePath(), password());
        ProgramPassword programPassword(connection, folders.locked.file(QLatin1String(PasswordSideFile::FileName)),
                                        password(), KdfParams::standard());
        if (programPassword.start() != ProgramPassword::Start::Locked || !programPassword.unlock(UnlockPassword).ok)
            state.SkipWithError("the protected database did not unlock");
    }
}

void Unlock_Reference(benchmark::State& state)
{
    UnlockFolders& folders = unlockFolders();
    for (auto _ : state) {
        DatabaseConnection connection;
        connection.bind(folders.open.databasePath(), password());
        ProgramPassword programPassword(connection, folders.open.file(QLatin1String(PasswordSideFile::FileName)),
                                        password(), KdfParams::standard());
        if (programPassword.start() != ProgramPassword::Start::Open)
            state.SkipWithError("the open database did not open");
    }
}

// Saving the day's log after 10,000 events: the lines scrambled, hex-coded
// and written safely. The reference writes the same lines as plain UTF-8
// text through the same safe write (temporary file, flush to disk, rename).
constexpr int LogEvents = 10000;

struct DayLog
{
    ProgramFolder folder;
    EventLog log{folder.path(), QString::fromUtf8(Keys::LogKey.defaultValue), folder.clock};
    DayLog()
    {
        log.appendStartBlock(QStringLiteral("09:05:07"), QStringLiteral("05.03.2024"), QStringLiteral("Старт"));
        for (int event = 0; event < LogEvents; ++event)
            log.writeEvent(QStringLiteral("Запись изменена: account %1").arg(event));
    }
};

DayLog& dayLog()
{
    static DayLog instance;
    return instance;
}

void LogSave(benchmark::State& state)
{
    for (auto _ : state) {
        if (!dayLog().log.save().ok())
            state.SkipWithError("the log was not saved");
    }
    state.counters["lines"] = double(dayLog().log.lines().size());
}

void LogSave_Reference(benchmark::State& state)
{
    const QString path = dayLog().folder.file(QStringLiteral("plain.txt"));
    for (auto _ : state) {
        const QByteArray plain = dayLog().log.lines().join(QStringLiteral("\r\n")).toUtf8();
        if (!SafeFile::write(path, plain).ok())
            state.SkipWithError("the plain text was not written");
    }
}

BENCHMARK(Unlock)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(Unlock_Reference)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(LogSave)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(LogSave_Reference)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(WeakPasswordCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(WeakPasswordCheck_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenAllEntries)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(OpenAllEntries_Reference)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(OpenOneGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenOneGroup_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(LocateKeystroke)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(Backup)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Backup_Reference)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Backup_ReferenceSynced)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(StoreEntryWithBackup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.find("Weak") == std::string::npos && filter.find("Unlock") == std::string::npos &&
        filter.find("Log") == std::string::npos)
        book(); // made before the first measurement; the list alone needs no book
    std::printf("A book of %d entries in %d groups\n", Entries, Groups);
    RatioReporter reporter({
        {"OpenAllEntries", "OpenAllEntries_Reference", "sqlite3 C API read of the same rows"},
        {"OpenOneGroup", "OpenOneGroup_Reference", "sqlite3 C API read of the same rows"},
        {"LocateKeystroke/1", "OpenAllEntries_Reference", "one sqlite3 read of all entries"},
        {"LocateKeystroke/0", "OpenAllEntries_Reference", "one sqlite3 read of all entries"},
        {"Backup", "Backup_Reference", "zip -6 of the same file"},
        {"StoreEntryWithBackup", "Backup_Reference", "zip -6 of the same file"},
        {"Backup", "Backup_ReferenceSynced", "zip -6 of the same file, then sync"},
        {"StoreEntryWithBackup", "Backup_ReferenceSynced", "zip -6 of the same file, then sync"},
        {"WeakPasswordCheck", "WeakPasswordCheck_Reference", "readAll and split of the same list"},
        {"Unlock", "Unlock_Reference", "opening with the database password"},
        {"LogSave", "LogSave_Reference", "a safe write of the same lines as plain text"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
