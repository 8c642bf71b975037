#include "platform/Printing.h"

#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "platform/WriteFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include <unistd.h>

namespace Printing {
namespace {

std::unique_ptr<QPrinter>& heldPrinter()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

std::unique_ptr<QPrinter> keptPrinter()
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString file = SettingsStore::read(kPrinterFileKey);
    const QString name = SettingsStore::read(kPrinterKey);
    if (!file.isEmpty()) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
    } else if (!name.isEmpty() && p->printerName() != name) {
        if (QPrinterInfo::availablePrinterNames().contains(name)) {
            p->setPrinterName(name);
        } else {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setPrinterName(QString());
        }
    }
    return p;
}

// Qt's PDF engine writes nothing more, into any file, once a write of it
// failed: its stream keeps the failure. The printer is given a new engine
// with every setting of the old one (the file, copies, pages, paper), as it
// is when its PDF version changes, there and back.
void renewEngine(QPrinter& printer)
{
    const QPagedPaintDevice::PdfVersion version = printer.pdfVersion();
    printer.setPdfVersion(version == QPagedPaintDevice::PdfVersion_1_6 ? QPagedPaintDevice::PdfVersion_1_4
                                                                      : QPagedPaintDevice::PdfVersion_1_6);
    printer.setPdfVersion(version);
}

} // namespace

QPrinter& systemPrinter()
{
    std::unique_ptr<QPrinter>& p = heldPrinter();
    if (!p)
        p = keptPrinter();
    return *p;
}

bool setUp(const QString& folder)
{
    if (!Ui::printerSetup(folder))
        return false;
    const QPrinter& p = systemPrinter();
    const QString file = fileOf(p);
    SettingsStore::write(kPrinterFileKey, file);
    SettingsStore::write(kPrinterKey, file.isEmpty() ? p.printerName() : QString());
    return true;
}

void resetSystemPrinter()
{
    heldPrinter().reset();
}

namespace {

// The bytes a character takes in UTF-8; `c` is never half of a pair.
int utf8Bytes(QChar c)
{
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
}

// `t` without blanks inside doubled, nor the dots and blanks at either
// end: a leading dot hides the file; a trailing one or a blank is dropped
// by some file systems.
QString tidied(const QString& t)
{
    const QString s = t.simplified();
    qsizetype from = 0, to = s.size();
    while (from < to && (s[from] == u'.' || s[from] == u' '))
        ++from;
    while (to > from && (s[to - 1] == u'.' || s[to - 1] == u' '))
        --to;
    return s.mid(from, to - from);
}

} // namespace

QString proposedFile(const QString& folder, const QString& name)
{
    // One pass over the title, and one over what is kept of it, so that
    // even a title of many thousands of characters is named at once.
    QString n;
    n.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            n += c;
            n += name[++i];
        } else if (c.isSurrogate()) {
            // Half of a character alone stands for none (a file name
            // would show it as "?").
        } else if (c == u'/' || c == u'\\' || c == u':' || c == u'|') {
            n += u'-';
        } else if (c.category() == QChar::Other_Control) {
            n += u' ';
        } else if (!QStringView(u"*?\"<>").contains(c)) {
            n += c;
        }
    }
    n = tidied(n);
    const QString ext = QStringLiteral(".pdf");
    const qsizetype room = kMaxFileNameBytes - ext.size();
    // Shortened by whole characters, a pair of halves never parted.
    qsizetype bytes = 0, kept = 0;
    while (kept < n.size()) {
        const bool pair = n[kept].isHighSurrogate();
        const int size = pair ? 4 : utf8Bytes(n[kept]);
        if (bytes + size > room)
            break;
        bytes += size;
        kept += pair ? 2 : 1;
    }
    if (kept < n.size())
        n = tidied(n.left(kept));
    if (n.isEmpty())
        n = QStringLiteral("print");
    return QDir(folder).filePath(n + ext);
}

void proposeFile(QWidget& dialog, const QPrinter& printer, const QString& folder)
{
    if (!fileOf(printer).isEmpty())
        return;
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        file->setText(proposedFile(folder, printer.docName()));
}

bool choosePrinter(QPrinter& printer, const QString& folder, QWidget* parent, int currentPage)
{
    QPrintDialog dlg(&printer, parent);
    // What the pages are painted by: every page, a range, or the page a
    // preview shows.
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, currentPage > 0);
    proposeFile(dlg, printer, folder);
    return dlg.exec() == QDialog::Accepted;
}

