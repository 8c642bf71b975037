#pragma once
// What a screen reader, voice control or a switch does to a control reaches
// it only where a click could. A window behind a question, or behind
// another window shown in front of it, takes no click and no action either:
// one of its handlers waits there for the answer, or for the window in
// front to close, and an action run meanwhile would run inside that
// handler, which would then go on in a window changed, or gone, under it.
// An action that comes after the screen reader has its answer (a button's
// press) is weighed again when its time comes, as a question may have
// opened in front of the control meanwhile.
#include <functional>

class QAction;
class QWidget;

namespace AccessibleActions {

// Follows, from now on, which windows a modal window blocks, and holds
// every action of a screen reader to the rules below: on the program's own
// controls, on menu items, and on the controls whose interfaces come from
// Qt itself (text boxes, combo boxes, spin boxes, sliders and scroll bars,
// tabs, lists and grids). Made with the first window of the program, before
// the program's own interfaces; calling it again does nothing more.
void install();

// Whether an action may reach `control` now, as a click could: it is
// enabled, no modal window blocks its window, and it is not in one of the
// program's windows while a question is open (they wait behind it for the
// answer).
bool reachable(const QWidget* control);

// Whether a command of the menu item `item` may run now, as a click on it
// could: it is enabled, and the menu bar or the control it belongs to (a
// context menu's box, out of the menus it opens from) is reachable.
bool reachable(const QAction* item);

// The control a menu belongs to: the menu bar, or the control whose context
// menu it is, out of the menus it opens from; the menu itself when it
// belongs to none.
QWidget* owner(QWidget* menu);

// Whether text may go into `box` now, as typing could: it is reachable and
// its text is not read-only (a text box, a spin box or a combo box's text
// box made read-only, a grid whose cells are not typed into).
bool typable(const QWidget* box);

// Runs `action` for `control` in `ms` milliseconds, after the screen reader
// has its answer, if `control` is then still reachable; `before` runs first
// either way (to show a button up again). While one action waits for
// `control`, another adds nothing.
void later(QWidget* control, int ms, std::function<void()> action, std::function<void()> before = {});

} // namespace AccessibleActions
