#pragma once
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QPageLayout;
class QPainter;
class QPrinter;
class QWidget;

namespace Printing {
// The program's system printer: what "Printer Setup" chooses and what a
// report sent to the default printer prints on. Made on first use: the
// printer kept from Printer Setup, else the computer's default printer. A
// kept printer the computer no longer has leaves the program without a
// printer (a print says so), not on another one.
QPrinter& systemPrinter();
// Makes the program's printer anew, as the program's start does (tests
// start the program again this way). A reference to the printer of
// before is no longer valid.
void resetSystemPrinter();

// Where the printer chosen in Printer Setup is kept, in the settings'
// section "Defaults": the name of a printer of the computer, or the file
// of "Print to File (PDF)".
inline const QString kPrinterKey = QStringLiteral("PrinterName");
inline const QString kPrinterFileKey = QStringLiteral("PrinterFile");
// File > Printer Setup... and the print dialog's "Change Default Printer":
// the printer window for the program's printer, whose choice is kept for
// the next starts. False when cancelled: nothing changes.
bool setUp();

// The print window for `printer` at print time; false when cancelled. A
// printer without a file of its own is proposed one, should the user print
// to a file: proposedFile(folder, the printer's document name).
bool choosePrinter(QPrinter& printer, const QString& folder, QWidget* parent);
// `name` as a PDF file in `folder` ("Type Table" gives ".../Type
// Table.pdf"); a slash in the name becomes a dash. Empty for no name.
QString proposedFile(const QString& folder, const QString& name);

// Whether a printer has somewhere to print: a printer of the computer, or
// a file to print into. Qt writes a PDF printer's pages nowhere but into
// its file.
bool isSetUp(const QPrinter& printer);
// Begins painting on `printer`, the one way every print starts. A printer
// that is not set up is never begun: Qt would leave it "active", unable to
// take the printer or the file set up afterwards, until the program ends.
// False when it was not begun or could not start.
bool begin(QPainter& painter, QPrinter& printer);

// The copies of a print. `own` is the program's own count ("How many to
// print?"; 1 where a window has none), `chosen` the copies chosen in the
// print window or in Printer Setup: they multiply, on every road. A printer
// that writes a file makes no copies of its own, so every copy is painted
// into the file; a printer of the computer that makes copies makes them
// all from one painted copy; one that cannot is given them painted.
struct Copies {
    int painted = 1;   // how many times the program paints what it prints
    int byPrinter = 1; // how many copies the printer makes of that
    bool operator==(const Copies&) const = default;
};
Copies copies(int own, int chosen, bool writesFile, bool makesCopies);
Copies copiesOf(const QPrinter& printer, int own);

// A whole print on `printer`: begins it as begin() does, asks the printer
// for the copies it makes itself, has `paint` paint the others on the
// begun painter (false: nothing could be painted), ends, and puts the
// printer's own count of copies back. False when it could not start or
// nothing was painted.
bool print(QPrinter& printer, int own, const std::function<bool(QPainter&, int copies)>& paint);

// What the user is told when `what` ("the slides") could not be printed
// because no printer is set up: how to set one up or print into a file
// instead, the ways the window offers one after another.
QString noPrinterMessage(const QString& what, const QStringList& ways);
// The way every window offers: the program's own printer set up to print
// into a file.
QString printerSetupWay();
// The print-to-file choice as the printer windows show it.
QString printToFileChoice();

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
