// Every road that prints, on a computer without a printer, through the
// real engine, the real Printer Setup and PDF files read back: a print
// that cannot start leaves nothing behind for the prints after it.
#include "PrintFixture.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/PipeReader.h"
#include "support/PrintCheck.h"
#include "support/ReadOnlyFile.h"
#include "support/TemporaryFolder.h"
#include "support/WithoutRootRights.h"

#include "app/AppWindows.h"
#include "app/frmReports.h"
#include "output/OutputWindows.h"
#include "output/PrintMenuChoice.h"
#include "output/PrintRules.h"
#include "output/RSReport.h"
#include "output/frmHowManyPrint.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/SettingsStore.h"
#include "selection/ChooserFlags.h"
#include "shared/Global.h"
#include "slides/SlideCatalogue.h"
#include "slides/SlideWindows.h"
#include "slides/frmPowerPoint.h"
#ifdef ZIVIREZ_TEST_BROWSER
#include "app/browser/frmBrowser.h"
#include <QWebEngineView>
#endif

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QGraphicsView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

using PrintCheck::PreviewWatch;
using PrintCheck::pdfPages;

namespace {

Navigator& nav() { return Navigator::instance(); }

enum class Road { Slides, Report, Batch, ChosenPrinter, ChosenBatch, PreviewPrint, WebPrint };

// The roads that print into a file, by name.
QList<std::pair<QString, Road>> printRoads()
{
    return {{QStringLiteral("a report, Choose a Printer"), Road::ChosenPrinter},
            {QStringLiteral("a report, Printer Setup"), Road::Report},
            {QStringLiteral("a batch of three, Printer Setup"), Road::Batch},
            {QStringLiteral("slides, Printer Setup"), Road::Slides},
            {QStringLiteral("the preview's Print"), Road::PreviewPrint},
#ifdef ZIVIREZ_TEST_BROWSER
            {QStringLiteral("the web window"), Road::WebPrint},
#endif
    };
}

// A PDF of one page that says `text`.



// The entries of a folder, hidden ones too.
QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The pages a PDF file holds, or -1 when it cannot be read.
int pageCount(const QString& path)
{
    QPdfDocument doc;
    return doc.load(path) == QPdfDocument::Error::None ? doc.pageCount() : -1;
}

// The colour of slide k, and of page k of the web page: hue k × 40, and
// 160 more.
constexpr int kSlideHue = 40;
constexpr int kWebHue = 160;

// What each page of a PDF file a print wrote is, in order: "Type Table",
// "High Scores 1" to "High Scores 5", "Roster" (the reports of the batch),
// "slide 1" to "slide 3" (the master's pages) or "Page One" to "Page
// Three" (the web page's), told by their colour.
QStringList pageNames(const QString& path)
{
    QPdfDocument doc;
    if (doc.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList names;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString text = doc.getAllText(i).text();
        static const QRegularExpression highScores(QStringLiteral("Page (\\d) of 5"));
        if (text.contains("Type Table"))
            names << "Type Table";
        else if (text.contains("MBTI Results By Last Name"))
            names << "Roster";
        else if (const auto m = highScores.match(text); m.hasMatch())
            names << "High Scores " + m.captured(1);
        else {
            const int hue = doc.render(i, QSize(40, 24)).pixelColor(20, 12).hsvHue();
            QString name = QStringLiteral("hue %1").arg(hue);
            for (int k = 1; k <= 3; ++k) {
                if (qAbs(hue - kSlideHue * k) <= 4)
                    name = QStringLiteral("slide %1").arg(k);
                if (qAbs(hue - kWebHue - kSlideHue * k) <= 4)
                    name = QStringList{"Page One", "Page Two", "Page Three"}[k - 1];
            }
            names << name;
        }
    }
    return names;
}

// A master of three wide pages for the black-and-white slides.
void writeMaster()
{
    const QString path = QDir(Paths::programFolder())
                             .filePath(QStringLiteral("handouts/") + SlideCatalogue::masterFileName(SlideCatalogue::Style::BlackWhite));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QSizeF(254, 142.875), QPageSize::Millimeter));
    w.setResolution(72);
    QPainter p(&w);
    for (int k = 1; k <= 3; ++k) {
        if (k > 1)
            w.newPage();
        p.fillRect(QRect(0, 0, w.width(), w.height()), QColor::fromHsv(k * kSlideHue, 255, 255));
    }
}

// The program's printer as on a computer with no printer at all.
void noPrinter()
{
    Printing::resetSystemPrinter();
    QPrinter& p = Printing::systemPrinter();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPrinterName(QString());
}

// Printer Setup through the real printer window, opened by `open` (the
// File menu's handler): "Print to File (PDF)", the file `pdf`, `copies`
// copies ("Collate" as `collate` says) and the pages "from" .. "to" (0:
// all), then OK.
// What the window asked on its OK (answered Yes) goes into `*asked`.
bool printerSetupToFile(const QString& pdf, int copies = 1,
                        const std::function<void()>& open = [] { Printing::setUp(RSReport::textOutputFolder()); },
                        int from = 0, int to = 0, bool collate = true, QStringList* asked = nullptr)
{
    auto fake = Ui::install(nullptr); // Qt's own windows
    PrintCheck::PrintDialogAnswer answer;
    answer.file = pdf;
    answer.copies = copies;
    answer.from = from;
    answer.to = to;
    answer.collate = collate;
    open();
    Ui::install(std::move(fake));
    if (asked)
        *asked = answer.questions;
    return answer.answered == 1;
}

// Printer Setup through its real window into the file `pdf`, as above,
// with what it asked.
bool printerSetupToFile(const QString& pdf, QStringList* asked)
{
    return printerSetupToFile(pdf, 1, [] { Printing::setUp(RSReport::textOutputFolder()); }, 0, 0, true, asked);
}

#ifdef ZIVIREZ_TEST_BROWSER
// The web window, its printer window answered by the test: nowhere to
// print (an empty file name), or the file `pdf`.
class PrintingBrowser : public frmBrowser {
public:
    static inline QString pdf;
    static inline int copies = 1;
    static inline bool realDialog = false; // the window's own, answered by the test

protected:
    std::optional<int> dbprint_ShowPrinter() override
    {
        if (realDialog) {
            printer().setResolution(72); // quick pages
            return frmBrowser::dbprint_ShowPrinter();
        }
        printer().setOutputFileName(pdf);
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setResolution(72); // quick pages
        printer().setCopyCount(copies);
        return copies;
    }
};
#endif