QPageRanges pagesChosen(const QPrinter& printer, int currentPage)
{
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        return printer.pageRanges();
    case QPrinter::CurrentPage:
        if (currentPage > 0) {
            QPageRanges one;
            one.addPage(currentPage);
            return one;
        }
        return {};
    default:
        return {};
    }
}

QList<int> sheetOrder(int pages, const QPageRanges& chosen, int before, int copies, bool collate)
{
    QList<int> shown;
    for (int n = 1; n <= pages; ++n)
        if (chosen.isEmpty() || chosen.contains(before + n))
            shown << n;
    QList<int> sheets;
    if (shown.isEmpty() || copies < 1)
        return sheets;
    sheets.reserve(shown.size() * copies);
    if (collate) {
        for (int c = 0; c < copies; ++c)
            sheets << shown;
    } else {
        for (const int n : std::as_const(shown))
            sheets.insert(sheets.size(), copies, n);
    }
    return sheets;
}

PageSink::PageSink(QPrinter& printer, QPageRanges chosen, int before, bool preview)
    : m_printer(printer)
    , m_chosen(std::move(chosen))
    , m_counted(before)
    , m_preview(preview)
{
}

PageSink PageSink::forPreview(QPrinter& printer)
{
    return PageSink(printer, {}, 0, true);
}

PageSink::~PageSink()
{
    end();
}

QPainter* PageSink::page(int n)
{
    if (m_failed || m_ended || (!m_chosen.isEmpty() && !m_chosen.contains(m_counted + n)))
        return nullptr;
    if (!m_begun) {
        m_begun = m_preview ? m_painter.begin(&m_printer) : begin(m_painter, m_printer);
        m_failed = !m_begun;
    } else {
        m_failed = !m_printer.newPage();
    }
    if (m_failed) {
        if (const QString file = fileOf(m_printer); !file.isEmpty() && !m_preview)
            m_fault = fileFailedMessage(file);
        return nullptr;
    }
    ++m_sheets;
    return &m_painter;
}

void PageSink::paintCopies(int pages, int copies, const std::function<void(QPainter&, int)>& paint)
{
    for (const int n : sheetOrder(pages, m_chosen, m_counted, copies, m_printer.collateCopies())) {
        if (m_failed)
            break;
        if (QPainter* p = page(n))
            paint(*p, n);
    }
}

int PageSink::partEnded(int pages)
{
    m_counted += std::max(0, pages);
    return std::exchange(m_sheets, 0);
}

bool PageSink::end()
{
    if (!m_begun || m_ended)
        return !m_failed;
    m_ended = true;
    if (!m_painter.end())
        m_failed = true;
    const QString file = m_preview ? QString() : fileOf(m_printer);
    if (file.isEmpty())
        return !m_failed;
    QString why;
    if (!fileWritten(file, &why) && !m_failed) {
        m_failed = true;
        m_fault = unfinishedFileMessage(file, why);
    }
    if (m_failed) {
        if (m_fault.isEmpty())
            m_fault = fileFailedMessage(file);
        QFile::remove(file);
        renewEngine(m_printer);
    }
    return !m_failed;
}

