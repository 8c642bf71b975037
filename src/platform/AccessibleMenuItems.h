#pragma once
// A menu item as a screen reader meets it: the program's own interface for
// every item of a menu bar, a menu, a submenu or a context menu, named and
// described as Qt describes it, whose actions (a command's Press, a
// submenu's ShowMenu) reach it only where a click could
// (AccessibleActions::reachable). Qt's own item runs the command inside the
// screen reader's call, whatever window stands in front of the menu; the
// command would then run inside the handler waiting there, for the answer
// to a question or for the window in front to close.
namespace AccessibleMenuItems {

// Made by AccessibleActions::install(); calling it again does nothing more.
void install();

} // namespace AccessibleMenuItems
