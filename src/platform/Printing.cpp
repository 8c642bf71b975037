#include "platform/Printing.h"

#include "platform/Leftovers.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "platform/WriteFailure.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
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

// The bytes a character takes in UTF-8; half of a pair alone takes the
// three of the character that stands in for it.
int utf8Bytes(QChar c)
{
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
}

// How many characters of `n` go into `room` bytes of UTF-8, whole
// characters only, a pair of halves never parted.
qsizetype charsInBytes(const QString& n, qsizetype room)
{
    qsizetype bytes = 0, kept = 0;
    while (kept < n.size()) {
        const bool pair = n[kept].isHighSurrogate() && kept + 1 < n.size() && n[kept + 1].isLowSurrogate();
        const int size = pair ? 4 : utf8Bytes(n[kept]);
        if (bytes + size > room)
            break;
        bytes += size;
        kept += pair ? 2 : 1;
    }
    return kept;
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
    // Shortened by whole characters.
    const qsizetype kept = charsInBytes(n, kMaxFileNameBytes - ext.size());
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
    checkFileOnOk(dlg);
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
        m_begun = beginPrinter();
        m_failed = !m_begun;
    } else if (!m_printer.newPage()) {
        m_failed = true;
        if (m_file) {
            m_file->writeFailed();
            m_fault = m_file->fault();
        }
    }
    if (m_failed)
        return nullptr;
    ++m_sheets;
    return &m_painter;
}

bool PageSink::beginPrinter()
{
    if (m_preview)
        return m_painter.begin(&m_printer);
    const QString target = fileOf(m_printer);
    if (target.isEmpty())
        return begin(m_painter, m_printer);
    // The printer writes beside the file while it prints; the file itself
    // is replaced only by a whole print.
    auto file = std::make_unique<WholeFile>(target);
    if (!file->open()) {
        m_fault = file->fault();
        return false;
    }
    m_printer.setOutputFileName(file->path());
    if (!begin(m_painter, m_printer)) {
        m_printer.setOutputFileName(target);
        file->writeFailed();
        m_fault = file->fault();
        return false;
    }
    m_file = std::move(file);
    return true;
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
    if (!m_file)
        return !m_failed;
    const std::unique_ptr<WholeFile> file = std::move(m_file);
    m_printer.setOutputFileName(file->target());
    if (m_failed) {
        // Why it failed is asked of the disk (every road is told the same).
        file->writeFailed();
        if (m_fault.isEmpty())
            m_fault = file->fault();
    } else if (!file->finish()) {
        m_failed = true;
        m_fault = file->fault();
    }
    if (m_failed)
        renewEngine(m_printer);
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

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The folder of the absolute path `file`, as it is spelt: a link in it is
// left for the system to follow (a cleaned path would step back over it).
QString folderOf(const QString& file)
{
    const qsizetype slash = file.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : file.left(slash);
}

// The file `path` names: a link followed to the file it points to, which
// need not be there (yet); `path` itself, made absolute, when it names no
// link. A loop of links is followed no further than the system would.
QString linkedFile(const QString& path)
{
    QString file = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(encoded(file).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return file;
        QByteArray to(qsizetype(std::max<off_t>(st.st_size, 256)) + 1, '\0');
        const ssize_t n = ::readlink(encoded(file).constData(), to.data(), size_t(to.size()));
        if (n <= 0 || n >= to.size())
            return file;
        to.truncate(n);
        const QString next = QFile::decodeName(to);
        file = QDir::isAbsolutePath(next) ? next : folderOf(file) + u'/' + next;
    }
    return file;
}

// Whether this process may write `path` (and do what `more` asks of it), as
// the file system says for the rights it acts with (a read-only disk, an
// immutable file), without opening it.
bool mayWrite(const QString& path, int more = 0)
{
    return ::faccessat(AT_FDCWD, encoded(path).constData(), W_OK | more, AT_EACCESS) == 0;
}

} // namespace

