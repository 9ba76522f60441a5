#pragma once

#include "AppContext.h"
#include "BackupService.h"
#include "core/EventLog.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "platform/QtTranslations.h"
#include "shell/SkinEngine.h"
#include "storage/BackgroundDamageCheck.h"
#include "storage/DatabaseConnection.h"
#include "storage/EntryListPrefetch.h"
#include "storage/ProgramPassword.h"
#include "ui/PageHost.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

namespace Ui {
class THome;
}
class AddressBookPage;
class EntryCreatePage;
class EntryEditPage;
class FloatingButtonWindow;
class GroupsPage;
class LogViewerPage;
class LockPanel;
class MainMenu;
class PassPage;
class PasswordPromptWindow;
class QLabel;
class QProgressBar;
class QToolButton;
class SettingsPage;
class WindowHider;
class UpdateNotice;
class NetworkState;
class WebProgress;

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
    bool BUCKAP_BAZA() override;
    QString programFolder() const override { return m_context.programFolder; }
    QString backupFolder() const override;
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first entry list, read on a thread of its own while the window is built.
    void startReadingTheList();
    void buildPages();
    void connectEntryPages();
    // A page that must be finished or cancelled: the title panel waits.
    void showEditingPage(QWidget* page);
    void buildWindowFurniture();
    void createWindow();
    void startNormally();
    void startLocked();
    // The schema checks; false when they failed and the user was told why.
    bool checkSchema();
    void reportUnopenedDatabase(const DatabaseError& error);
    // A book that does not open for damage, not for its key: true when a
    // backup took its place and the start may go on.
    bool rescueUnopenedBook(const DatabaseError& error);
    // The book does not open under the database password, no side file lies
    // beside it, and the newest archive carries one: the book is under a
    // program password whose side file was lost.
    bool sideFileWentMissing() const;
    // Reads the whole book once beside the window, now that it is up.
    void startDamageCheck();
    void onLockPanelPassword(const QString& typed);
    void onLockPanelHint();
    void unlockWindow();
    // The close button's action: hide into the floating button or the tray, or end.
    void onCloseButton();
    // The hidden program ends, the window back at the left it was hidden from.
    void endFromPrompt();
    void firstShow();
    QRect availableArea() const;
    void restoreWindowGeometry();
    QSize sizeToStore() const;
    void showPasswordBook();
    void showPage(QWidget* page);
    void returnFromGroups(bool showAllEntries);
    void applySkin();
    void applyLanguage();
    void onLanguageChosen(int index);
    void placeFloatingButton();
    // In one error box, or on standard error at a quiet end.
    void reportFailures(const QStringList& texts);
    // Whether this refusal of a write (file and reason) is news to the user.
    bool firstRefusal(const FileResult& result);
    // Today's log on disk after each change, so that a crash loses no event before it.
    void saveLog();

    const std::unique_ptr<Ui::THome> m_ui;
    AppContext m_context;
    Settings m_settings;
    EventLog m_log;
    DatabaseConnection m_database;
    ProgramPassword m_programPassword;
    BackupService m_backups;
    SessionState m_state;
    SkinEngine m_skins;
    QtTranslations m_qtTranslations;
    std::unique_ptr<EntryListPrefetch> m_startList; // until the first list is shown
    std::unique_ptr<BackgroundDamageCheck> m_damageCheck;
    bool m_bookDamaged = false; // nothing more is written to the book this session

    PassPage* m_passPage = nullptr;
    GroupsPage* m_groupsPage = nullptr;
    EntryCreatePage* m_entryCreatePage = nullptr;
    EntryEditPage* m_entryEditPage = nullptr;
    SettingsPage* m_settingsPage = nullptr;
    AddressBookPage* m_addressBookPage = nullptr;
    QWidget* m_generatorPage = nullptr;
    LogViewerPage* m_logPage = nullptr;
    LockPanel* m_lockPanel = nullptr;
    MainMenu* m_mainMenu = nullptr;
    QToolButton* m_floatingButton = nullptr;
    WindowHider* m_hider = nullptr;
    std::unique_ptr<NetworkState> m_ownNetwork; // when the context brings none
    UpdateNotice* m_updateNotice = nullptr;
    WebProgress* m_webProgress = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_statusText = nullptr;

    bool m_shown = false;
    bool m_paneShown = false;
    bool m_finished = false;
    bool m_quiet = false;
    // Write failures of the settings and the log already shown (file and reason).
    QStringList m_refusalsTold;
    // The log's line when the program ends for want of a database.
    QString m_noDatabaseEvent;
};
