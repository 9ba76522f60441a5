/*
 * Turns arbitrary bytes into an export table, writes it in the four export formats and parses each
 * output back to check that no cell breaks the format's structure. tableFrom reads the input as
 * little-endian UTF-16 and cuts it into cells and rows. allCells puts the writer's title row in
 * front of the data rows, so each checker expects one output row per table row plus one. Each
 * checker reads its own writer's bytes on its own: tab-separated lines, a record stream, the HTML
 * table body and RTF brace nesting.
 */
#include "FuzzCheck.h"
#include "core/Cp1251.h"
#include "export/ExportTable.h"
#include "export/ExportWriters.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>

// Entries of any text, NULL cells included, written in all four formats and
// read back: no cell may break its format's structure.
namespace {

// Cells are cut only at this unit, so a cell can hold tabs, line breaks and any other character.
constexpr char16_t CellSeparator = 0x001F;
// A cell holding only this unit becomes an empty optional (NULL), which is not the same as an
// empty string.
constexpr char16_t NullCell = 0x0000;

// The input as UTF-16 units, cut into cells at U+001F; a cell of one U+0000 is NULL.
ExportTable tableFrom(const std::uint8_t* data, std::size_t size)
{
    // A trailing odd byte is dropped: 5 bytes give two units, taken from bytes 0 to 3.
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text[qsizetype(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    ExportTable table;
    ExportTable::Row row;
    int column = 0;
    // split always returns at least one part, so empty input still gives one row.
    for (const QString& cell : text.split(QChar(CellSeparator))) {
        row[size_t(column)] = cell == QString(QChar(NullCell)) ? ExportTable::Cell() : ExportTable::Cell(cell);
        // With three columns, seven cells give two full rows and a third row that holds only its
        // first cell.
        if (++column == ExportTable::ColumnCount) {
            table.rows.append(row);
            row = {};
            column = 0;
        }
    }
    // The columns of a partial last row that were never set stay default, that is NULL.
    if (column > 0)
        table.rows.append(row);
    return table;
}

QList<QList<ExportTable::Cell>> allCells(const ExportTable& table)
{
    QList<QList<ExportTable::Cell>> cells{
        {ExportTable::titles()[0], ExportTable::titles()[1], ExportTable::titles()[2]}};
    for (const ExportTable::Row& row : table.rows)
        cells.append({row[0], row[1], row[2]});
    return cells;
}

void checkText(const ExportTable& table)
{
    const QByteArray bytes = ExportWriters::unicodeText(table);
    FUZZ_CHECK(bytes.size() % 2 == 0);
    const QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    // The line count only matches because the writer replaces line breaks inside cells.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const auto cells = allCells(table);
    FUZZ_CHECK(lines.size() == cells.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split(u'\t');
        FUZZ_CHECK(parts.size() == ExportTable::ColumnCount);
        for (int c = 0; c < ExportTable::ColumnCount; ++c) {
            // NULL and empty cells are both expected as an empty field. A tab, CR or LF in a cell
            // is expected as its Unicode control picture.
            QString expected = cells[i][c].value_or(QString());
            expected.replace(u'\t', QChar(0x2409)).replace(u'\r', QChar(0x240D)).replace(u'\n', QChar(0x240A));
            FUZZ_CHECK(parts[c] == expected);
        }
    }
}

// Each record is a little-endian 2-byte id and a 2-byte length, followed by the body.
void checkXls(const ExportTable& table)
{
    const QByteArray stream = ExportWriters::xls(table);
    const auto cells = allCells(table);
    qsizetype at = 0;
    qsizetype cellRecords = 0;
    bool ended = false;
    while (at + 4 <= stream.size() && !ended) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        FUZZ_CHECK(at + 4 + length <= stream.size());
        const QByteArray body = stream.mid(at + 4, length);
        if (id == 0x0204 || id == 0x0201) {
            const quint16 row = qFromLittleEndian<quint16>(body.constData());
            const quint16 column = qFromLittleEndian<quint16>(body.constData() + 2);
            // Cells must come in row-major order with no gaps: cellRecords 4 must be row 1, column
            // 1.
            FUZZ_CHECK(row == cellRecords / 3 && column == cellRecords % 3);
            const ExportTable::Cell& source = cells[row][column];
            // The text-less record is written for NULL cells and only for them. Empty strings
            // still get a text record.
            FUZZ_CHECK((id == 0x0201) == !source.has_value());
            if (id == 0x0204) {
                const quint16 chars = qFromLittleEndian<quint16>(body.constData() + 6);
                // The body is 8 bytes of header and then one byte per character, with at most 255
                // characters.
                FUZZ_CHECK(chars <= 255 && body.size() == 8 + chars);
                const QString label = Cp1251::decode(body.mid(8));
                // Nothing silently turned into a question mark.
                FUZZ_CHECK(label.count(u'?') <= source->count(u'?'));
            }
            ++cellRecords;
        }
        ended = id == 0x000A;
        at += 4 + length;
    }
    FUZZ_CHECK(ended && at == stream.size());
    FUZZ_CHECK(cellRecords == cells.size() * 3);
}

void checkHtml(const ExportTable& table)
{
    QByteArray page = ExportWriters::html(table);
    // Only the writer's own tags remain once they are taken out.
    const qsizetype start = page.indexOf("<table");
    const qsizetype end = page.indexOf("</table>");
    // The page must have something before the table, and it must hold only one table.
    FUZZ_CHECK(start > 0 && end > start && page.indexOf("<table", start + 1) < 0);
    QByteArray rows = page.mid(page.indexOf('>', start) + 1, end - page.indexOf('>', start) - 1);
    // Each output row, the title row included, opens with exactly one <tr>.
    FUZZ_CHECK(rows.count("<tr>") == allCells(table).size());
    for (const char* tag : {"<tr>", "</tr>", "<th>", "</th>", "<td>", "</td>", "<br>"})
        rows.replace(tag, "");
    FUZZ_CHECK(!rows.contains('<') && !rows.contains('>'));
    // Every CR and every LF must be part of a CRLF pair.
    FUZZ_CHECK(page.count('\n') == page.count("\r\n") && page.count('\r') == page.count("\r\n"));
}

void checkRtf(const ExportTable& table)
{
    const QByteArray rtf = ExportWriters::rtf(table);
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        FUZZ_CHECK(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F));
        // An escaped brace does not change the depth.
        if (c == '\\') {
            ++i;
            continue;
        }
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        FUZZ_CHECK(depth >= 0);
    }
    FUZZ_CHECK(depth == 0);
    FUZZ_CHECK(rtf.count("\\row\r\n") == allCells(table).size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ExportTable table = tableFrom(data, size);
    checkText(table);
    checkXls(table);
    checkHtml(table);
    checkRtf(table);
    return 0;
}
