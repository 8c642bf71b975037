#pragma once
// Copying or moving one group, with all its participants, from the current
// data file into another data file (a new one made from the template, or an
// existing one).
//
// Into an existing file everything happens in one transaction over both
// files (the target is attached to the connection of the current data):
// either the whole group arrives, and for a move is deleted from the
// current data file, or neither file changes. A new file is completed under
// a working name and renamed into place before a move deletes anything from
// the current data file; a new file that could not be completed, or whose
// move could not finish, is removed again.
#include <QString>
#include <functional>

namespace GroupCopy {

enum class Kind { Copy, Move };
enum class Target { NewFile, ExistingFile };

// Why a group may not go into `path`: it is the current data file
// (`currentDataFile`), the front end, the template or the pair database.
// Files are compared as the same file on disk (links and "." / ".."
// resolved, and a second name of a file, a hard link, by its device and
// inode), names without regard to case. Empty when it may.
QString refusal(const QString& path, const QString& currentDataFile);

struct Outcome {
    bool ok = false;
    int newGroupId = 0;     // the group's number in the target
    int people = 0;         // participants that arrived
    int renumbered = 0;     // of them, those whose PartID the target had used
    QString error;          // why not, in words for the user
    bool refused = false;   // the target can't take a group (see refusal(), or
                            // an existing file that is no data file)
    bool newFileRemoved = false;
};

// Copies (Kind::Copy) or moves (Kind::Move) the group `groupId` of the
// current data file into `target`. For Target::NewFile the file must not
// exist yet; it is made as a copy of the template. For
// Target::ExistingFile it must be a data file of this program.
//
// The group gets the number after the highest one the target has used
// (GroupNumbers; 1 when it has used none), and for a move its number
// stays used in the current data file. The group is asked for in the
// transaction of the copy: when another copy of the program has deleted
// it, or moved it elsewhere, meanwhile, nothing is copied and the error
// is Database::kGroupGoneText. Every column of Groups and MBTI that both files have travels;
// a PartID that the target already holds gets a new number there. A move
// then deletes exactly the rows that arrived. The current data file, its
// links and the recent-file list are otherwise left alone.
//
// A new file is written under DataFile::workingName(target, "copy") in the
// target's folder and gets its name only after the commit. Each run first
// removes the working files in the target's folder that killed runs left.
Outcome run(int groupId, const QString& target, Target where, Kind kind);

// The points a run passes, in order.
enum class Step {
    FileMade,  // a new file: the template copied under the working name
    Arrived,   // every row written, just before the commit (a move into an
               // existing file: the group deleted from the current data file too)
    Committed, // a new file: committed under the working name, not yet renamed
    Placed,    // a new file: under its name; a move has deleted nothing yet
    Deleted,   // a move to a new file: the group deleted from the current data
               // file, just before that commit
};

// For tests: called as a run reaches each step (to fail, stop or kill it
// there). An empty function removes it.
void setStepHook(std::function<void(Step)> hook);

} // namespace GroupCopy
