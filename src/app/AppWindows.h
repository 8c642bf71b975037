#pragma once
// Registers the windows of the application shell with the navigator.
namespace AppWindows {
void registerAll();
}
