#pragma once
// Tab and Shift+Tab move a keyboard user from control to control of a
// window, through its lists and grids too: in a list or grid they go on to
// the window's next and previous control (the arrow keys move inside it),
// and in a cell being typed in they keep what was typed and leave the grid
// as well. Qt's tables would otherwise use Tab to move from cell to cell,
// round and round, and never let the focus out.
namespace TabKeys {

// Turns the rule on for every list and grid of the program, made before or
// after the call. Calling it again does nothing more.
void install();

} // namespace TabKeys
