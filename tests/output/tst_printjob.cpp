// The print dialog and the job it runs: how it opens from the print request
// and the settings, what its options give the report engine, every way out
// back to rest, the batch table, and the chooser shown again.
#include "PrintFixture.h"
#include "support/PrintCheck.h"

#include "output/OutputWindows.h"
#include "output/PrintJob.h"
#include "output/PrintRules.h"
#include "output/RSReport.h"
#include "output/RunReport.h"
#include "output/frmHowManyPrint.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "selection/frmPrintGroup.h"
#include "selection/frmWhoPrint.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using PrintCheck::PreviewWatch;
using PrintCheck::pdfPages;
using PrintFixture::World;

// Registers the missed-file record with the meta-type system, which QTest needs before a list of
// them can be a data column in missingMessage_data.
Q_DECLARE_METATYPE(PrintRules::MissedFile)

namespace {

// Every helper below reaches the navigator singleton through this, so all tests share one set of
// loaded forms and one request log.
Navigator& nav() { return Navigator::instance(); }

frmHowManyPrint* dialog()
{
    // qobject_cast yields null when no form of that name is loaded or it is not the print dialog,
    // so callers such as the preview test can tell the dialog is gone.
    return qobject_cast<frmHowManyPrint*>(nav().loaded(QStringLiteral("frmHowManyPrint")));
}

frmHowManyPrint* showDialog()
{
    // The tests dereference the result at once, so they count on the dialog still being loaded
    // when showModal returns.
    nav().showModal(QStringLiteral("frmHowManyPrint"));
    return dialog();
}

QString lastRequest()
{
    // An empty string when the navigator has recorded no request; otherwise the name of the most
    // recent one, which the job-loop tests use to see which window was asked for last.
    return nav().requests().isEmpty() ? QString() : nav().requests().last().name;
}

// A chooser for the job loop: shows itself and counts its showings.
struct TestChooser : Form {
    // Its activation counts showings and records the event-loop depth, so chooserAgainAtItsDepth
    // can tell whether a second showing came back at the same depth as the first.
    explicit TestChooser(const QString& name)
        : Form(name)
    {
    }
    void Form_Activate() override
    {
        // The order matters: the count is raised before onActivate runs, so the hook reads 1 on
        // the first showing and 2 on the second.
        ++shown;
        levels << QThread::currentThread()->loopLevel();
        if (onActivate)
            onActivate(this);
    }
    // The three fields are static and outlive any one chooser or test, so JobWorld clears them on
    // construction; otherwise counts and hooks would carry into the next test.
    inline static int shown = 0;
    inline static QList<int> levels;
    inline static std::function<void(TestChooser*)> onActivate;
};

// The print job's world: the data file of the fixture, the print dialog
// registered, recording engines unless a test runs the real one.
struct JobWorld : World {
    // Null when the world is built with recording off. Those tests must not read it, because their
    // reports go through the real engine.
    std::shared_ptr<RecordingRSReport::Log> log;
    QStringList ran; // bare names the test procedure ran

    // The defaults set here are the base every test changes. ClosePrint 1 keeps choosers from
    // reopening unless a test sets 0, WherePrint 2 opens on the screen option, WhichPrint 1 leaves
    // Choose Printer unticked, and the default form is "M".
    explicit JobWorld(bool recording = true)
    {
        OutputWindows::install();
        if (recording)
            log = RecordingRSReport::install();
        TestChooser::shown = 0;
        TestChooser::levels.clear();
        TestChooser::onActivate = {};
        // Each request for the multiple chooser gets a fresh TestChooser, so tests that expect the
        // chooser again see one they can count.
        nav().registerForm("frmMultipleChooser", [] { return new TestChooser("frmMultipleChooser"); });
        Global::defaults.gClosePrint = 1;
        Global::defaults.gWherePrint = 2;
        Global::defaults.gWhichPrint = 1;
        Global::defaults.gDefaultForm = "M";
    }
    ~JobWorld()
    {
        // Kinds 0 to 8 are cleared because a procedure registered by procedure() captures this
        // world and its `ran` list. Left in place, it would run against a destroyed world in the
        // next test.
        for (int k = 0; k <= 8; ++k)
            PrintJob::setBatchProcedure(BatchKind(k), {});
        // The factory and hooks are static engine settings. One example is the printer-window hook
        // that several tests install. Resetting them keeps one test's engine behaviour out of the
        // next.
        RSReport::setFactory({});
        RSReport::resetHooks();
    }
    // A batch procedure that runs the given reports, one after the other.
    void procedure(BatchKind kind, const QStringList& names, std::function<void(PrintJob&)> before = {})
    {
        // Registering replaces whatever procedure the kind had, so a test can call this again to
        // change what a kind runs. The lambda copies names and before but holds this by pointer.
        PrintJob::setBatchProcedure(kind, [this, names, before](PrintJob& job) {
            // `before` runs ahead of the first report, for example to point the engine at an
            // output file.
            if (before)
                before(job);
            for (const QString& n : names) {
                job.runReport(n);
                // A name is recorded after runReport returns, whatever the outcome, so `ran` lists
                // attempted reports, not written ones.
                ran << n;
            }
        });
    }
    // A report chooser job of one report on group 2.
    void groupJob(const QString& name)
    {
        // Kind 1 with chooser 1 is the report-chooser job. Audience 2 is a group, and per the
        // audience table it yields a GroupID filter on group 2.
        procedure(BatchKind::ChosenReports, {name});
        Global::request.gBatchKind = 1;
        Global::request.gChooserId = 1;
        Global::request.gAudience = 2;
        Global::group.gGroupId = 2;
    }
};

// Whether page `i` of a PDF file lies on its side.
bool pdfLandscape(const QString& path, int i)
{
    QPdfDocument doc;
    // A file that cannot be loaded reads as upright, so a missing PDF fails the landscape checks
    // instead of crashing.
    if (doc.load(path) != QPdfDocument::Error::None)
        return false;
    const QSizeF s = doc.pagePointSize(i);
    // A page is on its side only when strictly wider than tall. A 842 by 595 point page is
    // landscape, while a square page is not.
    return s.width() > s.height();
}

// The program's printer prints into `pdf` while the test runs.
struct SystemPrinterToFile {
    // Scoped redirection: the constructor points the program's printer at a PDF file and the
    // destructor puts it back, so a failing QCOMPARE that returns early still restores it. An
    // empty name leaves PDF output with no file, as batchIntoOneFile uses when a printer is chosen
    // at print time.
    explicit SystemPrinterToFile(const QString& pdf)
    {
        QPrinter& p = Printing::systemPrinter();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    }
    ~SystemPrinterToFile()
    {
        // Clears the file and returns to native output, so later tests print where the program
        // normally would.
        QPrinter& p = Printing::systemPrinter();
        p.setOutputFileName(QString());
        p.setOutputFormat(QPrinter::NativeFormat);
    }
};

void closeBox(Form* f)
{
    // sendEvent delivers the close event synchronously to the form, as the window's close box
    // would, without involving the window system.
    QCloseEvent e;
    QCoreApplication::sendEvent(f, &e);
}

QStringList lastNamesIn(const QString& text)
{
    QStringList out;
    for (const char* n : {"Adams", "Baker", "Clark", "Dunn", "Evans", "Fox"})
        if (text.contains(QString::fromLatin1(n)))
            out << QString::fromLatin1(n);
    return out;
}

} // namespace

