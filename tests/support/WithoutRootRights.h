#pragma once
// Rights as an ordinary user has them, for a test run as root. Header only.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

// While it lives, the calling thread (the test's, where the program's
// windows and prints run) has none of root's overrides of the permissions
// of files and folders (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER):
// a read-only folder takes no new file from it, as from any user. They are
// raised again afterwards. ordinary(): whether it now has none of them.
class WithoutRootRights {
public:
    WithoutRootRights()
    {
        if (::syscall(SYS_capget, &m_header, m_before) != 0)
            return;
        __user_cap_data_struct now[2];
        std::memcpy(now, m_before, sizeof now);
        bool had = false;
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            const unsigned bit = 1u << (cap % 32);
            had = had || (now[cap / 32].effective & bit) != 0;
            now[cap / 32].effective &= ~bit;
        }
        m_dropped = had && ::syscall(SYS_capset, &m_header, now) == 0;
        m_ordinary = !had || m_dropped;
    }
    ~WithoutRootRights()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_before);
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

    bool ordinary() const { return m_ordinary; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_before[2]{};
    bool m_dropped = false;
    bool m_ordinary = false;
};
