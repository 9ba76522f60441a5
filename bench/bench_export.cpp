// The export of all entries to each file format and the print preview's first
// page, at the size of the book in BenchBook.h. Each format is measured as the
// program runs it: the rows read in the sort order, the file's bytes made and
// written; the reference reads the same three columns with the sqlite3 C API.
// The resident memory's peak after each shows what a format holds at once.
#include "BenchBook.h"

#include "core/Alphabet.h"
#include "core/SafeFile.h"
#include "export/BookPrintout.h"
#include "export/ExportFormat.h"
#include "export/ExportTable.h"
#include "storage/EntryStore.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// The peak resident memory of the process so far, in MB.
double peakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// As the general tab reads the book for an export or the printout.
ExportTable readTable()
{
    ExportTable table;
    const QList<EntryStore::BookRow> rows = EntryStore(BenchBook::book().connection.db()).book(0, Alphabet(0), 0);
    table.rows.reserve(rows.size());
    for (const EntryStore::BookRow& row : rows)
        table.rows.append({row.akkaunt, row.logined, row.password});
    return table;
}

void Export(benchmark::State& state, const ExportFormat& format)
{
    const QString path = BenchBook::book().folder.file(QStringLiteral("export.") + QLatin1String(format.extension));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray written = format.write(readTable());
        bytes = written.size();
        if (!SafeFile::write(path, written).ok())
            state.SkipWithError("the export was not written");
    }
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["peak RSS MB"] = peakResidentMb();
}

void Export_Reference(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(BenchBook::book().connection.db().handle(),
                           "SELECT Akkaunt, Logined, Password FROM Pass ORDER BY Akkaunt", -1, &stmt, nullptr);
        qint64 bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int column = 0; column < 3; ++column)
                bytes += sqlite3_column_bytes16(stmt, column);
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
    }
}

// What the print preview must do before it can show its first page: the
// rows read, measured and placed on A4 pages.
void PrintPreviewFirstPage(benchmark::State& state)
{
    int pages = 0;
    for (auto _ : state) {
        const BookPrintout printout(readTable());
        // A4 at 96 dpi within 10 mm margins.
        QImage device(794 - 76, 1123 - 76, QImage::Format_RGB32);
        const BookPrintout::Layout layout = printout.layOut(device, QSizeF(device.size()));
        pages = int(layout.pageStarts.size());
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["peak RSS MB"] = peakResidentMb();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchBook::book();
    std::printf("A book of %d entries in %d groups; peak RSS after making it: %.1f MB\n", BenchBook::entries(),
                BenchBook::groups(), peakResidentMb());
    benchmark::RegisterBenchmark("ExportText", Export, ExportFormat::unicodeText())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExportXls", Export, ExportFormat::xls())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExportHtml", Export, ExportFormat::html())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExportRtf", Export, ExportFormat::rtf())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Export_Reference", Export_Reference)->Unit(benchmark::kMillisecond);
    // The document of a million rows takes minutes and gigabytes: measured
    // up to KELMORA_BENCH_PRINT_LIMIT entries (default 100,000).
    const int printLimit = qEnvironmentVariableIsSet("KELMORA_BENCH_PRINT_LIMIT")
                               ? qEnvironmentVariableIntValue("KELMORA_BENCH_PRINT_LIMIT")
                               : 100000;
    if (BenchBook::entries() <= printLimit)
        benchmark::RegisterBenchmark("PrintPreviewFirstPage", PrintPreviewFirstPage)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    RatioReporter reporter({
        {"ExportText", "Export_Reference", "sqlite3 C API read of the same columns"},
        {"ExportXls", "Export_Reference", "sqlite3 C API read of the same columns"},
        {"ExportHtml", "Export_Reference", "sqlite3 C API read of the same columns"},
        {"ExportRtf", "Export_Reference", "sqlite3 C API read of the same columns"},
        {"PrintPreviewFirstPage", "Export_Reference", "sqlite3 C API read of the same columns"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
