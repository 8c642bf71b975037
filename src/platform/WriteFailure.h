#pragma once
// Why writing a file failed, in the words the user is told: the same for
// every file the program writes (text reports, exported tables).
#include <QString>

namespace WriteFailure {

// From the system's error number (0: none known) and the file's own
// account of it: "the disk is full" when it is, else the system's words,
// and never the empty "Unknown error".
QString reason(int error, const QString& fileError = {});

// The words every message uses for a write past the limit this computer
// sets on the size of one file (the system's "File too large", EFBIG):
// why the write failed, as a reason in the middle of a sentence ("the file
// would be larger than this computer allows for one file"), and what helps,
// as the end of one ("start the program again without the limit on the
// size of files (ulimit -f)").
QString pastSizeLimit();
QString withoutSizeLimit();

// Makes a write past the file-size limit (ulimit -f) fail ("File too
// large") as a write to a full disk fails, so that the program goes on and
// says so; by default the system ends the program there (the signal
// SIGXFSZ). Called once, first thing at start.
void failWritesPastSizeLimit();

} // namespace WriteFailure
