#pragma once
// Registers the window that moves and copies people between groups.
namespace GroupChangeWindows {

void registerAll();

} // namespace GroupChangeWindows
