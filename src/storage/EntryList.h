#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// The ids and accounts of listed entries, held compactly: all accounts in one
// text, one after another, so that a list of 100,000 entries costs a few
// blocks of memory instead of 100,000 strings, and is freed at once.
class EntryList final
{
public:
    // Room for `rows` rows holding `characters` characters in all; memory
    // that is never filled costs no more than its address range.
    void reserve(qsizetype rows, qsizetype characters);
    void append(qint64 id, QStringView account);

    qsizetype size() const { return qsizetype(m_ids.size()); }
    bool isEmpty() const { return m_ids.empty(); }
    qint64 idAt(qsizetype row) const { return m_ids[size_t(row)]; }
    QStringView accountAt(qsizetype row) const;

    // The rows sorted by id, which is table order: new rows get larger ids.
    std::vector<qsizetype> orderById() const;
    // The rows in `order`: its entry i is the present row that becomes row i.
    EntryList reordered(const std::vector<qsizetype>& order) const;

private:
    std::vector<qint64> m_ids;
    QString m_accounts;
    // Where each row's account ends in m_accounts: four bytes a row instead
    // of eight, 4 MB less at a million entries. Accounts are short (a field
    // limit), so the text never nears four billion characters.
    std::vector<std::uint32_t> m_ends;
};
