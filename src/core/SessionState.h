#pragma once

#include <QString>

// What the main window's pages share while the program runs.
struct SessionState
{
    int languageIndex = 0; // the language selector's index; -1 = none
    int sortOrder = 0;     // 0 ascending, 1 descending, 2 table order
    bool databaseMissing = false;
    bool locked = false;         // started behind the lock panel and not yet unlocked
    bool maskPassword = false;   // Pass_Delshow as last read
    bool clearClipboard = false; // Clear_buff as last read
    qint64 shownGroupId = 0;     // the group the entry list shows; 0 = all groups
    qint64 currentEntryId = 0;
    qint64 currentContactId = 0;
};