class TestPrintJob : public QObject {
    Q_OBJECT
private slots:
    // ---- rules ----
    void audienceTable_data()
    {
        // The rows fix the audience rules. 0 filters nothing. 1 and 2 filter on the person or
        // group id, with a blank before a non-negative id ("= 12") and none before a negative one
        // ("=-7"). 3 quotes the company, doubling apostrophes ("O'Brien" gives 'O''Brien').
        // Audiences 4, 6, 7 and 8 take the " E" suffix and ask for a subtitle. Kind 0 means no
        // filter, 2 a filter, and 3 the query.
        QTest::addColumn<int>("audience");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("asks");
        QTest::newRow("none") << 0 << qint64(12) << "" << "" << 0 << "" << false;
        QTest::newRow("person 12") << 1 << qint64(12) << "" << "MBTI.PartID= 12" << 2 << "" << false;
        QTest::newRow("person 40000") << 1 << qint64(40000) << "" << "MBTI.PartID= 40000" << 2 << "" << false;
        QTest::newRow("person -7") << 1 << qint64(-7) << "" << "MBTI.PartID=-7" << 2 << "" << false;
        QTest::newRow("group -3") << 2 << qint64(-3) << "" << "MBTI.GroupID=-3" << 2 << "" << false;
        QTest::newRow("company O'Brien") << 3 << qint64(0) << "O'Brien" << "CompanyG.Company='O''Brien'" << 2 << " C"
                                         << false;
        QTest::newRow("company empty") << 3 << qint64(0) << "" << "CompanyG.Company=''" << 2 << " C" << false;
        QTest::newRow("everyone") << 4 << qint64(0) << "" << "" << 0 << " E" << true;
        QTest::newRow("chosen groups") << 6 << qint64(0) << "" << "PrintGroup = .T." << 2 << " E" << true;
        QTest::newRow("chosen people") << 7 << qint64(0) << "" << "PrintIndividual = .T." << 2 << " E" << true;
        QTest::newRow("query") << 8 << qint64(0) << "" << "" << 3 << " E" << true;
    }
    // The same id is passed as both person id and group id, so each row shows the audience alone
    // choosing which one reaches the filter.
    void audienceTable()
    {
        QFETCH(int, audience);
        QFETCH(qint64, id);
        QFETCH(QString, company);
        QFETCH(QString, filter);
        QFETCH(int, kind);
        QFETCH(QString, suffix);
        QFETCH(bool, asks);
        QCOMPARE(PrintRules::recordFilter(audience, id, id, company), filter);
        QCOMPARE(PrintRules::filterKind(audience), kind);
        QCOMPARE(PrintRules::audienceSuffix(audience), suffix);
        QCOMPARE(PrintRules::asksSubtitle(audience), asks);
    }

    // ---- the dialog opening ----
    // What the user is told when a report could not be printed.
    void printFailedMessage_data()
    {
        // A named printer gets a short message. No printer and no file gets instructions for
        // printing to a file. When a file is set, the file's fault is reported whether or not a
        // printer is named.
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer set up")
            << "" << ""
            << "No printer is set up on this computer, so the report \"Type Table Percents\" could not be printed. "
               "Set up a printer, or print to a file: in File > Printer Setup... choose \"Print to File (PDF)\" and a "
               "file name, or choose \"Choose a Printer\" and then \"Print to File (PDF)\", or \"Text File\" where "
               "it is offered, and print again.";
        QTest::newRow("a named printer")
            << "Office Laser" << ""
            << "The printer \"Office Laser\" could not print the report \"Type Table Percents\".";
        // A file: the same words for every report, the file's fault told.
        const QString gone = "/no such folder/out.pdf";
        QTest::newRow("a named printer into a file")
            << "Office Laser" << gone << Printing::fileFaultMessage(gone, Printing::FileFault::FolderGone);
        QTest::newRow("a file") << "" << gone << Printing::fileFaultMessage(gone, Printing::FileFault::FolderGone);
    }
    // The report name is the same in every row, so only printer and file decide which message is
    // built.
    void printFailedMessage()
    {
        QFETCH(QString, printer);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QCOMPARE(PrintRules::printFailedMessage(printer, file, "Type Table Percents"), message);
    }

