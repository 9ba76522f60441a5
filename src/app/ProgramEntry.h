#pragma once

#include <QString>

class Dialogs;
class QApplication;
class SingleInstance;

namespace ProgramEntry {

// The fixed text shown when the program is started a second time.
QString secondCopyText();

// Refuses a second instance: when `guard` cannot be taken, shows the fixed
// text and returns false without touching anything else.
bool claimSingleInstance(SingleInstance& guard, Dialogs& dialogs);

// The whole program: single-instance check, main window, message loop.
int run(QApplication& app, const QString& programFolder);

} // namespace ProgramEntry
