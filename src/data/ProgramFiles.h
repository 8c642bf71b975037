#pragma once
// The program's own database files, which hold no one's data: the front
// end ZOZU32.MDB, the pair database Morvane.mdb and the template SAMPLE.MDB.
// One that is not a sound database of its kind (emptied, cut short by a full
// disk, replaced by another database, damaged inside) is set aside under a
// name that says so, its bytes kept, and made anew (Database.h). A user's
// data file is never judged or moved by this.
#include <QString>

namespace ProgramFiles {

enum class Kind { FrontEnd, Pair, Template };

enum class Verdict {
    Sound,
    Missing,      // no such file (or no ordinary file): made, not mended
    InUse,        // another program holds it locked past the wait: not judged now
    Empty,        // no bytes at all
    NotADatabase, // not an SQLite file
    CutShort,     // shorter than its header says
    Malformed,    // SQLite finds it damaged inside
    Foreign       // a database without the tables, columns or rows of its kind
};

// Whether the file at `path` is a sound database of `kind`: a whole SQLite
// file, found sound by SQLite's own check, with every table and column the
// program keeps in a file of that kind, and the rows the program relies on
// (the front end's links to a data file, the pair database's one row).
// Opens the file as the program does, so that SQLite finishes a write a
// killed run left half done; changes nothing else.
Verdict check(const QString& path, Kind kind);

// Whether a file with this verdict is set aside and made anew.
inline bool damaged(Verdict v)
{
    return v != Verdict::Sound && v != Verdict::Missing && v != Verdict::InUse;
}

// Sets the file at `path` aside beside it, under its name followed by
// ".damaged" (or ".damaged-2", "-3", ... when that is taken), together with
// the journal SQLite keeps beside it, so that nothing of it is left under
// its name. Returns the path it is kept under, or nothing with *error set.
QString setAside(const QString& path, QString* error);

// A program file set aside and made anew.
struct Mended {
    QString path;   // the file made anew
    Verdict why = Verdict::Sound; // what was wrong with it
    QString keptAs; // where its old bytes are kept
    // The front end only: the data file the new one is linked to; whether
    // that is the demonstration file, and then the last data file chosen,
    // which can't be read (empty when none was chosen).
    QString linkedTo;
    bool demo = false;
    QString lastDataFile;
};

// What the user is told of it.
QString toldText(const Mended& m);

} // namespace ProgramFiles