// A started program with the print windows, the slide window and the
// slides' master; the print windows answered by the test.
// The people of the print fixture, and so many more in the group
// "Harbourline - Leadership" that its High Scores take pages.
QList<PrintFixture::Person> manyPeople()
{
    QList<PrintFixture::Person> people = PrintFixture::samplePeople();
    const QStringList types{"ESTJ", "INFP", "ENTP", "ISFJ"};
    for (int i = 0; i < 28; ++i)
        people << PrintFixture::Person{100 + i, 2, QStringLiteral("Person%1").arg(i, 2, 10, QChar(u'0')), "Pat", "G", 0,
                                       types[i % types.size()]};
    return people;
}

struct RoadWorld : PrintFixture::World {
    QString dialogFile; // what the print windows choose; empty: nothing
    int dialogCopies = 1;
    int own = 1; // "How many to print?"
    bool highScoresOnly = false; // the batch prints High Scores alone
    // A single report is the Report Form of the group "Harbourline -
    // Leadership", a page for each of its people; else the Blank Type Table.
    bool reportForm = false;
    int previewPage = 0; // the page the preview shows before its Print
    rlim_t sizeLimit = 0; // while printing, files may grow no larger (0: no limit)
    // What is done in a preview, in place of pressing its Print.
    std::function<void(QPrintPreviewDialog*)> onPreview;

    explicit RoadWorld(const QList<PrintFixture::Person>& people = PrintFixture::samplePeople())
        : PrintFixture::World(PrintFixture::sampleGroups(), people)
    {
        OutputWindows::install();
        PrintMenuChoice::install();
        SlideWindows::install();
#ifdef ZIVIREZ_TEST_BROWSER
        nav().registerForm(QStringLiteral("frmBrowser"), [] { return new PrintingBrowser; });
#endif
        writeMaster();
        Global::defaults.gClosePrint = 1;
        Global::defaults.gDefaultForm = QStringLiteral("G");
        RSReport::setPrinterDialogHook([this](QPrinter& p) {
            if (!dialogFile.isEmpty()) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(dialogFile);
            }
            p.setCopyCount(dialogCopies);
            return true;
        });
    }
    ~RoadWorld() { RSReport::resetHooks(); }

    // The slides ticked 1 and 2, printed; the window is closed afterwards
    // whatever happened.
    void printSlides()
    {
        printSlides({1, 2});
    }
    void printSlides(const QList<int>& ticked)
    {
        nav().showModal(QStringLiteral("frmPowerPoint"));
        auto* w = qobject_cast<frmPowerPoint*>(nav().loaded(QStringLiteral("frmPowerPoint")));
        QVERIFY(w);
        w->optBW->setChecked(true);
        w->optPrint->setChecked(true);
        for (int k : ticked)
            w->chk[k]->setChecked(true);
        w->OKButton->click();
        if (nav().isLoaded(QStringLiteral("frmPowerPoint")))
            w->CancelButton->click();
    }

    // One print job from the print dialog, on the printer of `road`.
    void printReport(Road road)
    {
        auto& r = Global::request;
        Global::defaults.gWherePrint = road == Road::PreviewPrint ? 2 : 1;
        Global::defaults.gWhichPrint = road == Road::ChosenPrinter || road == Road::ChosenBatch ? 2 : 1;
        if (road == Road::Batch || road == Road::ChosenBatch || highScoresOnly) {
            auto& c = Global::choosers;
            c.gPrintTypeTable = highScoresOnly ? 0 : 1;
            c.gPrintHighScores = 1;
            c.gPrintRosterByName = highScoresOnly ? 0 : 1;
            r.gBatchKind = int(BatchKind::ChosenReports);
            r.gChooserId = int(ChooserId::MultipleChooser);
            r.gAudience = int(AudienceCode::OneGroup);
            Global::group.gGroupId = 2;
        } else if (reportForm) {
            r.gChoiceCode = 51; // "Report Form"
            r.gAudience = int(AudienceCode::OneGroup);
            Global::group.gGroupId = 2;
        } else {
            r.gChoiceCode = 23; // "Blank Type Table": a handout of the main menu
        }
        // The preview's Print, pressed once; a preview it leaves open is
        // closed.
        PreviewWatch watch([this](QPrintPreviewDialog* preview, int) {
            if (onPreview) {
                onPreview(preview);
                return;
            }
            if (previewPage > 0)
                if (auto* pages = preview->findChild<QPrintPreviewWidget*>())
                    pages->setCurrentPage(previewPage);
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text() == QLatin1String("Print")) {
                    a->trigger();
                    break;
                }
            if (preview->isVisible())
                preview->reject();
        });
        nav().showModal(QStringLiteral("frmHowManyPrint"));
        auto* d = qobject_cast<frmHowManyPrint*>(nav().loaded(QStringLiteral("frmHowManyPrint")));
        QVERIFY(d);
        d->Text1->setText(QString::number(own));
        d->SSCommand1->click();
        QVERIFY(!nav().isLoaded(QStringLiteral("frmHowManyPrint")));
    }

#ifdef ZIVIREZ_TEST_BROWSER
    // The web window's Print on a page of its own; waits for the print.
    void printPage()
    {
        const QString page = env.path(QStringLiteral("page.html"));
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three pages, each in a colour of its own.
        QString html = "<html><head><title>Page One</title><style>@page { margin: 0 } body { margin: 0 } div { "
                       "height: 90vh; print-color-adjust: exact; -webkit-print-color-adjust: exact } div + div { "
                       "page-break-before: always }</style></head><body>";
        for (int k = 1; k <= 3; ++k)
            html += QStringLiteral("<div style=\"background: hsl(%1, 100%, 50%)\">Page %2</div>")
                        .arg(kWebHue + k * kSlideHue)
                        .arg(k);
        f.write((html + "</body></html>").toUtf8());
        f.close();
        PrintingBrowser::pdf = dialogFile;
        PrintingBrowser::copies = dialogCopies;
        nav().showModeless(QStringLiteral("frmBrowser"));
        auto* b = qobject_cast<frmBrowser*>(nav().loaded(QStringLiteral("frmBrowser")));
        QVERIFY(b);
        b->cboAddress->setEditText(QUrl::fromLocalFile(page).toString());
        b->cboAddress_KeyPress(13);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Page One"), 30000);
        QSignalSpy printed(b, &frmBrowser::printEnded);
        {
            // The page loaded, from the print on.
            const std::unique_ptr<FileSizeLimit> limit = limited();
            b->button(QStringLiteral("Print"))->trigger();
            if (!dialogFile.isEmpty() || PrintingBrowser::realDialog)
                QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        }
        nav().unload(QStringLiteral("frmBrowser"));
    }
