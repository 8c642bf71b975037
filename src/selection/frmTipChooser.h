#pragma once
// "Choose Your Trainer Tips": twenty tips in two columns; OK beeps and
// hands over to the print dialog with batch kind 3. Nothing but its table.
#include "selection/ChooserForm.h"

namespace Chooser {
// The trainer tip chooser's table (left column, then right column).
const Design& tipChooser();
} // namespace Chooser
