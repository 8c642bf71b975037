#pragma once
// Showing or printing slide files with the presentation viewer (LibreOffice's
// soffice): one viewer start per slide, with the list file "PowerPoint.lst"
// in the program folder recording what was started.
#include "slides/SlideCatalogue.h"

#include <QString>
#include <QStringList>

namespace SlideViewer {

// The viewer program: "soffice" in the folder gPPViewLocation names.
QString program();
// True when `path` is a program that can be started.
bool isProgram(const QString& path);
// The message when the viewer is not there.
QString missingProgramText(const QString& path);

// The path prefix of the list lines: " /p " when printing, then
// "handouts/" and the style folder with its "/".
QString pathPrefix(bool print, SlideCatalogue::Style style);
// The viewer's arguments: its slide-show or print switch, then the file.
QStringList arguments(bool print, const QString& file);

// "PowerPoint.lst" in the program folder.
QString listFilePath();
// A list line: the prefix and the file's name, in double quotes.
QString listLine(const QString& prefix, const QString& file);
// Starts the list afresh (empty); appends one line; ends it with a
// single empty line. Each ends its lines with CR LF. A list that cannot
// be written is skipped: it only records the run.
void startList();
void appendToList(const QString& line);
void endList();

} // namespace SlideViewer
