#pragma once

#include "platform/OnScreenKeyboard.h"

// A desktop keyboard that starts or not as the test says, and counts the tries.
class FakeOnScreenKeyboard final : public OnScreenKeyboard
{
public:
    bool installed = false;
    int starts = 0;
    bool start() override
    {
        ++starts;
        return installed;
    }
};
