#pragma once

// Asks the system whether a network connection is up, before the program
// reaches out to its web site.
class NetworkState
{
public:
    virtual ~NetworkState() = default;
    // IsInternetConnected: false also when the system cannot say.
    virtual bool isConnected() = 0;
};

// The desktop's network manager where Qt has a backend for it; otherwise any
// interface that is up, not a loopback, and has an address.
class QtNetworkState final : public NetworkState
{
public:
    bool isConnected() override;
};
