#pragma once

#include <csignal>
#include <signal.h>
#include <sys/resource.h>

// While it lives, files this process writes may not grow past `bytes` (the
// system refuses the write: "File too large"), as on a disk that fills.
// The signal the system sends then (SIGXFSZ, which ends a process by
// default) is ignored meanwhile, or, with Signal::AsSet, left as the
// process has set it, to test that the program ignores it itself.
class FileSizeLimit {
public:
    enum class Signal { Ignored, AsSet };
    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignored)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        struct sigaction now {};
        sigaction(SIGXFSZ, nullptr, &now);
        m_handler = now.sa_handler;
        if (signal == Signal::Ignored)
            std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};
