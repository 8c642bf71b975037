#pragma once
// The items of every chooser by their flags: how a message names the item
// a flag records, as the chooser shows it.
#include "selection/ChooserFlags.h"

#include <QString>

namespace Chooser {

struct Design;

// The item of `flag` in `design`, named as the window shows it: the box's
// caption without its access key, after its master's caption where it
// stands under one ("All Rosters: Sorted by Name"), or the name the table
// gives it; empty when no box of the design records the flag.
QString itemName(const Design& design, Flag flag);
// The same, looked for in every chooser of the program.
QString itemName(Flag flag);

} // namespace Chooser
