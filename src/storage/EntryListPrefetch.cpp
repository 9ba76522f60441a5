#include "EntryListPrefetch.h"

#include "core/Alphabet.h"
#include "platform/MemoryRelease.h"
#include "storage/Database.h"
#include "storage/EntryStore.h"

#include <exception>

EntryListPrefetch::EntryListPrefetch(Request request, DatabaseKey key)
    : m_request(std::move(request)),
      m_thread([this, threadKey = std::move(key)]() mutable { read(std::move(threadKey)); })
{
}

EntryListPrefetch::~EntryListPrefetch()
{
    if (m_thread.joinable())
        m_thread.join();
}

void EntryListPrefetch::read(DatabaseKey key)
{
    try {
        Database db;
        db.open(m_request.databasePath, key, Database::Access::ReadOnly);
        m_list = EntryStore(db).list(m_request.sortOrder, Alphabet(m_request.languageIndex), m_request.groupId);
    } catch (const std::exception&) {
        // A locked program's key, a damaged file, a crash to roll back: the
        // window's own connection meets it and says what it is.
        m_list.reset();
    }
    // This thread's page cache and sort keys are freed, but would stay in
    // its memory pool.
    MemoryRelease::returnFreedMemory();
}

std::optional<EntryList> EntryListPrefetch::take(qint64 groupId, int sortOrder, int languageIndex)
{
    if (m_thread.joinable())
        m_thread.join();
    if (groupId != m_request.groupId || sortOrder != m_request.sortOrder || languageIndex != m_request.languageIndex)
        m_list.reset();
    std::optional<EntryList> list;
    list.swap(m_list);
    return list;
}
