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
    ImportHint = 400,
    KeePassXcExportHint = 401,
    DefaultGroup = 402,
    Untitled = 403,
    ImportQuestion = 415,
    CancelButton = 416,
    Importing = 417,
    Stored = 418,
    LogTitle = 419,
    LogFile = 420,
    LogCounts = 421,
    LinePrefix = 434,
    NothingNew = 435,
    Cancelled = 436,
    ChooseFile = 437,
    TerminalQuestion = 438,
    TerminalPassword = 439,
    AlreadyRunning = 440,
    WrongPassword = 441,
    NothingImported = 442,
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
