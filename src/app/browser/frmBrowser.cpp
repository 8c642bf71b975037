#include "app/browser/frmBrowser.h"

#include "app/browser/PdfPages.h"
#include "output/RSReport.h"
#include "platform/Navigator.h"
#include "platform/Printing.h"
#include "platform/TabKeys.h"
#include "platform/Twips.h"
#include "platform/Ui.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

namespace {

// Height of the address strip below the toolbar, in twips.
constexpr double kAddressHeight = 660;

QIcon buttonIcon(QStyle* style, const QString& key)
{
    if (key == QLatin1String("Back"))
        return style->standardIcon(QStyle::SP_ArrowBack);
    if (key == QLatin1String("Forward"))
        return style->standardIcon(QStyle::SP_ArrowForward);
    if (key == QLatin1String("Stop"))
        return style->standardIcon(QStyle::SP_BrowserStop);
    if (key == QLatin1String("Refresh"))
        return style->standardIcon(QStyle::SP_BrowserReload);
    if (key == QLatin1String("Home"))
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    if (key == QLatin1String("Search"))
        return style->standardIcon(QStyle::SP_FileDialogContentsView);
    return QIcon::fromTheme(QStringLiteral("document-print"), style->standardIcon(QStyle::SP_FileIcon));
}

} // namespace

void frmBrowser::registerWindow()
{
    Navigator::instance().registerForm(QStringLiteral("frmBrowser"), [] { return new frmBrowser; });
}

QString frmBrowser::printWarning()
{
    return QStringLiteral("Print output from here can be a bit ugly. You might want to use your own web browser.");
}

QString frmBrowser::noPrinterMessage()
{
    return Printing::noPrinterMessage(QStringLiteral("the page"),
                                      {QStringLiteral("choose \"%1\" and a file name in \"%2\"")
                                           .arg(Printing::printToFileChoice(), printDialogTitle())});
}

QString frmBrowser::printDialogTitle()
{
    return QStringLiteral("Print Web Page(s)");
}

const QStringList& frmBrowser::buttonKeys()
{
    static const QStringList keys = {QStringLiteral("Back"),    QStringLiteral("Forward"), QStringLiteral("Stop"),
                                     QStringLiteral("Refresh"), QStringLiteral("Home"),    QStringLiteral("Search"),
                                     QStringLiteral("Print")};
    return keys;
}

