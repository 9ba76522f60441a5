#pragma once

#include <QStringList>

// The desktop's own on-screen keyboard, for typing with the mouse.
class OnScreenKeyboard
{
public:
    virtual ~OnScreenKeyboard() = default;
    // Starts it; false when none is installed or it could not be started.
    [[nodiscard]] virtual bool start() = 0;
};

// The first installed of the usual on-screen keyboards (Windows' own, then
// those of Linux desktops),
// started on its own (it outlives the program).
class DesktopOnScreenKeyboard final : public OnScreenKeyboard
{
public:
    bool start() override;

    // The programs looked for, in order of preference.
    static QStringList candidates();
};
