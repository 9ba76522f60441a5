#pragma once

#include "AppContext.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "protection/EventLog.h"
#include "shell/SkinEngine.h"
#include "storage/DatabaseConnection.h"

#include <QMainWindow>

#include <memory>

namespace Ui {
class THome;
}
class LockPanel;
class MainMenu;
class PassPage;
class QStackedWidget;
class QToolButton;
class SettingsPage;

// The main window: owns the database, today's log, the shared state and every
// page; runs the start-up, first showing and closing of the program.
class THome final : public QMainWindow
{
    Q_OBJECT
public:
    explicit THome(const AppContext& context, QWidget* parent = nullptr);
    ~THome() override;

    // Fetches message `number` in the current interface language.
    QString text(int number) const;
    // Appends one event line to today's log.
    void LOG_FILES(const QString& eventText);

    // Closing steps: end block, log saved, window keys written. Runs once,
    // however the window ends (close, signal, end of the desktop session).
    void finishSession();
    // Ends the program without asking anything (signals, end of the desktop session).
    void closeQuietly();

    const SessionState& state() const { return m_state; }
    const EventLog& eventLog() const { return m_log; }
    DatabaseConnection& database() { return m_database; }
    const Settings& settings() const { return m_settings; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildWindowFurniture();
    void createWindow();
    bool connectDatabase();
    void startNormally();
    void startLocked();
    void firstShow();
    void centreOnScreen();
    void showPasswordBook();
    void showPage(QWidget* page);
    void applySkin();
    void applyLanguage();
    void onLanguageChosen(int index);
    void placeFloatingButton();
    void onCloseButton();

    const std::unique_ptr<Ui::THome> m_ui;
    AppContext m_context;
    Settings m_settings;
    EventLog m_log;
    DatabaseConnection m_database;
    SessionState m_state;
    SkinEngine m_skins;

    PassPage* m_passPage = nullptr;
    SettingsPage* m_settingsPage = nullptr;
    LockPanel* m_lockPanel = nullptr;
    MainMenu* m_mainMenu = nullptr;
    QToolButton* m_floatingButton = nullptr;

    bool m_shown = false;
    bool m_finished = false;
    bool m_quiet = false;
};
