/*
 * Tests Settings, which reads and writes keys of the [Nastroika] section of Parameters.ini in a
 * temporary folder. Covered are defaults, keys and sections matched without regard to case, and
 * writes that change only the written key's lines. Files in UTF-8, Windows-1251 and UTF-16 with a
 * byte-order mark are read, and UTF-16 files are written back in their own encoding with their
 * other bytes kept. Further tests cover control characters stripped from values, overlong lines
 * stepped over, and failed writes that leave the file as it was; init removes the file before each
 * slot.
 */
#include "OwnerPermissions.h"
#include "WriteFault.h"
#include "core/PrivateFiles.h"
#include "core/SafeFile.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The UTF-16 bytes of a text, with the byte-order mark first.
QByteArray utf16(const QString& text, bool bigEndian)
{
    // WriteBom puts the byte-order mark first, which marks the file as UTF-16 and gives its byte
    // order.
    QStringEncoder encoder(bigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE,
                           QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// The bytes of UTF-16 code units as they stand, unpaired surrogates included.
QByteArray rawUtf16(std::initializer_list<char16_t> units, bool bigEndian)
{
    // Built by hand so that an unpaired surrogate stays as it is; each unit becomes two bytes in
    // the chosen order.
    QByteArray bytes;
    for (const char16_t unit : units) {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        // Little-endian puts the low byte first, so 0xD800 becomes 00 D8 there and D8 00 in
        // big-endian.
        bytes += bigEndian ? QByteArray(1, high) + low : QByteArray(1, low) + high;
    }
    return bytes;
}

} // namespace

class TestSettings final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Settings is always given a folder ending in a slash here, and the file name is appended to
    // it.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString iniPath() const { return folder() + QStringLiteral("Parameters.ini"); }
    // A failing QVERIFY returns only from this helper, but the failure is still recorded for the
    // running slot.
    void writeIni(const QByteArray& content) const
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray fileBytes() const
    {
        QFile file(iniPath());
        // An unreadable file gives a marker that no expected content equals, so the comparison
        // fails instead of matching empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

private slots:
    // m_dir lives for the whole test object, so the previous slot's file is removed here; a
    // missing file is no error.
    void init() { QFile::remove(iniPath()); }

    void missingFileGivesDefaultsAndIsNotCreatedByReading()
    {
        Settings settings(folder());
        QCOMPARE(settings.value(Keys::FormWidth), 760);
        QCOMPARE(settings.value(Keys::SkinsName), QStringLiteral("GrayPlastic"));
        QCOMPARE(settings.value(Keys::ButtonTop), true);
        QCOMPARE(settings.value(Keys::ChisloZapisiGruppa), QStringLiteral("0"));
        // Bekap takes its default from the caller in this call.
        QCOMPARE(settings.value(Keys::Bekap, QStringLiteral("/run/here/")), QStringLiteral("/run/here/"));
        // Reading alone must not create the file.
        QVERIFY(!QFile::exists(iniPath()));
    }

    void firstWriteCreatesTheFileWithTheSection()
    {
        Settings settings(folder());
        QVERIFY(settings.setValue(Keys::SplitPass, 250).ok());
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // A new file starts with the section header and CR LF breaks, with the first key written
        // right after it.
        QVERIFY(text.startsWith(QStringLiteral("[Nastroika]\r\nSplit_Pass=250")));
    }

    void keysAreMatchedWithoutRegardToCase()
    {
        Settings settings(folder());
        QVERIFY(settings.setValue(Keys::FormWidth, 900).ok());
        // Read back under another spelling of the same key.
        const Keys::IntKey readerSpelling{"Form_width", 760};
        // This spelling differs from Keys::FormWidth only in case, and the stored 900 is found, so
        // the default 760 is not used.
        QCOMPARE(settings.value(readerSpelling), 900);
        // Writing under another spelling replaces, never duplicates.
        QVERIFY(settings.setValue(readerSpelling, 910).ok());
        QCOMPARE(settings.value(Keys::FormWidth), 910);
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Exactly one line contains the key, so the second write replaced the first one.
        QCOMPARE(QString::fromUtf8(file.readAll()).count(QStringLiteral("orm_"), Qt::CaseInsensitive), 1);
    }

    void sectionNameIsMatchedWithoutRegardToCase()
    {
        writeIni("[NASTROIKA]\nLanguage=3\n");
        // A section header in capitals still counts as the section.
        QCOMPARE(Settings(folder()).value(Keys::Language), 3);
    }

    void booleansReadAnyNonZeroAsTrue_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("5") << QByteArray("5") << true;
        // Any nonzero number, negative ones included, reads as true.
        QTest::newRow("-1") << QByteArray("-1") << true;
        QTest::newRow("not a number") << QByteArray("yes") << false; // default of Pass_Delshow
    }
    void booleansReadAnyNonZeroAsTrue()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, expected);
        writeIni("[Nastroika]\nPass_Delshow=" + stored + "\n");
        QCOMPARE(Settings(folder()).value(Keys::PassDelshow), expected);
    }

    void booleansAreWrittenAsOneAndZero()
    {
        Settings settings(folder());
        QVERIFY(settings.setValue(Keys::ClearBuff, true).ok());
        // Read as an integer with default 7, the stored value shows as 1 and then 0; a 7 would
        // mean the key was never written.
        QCOMPARE(settings.value(Keys::IntKey{"Clear_buff", 7}), 1);
        QVERIFY(settings.setValue(Keys::ClearBuff, false).ok());
        QCOMPARE(settings.value(Keys::IntKey{"Clear_buff", 7}), 0);
    }

    void missingSectionOrKeyGivesTheDefault()
    {
        writeIni("[Other]\nLanguage=4\n");
        Settings settings(folder());
        // Language=4 lies in another section, so the default 0 comes back.
        QCOMPARE(settings.value(Keys::Language), 0);
        writeIni("[Nastroika]\nSkins_Name=Blue\n");
        // The same Settings object sees the rewritten file, and a section without the key also
        // gives 0.
        QCOMPARE(settings.value(Keys::Language), 0);
    }

    void otherSectionsAndKeysSurviveAWrite()
    {
        writeIni("[Other]\nA=1\n\n[Nastroika]\nLanguage=2\n\n[Tail]\nB=2\n");
        Settings settings(folder());
        QVERIFY(settings.setValue(Keys::Sortirovka, 1).ok());
        QVERIFY(settings.setValue(Keys::Language, 5).ok());
        QCOMPARE(settings.value(Keys::Language), 5);
        QCOMPARE(settings.value(Keys::Sortirovka), 1);
        // Language is rewritten in place. The new Sortirovka line goes after the section's last
        // key, before the blank line and [Tail], using the file's LF breaks.
        QCOMPARE(fileBytes(), QByteArray("[Other]\nA=1\n\n[Nastroika]\nLanguage=5\nSortirovka=1\n\n[Tail]\nB=2\n"));
    }

    // Only the written key's line changes; every other byte stays, whatever its
    // line breaks, spacing or code page.
    void aWriteChangesOneLineOnly_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The Windows-1251 bytes of the other line are copied unchanged, not decoded and encoded
        // again.
        QTest::newRow("Windows-1251 line kept")
            << QByteArray("[Nastroika]\r\nBekap=/tmp/\xD0\xE5\xE7\xE5\xF0\xE2/\r\nLanguage=1\r\n")
            << QByteArray("[Nastroika]\r\nBekap=/tmp/\xD0\xE5\xE7\xE5\xF0\xE2/\r\nLanguage=3\r\n");
        // The written key's line is replaced by key and value without spacing, while the other
        // spaced line, the comment and the lower-case header stay.
        QTest::newRow("spacing, comments and case kept")
            << QByteArray("; mine\n[nastroika]\n  Form_Width = 900  \nlanguage = 1\n")
            << QByteArray("; mine\n[nastroika]\n  Form_Width = 900  \nLanguage=3\n");
        QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF[Nastroika]\r\nLanguage=1\r\n")
                                              << QByteArray("\xEF\xBB\xBF[Nastroika]\r\nLanguage=3\r\n");
        // The new line takes the LF of the section's own lines, even though [Tail] uses CR LF.
        QTest::newRow("added to the section, in the file's line breaks")
            << QByteArray("[Nastroika]\nSkins_Name=Blue\n\n[Tail]\r\nB=2")
            << QByteArray("[Nastroika]\nSkins_Name=Blue\nLanguage=3\n\n[Tail]\r\nB=2");
        // A last line without a break gets one before the new line is added.
        QTest::newRow("last line without a break") << QByteArray("[Nastroika]\r\nSkins_Name=Blue")
                                                   << QByteArray("[Nastroika]\r\nSkins_Name=Blue\r\nLanguage=3\r\n");
        // A missing section is appended at the end of the file, using the file's LF break.
        QTest::newRow("section added") << QByteArray("[Other]\nA=1")
                                       << QByteArray("[Other]\nA=1\n[Nastroika]\nLanguage=3\n");
        // With no break in the file to copy, CR LF is used.
        QTest::newRow("empty file") << QByteArray() << QByteArray("[Nastroika]\r\nLanguage=3\r\n");
    }
    void aWriteChangesOneLineOnly()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        writeIni(before);
        QVERIFY(Settings(folder()).setValue(Keys::Language, 3).ok());
        QCOMPARE(fileBytes(), after);
    }

    // Keys set together change their own lines and nothing else; a key set
    // twice keeps the later value; a failed write leaves every key as it was.
    void keysSetTogetherAreWrittenTogether_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QByteArray>("after");
        // Gruppa is set to 3 and then to 0, so only 0 is written. The new keys follow the
        // section's last line in the order they were set, and the name is written in UTF-8.
        QTest::newRow("replaced and added")
            << QByteArray("[Other]\r\nA=1\r\n[Nastroika]\r\ngruppa=7\r\nLanguage=1\r\n") << false
            << QByteArray("[Other]\r\nA=1\r\n[Nastroika]\r\ngruppa=0\r\nLanguage=1\r\nicon_gruppa=12\r\n"
                          "Name_gruppa=\xD0\x91\xD0\x90\xD0\x9D\xD0\x9A\r\n");
        QTest::newRow("new file") << QByteArray() << false
                                  << QByteArray("[Nastroika]\r\ngruppa=0\r\nicon_gruppa=12\r\n"
                                                "Name_gruppa=\xD0\x91\xD0\x90\xD0\x9D\xD0\x9A\r\n");
        // Under a write fault the result fails and none of the changes reaches the file.
        QTest::newRow("full disk") << QByteArray("[Nastroika]\r\ngruppa=7\r\n") << true
                                   << QByteArray("[Nastroika]\r\ngruppa=7\r\n");
    }
    void keysSetTogetherAreWrittenTogether()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, fails);
        QFETCH(QByteArray, after);
        if (!before.isEmpty())
            writeIni(before);
        // The fault sits in an optional so that it is set up only for the failing row and lifted
        // when the slot returns.
        std::optional<ScopedWriteFault> full;
        if (fails)
            full.emplace(QStringLiteral("No space left on device"));
        const FileResult result = Settings(folder()).setValues(Settings::Changes()
                                                                   .set(Keys::Gruppa, 3)
                                                                   .set(Keys::IconGruppa, 12)
                                                                   .set(Keys::NameGruppa, QStringLiteral("БАНК"))
                                                                   .set(Keys::Gruppa, 0));
        QCOMPARE(result.ok(), !fails);
        QCOMPARE(fileBytes(), after);
    }

    // Windows editors save the file as UTF-16 with a byte-order mark: it is
    // read, and written back in the same encoding, one line changed.
    void aUtf16FileIsReadAndWrittenInItsOwnEncoding_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("little-endian") << false;
        QTest::newRow("big-endian") << true;
    }
    void aUtf16FileIsReadAndWrittenInItsOwnEncoding()
    {
        QFETCH(bool, bigEndian);
        // The whole file is UTF-16 with a byte-order mark in the chosen byte order.
        writeIni(utf16(QStringLiteral("; мои настройки\r\n[Nastroika]\r\nLanguage=1\r\nName_gruppa=ПОЧТА ё\r\n"
                                      "Bekap=/tmp/Резерв/\r\n\r\n[Other]\r\nA=1\r\n"),
                       bigEndian));
        Settings settings(folder());
        QCOMPARE(settings.value(Keys::Language), 1);
        QCOMPARE(settings.value(Keys::NameGruppa), QStringLiteral("ПОЧТА ё"));
        QCOMPARE(settings.value(Keys::Bekap), QStringLiteral("/tmp/Резерв/"));

        // Two lines are replaced and Split_Pass is added at the end of the section, before the
        // blank line; the Armenian letters must survive the UTF-16 write.
        QVERIFY(settings
                    .setValues(Settings::Changes()
                                   .set(Keys::Language, 3)
                                   .set(Keys::NameGruppa, QStringLiteral("БАНК Հայ"))
                                   .set(Keys::SplitPass, 250))
                    .ok());
        QCOMPARE(fileBytes(),
                 utf16(QStringLiteral("; мои настройки\r\n[Nastroika]\r\nLanguage=3\r\nName_gruppa=БАНК Հայ\r\n"
                                      "Bekap=/tmp/Резерв/\r\nSplit_Pass=250\r\n\r\n[Other]\r\nA=1\r\n"),
                       bigEndian));
        // The same object reads the new values back from the UTF-16 file.
        QCOMPARE(settings.value(Keys::NameGruppa), QStringLiteral("БАНК Հայ"));
        QCOMPARE(settings.value(Keys::SplitPass), 250);
    }

    // What UTF-16 text cannot carry still keeps its bytes: an unpaired
    // surrogate in another line, and an odd last byte.
    void aUtf16FileKeepsTheBytesOfLinesNotWritten_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("little-endian") << false;
        QTest::newRow("big-endian") << true;
    }
    void aUtf16FileKeepsTheBytesOfLinesNotWritten()
    {
        QFETCH(bool, bigEndian);
        // 0xD800 with no low surrogate after it cannot become text, and the lone 0x7F byte after
        // the last line leaves an odd byte count.
        const QByteArray comment = rawUtf16({u';', 0xD800, u'x', u'\n'}, bigEndian);
        const QByteArray head = utf16(QStringLiteral("[Nastroika]\n"), bigEndian) + comment;
        writeIni(head + rawUtf16({u'L', u'a', u'n', u'g', u'u', u'a', u'g', u'e', u'=', u'1', u'\n'}, bigEndian) +
                 "\x7F");
        // Only the Language line's bytes may change; the broken comment line and the odd byte are
        // copied as they were.
        QVERIFY(Settings(folder()).setValue(Keys::Language, 4).ok());
        QCOMPARE(fileBytes(),
                 head + rawUtf16({u'L', u'a', u'n', u'g', u'u', u'a', u'g', u'e', u'=', u'4', u'\n'}, bigEndian) +
                     "\x7F");
        // A fresh Settings reads the key back from the file as written.
        QCOMPARE(Settings(folder()).value(Keys::Language), 4);
    }

    // A value with a line break would split its line: "GROUP" and a stray
    // "Language=7" read back. Control characters never reach the file.
    void aValueNeverSplitsItsLine_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        // Each kind of line break is dropped, joining the two halves into one value.
        QTest::newRow("CR LF") << QStringLiteral("GROUP\r\nLanguage=7") << QStringLiteral("GROUPLanguage=7");
        QTest::newRow("LF") << QStringLiteral("GROUP\nLanguage=7") << QStringLiteral("GROUPLanguage=7");
        QTest::newRow("CR") << QStringLiteral("GROUP\rLanguage=7") << QStringLiteral("GROUPLanguage=7");
        // U+0085, tab, escape and delete are removed as well, while the space before 2 stays.
        QTest::newRow("next line, tab, escape and delete")
            << QString(QStringLiteral("ПАПКА") + QChar(0x85) + QChar(u'\t') + QChar(0x1B) + QChar(0x7F) +
                       QStringLiteral(" 2"))
            << QStringLiteral("ПАПКА 2");
        QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << QStringLiteral("ab");
        // U+2028 separates lines but is no control character, so it is kept.
        QTest::newRow("a separator that is no control character kept")
            << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
    }
    void aValueNeverSplitsItsLine()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        writeIni("[Nastroika]\r\nLanguage=2\r\n");
        Settings settings(folder());
        QVERIFY(settings.setValue(Keys::NameGruppa, value).ok());
        // setValue and setValues must both strip, so both paths are checked, each on its own key.
        QVERIFY(settings.setValues(Settings::Changes().set(Keys::Bekap, value)).ok());
        QCOMPARE(settings.value(Keys::NameGruppa), stored);
        QCOMPARE(settings.value(Keys::Bekap), stored);
        // The Language=7 inside the value must not show up as a key, so Language still reads 2.
        QCOMPARE(settings.value(Keys::Language), 2);
        // Two new lines are appended with CR LF, each value in UTF-8.
        QCOMPARE(fileBytes(), "[Nastroika]\r\nLanguage=2\r\nName_gruppa=" + stored.toUtf8() +
                                  "\r\nBekap=" + stored.toUtf8() + "\r\n");
    }

    // A line far longer than any setting is stepped over: it is no section
    // and no key, and keeps its bytes when another key is written. The limit
    // holds wherever the file's pieces are cut, and with either line break.
    void aLineFarLongerThanAnySettingIsNeverRead_data()
    {
        QTest::addColumn<QByteArray>("lineBreak");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("read");
        // Limit counts the characters of a line without its break: a line of exactly Limit
        // characters is read, and one character more is not.
        constexpr int Limit = 64 * 1024;
        for (const QByteArray& lineBreak : {QByteArray("\r\n"), QByteArray("\n")}) {
            // Encoding 0 is UTF-8, 1 is UTF-16LE and 2 is UTF-16BE, both UTF-16 forms with a
            // byte-order mark.
            for (const int encoding : {0, 1, 2}) {
                const QString name = QString::fromLatin1(lineBreak == "\n" ? "LF" : "CR LF") +
                                     QStringList{QStringLiteral(""), QStringLiteral(", UTF-16LE"),
                                                 QStringLiteral(", UTF-16BE")}[encoding];
                QTest::newRow(qPrintable(name + QStringLiteral(", at the limit")))
                    << lineBreak << encoding << Limit << true;
                QTest::newRow(qPrintable(name + QStringLiteral(", one over the limit")))
                    << lineBreak << encoding << Limit + 1 << false;
                QTest::newRow(qPrintable(name + QStringLiteral(", a megabyte")))
                    << lineBreak << encoding << (1 << 20) << false;
            }
        }
    }
    void aLineFarLongerThanAnySettingIsNeverRead()
    {
        QFETCH(QByteArray, lineBreak);
        QFETCH(int, encoding);
        QFETCH(int, length);
        QFETCH(bool, read);
        const QString breakText = QString::fromLatin1(lineBreak);
        const QString before = QStringLiteral("[Nastroika]") + breakText + QStringLiteral("Language=2") + breakText +
                               QStringLiteral("Skins_Name=Blue") + breakText;
        const QString key = QStringLiteral("Name_gruppa=");
        // The key line and the header are each exactly length characters long, so both sit at the
        // limit, just over it, or far over it.
        const QString longLine = key + QString(length - key.size(), QLatin1Char('z'));
        const QString header = QLatin1Char('[') + QString(length - 2, QLatin1Char('x')) + QLatin1Char(']');
        const QString after = breakText + header + breakText + QStringLiteral("Form_Width=900") + breakText;
        const auto bytesOf = [&](const QString& text) {
            return encoding == 0 ? text.toUtf8() : utf16(text, encoding == 2);
        };
        writeIni(bytesOf(before + longLine + after));
        Settings settings(folder());
        // An overlong key line yields no value, so the empty default comes back.
        QCOMPARE(settings.value(Keys::NameGruppa), read ? longLine.mid(key.size()) : QString());
        // A header too long to read does not end the section.
        QCOMPARE(settings.value(Keys::FormWidth), read ? 760 : 900);
        // The Language line before the long line reads 2 in every row.
        QCOMPARE(settings.value(Keys::Language), 2);

        QVERIFY(settings.setValue(Keys::Language, 5).ok());
        QCOMPARE(settings.value(Keys::Language), 5);
        QCOMPARE(settings.value(Keys::NameGruppa), read ? longLine.mid(key.size()) : QString());
        QString expected = before + longLine + after;
        expected.replace(QStringLiteral("Language=2"), QStringLiteral("Language=5"));
        // Only Language's digit changes; the long line and the header are written back byte for
        // byte, in UTF-16 too.
        QCOMPARE(fileBytes(), bytesOf(expected));
    }

    void aWindows1251FileIsReadAsWindows1251()
    {
        // The Windows-1251 lines must read as their Cyrillic text.
        writeIni("[Nastroika]\r\nBekap=/tmp/\xD0\xE5\xE7\xE5\xF0\xE2/\r\nName_Gruppa=\xCF\xCE\xD7\xD2\xC0 \xB8\r\n");
        Settings settings(folder());
        QCOMPARE(settings.value(Keys::Bekap), QStringLiteral("/tmp/Резерв/"));
        QCOMPARE(settings.value(Keys::NameGruppa), QStringLiteral("ПОЧТА ё"));
        // A value written now is UTF-8, and the older line still reads the same.
        QVERIFY(settings.setValue(Keys::NameGruppa, QStringLiteral("Банк")).ok());
        // The new value is written in UTF-8 while the Bekap line keeps its Windows-1251 bytes, and
        // both lines still read correctly afterwards.
        QVERIFY(fileBytes().contains("Name_gruppa=\xD0\x91\xD0\xB0\xD0\xBD\xD0\xBA\r\n"));
        QCOMPARE(settings.value(Keys::NameGruppa), QStringLiteral("Банк"));
        QCOMPARE(settings.value(Keys::Bekap), QStringLiteral("/tmp/Резерв/"));
    }

    void valuesWrittenByOneReaderAreSeenAtOnceByAnother()
    {
        Settings first(folder());
        Settings second(folder());
        // Before the write the default 9 is read. After the first object writes 12, the second
        // object sees it, so no value read earlier is kept.
        QCOMPARE(second.value(Keys::SizeText), 9);
        QVERIFY(first.setValue(Keys::SizeText, 12).ok());
        QCOMPARE(second.value(Keys::SizeText), 12);
    }

    void nonLatinTextsRoundTrip()
    {
        Settings settings(folder());
        const QString name = QStringLiteral("ПОЧТА Հայերեն ə");
        QVERIFY(settings.setValue(Keys::NameGruppa, name).ok());
        QCOMPARE(settings.value(Keys::NameGruppa), name);
    }

    void aFailedWriteReportsTheError()
    {
        // The folder does not exist, and the write reports failure.
        Settings settings(folder() + QStringLiteral("no/such/folder/"));
        QVERIFY(!settings.setValue(Keys::Language, 1).ok());
    }

    void aFolderNamedLikeTheFileIsReportedWithItsName()
    {
        // A folder stands where the file should be. The result names that path with native
        // separators and gives a reason, and the folder is removed here because init removes only
        // files.
        QVERIFY(QDir().mkdir(iniPath()));
        const FileResult result = Settings(folder()).setValue(Keys::Language, 1);
        QVERIFY(!result.ok());
        QCOMPARE(result.path(), QDir::toNativeSeparators(iniPath()));
        QVERIFY(!result.reason().isEmpty());
        QVERIFY(QDir().rmdir(iniPath()));
    }

    void aFullDiskLeavesTheFileAsItWas()
    {
        const QByteArray before("[Nastroika]\r\nLanguage=1\r\nBekap=/media/usb/\r\nClear_buff=1\r\n");
        writeIni(before);
        ScopedWriteFault full(QStringLiteral("No space left on device"));
        const FileResult result = Settings(folder()).setValue(Keys::SplitPass, 300);
        // The reason is the one the fault was set up with, and the file keeps its original bytes.
        QCOMPARE(result.reason(), QStringLiteral("No space left on device"));
        QCOMPARE(fileBytes(), before);
    }

    void aFileThatCannotBeReadIsNotWrittenOver()
    {
        writeIni("[Nastroika]\r\nLanguage=1\r\n");
        // The file is left write-only: it could be replaced but not read, so the write must fail
        // rather than drop keys it could not see.
        QVERIFY(QFile::setPermissions(iniPath(), QFileDevice::WriteOwner));
        {
            ScopedOwnerPermissions asOwner;
            // If the file still opens for reading, this cannot be checked here and the slot is
            // skipped.
            if (QFile(iniPath()).open(QIODevice::ReadOnly))
                QSKIP("the file cannot be made unreadable here");
            QVERIFY(!Settings(folder()).setValue(Keys::SplitPass, 300).ok());
        }
        // Read permission is given back so that fileBytes can confirm the file is unchanged.
        QVERIFY(QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(fileBytes(), QByteArray("[Nastroika]\r\nLanguage=1\r\n"));
    }

    void aReadOnlyProgramFolderStillStoresKeys()
    {
        QTemporaryDir program;
        const QString path = program.path() + QStringLiteral("/Parameters.ini");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Nastroika]\r\nLanguage=1\r\n");
        }
        // The folder allows reading and entering but not writing; the probe open below confirms
        // that.
        QVERIFY(QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        FileResult result;
        {
            ScopedOwnerPermissions asOwner;
            if (QFile(program.path() + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
                QSKIP("the folder cannot be made read-only here");
            result = Settings(program.path() + QLatin1Char('/')).setValue(Keys::Language, 4);
        }
        // The folder's mode is set back before the checks, so the temporary folder can be removed
        // even if a check fails.
        QVERIFY(QFile::setPermissions(program.path(), PrivateFiles::FolderMode));
        QVERIFY(result.ok());
        // A fresh Settings reads 4, so the key was stored even though the folder is read-only.
        QCOMPARE(Settings(program.path() + QLatin1Char('/')).value(Keys::Language), 4);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
