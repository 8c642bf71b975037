#pragma once
// Reading the user's settings into the settings mirror, with the defaults
// that apply at program start and those that apply when the settings
// dialog opens.
#include "shared/Global.h"

#include <QString>

namespace ProgramSettings {

// Defaults of the folder settings, in this system's file layout.
QString defaultPPViewLocation(); // start-up and dialog
QString defaultWViewLocation();  // dialog only
QString defaultDialogDataPath(); // dialog and start-up: the program folder
inline const QString kDefaultWhoAmI = QStringLiteral("a Qualified MBTI Professional");

// The fixed folder of the scanner import's output files.
QString scanFolder();

// Reads the fifteen settings into Global::defaults and applies the
// start-up defaults. Writes nothing.
void readAtStartup();

// Reads the first eleven keys, in their order (WherePrint to DataPath),
// into the mirror without defaults; returns the stored ClosePrint text,
// whose default depends on it being empty.
QString readPrintAndFolderKeys(Global::ProgramDefaults& d);

// Reads one key by its form. A stored number outside the 16-bit range
// reads as the setting's default (0 for Title and Suffix, which have none).
int readNumber(const QString& key);
QString readText(const QString& key);
bool readFlag(const QString& key);

// Applies the dialog defaults to the mirror (the data folder first).
void applyDialogDefaults();

} // namespace ProgramSettings
