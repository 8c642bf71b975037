#pragma once
// Registers the windows of the application shell with the navigator.
#include <QString>

namespace AppWindows {
void registerAll();
// Every window and menu handler of the program, of the shell and of each
// subsystem: what the program registers at start-up. `folderProblem`: what
// the user is told when the program folder could not be prepared
// (DataWindows::install).
void installProgram(const QString& folderProblem = {});
}
