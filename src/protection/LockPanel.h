#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class LockPanel;
}
class Countdown;

// The full-window panel that covers the main window when the program starts
// with a program password, with its 30-second countdown (OTSCHET_PASS).
class LockPanel final : public QFrame
{
    Q_OBJECT
public:
    explicit LockPanel(QWidget* parent = nullptr);
    ~LockPanel() override;

    // Covers the parent's client area and starts the countdown at 30.
    void lock();
    // Hidden, shrunk to 20 x 20, countdown stopped, the field emptied.
    void park();
    void stopCountdown();
    void showHint(const QString& text);

signals:
    void countdownExpired();
    // Enter or Esc in the password field: both submit.
    void passwordEntered(const QString& typed);
    // F12 in the password field.
    void closeRequested();
    void hintRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Form;
    const std::unique_ptr<Form> m_ui;
    Countdown* m_countdown = nullptr;
};
