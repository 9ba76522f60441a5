#pragma once

#include "storage/DatabaseKey.h"
#include "storage/EntryList.h"

#include <QString>

#include <optional>
#include <thread>

// The entry list the window shows first, read on a connection and a thread
// of its own while the window is being built, so that a large password book
// costs the start little more than an empty one. It only reads: whatever
// fails or differs, the list is read again the usual way.
class EntryListPrefetch final
{
public:
    struct Request
    {
        QString databasePath;
        qint64 groupId = 0;
        int sortOrder = 0;
        int languageIndex = 0;
    };

    // Starts reading at once.
    EntryListPrefetch(Request request, DatabaseKey key);
    // Waits for the read to end.
    ~EntryListPrefetch();
    EntryListPrefetch(const EntryListPrefetch&) = delete;
    EntryListPrefetch& operator=(const EntryListPrefetch&) = delete;

    // Waits for the read, and gives its list when it was read for this
    // group, sort order and language and nothing went wrong; the caller must
    // know that no row has changed since. Once only.
    std::optional<EntryList> take(qint64 groupId, int sortOrder, int languageIndex);

private:
    void read(DatabaseKey key);

    const Request m_request;
    std::optional<EntryList> m_list; // written by the thread, read once it has ended
    std::thread m_thread;
};
