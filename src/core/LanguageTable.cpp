/*
 * Loads the compiled-in language table once, on the first call of instance(), and turns its text
 * into Row values. parse walks the lines keeping the latest "[section]" header as state, and
 * parseProperty turns the middle word of each row line into a Property plus an item index. A
 * resource that cannot be opened leaves the table empty rather than failing.
 */
#include "LanguageTable.h"

#include "CoreResources.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Sets *item to 0 for every word but itemN, whose number follows the four letters "item": "item3"
// gives Item and 3, while "item" or "itemx" gives false since toInt fails on what is left.
bool parseProperty(const QString& word, LanguageTable::Property* property, int* item)
{
    *item = 0;
    if (word == QLatin1String("text"))
        *property = LanguageTable::Property::Text;
    else if (word == QLatin1String("hint"))
        *property = LanguageTable::Property::Hint;
    else if (word == QLatin1String("slider_on"))
        *property = LanguageTable::Property::SliderOn;
    else if (word == QLatin1String("slider_off"))
        *property = LanguageTable::Property::SliderOff;
    else if (word.startsWith(QLatin1String("item"))) {
        bool ok = false;
        *item = word.mid(4).toInt(&ok);
        *property = LanguageTable::Property::Item;
        return ok;
    } else
        return false;
    return true;
}

} // namespace

const LanguageTable& LanguageTable::instance()
{
    // A function-local static: built on the first call only, and its initialisation is thread-safe
    // under C++11.
    static const LanguageTable table;
    return table;
}

LanguageTable::LanguageTable()
{
    CoreResources::load();
    QFile file(QStringLiteral(":/language_table.txt"));
    if (file.open(QIODevice::ReadOnly))
        m_rows = parse(file.readAll());
}

QList<LanguageTable::Row> LanguageTable::parse(const QByteArray& utf8)
{
    QList<Row> rows;
    QString section;
    const QString all = QString::fromUtf8(utf8);
    // Each line is trimmed, so CR LF line ends and indented lines read like plain ones.
    for (const QString& raw : all.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // The text between the brackets becomes the section of every following row until the
            // next header; rows before any header get an empty section.
            section = line.mid(1, line.size() - 2);
            continue;
        }
        // Runs of blanks count as one separator, so "btnOk  text  12" still gives three parts; any
        // other count of words skips the line.
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Row row{section, {}, Property::Text, 0, 0};
        bool ok = parts.size() == 3 && parseProperty(parts[1], &row.property, &row.item);
        if (!ok)
            continue;
        row.control = parts[0];
        // A message that is not a number drops the row even when control and property were valid.
        row.message = parts[2].toInt(&ok);
        if (ok)
            rows << row;
    }
    return rows;
}
