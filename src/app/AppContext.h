#pragma once

#include <QString>

class Clock;
class DesktopServices;
class Dialogs;

// The outside world as the main window sees it: where the program lives and
// the seams that tests replace.
struct AppContext
{
    QString programFolder; // ends with '/'
    Dialogs& dialogs;
    const Clock& clock;
    DesktopServices& desktop;
};