bool isSetUp(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return true;
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

bool begin(QPainter& painter, QPrinter& printer)
{
    return isSetUp(printer) && painter.begin(&printer);
}

Copies copies(int own, int chosen, bool writesFile, bool makesCopies)
{
    const int all = std::max(1, own) * std::max(1, chosen);
    if (!writesFile && makesCopies)
        return {1, all};
    return {all, 1};
}

Copies copiesOf(const QPrinter& printer, int own)
{
    return copies(own, printer.copyCount(), !fileOf(printer).isEmpty(), printer.supportsMultipleCopies());
}

Printed print(PageSink& sink, int own, const std::function<void(PageSink&, int copies)>& paint)
{
    QPrinter& printer = sink.printer();
    const int before = printer.copyCount();
    const Copies c = copiesOf(printer, own);
    printer.setCopyCount(c.byPrinter);
    paint(sink, c.painted);
    const bool ended = sink.end();
    printer.setCopyCount(before);
    if (sink.failed() || !ended)
        return Printed::Failed;
    return sink.begun() ? Printed::Yes : Printed::NoPageChosen;
}

QString printToFileChoice()
{
    return QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
}

QString printerSetupWay()
{
    return QStringLiteral("in File > Printer Setup... choose \"%1\" and a file name").arg(printToFileChoice());
}

QString noPrinterMessage(const QString& what, const QStringList& ways)
{
    return QStringLiteral("No printer is set up on this computer, so %1 could not be printed. Set up a printer, or "
                          "print to a file: %2, and print again.")
        .arg(what, ways.join(QStringLiteral(", or ")));
}

QRectF textArea(const QPageLayout& layout, int resolution)
{
    QPageLayout mm = layout;
    mm.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimum = mm.minimumMargins();
    const QMarginsF own = mm.mode() == QPageLayout::FullPageMode ? QMarginsF() : mm.margins();
    const auto edge = [](double a, double b) { return std::max({kPageMarginMm, a, b}); };
    const double perMm = resolution / 25.4;
    const QMarginsF margins(edge(minimum.left(), own.left()) * perMm, edge(minimum.top(), own.top()) * perMm,
                            edge(minimum.right(), own.right()) * perMm, edge(minimum.bottom(), own.bottom()) * perMm);
    const QRectF paint = layout.paintRectPixels(resolution);
    const QRectF area = QRectF(layout.fullRectPixels(resolution)).marginsRemoved(margins).translated(-paint.topLeft());
    // A page too small for the margins is printed on as far as it goes.
    if (area.width() <= 0 || area.height() <= 0)
        return QRectF(QPointF(0, 0), paint.size());
    return area;
}

QString fileOf(const QPrinter& printer)
{
    return printer.outputFileName();
}

FileFault fileFault(const QString& path)
{
    if (path.isEmpty())
        return FileFault::None;
    const QFileInfo file(path);
    if (!file.absoluteDir().exists())
        return FileFault::FolderGone;
    if (file.isDir())
        return FileFault::CannotWrite;
    // Asked of the file system itself: the file's permissions do not tell
    // of a read-only disk, nor of a process that may write anything.
    const bool existed = file.exists();
    QFile f(path);
    if (!f.open(QIODevice::Append))
        return FileFault::CannotWrite;
    f.close();
    if (!existed)
        f.remove();
    return FileFault::None;
}

QString fileFaultMessage(const QString& path, FileFault fault)
{
    const QString way = QStringLiteral("choose another file in File > Printer Setup..., and print again.");
    switch (fault) {
    case FileFault::FolderGone:
        return QStringLiteral("Nothing was printed: the printer prints into the file \"%1\", whose folder \"%2\" is not "
                              "there (any more). Connect the stick or the share it is on, or %3")
            .arg(path, QFileInfo(path).absolutePath(), way);
    case FileFault::CannotWrite:
        return QStringLiteral("Nothing was printed: the printer prints into the file \"%1\", which can't be written: "
                              "the file or its folder is read-only. Please %2")
            .arg(path, way);
    case FileFault::None:
        break;
    }
    return QStringLiteral("Nothing was printed: the printer prints into the file \"%1\", which could not be written. "
                          "Please %2")
        .arg(path, way);
}

QString fileFailedMessage(const QString& path)
{
    return fileFaultMessage(path, fileFault(path));
}

QString printFailedMessage(const QString& printerName, const QString& file, const QString& what, const QString& fault)
{
    if (!fault.isEmpty())
        return fault;
    if (!file.isEmpty())
        return fileFailedMessage(file);
    return QStringLiteral("The printer \"%1\" could not print %2.").arg(printerName, what);
}

namespace {

// Why writing went wrong at the end of `path`, asked of the system by
// writing there once more what a page or two would take: the refusal the
// printer's engine met and kept to itself (the disk is full, the file may
// grow no larger).
QString whyWriteFails(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Unbuffered))
        return WriteFailure::reason(0, f.errorString());
    const QByteArray block(64 * 1024, '\0');
    for (qint64 done = 0; done < block.size();) {
        const qint64 n = f.write(block.constData() + done, block.size() - done);
        if (n <= 0)
            return WriteFailure::reason(0, f.errorString());
        done += n;
    }
    return WriteFailure::reason(0);
}

// The number at `from` in `text` (blanks before it skipped), and in `*end`
// where it ends; -1 when there is none.
qint64 numberAfter(const QByteArray& text, qsizetype from, qsizetype* end)
{
    qsizetype i = from;
    while (i < text.size() && QByteArrayView(" \r\n\t").contains(text[i]))
        ++i;
    const qsizetype first = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (end)
        *end = i;
    bool ok = false;
    const qint64 n = text.mid(first, i - first).toLongLong(&ok);
    return ok && i - first <= 15 ? n : -1;
}

