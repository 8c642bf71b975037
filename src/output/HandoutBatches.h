#pragma once
// The batch procedures of the handout chooser (batch kind 2) and of the
// trainer tip chooser (kind 3), made from their run tables.
class PrintJob;

namespace HandoutBatches {

// The ticked handouts, in table order: the colour marker in front of every
// name ("M" too for the two Form M handouts), the temperament handouts with
// their text files, and the per-type profiles once per ticked type with the
// type's text file and copies. DataFile and CopyCount stay as the last run
// left them.
void PrintChosenHandouts(PrintJob& job);
// The ticked tips, in table order, without markers; the three document
// tips are opened in the viewer or the desktop's application.
void PrintChosenTips(PrintJob& job);

// Registers both with the print job.
void install();

} // namespace HandoutBatches
