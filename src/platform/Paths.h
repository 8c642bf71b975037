#pragma once
// The program folder and case-insensitive file lookup. The program never
// changes or uses its current folder.
#include <QString>
#include <optional>

namespace Paths {

// The per-user, writable program folder (no trailing separator).
QString programFolder();
// Tests and benchmarks set it explicitly; setting it does not fill it.
void setProgramFolder(const QString& folder);

// The per-user folder for what the program can make again from its own
// files (pictures made ready to draw): the desktop's cache folder. Tests and
// benchmarks set it explicitly.
QString cacheFolder();
void setCacheFolder(const QString& folder);

// The folder the program folder is filled from: the installed resources.
QString resourceFolder();

// Makes the program folder and copies every file of the resources that it
// lacks (never overwrites the user's files; a file is written under another
// name and renamed into place when whole). Empty when the folder holds them
// all; otherwise what the user is told, once: why the folder could not be
// made or filled (it, or the folder it goes in, is read-only; the system's
// limit on file sizes; a full disk; else the system's words) and what to
// do (programFolderProblem).
QString fillProgramFolder();

// What the user is told when a file the program keeps in its folder could
// not be written there (`error`: the system's error number of the call
// that failed, 0 or -1 when it gave none): that the program folder could
// not be prepared, why (it, or the folder it goes in, is read-only; the
// system's limit on file sizes; a full disk; else the system's words) and
// what to do.
QString programFolderProblem(int error);

// The path of `name` inside `folder`, matching each path element without
// regard to case. When nothing matches, the path as given (so the caller
// can still say which file is missing). `name` may hold several elements.
QString resolve(const QString& folder, const QString& name);

// resolve() against the program folder.
QString inProgramFolder(const QString& name);

// A folder as the settings store it: with a trailing "/".
QString withTrailingSlash(const QString& folder);

// A name that comes from outside the program (a typed name, a report's
// title, a name in a report definition) made into one plain file name of
// the folder it is meant for: the name without blanks around it, when it
// names a file of that folder itself. Nothing when it has a folder part
// ("/" or "\"), is "." or "..", is empty or holds a NUL: such a name could
// reach outside its folder, and is refused rather than mended.
std::optional<QString> plainFileName(const QString& name);

// Turns a path written the Windows way ("C:\Program Files\X\") into the
// Linux form: "\" become "/", a drive letter is dropped.
QString fromWindows(const QString& path);

} // namespace Paths
