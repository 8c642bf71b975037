#pragma once
// Connects the introductory slides to the rest of the program at start-up.
namespace SlideWindows {
// The slide chooser, its help box and the slide window.
void install();
}
