/*
 * Checks the export writers against hand-built tables. The Unicode text and XLS writers are
 * checked byte for byte, along with XLS labels for characters that Windows-1251 lacks, the
 * 255-byte label cut, RTF escapes and the HTML header lines. Helpers in the anonymous namespace
 * build tables, spell expected bytes as UTF-16LE or hex, walk a BIFF stream into records and undo
 * the numeric references written for missing characters. One data-driven test runs every format
 * over empty, ordinary and hostile tables and reads each back: text by splitting, XLS by walking
 * records, HTML through QTextDocument and RTF by counting braces. A last test checks how
 * ExportFormat adds its extension to a typed name.
 */
#include "core/Cp1251.h"
#include "export/ExportFormat.h"
#include "export/ExportTable.h"
#include "export/ExportWriters.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QtEndian>

#include <bit>

namespace {

using Cell = ExportTable::Cell;

// Only the rows are set; every other member of ExportTable keeps its default.
ExportTable tableOf(std::initializer_list<ExportTable::Row> rows)
{
    ExportTable table;
    table.rows = rows;
    return table;
}

// Two entries, the second without a login (NULL).
ExportTable twoEntries()
{
    // The NULL login is std::nullopt, which the writers must tell apart from an empty string: the
    // text export shows nothing between two tabs, and XLS writes a BLANK record.
    return tableOf({{u"Почта"_qs, u"ivan"_qs, u"пароль1"_qs}, {u"Bank"_qs, std::nullopt, u"x"_qs}});
}

// Entries that would break a format written carelessly.
ExportTable hostileEntries()
{
    // The rows hold HTML and RTF markup and escape characters, a tab and every line-break form, a
    // null QString, control characters, braces with a backslash, letters outside Windows-1251, and
    // a character beyond the BMP that needs a surrogate pair.
    return tableOf({
        {u"<script>alert(\"x\")</script>"_qs, u"a&b 'q'"_qs, u"{\\rtf1 \\b x}"_qs},
        {u"tab\there"_qs, u"line1\r\nline2\nline3\rline4"_qs, std::nullopt},
        {QString(), u"\u0001ctl\u007f"_qs, u"}{\\"_qs},
        {u"Հայերեն ə қ ӯ"_qs, u"😀"_qs, u"Ёлка"_qs},
    });
}

QByteArray utf16le(QStringView text)
{
    // The cast below gives little-endian bytes only on a little-endian host, so any other host
    // fails the build instead of comparing swapped bytes.
    static_assert(std::endian::native == std::endian::little);
    // Two bytes per UTF-16 code unit, with no byte order mark; "A" gives 41 00.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QByteArray hex(const char* text)
{
    // Spaces only group the expected bytes for reading and are removed before decoding.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A text cell as the unicode export writes it: separators shown as their pictures.
QString shownInText(const Cell& cell)
{
    // U+2409, U+240D and U+240A are the Unicode pictures of tab, carriage return and line feed; a
    // NULL cell becomes an empty string.
    return cell.value_or(QString())
        .replace(u'\t', QChar(0x2409))
        .replace(u'\r', QChar(0x240D))
        .replace(u'\n', QChar(0x240A));
}

// One BIFF record: its 16-bit id and the body that follows the four-byte header.
struct Record
{
    quint16 id;
    QByteArray body;
};

// Walks a BIFF stream record by record; fails the test on a record running past the end.
QList<Record> records(const QByteArray& stream)
{
    QList<Record> out;
    qsizetype at = 0;
    // Each record is a little-endian id, then a length, then that many body bytes; the loop runs
    // only while a whole four-byte header remains.
    while (at + 4 <= stream.size()) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        // A body running past the end stops the walk without taking that record.
        if (at + 4 + length > stream.size())
            break;
        out.append(Record{id, stream.mid(at + 4, length)});
        at += 4 + length;
    }
    // Leftover bytes, whether a cut header or an overrunning body, add a record with id 0xFFFF.
    // Checks on the last record's id and on the record count then fail instead of passing on a cut
    // stream.
    if (at != stream.size())
        out.append(Record{0xFFFF, {}});
    return out;
}

// Reads the index-th little-endian 16-bit word of a body. Words 0 and 1 are the cell's row and
// column, and word 3 is the label length, whose text starts at byte 8.
quint16 word(const QByteArray& body, int index)
{
    return qFromLittleEndian<quint16>(body.constData() + index * 2);
}

// Restores a label written for characters Windows-1251 lacks.
QString unescapedLabel(const QString& text)
{
    QString out = text;
    // Matches decimal references such as &#1344;. Each pass replaces the first match, searching
    // again from the start, until none is left.
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    QRegularExpressionMatch match;
    while ((match = reference.match(out)).hasMatch()) {
        // Built from one UCS-4 code point, so 128512 becomes a surrogate pair in the QString.
        const char32_t c = match.captured(1).toUInt();
        out.replace(match.capturedStart(), match.capturedLength(), QString::fromUcs4(&c, 1));
    }
    // Restored last, so a literal "&#" written as "&amp;#" is not taken for a reference.
    return out.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace

class TestExportWriters final : public QObject
{
    Q_OBJECT

private slots:
    void unicodeTextIsByteExact_data()
    {
        QTest::addColumn<ExportTable>("table");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty list: the titles alone")
            << ExportTable{}
            << hex("41006b006b00610075006e007400 0900 4c006f00670069006e0065006400 0900 "
                   "500061007300730077006f0072006400");
        // Rows end in CR LF except the last, and the NULL login leaves nothing between its two
        // tabs.
        QTest::newRow("two entries, Cyrillic, NULL login")
            << twoEntries() << utf16le(u"Akkaunt\tLogined\tPassword\r\nПочта\tivan\tпароль1\r\nBank\t\tx");
    }
    void unicodeTextIsByteExact()
    {
        QFETCH(ExportTable, table);
        QFETCH(QByteArray, expected);
        QCOMPARE(ExportWriters::unicodeText(table), expected);
    }

    void xlsIsByteExact_data()
    {
        QTest::addColumn<ExportTable>("table");
        QTest::addColumn<QByteArray>("expected");
        // The start shared by every stream. Each title label gives its row, column and text length
        // before the text, which follows at one byte per character.
        const QByteArray head = hex("0908 0800 0000 1000 0000 0000"    // BOF, worksheet
                                    "4200 0200 e304"                   // CODEPAGE 1251
                                    "0402 0f00 0000 0000 0000 0700") + // LABEL 0,0
                                "Akkaunt" +
                                hex("0402 0f00 0000 0100 0000 0700") + "Logined" +
                                hex("0402 1000 0000 0200 0000 0800") + "Password";
        const QByteArray eof = hex("0a00 0000");
        QTest::newRow("empty list: the titles alone") << ExportTable{} << head + eof;
        QTest::newRow("two entries, Cyrillic, NULL login")
            << twoEntries()
            << head + hex("0402 0d00 0100 0000 0000 0500 cfeef7f2e0") +  // Почта
                   hex("0402 0c00 0100 0100 0000 0400") + "ivan" +       //
                   hex("0402 0f00 0100 0200 0000 0700 efe0f0eeebfc31") + // пароль1
                   hex("0402 0c00 0200 0000 0000 0400") + "Bank" +       //
                   hex("0102 0600 0200 0100 1700") +                     // BLANK for NULL
                   hex("0402 0900 0200 0200 0000 0100") + "x" + eof;
    }
    void xlsIsByteExact()
    {
        QFETCH(ExportTable, table);
        QFETCH(QByteArray, expected);
        // Compared as spaced hex, so a failure prints both streams in readable groups.
        QCOMPARE(ExportWriters::xls(table).toHex(' '), expected.toHex(' '));
    }

    void xlsLabelsKeepLettersTheCodePageLacks_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("label");
        QTest::newRow("Armenian") << u"Հայ"_qs << QByteArray("&#1344;&#1377;&#1397;");
        QTest::newRow("Azerbaijani schwa among Latin") << u"Bakı ə"_qs << QByteArray("Bak&#305; &#601;");
        // Letters that Windows-1251 has stay single bytes. Here the ampersand becomes &amp;
        // because the label also holds a reference, while in the last row an ampersand alone stays
        // plain.
        QTest::newRow("Kazakh beside Russian, ampersand") << u"қ&к"_qs << QByteArray("&#1179;&amp;\xea");
        QTest::newRow("Tajik") << u"ҷӯ"_qs << QByteArray("&#1207;&#1263;");
        QTest::newRow("beyond the BMP") << u"😀"_qs << QByteArray("&#128512;");
        QTest::newRow("ampersand alone stays") << u"a&b"_qs << QByteArray("a&b");
    }
    void xlsLabelsKeepLettersTheCodePageLacks()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, label);
        // The other two cells are empty strings, not NULL, so they still write labels after the
        // one under test.
        const QList<Record> walked = records(ExportWriters::xls(tableOf({{cell, u""_qs, u""_qs}})));
        // Index 5 skips the BOF, CODEPAGE and three title records.
        const Record& first = walked.at(5); // BOF, CODEPAGE, three titles
        QCOMPARE(first.id, quint16(0x0204));
        QCOMPARE(first.body.mid(8), label);
        QCOMPARE(word(first.body, 3), quint16(label.size()));
        // No character may turn into the '?' of a failed conversion.
        QVERIFY(!first.body.mid(8).contains('?'));
    }

