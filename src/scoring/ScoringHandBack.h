#pragma once
// Keyed answer-sheet scoring and how its result comes back to the data
// entry window.
//
// The Scoring button of the data entry window hands the current person
// (names and gender in Global::scoring / Global::gGender) to the answer-sheet
// window of the group's form and raises gResultWaiting. The data entry
// window hides while the answer sheet is open and comes back when it
// closes; its activation takes a waiting result over into the person's
// boxes. An answer-sheet window ends in one of two ways:
//   - Score It! writes the result fields, then handBack(): gResultWaiting 1;
//   - Cancel, its close box or Escape: cmdCancel_Click(), gResultWaiting 0,
//     so nothing is taken over now or by a later activation.
#include "platform/Form.h"

class frmDataEntry;

namespace ScoringHandBack {

// "Sc&oring" of the data entry window (the button is kept hidden).
void cmdScoring_Click(frmDataEntry& w);

// The answer-sheet window the Scoring button opens for a form label:
// "frmScoringM" for "Form M", "frmScoring2" for anything else.
QString answerWindowFor(const QString& formLabel);

} // namespace ScoringHandBack

// Base of the answer-sheet windows frmScoringM and frmScoring2.
class AnswerSheetWindow : public Form {
    Q_OBJECT
public:
    using Form::Form;

    // "&Cancel": leaves without a result. The keyed answers stay in
    // Global::answers until the next answer sheet's loading empties them.
    void cmdCancel_Click();

protected:
    // The end of a scoring run, after the result fields have been written:
    // the result waits and the window goes.
    void handBack();
    // The close box and Escape count as Cancel.
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
};
