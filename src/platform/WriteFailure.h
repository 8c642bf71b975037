#pragma once
// Why writing a file failed, in the words the user is told: the same for
// every file the program writes (text reports, exported tables).
#include <QString>

namespace WriteFailure {

// From the system's error number (0: none known) and the file's own
// account of it: "the disk is full" when it is, else the system's words,
// and never the empty "Unknown error".
QString reason(int error, const QString& fileError = {});

} // namespace WriteFailure
