#pragma once

#include "storage/EntryList.h"
#include "storage/EntryListPrefetch.h"

#include <QString>

#include <memory>
#include <optional>

class DatabaseConnection;
class Settings;

// The first entry list, read on a thread and connection of its own while the
// window is built, so that the stored group shows the moment the window does.
class FirstList final
{
public:
    // Starts reading when the book lies in `programFolder` under the database
    // password: under a program password the list waits for it anyway.
    void start(const QString& programFolder, const Settings& settings);
    // The list read, when it is of this group and order and still holds
    // every row the window's connection sees.
    std::optional<EntryList> take(const DatabaseConnection& database, qint64 groupId, int sortOrder, int languageIndex);
    void drop() { m_prefetch.reset(); }

private:
    std::unique_ptr<EntryListPrefetch> m_prefetch;
};
