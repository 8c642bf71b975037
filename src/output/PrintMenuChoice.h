#pragma once
// The single report or handout of a menu choice (gChoiceCode), or the
// introductory workshop design of the day flags: the print dialog's
// procedure for batch kind 0. The name comes from the ChoiceCode table,
// with the markers its row allows; the trainer's name and the cut-off go
// in as report variables.
#include <QString>

class PrintJob;

namespace PrintMenuChoice {

// The text file of a single report.
inline const QString kTextFile = QStringLiteral("ZiviRez Text Output.txt");
inline const QString kCutOffPrompt = QStringLiteral(
    "Enter the Cut-Off Score you want.  All preference strength scores equal to or greater than that will be "
    "highlighted in the roster listing.");
inline const QString kCutOffMessage = QStringLiteral("Please type a whole number from 0 to 32767 for the cut-off score.");

// The procedure itself.
void run(PrintJob& job);
// Registers it as the procedure of batch kind 0.
void install();

} // namespace PrintMenuChoice
