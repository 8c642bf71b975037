#pragma once
// The whole of a file that ought to be an ordinary one (a picture of the
// program folder, a scanner's file), read into memory. The path is opened
// without waiting and the file so opened is looked at before a byte is
// read: a pipe (which waits for a writer), a device (which may never end,
// as /dev/zero) or a folder under the name is not read, nor a file larger
// than the reader allows, and what is read is what was looked at. A link
// is followed to what it names.
#include <QByteArray>
#include <QString>

namespace OrdinaryFile {

enum class Fault {
    None,
    CannotOpen,  // `error` says why
    Folder,
    NotOrdinary, // a device, a pipe, a socket
    TooLarge,    // more than maxBytes, also when it grew while read
    CannotRead,  // `error` says why
};

struct Contents {
    QByteArray bytes; // empty unless fault is None
    Fault fault = Fault::None;
    int error = 0; // the system's error number, for CannotOpen and CannotRead
    // The file on disk that was read, whatever path led to it.
    quint64 device = 0;
    quint64 inode = 0;
};

Contents read(const QString& path, qint64 maxBytes);

} // namespace OrdinaryFile
