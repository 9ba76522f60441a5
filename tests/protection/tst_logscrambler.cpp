/*
 * Checks the layer that turns log text into upper-case hexadecimal and back. It covers hex
 * encoding and decoding of UTF-8 bytes, a 32-bit murmurHash2 against fixed vectors, the XOR
 * scrambling derived from a key's hash, and the encodeLogFile/decodeLogFile round trip. The
 * scramble test rebuilds every expected byte from HashSeed, WordMask and ByteMask, so changing any
 * of those constants changes the bytes it expects. Each slot stands alone and needs no setup.
 */
#include "core/MessageCatalogue.h"
#include "protection/LogScrambler.h"

#include <QTest>

using namespace LogScrambler;

class TestLogScrambler final : public QObject
{
    Q_OBJECT

private slots:
    void hexEncodeWritesUpperCaseUtf8Bytes()
    {
        QCOMPARE(hexEncode(QStringLiteral("abc")), QStringLiteral("616263"));
        // An empty string encodes to an empty string, not to a null marker.
        QCOMPARE(hexEncode(QString()), QString());
        QCOMPARE(hexEncode(QStringLiteral("Ж")), QStringLiteral("D096")); // two UTF-8 bytes, four digits
        // In a QStringLiteral "\xff" is the code point U+00FF, which UTF-8 writes as two bytes,
        // hence four digits rather than "FF".
        QCOMPARE(hexEncode(QStringLiteral("\xff")), QStringLiteral("C3BF"));
    }

    void hexDecodeAcceptsBothCasesAndRefusesBadInput()
    {
        // hexDecodeBytes yields something that tests false on bad input and dereferences to the
        // bytes; these rows dereference directly because they must succeed.
        QCOMPARE(*hexDecodeBytes(u"616263"), QByteArray("abc"));
        QCOMPARE(*hexDecodeBytes(u"d096"), QStringLiteral("Ж").toUtf8());
        // Empty input is a valid, empty result rather than a failure.
        QCOMPARE(*hexDecodeBytes(u""), QByteArray());
        QVERIFY(!hexDecodeBytes(u"616"));  // odd length
        QVERIFY(!hexDecodeBytes(u"61G2")); // not a hex digit
    }

    // Published vectors (Appleby's MurmurHash2, as used by Apache Commons Codec's tests).
    void murmurHash2MatchesPublishedVectors_data()
    {
        // Every row is hashed under two seeds, so both the seed handling and the block mixing are
        // checked.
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
        // The empty vector gets the row name "empty" so that its row is not left unnamed.
        for (const auto& v : vectors)
            QTest::newRow(*v.hex ? v.hex : "empty") << QByteArray::fromHex(v.hex) << v.standard << v.other;
    }
    void murmurHash2MatchesPublishedVectors()
    {
        QFETCH(QByteArray, input);
        QFETCH(uint, standardSeedHash);
        QFETCH(uint, otherSeedHash);
        QCOMPARE(murmurHash2(input, 0x9747b28cu), standardSeedHash);
        QCOMPARE(murmurHash2(input, 0x71b4954du), otherSeedHash);
    }

    void murmurHash2OfAText()
    {
        // The text is 56 bytes, so it is hashed as 14 whole 4-byte blocks with no tail.
        QCOMPARE(murmurHash2("Lorem ipsum dolor sit amet, consectetur adipisicing elit", 0x9747b28cu), 0xb3bf597eu);
    }

    void scrambleUsesWordsForWholeGroupsAndTheByteMaskForTheTail_data()
    {
        QTest::addColumn<QByteArray>("input");
        // Lengths 0 to 9 cover no whole word, exactly one or two words, and tails of 1 to 3 bytes;
        // for example 9 bytes give 8 word-scrambled bytes and 1 tail byte.
        for (int length = 0; length <= 9; ++length)
            QTest::newRow(qPrintable(QStringLiteral("%1 bytes").arg(length))) << QByteArray("ABCDEFGHI").left(length);
    }
    void scrambleUsesWordsForWholeGroupsAndTheByteMaskForTheTail()
    {
        QFETCH(QByteArray, input);
        const QString key = QStringLiteral("Kelmorlog");
        // The word mask is the key's UTF-8 hash under HashSeed, XORed with WordMask.
        const std::uint32_t wordXor = murmurHash2(key.toUtf8(), HashSeed) ^ WordMask;
        const QByteArray scrambled = scrambleBytes(input, key);
        QCOMPARE(scrambled.size(), input.size());
        // Rounds the size down to a multiple of 4; for example 7 gives 4, so bytes 4 to 6 are tail
        // bytes.
        const qsizetype whole = input.size() / 4 * 4;
        for (qsizetype i = 0; i < input.size(); ++i) {
            // A byte inside a whole group is XORed with byte i % 4 of the mask, lowest byte first
            // (i = 5 uses bits 8 to 15); a tail byte is XORed with ByteMask.
            const auto expected = static_cast<unsigned char>(
                i < whole ? input[i] ^ static_cast<char>(wordXor >> (8 * (i % 4))) : input[i] ^ ByteMask);
            QCOMPARE(static_cast<unsigned char>(scrambled[i]), expected);
        }
        // XOR with the same key-derived masks undoes itself, so scrambling twice restores the
        // input.
        QCOMPARE(scrambleBytes(scrambled, key), input);
    }

    void constantsKeepTheirForm()
    {
        // WordMask may only use the low 12 bits.
        QCOMPARE(WordMask & 0xFFFFF000u, 0u);
        // Below 16, ByteMask changes at most the low four bits of each tail byte.
        QVERIFY(ByteMask < 16);
    }

    void scramblingTwiceGivesTheBytesBack()
    {
        const QString text = QStringLiteral("08:13:28 / 13.12.2026  | СОЗДАНА ГРУППА:  ПОЧТА");
        const QString scrambled = scramble(text, QStringLiteral("Kelmorlog"));
        QVERIFY(scrambled != text);
        // The same key restores the text exactly, Cyrillic and spacing included.
        QCOMPARE(*unscramble(scrambled, QStringLiteral("Kelmorlog")), text);
    }

    // No letter of any interface language may be lost by a save and load.
    void everyInterfaceTextSurvivesALogFile()
    {
        const QString key = QStringLiteral("Kelmorlog");
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language) {
            QStringList texts;
            for (int number = 0; number < MessageCatalogue::MessageCount; ++number)
                texts << message(language, number);
            // All of a language's messages joined with CRLF make one file's worth of text.
            const QString all = texts.join(QStringLiteral("\r\n"));
            const QString file = encodeLogFile(all, key);
            // The encoded file holds nothing but upper-case hex digits.
            QVERIFY(!file.contains(QRegularExpression(QStringLiteral("[^0-9A-F]"))));
            QCOMPARE(*decodeLogFile(file, key), all);
        }
    }

    void aFileUnderAnotherKeyOrDamagedIsRefused()
    {
        const QString file = encodeLogFile(QStringLiteral("Մուտք / Вход"), QStringLiteral("Kelmorlog"));
        // A different key must be refused, not decoded into other text.
        QVERIFY(!decodeLogFile(file, QStringLiteral("Otherkey1")));
        // Dropping the last digit leaves an odd digit count, which hex decoding refuses.
        QVERIFY(!decodeLogFile(file.left(file.size() - 1), QStringLiteral("Kelmorlog")));
    }
};

// No widgets are involved, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestLogScrambler)
#include "tst_logscrambler.moc"
