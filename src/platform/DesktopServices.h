#pragma once

#include <QString>

// Hands an address to the desktop's default program.
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;
    virtual bool openAddress(const QString& address) = 0;
};

class QtDesktopServices final : public DesktopServices
{
public:
    bool openAddress(const QString& address) override;
};
