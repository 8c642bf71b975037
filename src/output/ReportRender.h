#pragma once
// The two ways a laid-out report comes out: plain text in columns, and
// pages painted on a printer (a real one, the preview's, or a PDF file).
#include "output/ReportLayout.h"

class QPrinter;

namespace Report {

// The whole report as plain text: the report title, the page header once,
// the body and the summary; labels side by side. Every line ends in "\n".
QString renderText(const Layout& layout);

// Paints the report onto the printer, `copies` times over, and gives the
// number of pages of one copy. The printer must be ready for painting.
int paintPages(const Layout& layout, QPrinter* printer, int copies = 1);

} // namespace Report
