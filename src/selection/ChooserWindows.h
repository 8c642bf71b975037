#pragma once
// Registers the chooser windows with the navigator.
namespace ChooserWindows {
void install();
}
