#pragma once

#include <QString>

class Database;
class DesktopServices;
class Dialogs;
class FileResult;
class Settings;
struct SessionState;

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
    // The backup archive after a change; failures are shown to the user.
    virtual void BUCKAP_BAZA() = 0;

    // The folder of the program, ending with '/'.
    virtual QString programFolder() const = 0;
    virtual Dialogs& dialogs() = 0;
    virtual DesktopServices& desktop() = 0;
    virtual const Settings& settings() const = 0;
    // Tells the user when a settings write failed.
    virtual void reportSettingsWrite(const FileResult& result) = 0;
    virtual SessionState& state() = 0;
    // The open database; throws DatabaseError when it is not open.
    virtual const Database& database() const = 0;

    // The title panel is disabled while a page must be finished or cancelled.
    virtual void setTitlePanelEnabled(bool enabled) = 0;
    // The first panel of the status bar.
    virtual void showStatusMessage(const QString& text) = 0;
    // The short progress animation after opening a web page or mail service.
    virtual void startWebProgress() = 0;
};
