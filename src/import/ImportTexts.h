#pragma once

#include "ImportPlan.h"
#include "ImportReader.h"

#include <QString>

#include <functional>

// What the window and the command line say about an import, from the
// message catalogue in the interface language.
namespace ImportTexts {

// The catalogue's text of a number in the current language.
using Lookup = std::function<QString(int)>;

// The messages the import's pages and the command line use by number.
enum Message {
    ImportHint = 394,
    KeePassXcExportHint = 395,
    DefaultGroup = 396,
    Untitled = 397,
    PreviewTitle = 398,
    FormatLine = 399,
    EntriesFoundLine = 400,
    GroupsFoundLine = 401,
    DuplicatesLine = 402,
    NewGroupsLine = 403,
    EntriesAddedLine = 404,
    AttachmentsLine = 405,
    HistoryLine = 406,
    IconsLine = 407,
    WeakPasswordsLine = 408,
    ImportQuestion = 409,
    CancelButton = 410,
    Importing = 411,
    Stored = 412,
    LogTitle = 413,
    LogFile = 414,
    LogCounts = 415,
    LinePrefix = 428,
    NothingNew = 429,
    Cancelled = 430,
    ChooseFile = 431,
    TerminalQuestion = 432,
    TerminalPassword = 433,
    AlreadyRunning = 434,
    WrongPassword = 435,
    NothingImported = 436,
};

// Why the file was not read, the file's name and, where known, the line.
QString failure(const Lookup& text, const ImportRead& read, const QString& path);

// The preview: the format and file, then every count, one a line, with the
// new groups' names; the question is left to the caller.
QString preview(const Lookup& text, ImportReader::Format format, const QString& path, const ImportPlan& plan);

// The mapping's texts in the interface language.
ImportPlan::Texts mappingTexts(const Lookup& text);

// The lines of the log and the confirming box after the import is stored.
QStringList logLines(const Lookup& text, const QString& path, const ImportPlan::Counts& counts);
QString storedText(const Lookup& text, const ImportPlan::Counts& counts);

} // namespace ImportTexts
