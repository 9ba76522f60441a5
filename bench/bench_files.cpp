// The files the program shares with the user, where they slow the start or
// every change: the settings read from a Parameters.ini that holds a line of a
// megabyte, today's log when it has grown to a hundred megabytes, and one
// change of the password book with the day's log behind it. Each measurement
// is reported beside a reference taken in the same run.
#include "RatioReporter.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/EventLog.h"
#include "core/LogScrambler.h"
#include "core/SafeFile.h"
#include "core/SecretBytes.h"
#include "core/Settings.h"
#include "storage/ArchiveBook.h"
#include "storage/ArchiveRekeying.h"
#include "storage/BackupArchive.h"
#include "storage/BookCounts.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "storage/EntryStore.h"
#include "storage/Transaction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// Every key of the file, read once each as the start reads them.
int readEveryKey(const Settings& settings)
{
    int sum = 0;
    for (const Keys::IntKey& key :
         {Keys::Language, Keys::SkinsColor1, Keys::SkinsColor2, Keys::Sortirovka, Keys::SplitPass, Keys::FormWidth,
          Keys::FormHeight, Keys::IconBraus, Keys::Gruppa, Keys::IconGruppa, Keys::SizeText, Keys::CloseWindows,
          Keys::FiltrBook, Keys::BekapKeep, Keys::SkinButton, Keys::LeftButton, Keys::TopButton, Keys::ButtonBlend})
        sum += settings.value(key);
    for (const Keys::BoolKey& key :
         {Keys::PassDelshow, Keys::ClearBuff, Keys::QueryPass, Keys::BekapSave, Keys::ButtonTop})
        sum += settings.value(key) ? 1 : 0;
    for (const Keys::TextKey& key :
         {Keys::SkinsName, Keys::NameGruppa, Keys::ChisloZapisiGruppa, Keys::Bekap, Keys::SiteAddress,
          Keys::YouTubeAddress, Keys::VKontakteAddress, Keys::TwitterAddress, Keys::FacebookAddress,
          Keys::MoyMirAddress, Keys::DatabasePassword, Keys::LogKey})
        sum += int(settings.value(key).size());
    return sum;
}

// A settings file as the program leaves it, with `extra` as the section's first line.
struct SettingsFolder
{
    ProgramFolder folder;
    explicit SettingsFolder(const QByteArray& extra)
    {
        QByteArray ini = "[Nastroika]\r\n" + extra;
        ini += "Language=1\r\nSkins_Name=GrayPlastic\r\nForm_Width=900\r\nForm_Height=600\r\nSplit_Pass=287\r\n"
               "gruppa=3\r\nicon_gruppa=12\r\nName_gruppa=\xD0\x9F\xD0\x9E\xD0\xA7\xD0\xA2\xD0\x90\r\n"
               "Bekap=/media/usb/\r\nClose_Windows=1\r\n";
        QFile file(folder.file(QStringLiteral("Parameters.ini")));
        if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size())
            qFatal("cannot write the settings file");
    }
};

// A value pasted into the file by mistake: a megabyte of Cyrillic text on one line.
const QByteArray MegabyteLine = "Kommentariy=" + QString(512 * 1024, QChar(0x0416)).toUtf8() + "\r\n";