#endif

    std::unique_ptr<FileSizeLimit> limited() const
    {
        return sizeLimit > 0 ? std::make_unique<FileSizeLimit>(sizeLimit) : nullptr;
    }

    void print(Road road)
    {
        const std::unique_ptr<FileSizeLimit> limit = road == Road::WebPrint ? nullptr : limited();
        switch (road) {
        case Road::Slides:
            printSlides();
            return;
        case Road::WebPrint:
#ifdef ZIVIREZ_TEST_BROWSER
            printPage();
#endif
            return;
        default:
            printReport(road);
        }
    }

    // What the user is told by the boxes shown from `from` on.
    QStringList toldFrom(qsizetype from) const
    {
        return env.ui->texts().mid(from);
    }
};

// What a print of chosen pages left: the pages of its file, what the user
// was told, and how many print windows refused what was asked.
struct Printout {
    QString file;
    QStringList pages;
    QStringList told;
    bool fileLeft = false;
    int refused = 0;
};

// A print on `road` through the program's own print windows into a file:
// the pages `from` .. `to` (0: every page; from -1: "Current Page", the
// preview showing page `to`), `own` of each ("How many to print?") and
// `copies` copies, collated or not, chosen in the print window, or in
// Printer Setup for the prints on the Default Printer (slides, Report,
// Batch). The batch prints 7 pages: the Type Table, High Scores 1 to 5, the
// roster; the preview's Print High Scores alone.
void printChosen(Printout& out, Road road, int from, int to, int own = 1, int copies = 1, bool collate = true)
{
    RoadWorld w(manyPeople());
    RSReport::setPrinterDialogHook({}); // the program's own print windows
    const QString pdf = w.env.path(QStringLiteral("pages.pdf"));
    const bool onSetUp = road == Road::Slides || road == Road::Batch || road == Road::Report;
    if (onSetUp)
        QVERIFY(printerSetupToFile(pdf, copies, [] { Printing::setUp(RSReport::textOutputFolder()); }, from, to,
                                   collate));
    w.own = own;
    w.highScoresOnly = road == Road::PreviewPrint;
    w.previewPage = from < 0 ? to : 0;
#ifdef ZIVIREZ_TEST_BROWSER
    PrintingBrowser::realDialog = true;
    const auto back = qScopeGuard([] { PrintingBrowser::realDialog = false; });
#endif
    PrintCheck::PrintDialogAnswer answer;
    answer.file = pdf;
    answer.copies = copies;
    answer.collate = collate;
    answer.from = std::max(0, from);
    answer.to = to;
    answer.currentPage = from < 0;
    const qsizetype told = w.env.ui->boxes.size();
    if (road == Road::Slides)
        w.printSlides({1, 2});
    else
        w.print(road);
    out.file = pdf;
    out.pages = pageNames(pdf);
    out.told = w.toldFrom(told);
    out.fileLeft = QFile::exists(pdf);
    out.refused = answer.refused;
}

} // namespace

Q_DECLARE_METATYPE(Road)

class TestPrintRoads : public QObject {
    Q_OBJECT
    // The files of the program's own that prints make in the temporary
    // folder are this test program's alone.
    QTemporaryDir m_temporary;
    TemporaryFolder m_own{m_temporary.path()};

private slots:
    // The pages chosen in the print window, or in Printer Setup for the
    // prints on the Default Printer, are the pages printed: counted through
    // the whole print (every report of a batch, one copy of it), each as
    // often as the copies say. What a window offers it honours: "Current
    // Page" is offered by the preview's Print alone.
    void pagesChosen_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<int>("from"); // 0: every page; -1: "Current Page"
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("own"); // "How many to print?"
        QTest::addColumn<int>("copies"); // in the print window
        QTest::addColumn<QStringList>("pages");
        // The batch: the Type Table (page 1), High Scores (pages 2 to 6),
        // the roster by last name (page 7).
        const QStringList all{"Type Table",    "High Scores 1", "High Scores 2", "High Scores 3",
                              "High Scores 4", "High Scores 5", "Roster"};
        QTest::newRow("batch, Choose a Printer, every page") << Road::ChosenBatch << 0 << 0 << 1 << 1 << all;
        QTest::newRow("batch, Choose a Printer, 2 to 2")
            << Road::ChosenBatch << 2 << 2 << 1 << 1 << QStringList{"High Scores 1"};
        QTest::newRow("batch, Choose a Printer, 1 to 1") << Road::ChosenBatch << 1 << 1 << 1 << 1 << QStringList{"Type Table"};
        QTest::newRow("batch, Choose a Printer, 6 to 7, 2 of each, 3 copies")
            << Road::ChosenBatch << 6 << 7 << 2 << 3
            << QStringList{"High Scores 5", "High Scores 5", "High Scores 5", "High Scores 5", "High Scores 5",
                           "High Scores 5", "Roster",        "Roster",        "Roster",        "Roster",
                           "Roster",        "Roster"};
        QTest::newRow("batch, Choose a Printer, Current Page not offered")
            << Road::ChosenBatch << -1 << 0 << 1 << 1 << QStringList{};
        QTest::newRow("batch, Printer Setup, 3 to 4") << Road::Batch << 3 << 4 << 1 << 1
                                                      << QStringList{"High Scores 2", "High Scores 3"};
        QTest::newRow("batch, Printer Setup, 2 to 2, 2 copies set up")
            << Road::Batch << 2 << 2 << 1 << 2 << QStringList{"High Scores 1", "High Scores 1"};
        QTest::newRow("the preview's Print, 2 to 3")
            << Road::PreviewPrint << 2 << 3 << 1 << 1 << QStringList{"High Scores 2", "High Scores 3"};
        QTest::newRow("the preview's Print, 5 to 5, 2 of each, 2 copies")
            << Road::PreviewPrint << 5 << 5 << 2 << 2
            << QStringList{"High Scores 5", "High Scores 5", "High Scores 5", "High Scores 5"};
        QTest::newRow("the preview's Print, Current Page (4)")
            << Road::PreviewPrint << -1 << 4 << 1 << 1 << QStringList{"High Scores 4"};
        QTest::newRow("slides, Printer Setup, 2 to 2") << Road::Slides << 2 << 2 << 1 << 1 << QStringList{"slide 2"};
        QTest::newRow("slides, Printer Setup, 1 to 2, 2 copies set up")
            << Road::Slides << 1 << 2 << 1 << 2 << QStringList{"slide 1", "slide 2", "slide 1", "slide 2"};
#ifdef ZIVIREZ_TEST_BROWSER
        QTest::newRow("the web window, 2 to 3") << Road::WebPrint << 2 << 3 << 1 << 1 << QStringList{"Page Two", "Page Three"};
#endif
    }
    void pagesChosen()
    {
        QFETCH(Road, road);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, own);
        QFETCH(int, copies);
        QFETCH(QStringList, pages);
        Printout out;
        printChosen(out, road, from, to, own, copies);
        QCOMPARE(out.pages, pages);
        if (from < 0 && road != Road::PreviewPrint)
            QCOMPARE(out.refused, 1);
    }

    // Where none of the pages chosen is in the print, nothing is written,
    // and the user is told where they were chosen; a range that is partly
    // in the print prints the pages it has.
    void pagesPastTheEnd_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("told"); // empty: nothing
        const QString none = QStringLiteral("Nothing was printed: %1 chosen in %2, and the print has %3. Print "
                                            "again with pages it has.");
        const QString setUp = QStringLiteral("File > Printer Setup...");
        const QString window = QStringLiteral("the print window");
        QTest::newRow("batch, Printer Setup, 8 to 9")
            << Road::Batch << 8 << 9 << QStringList{} << none.arg("pages 8 to 9 were", setUp, "7 pages");
        QTest::newRow("batch, Choose a Printer, 8 to 9")
            << Road::ChosenBatch << 8 << 9 << QStringList{} << none.arg("pages 8 to 9 were", window, "7 pages");
        QTest::newRow("a report, Printer Setup, 2 to 2")
            << Road::Report << 2 << 2 << QStringList{} << none.arg("page 2 was", setUp, "1 page");
        QTest::newRow("the preview's Print, 6 to 6")
            << Road::PreviewPrint << 6 << 6 << QStringList{} << none.arg("page 6 was", window, "5 pages");
        QTest::newRow("slides, Printer Setup, 3 to 3")
            << Road::Slides << 3 << 3 << QStringList{} << none.arg("page 3 was", setUp, "2 pages");
        QTest::newRow("slides, Printer Setup, 2 to 5") << Road::Slides << 2 << 5 << QStringList{"slide 2"} << QString();
