#pragma once

#include <QStringList>

class Dialogs;
class FileResult;
class QWidget;

// Failures of the settings and the log files reach the user once each: a full
// or read-only disk refuses every later write alike, and the user hears of it
// once, not at every click. At a quiet end they go to standard error.
class FailureReports final
{
public:
    FailureReports(Dialogs& dialogs, QWidget& window);

    // Whether this refusal of a write (file and reason) is news to the user.
    bool firstRefusal(const FileResult& result);
    // In one error box, or on standard error at a quiet end.
    void report(const QStringList& texts);
    void beQuiet() { m_quiet = true; }

private:
    Dialogs& m_dialogs;
    QWidget& m_window;
    QStringList m_refusalsTold;
    bool m_quiet = false;
};
