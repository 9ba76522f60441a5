/*
 * Writes one fixed table through each exporter (XLS, HTML, RTF) into a temporary folder, converts
 * the file with LibreOffice, and compares what comes back with the expected rows, header first.
 * sampleBook mixes markup, quotes, separators, a null cell and several scripts. expectedRows turns
 * the table into the cells a reader should show. parseCsv and restored undo the CSV quoting and
 * the XLS character references added by the round trip. convert and write share m_dir, which
 * initTestCase checks, and every test is skipped when soffice cannot be found.
 */
#include "export/ExportTable.h"
#include "export/ExportWriters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The exported files as a real reader sees them: LibreOffice, run headless,
// converts each to CSV or text, and the output file (LibreOffice exits 0 even
// when it could not read its input) must hold every row, Cyrillic intact.
namespace {

using Rows = QList<QStringList>;

ExportTable sampleBook()
{
    ExportTable table;
    // Each row tests something different: Russian with Ё, HTML and script markup, CSV commas,
    // quotes and semicolons beside RTF control words, a null cell with an ampersand, and Armenian,
    // Azerbaijani, Kazakh and Tajik letters.
    table.rows = {
        {u"Почта России"_qs, u"иван@mail.ru"_qs, u"ПарольЁё1"_qs},
        {u"<script>alert(1)</script>"_qs, u"a,b \"q\"; 'c'"_qs, u"{\\rtf1 \\b x}"_qs},
        {u"Банк"_qs, std::nullopt, u"x&y"_qs},
        {u"Հայերեն"_qs, u"Bakı ə"_qs, u"қазақ ҷӯ"_qs},
    };
    return table;
}

// A row as the file should show it: a NULL as an empty cell.
Rows expectedRows(const ExportTable& table)
{
    // The header row holds the column names the writers must put first.
    Rows rows{{"Akkaunt", "Logined", "Password"}};
    for (const ExportTable::Row& row : table.rows)
        rows << QStringList{row[0].value_or(QString()), row[1].value_or(QString()), row[2].value_or(QString())};
    return rows;
}

// RFC 4180 fields: quoted fields may hold commas, quotes and line breaks.
Rows parseCsv(const QString& text)
{
    Rows rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field is one literal quote: "a,b ""q""" reads as a,b
            // "q".
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            // CRLF counts as one row end, so Windows line endings add no empty rows; a lone CR or
            // LF also ends a row.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // Text without a final line break still yields its last row, while a trailing break adds no
    // empty row.
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

// The XLS labels of cells with letters Windows-1251 lacks, restored.
QString restored(QString label)
{
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    QRegularExpressionMatch match;
    // The search restarts from the start after each replacement, turning each reference into one
    // character; for example, "&#601;" becomes ə.
    while ((match = reference.match(label)).hasMatch()) {
        const char32_t c = match.captured(1).toUInt();
        label.replace(match.capturedStart(), match.capturedLength(), QString::fromUcs4(&c, 1));
    }
    // &amp; is undone only after the numeric references, so a label holding the literal text
    // &#601; (written as &amp;#601;) comes back as typed.
    return label.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace

class TestExportReaders final : public QObject
{
    Q_OBJECT

    QString m_soffice;
    QTemporaryDir m_dir;

    // Converts `file` with LibreOffice; the converted file's text, empty when there is none.
    QString convert(const QString& file, const QString& target, const QStringList& extra = {})
    {
        // All conversions write into one output folder, each file named after its input's base
        // name.
        const QString outDir = m_dir.filePath(QStringLiteral("out"));
        QProcess soffice;
        soffice.setProcessChannelMode(QProcess::MergedChannels);
        // A profile inside the temporary folder keeps LibreOffice away from the user's own
        // profile.
        QStringList arguments{QStringLiteral("-env:UserInstallation=file://") +
                                  m_dir.filePath(QStringLiteral("profile")),
                              QStringLiteral("--headless"), QStringLiteral("--norestore")};
        arguments << extra << QStringLiteral("--convert-to") << target << QStringLiteral("--outdir") << outDir << file;
        soffice.start(m_soffice, arguments);
        // After 240 seconds the process is killed and waited for, and the empty result makes the
        // comparison fail.
        if (!soffice.waitForFinished(240000)) {
            soffice.kill();
            soffice.waitForFinished();
            return {};
        }
        const QString base = QFileInfo(file).completeBaseName();
        // The target "csv:Filter:options" gives the extension before the first colon, here "csv".
        const QString extension = target.section(u':', 0, 0);
        QFile out(QDir(outDir).filePath(base + QLatin1Char('.') + extension));
        // When no file appears, LibreOffice's merged output is logged, and readAll on the unopened
        // file returns nothing.
        if (!out.open(QIODevice::ReadOnly))
            qWarning("LibreOffice wrote no file: %s", soffice.readAll().constData());
        return QString::fromUtf8(out.readAll());
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // An empty path is returned when the bytes cannot all be written, and the conversion then
        // finds no file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private slots:
    void initTestCase()
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed; test.sh installs it");
        QVERIFY(m_dir.isValid());
    }

    void calcReadsTheXlsRowsBack()
    {
        const ExportTable table = sampleBook();
        const QString path = write(QStringLiteral("book.xls"), ExportWriters::xls(table));
        // Field separator, quote, UTF-8 (76), first line.
        Rows read = parseCsv(convert(path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1")));
        // Every cell of the XLS round trip passes through restored before it is compared.
        for (QStringList& row : read) {
            for (QString& cell : row)
                cell = restored(cell);
        }
        QCOMPARE(read, expectedRows(table));
    }

    void calcReadsTheHtmlTableBack()
    {
        const ExportTable table = sampleBook();
        const QString path = write(QStringLiteral("book.html"), ExportWriters::html(table));
        const Rows read = parseCsv(convert(path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                                           {QStringLiteral("--infilter=HTML (StarCalc)")}));
        QCOMPARE(read, expectedRows(table));
    }

    void writerReadsTheRtfTableBack()
    {
        const ExportTable table = sampleBook();
        const QString path = write(QStringLiteral("book.rtf"), ExportWriters::rtf(table));
        const QString text = convert(path, QStringLiteral("txt:Text (encoded):UTF8"));
        QVERIFY2(!text.isEmpty(), "no text");
        // Writer's text export puts every table cell on a line of its own.
        QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
        // Trailing empty lines are dropped, and a byte order mark at the start of the UTF-8 output
        // is removed.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
            lines.first().remove(0, 1);
        QStringList expected;
        // The expected rows are flattened into one line per cell, header included, in row order.
        for (const QStringList& row : expectedRows(table))
            expected << row;
        QCOMPARE(lines, expected);
    }
};

QTEST_GUILESS_MAIN(TestExportReaders)
#include "tst_exportreaders.moc"