#ifdef ZIVIREZ_TEST_BROWSER
        QTest::newRow("the web window, 4 to 5")
            << Road::WebPrint << 4 << 5 << QStringList{} << none.arg("pages 4 to 5 were", window, "3 pages");
        QTest::newRow("the web window, 9 to 9")
            << Road::WebPrint << 9 << 9 << QStringList{} << none.arg("page 9 was", window, "3 pages");
        QTest::newRow("the web window, 3 to 9")
            << Road::WebPrint << 3 << 9 << QStringList{"Page Three"} << QString();
#endif
    }
    void pagesPastTheEnd()
    {
        QFETCH(Road, road);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, pages);
        QFETCH(QString, told);
        Printout out;
        printChosen(out, road, from, to);
        QCOMPARE(out.pages, pages);
        QCOMPARE(out.fileLeft, !pages.isEmpty());
        QStringList expected;
#ifdef ZIVIREZ_TEST_BROWSER
        if (road == Road::WebPrint)
            expected << frmBrowser::printWarning();
#endif
        if (!told.isEmpty())
            expected << told;
        // A print into a file says what it wrote.
        if (road == Road::Slides && !pages.isEmpty())
            expected << Printing::writtenMessage(out.file, {SlideCatalogue::plainCaption(2)});
        if (road == Road::WebPrint && !pages.isEmpty())
            expected << Printing::writtenMessage(out.file, {QStringLiteral("Page One")});
        QCOMPARE(out.told, expected);
    }

    // Copies chosen with "Collate" are printed one whole copy after
    // another, without it the copies of each page together, on every road.
    void copiesInTheOrderChosen_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QStringList>("pages");
        const QStringList twoThree{"High Scores 1", "High Scores 2"};
        QTest::newRow("batch, Choose a Printer, collated")
            << Road::ChosenBatch << 2 << 3 << true << (twoThree + twoThree);
        QTest::newRow("batch, Choose a Printer, not collated")
            << Road::ChosenBatch << 2 << 3 << false
            << QStringList{"High Scores 1", "High Scores 1", "High Scores 2", "High Scores 2"};
        QTest::newRow("batch, Printer Setup, not collated")
            << Road::Batch << 3 << 4 << false
            << QStringList{"High Scores 2", "High Scores 2", "High Scores 3", "High Scores 3"};
        QTest::newRow("the preview's Print, not collated")
            << Road::PreviewPrint << 2 << 3 << false
            << QStringList{"High Scores 2", "High Scores 2", "High Scores 3", "High Scores 3"};
        QTest::newRow("slides, Printer Setup, not collated")
            << Road::Slides << 1 << 2 << false << QStringList{"slide 1", "slide 1", "slide 2", "slide 2"};
#ifdef ZIVIREZ_TEST_BROWSER
        QTest::newRow("the web window, collated")
            << Road::WebPrint << 2 << 3 << true << QStringList{"Page Two", "Page Three", "Page Two", "Page Three"};
        QTest::newRow("the web window, not collated")
            << Road::WebPrint << 2 << 3 << false << QStringList{"Page Two", "Page Two", "Page Three", "Page Three"};
