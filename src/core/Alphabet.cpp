#include "Alphabet.h"

#include <unicode/ucol.h>

#include <array>
#include <climits>
#include <cstring>
#include <numeric>

namespace {

int32_t lengthOf(QStringView text)
{
    return int32_t(std::min<qsizetype>(text.size(), INT32_MAX));
}

// The collation keys of many texts in one block of memory. ICU ends each key
// with a zero byte and puts no other zero in it, so keys compare as C strings;
// the first eight bytes of each, read as one number, settle most comparisons
// without a look into the block.
class KeyBlock final
{
public:
    KeyBlock(const UCollator* collator, qsizetype count) : m_collator(collator)
    {
        m_slots.reserve(size_t(count));
        m_offsets.reserve(size_t(count));
        m_bytes.reserve(size_t(count) * 24);
    }

    void append(QStringView text, qint64 rank)
    {
        // Most keys fit the buffer on the stack; a longer one is made again
        // in a buffer of its size.
        std::array<uint8_t, 512> buffer;
        std::vector<uint8_t> large;
        uint8_t* key = buffer.data();
        int32_t length = ucol_getSortKey(m_collator, text.utf16(), lengthOf(text), key, int32_t(buffer.size()));
        if (size_t(length) > buffer.size()) {
            large.resize(size_t(length));
            key = large.data();
            length = ucol_getSortKey(m_collator, text.utf16(), lengthOf(text), key, length);
        }
        if (length <= 0 || key[length - 1] != 0) { // an internal failure of the engine: the key of an empty text
            key[0] = 0;
            length = 1;
        }
        const size_t offset = m_bytes.size();
        m_bytes.insert(m_bytes.end(), key, key + length);

        quint64 head = 0;
        for (size_t i = 0; i < 8; ++i)
            head = (head << 8) | (i < size_t(length) ? key[i] : 0);
        m_slots.push_back({head, rank, qsizetype(m_offsets.size())});
        m_offsets.push_back(offset);
    }

    std::vector<qsizetype> order(bool descending)
    {
        const auto* bytes = reinterpret_cast<const char*>(m_bytes.data());
        // <0, 0 or >0 as key a sorts before, with or after key b.
        const auto compareKeys = [&](const Slot& a, const Slot& b) -> int {
            if (a.head != b.head)
                return a.head < b.head ? -1 : 1;
            // Equal heads: both keys end inside them (their last byte is then
            // the terminating zero or one after it), or both go on.
            if ((a.head & 0xff) == 0)
                return 0;
            return std::strcmp(bytes + m_offsets[size_t(a.index)] + 8, bytes + m_offsets[size_t(b.index)] + 8);
        };
        std::sort(m_slots.begin(), m_slots.end(), [&](const Slot& a, const Slot& b) {
            const int keys = compareKeys(a, b);
            if (keys != 0)
                return descending ? keys > 0 : keys < 0;
            return a.rank < b.rank;
        });
        std::vector<qsizetype> sequence;
        sequence.reserve(m_slots.size());
        for (const Slot& slot : m_slots)
            sequence.push_back(slot.index);
        return sequence;
    }

private:
    struct Slot
    {
        quint64 head; // the key's first eight bytes, big-endian, zero-filled
        qint64 rank;
        qsizetype index;
    };
    const UCollator* m_collator;
    std::vector<Slot> m_slots;
    std::vector<size_t> m_offsets;
    std::vector<uint8_t> m_bytes;
};

} // namespace

void Alphabet::CloseCollator::operator()(UCollator* collator) const
{
    ucol_close(collator);
}

Alphabet::Alphabet(int languageIndex)
{
    // The settings QCollator gives a case-insensitive collator: canonical
    // equivalence on, letter case (the third level) ignored.
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = localeOf(languageIndex).bcp47Name().replace('-', '_').toLatin1();
    m_collator.reset(ucol_open(name.constData(), &status));
    if (U_FAILURE(status)) {
        m_collator.reset();
        return;
    }
    ucol_setAttribute(m_collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(m_collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    if (U_FAILURE(status))
        m_collator.reset();
}

Alphabet::~Alphabet() = default;
Alphabet::Alphabet(Alphabet&&) noexcept = default;
Alphabet& Alphabet::operator=(Alphabet&&) noexcept = default;

QLocale Alphabet::localeOf(int languageIndex)
{
    static const std::array<QLocale::Language, 9> languages = {
        QLocale::Russian,     QLocale::English,  QLocale::German, QLocale::Belarusian, QLocale::Ukrainian,
        QLocale::Azerbaijani, QLocale::Armenian, QLocale::Kazakh, QLocale::Tajik};
    if (languageIndex < 0 || languageIndex >= int(languages.size()))
        return QLocale(QLocale::Russian);
    return QLocale(languages[size_t(languageIndex)]);
}

bool Alphabet::lessThan(QStringView a, QStringView b) const
{
    if (!m_collator)
        return a.compare(b, Qt::CaseInsensitive) < 0;
    return ucol_strcoll(m_collator.get(), a.utf16(), lengthOf(a), b.utf16(), lengthOf(b)) == UCOL_LESS;
}

std::vector<qsizetype> Alphabet::order(qsizetype count, const TextAt& textAt, bool descending) const
{
    return order(
        count, textAt, [](qsizetype index) { return qint64(index); }, descending);
}

std::vector<qsizetype> Alphabet::order(qsizetype count, const TextAt& textAt, const RankAt& rankAt,
                                       bool descending) const
{
    if (!m_collator) {
        std::vector<qsizetype> sequence(size_t(std::max<qsizetype>(count, 0)));
        std::iota(sequence.begin(), sequence.end(), qsizetype(0));
        std::sort(sequence.begin(), sequence.end(), [&](qsizetype a, qsizetype b) {
            const int result = textAt(a).compare(textAt(b), Qt::CaseInsensitive);
            if (result != 0)
                return descending ? result > 0 : result < 0;
            return rankAt(a) < rankAt(b);
        });
        return sequence;
    }
    KeyBlock keys(m_collator.get(), count);
    for (qsizetype index = 0; index < count; ++index)
        keys.append(textAt(index), rankAt(index));
    return keys.order(descending);
}
