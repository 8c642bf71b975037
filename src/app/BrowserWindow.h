#pragma once
// The web browser window lives in a library of its own beside the program
// ("zivirez_browser.so"), loaded when the window is first asked for: the
// web engine costs a start nothing until the user wants the web site.
#include <QString>

namespace BrowserWindow {

// The library's file name beside the program.
inline const QString kLibraryName = QStringLiteral("zivirez_browser.so");

// Registers "frmBrowser" with the navigator; its first showing loads the
// library. A library that can't be loaded is told to the user and no
// window opens.
void registerWindow();

// Where the library is looked for: beside the program unless set (tests).
QString libraryPath();
void setLibraryPath(const QString& path);

} // namespace BrowserWindow
