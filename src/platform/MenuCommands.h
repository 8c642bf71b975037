#pragma once
// The commands of the main window's menu that have a handler of their own,
// by control name. The part of the program that does the work registers
// its handler here; the menu runs it. So the work never has to know the
// main window, and the main window never has to know who does the work.
#include <QString>
#include <functional>

namespace MenuCommands {

// An item array's handler gets the element's index (-1 for a single item).
using Handler = std::function<void(int index)>;

void setHandler(const QString& control, Handler h);
bool hasHandler(const QString& control);
// Runs the handler of `control`; without one nothing happens.
void run(const QString& control, int index = -1);

} // namespace MenuCommands
