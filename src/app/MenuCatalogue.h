#pragma once
// The main window's menu bar as one table: every entry with its control
// name, caption and action. The menu is built from it, and every command
// runs through dispatch().
#include <QString>
#include <functional>
#include <span>

enum class MenuKind {
    Top,            // a top menu
    Submenu,        // opens further entries
    Separator,
    Print,          // sets the choice code, shows the print dialog
    Audience,       // sets the choice code, shows the audience window
    Slide,          // preselects an introductory slide, shows the slide chooser
    HalfDay,        // the half-day design
    OneDay,         // the one-day design
    Window,         // shows a window modally
    WindowModeless, // shows a window modeless
    Other           // a command with a handler of its own
};

struct MenuEntry {
    int depth;           // 0 top menu, 1..3 below it
    const char* control; // control name
    int index;           // element of an item array, -1 for none
    const char* caption; // "&" before the access key; "-" for a separator
    MenuKind kind;
    int value;           // choice code or slide slot
    const char* target;  // window of a window item
};

namespace MenuCatalogue {

std::span<const MenuEntry> entries();

// The control name with its index: "mnuMRU(2)", "mnuTypeChart".
QString key(const MenuEntry& e);

// Runs the action of a command entry of the kinds Print to WindowModeless.
// Entries of kind Other go to the handler registered for their control
// name (see setHandler); without one nothing happens.
void dispatch(const MenuEntry& e);

// Handlers of the commands of kind Other, by control name; an item array's
// handler gets the element's index. They live in platform/MenuCommands, so
// that the subsystems register theirs without knowing the menu.
using Handler = std::function<void(int index)>;
void setHandler(const QString& control, Handler h);
bool hasHandler(const QString& control);

// The user's titles of the windows the menu asks for.
void registerWindowTitles();

} // namespace MenuCatalogue
