/*
 * Writes the table as an HTML page: a fixed head, one row of th cells for the titles, one row of
 * td cells per entry, then the closing tags. Each cell's text passes through escaped. The page is
 * built as a QString and encoded to UTF-8 once at the end, which matches its meta charset.
 */
#include "ControlPictures.h"
#include "ExportTable.h"
#include "ExportWriters.h"

namespace {

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Walking code points keeps a surrogate pair together, so a character beyond U+FFFF is copied
    // intact.
    const QList<uint> points = text.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        switch (c) {
        case U'&': out += QLatin1String("&amp;"); break;
        case U'<': out += QLatin1String("&lt;"); break;
        case U'>': out += QLatin1String("&gt;"); break;
        case U'"': out += QLatin1String("&quot;"); break;
        case U'\'': out += QLatin1String("&#39;"); break;
        case U'\t': out += QLatin1String("&#9;"); break;
        case U'\r':
            // A CR LF pair gives one <br>, not two, while a lone CR or a lone LF gives one each.
            if (i + 1 < points.size() && points[i + 1] == U'\n')
                ++i;
            out += QLatin1String("<br>");
            break;
        case U'\n': out += QLatin1String("<br>"); break;
        default:
            // Any other control character becomes the entity of its picture: U+0001 gives
            // "&#9217;" (U+2401).
            if (ControlPictures::isControl(c))
                out += QStringLiteral("&#%1;").arg(quint32(ControlPictures::pictureOf(c)));
            else
                out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

template <class Cells> QString tableRow(const Cells& cells, QLatin1String tag)
{
    QString line = QStringLiteral("<tr>");
    for (const auto& cell : cells) {
        line += QLatin1Char('<') + tag + QLatin1Char('>');
        // Titles are plain QStrings and entry cells are optionals; a NULL cell leaves an empty
        // element, so every row keeps three cells.
        if constexpr (std::is_same_v<std::decay_t<decltype(cell)>, QString>)
            line += escaped(cell);
        else if (cell)
            line += escaped(*cell);
        line += QLatin1String("</") + tag + QLatin1Char('>');
    }
    return line + QStringLiteral("</tr>\r\n");
}

} // namespace

namespace ExportWriters {

QByteArray html(const ExportTable& table)
{
    QString page = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n"
                                  "<html>\r\n"
                                  "<head>\r\n"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                                  "<title>DBGridEh1</title>\r\n"
                                  "</head>\r\n"
                                  "<body>\r\n"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\r\n");
    page += tableRow(ExportTable::titles(), QLatin1String("th"));
    for (const ExportTable::Row& row : table.rows)
        page += tableRow(row, QLatin1String("td"));
    page += QStringLiteral("</table>\r\n"
                           "</body>\r\n"
                           "</html>\r\n");
    return page.toUtf8();
}

} // namespace ExportWriters
