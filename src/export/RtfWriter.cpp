#include "ControlPictures.h"
#include "ExportTable.h"
#include "ExportWriters.h"

namespace {

// Right edges of the three columns in twips: 200, 164 and 212 pixels at 15 twips each.
constexpr std::array<int, ExportTable::ColumnCount> CellEdges = {3000, 5460, 8640};

void appendUnicode(QByteArray& out, char16_t unit)
{
    // RTF reads N as a signed 16-bit number; '?' stands in for readers without \u.
    out += "\\u" + QByteArray::number(qint16(unit)) + '?';
}

void appendText(QByteArray& out, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += "\\line ";
        } else if (ControlPictures::isControl(c)) {
            appendUnicode(out, char16_t(ControlPictures::pictureOf(c)));
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // Both halves of a surrogate pair go out as their own \u, as RTF writes them.
            appendUnicode(out, c);
        }
    }
}

template <class Cells> void appendRow(QByteArray& out, const Cells& cells, bool bold)
{
    out += "\\trowd\\trgaph60\\trleft0";
    for (int edge : CellEdges)
        out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\c"
               "ellx" +
               QByteArray::number(edge);
    out += "\r\n";
    for (const auto& cell : cells) {
        out += bold ? "\\pard\\intbl\\b " : "\\pard\\intbl\\b0 ";
        if constexpr (std::is_same_v<std::decay_t<decltype(cell)>, QString>)
            appendText(out, cell);
        else if (cell)
            appendText(out, *cell);
        out += "\\cell\r\n";
    }
    out += "\\row\r\n";
}

} // namespace

namespace ExportWriters {

QByteArray rtf(const ExportTable& table)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
                     "\\f0\\fs20\r\n";
    appendRow(out, ExportTable::titles(), true);
    for (const ExportTable::Row& row : table.rows)
        appendRow(out, row, false);
    out += "\\pard\\par\r\n}\r\n";
    return out;
}

} // namespace ExportWriters
