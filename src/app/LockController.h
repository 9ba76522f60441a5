#pragma once

#include <QObject>

class LockPanel;
class PageHost;
class ProgramPassword;
class QWidget;

// The lock screen at a start under a program password: the typed password is
// checked beside the window, a wrong one is logged (never its text) and said,
// the right one opens the book. The countdown and F12 end the program.
class LockController final : public QObject
{
    Q_OBJECT
public:
    LockController(PageHost& host, QWidget& window, LockPanel& panel, ProgramPassword& programPassword);

    // Nothing of the data is reachable until the password is given.
    void lock();
    // The session ends: the countdown stops and a late answer is dropped.
    void stop();

signals:
    // The right password was given and the book is open.
    void unlocked();
    // The countdown ran out or F12 was pressed; the log has its line.
    void endRequested();

private:
    void onPassword(const QString& typed);
    void onHint();

    PageHost& m_host;
    QWidget& m_window;
    LockPanel& m_panel;
    ProgramPassword& m_programPassword;
    bool m_stopped = false;
};
