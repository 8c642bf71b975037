#pragma once
// Wires the data layer into the program; called once from main() after
// AppWindows::registerAll().
namespace DataWindows {

// Makes the databases the program folder lacks (telling the user when that
// fails), and connects the File menu's "Choose Database..." (the main
// window itself asks RecentFileList for its recent-file items).
void install();

} // namespace DataWindows
