/*
 * Tests SecretBytes on its round trip through fromUtf8 and toText, on copy, and on holds. holds
 * must match a text exactly, not by prefix, by length or regardless of letter case. A
 * default-constructed holder counts as holding only the empty text.
 */
#include "core/SecretBytes.h"

#include <QTest>

// A secret held in wiped memory must give back exactly the text it took, and
// tell a text that is it from one that only looks like it.
class TestSecretBytes : public QObject
{
    Q_OBJECT
private slots:
    void itGivesBackTheTextItTook_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("Latin") << QStringLiteral("p@ss w0rd");
        QTest::newRow("Cyrillic") << QStringLiteral("пароль Ёё");
        // The key emoji lies outside the basic plane, so it is a surrogate pair in QString and
        // four bytes in UTF-8.
        QTest::newRow("emoji beyond the basic plane") << QStringLiteral("ключ 🔑 key");
    }
    void itGivesBackTheTextItTook()
    {
        QFETCH(QString, text);
        const SecretBytes secret = SecretBytes::fromUtf8(text);
        QCOMPARE(secret.toText(), text);
        QVERIFY(secret.holds(text));
        // A copy must give the same text as the holder it came from.
        QCOMPARE(secret.copy().toText(), text);
    }

    void itHoldsOnlyItsOwnText_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("other");
        QTest::newRow("one letter differs") << QStringLiteral("secret-1") << QStringLiteral("secret-2");
        // The prefix row and the longer row catch a comparison that stops at the shorter length.
        QTest::newRow("a prefix") << QStringLiteral("secret") << QStringLiteral("secre");
        QTest::newRow("longer") << QStringLiteral("secret") << QStringLiteral("secrets");
        QTest::newRow("letter case") << QStringLiteral("Пароль") << QStringLiteral("пароль");
        // Empty against one letter is checked in both directions, so neither side's emptiness
        // alone can decide the match.
        QTest::newRow("empty against text") << QString() << QStringLiteral("x");
        QTest::newRow("text against empty") << QStringLiteral("x") << QString();
    }
    void itHoldsOnlyItsOwnText()
    {
        QFETCH(QString, secret);
        QFETCH(QString, other);
        QVERIFY(!SecretBytes::fromUtf8(secret).holds(other));
    }

    void anEmptyHolderHoldsOnlyTheEmptyText()
    {
        const SecretBytes none;
        QVERIFY(none.holds(QString()));
        QVERIFY(!none.holds(QStringLiteral("a")));
        QCOMPARE(none.toText(), QString());
    }
};

QTEST_GUILESS_MAIN(TestSecretBytes)
#include "tst_secretbytes.moc"
