/*
 * Checks the log coding against fixed expected values: upper-case hex of UTF-8 text and its
 * decoding, MurmurHash2 under several seeds, the byte scrambler under a key, and whole log files
 * that chain these steps. Each data-driven slot takes its rows from the matching _data slot. Most
 * checks run in both directions, so scrambling and decoding are shown to undo each other. The last
 * tests pass every catalogue message through a save and load, and check that a wrong key or a cut
 * file gives no text.
 */
#include "core/LogScrambler.h"
#include "core/MessageCatalogue.h"

#include <QTest>

using namespace LogScrambler;

class TestLogScrambler final : public QObject
{
    Q_OBJECT

private slots:
    void hexEncodeWritesUpperCaseUtf8Bytes()
    {
        // Each UTF-8 byte becomes two upper-case digits, so three ASCII letters give six digits,
        // and an empty text gives empty output.
        QCOMPARE(hexEncode(QStringLiteral("abc")), QStringLiteral("616263"));
        QCOMPARE(hexEncode(QString()), QString());
        QCOMPARE(hexEncode(QStringLiteral("Ж")), QStringLiteral("D096")); // two UTF-8 bytes, four digits
        // Here \xff is the character U+00FF, so the result is that character's two UTF-8 bytes,
        // not a single byte FF.
        QCOMPARE(hexEncode(QStringLiteral("\xff")), QStringLiteral("C3BF"));
    }

    void hexDecodeAcceptsBothCasesAndRefusesBadInput()
    {
        // Valid input yields a value holding the bytes, and the lower-case digits in the next row
        // decode the same as upper-case ones.
        QCOMPARE(*hexDecodeBytes(u"616263"), QByteArray("abc"));
        QCOMPARE(*hexDecodeBytes(u"d096"), QStringLiteral("Ж").toUtf8());
        QCOMPARE(*hexDecodeBytes(u""), QByteArray());
        // A refusal is an empty result, tested through its boolean state: three digits leave half
        // a byte, and G lies outside the hex digits.
        QVERIFY(!hexDecodeBytes(u"616"));  // odd length
        QVERIFY(!hexDecodeBytes(u"61G2")); // not a hex digit
    }

    // Published vectors (Appleby's MurmurHash2, as used by Apache Commons Codec's tests).
    void murmurHash2MatchesPublishedVectors_data()
    {
        // Each row carries the input bytes and the expected hash under two seeds, with the hex
        // strings turned into bytes by QByteArray::fromHex.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<uint>("standardSeedHash");
        QTest::addColumn<uint>("otherSeedHash");
        const struct
        {
            const char* hex;
            uint standard;
            uint other;
        } vectors[] = {
            {"ed53c4a53b1bbdc2527dc3ef535fae3b", 0x96814fb3, 0xd92e493e},
            {"2165594ed812f90580e91eede456bb", 0x485dcaba, 0x8b50903b},
            {"2b02b1d03dce313d97c4910df717", 0x331dc4ae, 0xc3372a7b},
            {"8ea79a02e8b96ada92ade92d21", 0xc6a7bf2f, 0x48f07e9e},
            {"a96dea7706ce1b8548274cfe", 0xcdf35de0, 0x8a5e4a6e},
            {"ec93a01260eec80ac59062", 0xd9dec7cc, 0x57916df4},
            {"556d9366146ddf005899", 0x63a7318a, 0xa346171f},
            {"3c72201fd25919dba1", 0xd0d3c2de, 0x1e319c86},
            {"23a8b18755f78a4b", 0x90923aef, 0x9e1a03cd},
            {"e2421c2dc1e43e", 0xaf35c1e2, 0x9f973e6c},
            {"66a6b55a74d9", 0x735377b2, 0x2d8c77f5},
            {"e876a89076", 0x366c98f3, 0xabed8751},
            {"eb253f87", 0x9c48ee29, 0x296708b6},
            {"37a0a9", 0x0b615790, 0x24f8078b},
            {"5b5d", 0xb4308ac1, 0x111b1553},
            {"7e", 0xec98125a, 0xa7da1996},
            {"", 0x106e08d9, 0xfe776c70},
        };
        // The empty hex string gets the tag "empty" instead of a blank name and still yields zero
        // bytes. Because the inputs run from 16 bytes down to 0, every tail length from 0 to 3 is
        // covered.
        for (const auto& v : vectors)
            QTest::newRow(*v.hex ? v.hex : "empty") << QByteArray::fromHex(v.hex) << v.standard << v.other;
    }
    void murmurHash2MatchesPublishedVectors()
    {
        QFETCH(QByteArray, input);
        QFETCH(uint, standardSeedHash);
        QFETCH(uint, otherSeedHash);
        // Both seeds run over the same input, so a seed that is ignored or mixed in wrongly shows
        // up in at least one column.
        QCOMPARE(murmurHash2(input, 0x9747b28cu), standardSeedHash);
        QCOMPARE(murmurHash2(input, 0x71b4954du), otherSeedHash);
    }

    void murmurHash2OfAText()
    {
        QCOMPARE(murmurHash2("Lorem ipsum dolor sit amet, consectetur adipisicing elit", 0x9747b28cu), 0xb3bf597eu);
    }

