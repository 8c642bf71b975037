#pragma once
// Wires the participant records into the program; called once from main()
// after DataWindows::install().
namespace RecordWindows {

// Registers the data entry window "frmDataEntry" with the navigator.
void install();

} // namespace RecordWindows
