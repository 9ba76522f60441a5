/*
 * Keeps ids and account texts compactly: all accounts are joined into one string and m_ends holds
 * each row's 32-bit end offset in it, so the list is three flat arrays rather than one string per
 * row.
 */
#include "EntryList.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

void EntryList::reserve(qsizetype rows, qsizetype characters)
{
    m_ids.reserve(size_t(rows));
    m_ends.reserve(size_t(rows));
    m_accounts.reserve(characters);
}

void EntryList::append(qint64 id, QStringView account)
{
    if (m_accounts.size() + account.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("the accounts of one list exceed four billion characters");
    m_ids.push_back(id);
    m_accounts.append(account);
    m_ends.push_back(std::uint32_t(m_accounts.size()));
}

QStringView EntryList::accountAt(qsizetype row) const
{
    // E.g. after appending "ab" and "cde" the text is "abcde" and the ends are 2 and 5, so row 1
    // starts at 2 and runs 3 characters.
    const qsizetype begin = row == 0 ? 0 : qsizetype(m_ends[size_t(row) - 1]);
    return QStringView(m_accounts).sliced(begin, qsizetype(m_ends[size_t(row)]) - begin);
}

std::vector<qsizetype> EntryList::orderById() const
{
    std::vector<qsizetype> order(m_ids.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // The sort is skipped when the ids already ascend; std::sort leaves rows with equal ids in no
    // set order.
    if (!std::is_sorted(m_ids.cbegin(), m_ids.cend()))
        std::sort(order.begin(), order.end(),
                  [this](qsizetype a, qsizetype b) { return m_ids[size_t(a)] < m_ids[size_t(b)]; });
    return order;
}

EntryList EntryList::reordered(const std::vector<qsizetype>& order) const
{
    EntryList result;
    result.reserve(qsizetype(order.size()), m_accounts.size());
    for (qsizetype row : order)
        result.append(idAt(row), accountAt(row));
    return result;
}
