#pragma once
// Help > Import Version 2 Data: turns the data file of version 2
// ("Zozu32.mdb" in a folder the user names) into a new data file of this
// version, made from the template, keeping the ids of groups and people.
// The new file is not made the current one; the closing message tells the
// user how to choose it.
#include <QString>

namespace Version2 {
class Source;
}

namespace Version2Import {

// The name of the old data file in the folder the user names.
inline const QString kOldFileName = QStringLiteral("Zozu32.mdb");

struct Result {
    int groups = 0;         // groups written
    int people = 0;         // people written
    int groupsLeftOut = 0;  // old groups the new table refused (a key used twice)
    int peopleLeftOut = 0;  // old people the new table refused
    int valuesLeftEmpty = 0; // old values the new columns can't hold (a number
                             // beyond them, a date outside the years 100 to
                             // 9999), left empty
    QString error;          // empty when the new file was made
};

// Makes the new data file `newPath`, which must not exist yet: a copy of
// the template SAMPLE.MDB of the program folder with every group and then
// every person of `source` added, in the order the source gives them, in one
// transaction; a group or person without a number comes after all the
// numbered ones and is numbered by the new file. Columns are matched by
// name without regard to case; values are converted as Version2Values
// says, and those left empty are counted. A row the new table refuses is
// left out and counted. A table without any of the columns copied is
// refused. An SQLite source is copied by SQL alone, any other row by row.
// Working files that killed imports left in the folder are removed. The file appears under its name only when all of
// it was written; on failure (a table that can't be read, a template that
// can't be copied, a file that can't be written) nothing is left behind and
// `error` says what went wrong, in a sentence for the user.
Result importInto(Version2::Source& source, const QString& newPath);

// The menu command: its questions, the import and the closing message.
void mnuImportVersion2Data_Click();

// Connects the Help menu's "&Import Version 2 Data" to the command.
void install();

} // namespace Version2Import
