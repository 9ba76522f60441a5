/*
 * Writes the table as UTF-16 little-endian text one unit at a time: the title line, then each row
 * preceded by CR LF, so no line break follows the last line.
 */
#include "ControlPictures.h"
#include "ExportTable.h"
#include "ExportWriters.h"

#include <QtEndian>

namespace {

void appendUnit(QByteArray& out, char16_t unit)
{
    char bytes[2];
    // Low byte first: 'A' (0x0041) goes out as 41 00.
    qToLittleEndian<quint16>(unit, bytes);
    out.append(bytes, 2);
}

// A tab or line break inside a cell would split it into more cells or lines.
void appendCell(QByteArray& out, const QString& text)
{
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        const bool separator = unit == u'\t' || unit == u'\r' || unit == u'\n';
        // Units are taken one at a time, so surrogate halves pass through unchanged. Only tab, CR
        // and LF are replaced; a tab becomes U+2409.
        appendUnit(out, separator ? char16_t(ControlPictures::pictureOf(unit)) : unit);
    }
}

template <class Cells> void appendLine(QByteArray& out, const Cells& cells)
{
    bool first = true;
    for (const auto& cell : cells) {
        if (!first)
            appendUnit(out, u'\t');
        first = false;
        // A NULL cell writes nothing but keeps its tab, so the line still has three cells.
        if constexpr (std::is_same_v<std::decay_t<decltype(cell)>, QString>)
            appendCell(out, cell);
        else if (cell)
            appendCell(out, *cell);
    }
}

} // namespace

namespace ExportWriters {

QByteArray unicodeText(const ExportTable& table)
{
    QByteArray out;
    appendLine(out, ExportTable::titles());
    for (const ExportTable::Row& row : table.rows) {
        appendUnit(out, u'\r');
        appendUnit(out, u'\n');
        appendLine(out, row);
    }
    return out;
}

} // namespace ExportWriters
