#pragma once
// Installs the scoring handlers of the data entry window's buttons (Raw,
// Score, the hidden Scoring, import and Scan buttons), fills data entry's
// Form M frame, and registers the keyed answer-sheet windows.
namespace ScoringWindows {

void install();

} // namespace ScoringWindows
