#pragma once
// The keys that press the program's buttons, the same in every window:
// - Enter (and the keypad's Enter) on a focused push or picture button
//   presses that button and no other. With the focus on any other control
//   Enter is left to the window, which presses its default button if it
//   has one and otherwise does nothing;
// - an access key (Alt and the underlined letter) presses its button at
//   once, so that every key typed after it goes where that button sends
//   the focus (Qt shows the button down for a tenth of a second first,
//   and the keys typed meanwhile went to the control left behind);
// - Alt with a letter that no button or label of the window answers types
//   nothing into a text box.
// The default button is marked for the key that presses it: while Enter
// presses a focused button instead, the default button shows no dark
// border.
// Held down, a key that pressed a button (Enter, or an access key) presses
// nothing more: its repeats go nowhere, in the window the press opened or
// anywhere else, until it is released. (Space presses a button when it is
// released, and so never has repeats to follow.)
class QKeyEvent;
class QWidget;

namespace ButtonKeys {

// Turns the rules on for every window of the program, made before or after
// the call. Calling it again does nothing more.
void install();

// The push button Enter presses when `focus` has the focus, if it is one:
// `focus` itself when it is a push button, the default button of its
// window while the focus is on a control that is not a button, and none
// while a picture button has it.
const QWidget* defaultFor(const QWidget* focus);

// For a button that a key pressed down presses (a picture button pressed
// with Enter): the key's repeats press nothing until it is released. Called
// before the press, whose window may open at once.
void pressing(const QKeyEvent* key);

} // namespace ButtonKeys
