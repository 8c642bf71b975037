#pragma once
// Choosing the current data file: the open-file dialog, relinking the front
// end, and the file existence test.
#include <QString>
#include <functional>
#include <optional>

namespace LinkedTables {

// The dialog's filter in the system's "description|pattern|..." form.
inline const QString kDataFileFilter = QStringLiteral("*.mdb files|*.mdb|All Files|*.*");

// The open-file dialog behind ChooseDataFile: given the start folder and the
// filter, it returns the chosen existing file, or nothing when cancelled.
// The default shows Qt's open-file dialog (patterns match without regard
// to case); tests and the common file-dialog class install their own. An
// empty function restores the default.
using FileChooser = std::function<std::optional<QString>(const QString& startFolder, const QString& filter)>;
void setFileChooser(FileChooser chooser);
std::optional<QString> chooseFile(const QString& startFolder, const QString& filter);


// Shows the open-file dialog in the data folder; a chosen file goes to
// RelinkTables. Cancel changes nothing.
void ChooseDataFile();

// Makes `path` the current data file: refuses the program's own databases
// ("File Choice Error"); turns the default file Sample.mdb, and the program
// folder's template SAMPLE.MDB wherever the data folder is, into a named
// copy in the data folder (the name prompt; Cancel ends with nothing
// changed); refuses a file that is not a data file of this program, and one
// that lacks columns the program needs and can't be given them
// (DataFileColumns::complete); points the front end's links at the file,
// confirms "You are now using " + path (saying so when the file is
// read-only) and puts the path at the top of the recent-file list. True
// only when the links were changed.
bool RelinkTables(const QString& path);

// At start: the current data file, linked before it was checked so (by an
// earlier version, or by hand), is taken as RelinkTables takes a file: it
// gets the columns it lacks, empty, without a word, and when it can't be
// used the user is told why (the windows that open it refuse it with the
// same reason). Troubles of another kind (a file gone or damaged) are left
// to those windows.
void checkCurrentAtStart();

// True when at least one file matches `path` taken as a search pattern:
// "*" and "?" in the name match any characters / one character, names
// match without regard to case; hidden files (".name") and folders do not
// count.
bool FileExists(const QString& path);

} // namespace LinkedTables
