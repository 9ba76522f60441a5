/*
 * Tests ImportReader and CsvReader on raw bytes. Fixtures come from the KELMORA_IMPORT_FIXTURES
 * folder, and each entry read is flattened by described into one pipe-joined line so a data row
 * can state it whole. The tests check which format is detected, each entry and group, and the
 * counts of attachments, history items and icons. Other tests cover the same list in several
 * encodings, the failure and line reported for bad input, the size and count limits, CSV syntax on
 * its own, and reading back the program's Unicode export.
 */
#include "core/Cp1251.h"
#include "export/ExportTable.h"
#include "export/ExportWriters.h"
#include "import/CsvReader.h"
#include "import/ImportReader.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using ImportReader::Format;

// Both types are declared as metatypes so they can be QTest data columns.
Q_DECLARE_METATYPE(ImportReader::Format)
Q_DECLARE_METATYPE(ImportFailure)

namespace {

// qFatal aborts the whole run when a fixture is missing, rather than failing one row.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(KELMORA_IMPORT_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s is missing", name);
    return file.readAll();
}

// An entry as one line, so that a table row can say all of it.
QString described(const ImportedEntry& entry)
{
    // Extra fields become "name=value" joined by ';', and urls are joined by spaces, both in the
    // order the reader gave them.
    QStringList fields;
    for (const auto& [name, value] : entry.fields)
        fields << name + u'=' + value;
    // Group, title, username, password, notes, urls and fields, in that order; an empty member
    // leaves an empty slot between two bars.
    return QStringList{entry.group, entry.title,           entry.username,   entry.password,
                       entry.notes, entry.urls.join(u' '), fields.join(u';')}
        .join(u'|');
}

QStringList describedAll(const ImportedBook& book)
{
    QStringList all;
    for (const ImportedEntry& entry : book.entries)
        all << described(entry);
    return all;
}

// WriteBom decides whether the byte-order mark is put in front of the text.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding, bool mark)
{
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder(text);
}

QStringList rows(const QString& text, const ImportLimits& limits = {})
{
    CsvReader csv(text, limits);
    QStringList all;
    QStringList row;
    while (csv.next(row))
        all << row.join(u'|');
    if (csv.failure() != ImportFailure::None)
        all << QStringLiteral("!%1@%2").arg(int(csv.failure())).arg(csv.line());
    return all;
}

} // namespace

class TestImportReaders final : public QObject
{
    Q_OBJECT

private slots:
    // Files made by the programs themselves (KeePassXC's through
    // keepassxc-cli) or after their documented layouts: every value lands
    // where the reader puts it, in the file's order.
    void formats_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QList<qint64>>("cannotHold"); // attachments, history items, icons

