#pragma once
// Registers the windows of the application shell with the navigator.
namespace AppWindows {
void registerAll();
// Every window and menu handler of the program, of the shell and of each
// subsystem: what the program registers at start-up.
void installProgram();
}
