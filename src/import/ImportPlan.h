#pragma once

#include "ImportMapping.h"
#include "ImportedBook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Database;

// What an import would do to the book, worked out before anything is
// written: the entries mapped, those the book already holds left out, the
// groups it must create, and the counts the preview shows.
class ImportPlan final
{
public:
    struct Counts
    {
        qint64 entriesFound = 0;
        qint64 groupsFound = 0;
        qint64 entriesAdded = 0;
        // Entries the book already holds (same group, account, login and
        // password), or that the file holds twice.
        qint64 duplicates = 0;
        qint64 newGroups = 0;
        qint64 attachments = 0;
        qint64 historyItems = 0;
        qint64 icons = 0;
        // Added entries whose password is on the weak-password list.
        qint64 weakPasswords = 0;
    };

    // The texts the mapping needs in the interface language.
    struct Texts
    {
        QString defaultGroup;
        QString untitled;
    };

    // Reads the book's groups and entries; throws DatabaseError when the engine refuses.
    static ImportPlan make(const Database& db, const ImportedBook& book, const Texts& texts,
                           const QStringList& weakPasswords);

    const Counts& counts() const { return m_counts; }
    const QStringList& newGroups() const { return m_newGroups; }
    const QList<MappedEntry>& entries() const { return m_entries; }

    // Told how far the writing is (entries written, entries in all); stops it when it returns false.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    // Writes the groups and entries; the caller holds the transaction. False
    // when `progress` stopped it: the caller then keeps nothing. Throws
    // DatabaseError when the engine refuses.
    [[nodiscard]] bool write(const Database& db, const QString& time, const QString& date,
                             const Progress& progress = {}) const;

private:
    Counts m_counts;
    QStringList m_newGroups;
    QList<MappedEntry> m_entries;
};
