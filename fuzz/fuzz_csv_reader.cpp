#include "FuzzCheck.h"
#include "import/CsvReader.h"

#include <cstddef>
#include <cstdint>

// Any text read as CSV: the reader ends, and every row it gives, written out
// again quoted, reads back as the same row.
namespace {

QString quoted(const QStringList& row)
{
    QStringList cells;
    for (QString cell : row)
        cells << u'"' + cell.replace(u'"', QLatin1String("\"\"")) + u'"';
    return cells.join(u',') + QLatin1String("\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ImportLimits limits;
    limits.valueChars = 4096;
    limits.csvColumns = 64;
    CsvReader csv(text, limits);
    QStringList row;
    qint64 lastLine = 0;
    while (csv.next(row)) {
        FUZZ_CHECK(!row.isEmpty() && row.size() <= limits.csvColumns);
        FUZZ_CHECK(csv.line() >= lastLine);
        lastLine = csv.line();
        // A row of one empty cell is a blank line, which the reader skips.
        if (row.size() == 1 && row[0].isEmpty())
            continue;
        const QString again = quoted(row);
        CsvReader reread(again, limits);
        QStringList same;
        FUZZ_CHECK(reread.next(same));
        FUZZ_CHECK(same == row);
    }
    FUZZ_CHECK(csv.line() >= 1);
    return 0;
}
