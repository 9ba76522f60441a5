/*
 * Hides the main window from its close button and brings it back. onCloseButton reads the close
 * action: End is only signalled, and otherwise hide stores the left edge before the tray icon or a
 * fresh floating button window appears. The way back goes through the password prompt when
 * QueryPass is set; restore shows the window and moves it to the stored left edge.
 */
#include "WindowHider.h"

#include "core/Settings.h"
#include "protection/PasswordPromptWindow.h"
#include "shell/FloatingButtonWindow.h"
#include "shell/TrayIcon.h"
#include "ui/PageHost.h"

#include <QWidget>

namespace {

// The values of Close_Windows.
namespace CloseAction {
// This value is never compared: any value other than IntoTray or End ends in the floating button.
[[maybe_unused]] constexpr int IntoButton = 0;
constexpr int IntoTray = 1;
constexpr int End = 2;
} // namespace CloseAction

} // namespace

WindowHider::WindowHider(QWidget& window, QWidget& closeButton, PageHost& host, const Settings& settings,
                         std::function<bool()> trayAvailable)
    : QObject(&window), m_window(window), m_closeButton(closeButton), m_host(host), m_settings(settings),
      m_trayAvailable(std::move(trayAvailable)), m_tray(new TrayIcon(&window))
{
    connect(m_tray, &TrayIcon::openRequested, this, &WindowHider::onTrayOpen);
    connect(m_tray, &TrayIcon::closeRequested, this, &WindowHider::endRequested);
}

// Deleting a null QPointer does nothing, so a button window that is already gone is skipped.
WindowHider::~WindowHider()
{
    // A top-level window of its own: it goes with the main window.
    delete m_buttonWindow;
}

void WindowHider::onCloseButton()
{
    const int action = m_settings.value(Keys::CloseWindows);
    if (action == CloseAction::End)
        emit closeRequested();
    else
        hideIntoTrayOrButton(action == CloseAction::IntoTray);
}

void WindowHider::hideIntoTrayOrButton(bool intoTray)
{
    hide();
    // Without a tray the floating button is the way back.
    if (intoTray && m_trayAvailable())
        m_tray->show();
    else
        showButtonWindow();
}

void WindowHider::hide()
{
    // Only the left edge is kept; the window comes back at its current top.
    m_savedLeft = m_window.x();
    m_closeButton.hide();
    m_window.hide();
}

void WindowHider::showButtonWindow()
{
    // Made afresh each time: it reads its picture, place and opacity as it is created.
    if (m_buttonWindow)
        m_buttonWindow->close();
    m_buttonWindow = new FloatingButtonWindow(m_host);
    // When closed, the old window deletes itself and the QPointer turns null.
    m_buttonWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_buttonWindow, &FloatingButtonWindow::openRequested, this, [this] {
        if (m_settings.value(Keys::QueryPass))
            askPasswordToRestore();
        else
            restore();
    });
    connect(m_buttonWindow, &FloatingButtonWindow::closeRequested, this, &WindowHider::endRequested);
    m_buttonWindow->show();
}

void WindowHider::onTrayOpen()
{
    if (m_settings.value(Keys::QueryPass)) {
        // The tray icon is hidden while the prompt is open.
        m_tray->hide();
        askPasswordToRestore();
    } else {
        restore();
    }
}

void WindowHider::askPasswordToRestore()
{
    // Only one prompt is open at a time: a second request raises the open one.
    if (m_prompt) {
        m_prompt->raise();
        return;
    }
    // A left edge stored by hide is kept. Without one, the current left edge is taken, so restore
    // leaves the window where it stands.
    if (!m_savedLeft)
        m_savedLeft = m_window.x();
    m_prompt = new PasswordPromptWindow(m_host);
    connect(m_prompt, &PasswordPromptWindow::passwordAccepted, this, &WindowHider::restore);
    connect(m_prompt, &PasswordPromptWindow::programEndRequested, this, &WindowHider::endRequested);
    m_prompt->open();
}

void WindowHider::restore()
{
    m_tray->hide();
    m_closeButton.show();
    m_window.setWindowOpacity(1.0);
    m_window.show();
    returnToSavedPlace();
    m_window.raise();
    m_window.activateWindow();
}

void WindowHider::returnToSavedPlace()
{
    if (m_savedLeft)
        m_window.move(*m_savedLeft, m_window.y());
    // The stored edge is forgotten after use, so a later restore without hiding leaves the window
    // where it is.
    m_savedLeft.reset();
}

void WindowHider::dismiss()
{
    m_tray->hide();
    if (m_buttonWindow)
        m_buttonWindow->close();
}
