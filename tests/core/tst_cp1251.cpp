/*
 * Checks that Cp1251::decode and Cp1251::encode are inverse for all 256 byte values, that a few
 * specific bytes map to the letters listed, and that encode turns a character with no byte in the
 * code page into '?'.
 */
#include "core/Cp1251.h"

#include <QTest>

class TestCp1251 final : public QObject
{
    Q_OBJECT
private slots:
    // Decode must give exactly one character per byte and encode must restore every byte, so no
    // two bytes may decode to the same character.
    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = Cp1251::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(Cp1251::encode(text), all);
    }

    void knownLetters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("А я Ё") << QByteArray("\xC0\xFF\xA8") << QStringLiteral("АяЁ");
        QTest::newRow("ё № €") << QByteArray("\xB8\xB9\x88") << QStringLiteral("ё№€");
        QTest::newRow("Ukrainian Ґ ї") << QByteArray("\xA5\xBF") << QStringLiteral("Ґї");
        QTest::newRow("Latin") << QByteArray("Kelmora") << QStringLiteral("Kelmora");
    }
    void knownLetters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Cp1251::decode(bytes), text);
        // Each row is tested in both directions, so a mapping that only decodes correctly still
        // fails.
        QCOMPARE(Cp1251::encode(text), bytes);
    }

    void lettersOutsideTheCodePageBecomeQuestionMarks()
    {
        // The blank between the letters stays a blank, and each letter without a byte becomes
        // exactly one '?'.
        QCOMPARE(Cp1251::encode(QStringLiteral("Ә ß")), QByteArray("? ?"));
    }
};

QTEST_GUILESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