FileFault fileFault(const QString& path)
{
    if (path.isEmpty())
        return FileFault::None;
    if (!QFileInfo(path).absoluteDir().exists())
        return FileFault::FolderGone;
    // A link is asked through: the file it names is the one printed into.
    const QString linked = linkedFile(path);
    struct stat st {};
    if (::stat(encoded(linked).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return FileFault::Folder;
        return mayWrite(linked) ? FileFault::None : FileFault::CannotWrite;
    }
    if (errno != ENOENT)
        return FileFault::CannotWrite;
    // Not there (yet): it is made in its folder.
    const QString folder = folderOf(linked);
    if (::stat(encoded(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FileFault::FolderGone;
    return mayWrite(folder, X_OK) ? FileFault::None : FileFault::CannotWrite;
}

QString fileFaultMessage(const QString& path, FileFault fault)
{
    const QString way = QStringLiteral("choose another file in File > Printer Setup..., and print again.");
    switch (fault) {
    case FileFault::FolderGone:
        return QStringLiteral("Nothing was printed: the printer prints into the file \"%1\", whose folder \"%2\" is not "
                              "there (any more). Connect the stick or the share it is on, or %3")
            .arg(path, QFileInfo(path).absolutePath(), way);
    case FileFault::Folder:
        return QStringLiteral("Nothing was printed: the printer prints into the file \"%1\", but a folder stands "
                              "under that name, and a folder can't be printed into. Please %2")
            .arg(path, way);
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

QString printWindowQuestion(const QString& path)
{
    return QCoreApplication::translate("QPrintDialog", "%1 already exists.\nDo you want to overwrite it?").arg(path);
}

void checkFileOnOk(QPrintDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !name)
        return;
    // The window's own check of the file on OK (its other checks, of a
    // printer's options, are kept).
    QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, name] {
        const bool toFile = name->isEnabled();
        if (toFile) {
            // A name that is not a whole path is in the home folder, as the
            // window takes it.
            QString path = name->text();
            if (QDir::isRelativePath(path))
                path = QDir::homePath() + u'/' + path;
            const QString title = dialog.windowTitle();
            // Refused in the window's own words.
            if (const FileFault fault = fileFault(path); fault != FileFault::None) {
                const char* why = fault == FileFault::Folder
                    ? "%1 is a directory.\nPlease choose a different file name."
                    : "File %1 is not writable.\nPlease choose a different file name.";
                Ui::message(QCoreApplication::translate("QPrintDialog", why).arg(path), Ui::Buttons::Ok,
                            Ui::Icon::Exclamation, title);
                return;
            }
            // As the window's own question, Enter answers No: Yes gives
            // up the file that is there.
            if (QFileInfo::exists(path)
                && Ui::message(printWindowQuestion(path), Ui::Buttons::YesNoDefaultNo, Ui::Icon::Question, title)
                    != Ui::Answer::Yes)
                return;
            // The window's own check passes over a file box it can't use.
            name->setEnabled(false);
        }
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
        if (toFile)
            name->setEnabled(true);
    });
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
// grow no larger), as its error number; 0 when the system refuses nothing.
int whyWriteFails(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return errno;
    static const char block[64 * 1024] = {};
    int error = 0;
    for (size_t done = 0; done < sizeof block;) {
        const ssize_t n = ::write(fd, block + done, sizeof block - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        done += size_t(n);
    }
    // A share may tell of the refusal only when the file is closed.
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    return error;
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

namespace {

// Writes the whole file `from` into `to`, which stays the file it is: a
// device or a pipe, or (`inPlace`) an ordinary file, whose blocks for all
// of it are set aside before any of its bytes is written over, so that a
// disk without the room leaves it as it was; it is then cut to the print's
// length and put on the disk. A pipe is opened without waiting for a
// reader (none: ENXIO). The system's error number of what failed, 0 when
// all of it went in; `*changed` tells whether `to` was written into.
int writeInto(const QString& from, const QString& to, bool inPlace, bool* changed)
{
    *changed = false;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return EIO;
    const int fd = ::open(encoded(to).constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Opened: its writes wait as writes do.
    int error = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? 0 : errno;
    const qint64 size = in.size();
    if (error == 0 && inPlace && size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) != 0)
        error = errno;
    QByteArray block;
    while (error == 0 && !(block = in.read(64 * 1024)).isEmpty()) {
        *changed = true;
        for (qsizetype done = 0; done < block.size();) {
            const ssize_t n = ::write(fd, block.constData() + done, size_t(block.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = n < 0 ? errno : EIO;
                break;
            }
            done += n;
        }
    }
    if (error == 0 && inPlace && (::ftruncate(fd, off_t(size)) != 0 || ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    return error;
}

} // namespace

bool fileWritten(const QString& path, int* error)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    QFile f;
    f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // A fault the system only meets when it puts the file on the disk (a
    // share) is told to whoever flushes it next.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        *error = errno;
        return false;
    }
    if (pdfWhole(f))
        return true;
    f.close();
    *error = whyWriteFails(path);
    return false;
}

namespace {

// The system's words for a reason in the middle of a sentence: "Input/output
// error" as "input/output error"; a word in capitals ("NFS") stays as it is.
QString inSentence(const QString& words)
{
    if (words.size() < 2 || !words[0].isUpper() || words[1].isUpper())
        return words;
    return words[0].toLower() + words.mid(1);
}

} // namespace

QString unfinishedFileMessage(const QString& path, int error, WholeFile::Left left)
{
    QString why = WriteFailure::reason(error);
    QString help = QStringLiteral("Please print again, or print into a file on another disk.");
    if (why == WriteFailure::reason(ENOSPC)) {
        help = QStringLiteral("Please make room on its disk, or print again into a file on another disk.");
    } else if (error == EFBIG) {
        why = WriteFailure::pastSizeLimit();
        help = QStringLiteral("Please print fewer pages, or %1.").arg(WriteFailure::withoutSizeLimit());
    } else {
        why = inSentence(why);
    }
    QString kept;
    switch (left) {
    case WholeFile::Left::EarlierFile:
        kept = QStringLiteral("The file that was there before is kept as it was.");
        break;
    case WholeFile::Left::Nothing:
        kept = QStringLiteral("Nothing of it was left on the disk.");
        break;
    case WholeFile::Left::EmptyFile:
        kept = QStringLiteral("Its folder takes no new file, so the print was written into the file itself, which "
                              "is now empty: what was in it before is lost.");
        break;
    }
    return QStringLiteral("Nothing was printed: the printer prints into the file \"%1\", which could not be written "
                          "whole: %2. %3 %4")
        .arg(path, why, kept, help);
}

QString noReaderMessage(const QString& path)
{
    return QStringLiteral("Nothing was printed: the printer prints into the pipe \"%1\", and nothing reads from it. "
                          "Start the program that reads the print from it, and print again.")
        .arg(path);
}

WholeFile::WholeFile(const QString& target)
    : m_target(target)
{
}

WholeFile::~WholeFile()
{
    giveUp();
}

namespace {

// The folder where the program makes a print before it writes it into
// what stands under its name, and the names it gives its files there.
QString ownFolder()
{
    return QDir::tempPath();
}

const QString kOwnStem = QStringLiteral("zivirez-print-");
const QString kOwnSuffix = QStringLiteral(".pdf");

// Makes a new, empty file `folder`/`stem` + a mark of this run + `suffix`
// that nothing else has taken, with the permissions `mode`; its path, or
// empty with `*error` the system's reason.
QString makeNew(const QString& folder, const QString& stem, const QString& suffix, mode_t mode, int* error)
{
    *error = 0;
    for (int tries = 0; tries < 8; ++tries) {
        const QString path = folder + u'/' + stem + Leftovers::mark() + suffix;
        const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        *error = errno;
        if (*error != EEXIST)
            break;
    }
    return {};
}

} // namespace

void removeOwnLeftovers()
{
    Leftovers::remove(ownFolder(),
                      QRegularExpression(QStringLiteral("^%1%2%3$").arg(kOwnStem, Leftovers::markPattern(),
                                                                        QRegularExpression::escape(kOwnSuffix))),
                      Leftovers::Whose::Mine);
}

bool WholeFile::open()
{
    if (m_state != State::New)
        return m_state == State::Open;
    removeOwnLeftovers();
    m_file = linkedFile(m_target);
    const QByteArray file = encoded(m_file);
    struct stat st {};
    if (::lstat(file.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            m_error = EISDIR;
            m_state = State::Failed;
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            // A device or a pipe can't be read back: the print is made in
            // a file of the program's own first, and only a whole one is
            // written into it, every write checked (the printer's engine
            // tells of none that failed).
            m_way = Way::Device;
            m_pipe = S_ISFIFO(st.st_mode);
            return openOwn();
        }
        m_earlier = true;
        m_left = Left::EarlierFile;
        m_owner = st.st_uid;
        m_group = st.st_gid;
        m_mode = st.st_mode & 07777;
        // A file made read-only is not replaced behind the user's back.
        if (!mayWrite(m_file)) {
            m_error = errno;
            m_state = State::Failed;
            return false;
        }
    }
    const QString folder = folderOf(m_file);
    // The name shortened to leave room for the mark within a name's length.
    const QString name = QFileInfo(m_file).fileName();
    constexpr qsizetype kMarkRoom = 2 + 10 + 1 + 16; // ".", "-", the process id, "-", 16 digits
    const QString stem = u'.' + name.left(charsInBytes(name, kMaxFileNameBytes - kMarkRoom)) + u'-';
    Leftovers::remove(folder, QRegularExpression(QStringLiteral("^%1%2$").arg(QRegularExpression::escape(stem),
                                                                              Leftovers::markPattern())));
    // Only the owner may read a print that replaces a file until it has
    // that file's permissions; a new file is made with the usual ones.
    int error = 0;
    m_path = makeNew(folder, stem, QString(), m_earlier ? 0600 : 0666, &error);
    if (!m_path.isEmpty()) {
        m_way = Way::Beside;
        m_state = State::Open;
        return true;
    }
    if (m_earlier && (error == EACCES || error == EPERM)) {
        // The folder takes no new file: the file itself is written into,
        // once the print is whole.
        m_way = Way::Itself;
        return openOwn();
    }
    m_error = error;
    m_state = State::Failed;
    return false;
}

bool WholeFile::openOwn()
{
    // Only its owner may read it: it holds the report.
    int error = 0;
    m_path = makeNew(ownFolder(), kOwnStem, kOwnSuffix, 0600, &error);
    if (m_path.isEmpty()) {
        m_error = error ? error : EIO;
        m_state = State::Failed;
        return false;
    }
    m_state = State::Open;
    return true;
}

bool WholeFile::finish()
{
    if (m_state != State::Open)
        return m_state == State::Finished;
    m_state = State::Finished;
    const QByteArray path = encoded(m_path);
    int error = 0;
    if (fileWritten(m_path, &error)) {
        if (m_way == Way::Beside) {
            if (m_earlier) {
                // The owner first, where this user may give it (a change
                // of owner clears some permissions), then the permissions.
                [[maybe_unused]] const int owned = ::chown(path.constData(), m_owner, m_group);
                ::chmod(path.constData(), m_mode);
            }
            if (::rename(path.constData(), encoded(m_file).constData()) == 0) {
                // The new name is on the disk only when the folder is.
                const int fd = ::open(encoded(folderOf(m_file)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (fd >= 0) {
                    ::fsync(fd);
                    ::close(fd);
                }
                return true;
            }
            error = errno;
        } else {
            bool changed = false;
            error = writeInto(m_path, m_file, m_way == Way::Itself, &changed);
            // A file cut short is not left to be taken for a print.
            if (error != 0 && changed && m_way == Way::Itself && ::truncate(encoded(m_file).constData(), 0) == 0)
                m_left = Left::EmptyFile;
            if (error == 0) {
                ::unlink(path.constData());
                return true;
            }
        }
    }
    ::unlink(path.constData());
    m_error = error;
    m_state = State::Failed;
    return false;
}

void WholeFile::giveUp()
{
    if (m_state != State::Open)
        return;
    m_state = State::GivenUp;
    ::unlink(encoded(m_path).constData());
}

void WholeFile::writeFailed()
{
    if (m_state != State::Open)
        return;
    const int error = whyWriteFails(m_path);
    giveUp();
    m_error = error;
    m_state = State::Failed;
}

QString WholeFile::fault() const
{
    if (m_state != State::Failed)
        return QString();
    if (m_error == EISDIR)
        return fileFaultMessage(m_target, FileFault::Folder);
    if (m_pipe && m_error == ENXIO)
        return noReaderMessage(m_target);
    return unfinishedFileMessage(m_target, m_error, m_left);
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
