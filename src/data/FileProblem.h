#pragma once
// Why the database refused to read or write a file, in the user's words,
// for the causes a user can do something about: the file was moved,
// renamed or deleted while it was open, it is read-only, another program
// holds it locked for longer than the program waits, the system refused a
// write for want of room (the file-size limit, a full disk), this user may
// not reach it, or it is damaged. SQLite tells most of them apart by its
// extended result code, the system by its error number; any other failure
// keeps SQLite's own words.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

class QSqlDriver;
struct sqlite3;

namespace FileProblem {

enum class Cause {
    Other,    // anything else: SQLite's own words are shown
    Moved,    // the open file was moved, renamed or deleted
    ReadOnly, // the file (or its folder) can't be written
    Locked,   // another program held it locked past the wait
    Damaged,  // SQLite found the file damaged inside, or no database
    // A write cut short (a crash in the middle of a save, or a write the
    // system refused) left its journal beside the file, and it can't be
    // undone while the file or its folder is read-only, or while the
    // system refuses the writes that undo it (the file-size limit, a full
    // disk); the file is sound once it can be.
    HalfWritten,
    // This user may not read the file, or may not open a folder on its way
    // to it: it is there, only out of reach.
    NoAccess,
};

// The cause an SQLite extended result code names.
Cause causeOf(int extendedCode);
// The same of an error Qt SQL reports (its native code is SQLite's
// extended one).
Cause causeOf(const QSqlError& e);

// Whether the file at `path` can't be written, or its folder can't (where
// SQLite keeps its journal while it writes): a file the program can read
// but not save changes to. Asked with the rights this process has now, as
// the system asks them of its writes.
bool isReadOnly(const QString& path);

// Whether the system's error number `error` is a write refused for want of
// room: past the file-size limit (EFBIG), a full disk, a quota used up.
bool isNoRoom(int error);

// Whether `path` is out of this user's reach (NoAccess): the file can't be
// read, or a folder on its way can't be opened. False for a file that is
// simply not there.
bool isOutOfReach(const QString& path);

// What the user is told about `file` for a cause other than Other (empty
// for Other). `dataFile` false words it for one of the program's own
// files rather than a data file.
QString text(Cause c, const QString& file, bool dataFile = true);

// What the user is told when the system refused a write into `file` for
// want of room (isNoRoom(error)), the file left as it was: why, and what
// helps.
QString noRoomText(const QString& file, int error, bool dataFile = true);

// What the user is told when the new data file `file` could not be made,
// for the system's error number `error` (0: none known) and its own account
// `words`: a folder that takes no new file is named as read-only, a write
// refused for want of room as noRoomText tells it, each with what to do.
QString notMadeText(const QString& file, int error, const QString& words = {});

// The text for a failed statement on `db`: the words above, naming the
// file of the connection the cause points at (see below), or SQLite's own
// words for any other failure. The file is the one attached last that the
// cause fits (for read-only: one SQLite opened read-only, or whose folder
// can't be written; for moved: one no longer at its path), else the data
// file attached to the connection, else its main file; for damaged: the
// first that is not one of the program's own files). A write refused for
// want of room names the file the system refused (else the data file) as
// noRoomText does, or as HalfWritten where SQLite could not undo it there.
QString describe(const QSqlError& e, const QSqlDatabase& db);
QString describe(const QSqlError& e, const QSqlDriver* driver);
// The same for the last statement of `q`.
QString describe(const QSqlQuery& q);
// The same for a failure on SQLite's own handle: its extended result code
// and its words.
QString describe(int extendedCode, const QString& words, sqlite3* h);

// After a failure on `db`, also once it was rolled back: the system's error
// number of the last write the system refused to one of its files (past
// the file-size limit: EFBIG), 0 when none is known. (SQLite keeps none for
// a full disk, only its code, which the next call on the connection sets
// anew.)
int refusedWrite(const QSqlDatabase& db);

} // namespace FileProblem
