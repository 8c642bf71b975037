#pragma once
#include <QList>
#include <QPageRanges>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QPageLayout;
class QPrintDialog;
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
// the next starts; a file is proposed in `folder` (the data folder). False
// when cancelled: nothing changes.
bool setUp(const QString& folder);

// Has the print window `dialog` (print time or Printer Setup) check the
// file it prints into when its OK is pressed as fileFault() does, never
// opening, making or removing anything under the name (the window's own
// check would open it, which takes a pipe's reader, waits for one without
// end, and removes a link to a file not yet there): a folder or a name that
// can't be written is refused, and a name where something stands is asked
// about before it is taken.
void checkFileOnOk(QPrintDialog& dialog);
// What that check asks before it takes a name where something stands (in
// the print window's own words).
QString printWindowQuestion(const QString& path);

// The print window for `printer` at print time; false when cancelled. A
// printer without a file of its own is proposed one, should the user print
// to a file: proposedFile(folder, the printer's document name). It offers
// every page or a range of them ("Pages from .. to .."), and "Current Page"
// only when `currentPage` names one (a preview's page); no selection.
bool choosePrinter(QPrinter& printer, const QString& folder, QWidget* parent, int currentPage = 0);
// Puts a file in `folder` named after `printer`'s document into the file
// box of a print window `dialog` for it, where the printer has no file of
// its own (the window's own proposal is the home folder).
void proposeFile(QWidget& dialog, const QPrinter& printer, const QString& folder);
// `name` (a report's title, a page's) as a PDF file in `folder`, a name
// every file system takes and a file list shows: "Type Table" gives
// ".../Type Table.pdf"; a slash, backslash, colon or bar becomes a dash,
// the other characters a file name can't hold on a stick or a share (* ?
// " < > and control characters) are left out, and so is half of a
// character of two halves that stands alone; dots that would hide it or
// end it go; a name longer than a file name may be (255 bytes) is
// shortened. A name that leaves nothing is "print". Its time grows with
// the title's length, never faster.
QString proposedFile(const QString& folder, const QString& name);
inline constexpr int kMaxFileNameBytes = 255;

// The pages chosen in the print window (or Printer Setup) of `printer`,
// by their numbers in the whole print as that window counts them: the
// range "Pages from .. to ..", or `currentPage` when "Current Page" was
// chosen. Empty: every page.
QPageRanges pagesChosen(const QPrinter& printer, int currentPage = 0);

// Removes what a killed print left in the temporary folder (the whole
// report, made there before it went into a device, a pipe or a file whose
// folder takes no new file): this user's files of the program's own name,
// of a run that has ended. Every print into a file does it first, and so
// does a start.
void removeOwnLeftovers();

// A file a print writes, put in its place only once it is whole, so that
// a print that fails leaves the file that was there as it was:
//
//   Printing::WholeFile file(target);   // the file the user chose
//   if (!file.open()) ... file.fault()  // nothing was written
//   ... the PDF is written into file.path() ...
//   if (!file.finish()) ... file.fault()
//   // or, when the writing itself failed: file.writeFailed(), file.fault()
//   // (given up by the user: file.giveUp())
//
// The print is written beside the file, in its folder, under a hidden name
// of its own that is made new (for keep.pdf ".keep.pdf-<pid>-<16 hex
// digits>", Leftovers::mark(); a long name shortened in it), so that it
// never takes a file that is there, nor is taken for the user's own. Once it
// is on the disk whole, finish() gives it the earlier file's owner and
// permissions (a new file keeps the usual ones), renames it over the file
// and syncs the folder. A link is followed: the file it names is the one
// replaced (made there when it is not there yet), and the link stays. What
// a print into the same file that was killed left beside it is removed at
// open() (Leftovers::remove); a print killed half way leaves only that one
// file.
// Where the folder takes no new file but the file itself can be written,
// and for a device or a pipe, which can't be read back and is never
// renamed over or removed, the print is made whole in a file of the
// program's own in the temporary folder first ("zivirez-print-<mark>.pdf",
// only its owner may read it; what a killed print left there is removed
// at the next open() when the process that made it has ended), and only
// then written into what stands under the name, every write checked. A
// file is given room for the whole print before any of it is written over
// (its blocks are set aside, its size and bytes left as they are): where
// the disk has none, it is kept as it was. A pipe is opened once, without
// waiting for a reader: with none, nothing is written and fault() says so.
class WholeFile {
public:
    // What a failed print left where it was to go.
    enum class Left {
        EarlierFile, // the file that was there, as it was
        Nothing,     // there was none, and nothing is left
        EmptyFile,   // written into in place (its folder takes no new file), a write failed: it is emptied
    };

