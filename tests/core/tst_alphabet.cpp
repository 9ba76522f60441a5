/*
 * Tests how Alphabet orders and matches text. Fixed lists are sorted for several languages and for
 * no language (-1). For each of languages 0 to 8, in both directions, 3000 generated texts are
 * sorted and compared with a case-insensitive QCollator under std::stable_sort. Further tests
 * cover lessThan, stable keyed sorting of records, and prefix matching on folded text.
 */
#include "core/Alphabet.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Texts that share long beginnings (so that keys tie in their first bytes),
// differ only in case or marks, hold digits, punctuation, spaces, letters of
// every interface language, letters outside the basic plane, or nothing.
QStringList mixedTexts()
{
    static const QStringList pieces = {
        "mail", "Mail", "MAIL", "почта", "Почта", "ёж", "Ёж", "еж", "ß", "ss", "Straße", "STRASSE", "é", "e", "ə",
        "Ə",    "ğ",    "ı",    "İ",     "ԱԲ",    "աբ", "ң",  "Ң",  "ұ", "ғ",  "ӣ",      "ҷ",       "і", "ї", "ґ",
        "ў",    "1",    "10",   "2",     " ",     "-",  "_",  ".",  "'", "\"", "😀",      "𝔸",       "",
    };
    // A fixed seed makes the same 3000 texts on every run, so a failing case reproduces.
    QRandomGenerator random(2026);
    QStringList texts;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        // bounded(6) gives 0 to 5 pieces, so about one text in six is built from no pieces and is
        // empty.
        const int parts = random.bounded(6);
        for (int p = 0; p < parts; ++p)
            text += pieces[random.bounded(int(pieces.size()))];
        texts << text;
    }
    return texts;
}

} // namespace

class TestAlphabet final : public QObject
{
    Q_OBJECT

private slots:
    void namesSortInTheLanguageWithoutRegardToCase_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");
        // Ё is an Е with a mark in Russian, and a letter of its own after Е in Kazakh.
        QTest::newRow("ru") << 0 << QStringList{"Банк", "Ёж", "ёлка", "Ель", "яблоко", "Яндекс", "x", "Zeta"};
        // Only the English row puts the Latin names first; the others put Cyrillic first.
        QTest::newRow("en") << 1 << QStringList{"x", "Zeta", "Банк", "Ёж", "ёлка", "Ель", "яблоко", "Яндекс"};
        QTest::newRow("kk") << 7 << QStringList{"Банк", "Ель", "Ёж", "ёлка", "яблоко", "Яндекс", "x", "Zeta"};
        QTest::newRow("no language") << -1 << QStringList{"Банк", "Ёж", "ёлка", "Ель", "яблоко", "Яндекс", "x", "Zeta"};
    }
    void namesSortInTheLanguageWithoutRegardToCase()
    {
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        // The input mixes cases, so "Ёж" must come before "ёлка" because ж sorts before л whatever
        // the case.
        QStringList names{"x", "Zeta", "Ёж", "Банк", "Яндекс", "яблоко", "ёлка", "Ель"};
        Alphabet(language).sort(names);
        QCOMPARE(names, expected);
    }

    // The order is the one QCollator gives for the same language, case
    // ignored, with equal texts in their given order.
    void theOrderIsTheCollatorsOrder_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("descending");
        // Nine languages with two rows each gives 18 rows, named by each locale's BCP 47 name.
        for (int language = 0; language < 9; ++language) {
            const QByteArray name = Alphabet::localeOf(language).bcp47Name().toLatin1();
            QTest::newRow(QByteArray(name + " ascending").constData()) << language << false;
            QTest::newRow(QByteArray(name + " descending").constData()) << language << true;
        }
    }
    void theOrderIsTheCollatorsOrder()
    {
        QFETCH(int, language);
        QFETCH(bool, descending);
        const QStringList texts = mixedTexts();
        QStringList ours = texts;
        Alphabet(language).sort(ours, descending);

        QCollator collator(Alphabet::localeOf(language));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QStringList expected = texts;
        // In the descending case the arguments are swapped rather than the result reversed, so
        // equal texts keep their given order in both directions.
        std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            return descending ? collator.compare(b, a) < 0 : collator.compare(a, b) < 0;
        });
        QCOMPARE(ours, expected);
    }

    void lessThanAgreesWithTheOrder()
    {
        const Alphabet alphabet(0);
        QVERIFY(alphabet.lessThan(u"ёж", u"Ель"));
        QVERIFY(alphabet.lessThan(u"Яндекс", u"x"));
        // MAIL and mail are equal when case is ignored, so neither is less than the other.
        QVERIFY(!alphabet.lessThan(u"MAIL", u"mail"));
        QVERIFY(!alphabet.lessThan(u"mail", u"MAIL"));
        // The empty text comes before any letter.
        QVERIFY(alphabet.lessThan(u"", u"a"));
    }

    void descendingIsTheReverseAndEqualNamesKeepTheirOrder()
    {
        struct Item
        {
            QString name;
            int id;
        };
        QList<Item> items{{"beta", 1}, {"ALPHA", 2}, {"Beta", 3}, {"alpha", 4}};
        const auto name = [](const Item& item) -> const QString& { return item.name; };
        const auto ids = [](const QList<Item>& list) {
            QList<int> all;
            for (const Item& item : list)
                all << item.id;
            return all;
        };
        // Ascending gives ALPHA(2), alpha(4), beta(1), Beta(3): the equal names keep their input
        // order.
        Alphabet(1).sort(items, name);
        QCOMPARE(ids(items), (QList<int>{2, 4, 1, 3}));
        // Starting from 2, 4, 1, 3, the descending sort puts the betas first as 1, 3 and then the
        // alphas as 2, 4, so ties are not reversed.
        Alphabet(1).sort(items, name, true);
        QCOMPARE(ids(items), (QList<int>{1, 3, 2, 4}));
    }

    void aPrefixMatchesWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("matches");
        QTest::newRow("Cyrillic") << QStringLiteral("Яндекс") << QStringLiteral("ян") << true;
        QTest::newRow("Ё") << QStringLiteral("ёлка") << QStringLiteral("ЁЛ") << true;
        QTest::newRow("Latin") << QStringLiteral("zeta") << QStringLiteral("ZE") << true;
        QTest::newRow("not a prefix") << QStringLiteral("Банк") << QStringLiteral("анк") << false;
        // A null prefix matches any text.
        QTest::newRow("empty prefix") << QStringLiteral("Банк") << QString() << true;
    }
    void aPrefixMatchesWithoutRegardToCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(bool, matches);
        // Both text and prefix are folded before the comparison, so beginsWith itself compares the
        // folded forms.
        QCOMPARE(Alphabet::beginsWith(Alphabet::folded(text), Alphabet::folded(prefix)), matches);
    }
};

QTEST_GUILESS_MAIN(TestAlphabet)
#include "tst_alphabet.moc"
