// Every road that prints, on a computer without a printer, through the
// real engine, the real Printer Setup and PDF files read back: a print
// that cannot start leaves nothing behind for the prints after it.
#include "PrintFixture.h"
#include "support/PrintCheck.h"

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

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using PrintCheck::PreviewWatch;
using PrintCheck::pdfPages;

namespace {

Navigator& nav() { return Navigator::instance(); }

enum class Road { Slides, Report, Batch, ChosenPrinter, PreviewPrint, WebPrint };

// The pages a PDF file holds, or -1 when it cannot be read.
int pageCount(const QString& path)
{
    QPdfDocument doc;
    return doc.load(path) == QPdfDocument::Error::None ? doc.pageCount() : -1;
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
        p.fillRect(QRect(0, 0, w.width(), w.height()), QColor::fromHsv(k * 40, 255, 255));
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
// File menu's handler): "Print to File (PDF)", the file `pdf` and `copies`
// copies, then OK.
bool printerSetupToFile(const QString& pdf, int copies = 1, const std::function<void()>& open = [] { Printing::setUp(); })
{
    auto fake = Ui::install(nullptr); // Qt's own windows
    bool filled = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        auto* printers = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* count = dlg->findChild<QSpinBox*>(QStringLiteral("copies"));
        const int toFile = printers ? printers->findText(Printing::printToFileChoice()) : -1;
        if (toFile < 0 || !file || !count) {
            dlg->reject();
            return;
        }
        printers->setCurrentIndex(toFile);
        file->setText(pdf);
        count->setValue(copies);
        filled = true;
        dlg->accept();
    });
    open();
    Ui::install(std::move(fake));
    return filled;
}

#ifdef ZIVIREZ_TEST_BROWSER
// The web window, its printer window answered by the test: nowhere to
// print (an empty file name), or the file `pdf`.
class PrintingBrowser : public frmBrowser {
public:
    static inline QString pdf;
    static inline int copies = 1;

protected:
    std::optional<int> dbprint_ShowPrinter() override
    {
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
struct RoadWorld : PrintFixture::World {
    QString dialogFile; // what the print windows choose; empty: nothing
    int dialogCopies = 1;
    int own = 1; // "How many to print?"

    RoadWorld()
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
        nav().showModal(QStringLiteral("frmPowerPoint"));
        auto* w = qobject_cast<frmPowerPoint*>(nav().loaded(QStringLiteral("frmPowerPoint")));
        QVERIFY(w);
        w->optBW->setChecked(true);
        w->optPrint->setChecked(true);
        w->chk[1]->setChecked(true);
        w->chk[2]->setChecked(true);
        w->OKButton->click();
        if (nav().isLoaded(QStringLiteral("frmPowerPoint")))
            w->CancelButton->click();
    }

    // One print job from the print dialog, on the printer of `road`.
    void printReport(Road road)
    {
        auto& r = Global::request;
        Global::defaults.gWherePrint = road == Road::PreviewPrint ? 2 : 1;
        Global::defaults.gWhichPrint = road == Road::ChosenPrinter ? 2 : 1;
        if (road == Road::Batch) {
            auto& c = Global::choosers;
            c.gPrintTypeTable = 1;
            c.gPrintHighScores = 1;
            c.gPrintRosterByName = 1;
            r.gBatchKind = int(BatchKind::ChosenReports);
            r.gChooserId = int(ChooserId::MultipleChooser);
            r.gAudience = int(AudienceCode::OneGroup);
            Global::group.gGroupId = 2;
        } else {
            r.gChoiceCode = 23; // "Blank Type Table": a handout of the main menu
        }
        // The preview's Print, pressed once; a preview it leaves open is
        // closed.
        PreviewWatch watch([](QPrintPreviewDialog* preview, int) {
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
        f.write("<html><head><title>Page One</title></head><body><p>Page One</p></body></html>");
        f.close();
        PrintingBrowser::pdf = dialogFile;
        PrintingBrowser::copies = dialogCopies;
        nav().showModeless(QStringLiteral("frmBrowser"));
        auto* b = qobject_cast<frmBrowser*>(nav().loaded(QStringLiteral("frmBrowser")));
        QVERIFY(b);
        b->cboAddress->setEditText(QUrl::fromLocalFile(page).toString());
        b->cboAddress_KeyPress(13);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Page One"), 30000);
        QSignalSpy printed(b->brwWebBrowser, &QWebEngineView::printFinished);
        b->button(QStringLiteral("Print"))->trigger();
        if (!dialogFile.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        nav().unload(QStringLiteral("frmBrowser"));
    }
#endif

    void print(Road road)
    {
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

} // namespace

Q_DECLARE_METATYPE(Road)

class TestPrintRoads : public QObject {
    Q_OBJECT
private slots:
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