    void xlsLabelsAreCutTo255Bytes_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QByteArray>("ending");
        // Each Cyrillic letter is one byte, so 300 letters are cut at exactly 255.
        QTest::newRow("300 Cyrillic letters") << QString(300, QChar(0x0436)) << 255 << QByteArray("\xe6\xe6");
        // 36 whole references of 7 bytes; the 37th would not fit.
        QTest::newRow("100 Armenian letters") << QString(100, QChar(0x0531)) << 252 << QByteArray(";&#1329;");
        // 255 ASCII characters fit exactly, so the last one, 'b', survives.
        QTest::newRow("255 exactly") << QString(254, u'a') + u'b' << 255 << QByteArray("ab");
    }
    void xlsLabelsAreCutTo255Bytes()
    {
        QFETCH(QString, cell);
        QFETCH(int, bytes);
        QFETCH(QByteArray, ending);
        // The {} cells are NULL and come after the label, so record 5 is still the first data
        // label.
        const Record label = records(ExportWriters::xls(tableOf({{cell, {}, {}}}))).at(5);
        QCOMPARE(word(label.body, 3), quint16(bytes));
        // The body is the 8-byte header plus the text, so the length word and the body size must
        // agree.
        QCOMPARE(label.body.size(), 8 + bytes);
        QVERIFY(label.body.endsWith(ending));
    }

    void hostileEntriesKeepEveryFormatWhole_data()
    {
        QTest::addColumn<ExportTable>("table");
        QTest::newRow("empty") << ExportTable{};
        QTest::newRow("two entries") << twoEntries();
        QTest::newRow("hostile") << hostileEntries();
    }
    void hostileEntriesKeepEveryFormatWhole()
    {
        QFETCH(ExportTable, table);
        QList<QList<Cell>> expected = {{u"Akkaunt"_qs, u"Logined"_qs, u"Password"_qs}};
        // The expected rows are the title row followed by every table row, with NULL kept as
        // nullopt.
        for (const ExportTable::Row& row : std::as_const(table.rows))
            expected.append({row[0], row[1], row[2]});

        // Unicode text: exactly one line per row, three cells each, the cells' own text.
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(ExportWriters::unicodeText(table).constData()),
                               ExportWriters::unicodeText(table).size() / 2);
        // A raw CR LF inside a cell would add a line and fail the count; a lone CR or LF would
        // fail the cell comparison below.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(u'\t');
            // A raw tab inside a cell would give four cells.
            QCOMPARE(cells.size(), 3);
            for (int c = 0; c < 3; ++c)
                QCOMPARE(cells[c], shownInText(expected[i][c]));
        }

        // XLS: the records walk to EOF, one cell record per cell, NULL as BLANK,
        // every label restorable.
        const QList<Record> walked = records(ExportWriters::xls(table));
        QCOMPARE(walked.first().id, quint16(0x0809));
        QCOMPARE(walked.last().id, quint16(0x000A));
        // BOF, CODEPAGE and EOF plus one record per cell, titles included; two entries give 3 + 3
        // × 3 = 12.
        QCOMPARE(walked.size(), 3 + 3 * expected.size());
        for (qsizetype i = 0; i < expected.size() * 3; ++i) {
            // Cell records start after BOF and CODEPAGE. Record i belongs to row i / 3 and column
            // i % 3, so i = 4 is row 1, column 1.
            const Record& cell = walked[2 + i];
            QCOMPARE(word(cell.body, 0), quint16(i / 3));
            QCOMPARE(word(cell.body, 1), quint16(i % 3));
            const Cell& source = expected[i / 3][i % 3];
            // 0x0204 is a label and 0x0201 is the BLANK of a NULL cell.
            QCOMPARE(cell.id, source ? quint16(0x0204) : quint16(0x0201));
            if (source) {
                const QString label = Cp1251::decode(cell.body.mid(8));
                // Only labels holding "&#" are unescaped; any other label must equal the cell as
                // written.
                QCOMPARE(label.contains(QLatin1String("&#")) ? unescapedLabel(label) : label, *source);
            }
        }

        // HTML: a reader finds one table holding exactly the cells; no tag of a cell survives.
        const QByteArray page = ExportWriters::html(table);
        // A cell's script tag must not reach the page as raw markup.
        QVERIFY(!page.contains("<script"));
        // Every LF must follow a CR and no line may be empty, so a cell's own line breaks must not
        // reach the page raw.
        QVERIFY(!page.contains("\n\n"));
        QCOMPARE(page.count("\r\n"), page.count('\n'));
        QTextDocument document;
        document.setHtml(QString::fromUtf8(page));
        // The page's title element must reach QTextDocument as its document title.
        QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("DBGridEh1"));
        QTextTable* read = nullptr;
        // Keeps the first table among the root frame's children and ignores any later one.
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            read = read ? read : qobject_cast<QTextTable*>(frame);
        QVERIFY(read);
        // The row count includes the title row.
        QCOMPARE(read->rows(), expected.size());
        QCOMPARE(read->columns(), 3);
        for (int r = 0; r < read->rows(); ++r) {
            for (int c = 0; c < 3; ++c) {
                const QTextTableCell cell = read->cellAt(r, c);
                QTextCursor cursor = cell.firstCursorPosition();
                // Selects the cell's whole text, from its first cursor position to its last.
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                // Line breaks inside one cell come back as QChar::LineSeparator and are mapped to
                // LF to compare.
                QString shown = cursor.selectedText().replace(QChar::LineSeparator, u'\n');
                QString want = expected[r][c].value_or(QString());
                // A reader shows a tab (&#9;) as white space like any other.
                want.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').replace(u'\t', u' ');
                // Controls are expected as their Unicode pictures: 0x01 as U+2401 and DEL as
                // U+2421.
                for (char16_t control : {0x01, 0x7F})
                    want.replace(QChar(control), QChar(control == 0x7F ? 0x2421 : 0x2400 + control));
                QCOMPARE(shown, want);
            }
        }

        // RTF: braces balance once escapes are skipped, every row closes, and
        // nothing beyond ASCII or below the blank goes out raw.
        const QByteArray rtf = ExportWriters::rtf(table);
        int depth = 0;
        for (qsizetype i = 0; i < rtf.size(); ++i) {
            const char c = rtf[i];
            if (c == '\\') {
                ++i;
                continue;
            }
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            QVERIFY(depth >= 0);
            // Only CR, LF and printable ASCII may appear, so every other character must be
            // escaped.
            QVERIFY(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F));
        }
        QCOMPARE(depth, 0);
        // There is one \row per line, titles included, and each cell ends in \cell followed by CR
        // LF.
        QCOMPARE(rtf.count("\\row"), expected.size());
        QCOMPARE(rtf.count("\\cell\r\n"), 3 * expected.size());
        QVERIFY(rtf.startsWith("{\\rtf1"));
    }

    void rtfWritesLettersAndControlsItsOwnWay_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("Cyrillic") << u"Ёж"_qs << QByteArray("\\u1025?\\u1078?");
        QTest::newRow("above 0x7FFF is negative") << u"\uFF01"_qs << QByteArray("\\u-255?");
        QTest::newRow("beyond the BMP as a surrogate pair") << u"😀"_qs << QByteArray("\\u-10179?\\u-8704?");
        QTest::newRow("braces and backslash") << u"{\\rtf}"_qs << QByteArray("\\{\\\\rtf\\}");
        QTest::newRow("tab and line breaks") << u"a\tb\r\nc\nd"_qs << QByteArray("a\\tab b\\line c\\line d");
        QTest::newRow("other controls as pictures") << u"\u0000\u001b"_qs << QByteArray("\\u9216?\\u9243?");
    }
    void rtfWritesLettersAndControlsItsOwnWay()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        const QByteArray rtf = ExportWriters::rtf(tableOf({{cell, {}, {}}}));
        // The escape must sit between the cell's opening "\pard\intbl\b0 " and its "\cell", with
        // nothing else in between.
        const QByteArray wanted = "\\pard\\intbl\\b0 " + written + "\\cell";
        // The whole RTF is printed if the check fails.
        QVERIFY2(rtf.contains(wanted), rtf.constData());
    }

    void htmlDeclaresItsCharsetAndTitle()
    {
        const QByteArray page = ExportWriters::html(twoEntries());
        // Each header line ends in CR LF, and the NULL login gives an empty td.
        QVERIFY(page.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n"));
        QVERIFY(page.contains("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"));
        QVERIFY(page.contains("<title>DBGridEh1</title>\r\n"));
        QCOMPARE(page.count("<table"), 1);
        QVERIFY(page.contains("<tr><td>Почта</td><td>ivan</td><td>пароль1</td></tr>\r\n"));
        QVERIFY(page.contains("<tr><td>Bank</td><td></td><td>x</td></tr>\r\n"));
        QVERIFY(page.endsWith("</html>\r\n"));
    }

    void aTypedNameWithoutExtensionGetsTheFormats_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // A name with no extension or a bare trailing dot gets .xls, and a dot in a folder name
        // does not count. An extension already typed is kept, whatever its case or format.
        QTest::newRow("no extension") << "/tmp/out.d/Kelmora"
                                      << "/tmp/out.d/Kelmora.xls";
        QTest::newRow("own extension kept") << "/tmp/Kelmora.XLS"
                                            << "/tmp/Kelmora.XLS";
        QTest::newRow("another extension kept") << "/tmp/book.csv"
                                                << "/tmp/book.csv";
        QTest::newRow("trailing dot") << "/tmp/Kelmora."
                                      << "/tmp/Kelmora.xls";
    }
    void aTypedNameWithoutExtensionGetsTheFormats()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QCOMPARE(ExportFormat::xls().withExtension(typed), written);
    }
};

QTEST_MAIN(TestExportWriters)
#include "tst_exportwriters.moc"