#endif
    }
    void copiesInTheOrderChosen()
    {
        QFETCH(Road, road);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, collate);
        QFETCH(QStringList, pages);
        Printout out;
        printChosen(out, road, from, to, 1, 2, collate);
        QCOMPARE(out.refused, 0);
        QCOMPARE(out.pages, pages);
    }

    // A file set up in Printer Setup that can't be printed into (its folder
    // is gone with the stick it was on, the file or its folder is
    // read-only, or a folder stands under its name): one message for the
    // whole print, the same on every road, with the file, why and what to
    // do; no question whether to replace it, and nothing else of the print
    // is tried.
    void fileThatCannotBeWritten_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("fault");
        const QList<std::pair<const char*, Road>> roads{
            {"slides", Road::Slides}, {"a report", Road::Report}, {"a batch", Road::Batch}};
        for (const auto& [name, road] : roads)
            for (const char* fault : {"folder gone", "read-only folder", "read-only file", "a folder there"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, fault))) << road << QString(fault);
    }
    void fileThatCannotBeWritten()
    {
        QFETCH(Road, road);
        QFETCH(QString, fault);
        RoadWorld w;
        const QString folder = w.env.path(QStringLiteral("stick"));
        QVERIFY(QDir().mkpath(folder));
        const QString pdf = folder + QStringLiteral("/print.pdf");
        QVERIFY(printerSetupToFile(pdf));
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (fault == "folder gone") {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (fault == "a folder there") {
            QVERIFY(QDir().mkpath(pdf));
        } else if (fault == "read-only file") {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
            f.close();
            readOnly = std::make_unique<ReadOnlyFile>(pdf);
            QVERIFY(readOnly->isReadOnly());
        } else {
            readOnly = std::make_unique<ReadOnlyFile>(folder);
            QFile probe(folder + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("This file system cannot make a folder read-only for this user.");
            }
        }
        // After the first report, one that is not installed: it is not
        // tried either, so nothing is said of it.
        Global::choosers.gPrintTypesUnderStress = 1;
        w.print(road);
        const Printing::FileFault expected = fault == "folder gone"      ? Printing::FileFault::FolderGone
                                             : fault == "a folder there" ? Printing::FileFault::Folder
                                                                         : Printing::FileFault::CannotWrite;
        QCOMPARE(w.env.ui->texts(), QStringList{Printing::fileFaultMessage(pdf, expected)});
        QVERIFY(w.env.ui->texts().first().contains("File > Printer Setup..."));
        if (fault == "read-only file") {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("kept"));
        }
        // Another file set up, the same print goes into it.
        const QString other = w.env.path(QStringLiteral("other.pdf"));
        QVERIFY(printerSetupToFile(other));
        w.print(road);
        QVERIFY(pageCount(other) >= 1);
    }

    // A disk that fills up while a print is written (a stick or a share
    // nearly full), or a file that would grow past the computer's limit for
    // one file, where the printer's engine goes on as if nothing had
    // happened: the print is told as written only when its file is whole.
    // Else the user is told once for the whole print the file, why, what
    // was left there and what to do; the file that was there before is
    // kept byte for byte, nothing of the print is left beside it, and
    // nothing of it is said to be written. With room again, the same print
    // replaces the file.
    void diskThatFills_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<bool>("fullDisk"); // a small disk that fills; else a file-size limit stands in
        QTest::addColumn<bool>("earlier");  // a print is there before
        QTest::addColumn<bool>("reportForm"); // a report of many pages: the disk fills between its pages
        for (const auto& [name, road] : printRoads()) {
            QTest::newRow(qPrintable(name + ", past the size limit")) << road << false << false << false;
            QTest::newRow(qPrintable(name + ", past the size limit, over an earlier print"))
                << road << false << true << false;
            QTest::newRow(qPrintable(name + ", on a full disk, over an earlier print")) << road << true << true << false;
            if (road == Road::ChosenPrinter || road == Road::Report || road == Road::PreviewPrint)
                QTest::newRow(qPrintable(name + ", a long Report Form on a full disk, over an earlier print"))
                    << road << true << true << true;
        }
    }
    void diskThatFills()
    {
        QFETCH(Road, road);
        QFETCH(bool, fullDisk);
        QFETCH(bool, earlier);
        QFETCH(bool, reportForm);
        RoadWorld w(reportForm ? manyPeople() : PrintFixture::samplePeople());
        w.reportForm = reportForm;
        const QString folder = w.env.path(QStringLiteral("stick"));
        QVERIFY(QDir().mkpath(folder));
        if (fullDisk && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("A small disk can be made only by root.");
        const auto unmount = qScopeGuard([&] {
            if (fullDisk)
                ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
        });
        const QString pdf = folder + QStringLiteral("/print.pdf");
        const QByteArray before = earlier ? FileBytes::onePagePdf(QStringLiteral("The earlier print")) : QByteArray();
        if (earlier)
            QVERIFY(FileBytes::write(pdf, before));
        // Room for a block, not for the print.
        const QString filler = folder + QStringLiteral("/filler");
        if (fullDisk) {
            struct statvfs disk {};
            QCOMPARE(::statvfs(QFile::encodeName(folder).constData(), &disk), 0);
            QVERIFY(FileBytes::write(filler, QByteArray(qsizetype(disk.f_bavail * disk.f_bsize) - 4096, 'x')));
        }
        const bool onSetUp = road == Road::Slides || road == Road::Report || road == Road::Batch;
        if (onSetUp)
            QVERIFY(printerSetupToFile(pdf));
        else
            w.dialogFile = pdf;
        const QStringList there = entries(folder);
        w.sizeLimit = fullDisk ? 0 : 4096;
        w.print(road);
        w.sizeLimit = 0;
        QStringList told;
#ifdef ZIVIREZ_TEST_BROWSER
        if (road == Road::WebPrint)
            told << frmBrowser::printWarning();
#endif
        if (earlier && onSetUp)
            told << Printing::writeOverQuestion(pdf);
        told << Printing::unfinishedFileMessage(pdf, fullDisk ? ENOSPC : EFBIG,
                                                earlier ? Printing::WholeFile::Left::EarlierFile
                                                        : Printing::WholeFile::Left::Nothing);
        QCOMPARE(w.env.ui->texts(), told);
        QCOMPARE(entries(folder), there);
        if (earlier)
            QCOMPARE(FileBytes::read(pdf), before);

        if (fullDisk)
            QVERIFY(QFile::remove(filler));
        const qsizetype from = w.env.ui->boxes.size();
        w.print(road);
        QVERIFY2(pageCount(pdf) >= 1, qPrintable(w.toldFrom(from).join('|')));
        QVERIFY(!pdfPages(pdf).join(u'|').contains(QStringLiteral("The earlier print")));
        QCOMPARE(entries(folder), QStringList{QStringLiteral("print.pdf")});
    }

    // What stands under the file's name and can't be replaced is printed
    // into as it is: a device (a node such as /dev/null) stays that device,
    // and a file whose folder takes no new file (read-only) is written
    // itself, as before.
    void fileThatCannotBeReplaced_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("kind");
        for (const auto& [name, road] : printRoads())
            for (const char* kind : {"a device", "a file in a read-only folder"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, kind))) << road << QString(kind);
    }
    void fileThatCannotBeReplaced()
    {
        QFETCH(Road, road);
        QFETCH(QString, kind);
        RoadWorld w;
        const QString folder = w.env.path(QStringLiteral("stick"));
        QVERIFY(QDir().mkpath(folder));
        const QString pdf = folder + QStringLiteral("/print.pdf");
        const QByteArray name = QFile::encodeName(pdf);
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (kind == "a device") {
            if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("A device node can be made only by root.");
        } else {
            QVERIFY(FileBytes::write(pdf, FileBytes::onePagePdf(QStringLiteral("The earlier print"))));
            readOnly = std::make_unique<ReadOnlyFile>(folder);
            QFile probe(folder + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("This file system cannot make a folder read-only for this user.");
            }
        }
        const bool onSetUp = road == Road::Slides || road == Road::Report || road == Road::Batch;
        if (onSetUp)
            QVERIFY(printerSetupToFile(pdf));
        else
            w.dialogFile = pdf;
        w.print(road);
        const QString told = w.env.ui->texts().join(u'|');
        QVERIFY2(!told.contains(QStringLiteral("Nothing was printed")), qPrintable(told));
        readOnly.reset();
        QCOMPARE(entries(folder), QStringList{QStringLiteral("print.pdf")});
        if (kind == "a device") {
            struct stat st {};
            QCOMPARE(::lstat(name.constData(), &st), 0);
            QVERIFY(S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3));
        } else {
            QVERIFY2(pageCount(pdf) >= 1, qPrintable(told));
            QVERIFY(!pdfPages(pdf).join(u'|').contains(QStringLiteral("The earlier print")));
        }
    }

    // What stands under the print's name is printed into as it is, on
    // every road, and no check of the name opens, makes or removes
    // anything: a link to a file not yet there is followed, the print made
    // at the file it names and the link kept (Printer Setup makes and
    // removes nothing either); a pipe is opened once, by the print, and its
    // one reader gets the whole print; where nothing reads the pipe, the
    // print says so and waits for nothing.
    void whatStandsUnderTheName_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("kind");
        for (const auto& [name, road] : printRoads())
            for (const char* kind : {"a link to a missing file", "a pipe read once", "a pipe nothing reads"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, kind))) << road << QString(kind);
    }
    void whatStandsUnderTheName()
    {
        QFETCH(Road, road);
        QFETCH(QString, kind);
        RoadWorld w;
        RSReport::setPrinterDialogHook({}); // the program's own print windows
#ifdef ZIVIREZ_TEST_BROWSER
        PrintingBrowser::realDialog = true;
        const auto back = qScopeGuard([] { PrintingBrowser::realDialog = false; });
#endif
        const QString folder = w.env.path(QStringLiteral("stick"));
        QVERIFY(QDir().mkpath(folder));
        const bool link = kind.startsWith("a link");
        const QString name = folder + (link ? QStringLiteral("/dang.pdf") : QStringLiteral("/pipe.pdf"));
        const QString missing = folder + QStringLiteral("/missing.pdf");
        const QByteArray encoded = QFile::encodeName(name);
        if (link)
            QVERIFY(QFile::link(missing, name));
        else
            QCOMPARE(::mkfifo(encoded.constData(), 0666), 0);
        // As `cat pipe.pdf > got`; where nothing is to read, a reader comes
        // only to a print that would wait for one without end.
        PipeReader reader(name, std::chrono::milliseconds(kind == "a pipe read once" ? 0 : 60000));
        const bool onSetUp = road == Road::Slides || road == Road::Report || road == Road::Batch;
        QStringList asked; // by the print windows
        if (onSetUp) {
            QVERIFY(printerSetupToFile(name, &asked));
            QCOMPARE(entries(folder), link ? (QStringList{"dang.pdf"}) : (QStringList{"pipe.pdf"}));
            QVERIFY(!link || QFileInfo(name).isSymLink());
        }
        PrintCheck::PrintDialogAnswer answer;
        answer.file = name;
        w.print(road);
        asked << answer.questions;
        const QStringList told = w.env.ui->texts();
        // What stands under the name is asked about before it is taken (by
        // the print window, or before a print on the Default Printer).
        const QString question = onSetUp ? Printing::writeOverQuestion(name) : Printing::printWindowQuestion(name);
        QCOMPARE(told.contains(question), !link);
        QCOMPARE(asked, onSetUp && !link ? QStringList{Printing::printWindowQuestion(name)} : QStringList());
        const QByteArray got = reader.bytes();
        if (kind == "a pipe nothing reads") {
            QVERIFY(!reader.opened());
            QCOMPARE(told.value(told.size() - 1), Printing::noReaderMessage(name));
        } else {
            QVERIFY2(!told.join(u'|').contains(QStringLiteral("Nothing was printed")), qPrintable(told.join(u'|')));
            if (link) {
                QVERIFY(pageCount(missing) >= 1);
            } else {
                QBuffer buffer;
                buffer.setData(got);
                buffer.open(QIODevice::ReadOnly);
                QPdfDocument doc;
                doc.load(&buffer);
                QVERIFY2(doc.pageCount() >= 1, qPrintable(QString::number(got.size())));
            }
        }
        // What stood there stands there still, and nothing beside it.
        struct stat st {};
        QCOMPARE(::lstat(encoded.constData(), &st), 0);
        QVERIFY(link ? S_ISLNK(st.st_mode) : S_ISFIFO(st.st_mode));
        QCOMPARE(entries(folder), link ? (QStringList{"dang.pdf", "missing.pdf"}) : (QStringList{"pipe.pdf"}));
    }

    // As a user without root's overrides: a file that can be written, in a
    // folder that takes no new file, on a full disk. A print that needs
    // more room than the file has, a long Report Form too, keeps the file as
    // it was, byte for byte, and says that it is kept and why, on every
    // road.
    void fileWhoseFolderTakesNoNewFile_data()
    {
        QTest::addColumn<Road>("road");
        for (const auto& [name, road] : printRoads())
            QTest::newRow(qPrintable(name)) << road;
    }
    void fileWhoseFolderTakesNoNewFile()
    {
        QFETCH(Road, road);
        RoadWorld w(manyPeople());
        w.reportForm = true;
        const QString folder = w.env.path(QStringLiteral("stick"));
        const QByteArray encodedFolder = QFile::encodeName(folder);
        QVERIFY(QDir().mkpath(folder));
        if (::mount("tmpfs", encodedFolder.constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("A small disk can be made only by root.");
        const auto unmount = qScopeGuard([&] {
            ::chmod(encodedFolder.constData(), 0755);
            ::umount2(encodedFolder.constData(), MNT_DETACH);
        });
        const QString pdf = folder + QStringLiteral("/keep.pdf");
        // In one block of the disk: a print takes more.
        const QByteArray before = "The earlier print";
        QVERIFY(FileBytes::write(pdf, before));
        QCOMPARE(::chmod(QFile::encodeName(pdf).constData(), 0644), 0);
        const bool onSetUp = road == Road::Slides || road == Road::Report || road == Road::Batch;
        if (onSetUp)
            QVERIFY(printerSetupToFile(pdf));
        else
            w.dialogFile = pdf;
        struct statvfs disk {};
        QCOMPARE(::statvfs(encodedFolder.constData(), &disk), 0);
        QVERIFY(FileBytes::write(folder + QStringLiteral("/filler"), QByteArray(qsizetype(disk.f_bavail * disk.f_bsize), 'x')));
        QCOMPARE(::chmod(encodedFolder.constData(), 0555), 0);
        {
            const WithoutRootRights ordinary;
            if (!ordinary.ordinary())
                QSKIP("Root's overrides can't be set aside here.");
            QVERIFY(!FileBytes::write(folder + QStringLiteral("/probe"), "new"));
            w.print(road);
        }
        QStringList told;
#ifdef ZIVIREZ_TEST_BROWSER
        if (road == Road::WebPrint)
            told << frmBrowser::printWarning();
#endif
        if (onSetUp)
            told << Printing::writeOverQuestion(pdf);
        told << Printing::unfinishedFileMessage(pdf, ENOSPC, Printing::WholeFile::Left::EarlierFile);
        QCOMPARE(w.env.ui->texts(), told);
        QCOMPARE(FileBytes::read(pdf), before);
        QCOMPARE(entries(folder), (QStringList{"filler", "keep.pdf"}));
    }

    // The Screen Preview by keyboard: Tab goes to every button of its tool
    // bar, Ctrl+P prints, and its zoom box, page box and pages have names
    // a screen reader says.
    void previewByKeyboard()
    {
        RoadWorld w(manyPeople());
        RSReport::setPrinterDialogHook({});
        const QString pdf = w.env.path(QStringLiteral("preview.pdf"));
        PrintCheck::PrintDialogAnswer answer;
        answer.file = pdf;
        QStringList unreached, names;
        bool printedByKeys = false;
        w.onPreview = [&](QPrintPreviewDialog* preview) {
            auto* bar = preview->findChild<QToolBar*>();
            auto* view = preview->findChild<QPrintPreviewWidget*>()->findChild<QGraphicsView*>();
            QVERIFY(bar && view);
            preview->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(preview));
            view->setFocus(Qt::OtherFocusReason);
            QSet<QWidget*> reached;
            for (int i = 0; i < 40 && QApplication::focusWidget(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached << QApplication::focusWidget();
            }
            // Every button that can be used (not "Previous page" on the first).
            for (QToolButton* b : bar->findChildren<QToolButton*>())
                if (b->defaultAction() && b->isEnabled() && !reached.contains(b))
                    unreached << b->defaultAction()->text();
            auto* zoom = bar->findChild<QComboBox*>();
            for (const auto& [label, relation] : QAccessible::queryAccessibleInterface(zoom)->relations(QAccessible::Label))
                names << label->text(QAccessible::Name);
            for (QLineEdit* box : bar->findChildren<QLineEdit*>())
                if (!qobject_cast<QComboBox*>(box->parentWidget()))
                    names << QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
            names << QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name);
            QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
            printedByKeys = !preview->isVisible();
            if (preview->isVisible())
                preview->reject();
        };
        w.highScoresOnly = true;
        w.print(Road::PreviewPrint);
        QCOMPARE(unreached, QStringList{});
        QCOMPARE(names, (QStringList{"Zoom", "Page", "Pages of High Scores - Scores >="}));
        QVERIFY(printedByKeys);
        QCOMPARE(pageCount(pdf), 5);
    }

    // A road that cannot start, with no printer set up, says so and how to
    // set one up; afterwards Printer Setup takes a file as on a fresh
    // start, a slide print and a report on the Default Printer land in
    // it, and the road itself prints.
    void failedStartLeavesNothingBehind_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QStringList>("told");
        const QString blank = PrintRules::noPrinterMessage(QStringLiteral("Blank Type Table"));
        QTest::newRow("slides") << Road::Slides
                                << QStringList{"No printer is set up on this computer, so the slides could not be "
                                               "printed. Set up a printer, or print to a file: in File > Printer "
                                               "Setup... choose \"Print to File (PDF)\" and a file name, and print "
                                               "again."};
        QTest::newRow("report on the Default Printer") << Road::Report << QStringList{blank};
        QTest::newRow("batch on the Default Printer")
            << Road::Batch
            // Said once for the job, not once for each of its reports.
            << QStringList{PrintRules::noPrinterMessage("Type Table")};
        QTest::newRow("Choose a Printer") << Road::ChosenPrinter << QStringList{blank};
        QTest::newRow("the preview's Print") << Road::PreviewPrint << QStringList{blank};
#ifdef ZIVIREZ_TEST_BROWSER
        QTest::newRow("the web window's Print")
            << Road::WebPrint
            << QStringList{frmBrowser::printWarning(),
                           "No printer is set up on this computer, so the page could not be printed. Set up a "
                           "printer, or print to a file: choose \"Print to File (PDF)\" and a file name in \"Print "
                           "Web Page(s)\", and print again."};
#endif
    }
    void failedStartLeavesNothingBehind()
    {
        QFETCH(Road, road);
        QFETCH(QStringList, told);
        RoadWorld w;
        noPrinter();
        w.print(road);
        QCOMPARE(w.env.ui->texts(), told);

        const QString pdf = w.env.path(QStringLiteral("set up.pdf"));
        QVERIFY(printerSetupToFile(pdf));
        QCOMPARE(Printing::systemPrinter().outputFileName(), pdf);

        qsizetype from = w.env.ui->boxes.size();
        w.printSlides();
        QCOMPARE(pageCount(pdf), 2);
        QCOMPARE(w.toldFrom(from), QStringList{Printing::writtenMessage(pdf, {SlideCatalogue::plainCaption(1),
                                                                            SlideCatalogue::plainCaption(2)})});

        from = w.env.ui->boxes.size();
        w.env.ui->answers << Ui::Answer::Yes; // the file of the slides is replaced
        w.print(Road::Report);
        QCOMPARE(w.toldFrom(from), (QStringList{Printing::writeOverQuestion(pdf),
                                                Printing::writtenMessage(pdf, {"Blank Type Table"})}));
        QVERIFY(pdfPages(pdf).value(0).contains("Total number of people"));

        // The road itself, now with somewhere to print.
        const QString chosen = w.env.path(QStringLiteral("chosen.pdf"));
        w.dialogFile = chosen;
        const bool onSetUp = road == Road::Slides || road == Road::Report || road == Road::Batch;
        const QString out = onSetUp ? pdf : chosen;
        w.env.ui->answers << Ui::Answer::Yes;
        from = w.env.ui->boxes.size();
        w.print(road);
        QVERIFY2(pageCount(out) >= (road == Road::Batch ? 3 : 1), qPrintable(w.toldFrom(from).join('|')));
        if (road == Road::Batch)
            QCOMPARE(pdfPages(out).value(2).contains("Adams"), true);
        QVERIFY(!w.toldFrom(from).join('|').contains("No printer"));
    }

    // The printer chosen in Printer Setup (from the File menu, or from the
    // print dialog's Change Default Printer) is kept in the settings: the
    // next start prints into its file. A kept printer the computer no
    // longer has leaves the program without one, and a print says so.
    void keptPrinterAfterRestart_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("File > Printer Setup...") << "menu";
        QTest::newRow("Change Default Printer") << "print dialog";
        QTest::newRow("a printer no longer there") << "gone";
    }
    void keptPrinterAfterRestart()
    {
        QFETCH(QString, way);
        RoadWorld w;
        const QString pdf = w.env.path(QStringLiteral("kept.pdf"));
        if (way == "menu") {
            AppWindows::registerAll();
            nav().showModeless(QStringLiteral("frmReports"));
            auto* main = qobject_cast<frmReports*>(nav().loaded(QStringLiteral("frmReports")));
            QVERIFY(main);
            QVERIFY(printerSetupToFile(pdf, 1, [main] { main->mnuPrint_Click(); }));
            nav().unload(QStringLiteral("frmReports"));
        } else if (way == "print dialog") {
            nav().showModal(QStringLiteral("frmHowManyPrint"));
            auto* d = qobject_cast<frmHowManyPrint*>(nav().loaded(QStringLiteral("frmHowManyPrint")));
            QVERIFY(d);
            QVERIFY(printerSetupToFile(pdf, 1, [d] { d->cmdChangePrinter->click(); }));
            d->SSCommand2->click();
        } else {
            SettingsStore::write(Printing::kPrinterKey, QStringLiteral("Office Laser"));
        }
        if (way != "gone") {
            QSettings ini(w.env.settingsFile(), QSettings::IniFormat);
            QCOMPARE(ini.value(QStringLiteral("Defaults/PrinterFile")).toString(), pdf);
            QCOMPARE(ini.value(QStringLiteral("Defaults/PrinterName")).toString(), QString());
        }

        Printing::resetSystemPrinter(); // the next start
        Global::reset();
        const qsizetype from = w.env.ui->boxes.size();
        w.printSlides();
        w.env.ui->answers << Ui::Answer::Yes;
        w.print(Road::Report);
        if (way == "gone") {
            QCOMPARE(w.toldFrom(from), (QStringList{frmPowerPoint::noPrinterMessage(),
                                                    PrintRules::noPrinterMessage("Blank Type Table")}));
            return;
        }
        QCOMPARE(w.toldFrom(from),
                 (QStringList{Printing::writtenMessage(pdf, {SlideCatalogue::plainCaption(1), SlideCatalogue::plainCaption(2)}),
                              Printing::writeOverQuestion(pdf), Printing::writtenMessage(pdf, {"Blank Type Table"})}));
        QVERIFY(pdfPages(pdf).value(0).contains("Total number of people"));
    }

    // Copies chosen in Printer Setup or in a print window are painted into
    // the file, times those of "How many to print?".
    void copiesIntoAFile_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("pages"); // of one copy
        QTest::newRow("Default Printer, set up for 2") << Road::Report << 1 << 2 << 1;
        QTest::newRow("Default Printer, set up for 2, 3 of each") << Road::Report << 3 << 2 << 1;
        QTest::newRow("Choose a Printer, 3 chosen") << Road::ChosenPrinter << 1 << 3 << 1;
        QTest::newRow("Choose a Printer, 3 chosen, 2 of each") << Road::ChosenPrinter << 2 << 3 << 1;
        QTest::newRow("the preview's Print, 3 chosen, 2 of each") << Road::PreviewPrint << 2 << 3 << 1;
        QTest::newRow("slides, set up for 2") << Road::Slides << 1 << 2 << 2;
        // The web window's copies: tst_frmBrowser.
    }
    void copiesIntoAFile()
    {
        QFETCH(Road, road);
        QFETCH(int, own);
        QFETCH(int, chosen);
        QFETCH(int, pages);
        RoadWorld w;
        const QString pdf = w.env.path(QStringLiteral("copies.pdf"));
        const bool onSetUp = road == Road::Slides || road == Road::Report;
        if (onSetUp) {
            QVERIFY(printerSetupToFile(pdf, chosen));
        } else {
            w.dialogFile = pdf;
            w.dialogCopies = chosen;
        }
        w.own = own;
        w.print(road);
        QCOMPARE(pageCount(pdf), pages * own * chosen);
        // The count set up stays for the next print.
        if (onSetUp)
            QCOMPARE(Printing::systemPrinter().copyCount(), chosen);
    }
};

QTEST_MAIN(TestPrintRoads)
#include "tst_printroads.moc"
