#pragma once
// Scoring from raw points: a trainer who scored an answer sheet by hand types
// the raw points and word-pair points of the eight poles into the panel of
// the data entry window; Score checks them and fills in the four letters,
// preference scores and inconsistency values. Nothing is saved here: the
// results wait in the boxes of the current row until the user saves it.
class frmDataEntry;

namespace RawPoints {

// "Ra&w": opens the panel, asking a Form G person's gender first.
void cmdRaw_Click(frmDataEntry& w);
// "&Score": checks the sixteen boxes, writes the results and closes the
// panel, or tells the first fault and leaves the panel open.
void cmdScoreRaw_Click(frmDataEntry& w);

// The gender question of Form G scoring, asked when the gender box reads
// neither "M" nor "F": the answer, upper-cased, goes into the gender box.
// False when the user cancelled it (nothing is changed then).
bool askGender(frmDataEntry& w);

} // namespace RawPoints
