#pragma once

#include "core/KeyDerivation.h"

#include <QString>

#include <functional>

class Clock;
class DesktopServices;
class NetworkState;
class OnScreenKeyboard;
class Dialogs;

// The outside world as the main window sees it: where the program lives and
// the seams that tests replace.
struct AppContext
{
    QString programFolder; // ends with '/'
    Dialogs& dialogs;
    const Clock& clock;
    DesktopServices& desktop;
    // The desktop's on-screen keyboard; none: the program shows its own.
    OnScreenKeyboard* onScreenKeyboard = nullptr;
    // What one derivation of the database key from the program password costs.
    KdfParams kdfParams = KdfParams::standard();
    // Whether the desktop shows tray icons; empty: ask the desktop.
    std::function<bool()> trayAvailable = {};
    // The connection test of the update check; none: ask the system.
    NetworkState* network = nullptr;
};
