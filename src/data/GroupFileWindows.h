#pragma once
// Registers the window that copies or moves a group to another data file
// (frmCopyGroup) and the advanced data grid (frmAllData).
namespace GroupFileWindows {

void registerAll();

} // namespace GroupFileWindows
