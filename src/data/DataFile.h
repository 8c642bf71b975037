#pragma once
// Data files: SQLite files holding the tables Groups and MBTI (Schema.h).
#include <QString>

namespace DataFile {

enum class Check {
    Ok,        // an SQLite file with the tables Groups and MBTI
    Missing,   // no such file (or a folder)
    NotSqlite, // not an SQLite database (or unreadable, or no ordinary file: a pipe, a device)
    NoTables,  // a database without Groups or MBTI
    NoKeys,    // Groups and MBTI without a key (GroupID, PartID) or a person's group (MBTI.GroupID)
    Unfinished, // a working file (workingName) of an unfinished copy or import
    Damaged,    // emptied, or an SQLite file cut short or that can't be read
    Busy,       // another program held it locked past the wait
    HalfWritten, // a save cut short beside it that can't be undone while the
                 // file or its folder is read-only, or while the system refuses
                 // the writes that undo it (sound once it can be undone)
    NoAccess     // there, but this user may not read it or open a folder on its
                 // way (FileProblem::isOutOfReach)
};

// Whether `path` is a data file of this program. Reads only; never creates
// or changes the file, but for undoing a write that a killed run left half
// done (its journal beside it), as every opening does, before the file is
// judged: a file is damaged only when it is so after that.
Check check(const QString& path);
inline bool isDataFile(const QString& path) { return check(path) == Check::Ok; }

// What the user is told when a file can't be used as a data file; empty
// for Check::Ok. For NoKeys the file is read again, to name the columns it
// lacks.
QString problemText(const QString& path, Check c);

// Makes an empty data file from the program's schema (no groups, no
// people). Refuses to overwrite an existing file. Empty text on success,
// otherwise what went wrong (a half-made file is removed; *systemError as
// Database::createFile gives it).
QString createEmpty(const QString& path, int* systemError = nullptr);

// Makes a new data file as a file copy of the template SAMPLE.MDB of the
// program folder, made ready first (Database::readyTemplate: made when it is
// missing, made anew when it is damaged). Refuses to overwrite an existing
// file. Empty text on success, otherwise what went wrong
// (FileProblem::notMadeText when the copy failed).
QString createFromTemplate(const QString& path);

// Copies an existing file to a new path that must not exist yet; the copy
// is writable by its owner. Empty text on success, otherwise why not (a
// short reason, without the file names), and the system's error number of
// the call that failed to *systemError (when given; 0 when none).
QString copyFile(const QString& from, const QString& to, int* systemError = nullptr);

// Where a new data file is written before it is complete: `path` followed
// by "." + tag + "-" + the run's mark (Leftovers::mark(); for instance
// "Old.mdb.import-4242-0c1f9a7b3e5d2468"), in the same folder, so that the
// finished file is renamed into place. A new name on each call.
QString workingName(const QString& path, const QString& tag);
// Whether a file name is such a working name of a data file ("*.mdb." + a
// tag of small letters + "-" + a mark).
bool isWorkingName(const QString& fileName);
// The path a working file (isWorkingName) is renamed to when finished.
QString finishedName(const QString& workingPath);
// Removes the working files of `tag` in `folder`, with the journals SQLite
// keeps beside them, whose process no longer runs this program (a killed
// run left them; see Leftovers::mayBeRunning); those of running copies of
// the program stay, and so does any name without a mark.
void removeStaleWorkingFiles(const QString& folder, const QString& tag);

} // namespace DataFile