    explicit WholeFile(const QString& target);
    // Gives up what was neither finished nor given up.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Makes the file to write into; false when it can't be made (nothing
    // was written, fault() says why).
    bool open();
    // The file as it was given, and the one to write the print into.
    const QString& target() const { return m_target; }
    const QString& path() const { return m_path; }
    // Puts the PDF written into path() in its place, when it is on the disk
    // whole (fileWritten()). False when it is not, or could not be put
    // there: nothing of it is left beside the file, and fault() says why.
    bool finish();
    // The print failed before it was whole: what was written of it goes,
    // and the earlier file stays as it was.
    void giveUp();
    // The printer could not write path() (its engine failed): gives up as
    // giveUp() does, and fault() says why, as the system tells it when
    // writing there once more.
    void writeFailed();
    // What the user is told when open() or finish() failed, or the writing
    // did (unfinishedFileMessage; noReaderMessage for a pipe nothing reads;
    // fileFaultMessage for a folder under the name); empty otherwise.
    QString fault() const;
    // What a print that failed left where it was to go.
    Left left() const { return m_left; }

private:
    enum class State { New, Open, Finished, GivenUp, Failed };
    // Where the print is written: beside the file, or made in a file of the
    // program's own and then written into the file itself (its folder takes
    // no new file), or into a device or a pipe.
    enum class Way { Beside, Itself, Device };
    bool openOwn();

    QString m_target;
    QString m_file; // the file the target names, links followed
    QString m_path;
    State m_state = State::New;
    Way m_way = Way::Beside;
    bool m_earlier = false; // a file was there
    bool m_pipe = false;    // a pipe stands under the name
    // Its owner and permissions, which the print put in its place takes.
    quint32 m_owner = 0;
    quint32 m_group = 0;
    quint32 m_mode = 0;
    int m_error = 0;
    Left m_left = Left::Nothing;
};

// The sheets of a part of a print, one after another, each the number of
// the part's page it shows (1 = the first): `copies` copies of its `pages`
// pages in the order "Collate" asks (`collate`: one whole copy after
// another, 1 2 3, 1 2 3; not: the copies of each page together, 1 1, 2 2,
// 3 3), without the pages that are not `chosen` (pagesChosen(), counted
// from the first page of the print, `before` pages before the part; empty:
// every page). Empty when none of the part's pages is chosen.
QList<int> sheetOrder(int pages, const QPageRanges& chosen, int before, int copies, bool collate);

// The pages of one print as they are painted, one after another: a page
// that was not chosen is left out, every other one goes onto the printer
// on a sheet of its own. The printer is begun (begin()) at the first page
// painted, so that a print of which no page was chosen begins no printer
// and writes no file. A batch paints its reports one after another as
// parts of one print; their pages are counted through all of them, one
// copy of each.
class PageSink {
public:
    // `chosen`: pagesChosen(); `before`: the pages of the print that came
    // before, painted on a sink of their own (an earlier report of a batch
    // on a printer of the computer, a print job each).
    explicit PageSink(QPrinter& printer, QPageRanges chosen = {}, int before = 0)
        : PageSink(printer, std::move(chosen), before, false)
    {
    }
    // A preview's printer, which paints every page and needs no printer
    // set up.
    static PageSink forPreview(QPrinter& printer);
    ~PageSink();
    PageSink(const PageSink&) = delete;
    PageSink& operator=(const PageSink&) = delete;

    QPrinter& printer() const { return m_printer; }
    // Page `n` (1 = the first) of the part being painted, asked again by
    // each copy of it: the painter to paint it on, on a new sheet; null when
    // the page was not chosen or the printer could not be begun (failed()).
    QPainter* page(int n);
    // Paints `copies` copies of the part's `pages` pages, in the order the
    // printer's "Collate" asks (sheetOrder()). `paint` paints page `n`
    // (1 = the first) on `painter`; the pages not chosen are left out, and
    // nothing more is painted once failed().
    void paintCopies(int pages, int copies, const std::function<void(QPainter& painter, int n)>& paint);
    // The part has ended: it has `pages` pages in one copy, and the next
    // part's pages are counted after them. Gives how many sheets of the part
    // were painted.
    int partEnded(int pages);
    // The pages counted so far, from the first page of the print.
    int counted() const { return m_counted; }
    bool begun() const { return m_begun; }
    bool failed() const { return m_failed; }
    // Ends the printer when it was begun; false when it could not finish.
    // A file is written through a WholeFile: put in place only when it was
    // written whole, the earlier file kept otherwise.
    bool end();
    // Why a print into a file failed, as the user is told it (the file, why,
    // what to do); empty while it has not, and for a printer of the
    // computer, which the caller names.
    QString fault() const { return m_fault; }

private:
    PageSink(QPrinter& printer, QPageRanges chosen, int before, bool preview);
    bool beginPrinter();