frmBrowser::frmBrowser()
    : Form(QStringLiteral("frmBrowser"))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(QStringLiteral("VMA Web Site"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(Twips::toPx(8820), Twips::toPx(7590, Twips::kPerPixelY));
    setMinimumSize(200, 150);

    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    for (const QString& key : buttonKeys()) {
        QAction* a = tbToolBar->addAction(buttonIcon(style(), key), key);
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }
    // Tab reaches the buttons, as it reaches every window's buttons.
    TabKeys::reachToolBar(*tbToolBar);

    picAddress = new QWidget(this);
    picAddress->setObjectName(QStringLiteral("picAddress"));
    lblAddress = new QLabel(QStringLiteral(" &Address:"), picAddress);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setGeometry(Twips::rect(0, 0, 3075, 255));
    cboAddress = new QComboBox(picAddress);
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    cboAddress->setEditable(true);
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    cboAddress->setDuplicatesEnabled(true);
    cboAddress->setGeometry(Twips::rect(0, 240, 8720, 315));
    cboAddress->addItem(kHostEntry);
    cboAddress->setCurrentIndex(-1);
    lblAddress->setBuddy(cboAddress);
    // Enter in the address box is the box's own key; the list's Click is
    // only an entry picked from it. The keys reach the box itself (its line
    // edit has it as focus proxy and gets them passed on directly).
    cboAddress->installEventFilter(this);
    connect(cboAddress, &QComboBox::activated, this, [this] { cboAddress_Click(); });
    prgPrint = new QProgressBar(picAddress);
    prgPrint->setObjectName(QStringLiteral("prgPrint"));
    prgPrint->setAccessibleName(printProgressName());
    prgPrint->setTextVisible(true);
    prgPrint->hide();

    brwWebBrowser = new QWebEngineView(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // The page inside carries its own title for a screen reader.
    brwWebBrowser->setAccessibleName(QStringLiteral("Web page"));
    connect(brwWebBrowser, &QWebEngineView::loadStarted, this, [this] { m_busy = true; });
    connect(brwWebBrowser, &QWebEngineView::loadFinished, this, [this](bool) {
        m_busy = false;
        brwWebBrowser_DownloadComplete();
    });

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, [this] { timTimer_Timer(); });
}

frmBrowser::~frmBrowser()
{
    // The page goes before the printer; pages of a print it hands over
    // while it goes are not printed.
    m_gone = true;
    delete brwWebBrowser;
}

QAction* frmBrowser::button(const QString& key) const
{
    return tbToolBar->findChild<QAction*>(key);
}

QString frmBrowser::locationName() const
{
    const QString t = brwWebBrowser->title();
    return t.isEmpty() ? locationUrl() : t;
}

QString frmBrowser::locationUrl() const
{
    return brwWebBrowser->url().toString();
}

void frmBrowser::Form_Load()
{
    // The navigator shows the window right after its load, maximised: the
    // window manager lays it out on the screen with its title bar and close
    // box (a geometry of the whole screen given here would be its inside,
    // and put them above the top).
    setWindowState(windowState() | Qt::WindowMaximized);
    tbToolBar->update();
    layOut();
    cboAddress->move(Twips::toPx(50),
                     lblAddress->y() + lblAddress->height() + Twips::toPx(15, Twips::kPerPixelY));
    // It opens with the focus in the address box, ready for an address to
    // be typed; the tool bar's buttons before it are reached by Shift+Tab.
    cboAddress->setFocus();
    StartingAddress = kStartPage;
    if (!StartingAddress.isEmpty()) {
        cboAddress->setEditText(StartingAddress);
        cboAddress->addItem(StartingAddress);
        timTimer->start();
        navigate(StartingAddress);
    }
}

void frmBrowser::Form_Resize()
{
    layOut();
}

void frmBrowser::layOut()
{
    // A minimised or tiny window keeps every width and height at zero or
    // more.
    const int w = width();
    const int h = height();
    const int margin = Twips::toPx(100);
    tbToolBar->setGeometry(0, 0, w, tbToolBar->sizeHint().height());
    picAddress->setGeometry(0, tbToolBar->height(), w, Twips::toPx(kAddressHeight, Twips::kPerPixelY));
    cboAddress->resize(std::max(0, w - margin), cboAddress->height());
    // The print's progress on the address label's line, to its right.
    const int progressLeft = lblAddress->x() + lblAddress->width();
    prgPrint->setGeometry(progressLeft, lblAddress->y(), std::max(0, w - margin - progressLeft), lblAddress->height());
    const int top = picAddress->y() + picAddress->height();
    brwWebBrowser->setGeometry(0, top, std::max(0, w - margin),
                               std::max(0, h - top - Twips::toPx(100, Twips::kPerPixelY)));
}

void frmBrowser::navigate(const QString& address)
{
    // What the user types is taken as a web address; "example.com" works
    // as well as "https://example.com/".
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (!url.isValid())
        return;
    // Busy from the request on, as the page only reports its start later.
    m_busy = true;
    brwWebBrowser->load(url);
}

void frmBrowser::brwWebBrowser_DownloadComplete()
{
    setWindowTitle(locationName());
    const QString address = locationUrl();
    // Addresses already in the list stay: one may stand there several times.
    cboAddress->insertItem(0, address);
    cboAddress->setEditText(address);
}

void frmBrowser::cboAddress_Click()
{
    timTimer->start();
    navigate(cboAddress->currentText());
}

void frmBrowser::cboAddress_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        cboAddress_Click();
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboAddress && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            cboAddress_KeyPress(13);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmBrowser::tbToolBar_ButtonClick(const QString& key)
{
    timTimer->start();
    // Going back or forward without history does nothing.
    if (key == QLatin1String("Back")) {
        if (brwWebBrowser->history()->canGoBack()) {
            m_busy = true;
            brwWebBrowser->back();
        }
    } else if (key == QLatin1String("Forward")) {
        if (brwWebBrowser->history()->canGoForward()) {
            m_busy = true;
            brwWebBrowser->forward();
        }
    } else if (key == QLatin1String("Refresh")) {
        if (!brwWebBrowser->url().isEmpty()) {
            m_busy = true;
            brwWebBrowser->reload();
        }
    } else if (key == QLatin1String("Home")) {
        // There is no system home page here: Home is our start page.
        navigate(StartingAddress.isEmpty() ? kStartPage : StartingAddress);
    } else if (key == QLatin1String("Search")) {
        navigate(kSearchPage);
    } else if (key == QLatin1String("Stop")) {
        timTimer->stop();
        brwWebBrowser->stop();
        setWindowTitle(locationName());
    } else if (key == QLatin1String("Print")) {
        if (m_printing) {
            // The page is still being printed: one print at a time.
            Ui::message(stillPrintingMessage(), Ui::Buttons::Ok, Ui::Icon::Information);
            return;
        }
        Ui::message(printWarning(), Ui::Buttons::Ok, Ui::Icon::None, Ui::kAppTitle);
        m_printTitle = locationName();
        const std::optional<int> copies = dbprint_ShowPrinter();
        if (!copies || *copies < 1)
            return;
        if (!Printing::isSetUp(*m_printer)) {
            Ui::message(noPrinterMessage(), Ui::Buttons::Ok, Ui::Icon::Exclamation);
            return;
        }
        m_printer->setCopyCount(*copies);
        m_printing = true;
        // Busy until the web view has made the pages.
        prgPrint->setRange(0, 0);
        prgPrint->show();
        // The web view makes every page of the page on the printer's paper;
        // the pages chosen are printed of those, in the copies chosen, as
        // every print of the program prints them.
        const QPointer<frmBrowser> self(this);
        brwWebBrowser->page()->printToPdf(
            [self](const QByteArray& pdf) {
                if (self && !self->m_gone)
                    self->printPages(pdf);
            },
            m_printer->pageLayout());
    }
}

void frmBrowser::printPages(const QByteArray& pdf)
{
    QByteArray data = pdf;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    if (!pdf.isEmpty())
        doc.load(&buffer);
    const int pages = doc.status() == QPdfDocument::Status::Ready ? doc.pageCount() : 0;
    const QString file = Printing::fileOf(*m_printer);
    QString fault = pageNotMadeMessage();
    if (pages > 0) {
        const QPageRanges chosen = Printing::pagesChosen(*m_printer);
        Ui::setPointer(Ui::Pointer::Hourglass);
        fault = file.isEmpty() ? printOnPrinter(doc, chosen) : printIntoFile(pdf, pages, chosen);
        Ui::setPointer(Ui::Pointer::Arrow);
    }
    prgPrint->hide();
    if (!fault.isEmpty())
        Ui::message(fault, Ui::Buttons::Ok, Ui::Icon::Exclamation);
    else if (!file.isEmpty())
        Ui::message(Printing::writtenMessage(file, {m_printTitle}), Ui::Buttons::Ok, Ui::Icon::Information);
    // The next print starts, as every print of the program does, at one
    // copy of every page.
    m_printer->setCopyCount(1);
    m_printer->setPrintRange(QPrinter::AllPages);
    m_printer->setPageRanges(QPageRanges());
    m_printing = false;
    emit printEnded();
    if (m_closeWhenPrinted)
        Navigator::instance().unload(this);
}

QString frmBrowser::printIntoFile(const QByteArray& pdf, int pages, const QPageRanges& chosen)
{
    const QList<int> sheets = Printing::sheetOrder(pages, chosen, 0, Printing::copiesOf(*m_printer, 1).painted,
                                                   m_printer->collateCopies());
    if (sheets.isEmpty())
        return Printing::noPageChosenMessage(chosen, pages, Printing::ChosenIn::PrintWindow);
    const QByteArray printed = PdfPages::arranged(pdf, sheets);
    if (printed.isEmpty())
        return pageNotMadeMessage();
    QString fault;
    return writePrintedFile(Printing::fileOf(*m_printer), printed, &fault) ? QString() : fault;
}

QString frmBrowser::printOnPrinter(QPdfDocument& doc, const QPageRanges& chosen)
{
    const int pages = doc.pageCount();
    // The pages made carry their margins: each fills a whole sheet.
    const bool fullPage = m_printer->fullPage();
    m_printer->setFullPage(true);
    Printing::PageSink sink(*m_printer, chosen);
    const Printing::Printed printed = Printing::print(sink, 1, [&](Printing::PageSink& s, int copies) {
        const int dpi = m_printer->resolution();
        const QRectF sheet(QPointF(0, 0), m_printer->pageLayout().fullRectPixels(dpi).size());
        const double scale = dpi > Printing::kPictureDpi ? Printing::kPictureDpi / dpi : 1.0;
        prgPrint->setFormat(printProgressFormat());
        prgPrint->setRange(0, int(Printing::sheetOrder(pages, chosen, 0, copies, m_printer->collateCopies()).size()));
        prgPrint->setValue(0);
        s.paintCopies(pages, copies, [&](QPainter& painter, int n) {
            const QSizeF size = doc.pagePointSize(n - 1).scaled(sheet.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(sheet.topLeft(), size), doc.render(n - 1, (size * scale).toSize()));
            prgPrint->setValue(prgPrint->value() + 1);
            // The window is drawn again as the pages go, and the close box
            // is heard (it closes the window once the print has ended);
            // what is typed or clicked meanwhile waits for the end.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        s.partEnded(pages);
    });
    m_printer->setFullPage(fullPage);
    if (printed == Printing::Printed::NoPageChosen)
        return Printing::noPageChosenMessage(chosen, pages, Printing::ChosenIn::PrintWindow);
    if (printed == Printing::Printed::Failed)
        return Printing::printFailedMessage(m_printer->printerName(), QString(), QStringLiteral("the page"), sink.fault());
    return {};
}

bool frmBrowser::writePrintedFile(const QString& path, const QByteArray& bytes, QString* fault)
{
    // A file or a folder that can't be written is refused as every print
    // refuses it: a read-only file is not replaced either.
    if (const Printing::FileFault f = Printing::fileFault(path); f != Printing::FileFault::None) {
        *fault = Printing::fileFaultMessage(path, f);
        return false;
    }
    // Written as every print into a file is: beside it, and put in its
    // place only once whole.
    Printing::WholeFile file(path);
    if (!file.open()) {
        *fault = file.fault();
        return false;
    }
    QFile out(file.path());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        file.writeFailed();
        *fault = file.fault();
        return false;
    }
    // A write cut short is left for finish(), which asks the system why.
    for (qint64 done = 0, n = 0; done < bytes.size(); done += n)
        if ((n = out.write(bytes.constData() + done, bytes.size() - done)) <= 0)
            break;
    out.close();
    if (!file.finish()) {
        *fault = file.fault();
        return false;
    }
    return true;
}

void frmBrowser::closeEvent(QCloseEvent* e)
{
    if (m_printing) {
        e->ignore();
        m_closeWhenPrinted = true;
        return;
    }
    Form::closeEvent(e);
}

std::optional<int> frmBrowser::dbprint_ShowPrinter()
{
    const QString folder = RSReport::textOutputFolder();
    m_printer->setDocName(locationName());
    // The file of an earlier print is named after the page printed then:
    // the page shown is proposed, as for a first print.
    if (!Printing::fileOf(*m_printer).isEmpty())
        m_printer->setOutputFileName(Printing::proposedFile(folder, locationName()));
    QPrintDialog dlg(m_printer.get(), this);
    dlg.setWindowTitle(printDialogTitle());
    dlg.setMinMax(1, 9999);
    Printing::proposeFile(dlg, *m_printer, folder);
    Printing::checkFileOnOk(dlg);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return m_printer->copyCount();
}

QString frmBrowser::stillPrintingMessage()
{
    return QStringLiteral("The page is still being printed. Print it again when that print is done.");
}

QString frmBrowser::printProgressName()
{
    return QStringLiteral("Printing");
}

QString frmBrowser::printProgressFormat()
{
    return QStringLiteral("Printing page %v of %m");
}

QString frmBrowser::pageNotMadeMessage()
{
    return QStringLiteral("Nothing was printed: the page could not be made ready for printing. Load it again "
                          "(Refresh), and print again.");
}

void frmBrowser::timTimer_Timer()
{
    if (m_busy) {
        setWindowTitle(QStringLiteral("Working..."));
    } else {
        timTimer->stop();
        setWindowTitle(locationName());
    }
}
