#pragma once
// The print request's way back to rest. Every job ends here, printed or
// cancelled, so that the next menu item starts from a clean request.

namespace PrintRequestRest {

// A job ends (a run, or the Cancel of the audience window, a picker, the
// grouping board or the print dialog): gAudience, gBatchKind and gChooserId
// back to 0. The chooser flags and the stored ticks stay as they are.
void endJob();

// The print dialog closes (however it closes): gChoiceCode and the two
// day-design flags back to 0.
void printDialogClosed();

// True when every field that rest sets to 0 is 0.
bool atRest();

} // namespace PrintRequestRest
