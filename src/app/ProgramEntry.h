#pragma once

#include <QString>

class Clock;
class DesktopServices;
class Dialogs;
class QApplication;
class QtDialogs;
class SingleInstance;

namespace ProgramEntry {

// The fixed text shown when the program is started a second time.
QString secondCopyText();

// Refuses a second instance: when `guard` cannot be taken, shows the fixed
// text and returns false without touching anything else.
bool claimSingleInstance(SingleInstance& guard, Dialogs& dialogs);

// The main window from its building to the end of the message loop. The
// termination signals are watched from before the window is built, so that a
// signal during a start-up box ends the program the quiet way too (log saved,
// window keys written).
int runWindow(QApplication& app, const QString& programFolder, QtDialogs& dialogs, const Clock& clock,
              DesktopServices& desktop);

// The whole program: single-instance check, main window, message loop.
int run(QApplication& app, const QString& programFolder);

} // namespace ProgramEntry
