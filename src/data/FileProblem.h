#pragma once
// Why the database refused to read or write a file, in the user's words,
// for the causes a user can do something about: the file was moved,
// renamed or deleted while it was open, it is read-only, another program
// holds it locked for longer than the program waits, or it is damaged. SQLite tells
// them apart by its extended result code; any other failure keeps
// SQLite's own words.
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
    // A write cut short (a crash in the middle of a save) left its journal
    // beside the file, and it can't be undone while the file or its folder
    // is read-only; the file is sound once it is.
    HalfWritten,
};

// The cause an SQLite extended result code names.
Cause causeOf(int extendedCode);
// The same of an error Qt SQL reports (its native code is SQLite's
// extended one).
Cause causeOf(const QSqlError& e);

// Whether the file at `path` can't be written, or its folder can't (where
// SQLite keeps its journal while it writes): a file the program can read
// but not save changes to.
bool isReadOnly(const QString& path);

// What the user is told about `file` for a cause other than Other (empty
// for Other). `dataFile` false words it for one of the program's own
// files rather than a data file.
QString text(Cause c, const QString& file, bool dataFile = true);

// The text for a failed statement on `db`: the words above, naming the
// file of the connection the cause points at (see below), or SQLite's own
// words for any other failure. The file is the one attached last that the
// cause fits (for read-only: one SQLite opened read-only, or whose folder
// can't be written; for moved: one no longer at its path), else the data
// file attached to the connection, else its main file; for damaged: the
// first that is not one of the program's own files).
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
