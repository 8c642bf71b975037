#pragma once
// A reader of a named pipe, as `cat pipe.pdf > got` is one. Header only.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Reads the named pipe `path` on a thread of its own: opens it once
// (waiting there for a writer), reads it to its end and keeps what it
// read. Given a delay, it first waits that long and opens the pipe only if
// it is still wanted then: a program that waits for a reader without end
// then goes on, and its test fails instead of waiting with it.
class PipeReader {
public:
    explicit PipeReader(const QString& path, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : m_path(QFile::encodeName(path))
    {
        m_thread = std::thread([this, delay] { run(delay); });
    }
    ~PipeReader() { stop(); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // What was read, once the reading has ended; a reader still waiting for
    // a writer is let go (it reads nothing).
    QByteArray bytes()
    {
        stop();
        return m_bytes;
    }
    // Whether it opened the pipe (a delayed reader: whether it was still
    // wanted when its time came).
    bool opened() const { return m_opened.load(); }

private:
    enum class State { Waiting, Opening, Reading, Done };

    void run(std::chrono::milliseconds delay)
    {
        {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, delay, [this] { return m_stopped; })) {
                m_state = State::Done;
                return;
            }
            m_state = State::Opening;
            m_opened = true;
        }
        const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        m_state = State::Reading;
        if (fd >= 0) {
            char block[64 * 1024];
            for (;;) {
                const ssize_t n = ::read(fd, block, sizeof block);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                m_bytes.append(block, n);
            }
            ::close(fd);
        }
        m_state = State::Done;
    }

    void stop()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_all();
        // A reader waiting in open() for a writer is given one that writes
        // nothing.
        while (m_state.load() == State::Opening) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_thread.join();
    }

    QByteArray m_path;
    QByteArray m_bytes;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::atomic<State> m_state{State::Waiting};
    std::atomic<bool> m_opened{false};
};
