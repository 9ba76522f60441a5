/*
 * Writes the CSV text: a fixed header line, then for each entry ten quoted values in header order,
 * with the notes built by notesOf. The output is UTF-8, with LF after every row including the
 * header.
 */
#include "KeePassXcCsvWriter.h"

namespace {

void appendValue(QByteArray& out, const QString& value)
{
    out += '"';
    // Doubling quotes lets any text, line breaks included, stay inside its quoted value: a"b
    // becomes "a""b".
    out += QString(value).replace(u'"', QLatin1String("\"\"")).toUtf8();
    out += '"';
}

QString notesOf(const KeePassXcCsvWriter::Row& row)
{
    QStringList lines;
    if (!row.kommentariy.isEmpty())
        lines << row.kommentariy;
    // Address 0 is skipped here because it fills the URL column.
    for (qsizetype i = 1; i < row.webAddresses.size(); ++i)
        lines << QStringLiteral("URL: ") + row.webAddresses[i];
    for (const QString& mail : row.mailAddresses) {
        if (mail != row.logined)
            lines << QStringLiteral("E-mail: ") + mail;
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

namespace KeePassXcCsvWriter {

QByteArray write(const QList<Row>& rows)
{
    QByteArray out = "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\",\"Icon\",\"Last "
                     "Modified\",\"Created\"\n";
    for (const Row& row : rows) {
        const QStringList values{QStringLiteral("Root/") + row.group,
                                 row.akkaunt,
                                 row.logined,
                                 row.password,
                                 row.webAddresses.value(0),
                                 notesOf(row),
                                 QString(),
                                 QStringLiteral("0"),
                                 QString(),
                                 QString()};
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                out += ',';
            appendValue(out, values[i]);
        }
        out += '\n';
    }
    return out;
}

} // namespace KeePassXcCsvWriter
