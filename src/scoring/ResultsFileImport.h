#pragma once
// "Download From CPP" of the data entry window: every record of a scoring
// service's results file (*.r04) becomes a new person of the current
// Form M group, named, dated and scored with the Form M key, and saved
// through the window's Add and Save, so the record check applies.
//
// The whole file is read and checked before the first Add; a damaged file
// is told with its lines and nothing is imported. The saves run in one
// transaction: a write the data file refuses takes every row of the import
// out again. Records the record check refuses are skipped and listed at
// the end with the count imported.
#include <QString>
#include <functional>

class frmDataEntry;

namespace ResultsImport {

// The open dialog for an existing file: the chosen path, or empty when the
// user cancelled. Replaceable (tests); null restores the default dialog.
using FileDialog = std::function<QString(const QString& initDir, const QString& filter)>;
void setFileDialog(FileDialog dialog);
// The program's open dialog (CommonDlg) for an existing file; empty when
// cancelled (a failing dialog is told).
QString showOpen(const QString& initDir, const QString& filter);

inline const QString kFilter = QStringLiteral("*.r04 files|*.r04|All Files|*.*");
inline const QString kChosenTitle = QStringLiteral("CPP Import Selection");

// Asks for the results file, starting in the data folder. A pick is kept
// in gResultsFilePath and confirmed ("You are now using ..."); true then.
// Cancel changes nothing and says nothing (false).
bool ChooseResultsFile();

// The Click of cmdImportCPP.
void cmdImportCPP_Click(frmDataEntry& window);

} // namespace ResultsImport