        // The CSV export keeps the full otpauth address under TOTP, while the XML row expects a
        // shorter address under otp.
        const QString forumOtp = QStringLiteral("otpauth://totp/Forum:ivan?secret=JBFHX9CSUMMI2IFV&period=30&digits=6&"
                                                "issuer=Forum");
        // Nested group names are joined with '/', and every group is listed even when it sits
        // above others; this file has 1 attachment, 2 history items and 1 icon the book cannot
        // hold.
        QTest::newRow("KeePassXC XML, nested groups")
            << fixture("keepassxc-export.xml") << Format::KeePassXml
            << QStringList{QStringLiteral("Root|Почта|ivan@example.org|Пароль&\"1\"|first line\nsecond "
                                          "line|mail.example.org|"),
                           QStringLiteral("Internet|Forum|ivan|123456||https://forum.example.org/login|Recovery "
                                          "code=R-42;otp=") +
                               QStringLiteral("otpauth://totp/Forum?secret=JBFHX9CSUMMI2IFV"),
                           QStringLiteral("Internet/Social||ivan.p|tab\tand, comma||ftp://files.example.org|")}
            << QStringList{QStringLiteral("Root"), QStringLiteral("Internet"), QStringLiteral("Internet/Social")}
            << QList<qint64>{1, 2, 1};
        // The same three entries as from the XML, but only the icon is counted as something the
        // book cannot hold.
        QTest::newRow("KeePassXC CSV")
            << fixture("keepassxc-export.csv") << Format::KeePassXcCsv
            << QStringList{QStringLiteral("Root|Почта|ivan@example.org|Пароль&\"1\"|first line\nsecond "
                                          "line|mail.example.org|"),
                           QStringLiteral("Internet|Forum|ivan|123456||https://forum.example.org/login|TOTP=") +
                               forumOtp,
                           QStringLiteral("Internet/Social||ivan.p|tab\tand, comma||ftp://files.example.org|")}
            << QStringList{QStringLiteral("Root"), QStringLiteral("Internet"), QStringLiteral("Internet/Social")}
            << QList<qint64>{0, 0, 1};
        // Items without a folder have an empty group, the card's fields come out sorted by name,
        // and an empty folder still appears among the groups.
        QTest::newRow("Bitwarden JSON")
            << fixture("bitwarden.json") << Format::BitwardenJson
            << QStringList{QStringLiteral("Работа|Git host|dev@example.com|s3cret!|two\nlines|https://git.example.com "
                                          "androidapp://com.example.git example.com|TOTP=JBFHX9CSUMMI2IFV;PIN=0042;"
                                          "Shown=yes"),
                           QStringLiteral("|Safe combination|||12-34-56||"),
                           QStringLiteral("|Visa|||||brand=Visa;cardholderName=Ivan P;code=123;expMonth=12;"
                                          "expYear=2030;number=4111111111111111")}
            << QStringList{QStringLiteral("Работа"), QStringLiteral("Empty folder")} << QList<qint64>{0, 1, 0};
        // Notes keep their CR LF here, and only the two items of this file are read.
        QTest::newRow("Bitwarden CSV")
            << fixture("bitwarden.csv") << Format::BitwardenCsv
            << QStringList{QStringLiteral("Работа|Git host|dev@example.com|s3cret!|two\r\nlines|https://"
                                          "git.example.com androidapp://com.example.git "
                                          "example.com|TOTP=JBFHX9CSUMMI2IFV;PIN=0042;Shown=yes"),
                           QStringLiteral("|Safe combination|||12-34-56||")}
            << QStringList{QStringLiteral("Работа")} << QList<qint64>{0, 0, 0};
        // No groups at all; the title comes from the host of the address.
        QTest::newRow("Chrome CSV") << fixture("chrome.csv") << Format::ChromeCsv
                                    << QStringList{QStringLiteral(
                                                       "|accounts.example.com|ivan@example.com|pa,ss\"word||https://"
                                                       "accounts.example.com/signin|"),
                                                   QStringLiteral("|shop.example.net|ivan|qwerty|gift card\nin the "
                                                                  "drawer|https://shop.example.net/|")}
                                    << QStringList{} << QList<qint64>{0, 0, 0};
        // These entries have no title, and the columns with no place of their own become fields.
        QTest::newRow("Firefox CSV")
            << fixture("firefox.csv") << Format::FirefoxCsv
            << QStringList{QStringLiteral("||ivan@example.org|Пароль1||https://www.example.org|formActionOrigin="
                                          "https://www.example.org"),
                           QStringLiteral("||ivan|letmein||https://intranet.example.org|httpRealm=Intranet realm")}
            << QStringList{} << QList<qint64>{0, 0, 0};
    }
    void formats()
    {
        QFETCH(QByteArray, file);
        QFETCH(Format, format);
        // readBytes detects the format itself; the expected format is only compared afterwards.
        const ImportReader::Result result = ImportReader::readBytes(file);
        QCOMPARE(result.read.failure, ImportFailure::None);
        QCOMPARE(result.format, format);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, groups);
        QCOMPARE(describedAll(result.read.book), entries);
        QCOMPARE(result.read.book.groups, groups);
        QFETCH(QList<qint64>, cannotHold);
        QCOMPARE((QList<qint64>{result.read.book.attachments, result.read.book.historyItems, result.read.book.icons}),
                 cannotHold);
    }

    // The same list in every encoding a program may have chosen reads the same.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("file");
        // One text, encoded differently by each row; encodings compares each result with the plain
        // fixture, entry for entry.
        const QString text = QString::fromUtf8(fixture("firefox.csv"));
        // The UTF-8 byte-order mark in front of the same text.
        QTest::newRow("UTF-8 with a mark") << "\xEF\xBB\xBF" + text.toUtf8();
        QTest::newRow("UTF-16 LE with a mark") << utf16(text, QStringConverter::Utf16LE, true);
        QTest::newRow("UTF-16 BE with a mark") << utf16(text, QStringConverter::Utf16BE, true);
        // With no mark, the reader has to recognise UTF-16 from the bytes alone.
        QTest::newRow("UTF-16 LE without a mark") << utf16(text, QStringConverter::Utf16LE, false);
        QTest::newRow("Windows-1251") << Cp1251::encode(text);
        const QString xml = QString::fromUtf8(fixture("keepassxc-export.xml"));
        // The declaration is changed to match the UTF-16 bytes, so the declared and the real
        // encoding agree.
        QTest::newRow("XML in UTF-16 with a mark")
            << utf16(QString(xml).replace(QLatin1String("encoding=\"UTF-8\""), QLatin1String("encoding=\"UTF-16\"")),
                     QStringConverter::Utf16LE, true);
    }
    void encodings()
    {
        QFETCH(QByteArray, file);
        const ImportReader::Result result = ImportReader::readBytes(file);
        QCOMPARE(result.read.failure, ImportFailure::None);
        // Picks the plain fixture according to the format detected, since the rows mix CSV and
        // XML.
        const bool xml = result.format == Format::KeePassXml;
        const ImportReader::Result plain =
            ImportReader::readBytes(fixture(xml ? "keepassxc-export.xml" : "firefox.csv"));
        QCOMPARE(describedAll(result.read.book), describedAll(plain.read.book));
    }

    // Whatever is wrong with a file, it is refused with the reason and the
    // line, and never read into an entry.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ImportFailure>("failure");
        QTest::addColumn<qint64>("line");

        const QByteArray chrome = fixture("chrome.csv");
        const QByteArray xml = fixture("keepassxc-export.xml");
        // A line of 0 is not compared: badInput checks the line only when it is above 0.
        QTest::newRow("no bytes") << QByteArray() << ImportFailure::Empty << 0LL;
        QTest::newRow("blanks only") << QByteArray(" \r\n\t\n") << ImportFailure::Empty << 0LL;
        // A title row with no rows after it counts as empty, not as a file of no format.
        QTest::newRow("title row only") << QByteArray("name,url,username,password\r\n") << ImportFailure::Empty << 0LL;
        // Cut just after "gift", inside the quoted notes of the second data row; the line reported
        // is 3, where that quote opened.
        QTest::newRow("CSV cut inside a quoted value")
            << chrome.left(chrome.indexOf("gift") + 4) << ImportFailure::Truncated << 3LL;
        QTest::newRow("CSV text after a closing quote")
            << QByteArray("name,url,username,password\n\"a\"b,u,l,p\n") << ImportFailure::Damaged << 2LL;
        QTest::newRow("CSV of another program") << QByteArray("a,b,c\n1,2,3\n") << ImportFailure::UnknownFormat << 0LL;
        // The line of the cut is the count of line breaks in the first half plus one, the last
        // line that half reaches.
        QTest::newRow("XML cut short") << xml.left(xml.size() / 2) << ImportFailure::Truncated
                                       << qint64(xml.left(xml.size() / 2).count('\n') + 1);
        QTest::newRow("XML broken") << QByteArray("<KeePassFile><Root><Group></Entry></Root></KeePassFile>")
                                    << ImportFailure::Damaged << 1LL;
        QTest::newRow("billion laughs")
            << QByteArray(
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE KeePassFile [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                   "\n]>\n<KeePassFile><Root><Group><Name>&c;</Name></Group></Root></KeePassFile>")
            << ImportFailure::Hostile << 6LL;
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE KeePassFile [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                          "\n<KeePassFile><Root><Group><Name>&x;</Name></Group></Root></KeePassFile>")
            << ImportFailure::Hostile << 2LL;
        // A type declaration is refused as Hostile even when it comes after the root element has
        // closed.
        QTest::newRow("type declaration after the root")
            << QByteArray("<KeePassFile><Root><Group><Name>g</Name></Group></Root></KeePassFile>\n"
                          "<!DOCTYPE KeePassFile [<!ENTITY x \"y\">]>")
            << ImportFailure::Hostile << 2LL;
        // A second root element after the first is Damaged, reported on its own line.
        QTest::newRow("a second document after the root")
            << QByteArray("<KeePassFile><Root></Root></KeePassFile>\n<KeePassFile><Root></Root></KeePassFile>")
            << ImportFailure::Damaged << 2LL;
        // 100 groups opened and never closed; the depth limit is hit before the missing end tags
        // are seen.
        QByteArray deep = "<KeePassFile><Root>";
        for (int i = 0; i < 100; ++i)
            deep += "<Group><Name>g</Name>";
        QTest::newRow("groups nested too deep") << deep + "</Root></KeePassFile>" << ImportFailure::TooDeep << 1LL;
        // 300 unknown nested elements inside an entry also hit the depth limit, not only groups.
        QTest::newRow("elements nested too deep")
            << "<KeePassFile><Root><Group><Entry>" + QByteArray("<x>").repeated(300) << ImportFailure::TooDeep << 1LL;
        QTest::newRow("value of 10 MB in CSV")
            << "name,url,username,password\nn,u,l," + QByteArray(10 << 20, 'p') + "\n"
            << ImportFailure::ValueTooLong << 2LL;
        QTest::newRow("value of 10 MB in XML")
            << "<KeePassFile><Root><Group><Entry><String><Key>Notes</Key><Value>" + QByteArray(10 << 20, 'n') +
                   "</Value></String></Entry></Group></Root></KeePassFile>"
            << ImportFailure::ValueTooLong << 1LL;
        QTest::newRow("a KeePass database itself")
            << QByteArray("\x03\xD9\xA2\x9A\x67\xFB\x4B\xB5", 8) << ImportFailure::Encrypted << 0LL;
        QTest::newRow("encrypted Bitwarden export")
            << QByteArray("{\"encrypted\": true, \"encKeyValidation_DO_NOT_EDIT\": \"2.x\", \"items\": \"2.y\"}")
            << ImportFailure::Encrypted << 0LL;
        // A value marked Protected is refused as Encrypted, not read as plain text.
        QTest::newRow("protected XML value")
            << QByteArray("<KeePassFile><Root><Group><Entry><String><Key>Password</Key><Value "
                          "Protected=\"True\">q80=</Value></String></Entry></Group></Root></KeePassFile>")
            << ImportFailure::Encrypted << 1LL;
        QTest::newRow("JSON cut short") << fixture("bitwarden.json").left(300) << ImportFailure::Truncated << 0LL;
        // Seven bytes: an odd count cannot be split into 16-bit units, so it is an encoding
        // failure.
        QTest::newRow("UTF-16 of odd length") << QByteArray("\xFF\xFEn\0a\0m", 7) << ImportFailure::Encoding << 0LL;
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << ImportFailure::UnknownFormat
                                   << 0LL;
        QTest::newRow("HTML") << QByteArray("<html><body>x</body></html>") << ImportFailure::UnknownFormat << 0LL;
    }
    // Whatever the failure, the format stays None and no entry is returned.
    void badInput()
    {
        QFETCH(QByteArray, file);
        const ImportReader::Result result = ImportReader::readBytes(file);
        QFETCH(ImportFailure, failure);
        QCOMPARE(result.read.failure, failure);
        QCOMPARE(result.format, Format::None);
        QVERIFY(result.read.book.entries.isEmpty());
        QFETCH(qint64, line);
        if (line > 0)
            QCOMPARE(result.read.line, line);
    }

    // 100 bytes is less than two copies of the fixture, so TooLarge comes first; then one entry
    // allowed against the fixture's two gives TooManyEntries, and a path that cannot be opened
    // gives Unreadable.
    void sizeLimitIsKeptBeforeReading()
    {
        ImportLimits limits;
        limits.fileBytes = 100;
        const ImportReader::Result result = ImportReader::readBytes(fixture("chrome.csv").repeated(2), limits);
        QCOMPARE(result.read.failure, ImportFailure::TooLarge);
        limits.entries = 1;
        limits.fileBytes = 1 << 20;
        QCOMPARE(ImportReader::readBytes(fixture("chrome.csv"), limits).read.failure, ImportFailure::TooManyEntries);
        QCOMPARE(ImportReader::readFile(QStringLiteral("/nonexistent/file.csv")).read.failure,
                 ImportFailure::Unreadable);
    }

    // A large file is read through only when its start is one of the formats.
    void largeFileOfNoFormatIsRefusedFromItsStart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A header and 1000 rows whose columns match none of the formats.
        QVERIFY(file.write("date,amount\n" + QByteArray("2024-01-01,1\n").repeated(1000)) > 0);
        file.close();
        ImportLimits limits;
        // With values limited to 4 characters, UnknownFormat is only possible if the format is
        // judged before the rows are read.
        limits.valueChars = 4; // reading the rows would fail on this limit, not on the format
        QCOMPARE(ImportReader::readFile(path, limits).read.failure, ImportFailure::UnknownFormat);
    }

    void csvSyntax_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain, CR LF") << QStringLiteral("a,b\r\nc,d\r\n") << QStringList{"a|b", "c|d"};
        // A lone CR also ends a row, and a last row with no line end is still returned.
        QTest::newRow("LF and CR, no end") << QStringLiteral("a,b\nc,d\re,f") << QStringList{"a|b", "c|d", "e|f"};
        QTest::newRow("quoted comma, quote, line break")
            << QStringLiteral("\"a,1\",\"b \"\"q\"\"\",\"x\r\ny\"\n") << QStringList{"a,1|b \"q\"|x\r\ny"};
        // ",," gives three empty values, and a trailing comma adds an empty last value.
        QTest::newRow("empty values, trailing comma") << QStringLiteral(",,\n\"\",x,\n") << QStringList{"||", "|x|"};
        QTest::newRow("blank lines skipped") << QStringLiteral("\n\na\r\n\r\nb\n") << QStringList{"a", "b"};
        // A quote inside an unquoted value is kept as a plain character.
        QTest::newRow("quote inside unquoted value") << QStringLiteral("a\"b,c\n") << QStringList{"a\"b|c"};
        QTest::newRow("cut inside quotes, line of the opening quote")
            << QStringLiteral("a\nb,\"c\nd\ne")
            << QStringList{"a", QStringLiteral("!%1@2").arg(int(ImportFailure::Truncated))};
        QTest::newRow("text after closing quote")
            << QStringLiteral("\"a\"x,b\n") << QStringList{QStringLiteral("!%1@1").arg(int(ImportFailure::Damaged))};
    }
    void csvSyntax()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(rows(text), expected);
    }

    void csvRowOfTooManyCells()
    {
        ImportLimits limits;
        limits.csvColumns = 3;
        QCOMPARE(rows(QStringLiteral("a,b,c\n1,2,3,4\n"), limits),
                 (QStringList{"a|b|c", QStringLiteral("!%1@2").arg(int(ImportFailure::Damaged))}));
        // The empty value after a comma that ends the text counts too.
        QCOMPARE(rows(QStringLiteral("a,b,c\n1,2,3,"), limits),
                 (QStringList{"a|b|c", QStringLiteral("!%1@2").arg(int(ImportFailure::Damaged))}));
    }

    // The program's own Unicode export reads back cell for cell, tabs and
    // line breaks inside the cells included; a NULL cell comes back empty.
    void unicodeTextRoundTrip()
    {
        // The second row's login is std::nullopt, a NULL cell, and the expected result reads it
        // back as empty.
        ExportTable table;
        table.rows = {{QStringLiteral("Почта"), QStringLiteral("ivan"), QStringLiteral("p\tw\r\nx")},
                      {QStringLiteral("emoji 😀"), std::nullopt, QStringLiteral("")},
                      {QStringLiteral("a,\"b\""), QStringLiteral("l\nl"), QStringLiteral("q")}};
        const ImportReader::Result result = ImportReader::readBytes(ExportWriters::unicodeText(table));
        QCOMPARE(result.read.failure, ImportFailure::None);
        // The export is recognised as a format of its own.
        QCOMPARE(result.format, Format::UnicodeText);
        // The three cells land in title, username and password, so each line starts with an empty
        // group.
        QCOMPARE(describedAll(result.read.book),
                 (QStringList{QStringLiteral("|Почта|ivan|p\tw\r\nx|||"), QStringLiteral("|emoji 😀|||||"),
                              QStringLiteral("|a,\"b\"|l\nl|q|||")}));
        QByteArray damaged = ExportWriters::unicodeText(table);
        damaged += QByteArray("\t\0x\0", 4); // a fourth cell on the last line
        // A line with more cells than the others makes the whole read fail as Damaged.
        QCOMPARE(ImportReader::readBytes(damaged).read.failure, ImportFailure::Damaged);
    }
};

QTEST_GUILESS_MAIN(TestImportReaders)
#include "tst_importreaders.moc"
