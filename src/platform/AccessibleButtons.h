#pragma once
// What a screen reader, voice control or a switch does to a button is a
// click: the button's handler runs as for the mouse, so that the state a
// button that stays on or off (a check box, an option button, a toggle)
// then reports is the state the window shows. Qt's own action on such a
// button only flips its state, and a handler that runs on a click never
// hears of it. The click comes after the screen reader has its answer: a
// window or question the click opens runs its own event loop, and would
// keep the screen reader waiting until it was closed.
namespace AccessibleButtons {

// Turns the rule on for every such button of the program, made before or
// after the call. Calling it again does nothing more.
void install();

} // namespace AccessibleButtons
