#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class FloatingButtonWindow;
class PageHost;
class PasswordPromptWindow;
class QWidget;
class Settings;
class TrayIcon;

// Hiding the main window by its close button into the tray or the floating
// button window, and bringing it back at the left it was hidden from, after
// the program password where the settings ask for it.
class WindowHider final : public QObject
{
    Q_OBJECT
public:
    // `closeButton` is the title bar's, hidden with the window; `trayAvailable`
    // says whether the desktop offers a tray.
    WindowHider(QWidget& window, QWidget& closeButton, PageHost& host, const Settings& settings,
                std::function<bool()> trayAvailable);
    ~WindowHider() override;

    // The close button's action as the settings choose it: into the tray
    // when asked and there is one, else into the floating button, or the end.
    void onCloseButton();
    // The password prompt before the hidden window comes back.
    void askPasswordToRestore();
    // Back where it was hidden from, so that the end stores that place.
    void returnToSavedPlace();
    // The tray and the floating button go with the session.
    void dismiss();

signals:
    // F12, Alt+F4 or the tray's item: the hidden program ends.
    void endRequested();
    // The close button ends the program.
    void closeRequested();

private:
    void hideIntoTrayOrButton(bool intoTray);
    void hide();
    void showButtonWindow();
    void onTrayOpen();
    void restore();

    QWidget& m_window;
    QWidget& m_closeButton;
    PageHost& m_host;
    const Settings& m_settings;
    const std::function<bool()> m_trayAvailable;
    TrayIcon* m_tray;
    QPointer<PasswordPromptWindow> m_prompt;
    QPointer<FloatingButtonWindow> m_buttonWindow;
    std::optional<int> m_savedLeft; // the left the window was hidden from
};
