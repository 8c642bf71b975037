#pragma once
// A file that a report run or a document handout needs and that is not
// installed: what it is, its name and the folder the program looked in.
#include <QString>

struct MissingFile {
    enum class Kind { Definition, TextFile, Document };
    Kind kind = Kind::Definition;
    QString file;   // its name, as the program asked for it
    QString folder; // where the program looked
    QString report = {}; // a text file: the title of the report that reads it
    bool operator==(const MissingFile&) const = default;

    // The sentence that tells of it on its own: "The report definition
    // "Profile E.RSW" is not installed. The program looked for it in the
    // folder "…"."
    QString sentence() const;
    // What it is, for a list of what an item needs: "the report definition
    // "Narrative.RSW"".
    QString what() const;
};
