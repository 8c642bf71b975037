/*
 * Turns write errors into the words users are told, and keeps the file-size signal from ending the
 * program.
 */
#include "platform/WriteFailure.h"

#include <cerrno>
#include <csignal>
#include <cstring>

namespace WriteFailure {

QString reason(int error, const QString& fileError)
{
    // The system's own text for ENOSPC, so a file error given only as text still counts as a full
    // disk.
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    if (error == ENOSPC || fileError == full)
        return QStringLiteral("the disk is full");
    if (error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    if (!fileError.isEmpty() && fileError != u"Unknown error")
        return fileError;
    return QStringLiteral("the system gave no reason");
}

QString pastSizeLimit()
{
    return QStringLiteral("the file would be larger than this computer allows for one file");
}

QString withoutSizeLimit()
{
    return QStringLiteral("start the program again without the limit on the size of files (ulimit -f)");
}

void failWritesPastSizeLimit()
{
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace WriteFailure