// Whether the PDF read through `f` has all its bytes: its trailer at the
// end, and the table of objects the trailer points to standing there
// whole, with its trailer after it. A byte lost before the table moves it
// from where the trailer says; one lost in it or after moves its end.
bool pdfWhole(QFile& f)
{
    const qint64 size = f.size();
    constexpr qint64 kTail = 1024;
    if (size < 16 || !f.seek(std::max<qint64>(0, size - kTail)))
        return false;
    const QByteArray tail = f.read(kTail).trimmed();
    const qsizetype at = tail.lastIndexOf("startxref");
    if (!tail.endsWith("%%EOF") || at < 0)
        return false;
    qsizetype end = 0;
    const qint64 table = numberAfter(tail, at + 9, &end);
    if (table <= 0 || table >= size || !f.seek(table))
        return false;
    constexpr qint64 kHead = 64;
    QByteArray head = f.read(kHead);
    if (!head.startsWith("xref")) {
        // A table kept as an object of its own: "12 0 obj".
        const qint64 number = numberAfter(head, 0, &end);
        return number >= 0 && numberAfter(head, end, &end) >= 0 && head.mid(end).trimmed().startsWith("obj");
    }
    // Sections of entries of 20 bytes each, "first count" before each,
    // up to the trailer.
    qint64 pos = table + 4;
    for (;;) {
        if (!f.seek(pos))
            return false;
        head = f.read(kHead);
        const QByteArray rest = head.trimmed();
        if (rest.startsWith("trailer"))
            return true;
        if (numberAfter(head, 0, &end) < 0)
            return false;
        const qint64 count = numberAfter(head, end, &end);
        if (count < 0)
            return false;
        // The line ends in one or two characters.
        while (end < head.size() && (head[end] == ' ' || head[end] == '\r' || head[end] == '\n'))
            ++end;
        pos += end + count * 20;
        if (pos >= size)
            return false;
    }
}

} // namespace

bool fileWritten(const QString& path, QString* why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = WriteFailure::reason(0, f.errorString());
        return false;
    }
    // A fault the system only meets when it puts the file on the disk (a
    // share) is told to whoever flushes it next.
    if (::fsync(f.handle()) != 0 && errno != EINVAL) {
        *why = WriteFailure::reason(errno);
        return false;
    }
    if (pdfWhole(f))
        return true;
    f.close();
    *why = whyWriteFails(path);
    return false;
}

QString unfinishedFileMessage(const QString& path, const QString& why)
{
    return QStringLiteral("Nothing was printed: the printer prints into the file \"%1\", which could not be written "
                          "whole: %2. The unfinished file was removed. Please make room on its disk, or print again "
                          "into a file on another disk.")
        .arg(path, why);
}

QString noPageChosenMessage(const QPageRanges& chosen, int pages, ChosenIn where)
{
    const QString which = chosen.firstPage() == chosen.lastPage()
        ? QStringLiteral("page %1 was").arg(chosen.firstPage())
        : QStringLiteral("pages %1 to %2 were").arg(chosen.firstPage()).arg(chosen.lastPage());
    const QString place = where == ChosenIn::PrinterSetup ? QStringLiteral("File > Printer Setup...")
                                                          : QStringLiteral("the print window");
    return QStringLiteral("Nothing was printed: %1 chosen in %2, and the print has %3 %4. Print again with pages it "
                          "has.")
        .arg(which, place, QString::number(pages), pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
}

QString writeOverQuestion(const QString& path)
{
    return QStringLiteral("The printer prints into the file \"%1\", which already exists. Do you want to replace it?\n\n"
                          "No prints nothing and keeps the file as it is. To print into another file, choose "
                          "\"Choose a Printer\", or set up another file in File > Printer Setup.")
        .arg(path);
}

bool mayWriteOver(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    return Ui::message(writeOverQuestion(path), Ui::Buttons::YesNo, Ui::Icon::Question) == Ui::Answer::Yes;
}

QString writtenMessage(const QString& path, const QStringList& titles)
{
    if (titles.size() == 1)
        return QStringLiteral("\"%1\" was written to the file \"%2\".").arg(titles.first(), path);
    // A long batch is named by its first items and a count of the rest.
    constexpr qsizetype kNamed = 12;
    QStringList lines;
    for (qsizetype i = 0; i < titles.size() && i < kNamed; ++i)
        lines << QStringLiteral("\"%1\"").arg(titles[i]);
    if (titles.size() > kNamed)
        lines << QStringLiteral("and %1 more").arg(titles.size() - kNamed);
    return QStringLiteral("These were written to the file \"%1\", one after the other:\n%2").arg(path, lines.join(u'\n'));
}
}
