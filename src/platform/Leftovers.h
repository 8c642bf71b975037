#pragma once
// Files that a run writes under a temporary name carrying its process id
// and renames into place when it is done. A run that is killed leaves them
// behind; the next run removes those whose process is gone.
#include <QRegularExpression>
#include <QString>

namespace Leftovers {

// Whether `pid` may still be a run of this program writing its files: this
// process, or a live process started from a program file of the same name.
// False for a process that is gone or a zombie, and for a live process of
// another program (the number was given again). A process the system does
// not let us look into counts as this program's.
bool mayBeRunning(qint64 pid);

// Removes the files of `folder` (hidden ones too) whose names match
// `pattern` and whose process no longer runs: the process id is the
// pattern's group named "pid"; a name in which that group is empty (written
// before names carried it) is removed as well. Nothing else is touched.
void remove(const QString& folder, const QRegularExpression& pattern);

} // namespace Leftovers
