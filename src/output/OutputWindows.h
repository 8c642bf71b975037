#pragma once
// Connects report output to the rest of the program at start-up: the
// report engine's data sources and the print dialog.
namespace OutputWindows {
// The report engine's data sources: "Velsmark ZiviRez" is the current data
// file as linked at the moment of each run; "Morvane" the pair database;
// "WorkshopGroups" the workshop groups' exported table.
// The print dialog "frmHowManyPrint", by name, and the batch procedures.
void install();
}