void SettingsWithAMegabyteLine(benchmark::State& state)
{
    static const SettingsFolder files(MegabyteLine);
    const Settings settings(files.folder.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(readEveryKey(settings));
}

void SettingsWithAMegabyteLine_Reference(benchmark::State& state)
{
    static const SettingsFolder files({});
    const Settings settings(files.folder.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(readEveryKey(settings));
}

const QString LogKey = QString::fromUtf8(Keys::LogKey.defaultValue);

// Today's log file of `events` event lines, as the program writes it.
void writeDayLog(const ProgramFolder& folder, int events)
{
    QStringList lines;
    for (int event = 0; event < events; ++event)
        lines << QStringLiteral("09:05:07 / 05.03.2024  | ЗАПИСЬ ИЗМЕНЕНА: account %1").arg(event);
    if (!QDir().mkpath(folder.file(QStringLiteral("LOGS"))) ||
        !SafeFile::write(folder.file(QStringLiteral("LOGS/5_3_2024.psg")),
                         LogScrambler::encodeLogFile(lines.join(QStringLiteral("\r\n")), LogKey).toLatin1())
             .ok())
        qFatal("cannot write the day's log");
}

// The start on a day whose log file has grown to about 100 MB. Each round puts
// the file back where a load may have set it aside.
void LoadAHundredMegabyteLog(benchmark::State& state)
{
    static const ProgramFolder folder;
    static const bool written = (writeDayLog(folder, 420000), true);
    const QString path = folder.file(QStringLiteral("LOGS/5_3_2024.psg"));
    for (auto _ : state) {
        EventLog log(folder.path(), LogKey, folder.clock);
        benchmark::DoNotOptimize(log.load().ok);
        state.PauseTiming();
        if (!QFile::exists(path) && !QFile::rename(path + QStringLiteral(".bad"), path))
            state.SkipWithError("the log file could not be put back");
        state.ResumeTiming();
    }
    state.counters["MB"] = written ? QFileInfo(path).size() / 1e6 : 0;
}

// The load of a heavy real day: 2,000 events.
void LoadAHundredMegabyteLog_Reference(benchmark::State& state)
{
    static const ProgramFolder folder;
    writeDayLog(folder, 2000);
    for (auto _ : state) {
        EventLog log(folder.path(), LogKey, folder.clock);
        benchmark::DoNotOptimize(log.load().ok);
    }
}

EntryStore::Entry someEntry(int n)
{
    return EntryStore::Entry{.group = 1,
                             .akkaunt = QStringLiteral("stored %1").arg(n),
                             .logined = QStringLiteral("login"),
                             .password = QStringLiteral("Zq81-long"),
                             .kommentariy = QString(),
                             .time = QStringLiteral("12:00:00"),
                             .date = QStringLiteral("05.03.2024")};
}

// A program folder with a small password book: one group of 200 entries.
void makeBook(ProgramFolder& folder)
{
    folder.makeDatabase();
    QString rows = QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('MAIL', 1);");
    for (int n = 0; n < 200; ++n)
        rows += QStringLiteral("INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password) "
                               "VALUES (1, 'account %1', 'user', 'pw%1');")
                    .arg(n);
    folder.sql(rows);
}

// One change as a page makes it through the main window: an entry stored in
// its transaction, the backup archive, and its two log lines, on a day whose
// log already holds `range(0)` events.
void ChangeThroughTheWindow(benchmark::State& state)
{
    ProgramFolder folder;
    makeBook(folder);
    writeDayLog(folder, int(state.range(0)));
    THome home(folder.context());
    if (!home.connection().isConnected())
        state.SkipWithError("the database did not open");
    int stored = 0;
    for (auto _ : state) {
        const PageChange change{.write =
                                    [&](const Database& db) {
                                        EntryStore(db).create(someEntry(++stored));
                                        return true;
                                    },
                                .logLines = {QStringLiteral("ЗАПИСЬ СОЗДАНА"), QStringLiteral("АККАУНТ: stored")}};
        if (home.finishChange(nullptr, change) != PageHost::ChangeOutcome::Stored)
            state.SkipWithError("the change was not stored");
    }
}

// The same change through the stores and the backup alone.
void Change_Reference(benchmark::State& state)
{
    ProgramFolder folder;
    makeBook(folder);
    DatabaseConnection connection;
    connection.bind(folder.databasePath(), databasePassword());
    connection.connect();
    int stored = 0;
    for (auto _ : state) {
        {
            Transaction transaction(connection.db());
            EntryStore(connection.db()).create(someEntry(++stored));
            transaction.commit();
        }
        if (!DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), false, QTime(9, 5, 7)).ok())
            state.SkipWithError("the backup was not written");
    }
}

constexpr int ArchiveCount = 100;

// A book of 20,000 entries and its
// archives as a hundred changes before a program password would have left them.
void makeArchivedBook(ProgramFolder& folder, const QString& backups)
{
    folder.makeDatabase();
    folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('MAIL', 1)"));
    folder.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                              "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy) "
                              "SELECT 1, 'account ' || i, 'user', 'pw' || i, 'note ' || i FROM n"));
    QDir().mkpath(backups);
    for (int n = 0; n < ArchiveCount; ++n)
        static_cast<void>(DatabaseBackup::writeArchive(
            folder.databasePath(), backups + DatabaseBackup::archiveName(QTime(10, n / 60, n % 60), false)));
}

// Setting a program password brings every older archive under its key:
// each is unpacked, re-keyed and packed again.
void RekeyAHundredArchives(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ProgramFolder folder;
        const QString backups = folder.file(QStringLiteral("BACKUP_PASS/"));
        makeArchivedBook(folder, backups);
        SecretBytes raw(DatabaseKey::RawKeySize);
        raw.data()[0] = 1;
        const DatabaseKey to = DatabaseKey::raw(std::move(raw));
        state.ResumeTiming();
        const ArchiveRekeying::Outcome outcome =
            ArchiveRekeying::bringUnder(backups, DatabaseKey::passphrase(databasePassword()), to, "side file",
                                        folder.file(QStringLiteral("Kelmora.ABS.rekeying")));
        if (outcome.rekeyed != ArchiveCount)
            state.SkipWithError("not every archive was re-keyed");
    }
}

