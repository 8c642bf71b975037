#pragma once
// Files that a run writes under a temporary name carrying its mark (its
// process id and a random part) and renames into place when it is done. A
// run that is killed leaves them behind; the next run removes those whose
// process is gone. A name without such a mark is never taken for one: the
// user's own files may look much the same ("Clients.mdb.copy-2024").
#include <QRegularExpression>
#include <QString>

namespace Leftovers {

// The mark a run puts in a working file's name: its process id, "-" and
// 16 random hexadecimal digits ("4242-0c1f9a7b3e5d2468"), new on each call.
QString mark();
// A regular expression for mark(), the process id as the group "pid".
QString markPattern();

// Whether `pid` may still be a run of this program writing its files: this
// process, or a live process started from a program file of the same name.
// False for a process that is gone or a zombie, and for a live process of
// another program (the number was given again). A process the system does
// not let us look into counts as this program's.
bool mayBeRunning(qint64 pid);

// Whose files may be taken for leftovers: anyone's (in a folder of the
// user's own), or only those of the user the program runs as (in a folder
// all users share, such as the temporary folder).
enum class Whose { Anyone, Mine };

// Removes the files of `folder` (hidden ones too) whose names match
// `pattern`, which holds markPattern() where the mark goes, and whose
// process no longer runs. A name without a process id is left alone, as is
// everything else.
void remove(const QString& folder, const QRegularExpression& pattern, Whose whose = Whose::Anyone);

} // namespace Leftovers