    void opening_data()
    {
        // The rows show what decides the opening state. WherePrint 1, 2 and 3 pick printer, screen
        // and text, and 0 or 9 fall back to screen. The text option is visible only for choice
        // codes 6 and 125 or a one-day design. Choose Printer is ticked for WhichPrint 0 and 2.
        // Form M and Color are hidden for kinds 3 and 4. The handouts row ticks Form M from the
        // default form even with the group flag false.
        QTest::addColumn<int>("wherePrint");
        QTest::addColumn<int>("whichPrint");
        QTest::addColumn<int>("choiceCode");
        QTest::addColumn<int>("oneDay");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("chooser");
        QTest::addColumn<bool>("formMPeople");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("textShown");
        QTest::addColumn<bool>("formMShown");
        QTest::addColumn<bool>("formMTicked");
        QTest::addColumn<bool>("colorShown");
        QTest::addColumn<bool>("choosePrinter");
        QTest::newRow("screen, menu report") << 2 << 1 << 1 << 0 << 0 << 0 << false << "optScreen" << "&Preview"
                                             << "note12.ico" << false << true << false << true << false;
        QTest::newRow("printer, choose") << 1 << 2 << 1 << 0 << 0 << 0 << true << "optPrinter" << "&Print"
                                         << "print1.bmp" << false << true << true << true << true;
        QTest::newRow("text file hidden but selected") << 3 << 1 << 1 << 0 << 0 << 0 << false << "optText" << "&Text"
                                                       << "note12.ico" << false << true << false << true << false;
        QTest::newRow("code 6 offers text") << 3 << 1 << 6 << 0 << 0 << 0 << false << "optText" << "&Text"
                                            << "note12.ico" << true << true << false << true << false;
        QTest::newRow("code 125 offers text") << 2 << 1 << 125 << 0 << 0 << 0 << false << "optScreen" << "&Preview"
                                              << "note12.ico" << true << true << false << true << false;
        QTest::newRow("code 126 does not") << 2 << 1 << 126 << 0 << 0 << 0 << false << "optScreen" << "&Preview"
                                           << "note12.ico" << false << true << false << true << false;
        QTest::newRow("one-day design") << 2 << 1 << 0 << 1 << 0 << 0 << false << "optScreen" << "&Preview"
                                        << "note12.ico" << true << true << false << true << false;
        QTest::newRow("WherePrint 0: screen") << 0 << 0 << 1 << 0 << 0 << 0 << false << "optScreen" << "&Preview"
                                              << "note12.ico" << false << true << false << true << true;
        QTest::newRow("WherePrint 9: screen") << 9 << 1 << 1 << 0 << 0 << 0 << false << "optScreen" << "&Preview"
                                              << "note12.ico" << false << true << false << true << false;
        QTest::newRow("handouts, default form M") << 2 << 1 << 0 << 0 << 2 << 2 << false << "optScreen" << "&Preview"
                                                  << "note12.ico" << false << true << true << true << false;
        QTest::newRow("trainer tips") << 2 << 1 << 0 << 0 << 3 << 3 << true << "optScreen" << "&Preview"
                                      << "note12.ico" << false << false << true << false << false;
        QTest::newRow("workshop items") << 2 << 1 << 0 << 0 << 4 << 4 << false << "optScreen" << "&Preview"
                                        << "note12.ico" << false << false << false << false << false;
        QTest::newRow("couple reports") << 1 << 1 << 0 << 0 << 5 << 6 << false << "optPrinter" << "&Print"
                                        << "print1.bmp" << false << true << false << true << false;
    }
    void opening()
    {
        QFETCH(int, wherePrint);
        QFETCH(int, whichPrint);
        QFETCH(int, choiceCode);
        QFETCH(int, oneDay);
        QFETCH(int, kind);
        QFETCH(int, chooser);
        QFETCH(bool, formMPeople);
        // Each row starts from JobWorld's defaults and then overrides only the settings it varies.
        JobWorld w;
        Global::defaults.gWherePrint = wherePrint;
        Global::defaults.gWhichPrint = whichPrint;
        Global::request.gChoiceCode = choiceCode;
        Global::request.gOneDayIntro = oneDay;
        Global::request.gBatchKind = kind;
        Global::request.gChooserId = chooser;
        Global::group.gFormMPeople = formMPeople;
        // A non-empty colour prefix is planted first so the check below proves that opening the
        // dialog clears it.
        Global::printDialog.gColorPrefix = "C";
        auto* d = showDialog();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QString("Printing Options"));
        QString checked;
        for (QRadioButton* b : {d->optPrinter, d->optScreen, d->optText})
            if (b->isChecked())
                checked = b->objectName();
        QTEST(checked, "checked");
        QTEST(d->SSCommand1->text(), "caption");
        QTEST(d->SSCommand1->property("picture").toString(), "picture");
        QVERIFY(!d->SSCommand1->icon().isNull());
        // The copies frame is disabled only while the text destination is selected.
        QCOMPARE(d->Frame4->isEnabled(), checked != "optText");
        QTEST(d->optText->isVisibleTo(d), "textShown");
        QTEST(d->chkFormM->isVisibleTo(d), "formMShown");
        QTEST(d->chkFormM->isChecked(), "formMTicked");
        QTEST(d->chkColor->isVisibleTo(d), "colorShown");
        QVERIFY(!d->chkColor->isChecked());
        QTEST(d->optChoosePrinter->isChecked(), "choosePrinter");
        // Opening resets both the visible count and the shared counter to 1, whatever an earlier
        // job left.
        QCOMPARE(d->Text1->text(), QString("1"));
        QCOMPARE(Global::printDialog.gCopiesCount, 1);
        QCOMPARE(Global::printDialog.gColorPrefix, QString());
        QCOMPARE(d->cmdChangePrinter->text(), QString("Chan&ge Default Printer"));
        // A screen reader reads the caption without blanks around it.
        QCOMPARE(QAccessible::queryAccessibleInterface(d->cmdChangePrinter)->text(QAccessible::Name),
                 QString("Change Default Printer"));
        // Activate set the engine's base.
        QCOMPARE(d->engine().DataSource(), QString("Velsmark ZiviRez"));
        // The test expects the folder to end in "/Reports", not a full path, because the program
        // folder differs between machines.
        QVERIFY(d->engine().ReportFolder().endsWith("/Reports"));
    }

    // The destination options as the user clicks them.
    void destinationClicks()
    {
        // Clicking the hidden text option still runs its handler, so the caption and frame follow
        // it even though the user cannot see it.
        JobWorld w;
        auto* d = showDialog();
        d->optPrinter->click();
        QCOMPARE(d->SSCommand1->text(), QString("&Print"));
        QCOMPARE(d->SSCommand1->property("picture").toString(), QString("print1.bmp"));
        QVERIFY(d->Frame4->isEnabled());
        d->optText->click(); // hidden, but its handler is the same
        QCOMPARE(d->SSCommand1->text(), QString("&Text"));
        QVERIFY(!d->Frame4->isEnabled());
        d->optScreen->click();
        QCOMPARE(d->SSCommand1->text(), QString("&Preview"));
        QCOMPARE(d->SSCommand1->property("picture").toString(), QString("note12.ico"));
        QVERIFY(d->Frame4->isEnabled());
    }

    // The spinner counts from its own counter, 1 to 999.
    void spinner()
    {
        // The arrows step from the shared counter, not from the text box. With the box showing 7
        // and the counter at 1, up gives 2. Down at 1 stays at 1, and from 998 two ups stop at
        // 999. Text typed into the box is left as typed, even 1500.
        JobWorld w;
        auto* d = showDialog();
        d->CSSpin1->downArrow()->click();
        QCOMPARE(d->Text1->text(), QString("1"));
        d->Text1->setText("7");
        d->CSSpin1->upArrow()->click();
        QCOMPARE(d->Text1->text(), QString("2"));
        Global::printDialog.gCopiesCount = 998;
        d->CSSpin1->upArrow()->click();
        d->CSSpin1->upArrow()->click();
        QCOMPARE(d->Text1->text(), QString("999"));
        d->CSSpin1->downArrow()->click();
        QCOMPARE(d->Text1->text(), QString("998"));
        d->Text1->setText("1500"); // typed: the dialog leaves it
        QCOMPARE(d->Text1->text(), QString("1500"));
        QCOMPARE(d->CSSpin1->toolTip(), QString("How many copies?"));
    }

    // The printer set-up changes none of the dialog's options.
    void printerSetupKeepsOptions()
    {
        // Options are read before and after the printer set-up so any field the set-up changed
        // would show. printerSetups counts calls to the test UI's set-up.
        JobWorld w;
        auto* d = showDialog();
        d->optPrinter->click();
        d->optChoosePrinter->setChecked(true);
        d->chkColor->setChecked(true);
        d->Text1->setText("4");
        const PrintOptions before = d->options();
        d->cmdChangePrinter->click();
        QCOMPARE(w.env.ui->printerSetups, 1);
        const PrintOptions after = d->options();
        QCOMPARE(after.copies, before.copies);
        QVERIFY(after.destination == before.destination);
        QCOMPARE(after.choosePrinter, before.choosePrinter);
        QCOMPARE(after.color, before.color);
        QCOMPARE(after.formM, before.formM);
        QCOMPARE(d->SSCommand1->text(), QString("&Print"));
        // The dialog stays loaded, so the set-up does not end the job.
        QVERIFY(nav().isLoaded("frmHowManyPrint"));
    }

    // ---- the run ----
    void copies_data()
    {
        // Accepted counts are whole numbers from 1 to 999, with surrounding blanks trimmed (" 7 "
        // gives 7). Letters, empty text, 0, negatives, 1000, twelve digits, trailing letters and
        // decimals are all refused.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("copies"); // 0: refused
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("blanks around 7") << " 7 " << 7;
        QTest::newRow("999") << "999" << 999;
        QTest::newRow("letters") << "two" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("-1") << "-1" << 0;
        QTest::newRow("1000") << "1000" << 0;
        QTest::newRow("twelve digits") << "123456789012" << 0;
        QTest::newRow("7a") << "7a" << 0;
        QTest::newRow("1.5") << "1.5" << 0;
    }
    void copies()
    {
        QFETCH(QString, typed);
        QFETCH(int, copies);
        JobWorld w;
        w.procedure(BatchKind::Single, {"Alpha"});
        // Audience 4 would prompt for a subtitle, so the refused rows show the copies check comes
        // first: only the copies message is shown and the audience is left untouched.
        Global::request.gAudience = 4; // would ask for a subtitle
        Global::request.gChoiceCode = 107;
        auto* d = showDialog();
        d->Text1->setText(typed);
        d->SSCommand1->click();
        if (copies == 0) {
            QCOMPARE(w.env.ui->texts(), QStringList{PrintJob::kCopiesMessage});
            QVERIFY(w.log->isEmpty());
            QVERIFY(nav().isLoaded("frmHowManyPrint"));
            QCOMPARE(Global::request.gAudience, 4);
            // No hourglass appears on refusal, so the pointer changes only once the run is under
            // way.
            QVERIFY(w.env.ui->pointerLog.indexOf(Ui::Pointer::Hourglass) < 0);
        } else {
            QCOMPARE(w.log->size(), 1);
            QCOMPARE(w.log->at(0).CopyCount, copies);
            // An accepted count is stored back into the shared counter as well as given to the
            // engine.
            QCOMPARE(Global::printDialog.gCopiesCount, copies);
            QVERIFY(!nav().isLoaded("frmHowManyPrint"));
        }
    }

    // The options and the request, as the engine gets them.
    void optionsToEngine()
    {
        // Two reports run, so the log shows that every report of the job gets the same options.
        // The settings are person 40000, a printer with Choose Printer ticked, Color and Form M
        // ticked, and 3 copies.
        JobWorld w;
        w.procedure(BatchKind::Single, {"Alpha", "Beta"});
        Global::request.gChoiceCode = 1;
        Global::request.gAudience = 1;
        Global::request.gPartId = 40000;
        Global::request.gReportSubtitle = "From the audience window";
        Global::defaults.gWhichPrint = 2;
        auto* d = showDialog();
        d->optPrinter->click();
        d->chkColor->setChecked(true);
        d->chkFormM->setChecked(true);
        d->Text1->setText("3");
        d->SSCommand1->click();
        QCOMPARE(w.log->size(), 2);
        const RSReportProperties& p = w.log->at(0);
        // The report folder and data file carry a trailing slash; the second folder does not.
        const QString reports = Paths::inProgramFolder("Reports") + "/";
        QCOMPARE(p.ReportFile, QString("Alpha.RSW"));
        QCOMPARE(p.ReportBaseName, QString("Alpha"));
        QCOMPARE(p.RunAction, 1);
        QCOMPARE(p.ReportFolder, reports);
        QCOMPARE(p.DataFile, reports);
        QCOMPARE(p.SecondFolder, Paths::inProgramFolder("Reports"));
        QCOMPARE(p.DataSource, QString("Velsmark ZiviRez"));
        // The engine numbers destinations its own way: the printer option arrives as 2 here, and
        // the text option below arrives as 3.
        QCOMPARE(p.Destination, 2);
        // "?" is what the engine gets while WhichPrint is 2, in both jobs here.
        QCOMPARE(p.PrinterChoice, QString("?"));
        QCOMPARE(p.CopyCount, 3);
        QCOMPARE(p.RecordFilter, QString("MBTI.PartID= 40000"));
        QCOMPARE(p.FilterKind, 2);
        // A person audience does not prompt, so the title comes from the subtitle already in the
        // request.
        QCOMPARE(p.ReportVariables.value(0), QString("Title=From the audience window"));
        QCOMPARE(w.log->at(1).ReportFile, QString("Beta.RSW"));
        QCOMPARE(Global::printDialog.gColorPrefix, QString("C"));
        QCOMPARE(Global::printDialog.gFormMPrefix, QString("M"));
        // Audience 1 has an empty suffix, as in the audience table.
        QCOMPARE(Global::printDialog.gReportSuffix, QString());
        QCOMPARE(w.env.ui->boxes.size(), 0);
        // The hourglass is shown during the run and the pointer is back to default at the end.
        QCOMPARE(w.env.ui->pointerLog.last(), Ui::Pointer::Default);
        QVERIFY(w.env.ui->pointerLog.contains(Ui::Pointer::Hourglass));

        // The next job: Form M unticked keeps the prefix; Color unticked
        // gives none; the hidden text option, selected, is the destination.
        w.log->clear();
        // The first run left the request at rest, so the audience, person id and subtitle set
        // above no longer apply. The filter and title checks below depend on that.
        Global::request.gChoiceCode = 2;
        Global::defaults.gWherePrint = 3;
        d = showDialog();
        d->chkFormM->setChecked(false);
        QVERIFY(!d->optText->isVisibleTo(d));
        d->SSCommand1->click();
        QCOMPARE(w.log->size(), 2);
        QCOMPARE(w.log->at(0).Destination, 3);
        QCOMPARE(w.log->at(0).PrinterChoice, QString("?"));
        QCOMPARE(Global::printDialog.gFormMPrefix, QString("M"));
        QCOMPARE(Global::printDialog.gColorPrefix, QString());
        // A job for nobody in particular carries no earlier subtitle.
        QCOMPARE(w.log->at(0).ReportVariables.value(0), QString("Title="));
        QCOMPARE(w.log->at(0).FilterKind, 0);
        QCOMPARE(w.log->at(0).RecordFilter, QString());
    }

    // The subtitle prompt of the audiences for many people.
    void subtitle_data()
    {
        // A cancelled prompt gives an empty title but the suffix still follows the audience. The
        // company audience never prompts, so its queued answer goes unused.
        QTest::addColumn<int>("audience");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("everyone (Print This List)") << 4 << true << "Title=Spring Retreat" << " E";
        QTest::newRow("chosen people, cancelled") << 7 << false << "Title=" << " E";
        QTest::newRow("query") << 8 << true << "Title=Spring Retreat" << " E";
        QTest::newRow("company: no prompt") << 3 << true << "Title=" << " C";
    }
    // The input queue supplies the prompt's answer. The cancelled row queues nullopt, and the
    // company row's answer is never taken.
    void subtitle()
    {
        QFETCH(int, audience);
        QFETCH(bool, answered);
        JobWorld w;
        w.procedure(BatchKind::Single, {"Company Listing"});
        Global::request.gChoiceCode = 107;
        Global::request.gAudience = audience;
        if (answered)
            w.env.ui->inputs << QString("Spring Retreat");
        else
            w.env.ui->inputs << std::nullopt;
        showDialog()->SSCommand1->click();
        QCOMPARE(w.log->size(), 1);
        QTEST(w.log->at(0).ReportVariables.value(0), "title");
        QTEST(Global::printDialog.gReportSuffix, "suffix");
        // Whether a prompt box appears follows PrintRules::asksSubtitle. Its title is the
        // program's name and its default text is empty.
        if (PrintRules::asksSubtitle(audience)) {
            QCOMPARE(w.env.ui->boxes.size(), 1);
            QVERIFY(w.env.ui->boxes[0].isInput);
            QCOMPARE(w.env.ui->boxes[0].text, QString("What subtitle would you like for these reports?"));
            QCOMPARE(w.env.ui->boxes[0].title, QString("The Velsmark ZiviRez"));
            QCOMPARE(w.env.ui->boxes[0].defaultText, QString());
        } else {
            QCOMPARE(w.env.ui->boxes.size(), 0);
        }
    }

    // Every way out of the dialog leaves the request at rest.
    void restAfterEveryExit_data()
    {
        // Three ways of cancelling and three runs. The runs differ only in the default form,
        // including a lower-case "m".
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("defaultForm");
        QTest::newRow("Cancel") << "Cancel" << "M";
        QTest::newRow("close box") << "close box" << "M";
        QTest::newRow("Escape") << "Escape" << "M";
        QTest::newRow("run, default form M") << "run" << "M";
        QTest::newRow("run, default form G") << "run" << "G";
        QTest::newRow("run, default form m") << "run" << "m";
    }
    // Kind 2 with chooser 2 is a handouts job. ClosePrint stays 1, so no chooser should be
    // requested after it.
    void restAfterEveryExit()
    {
        QFETCH(QString, way);
        QFETCH(QString, defaultForm);
        JobWorld w;
        w.procedure(BatchKind::Handouts, {"Handout"});
        Global::defaults.gDefaultForm = defaultForm;
        auto& r = Global::request;
        r.gBatchKind = 2;
        r.gChooserId = 2;
        r.gAudience = 2;
        r.gChoiceCode = 0;
        r.gHalfDayIntro = 1;
        // The Form M flag is set to the opposite of what a run would leave, so a reset is
        // observable. After a run it equals defaultForm == "M", which is exact and case-sensitive,
        // so "m" yields false. A cancel leaves the flag as set here.
        Global::group.gFormMPeople = defaultForm != "M";
        auto* d = showDialog();
        if (way == "Cancel")
            d->SSCommand2->click();
        else if (way == "close box")
            closeBox(d);
        else if (way == "Escape")
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->SSCommand1->click();
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
        QVERIFY(PrintRequestRest::atRest());
        QCOMPARE(w.log->size(), way == "run" ? 1 : 0);
        if (way == "run")
            QCOMPARE(Global::group.gFormMPeople, defaultForm == "M");
        else
            QCOMPARE(Global::group.gFormMPeople, defaultForm != "M");
        // The dialog is the last window requested, so no exit asked for another one.
        QCOMPARE(lastRequest(), QString("frmHowManyPrint"));
    }

    // While its job shows the preview the dialog does nothing: its
    // buttons and close box, activated by a tool that can reach them past
    // the modal preview, neither end the job under the run nor start a
    // second one. When the preview closes the job ends at rest.
    void nothingActsWhilePreviewing_data()
    {
        // Each way out is tried alone, and then all together in the last row.
        QTest::addColumn<QString>("way");
        for (const char* way : {"Cancel", "main button", "close box", "Escape", "printer set-up", "all of them"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    // The real engine is used so a print preview actually opens and runs its own modal loop while
    // the job is under way.
    void nothingActsWhilePreviewing()
    {
        QFETCH(QString, way);
        JobWorld w(false);
        w.groupJob("MBTI Results By Last Name");
        // QPointer becomes null if the dialog is deleted during the preview. The later steps check
        // it before touching the dialog.
        QPointer<frmHowManyPrint> d = showDialog();
        QVERIFY(d);
        // The preview opens over the dialog, as the user's active window.
        d->activateWindow();
        // Waits until the window system reports the dialog active, so the preview opens over the
        // user's active window.
        QVERIFY(QTest::qWaitForWindowActive(d));
        bool stayedThrough = false;
        PreviewWatch watch([&](QPrintPreviewDialog* preview, int n) {
            // A second preview would mean a click started another job. It is rejected at once so
            // the test cannot hang, and watch.seen() then reports 2.
            if (n > 1) { // a second run: closed at once
                QTimer::singleShot(0, preview, &QDialog::reject);
                return;
            }
            const bool all = way == "all of them";
            if (all || way == "Cancel")
                d->SSCommand2->click();
            if (all || way == "main button")
                d->SSCommand1->animateClick();
            if ((all || way == "close box") && d)
                closeBox(d);
            if ((all || way == "Escape") && d)
                QTest::keyClick(d, Qt::Key_Escape);
            if ((all || way == "printer set-up") && d)
                d->cmdChangePrinter->click();
            // The preview closes a while later, its loop having turned.
            QTimer::singleShot(300, preview, [&, preview] {
                stayedThrough = d && dialog() == d && d->isVisible();
                preview->reject();
            });
        });
        d->SSCommand1->click();
        // Exactly one preview, one report run, no printer set-up, no message and no chooser shown:
        // none of the clicks took effect.
        QCOMPARE(watch.seen(), 1);
        QVERIFY(stayedThrough);
        QCOMPARE(w.ran, QStringList{"MBTI Results By Last Name"});
        QCOMPARE(w.env.ui->printerSetups, 0);
        QCOMPARE(w.env.ui->texts(), QStringList{});
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
        QVERIFY(PrintRequestRest::atRest());
        QCOMPARE(TestChooser::shown, 0);
    }

    // A kind without a procedure says so and ends at rest; the single
    // report's procedure comes later.
    void kindNotAvailable_data()
    {
        // Only the single-report kind is listed. With no procedure registered, it gets the
        // not-available message.
        QTest::addColumn<int>("kind");
        QTest::newRow("single report") << 0;
    }
    void kindNotAvailable()
    {
        QFETCH(int, kind);
        JobWorld w;
        Global::request.gBatchKind = kind;
        // The only row is kind 0, which takes choice code 12.
        Global::request.gChoiceCode = kind == 0 ? 12 : 0;
        showDialog()->SSCommand1->click();
        QCOMPARE(w.env.ui->texts(), QStringList{"This printing is not available in this version of the program yet."});
        QVERIFY(w.log->isEmpty());
        QVERIFY(PrintRequestRest::atRest());
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }

    // A batch of three with one definition missing: the other two run, and
    // one message at the end names what is missing and where it was sought.
    void batchWithMissingDefinition()
    {
        JobWorld w;
        bool wrote = false;
        // The procedure itself sets the batch kind back to 0 after its reports. The test still
        // expects the request at rest afterwards.
        PrintJob::setBatchProcedure(BatchKind::Handouts, [&](PrintJob& job) {
            for (const char* n : {"One", "Two", "Three"})
                job.runReport(QString::fromLatin1(n));
            wrote = job.wroteAny();
            Global::request.gBatchKind = 0;
        });
        // Only "Two" is reported missing. The other two reports run and are logged, so wroteAny is
        // true.
        RecordingRSReport::setMissingNames({"Two"});
        Global::request.gBatchKind = 2;
        Global::request.gChooserId = 2;
        showDialog()->SSCommand1->click();
        QCOMPARE(w.log->size(), 3);
        QVERIFY(wrote);
        QCOMPARE(w.env.ui->boxes.size(), 1);
        // The missing report came from no chooser item, so the message uses the item-less wording,
        // after the common intro and a blank line.
        QCOMPARE(w.env.ui->boxes[0].text,
                 QString("Some of what you asked for was not printed because it is not installed:\n\nThe report "
                         "definition \"Two.RSW\" is not installed. The program looked for it in the folder \"%1\".")
                     .arg(Paths::inProgramFolder("Reports")));
        QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::Exclamation);
        QVERIFY(PrintRequestRest::atRest());
    }

    // The one message at the end of a job says everything that happened:
    // what went into a file (the preview's Print too), what is not
    // installed, and what a cancel left unprinted, unless the cancel took
    // the whole print.
    void endMessage_data()
    {
        // Each expected text is split on '|' into separate messages. A lone "%1" is the question
        // about writing over the file; otherwise %1 and %2 become the PDF path and the reports
        // folder. An empty string means no message at all.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("told"); // %1: the file, %2: the reports folder
        const QString missing = "Some of what you asked for was not printed because it is not installed:\n\nTeam "
                                "Type Profile: the report definition \"Team Profile.RSW\" was not found in the folder "
                                "\"%2\".";
        QTest::newRow("printer window cancelled after a missing item")
            << "cancel" << missing + "\n\nSome of what you asked for was not printed because the print was "
                                     "cancelled:\n\nType Table With Numbers\nAll Rosters: Sorted by Name";
        QTest::newRow("printer window cancelled, nothing else") << "cancel, all installed" << "";
        QTest::newRow("file kept after a missing item")
            << "keep the file" << "%1|" + missing + "\n\nSome of what you asked for was not printed because the print "
                                                    "was cancelled:\n\nType Table With Numbers\nAll Rosters: Sorted by Name";
        QTest::newRow("the preview's Print into a file") << "preview, printed" << "\"Type Table\" was written to the "
                                                                                  "file \"%1\".";
        QTest::newRow("the preview closed") << "preview, closed" << "";
    }
    // Real engine and printer. Each row decides which reports are ticked, whether the printer
    // window is accepted, and where output goes.
    void endMessage()
    {
        QFETCH(QString, how);
        QFETCH(QString, told);
        JobWorld w(false);
        const QString pdf = w.env.path("end.pdf");
        const bool preview = how.startsWith("preview");
        std::optional<SystemPrinterToFile> toFile;
        // An existing file makes the program's printer ask before writing over it. The queued No
        // answer keeps the file, so the rest of the batch is reported as cancelled.
        if (how == "keep the file") {
            toFile.emplace(pdf);
            QFile earlier(pdf);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier print");
            earlier.close();
            w.env.ui->answers << Ui::Answer::No;
        }
        // The hook returns the value of `preview`, so the printer window is accepted only in the
        // preview rows and cancelled in all others.
        RSReport::setPrinterDialogHook([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return preview; // the batch's printer window is cancelled
        });
        PreviewWatch watch([&](QPrintPreviewDialog* p, int) {
            // Triggering the preview's Print action prints into the hooked PDF file. The preview
            // is then rejected if printing left it open.
            if (how == "preview, printed")
                for (QAction* a : p->findChildren<QAction*>())
                    if (a->text() == "Print")
                        a->trigger();
            if (p->isVisible())
                p->reject();
        });
        // Preview rows go to the screen and the others to the printer. The keep-the-file row uses
        // the program's printer (WhichPrint 1), redirected into the PDF; the rest choose a printer
        // at print time (WhichPrint 2).
        Global::defaults.gWherePrint = preview ? 2 : 1;
        Global::defaults.gWhichPrint = how == "keep the file" ? 1 : 2;
        auto& c = Global::choosers;
        // Team Profile is ticked only in rows whose expected message names it as not installed.
        // The roster is ticked only in the rows that print, where the cancel leaves it unprinted.
        c.gPrintTeamProfile = how == "cancel, all installed" || preview ? 0 : 1;
        c.gPrintTypeTable = 1;
        c.gPrintRosterByName = preview ? 0 : 1;
        Global::request.gBatchKind = 1;
        Global::request.gChooserId = 1;
        Global::request.gAudience = 2;
        Global::group.gGroupId = 2;
        showDialog()->SSCommand1->click();
        QStringList expected;
        if (!told.isEmpty())
            for (const QString& t : told.split('|'))
                expected << (t == "%1" ? Printing::writeOverQuestion(pdf) : QString(t).replace("%1", pdf).replace("%2", Paths::inProgramFolder("Reports")));
        QCOMPARE(w.env.ui->texts(), expected);
        QVERIFY(PrintRequestRest::atRest());
    }

    // A batch's previews go by the items ticked in the chooser, not by
    // the files run for them ("Type Table E", "MMBTI Results by Last
    // Name"); the print window of a preview proposes a PDF file of that
    // name in the data folder.
    void previewsGoByTheirItems()
    {
        // Form M ticked and audience "everyone" would change the file names a run uses. The checks
        // below show the previews are still titled by the chooser items' captions.
        JobWorld w(false);
        // The data folder is set so the file name the print window proposes can be compared
        // exactly.
        Global::defaults.gDataPath = w.env.path("data") + "/";
        Global::defaults.gWherePrint = 2;
        Global::group.gFormMPeople = true; // Form M ticked
        auto& c = Global::choosers;
        c.gPrintTypeTable = 1;
        c.gPrintRosterByName = 1;
        Global::request.gBatchKind = 1;
        Global::request.gChooserId = 1;
        Global::request.gAudience = 4; // everyone
        w.env.ui->inputs << QString("Spring Retreat");
        QStringList titles;
        QString proposed;
        PreviewWatch watch([&](QPrintPreviewDialog* p, int n) {
            titles << p->windowTitle();
            if (n == 1) {
                // The preview's Print opens the print window: read its
                // file box and cancel it.
                QTimer::singleShot(0, [&] {
                    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    if (auto* file = dlg ? dlg->findChild<QLineEdit*>("filename") : nullptr)
                        proposed = file->text();
                    if (dlg && dlg != p)
                        dlg->reject();
                });
                for (QAction* a : p->findChildren<QAction*>())
                    if (a->text() == "Print")
                        a->trigger();
            }
            // Every preview is closed after its title is recorded, so nothing is printed.
            p->reject();
        });
        showDialog()->SSCommand1->click();
        QCOMPARE(titles, (QStringList{"Type Table With Numbers", "All Rosters: Sorted by Name"}));
        QCOMPARE(proposed, w.env.path("data/Type Table With Numbers.pdf"));
        // The only message is the subtitle prompt. Nothing was printed, so there is no file to
        // report.
        QCOMPARE(w.env.ui->texts(), QStringList{PrintJob::kSubtitlePrompt}); // nothing printed, nothing to tell
    }

    // A batch of three ticked reports printed to a file, on a printer chosen
    // at print time or on the program's printer set up to print into a file:
    // every report is in the one file, in the batch's order, each from a new
    // page and in its own orientation, and the end of the job says where.
    void batchIntoOneFile_data()
    {
        QTest::addColumn<bool>("choosePrinter");
        QTest::newRow("chosen printer") << true;
        QTest::newRow("default printer") << false;
    }
    // The chosen-printer row leaves the program's printer with no file, so only the hooked printer
    // window's PDF can receive output. The default-printer row writes through the redirected
    // program printer.
    void batchIntoOneFile()
    {
        QFETCH(bool, choosePrinter);
        JobWorld w(false);
        const QString pdf = w.env.path("batch.pdf");
        const SystemPrinterToFile toFile(choosePrinter ? QString() : pdf);
        int asked = 0;
        // Counts printer windows. The batch asks once when a printer is chosen and never when the
        // program's printer is used.
        RSReport::setPrinterDialogHook([&](QPrinter& p) {
            ++asked;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        });
        Global::defaults.gWherePrint = 1;
        Global::defaults.gWhichPrint = choosePrinter ? 2 : 1;
        auto& c = Global::choosers;
        c.gPrintTypeTable = 1;
        c.gPrintRosterByName = 1;
        c.gPrintHighScores = 1;
        // The cut-off is passed as text, as the chooser settings hold it.
        c.gHighScoresCutOff = "20";
        Global::request.gBatchKind = 1;
        Global::request.gChooserId = 1;
        Global::request.gAudience = 2;
        Global::group.gGroupId = 2;
        showDialog()->SSCommand1->click();

        QCOMPARE(asked, choosePrinter ? 1 : 0);
        const QStringList pages = pdfPages(pdf);
        // Three pages in the batch's order, Type Table, High Scores, then the results. This
        // differs from the order the settings are ticked in, so the batch sets the order. Each
        // report starts a new page: the first is upright, the others on their side.
        QCOMPARE(pages.size(), 3);
        QVERIFY2(pages[0].contains("Type Table"), qPrintable(pages[0]));
        QVERIFY2(pages[1].contains("High Scores"), qPrintable(pages[1]));
        QVERIFY2(pages[2].contains("MBTI Results By Last Name") && pages[2].contains("Adams") && pages[2].contains("Baker"),
                 qPrintable(pages[2]));
        QVERIFY(!pdfLandscape(pdf, 0));
        QVERIFY(pdfLandscape(pdf, 1));
        QVERIFY(pdfLandscape(pdf, 2));
        // One end message names the file and all three reports in order, with the information
        // icon.
        QCOMPARE(w.env.ui->texts(),
                 QStringList{Printing::writtenMessage(pdf, {"Type Table", "High Scores", "MBTI Results By Last Name"})});
        QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::Information);
        QVERIFY(PrintRequestRest::atRest());
    }

    // Two single reports through the program's printer, which prints into
    // one file: the second asks before it writes over the first; No prints
    // nothing and keeps the file as it was, Yes replaces it.
    void defaultPrinterFileAsks_data()
    {
        QTest::addColumn<Ui::Answer>("answer");
        QTest::newRow("keep") << Ui::Answer::No;
        QTest::newRow("replace") << Ui::Answer::Yes;
    }
    // The same redirected file receives both prints. Only the second asks before writing over it.
    void defaultPrinterFileAsks()
    {
        QFETCH(Ui::Answer, answer);
        JobWorld w(false);
        const QString pdf = w.env.path("setup.pdf");
        const SystemPrinterToFile toFile(pdf);
        Global::defaults.gWherePrint = 1;
        const auto print = [&](const QString& report) {
            // Each call re-registers the single procedure, replacing the previous report. Audience
            // and group are set again because every run returns the request to rest.
            w.procedure(BatchKind::Single, {report});
            Global::request.gAudience = 2;
            Global::group.gGroupId = 2;
            showDialog()->SSCommand1->click();
        };
        print("Type Table");
        QCOMPARE(w.env.ui->texts(), QStringList{Printing::writtenMessage(pdf, {"Type Table"})});
        QFile first(pdf);
        QVERIFY(first.open(QIODevice::ReadOnly));
        // The first print's bytes are kept so the No answer can be checked to leave the file byte
        // for byte.
        const QByteArray before = first.readAll();
        first.close();

        w.env.ui->boxes.clear();
        w.env.ui->answers << answer;
        print("MBTI Results By Last Name");
        // Yes gives the question and then the written message; No gives only the question.
        QCOMPARE(w.env.ui->boxes.size(), answer == Ui::Answer::Yes ? 2 : 1);
        QCOMPARE(w.env.ui->boxes[0].text, Printing::writeOverQuestion(pdf));
        QCOMPARE(w.env.ui->boxes[0].buttons, Ui::Buttons::YesNo);
        // The pages are read in both cases but checked only after Yes, where the file holds just
        // the second report.
        const QStringList pages = pdfPages(pdf);
        if (answer == Ui::Answer::No) {
            QFile kept(pdf);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), before);
        } else {
            QCOMPARE(pages.size(), 1);
            QVERIFY(pages[0].contains("MBTI Results By Last Name"));
            QCOMPARE(w.env.ui->boxes[1].text, Printing::writtenMessage(pdf, {"MBTI Results By Last Name"}));
        }
        QVERIFY(PrintRequestRest::atRest());
    }

    // A report sent to a text file: the end of the job names the file.
    void textFileNamed()
    {
        JobWorld w(false);
        const QString out = w.env.path("roster.txt");
        // The before hook sets the engine's output file ahead of the run, and the end message
        // names that file.
        w.procedure(BatchKind::Single, {"MBTI Results By Last Name"}, [out](PrintJob& job) { job.engine().setOutputFile(out); });
        Global::defaults.gWherePrint = 3;
        Global::request.gAudience = 2;
        Global::group.gGroupId = 2;
        showDialog()->SSCommand1->click();
        QVERIFY(QFileInfo::exists(out));
        QCOMPARE(w.env.ui->texts(), QStringList{Printing::writtenMessage(out, {"MBTI Results By Last Name"})});
    }

    // The missing-items message names each ticked item by its caption, then
    // the file it needs and the folder looked in; files of one item and
    // folder are named together, and a run of no item by its file alone.
    void missingMessage_data()
    {
        using K = MissingFile::Kind;
        // Entries with the same item and folder are merged into one sentence, listing file names
        // with "and" and a plural verb. Different items get separate paragraphs. An empty caption
        // gives the item-less "is not installed" wording.
        QTest::addColumn<QList<PrintRules::MissedFile>>("missed");
        QTest::addColumn<QString>("text");
        const QString f = "/p/Reports";
        QTest::newRow("one item") << QList<PrintRules::MissedFile>{{"History of the MBTI", {K::Definition, "Narrative.RSW", f}}}
                                  << "History of the MBTI: the report definition \"Narrative.RSW\" was not found in the folder \"/p/Reports\".";
        QTest::newRow("files of one item")
            << QList<PrintRules::MissedFile>{{"Generic Profiles: Quorla, Individual", {K::TextFile, "enfjQL.txt", f, "P"}},
                                             {"Generic Profiles: Quorla, Individual", {K::TextFile, "enfpQL.txt", f, "P"}},
                                             {"Generic Profiles: Quorla, Individual", {K::TextFile, "istpQL.txt", f, "P"}}}
            << "Generic Profiles: Quorla, Individual: the text files \"enfjQL.txt\", \"enfpQL.txt\" and \"istpQL.txt\" were "
               "not found in the folder \"/p/Reports\".";
        QTest::newRow("two items, a document")
            << QList<PrintRules::MissedFile>{{"Understanding Your Scores", {K::Definition, "MUnderstanding Your Scores.RSW", f}},
                                             {"Matching Tips", {K::Document, "matchi~1.doc", f}}}
            << "Understanding Your Scores: the report definition \"MUnderstanding Your Scores.RSW\" was not found in the "
               "folder \"/p/Reports\".\n\nMatching Tips: the document \"matchi~1.doc\" was not found in the folder \"/p/Reports\".";
        QTest::newRow("no item") << QList<PrintRules::MissedFile>{{"", {K::Definition, "Profile E.RSW", f}}}
                                 << "The report definition \"Profile E.RSW\" is not installed. The program looked for it in the "
                                    "folder \"/p/Reports\".";
    }
    void missingMessage()
    {
        QFETCH(QList<PrintRules::MissedFile>, missed);
        QFETCH(QString, text);
        // Every message is the common intro, a blank line, then the body built from the list.
        QCOMPARE(PrintRules::missingMessage(missed), PrintRules::kMissingIntro + "\n\n" + text);
    }

    // A failed run is told, and the job knows nothing was written.
    void failedRunWritesNothing()
    {
        JobWorld w;
        // Both results start at the opposite of the expected value, so the assertions prove the
        // procedure set them.
        bool wrote = true;
        RSReport::Outcome outcome = RSReport::Outcome::Written;
        PrintJob::setBatchProcedure(BatchKind::Single, [&](PrintJob& job) {
            outcome = job.runReport("Broken");
            wrote = job.wroteAny();
        });
        // The engine fails the lower-case "broken" when "Broken" runs, so the name is matched
        // without regard to case. runReportSequence relies on the same case-insensitive matching
        // for missing names.
        RecordingRSReport::setFailingNames({"broken"});
        Global::request.gChoiceCode = 3;
        showDialog()->SSCommand1->click();
        QCOMPARE(outcome, RSReport::Outcome::Failed);
        QVERIFY(!wrote);
        QCOMPARE(w.env.ui->texts(), QStringList{"The report \"Broken\" could not be run."});
    }

    // A report sent to the printer with no printer set up: the user is
    // told so and how to print to a file instead, and the program's printer
    // can still take the printer set up afterwards.
    void noPrinterSetUp()
    {
        JobWorld w(false);
        w.groupJob("Type Table Percents");
        Global::defaults.gWherePrint = 1;
        Global::defaults.gSoundOn = 1;
        QPrinter& p = Printing::systemPrinter();
        // The scope guard puts the program's printer back even when a failing QCOMPARE returns
        // from the test early.
        const auto putBack = qScopeGuard([&p] {
            p.setOutputFileName(QString());
            p.setOutputFormat(QPrinter::NativeFormat);
        });
        // What the program's printer is without any printer installed.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setPrinterName(QString());
        p.setOutputFileName(QString());
        showDialog()->SSCommand1->click();
        QCOMPARE(w.ran, QStringList{"Type Table Percents"});
        QCOMPARE(w.env.ui->texts(), QStringList{PrintRules::printFailedMessage("", "", "Type Table Percents")});
        QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::Exclamation);
        // Sound is on, yet the failure message comes without a beep.
        QCOMPARE(w.env.ui->beeps, 0);
        QVERIFY(PrintRequestRest::atRest());
        const QString pdf = w.env.path("set up.pdf");
        // After the failure, the program's printer still accepts a file name, so the user can
        // still set up a printer or file.
        p.setOutputFileName(pdf);
        QCOMPARE(p.outputFileName(), pdf);
    }

    // The run sequence itself.
    void runReportSequence()
    {
        JobWorld w;
        auto e = RSReport::create();
        // The engine starts with an unrelated report file, so the checks show RunReport replaces
        // it with the name plus ".RSW" and sets the base name.
        e->setReportFile("Earlier.RSW");
        QCOMPARE(RunReport(*e, "Type Table"), RSReport::Outcome::Written);
        QCOMPARE(w.log->size(), 1);
        QCOMPARE(w.log->at(0).ReportFile, QString("Type Table.RSW"));
        QCOMPARE(w.log->at(0).ReportBaseName, QString("Type Table"));
        // Matched without regard to case, so the same run now reports the definition as missing.
        RecordingRSReport::setMissingNames({"type table"});
        QCOMPARE(RunReport(*e, "Type Table"), RSReport::Outcome::Missing);
    }

    // A job that ended, printed or cancelled, leaves nothing behind for the
    // next menu item: it prints only itself.
    void nextMenuJobPrintsOnlyItself_data()
    {
        // Each row ends one job: a chooser job cancelled in the audience window, or a couples or
        // handouts job that prints. The handouts row runs with ClosePrint 0, so its chooser is
        // asked for again.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("chooser");
        QTest::addColumn<bool>("printed"); // else cancelled in the audience window
        QTest::newRow("report chooser, audience cancelled") << 1 << 1 << false;
        QTest::newRow("couple reports printed") << 5 << 6 << true;
        QTest::newRow("handouts printed, ClosePrint 0") << 2 << 2 << true;
    }
    void nextMenuJobPrintsOnlyItself()
    {
        QFETCH(int, kind);
        QFETCH(int, chooser);
        QFETCH(bool, printed);
        JobWorld w;
        // The handouts row uses ClosePrint 0; the other rows use 1.
        Global::defaults.gClosePrint = kind == 2 ? 0 : 1;
        w.procedure(BatchKind(kind), {"Batch Report"});
        // Two procedures are registered. A menu job that ran the batch procedure as well would put
        // "Batch Report" into `ran`.
        w.procedure(BatchKind::Single, {"Menu Handout"});
        Global::request.gBatchKind = kind;
        Global::request.gChooserId = chooser;
        if (printed) {
            showDialog()->SSCommand1->click();
        } else {
            nav().showModal("frmWhoPrint");
            qobject_cast<frmWhoPrint*>(nav().loaded("frmWhoPrint"))->SSCommand2->click();
        }
        QVERIFY(PrintRequestRest::atRest());
        // Windows, the run list and requests are cleared so only the menu job's effects are
        // checked.
        nav().unloadAll();
        w.ran.clear();
        nav().clearRequests();
        // The kind is not set here. The menu job depends on the previous job having left the
        // request at rest.
        Global::request.gChoiceCode = 150; // a handout of the main menu
        showDialog()->SSCommand1->click();
        QCOMPARE(w.ran, QStringList{"Menu Handout"});
        QCOMPARE(lastRequest(), QString("frmHowManyPrint"));
        QVERIFY(PrintRequestRest::atRest());
    }

    // After the run, with ClosePrint 0, the chooser of the job opens again;
    // a menu job and ClosePrint 1 open nothing; a chooser not built yet is
    // told.
    void jobLoop_data()
    {
        // A chooser reappears only with ClosePrint 0 on a chooser job. Chooser 7 is still
        // requested, as frmWorkRelationships, but the user is told it is not available.
        QTest::addColumn<int>("closePrint");
        QTest::addColumn<int>("chooser");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("told");
        QTest::newRow("ClosePrint 0, report chooser") << 0 << 1 << "frmMultipleChooser" << "";
        QTest::newRow("ClosePrint 1, report chooser") << 1 << 1 << "" << "";
        QTest::newRow("ClosePrint 0, menu job") << 0 << 0 << "" << "";
        QTest::newRow("ClosePrint 0, chooser not built") << 0 << 7 << "frmWorkRelationships"
                                                         << "This window is not available in this version of the "
                                                            "program yet.";
    }
    void jobLoop()
    {
        QFETCH(int, closePrint);
        QFETCH(int, chooser);
        QFETCH(QString, again);
        QFETCH(QString, told);
        JobWorld w;
        // A menu job uses the single kind. Otherwise the chooser's kind is looked up, and .value()
        // assumes every listed chooser has one.
        const auto kind = chooser == 0 ? BatchKind::Single : CodeTables::batchForChooser(ChooserId(chooser)).value();
        w.procedure(kind, {"Alpha"});
        Global::defaults.gClosePrint = closePrint;
        Global::request.gBatchKind = int(kind);
        Global::request.gChooserId = chooser;
        // A choice code is set only for the menu job. A chooser job starts with code 0.
        Global::request.gChoiceCode = chooser == 0 ? 20 : 0;
        showDialog()->SSCommand1->click();
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
        QVERIFY(PrintRequestRest::atRest());
        QCOMPARE(lastRequest(), again.isEmpty() ? QString("frmHowManyPrint") : again);
        QCOMPARE(nav().isLoaded("frmMultipleChooser"), again == "frmMultipleChooser");
        // The chooser is activated exactly once when it comes back, and never when it does not.
        QCOMPARE(TestChooser::shown, again == "frmMultipleChooser" ? 1 : 0);
        QCOMPARE(w.env.ui->texts(), told.isEmpty() ? QStringList{} : QStringList{told});

        // The next job from the main menu, ClosePrint still 0: nothing opens
        // again after it.
        if (nav().isLoaded("frmMultipleChooser"))
            nav().unload("frmMultipleChooser");
        nav().clearRequests();
        w.procedure(BatchKind::Single, {"Menu Report"});
        Global::request.gChoiceCode = 21;
        showDialog()->SSCommand1->click();
        QCOMPARE(w.ran.last(), QString("Menu Report"));
        QCOMPARE(lastRequest(), QString("frmHowManyPrint"));
        QVERIFY(PrintRequestRest::atRest());
    }

    // With real modal loops: a chooser job through the audience window and
    // a group picker, printed with ClosePrint 0: the chooser comes back at
    // the depth of its first showing, and the picture button's showing
    // returns when the chooser closes, with no window left.
    void chooserAgainAtItsDepth()
    {
        JobWorld w;
        // The procedure sets the batch kind back to 0, and the chooser still comes back in the
        // steps below.
        w.procedure(BatchKind::ChosenReports, {"Type Table"}, [](PrintJob&) { Global::request.gBatchKind = 0; });
        Global::defaults.gClosePrint = 0;
        Global::defaults.gWhatPrint = 2;
        QStringList steps;
        TestChooser::onActivate = [&](TestChooser* c) {
            // Deferred with a zero timer so the chooser acts after its activation returns, inside
            // the loop. Its first showing picks the chooser job and hands over to the audience
            // window; the second closes the chooser.
            QTimer::singleShot(0, c, [c, &steps] {
                if (TestChooser::shown == 1) {
                    steps << "chooser OK";
                    Global::request.gBatchKind = 1;
                    Global::request.gChooserId = 1;
                    Global::request.gChoiceCode = 0;
                    nav().handOver(c, "frmWhoPrint");
                } else {
                    steps << "chooser closed";
                    nav().unload(c);
                }
            });
        };
        // The windows of the job, driven as they come up.
        QTimer driver;
        QPointer<Form> done;
        // Every 5 ms the driver acts on the active form. `done` keeps it from clicking the same
        // form twice, and being a QPointer it reads null once that form is deleted.
        connect(&driver, &QTimer::timeout, [&] {
            Form* f = nav().activeForm();
            if (!f || f == done)
                return;
            if (auto* who = qobject_cast<frmWhoPrint*>(f)) {
                done = f;
                steps << "audience";
                who->SSCommand1->click();
            } else if (auto* g = qobject_cast<frmPrintGroup*>(f)) {
                done = f;
                steps << "group";
                // Picks group 40000. The filter check below expects this id, with the blank a
                // non-negative id gets.
                g->adoGroups().setCurrentRow(g->adoGroups().findRow("GroupID", 40000));
                g->SSCommand2->click();
            } else if (auto* d = qobject_cast<frmHowManyPrint*>(f)) {
                done = f;
                steps << QString("dialog, Form M %1").arg(d->chkFormM->isChecked() ? "ticked" : "not ticked");
                d->SSCommand1->click();
            }
        });
        driver.start(5);
        // Blocking makes showModal run a real nested loop for each window. The outer call returns
        // only after the chooser closes, and blocking is turned off again before the checks.
        nav().setBlocking(true);
        // The depth is taken outside the chooser. Both chooser showings must equal it, so the
        // second showing came after the audience, group and dialog loops had unwound.
        const int depth = QThread::currentThread()->loopLevel();
        nav().showModal("frmMultipleChooser"); // the picture button
        nav().setBlocking(false);
        driver.stop();
        QCOMPARE(steps, (QStringList{"chooser OK", "audience", "group", "dialog, Form M ticked", "chooser closed"}));
        QCOMPARE(TestChooser::levels.size(), 2);
        QCOMPARE(TestChooser::levels[0], TestChooser::levels[1]);
        QCOMPARE(TestChooser::levels[0], depth);
        QCOMPARE(w.ran, QStringList{"Type Table"});
        QCOMPARE(w.log->at(0).RecordFilter, QString("MBTI.GroupID= 40000"));
        QVERIFY(PrintRequestRest::atRest());
        for (const char* n : {"frmMultipleChooser", "frmWhoPrint", "frmPrintGroup", "frmHowManyPrint"})
            QVERIFY2(!nav().isLoaded(n), n);
    }

    // Through the real engine: each audience's filter selects exactly its
    // people of the fixture.
    void audienceThroughEngine_data()
    {
        // The expected people are those the fixture places under each id or company. The
        // lower-case company row shows the company filter ignores case. The chosen rows depend on
        // which groups and people the fixture marks for printing.
        QTest::addColumn<int>("audience");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QStringList>("people");
        QTest::newRow("person 12") << 1 << 12 << "" << QStringList{"Adams"};
        QTest::newRow("person 40000") << 1 << 40000 << "" << QStringList{"Clark"};
        QTest::newRow("person -7") << 1 << -7 << "" << QStringList{"Evans"};
        QTest::newRow("group 2") << 2 << 2 << "" << QStringList{"Adams", "Baker"};
        QTest::newRow("group -3") << 2 << -3 << "" << QStringList{"Evans", "Fox"};
        QTest::newRow("group 40000") << 2 << 40000 << "" << QStringList{"Clark", "Dunn"};
        QTest::newRow("company O'Brien") << 3 << 0 << "O'Brien" << QStringList{"Clark", "Dunn"};
        QTest::newRow("company o'brien") << 3 << 0 << "o'brien" << QStringList{"Clark", "Dunn"};
        QTest::newRow("everyone") << 4 << 0 << "" << QStringList{"Adams", "Baker", "Clark", "Dunn", "Evans", "Fox"};
        QTest::newRow("chosen groups") << 6 << 0 << "" << QStringList{"Evans", "Fox"};
        QTest::newRow("chosen people") << 7 << 0 << "" << QStringList{"Dunn"};
    }
    // The real engine writes the report to a text file, so the selected people can be read back
    // from its output.
    void audienceThroughEngine()
    {
        QFETCH(int, audience);
        QFETCH(int, id);
        QFETCH(QString, company);
        QFETCH(QStringList, people);
        JobWorld w(false);
        const QString out = w.env.path("out.txt");
        w.procedure(BatchKind::ChosenReports, {"MBTI Results By Last Name"},
                    [out](PrintJob& job) { job.engine().setOutputFile(out); });
        Global::defaults.gWherePrint = 3;
        Global::request.gBatchKind = 1;
        Global::request.gAudience = audience;
        // Person and group id get the same value, so the audience alone picks which one reaches
        // the filter.
        Global::request.gPartId = id;
        Global::group.gGroupId = id;
        Global::request.gPrintCompany = company;
        // The subtitle answer is queued for every row. Audiences that do not ask leave it unused,
        // and the subtitle then must not appear in the output.
        w.env.ui->inputs << QString("Spring Retreat");
        showDialog()->SSCommand1->click();
        QFile f(out);
        // If the file was not written, the failure shows what the user was told.
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(w.env.ui->texts().join('|')));
        const QString text = QString::fromUtf8(f.readAll());
        QCOMPARE(lastNamesIn(text), people);
        QCOMPARE(text.contains("Spring Retreat"), PrintRules::asksSubtitle(audience));
        // The subtitle prompt, where the audience has one, and where the
        // report was written.
        QCOMPARE(w.env.ui->texts().last(), Printing::writtenMessage(out, {"MBTI Results By Last Name"}));
        // One box for the written message, plus the prompt where the audience asks for a subtitle.
        QCOMPARE(w.env.ui->boxes.size(), PrintRules::asksSubtitle(audience) ? 2 : 1);
    }

    // The road of a group report: the audience window, a Form M group, and
    // the dialog opens with Form M ticked and "&Preview"; the printer set-up
    // and Cancel leave the request at rest.
    void groupReportRoad()
    {
        JobWorld w;
        Global::defaults.gWhatPrint = 2;
        Global::request.gChoiceCode = 2;
        // The test reaches each window through the navigator right after the click that opens it:
        // audience window, group picker, then the print dialog.
        nav().showModal("frmWhoPrint");
        qobject_cast<frmWhoPrint*>(nav().loaded("frmWhoPrint"))->SSCommand1->click();
        auto* g = qobject_cast<frmPrintGroup*>(nav().loaded("frmPrintGroup"));
        QVERIFY(g);
        g->adoGroups().setCurrentRow(g->adoGroups().findRow("GroupID", 40000));
        g->SSCommand2->click();
        auto* d = dialog();
        QVERIFY(d && d->isVisible());
        QVERIFY(d->chkFormM->isChecked());
        QCOMPARE(d->SSCommand1->text(), QString("&Preview"));
        QVERIFY(d->optScreen->isChecked());
        // The printer set-up keeps the Form M tick and the group audience. Only Cancel then brings
        // the request to rest.
        d->cmdChangePrinter->click();
        QVERIFY(d->chkFormM->isChecked());
        QCOMPARE(Global::request.gAudience, 2);
        d->SSCommand2->click();
        QVERIFY(PrintRequestRest::atRest());
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test, feeding
// data-driven ones from their _data functions.
QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
