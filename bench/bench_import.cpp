// The import of 100,000 entries from KeePass 2 XML, in the shape
// `keepassxc-cli export --format xml` writes (nested groups, every entry with
// its times, five strings, auto-type and an empty history), beside the
// reference of the same run: `keepassxc-cli import` of the same file into a
// KDBX with the shortest key derivation it offers (100 ms), when it is installed.
#include "RatioReporter.h"
#include "TestSupport.h"

#include "core/SettingsKeys.h"
#include "import/ImportPlan.h"
#include "import/ImportReader.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "storage/Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Entries spread over TopGroups × SubGroups (100) subgroups gives 1,000 per subgroup; a count that
// is not a multiple of 100 would lose its remainder, since the division in exportFile truncates.
constexpr int Entries = 100000;
constexpr int TopGroups = 20;
constexpr int SubGroups = 5;

// A UUID as KeePassXC writes it: sixteen bytes in Base64, unique to `n` within its kind.
QByteArray uuid(int n, char kind)
{
    // The twelve bytes after the first four keep the kind letter, so an entry and a group with the
    // same n still differ; the first four hold n low byte first, so 258 gives 0x02, 0x01, 0x00,
    // 0x00.
    QByteArray bytes(16, kind);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((n >> (8 * i)) & 0xFF);
    return bytes.toBase64();
}

// Every entry has the same fixed times, while its notes, password, title, URL and user name embed
// n, so entries differ only in those values and their UUID.
QByteArray entryXml(int n)
{
    const QByteArray i = QByteArray::number(n);
    return "\t\t\t\t<Entry>\n\t\t\t\t\t<UUID>" + uuid(n, 'e') +
           "</UUID>\n\t\t\t\t\t<IconID>0</IconID>\n\t\t\t\t\t<ForegroundColor/>\n\t\t\t\t\t<BackgroundColor/>\n"
           "\t\t\t\t\t<OverrideURL/>\n\t\t\t\t\t<Tags/>\n\t\t\t\t\t<Times>\n"
           "\t\t\t\t\t\t<LastModificationTime>2024-01-01T00:00:00Z</LastModificationTime>\n"
           "\t\t\t\t\t\t<CreationTime>2024-01-01T00:00:00Z</CreationTime>\n"
           "\t\t\t\t\t\t<LastAccessTime>2024-01-01T00:00:00Z</LastAccessTime>\n"
           "\t\t\t\t\t\t<ExpiryTime>2024-01-01T00:00:00Z</ExpiryTime>\n\t\t\t\t\t\t<Expires>False</Expires>\n"
           "\t\t\t\t\t\t<UsageCount>0</UsageCount>\n"
           "\t\t\t\t\t\t<LocationChanged>2024-01-01T00:00:00Z</LocationChanged>\n\t\t\t\t\t</Times>\n"
           "\t\t\t\t\t<String>\n\t\t\t\t\t\t<Key>Notes</Key>\n\t\t\t\t\t\t<Value>Notes of entry " +
           i +
           "</Value>\n\t\t\t\t\t</String>\n"
           "\t\t\t\t\t<String>\n\t\t\t\t\t\t<Key>Password</Key>\n\t\t\t\t\t\t<Value "
           "ProtectedInMemory=\"True\">Pw-" +
           i +
           "-x7!q</Value>\n\t\t\t\t\t</String>\n"
           "\t\t\t\t\t<String>\n\t\t\t\t\t\t<Key>Title</Key>\n\t\t\t\t\t\t<Value>Site " +
           i +
           "</Value>\n\t\t\t\t\t</String>\n"
           "\t\t\t\t\t<String>\n\t\t\t\t\t\t<Key>URL</Key>\n\t\t\t\t\t\t<Value>https://site" +
           i +
           ".example.org/login</Value>\n\t\t\t\t\t</String>\n"
           "\t\t\t\t\t<String>\n\t\t\t\t\t\t<Key>UserName</Key>\n\t\t\t\t\t\t<Value>user" +
           i +
           "@example.org</Value>\n\t\t\t\t\t</String>\n"
           "\t\t\t\t\t<AutoType>\n\t\t\t\t\t\t<Enabled>True</Enabled>\n"
           "\t\t\t\t\t\t<DataTransferObfuscation>0</DataTransferObfuscation>\n"
           "\t\t\t\t\t\t<DefaultSequence/>\n\t\t\t\t\t</AutoType>\n\t\t\t\t\t<History/>\n\t\t\t\t</Entry>\n";
}

// Opens a group without closing it: the caller appends its subgroups or entries and then writes
// the closing tag itself.
QByteArray groupXml(const QByteArray& name, int n)
{
    return "<Group>\n<UUID>" + uuid(n, 'g') + "</UUID>\n<Name>" + name +
           "</Name>\n<Notes/>\n<IconID>48</IconID>\n<IsExpanded>True</IsExpanded>\n";
}

