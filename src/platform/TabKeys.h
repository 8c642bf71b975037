#pragma once
// Tab and Shift+Tab move a keyboard user from control to control of a
// window, through its lists, grids and sets of options too:
// - a list or grid that is only read is one stop: Tab and Shift+Tab go on
//   to the window's next and previous control (the arrow keys move inside
//   it);
// - in a grid whose current row is being typed (a cell of it has been
//   opened for typing since the focus came into the grid), they go to the
//   next and previous cell of that row, and from the row's last cell
//   (Shift+Tab: its first) on to the window's next (previous) control; what
//   was typed in a cell is kept either way. Until then such a grid is one
//   stop too, so that a wide grid is never a hundred stops to pass;
// - a set of options is entered on its checked option (the arrow keys move
//   between the options).
// Qt's tables would otherwise use Tab to move from cell to cell, row after
// row, and never let the focus out. An open cell editor is named, for a
// screen reader, by its column and row.
class QToolBar;

namespace TabKeys {

// Turns the rules on for every list, grid and set of options of the
// program, made before or after the call. Calling it again does nothing
// more.
void install();

// A tool bar's buttons take no focus of their own, so Tab would pass them
// by: makes every button of `bar` that stands for one of its actions a
// stop of Tab and Shift+Tab (its arrow for the buttons that do not fit is
// none).
void reachToolBar(QToolBar& bar);

} // namespace TabKeys
