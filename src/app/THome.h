#pragma once

#include "AppContext.h"
#include "BackupService.h"
#include "FailureReports.h"
#include "FirstList.h"
#include "core/EventLog.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "platform/QtTranslations.h"
#include "shell/SkinEngine.h"
#include "storage/DatabaseConnection.h"
#include "storage/ProgramPassword.h"
#include "ui/PageHost.h"

#include <QMainWindow>

#include <memory>
#include <optional>

namespace Ui {
class THome;
}
class BookOpening;
class LockController;
class LockPanel;
class MainMenu;
class NetworkState;
class PageStack;
class StatusLine;
class TitleBar;
class UpdateNotice;
class WindowHider;

// The main window: owns the database, today's log, the shared state and every
// page; runs the start-up, first showing and closing of the program.
class THome final : public QMainWindow, public PageHost
{
    Q_OBJECT
public:
    explicit THome(const AppContext& context, QWidget* parent = nullptr);
    ~THome() override;

    // PageHost
    QString text(int number) const override;
    void LOG_FILES(const QString& eventText) override;
    void LOG_FILES(const QStringList& eventTexts) override;
    bool BUCKAP_BAZA() override { return m_backups.BUCKAP_BAZA(this, m_state.languageIndex); }
    QString programFolder() const override { return m_context.programFolder; }
    QString backupFolder() const override { return m_backups.folder(); }
    Dialogs& dialogs() override { return m_context.dialogs; }
    DesktopServices& desktop() override { return m_context.desktop; }
    OnScreenKeyboard* onScreenKeyboard() override { return m_context.onScreenKeyboard; }
    const Settings& settings() const override { return m_settings; }
    void reportSettingsWrite(const FileResult& result) override;
    SessionState& state() override { return m_state; }
    QDateTime now() const override;
    const Database& database() const override { return m_database.db(); }
    ProgramPassword& programPassword() override { return m_programPassword; }
    void setTitlePanelEnabled(bool enabled) override;
    void showStatusMessage(const QString& text) override;
    void startWebProgress() override;
    void runSlowStep(const std::function<void()>& work) override;
    void rereadPages() override;
    void bookDamaged(const QString& problem) override;
    bool restoreArchive(QWidget* parent, const QString& archive, const QString& password) override;
    std::optional<EntryList> takeStartList(qint64 groupId, int sortOrder) override;

    // Closing steps: end block, log saved, window keys written. Runs once,
    // however the window ends (close, signal, end of the desktop session).
    void finishSession();
    // Ends the program without asking anything (signals, end of the desktop session).
    void closeQuietly();
    // Before the hidden window comes back from the tray or the floating
    // button: the prompt window asks for the program password first.
    void askPasswordToRestore();

    // Whether the session has ended (the log closed, the settings written).
    bool hasEnded() const { return m_finished; }

    const EventLog& eventLog() const { return m_log; }
    DatabaseConnection& connection() { return m_database; }

signals:
    // The session is over: the program may end.
    void sessionEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWindowFurniture();
    void buildLockScreen();
    void createWindow();
    void startLocked();
    void unlockWindow();
    // The hidden program ends, the window back at the left it was hidden from.
    void endFromPrompt();
    void firstShow();
    void applySkin();
    void applyLanguage();
    void onLanguageChosen(int index);
    // Today's log on disk after each change, so that a crash loses no event before it.
    void saveLog();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    AppContext m_context;
    Settings m_settings;
    EventLog m_log;
    DatabaseConnection m_database;
    ProgramPassword m_programPassword;
    BackupService m_backups;
    SessionState m_state;
    SkinEngine m_skins;
    QtTranslations m_qtTranslations;
    FailureReports m_failures;
    FirstList m_firstList; // until the first list is shown
    // Before the database it guards goes: its damage check runs on a thread of its own.
    std::unique_ptr<BookOpening> m_book;

    PageStack* m_pages = nullptr;
    MainMenu* m_mainMenu = nullptr;
    TitleBar* m_titleBar = nullptr;
    StatusLine* m_statusLine = nullptr;
    LockPanel* m_lockPanel = nullptr;
    LockController* m_lock = nullptr;
    WindowHider* m_hider = nullptr;
    std::unique_ptr<NetworkState> m_ownNetwork; // when the context brings none
    UpdateNotice* m_updateNotice = nullptr;

    bool m_shown = false;
    bool m_paneShown = false;
    bool m_finished = false;
};
