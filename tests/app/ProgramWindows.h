#pragma once
// Every window of the program, opened as the user first meets it, on the
// data file a new user starts with: one row per window, read by the tests
// that look at every window (a window added to the program joins the
// table: those tests fail for a registered window without a row).
#include "support/TestEnv.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace ProgramWindows {

// The screen the windows are looked at on.
constexpr QSize kScreen(1280, 1024);

// The program as it first starts: every window registered as the program
// registers them, and the data file it makes for a new user (four groups
// of ten people, with company and group names of the length people use)
// linked as the current one.
struct Program {
    Program();
    ~Program();
    TestEnv env{true};
};

struct Opening {
    const char* window;
    std::function<QWidget*()> open;
    // Its grids whose columns are more than a window's width, reached by
    // scrolling sideways.
    QStringList sideways = {};
};

const QList<Opening>& openings();
const Opening* openingOf(const QString& window);
// The windows of the table as the rows of a test's data, in the column
// "window".
void addWindowRows();
// Whether `window` is in the program as built (the web window only with
// the web engine).
bool isBuilt(const QString& window);
// The registered windows without a row.
QStringList withoutRow();
// Brings the page `control` stands on to the front (its tab shown) and
// makes its window the active one, as a user sees it before pressing keys
// or clicking in it; whether that worked and the control is shown.
bool frontAndActive(QWidget* window, QWidget* control);

} // namespace ProgramWindows