// The file, written once for the whole run.
const QString& exportFile()
{
    // The directory lives until the process exits, so the file written on the first call serves
    // every benchmark and --write-export.
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("export.xml"));
    // Every later call returns here; since each benchmark calls this before its timed loop,
    // writing the file is never measured.
    if (QFile::exists(path))
        return path;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KeePassFile>\n<Meta>\n<Generator>KeePassXC"
                     "</Generator>\n<DatabaseName>Bench</DatabaseName>\n</Meta>\n<Root>\n" +
                     groupXml("Root", 0);
    int entry = 0;
    const int perGroup = Entries / (TopGroups * SubGroups);
    for (int top = 0; top < TopGroups; ++top) {
        xml += groupXml("Group " + QByteArray::number(top), 1 + top);
        for (int sub = 0; sub < SubGroups; ++sub) {
            // Subgroup numbers start at 1000 so they never meet the root's 0 or the top groups' 1
            // to 20; top 3, sub 2 gives 1017.
            xml += groupXml("Sub " + QByteArray::number(sub), 1000 + top * SubGroups + sub);
            for (int i = 0; i < perGroup; ++i)
                xml += entryXml(entry++);
            xml += "</Group>\n";
        }
        xml += "</Group>\n";
    }
    xml += "</Group>\n</Root>\n</KeePassFile>\n";
    QFile file(path);
    // A short write counts as failure too; qFatal ends the whole run, since no benchmark can use a
    // partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        qFatal("cannot write the export");
    return path;
}

QString password()
{
    return QString::fromUtf8(Keys::DatabasePassword.defaultValue);
}

// Read, mapped, written in one transaction into an empty book, committed.
void ImportKeePassXml(benchmark::State& state)
{
    const QString path = exportFile();
    for (auto _ : state) {
        // The fresh folder and database are made outside the timing, so each pass imports into an
        // empty book; their destruction at the end of the pass falls inside it.
        state.PauseTiming();
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), password());
        state.ResumeTiming();
        const ImportReader::Result read = ImportReader::readFile(path);
        if (!read.read.ok())
            qFatal("the export was not read");
        const ImportPlan plan = ImportPlan::make(db, read.read.book, {QStringLiteral("I"), QStringLiteral("T")}, {});
        Transaction transaction(db);
        // A false result aborts the run rather than reporting a partial import as a time.
        if (!plan.write(db, QStringLiteral("10:00:00"), QStringLiteral("01.01.2024")))
            qFatal("the import was stopped");
        transaction.commit();
        benchmark::DoNotOptimize(plan.counts().entriesAdded);
    }
    state.counters["entries"] = Entries;
    // File size in mebibytes (bytes / 2^20), read once after all passes.
    state.counters["file MB"] = double(QFile(path).size()) / (1 << 20);
}

// The same, then the backup archive every change of the book ends with.
void ImportKeePassXmlWithBackup(benchmark::State& state)
{
    const QString path = exportFile();
    for (auto _ : state) {
        state.PauseTiming();
        ProgramFolder folder;
        folder.makeDatabase();
        // The book is opened through a connection, which the backup call below takes, rather than
        // through a bare Database.
        DatabaseConnection connection;
        connection.bind(folder.databasePath(), password());
        connection.connect();
        state.ResumeTiming();
        const ImportReader::Result read = ImportReader::readFile(path);
        const ImportPlan plan = ImportPlan::make(connection.db(), read.read.book, {QStringLiteral("I"), {}}, {});
        Transaction transaction(connection.db());
        if (!plan.write(connection.db(), {}, {}))
            qFatal("the import was stopped");
        transaction.commit();
        // The archive is made inside the timed region, so this figure is the import plus one
        // backup of the freshly filled book.
        const DatabaseBackup::Result backup =
            DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), true, QTime(10, 0, 0));
        if (!backup.ok())
            qFatal("no backup");
    }
}

void ImportKeePassXml_Reference(benchmark::State& state)
{
    // Searched for on PATH; without it the benchmark is skipped, returning before the loop so no
    // pass runs.
    const QString cli = QStandardPaths::findExecutable(QStringLiteral("keepassxc-cli"));
    if (cli.isEmpty()) {
        state.SkipWithError("keepassxc-cli is not installed");
        return;
    }
    const QString path = exportFile();
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("key"));
    QFile key(keyFile);
    // A 32-byte key file, written once outside every pass.
    if (!key.open(QIODevice::WriteOnly) || key.write(QByteArray(32, 'k')) != 32)
        qFatal("cannot write the key file");
    key.close();
    for (auto _ : state) {
        state.PauseTiming();
        const QString kdbx = dir.filePath(QStringLiteral("out.kdbx"));
        // Removes the previous pass's output so each run writes a new database.
        QFile::remove(kdbx);
        state.ResumeTiming();
        QProcess process;
        process.start(cli, {QStringLiteral("import"), QStringLiteral("-q"), QStringLiteral("--set-key-file"), keyFile,
                            QStringLiteral("-t"), QStringLiteral("100"), path, kdbx});
        // Waits without a timeout; a failed wait or a non-zero exit ends the run, printing the
        // tool's error output.
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            qFatal("keepassxc-cli import failed: %s", process.readAllStandardError().constData());
    }
}

BENCHMARK(ImportKeePassXml)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportKeePassXmlWithBackup)->Unit(benchmark::kMillisecond)->Iterations(3);
// keepassxc-cli takes minutes over this file: one run is the figure.
BENCHMARK(ImportKeePassXml_Reference)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Initialize removes the flags it knows from argv, so the check below sees only the remaining
    // arguments.
    benchmark::Initialize(&argc, argv);
    // Writes or reuses the export and copies it to the given path without running any benchmark;
    // the exit status is 1 if the copy fails, as when the target already exists.
    if (argc > 1 && QByteArray(argv[1]) == "--write-export") {
        // For bench/import-memory.sh: the same file, copied where it is asked for.
        return QFile::copy(exportFile(), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    // Each triple names a measurement, the reference it is set beside and that reference's label;
    // both import measurements share the one CLI run.
    RatioReporter reporter({
        {"ImportKeePassXml", "ImportKeePassXml_Reference", "keepassxc-cli import of the same file"},
        {"ImportKeePassXmlWithBackup", "ImportKeePassXml_Reference", "keepassxc-cli import of the same file"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
