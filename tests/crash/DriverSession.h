#pragma once

#include "CrashJournal.h"
#include "FakeNetworkState.h"
#include "TestSupport.h"

#include "core/Clock.h"

#include <QAction>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QStringList>
#include <QToolButton>

#include <functional>
#include <memory>

class Database;
class THome;

struct DriverOptions
{
    QString folder;
    QString journal;
    QString phaseFile;
    QString scratch; // photo files and the user lock, outside the program folder
    quint64 seed = 1;
    QStringList passwords; // the one in force first
    int target = -1;       // the phase the runner aims at
    int changes = -1;      // -1: until killed
    bool startOnly = false;
};

// The real main window on the program folder and what every move of the
// driver needs: its controls by name, chance, the journal of its changes and
// the program password in force.
class DriverSession final
{
public:
    explicit DriverSession(const DriverOptions& options);
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    const DriverOptions& options() const { return m_options; }
    bool journalOpen() const { return m_journal.isOpen(); }
    // Builds the window, and unlocks it with the password in force. False
    // when the database did not open.
    [[nodiscard]] bool start();
    // Closes the window as the user does: the log saved, the settings written.
    void end();
    // Error and warning boxes seen outside changes (none are expected).
    int failures() const { return m_failures; }

    enum class Box { None, Information };
    // One change: "B" in the journal, `act`, then "D" when no error or warning
    // came up, a confirming box came where one belongs and `landed` agrees;
    // otherwise "F" with what went wrong, and false. The first `questions`
    // boxes are the questions the change asks, whatever their sign.
    bool change(qint64 seq, const QString& op, const QStringList& args, const std::function<void()>& act,
                Box box = Box::None, const std::function<bool()>& landed = {}, int questions = 0);
    // The next number for a change and the names it makes.
    qint64 nextSeq() { return m_seq++; }

    template <class T> T* w(const char* name) { return childNamed<T>(homeWidget(), name); }
    void trigger(const char* action) { w<QAction>(action)->trigger(); }
    void click(const char* button) { w<QToolButton>(button)->click(); }
    QString currentPage() { return w<QStackedWidget>("sPageControl1")->currentWidget()->objectName(); }
    QString bookPage() { return w<QStackedWidget>("BOOKS_HOME")->currentWidget()->objectName(); }
    void showPasswordBook() { trigger("R1"); }
    THome& home() { return *m_home; }
    const Database& db() const;
    FakeDialogs& dialogs() { return m_dialogs; }

    int pick(int count) { return int(m_random.bounded(count)); }
    quint32 randomWord() { return m_random.generate(); }
    template <class List> auto choose(const List& list) { return list.at(pick(int(list.size()))); }

    const QString& password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }

    // A fault of the harness itself: said on standard error; false.
    static bool harnessFault(const char* what);

private:
    QWidget* homeWidget() const;
    void countWrongBoxes(qsizetype from);

    const DriverOptions m_options;
    CrashJournal::Writer m_journal;
    QRandomGenerator m_random;
    QString m_password;
    qint64 m_seq = 1;
    int m_failures = 0;

    FakeDialogs m_dialogs;
    SystemClock m_clock;
    FakeDesktop m_desktop;
    FakeNetworkState m_network;
    std::unique_ptr<THome> m_home;
};
