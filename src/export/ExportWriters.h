#pragma once

#include <QByteArray>

struct ExportTable;

// The four file formats of the password book, each the whole file's bytes:
// the title row, then every row. Passwords are written in clear text.
namespace ExportWriters {

// UTF-16 little endian without a byte-order mark: cells separated by tabs,
// lines by CR LF, none after the last. A tab, CR or LF inside a cell is
// written as its visible control picture (U+2409, U+240D, U+240A), so every
// line keeps exactly three cells.
QByteArray unicodeText(const ExportTable& table);

// A bare BIFF worksheet stream: BOF, CODEPAGE 1251, one LABEL per text cell
// and one BLANK per NULL cell row by row, EOF. A label holds at most 255
// Windows-1251 bytes. A cell holding characters the code page lacks is
// written as an HTML text fragment: each such character as "&#N;" (its
// decimal code point) and each '&' as "&amp;", so nothing turns into '?' and
// the text can be restored exactly.
// A worksheet has 65,536 rows and the titles take one: rows beyond the first
// 65,535 are not written.
QByteArray xls(const ExportTable& table);
inline constexpr qsizetype XlsMaxRows = 0xFFFF;

// A UTF-8 HTML 3.2 document with CR LF line ends, titled DBGridEh1, holding
// one table. Markup characters are escaped, line breaks become <br>, tabs
// &#9; and other control characters their visible control pictures.
QByteArray html(const ExportTable& table);

// An RTF document holding one table. Characters beyond ASCII are \uN?,
// tabs \tab, line breaks \line, other control characters their visible
// control pictures; backslash and braces are escaped.
QByteArray rtf(const ExportTable& table);

} // namespace ExportWriters
