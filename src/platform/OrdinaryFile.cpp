/*
 * Reads a whole file into memory, checking the opened descriptor with fstat before any read, so
 * folders, non-regular files and files over maxBytes are refused. Each failure returns Contents
 * with a Fault and, for open and read errors, errno; on success, device and inode identify the
 * file actually read.
 */
#include "platform/OrdinaryFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrdinaryFile {

Contents read(const QString& path, qint64 maxBytes)
{
    Contents out;
    // Clears bytes so a failed result never carries partial data.
    const auto fail = [&out](Fault fault, int error = 0) {
        out.fault = fault;
        out.error = error;
        out.bytes.clear();
        return out;
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(Fault::CannotOpen, errno);
    // Closes the descriptor on every return below.
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(Fault::CannotOpen, errno);
    if (S_ISDIR(st.st_mode))
        return fail(Fault::Folder);
    if (!S_ISREG(st.st_mode))
        return fail(Fault::NotOrdinary);
    if (st.st_size > maxBytes)
        return fail(Fault::TooLarge);
    out.device = quint64(st.st_dev);
    out.inode = quint64(st.st_ino);
    // One byte more than allowed tells a file that grew since.
    out.bytes.resize(qsizetype(st.st_size) + 1);
    qsizetype got = 0;
    // Example: with maxBytes 10 and a 4-byte size, the buffer starts at 5 bytes; if the file grew,
    // it becomes 10, then 11, and an eleventh byte ends the loop as TooLarge.
    while (got <= maxBytes) {
        if (got == out.bytes.size())
            out.bytes.resize(qsizetype(std::min<qint64>(qint64(got) * 2, maxBytes + 1)));
        const ssize_t n = ::read(fd, out.bytes.data() + got, size_t(out.bytes.size() - got));
        // An interrupted read is retried rather than reported as CannotRead.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(Fault::CannotRead, errno);
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        return fail(Fault::TooLarge);
    out.bytes.truncate(got);
    return out;
}

} // namespace OrdinaryFile
