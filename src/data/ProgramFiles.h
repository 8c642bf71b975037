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
    Missing,      // nothing under its name: made, not mended
    InUse,        // another program holds it locked past the wait: not judged now
    HalfWritten,  // a write cut short beside it that can't be undone while it
                  // or its folder is read-only: not judged now
    Empty,        // no bytes at all
    NotADatabase, // not an SQLite file
    CutShort,     // shorter than its header says
    Malformed,    // SQLite finds it damaged inside
    Foreign,      // a database without the tables, columns or rows of its kind
    // No ordinary file under its name, never read or written through:
    Folder,       // a folder
    Link,         // a link (to a file or not)
    Special       // a pipe, a device or a socket
};

// Whether the file at `path` is a sound database of `kind`: a whole SQLite
// file, found sound by SQLite's own check, with every table and column the
// program keeps in a file of that kind, and the rows the program relies on
// (the front end's links to a data file, the pair database's one row).
// Opens the file as the program does, so that SQLite undoes a write a
// killed run left half done before the file is judged; changes nothing
// else.
Verdict check(const QString& path, Kind kind);

// Whether a file with this verdict is set aside and made anew.
inline bool damaged(Verdict v)
{
    return v != Verdict::Sound && v != Verdict::Missing && v != Verdict::InUse && v != Verdict::HalfWritten;
}

// Sets what stands at `path` (the file, or the folder, link or pipe itself)
// aside beside it, under its name followed by ".damaged" (or ".damaged-2",
// "-3", ... when that is taken), together with the journal SQLite keeps
// beside it, so that nothing of it is left under its name. The user is yet
// to be told of it (untold) until markTold. Returns the path it is kept
// under, or nothing with *error set: what stood there and why it can't be
// set aside, and what to do.
QString setAside(const QString& path, Verdict why, QString* error);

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
    // What the user is to be told, as recorded once it was made anew (empty
    // until then: made of the above).
    QString told;
};

// What the user is told of it.
QString toldText(const Mended& m);

// The program files at `paths` set aside (by this run or an earlier one that
// was killed before the user was told) that the user has not been told of
// yet, oldest first; each with its path, what was wrong and where it is
// kept (the rest left empty).
QList<Mended> untold(const QStringList& paths);
// Records, beside the file set aside, what the user is to be told of it
// now that it is made anew, for a later run to tell when this one is ended
// before it could.
void recordMade(const Mended& m);
// The user has been told of these.
void markTold(const QList<Mended>& mended);

} // namespace ProgramFiles
