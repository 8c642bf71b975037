#pragma once
// Wires the data layer into the program; called once from main() after
// AppWindows::registerAll().
#include <QString>

namespace DataWindows {

// Makes the databases the program folder lacks (telling the user when that
// fails), and connects the File menu's "Choose Database..." (the main
// window itself asks RecentFileList for its recent-file items).
// `folderProblem` is what the user is told when the program folder could
// not be made or filled (Paths::fillProgramFolder), told here in place of
// the databases' troubles, which then have the same cause: the start says
// why once.
void install(const QString& folderProblem = {});

} // namespace DataWindows
