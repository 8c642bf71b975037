#pragma once
// Installs the scoring handlers of the data entry window's buttons (Raw,
// Score and the hidden Scoring button) and registers the keyed answer-sheet
// windows.
namespace ScoringWindows {

void install();

} // namespace ScoringWindows