    QPrinter& m_printer;
    // The file printed into, while it is written.
    std::unique_ptr<WholeFile> m_file;
    QPageRanges m_chosen;
    int m_counted = 0;
    int m_sheets = 0; // painted in the part
    bool m_preview = false;
    bool m_begun = false;
    bool m_ended = false;
    bool m_failed = false;
    QString m_fault;
    QPainter m_painter;
};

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

// A whole print on the printer of `sink`: asks the printer for the copies
// it makes itself, has `paint` paint the others into the sink, ends it,
// and puts the printer's own count of copies back.
enum class Printed {
    Yes,
    NoPageChosen, // none of the pages chosen is in the print: nothing begun
    Failed,       // the printer could not be begun, or could not finish
};
Printed print(PageSink& sink, int own, const std::function<void(PageSink&, int copies)>& paint);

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
// A picture that fills a printed page (a slide, a page of the web window)
// is made at no more dots per inch than this: more makes larger files and
// slower prints, not sharper paper.
inline constexpr double kPictureDpi = 300;

// Where a page's text goes: the page less kPageMarginMm on each side, or
// less the printer's own margin on a side where that is larger (its
// minimum margin, what it cannot print on, or the margin set for the
// page). In device pixels at `resolution` dots per inch, relative to the
// page's paint rectangle, where a painter on the printer has its origin.
QRectF textArea(const QPageLayout& layout, int resolution);

// The file a printer writes ("Print to File (PDF)"), or nothing for a
// printer queue.
QString fileOf(const QPrinter& printer);

// Why a file can't be printed into, as far as the disk tells before a
// print: its folder is not there (a stick or a share taken away), a folder
// stands under its name, or the file or its folder can't be written. A
// link is asked through, to the file it names. Asked of the disk without
// opening or making anything, so that a pipe's reader gets only the print.
enum class FileFault { None, FolderGone, Folder, CannotWrite };
FileFault fileFault(const QString& path);
// What the user is told when a print into the file `path` could not be
// made, for that fault (None: it could not be written, reason unknown):
// the file, why, and how to go on.
QString fileFaultMessage(const QString& path, FileFault fault);
// The same, the fault asked of the disk.
QString fileFailedMessage(const QString& path);
// What the user is told when `what` ("the slides") could not be printed
// on the printer of that name, or into the file `file`: the print's own
// `fault` (PageSink::fault()) when it has one, else fileFailedMessage.
QString printFailedMessage(const QString& printerName, const QString& file, const QString& what,
                           const QString& fault = {});

// Whether the PDF file `path` that a print has just ended was written
// whole: the printer's engine does not tell of a write that failed (a disk
// that filled up), it goes on and leaves a file cut short. Whole is: on
// the disk (the system reports no fault on flushing it), ending in its
// trailer, and its table of objects where the trailer says and as long as
// it says, so that no byte before it is missing. False, `*error` is the
// system's error number of why the file could not be written (0 when it
// gives none), asked of it by writing at the end of the file once more.
bool fileWritten(const QString& path, int* error);
// What the user is told when a print into the file `path` was not written
// whole, for the system's error number `error` (0: it gave no reason), and
// what was left there: a full disk asks for room, a file past the
// computer's limit on the size of one file for fewer pages or the limit
// lifted; any other reason is given in the system's words.
QString unfinishedFileMessage(const QString& path, int error, WholeFile::Left left);

// What the user is told when a print into the pipe `path` found nothing
// reading from it: nothing was written.
QString noReaderMessage(const QString& path);

// Where the pages of a print were chosen: its print window, or File >
// Printer Setup... for the prints on the program's own printer.
enum class ChosenIn { PrintWindow, PrinterSetup };
// What the user is told when a print was not made because none of the
// pages chosen (`chosen`, in `where`) is among the `pages` pages of the
// print.
QString noPageChosenMessage(const QPageRanges& chosen, int pages, ChosenIn where);

// Asked before a print on the program's printer begins a file that already
// exists (the file was named once, in Printer Setup, and every print goes
// there): true when the file may be written over, or does not exist.
bool mayWriteOver(const QString& path);
QString writeOverQuestion(const QString& path);

// What the user is told at the end of a print that went into a file.
// `titles`: the reports (or slides) in the file, in their order.
QString writtenMessage(const QString& path, const QStringList& titles);
}
