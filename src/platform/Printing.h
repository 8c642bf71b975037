#pragma once
#include <QRectF>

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
}
