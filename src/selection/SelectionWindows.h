#pragma once
// Connects print job selection to the rest of the program at start-up:
// the audience window and the two pickers, by name.
namespace SelectionWindows {
void install();
}
