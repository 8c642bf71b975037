#pragma once
// What is done to the entries of a folder, as the system tells it. Header
// only.
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

// While it lives, every opening, making and removing of an entry of
// `folder` (a file, a pipe, a link), by anyone, in order: "open print.pdf",
// "create print.pdf", "delete print.pdf" (a rename is a delete and a
// create). An entry opened through a link in another folder is seen as
// opened here when it is in this folder.
class FolderWatch {
public:
    explicit FolderWatch(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                              IN_OPEN | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return m_fd >= 0; }

    // What was done since the last call.
    QStringList events()
    {
        QStringList seen;
        alignas(inotify_event) char buffer[16 * 1024];
        for (ssize_t n; m_fd >= 0 && (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + e->len);
                // The folder itself (read for its list) has no name.
                if (e->len == 0)
                    continue;
                const QString name = QFile::decodeName(e->name);
                if (e->mask & IN_OPEN)
                    seen << "open " + name;
                if (e->mask & (IN_CREATE | IN_MOVED_TO))
                    seen << "create " + name;
                if (e->mask & (IN_DELETE | IN_MOVED_FROM))
                    seen << "delete " + name;
            }
        }
        return seen;
    }

private:
    int m_fd = -1;
};
