#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

struct UCollator;

// The alphabetical order of the interface language, without regard to letter
// case: accounts, group names and contacts are listed in it. The collation is
// ICU's (as QCollator's is on our platforms), used directly: sorting computes
// one collation key per item into one block of memory and compares keys by
// their first bytes, so that lists of 100,000 accounts sort quickly.
class Alphabet final
{
public:
    // The language of the catalogue's language index (0 Russian, 1 English,
    // 2 German, 3 Belarusian, 4 Ukrainian, 5 Azerbaijani, 6 Armenian,
    // 7 Kazakh, 8 Tajik); Russian, the program's own, for any other index.
    explicit Alphabet(int languageIndex);
    ~Alphabet();
    Alphabet(Alphabet&&) noexcept;
    Alphabet& operator=(Alphabet&&) noexcept;
    Alphabet(const Alphabet&) = delete;
    Alphabet& operator=(const Alphabet&) = delete;

    static QLocale localeOf(int languageIndex);

    bool lessThan(QStringView a, QStringView b) const;

    // A stable order of `count` texts, ascending or descending: entry i is
    // the index of the text that comes i-th; texts that collate alike keep
    // their order.
    using TextAt = std::function<QStringView(qsizetype)>;
    std::vector<qsizetype> order(qsizetype count, const TextAt& textAt, bool descending = false) const;
    // The same, where texts that collate alike come by ascending rank
    // (`rankAt` gives each text's; ranks are distinct), whichever the
    // direction. Texts are read once each, in index order.
    using RankAt = std::function<qint64(qsizetype)>;
    std::vector<qsizetype> order(qsizetype count, const TextAt& textAt, const RankAt& rankAt, bool descending) const;

    // Sorts `items` by the text `textOf(item)` gives, as order() does.
    template <class T, class TextOf> void sort(QList<T>& items, TextOf textOf, bool descending = false) const
    {
        static_assert(std::is_lvalue_reference_v<decltype(textOf(std::declval<const T&>()))>,
                      "the texts are read while the keys are made: textOf must not give a temporary");
        const std::vector<qsizetype> sequence = order(
            items.size(), [&](qsizetype index) { return QStringView(textOf(items[index])); }, descending);
        QList<T> sorted;
        sorted.reserve(items.size());
        for (qsizetype index : sequence)
            sorted.append(std::move(items[index]));
        items = std::move(sorted);
    }
    void sort(QStringList& texts, bool descending = false) const
    {
        sort(
            texts, [](const QString& text) -> const QString& { return text; }, descending);
    }

    // A text with letter case folded away, as the order ignores it.
    static QString folded(const QString& text) { return text.toCaseFolded(); }
    // Whether `values` holds `text` when letter case is ignored (Cyrillic too).
    static bool containsIgnoringCase(const QStringList& values, const QString& text)
    {
        const QString wanted = folded(text);
        return std::any_of(values.begin(), values.end(), [&](const QString& value) { return folded(value) == wanted; });
    }
    // True when `text` begins with `prefix`, letter case ignored character by
    // character (so a long list needs no folded copy; folded texts match too).
    static bool beginsWith(QStringView text, QStringView prefix)
    {
        return text.startsWith(prefix, Qt::CaseInsensitive);
    }

private:
    struct CloseCollator
    {
        void operator()(UCollator* collator) const;
    };
    // Null only where the system's collation data cannot be opened; the
    // order is then that of the case-folded UTF-16 texts.
    std::unique_ptr<UCollator, CloseCollator> m_collator;
};
