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

class QWidget;

namespace AccessibleActions {

// Follows, from now on, which windows a modal window blocks. Made with the
// first window of the program; calling it again does nothing more.
void install();

// Whether an action may reach `control` now, as a click could: it is
// enabled, no modal window blocks its window, and it is not in one of the
// program's windows while a question is open (they wait behind it for the
// answer).
bool reachable(const QWidget* control);

// Runs `action` for `control` in `ms` milliseconds, after the screen reader
// has its answer, if `control` is then still reachable; `before` runs first
// either way (to show a button up again). While one action waits for
// `control`, another adds nothing.
void later(QWidget* control, int ms, std::function<void()> action, std::function<void()> before = {});

} // namespace AccessibleActions
