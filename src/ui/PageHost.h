#pragma once

#include "core/Alphabet.h"
#include "storage/EntryList.h"
#include "ui/SlowStep.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Database;
class DesktopServices;
class Dialogs;
class FileResult;
class OnScreenKeyboard;
class ProgramPassword;
class QWidget;
class Settings;
struct SessionState;

// One change of the database as a page makes it, and what is said about it.
// A page names only what its change has: PageChange{.write = ..., .storedText = ...}.
struct PageChange
{
    // The change's writes, run inside one transaction. Returns false when the
    // page refuses the change after looking at the database (it has told the
    // user why); nothing is kept then. Throws DatabaseError when the engine
    // refuses.
    std::function<bool(const Database&)> write;
    // Lines of today's log once the change is stored.
    QStringList logLines = {};
    // The information box that confirms the change; none when empty.
    QString storedText = {};
    // Whether the backup archive follows the change.
    bool backup = true;
};

// What the main window offers its pages: the catalogue in the current
// language, today's log, backups, boxes, settings, the shared state and the
// database. Pages ask for what they need and know nothing of each other.
class PageHost
{
public:
    virtual ~PageHost() = default;

    // Message `number` in the current interface language.
    virtual QString text(int number) const = 0;
    // One event line in today's log.
    virtual void LOG_FILES(const QString& eventText) = 0;
    // The event lines of one change, which reach the log's file together.
    virtual void LOG_FILES(const QStringList& eventTexts)
    {
        for (const QString& eventText : eventTexts)
            LOG_FILES(eventText);
    }
    // The backup archive after a change. False when it was not written; the
    // user has been told why.
    [[nodiscard]] virtual bool BUCKAP_BAZA() = 0;

    // The folder of the program, ending with '/'.
    virtual QString programFolder() const = 0;
    // The folder of the backup archives, ending with '/'.
    virtual QString backupFolder() const = 0;
    virtual Dialogs& dialogs() = 0;
    virtual DesktopServices& desktop() = 0;
    // The desktop's on-screen keyboard; null where the program may not start one.
    virtual OnScreenKeyboard* onScreenKeyboard() = 0;
    virtual const Settings& settings() const = 0;
    // Tells the user when a settings write failed.
    virtual void reportSettingsWrite(const FileResult& result) = 0;
    virtual SessionState& state() = 0;
    // The time of day and today's date.
    virtual QDateTime now() const = 0;
    // The open database; throws DatabaseError when it is not open.
    virtual const Database& database() const = 0;
    // The program password and the key of the database it guards.
    virtual ProgramPassword& programPassword() = 0;

    // The title panel is disabled while a page must be finished or cancelled.
    virtual void setTitlePanelEnabled(bool enabled) = 0;
    // The first panel of the status bar.
    virtual void showStatusMessage(const QString& text) = 0;
    // The short progress animation after opening a web page or mail service.
    virtual void startWebProgress() = 0;
    // A slow step (a key derivation) on a thread of its own, the window going
    // on meanwhile with a busy indicator (SlowStep::run).
    virtual void runSlowStep(const std::function<void()>& work) { SlowStep::run(nullptr, work); }
    // Every page shows again what the database holds (after a failed change).
    virtual void rereadPages() = 0;
    // A page of the book was found damaged (`problem`, the engine's words):
    // nothing more may be written to it. The window offers a sound backup.
    virtual void bookDamaged(const QString& problem) = 0;
    // Puts the book of the backup archive `archive` in the place of the
    // current one once the user confirms; `password` opens a protected
    // archive. The user is told the outcome. True when the restored book is
    // open and every page shows it; otherwise the current book stays.
    virtual bool restoreArchive(QWidget* parent, const QString& archive, const QString& password) = 0;

    // The entry list of the start, read beside the window as it was built,
    // when it is the list of this group in this order and no row has changed
    // since; once only. Otherwise nothing, and the page reads the list itself.
    virtual std::optional<EntryList> takeStartList(qint64 groupId, int sortOrder)
    {
        static_cast<void>(groupId);
        static_cast<void>(sortOrder);
        return std::nullopt;
    }

    // The order of names in the current interface language.
    Alphabet alphabet();

    enum class ChangeOutcome { Stored, Refused, Failed };
    // Finishes a change the same way for every page: the writes in one
    // transaction, then the backup, the log lines and the confirming box. A
    // failed write leaves the database as it was, shows the engine's text in
    // the error box and has the pages re-read the database.
    [[nodiscard]] ChangeOutcome finishChange(QWidget* parent, const PageChange& change);
};
