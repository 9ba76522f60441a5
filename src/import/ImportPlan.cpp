/*
 * Works out an import in two calls. make() reads the book's groups and the identities of its
 * entries. It then maps each imported entry and leaves out any whose group, account, login and
 * password are already known, from the book or from earlier in the same file. It also notes the
 * groups to create and fills the counts. write() creates those groups, then each entry with its
 * web and mail addresses, and reports progress as it goes.
 */
#include "ImportPlan.h"

#include "storage/AddressStore.h"
#include "storage/Database.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"

#include <QHash>
#include <QSet>

namespace {

// For 1200 entries, progress is called at 0, 500 and 1000, and then once more at 1200.
constexpr qint64 ProgressStep = 500;

// The separator keeps ("a", "bc") and ("ab", "c") from giving the same key.
QString identity(const QString& group, const QString& akkaunt, const QString& logined, const QString& password)
{
    // U+001F cannot be typed into any of the fields it separates.
    const QChar separator(char16_t(0x1F));
    return group + separator + akkaunt + separator + logined + separator + password;
}

} // namespace

ImportPlan ImportPlan::make(const Database& db, const ImportedBook& book, const Texts& texts,
                            const QStringList& weakPasswords)
{
    ImportPlan plan;
    QHash<qint64, QString> groupNames;
    QSet<QString> existingGroups;
    // Stored entries name their group by id, and the ids are turned back into names to compare
    // with mapped entries. An unknown id gives an empty name.
    for (const GroupStore::Group& group : GroupStore(db).groups()) {
        groupNames.insert(group.id, group.name);
        existingGroups.insert(group.name);
    }
    QSet<QString> known;
    for (const EntryStore::Identity& entry : EntryStore(db).identities())
        known.insert(identity(groupNames.value(entry.group), entry.akkaunt, entry.logined, entry.password));
    QSet<QString> weak;
    for (const QString& password : weakPasswords)
        weak.insert(password.toCaseFolded());

    QSet<QString> groups;
    plan.m_entries.reserve(book.entries.size());
    for (const ImportedEntry& source : book.entries) {
        MappedEntry entry = ImportMapping::map(source, texts.defaultGroup, texts.untitled);
        // Groups are counted and noted before the duplicate check, so a group appears in
        // m_newGroups even when all its entries are duplicates.
        groups.insert(entry.group);
        if (!existingGroups.contains(entry.group)) {
            existingGroups.insert(entry.group);
            plan.m_newGroups.append(entry.group);
        }
        const QString key = identity(entry.group, entry.akkaunt, entry.logined, entry.password);
        if (known.contains(key)) {
            ++plan.m_counts.duplicates;
            continue;
        }
        // Adding the key makes a second copy in the same file count as a duplicate.
        known.insert(key);
        // Only added entries with a non-empty password are counted as weak.
        if (!entry.password.isEmpty() && weak.contains(entry.password.toCaseFolded()))
            ++plan.m_counts.weakPasswords;
        plan.m_entries.append(std::move(entry));
    }
    // entriesFound counts every entry read, which equals entriesAdded plus duplicates.
    plan.m_counts.entriesFound = book.entries.size();
    plan.m_counts.groupsFound = groups.size();
    plan.m_counts.entriesAdded = plan.m_entries.size();
    plan.m_counts.newGroups = plan.m_newGroups.size();
    plan.m_counts.attachments = book.attachments;
    plan.m_counts.historyItems = book.historyItems;
    plan.m_counts.icons = book.icons;
    return plan;
}

bool ImportPlan::write(const Database& db, const QString& time, const QString& date, const Progress& progress) const
{
    GroupStore groups(db);
    QHash<QString, qint64> groupIds;
    // Ids of the new groups are kept by name. Groups that already exist are looked up through
    // IDGlavGruppa on first use and then kept too.
    for (const QString& name : m_newGroups)
        groupIds.insert(name, groups.create(name, 0));
    EntryStore entries(db);
    AddressStore addresses(db);
    const qint64 total = m_entries.size();
    for (qint64 done = 0; done < total; ++done) {
        // When progress returns false, the entries written so far stay in the transaction, and the
        // caller discards them.
        if (progress && done % ProgressStep == 0 && !progress(done, total))
            return false;
        const MappedEntry& entry = m_entries[done];
        auto group = groupIds.constFind(entry.group);
        if (group == groupIds.cend())
            group = groupIds.insert(entry.group, groups.IDGlavGruppa(entry.group));
        const qint64 id = entries.create({.group = *group,
                                          .akkaunt = entry.akkaunt,
                                          .logined = entry.logined,
                                          .password = entry.password,
                                          .kommentariy = entry.kommentariy,
                                          .time = time,
                                          .date = date});
        for (const QString& address : entry.webAddresses)
            addresses.add(AddressStore::Kind::Web, id, address);
        for (const QString& address : entry.mailAddresses)
            addresses.add(AddressStore::Kind::Mail, id, address);
    }
    // The final call also lets progress stop the write after the last entry.
    return !progress || progress(total, total);
}
