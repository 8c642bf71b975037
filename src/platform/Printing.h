#pragma once
class QPrinter;

namespace Printing {
// The program's system printer: what "Printer Setup" chooses and what a
// report sent to the default printer prints on.
QPrinter& systemPrinter();
}
