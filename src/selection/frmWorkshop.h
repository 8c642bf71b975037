#pragma once
// "Workshop Choices": 78 workshop items (designs, exercises for each
// preference pair, temperament exercises, applications, presentation
// notes) on ten tabs. OK records one flag per item in gWorkshopFlags,
// numbered by WorkshopItem, and hands the job to the print dialog as a
// batch of workshop items.
#include "selection/ChooserForm.h"

namespace Chooser {

// The chooser's table. Its boxes stand tab by tab, top down; each records
// the flag of its item, gWorkshopFlags[item].
const Design& workshop();

// The flag of a WorkshopItem (1 to 78); null for any other number.
Flag workshopFlag(int item);

} // namespace Chooser
