/*
 * Writes a BIFF worksheet as a run of records, each a little-endian id, a byte length and its
 * contents, built by appendRecord. xls emits BOF and the code page, the titles on row 0, each
 * entry one row lower, then EOF. A cell becomes a BLANK record when NULL, otherwise a LABEL
 * holding labelBytes.
 */
#include "ExportTable.h"
#include "ExportWriters.h"
#include "core/Cp1251.h"

#include <QtEndian>

namespace {

constexpr quint16 BofRecord = 0x0809;
constexpr quint16 WorksheetType = 0x0010;
constexpr quint16 CodePageRecord = 0x0042;
constexpr quint16 Windows1251 = 1251;
constexpr quint16 LabelRecord = 0x0204;
constexpr quint16 BlankRecord = 0x0201;
constexpr quint16 BlankFormat = 0x0017;
constexpr quint16 EofRecord = 0x000A;
constexpr qsizetype MaxLabelBytes = 255;

void appendWord(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendRecord(QByteArray& out, quint16 id, std::initializer_list<quint16> words, const QByteArray& tail = {})
{
    appendWord(out, id);
    // The length counts only the contents: a LABEL for three text bytes has four words and the
    // text, 4 × 2 + 3 = 11.
    appendWord(out, quint16(qsizetype(words.size()) * 2 + tail.size()));
    for (quint16 word : words)
        appendWord(out, word);
    out.append(tail);
}

bool fitsCodePage(const QString& text)
{
    for (QChar c : text) {
        if (!Cp1251::encodeChar(c.unicode()))
            return false;
    }
    return true;
}

// The label's bytes, cut to 255 without splitting a character's "&#N;".
QByteArray labelBytes(const QString& text)
{
    // A text wholly in the code page is encoded at one byte per character and cut at 255, with '&'
    // left as it is.
    if (fitsCodePage(text))
        return Cp1251::encode(text).left(MaxLabelBytes);
    QByteArray out;
    for (char32_t c : text.toUcs4()) {
        // encodeChar takes one UTF-16 unit, so a code point above U+FFFF always takes the escaped
        // form: U+1F600 becomes "&#128512;".
        const std::optional<char> byte = c < 0x10000 ? Cp1251::encodeChar(char16_t(c)) : std::nullopt;
        const QByteArray piece = c == U'&' ? QByteArrayLiteral("&amp;")
                                 : byte    ? QByteArray(1, *byte)
                                           : "&#" + QByteArray::number(quint32(c)) + ';';
        // A piece that would pass 255 bytes ends the label, so an escape is never cut in half.
        if (out.size() + piece.size() > MaxLabelBytes)
            break;
        out.append(piece);
    }
    return out;
}

void appendCell(QByteArray& out, quint16 row, quint16 column, const ExportTable::Cell& cell)
{
    if (!cell) {
        appendRecord(out, BlankRecord, {row, column, BlankFormat});
        return;
    }
    const QByteArray bytes = labelBytes(*cell);
    appendRecord(out, LabelRecord, {row, column, 0, quint16(bytes.size())}, bytes);
}

} // namespace

namespace ExportWriters {

QByteArray xls(const ExportTable& table)
{
    QByteArray out;
    appendRecord(out, BofRecord, {0, WorksheetType, 0, 0});
    appendRecord(out, CodePageRecord, {Windows1251});
    const auto& titles = ExportTable::titles();
    for (quint16 column = 0; column < ExportTable::ColumnCount; ++column)
        appendCell(out, 0, column, titles[column]);
    // Capping at 65,535 keeps the last row number (count plus one for the titles) within 16 bits.
    const qsizetype rows = std::min<qsizetype>(table.rows.size(), XlsMaxRows);
    for (qsizetype row = 0; row < rows; ++row) {
        for (quint16 column = 0; column < ExportTable::ColumnCount; ++column)
            appendCell(out, quint16(row + 1), column, table.rows[row][column]);
    }
    appendRecord(out, EofRecord, {});
    return out;
}

} // namespace ExportWriters
