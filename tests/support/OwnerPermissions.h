#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root ignores file and folder modes. While one of these lives, the test's
// thread gives up that override, so that a folder made read-only refuses new
// files and an unreadable file cannot be read, as they do for the user.
class ScopedOwnerPermissions final
{
public:
    ScopedOwnerPermissions()
    {
        if (::geteuid() != 0 || !get(m_saved))
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = set(reduced);
    }
    ~ScopedOwnerPermissions()
    {
        if (m_dropped)
            set(m_saved);
    }
    ScopedOwnerPermissions(const ScopedOwnerPermissions&) = delete;
    ScopedOwnerPermissions& operator=(const ScopedOwnerPermissions&) = delete;

private:
    static bool get(__user_cap_data_struct* data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool set(__user_cap_data_struct* data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
};
