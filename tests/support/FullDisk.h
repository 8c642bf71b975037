#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <sys/statvfs.h>

// A small disk of its own (tmpfs, 1 MB) mounted on a folder while it lives,
// which fill() fills up as a stick or a share fills: the files the program
// writes there meet a full disk (ENOSPC). Only root may mount one:
// isMounted() says whether it worked. Whatever is on it goes when it goes.
class FullDisk {
public:
    explicit FullDisk(const QString& folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    // Takes all the room there is with a file of its own; false when it
    // could not.
    bool fill()
    {
        struct statvfs disk {};
        if (::statvfs(QFile::encodeName(m_folder).constData(), &disk) != 0)
            return false;
        QFile f(filler());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(qsizetype(disk.f_bsize), 'x');
        for (fsblkcnt_t left = disk.f_bavail; left > 0; --left)
            if (f.write(block) != block.size())
                break;
        f.close();
        return ::statvfs(QFile::encodeName(m_folder).constData(), &disk) == 0 && disk.f_bavail == 0;
    }
    // Gives the room back.
    bool makeRoom() { return QFile::remove(filler()); }

private:
    QString filler() const { return m_folder + QStringLiteral("/.filler"); }

    QString m_folder;
    bool m_mounted = false;
};
