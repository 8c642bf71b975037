#pragma once
#include <QRectF>
#include <QString>

class QPageLayout;
class QPrinter;

namespace Printing {
// The program's system printer: what "Printer Setup" chooses and what a
// report sent to the default printer prints on.
QPrinter& systemPrinter();

// The margin a printed page keeps on every side, in millimetres.
inline constexpr double kPageMarginMm = 15;

// Where a page's text goes: the page less kPageMarginMm on each side, or
// less the printer's own margin on a side where that is larger (its
// minimum margin, what it cannot print on, or the margin set for the
// page). In device pixels at `resolution` dots per inch, relative to the
// page's paint rectangle, where a painter on the printer has its origin.
QRectF textArea(const QPageLayout& layout, int resolution);

// The file a printer writes ("Print to File (PDF)"), or nothing for a
// printer queue.
QString fileOf(const QPrinter& printer);

// Asked before a print on the program's printer begins a file that already
// exists (the file was named once, in Printer Setup, and every print goes
// there): true when the file may be written over, or does not exist.
bool mayWriteOver(const QString& path);
QString writeOverQuestion(const QString& path);

// What the user is told at the end of a print that went into a file.
// `titles`: the reports (or slides) in the file, in their order.
QString writtenMessage(const QString& path, const QStringList& titles);
}
