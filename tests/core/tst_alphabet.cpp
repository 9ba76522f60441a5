#include "core/Alphabet.h"

#include <QTest>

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
        QTest::newRow("en") << 1 << QStringList{"x", "Zeta", "Банк", "Ёж", "ёлка", "Ель", "яблоко", "Яндекс"};
        QTest::newRow("kk") << 7 << QStringList{"Банк", "Ель", "Ёж", "ёлка", "яблоко", "Яндекс", "x", "Zeta"};
        QTest::newRow("no language") << -1 << QStringList{"Банк", "Ёж", "ёлка", "Ель", "яблоко", "Яндекс", "x", "Zeta"};
    }
    void namesSortInTheLanguageWithoutRegardToCase()
    {
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        QStringList names{"x", "Zeta", "Ёж", "Банк", "Яндекс", "яблоко", "ёлка", "Ель"};
        Alphabet(language).sort(names);
        QCOMPARE(names, expected);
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
        Alphabet(1).sort(items, name);
        QCOMPARE(ids(items), (QList<int>{2, 4, 1, 3}));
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
        QTest::newRow("empty prefix") << QStringLiteral("Банк") << QString() << true;
    }
    void aPrefixMatchesWithoutRegardToCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(bool, matches);
        QCOMPARE(Alphabet::beginsWith(Alphabet::folded(text), Alphabet::folded(prefix)), matches);
    }
};

QTEST_GUILESS_MAIN(TestAlphabet)
#include "tst_alphabet.moc"
