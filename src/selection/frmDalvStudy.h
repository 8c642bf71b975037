#pragma once
// "Dalv's Study Reports": four study reports on the people of an audience.
// Reached only behind the report chooser's hidden button and, after a study
// batch, from the print dialog.
#include "selection/ChooserForm.h"

namespace Chooser {
// The study chooser's table (StudyReportItem, top down).
const Design& dalvStudy();
} // namespace Chooser