    void theKeyHashIsMurmurHash2UnderTheLogSeed()
    {
        // Pins murmurHash2 under HashSeed for two keys and the empty text, so any change to the
        // seed constant fails here.
        QCOMPARE(murmurHash2("Kelmorlog", HashSeed), 0x95e033e6u);
        QCOMPARE(murmurHash2("Otherkey1", HashSeed), 0xe1295c4au);
        QCOMPARE(murmurHash2("", HashSeed), 0x7371f8adu);
    }

    // Expected bytes from a separate model of the coding (a short Python
    // script written from the description above LogScrambler), not from this code.
    void scrambleMatchesKnownBytes_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // One to three bytes take only the tail path. The longer rows all start with the same four
        // output bytes, so the coding of the first word does not depend on what follows it.
        QTest::newRow("1 byte, tail only") << QByteArray("A") << QByteArray::fromHex("4a");
        QTest::newRow("2 bytes") << QByteArray("AB") << QByteArray::fromHex("4a49");
        QTest::newRow("3 bytes") << QByteArray("ABC") << QByteArray::fromHex("4a4948");
        QTest::newRow("one word") << QByteArray("ABCD") << QByteArray::fromHex("fb7ba3d1");
        QTest::newRow("word and tail") << QByteArray("ABCDE") << QByteArray::fromHex("fb7ba3d14e");
        QTest::newRow("two words and tail") << QByteArray("ABCDEFGHI") << QByteArray::fromHex("fb7ba3d1ff7fa7dd42");
    }
    void scrambleMatchesKnownBytes()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(scrambleBytes(input, QStringLiteral("Kelmorlog")), expected);
        // Feeding the expected bytes back in under the same key gives the input, so scrambleBytes
        // undoes itself.
        QCOMPARE(scrambleBytes(expected, QStringLiteral("Kelmorlog")), input);
    }

    // Whole log files from the same separate model: UTF-8 bytes scrambled,
    // read through Windows-1251, written as upper-case hex of their UTF-8.
    void logFileMatchesKnownText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        QTest::newRow("ascii") << QStringLiteral("abc") << QStringLiteral("6A6968");
        QTest::newRow("log line")
            << QStringLiteral("08:13:28 / 13.12.2026  | СОЗДАНА ГРУППА:  ПОЧТА")
            << QStringLiteral(
                   "D08901D0AAC2A4E280B003D0A2C2ADD19916D090C2A4E280B017D0A1C2A7E2809D0BD0A0C2A7D08A19D090D0B9D1"
                   "99D0B9414524D0B977452ED0B9704527D0B970C2B56AD08430356AD199300A6AC2A63005D08219D0904525D0B97E"
                   "451DD0B94245E280BA");
        QTest::newRow("armenian and russian")
            << QStringLiteral("Մուտք / Вход")
            << QStringLiteral("6FD085352D6CC2BB352A6CD085D090D194D199D0B972443FD0B95E45D197");
    }
    void logFileMatchesKnownText()
    {
        QFETCH(QString, text);
        QFETCH(QString, file);
        QCOMPARE(encodeLogFile(text, QStringLiteral("Kelmorlog")), file);
        // Decoding the file gives the text back, and lower-case digits decode the same as
        // upper-case ones.
        QCOMPARE(*decodeLogFile(file, QStringLiteral("Kelmorlog")), text);
        QCOMPARE(*decodeLogFile(file.toLower(), QStringLiteral("Kelmorlog")), text);
    }

    void scramblingTwiceGivesTheBytesBack()
    {
        const QString text = QStringLiteral("08:13:28 / 13.12.2026  | СОЗДАНА ГРУППА:  ПОЧТА");
        const QString scrambled = scramble(text, QStringLiteral("Kelmorlog"));
        // Rules out a scramble that returns its input unchanged, which would pass the round trip
        // trivially.
        QVERIFY(scrambled != text);
        QCOMPARE(*unscramble(scrambled, QStringLiteral("Kelmorlog")), text);
    }

    // No letter of any interface language may be lost by a save and load.
    void everyInterfaceTextSurvivesALogFile()
    {
        const QString key = QStringLiteral("Kelmorlog");
        // Every message of every language is joined with CR LF, so line breaks pass through the
        // coding too. The file must hold only upper-case hex digits and must decode to the same
        // text.
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language) {
            QStringList texts;
            for (int number = 0; number < MessageCatalogue::MessageCount; ++number)
                texts << message(language, number);
            const QString all = texts.join(QStringLiteral("\r\n"));
            const QString file = encodeLogFile(all, key);
            QVERIFY(!file.contains(QRegularExpression(QStringLiteral("[^0-9A-F]"))));
            QCOMPARE(*decodeLogFile(file, key), all);
        }
    }

    void aFileUnderAnotherKeyOrDamagedIsRefused()
    {
        const QString file = encodeLogFile(QStringLiteral("Մուտք / Вход"), QStringLiteral("Kelmorlog"));
        // A different key yields no text at all rather than garbled text, and a file cut short by
        // one digit is refused as well.
        QVERIFY(!decodeLogFile(file, QStringLiteral("Otherkey1")));
        QVERIFY(!decodeLogFile(file.left(file.size() - 1), QStringLiteral("Kelmorlog")));
    }
};

QTEST_GUILESS_MAIN(TestLogScrambler)
#include "tst_logscrambler.moc"
