#pragma once
// Wires the workshop grouping board into the program; called once from
// main(). The audience window and the pickers show it by name for batch
// kind 8.
namespace BoardWindows {

// Registers "frmDragDrop" ("Drag and Drop") with the navigator.
void install();

} // namespace BoardWindows
