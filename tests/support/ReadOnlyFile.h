#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// While it lives, the file can't be written by this process: its write
// permissions are taken away, and where that does not stop the process
// (running as root) the file is also marked immutable. isReadOnly() says
// whether it worked on this machine (a file system without the mark does
// not take it); the file is as it was again afterwards.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path)
        : m_path(path)
        , m_permissions(QFile::permissions(path))
    {
        QFile::setPermissions(path, m_permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                      | QFile::WriteOther));
        if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
            m_immutable = setImmutable(true);
    }
    ~ReadOnlyFile()
    {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_path, m_permissions);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isReadOnly() const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
        return fd < 0;
    }
    // Whether writes through a handle opened before are refused too (the
    // file is marked immutable); permissions alone stop only new openings.
    bool stopsOpenHandles() const { return m_immutable; }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
};
