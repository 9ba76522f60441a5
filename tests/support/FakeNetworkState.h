#pragma once

#include "platform/NetworkState.h"

// A connection test that answers as told and counts the questions.
class FakeNetworkState final : public NetworkState
{
public:
    bool connected = false;
    int asked = 0;
    bool isConnected() override
    {
        ++asked;
        return connected;
    }
};
