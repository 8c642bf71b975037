#pragma once
// The controls whose interfaces for screen readers come from Qt itself (text
// boxes, combo boxes, spin boxes, sliders and scroll bars, tab bars and their
// tabs, lists, trees and grids and their cells, frames and windows): a
// screen reader reads them as Qt describes them, and what it changes goes
// only where typing or a click could. Text is set, typed, deleted or
// replaced only in a box that typing could change (reachable, and not
// read-only); an action, a value, a cursor moved, a part of the text or a
// row of a grid selected, only where a click could reach
// (AccessibleActions::reachable). Elsewhere the call does nothing, as a key
// or a click there does.
//
// Each such control's interface is Qt's own, asked for once and kept behind
// one of the program's that passes every call on to it; the parts without
// an object of their own (a grid's cells, a tab bar's tabs) are kept behind
// one each in the same way. Qt's interface goes with the program's, which
// goes when the control goes.
namespace AccessibleControls {

// Made by AccessibleActions::install(), before the program's own
// interfaces, which are then asked first for their controls; calling it
// again does nothing more.
void install();

} // namespace AccessibleControls
