#pragma once
// Connects report output to the rest of the program at start-up.
namespace OutputWindows {
// The report engine's data sources: "Velsmark ZiviRez" is the current data
// file as linked at the moment of each run; "Morvane" the pair database.
void install();
}
