#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class PasswordPromptWindow;
}
class Countdown;
class PageHost;

// The small window (AUT) that asks for the program password before the hidden
// main window comes back from the tray or the floating button. The right
// password lets it come back; F12, the end of its 30-second countdown, or
// closing it any other way ends the program. It deletes itself when closed.
class PasswordPromptWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit PasswordPromptWindow(PageHost& host);
    ~PasswordPromptWindow() override;

    // Centred on the screen and above every other window, countdown at 30.
    void open();

signals:
    void passwordAccepted();
    void programEndRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onSubmitted(const QString& typed);
    // Logs why, closes the window and asks the program to end.
    void endProgram(int logMessage);

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    Countdown* m_countdown = nullptr;
    bool m_decided = false;
};
