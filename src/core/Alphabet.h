#pragma once

#include <QCollator>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

// The alphabetical order of the interface language, without regard to letter
// case: accounts, group names and contacts are listed in it. Sorting computes
// one collation key per item, so that long lists sort quickly.
class Alphabet final
{
public:
    // The language of the catalogue's language index (0 Russian, 1 English,
    // 2 German, 3 Belarusian, 4 Ukrainian, 5 Azerbaijani, 6 Armenian,
    // 7 Kazakh, 8 Tajik); Russian, the program's own, for any other index.
    explicit Alphabet(int languageIndex);

    static QLocale localeOf(int languageIndex);

    bool lessThan(const QString& a, const QString& b) const { return m_collator.compare(a, b) < 0; }

    // Sorts `items` by the text `textOf(item)` gives, ascending or descending;
    // items whose texts collate alike keep their order.
    template <class T, class TextOf> void sort(QList<T>& items, TextOf textOf, bool descending = false) const
    {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(items.size()));
        for (const T& item : std::as_const(items))
            keys.push_back(m_collator.sortKey(textOf(item)));
        std::vector<qsizetype> order(keys.size());
        std::iota(order.begin(), order.end(), qsizetype(0));
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const int result = keys[size_t(a)].compare(keys[size_t(b)]);
            return descending ? result > 0 : result < 0;
        });
        QList<T> sorted;
        sorted.reserve(items.size());
        for (qsizetype index : order)
            sorted.append(std::move(items[index]));
        items = std::move(sorted);
    }
    void sort(QStringList& texts, bool descending = false) const
    {
        sort(
            texts, [](const QString& text) -> const QString& { return text; }, descending);
    }

    // A text made ready for beginsWith(): letter case folded away, as the
    // order ignores it.
    static QString folded(const QString& text) { return text.toCaseFolded(); }
    // Whether `values` holds `text` when letter case is ignored (Cyrillic too).
    static bool containsIgnoringCase(const QStringList& values, const QString& text)
    {
        const QString wanted = folded(text);
        return std::any_of(values.begin(), values.end(), [&](const QString& value) { return folded(value) == wanted; });
    }
    // True when folded `text` begins with folded `prefix`.
    static bool beginsWith(const QString& foldedText, const QString& foldedPrefix)
    {
        return foldedText.startsWith(foldedPrefix);
    }

private:
    QCollator m_collator;
};