// Writing the same hundred archives of the book, as a hundred changes do.
void RekeyAHundredArchives_Reference(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ProgramFolder folder;
        const QString backups = folder.file(QStringLiteral("BACKUP_PASS/"));
        makeArchivedBook(folder, backups);
        state.ResumeTiming();
        for (int n = 0; n < ArchiveCount; ++n)
            static_cast<void>(DatabaseBackup::writeArchive(folder.databasePath(),
                                                           backups + QStringLiteral("BACKUP_11_0_%1.zip").arg(n % 60)));
    }
}

constexpr int ListedCount = 300;

// The folder of a book of 20,000 entries after 300 changes: archives with
// their counts stored as the backup writes them, and `older` of them without,
// as archives written before the counts were stored.
QString makeListedFolder(ProgramFolder& folder, int older)
{
    folder.makeDatabase();
    folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('MAIL', 1)"));
    folder.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                              "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy) "
                              "SELECT 1, 'account ' || i, 'user', 'pw' || i, 'note ' || i FROM n"));
    const QString backups = folder.file(QStringLiteral("BACKUP_PASS/"));
    QDir().mkpath(backups);
    QByteArray counts;
    {
        Database db;
        db.open(folder.databasePath(), databasePassword());
        counts = BookCounts::of(db).toComment();
    }
    for (int n = 0; n < ListedCount; ++n)
        static_cast<void>(DatabaseBackup::writeArchive(
            folder.databasePath(), backups + DatabaseBackup::archiveName(QTime(n / 3600, n / 60 % 60, n % 60), false),
            {}, n < older ? QByteArray() : counts));
    return backups;
}

// What the backup tab does before it shows the list: the names, times and
// sizes of 300 archives. The counts are read beside the window.
void ListThreeHundredArchives(benchmark::State& state)
{
    ProgramFolder folder;
    const QString backups = makeListedFolder(folder, 0);
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString& archive : BackupArchive::newestFirst(backups)) {
            const QFileInfo file(archive);
            bytes += file.size() + file.lastModified().toSecsSinceEpoch() % 2;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// Beside the window: the counts of 300 archives as the backup stored them.
void CountThreeHundredStored(benchmark::State& state)
{
    ProgramFolder folder;
    const QString backups = makeListedFolder(folder, 0);
    const QString scratch = backups + QLatin1String(ArchiveBook::CountingFileName);
    for (auto _ : state) {
        for (const QString& archive : BackupArchive::newestFirst(backups)) {
            if (!ArchiveBook::summaryOf(archive, scratch, databasePassword()).counts)
                state.SkipWithError("an archive was not counted");
        }
    }
}

// The same 300 archives written before the counts were stored: each book is
// unpacked and counted. The reference of the two above.
void CountThreeHundredStored_Reference(benchmark::State& state)
{
    ProgramFolder folder;
    const QString backups = makeListedFolder(folder, ListedCount);
    const QString scratch = backups + QLatin1String(ArchiveBook::CountingFileName);
    for (auto _ : state) {
        for (const QString& archive : BackupArchive::newestFirst(backups)) {
            if (!ArchiveBook::summaryOf(archive, scratch, databasePassword()).counts)
                state.SkipWithError("an archive was not counted");
        }
    }
}

BENCHMARK(SettingsWithAMegabyteLine)->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsWithAMegabyteLine_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAHundredMegabyteLog)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAHundredMegabyteLog_Reference)->Unit(benchmark::kMillisecond);
// A fixed number of changes: each adds two lines to the day's log.
BENCHMARK(ChangeThroughTheWindow)->Arg(100)->Arg(5000)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(Change_Reference)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(RekeyAHundredArchives)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RekeyAHundredArchives_Reference)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ListThreeHundredArchives)->Unit(benchmark::kMillisecond);
BENCHMARK(CountThreeHundredStored)->Unit(benchmark::kMillisecond);
BENCHMARK(CountThreeHundredStored_Reference)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({
        {"SettingsWithAMegabyteLine", "SettingsWithAMegabyteLine_Reference", "the same reads without that line"},
        {"LoadAHundredMegabyteLog", "LoadAHundredMegabyteLog_Reference", "the load of a 2,000-event day"},
        {"ChangeThroughTheWindow/100", "Change_Reference", "the change without the window"},
        {"ChangeThroughTheWindow/5000", "Change_Reference", "the change without the window"},
        {"RekeyAHundredArchives", "RekeyAHundredArchives_Reference", "writing the hundred archives"},
        {"ListThreeHundredArchives", "CountThreeHundredStored_Reference", "counting 300 books by unpacking"},
        {"CountThreeHundredStored", "CountThreeHundredStored_Reference", "counting 300 books by unpacking"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
