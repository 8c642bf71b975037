#pragma once
// The group windows: the group picker, group list editing and the two find
// dialogs.
namespace GroupWindows {

// Registers frmChooseGroup, frmAddGroup, frmFind3 and frmFindGroup with
// the navigator.
void registerAll();

} // namespace GroupWindows
