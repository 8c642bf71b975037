// The couple and workplace batches and their reports: the run tables
// against the choosers' boxes, the runs, the swap and the documents on a
// recording engine that notes whom the pair row names at each run, the
// flags by route, failures, and the nine delivered definitions run to text
// over a pair row.
#include "data/Database.h"
#include "data/PairRow.h"
#include "output/DocumentHandouts.h"
#include "output/OutputWindows.h"
#include "output/PairBatches.h"
#include "output/PrintJob.h"
#include "output/RSReport.h"
#include "output/ReportDefinition.h"
#include "platform/Paths.h"
#include "selection/PairChooser.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Tests the couple and workplace batch procedures that PrintJob dispatches by
// Global::request.gBatchKind, and the report definitions those batches use. Each batch test builds
// a Batch, which writes kPair as the pair row and routes report runs (PairRecorder) and document
// opens (EventDesktop) into one shared event list, so their interleaved order can be compared as a
// single list. Ticked items live in Global::choosers flag arrays, and gPrintForPartner asks for a
// second pass after the pair row is swapped. The last tests run the delivered definitions, and one
// written on the spot, to a text file over a pair row to check column-to-column conditions. Ann is
// You and Cy the partner here, so events read "for Ann" before a swap and "for Cy" after it.
const PairRow::Pair kPair{{"Ann", "E", "N", "F", "J"}, {"Cy", "E", "S", "T", "P"}};

// A recording engine that also notes, per run, the report and who the pair
// row names as You at that moment.
class PairRecorder : public RecordingRSReport {
public:
    // The log goes to the base recorder and the event list is shared with EventDesktop, so runs
    // and opens land in the order they actually happened.
    PairRecorder(std::shared_ptr<Log> log, std::shared_ptr<QStringList> events)
        : RecordingRSReport(std::move(log))
        , m_events(std::move(events))
    {
    }

protected:
    // The pair row is read at the moment of each run, so an entry shows who was You when that
    // report ran. "?" marks a row that could not be read. The base run is called afterwards, so
    // the property log is still kept.
    void run(const RSReportProperties& p) override
    {
        const auto pair = PairRow::read();
        *m_events << p.ReportFile + " for " + (pair ? pair->you.first : QStringLiteral("?"));
        RecordingRSReport::run(p);
    }

private:
    std::shared_ptr<QStringList> m_events;
};

class EventDesktop : public Desktop::Services {
public:
    explicit EventDesktop(std::shared_ptr<QStringList> events)
        : m_events(std::move(events))
    {
    }
    Desktop::OpenResult openDocument(const QString& path) override
    {
        *m_events << "open " + QFileInfo(path).fileName();
        return Desktop::OpenResult::Opened;
    }
    // args.value(0) gives an empty string when there are no arguments, so the entry never indexes
    // past the end.
    Desktop::OpenResult startProgram(const QString&, const QStringList& args) override
    {
        *m_events << "view " + QFileInfo(args.value(0)).fileName();
        return Desktop::OpenResult::Opened;
    }

private:
    std::shared_ptr<QStringList> m_events;
};

// One batch as the print dialog's main button runs it, over a pair row.
struct Batch {
    // Members are built in declaration order and destroyed in reverse. The environment therefore
    // exists before anything is installed, and job, which holds a reference to *engine, is
    // destroyed before engine.
    TestEnv env;
    std::shared_ptr<RecordingRSReport::Log> log = RecordingRSReport::install();
    std::shared_ptr<QStringList> events = std::make_shared<QStringList>();
    std::unique_ptr<RSReport> engine;
    std::unique_ptr<PrintJob> job;

    // The factory is set before RSReport::create(), so the engine PrintJob drives is a
    // PairRecorder. The pair row is written once the program databases exist.
    Batch()
    {
        QVERIFY(Database::ensureProgramDatabases().isEmpty());
        QVERIFY(PairRow::write(kPair).isEmpty());
        QDir().mkpath(reports());
        // Copies of the two shared pointers are captured, so every engine the factory makes writes
        // into this batch's log and event list.
        RSReport::setFactory([l = log, e = events] { return std::make_unique<PairRecorder>(l, e); });
        engine = RSReport::create();
        job = std::make_unique<PrintJob>(*engine);
        Desktop::install(std::make_unique<EventDesktop>(events));
        PairBatches::install();
    }
    // Both batch procedures and the factory are cleared; otherwise they would outlive the
    // environment they point into and leak into the next test.
    ~Batch()
    {
        PrintJob::setBatchProcedure(BatchKind::CoupleReports, {});
        PrintJob::setBatchProcedure(BatchKind::WorkplaceReports, {});
        RSReport::setFactory({});
    }
    QString reports() const { return Paths::inProgramFolder("Reports"); }
    void document(const QString& name) const
    {
        QFile f(reports() + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // This follows the print dialog's main button: the batch kind is set first, then the job is
    // configured with default options and dispatched.
    void run(BatchKind kind)
    {
        Global::request.gBatchKind = int(kind);
        QVERIFY(job->configure(PrintOptions{}));
        job->dispatch();
    }
};

// Flags are turned into pointers so they can be hashed. A set smaller than the vector means the
// chooser repeats a flag.
QSet<void*> flagSet(const std::vector<Chooser::Flag>& flags)
{
    QSet<void*> out;
    for (Chooser::Flag f : flags)
        out.insert(reinterpret_cast<void*>(f));
    return out;
}

} // namespace

class TestPairBatches : public QObject {
    Q_OBJECT
private slots:
    // Each batch has one run per box of its chooser, in the same order, and
    // every document run names a document of its group.
    void tablesMatchTheChoosers()
    {
        // Each batch table is paired with the chooser whose boxes it must mirror, one run per box
        // and in the same order.
        for (const auto& [batch, chooser] : {std::pair{&PairBatches::couple(), &Chooser::counselling()},
                                             std::pair{&PairBatches::workplace(), &Chooser::workRelationships()}}) {
            const auto boxes = Chooser::flagsOf(chooser->chooser);
            QCOMPARE(batch->runs.size(), boxes.size());
            for (size_t i = 0; i < boxes.size(); ++i) {
                const PairBatches::Run& r = batch->runs[i];
                QCOMPARE(reinterpret_cast<void*>(r.flag), reinterpret_cast<void*>(boxes[i]));
                // A run either names a report or, failing that, a document that exists in its
                // batch's own document list.
                QVERIFY(!r.report.isEmpty() || DocumentHandouts::find(batch->documents, r.document));
            }
            QCOMPARE(flagSet(boxes).size(), int(boxes.size()));
            QCOMPARE(batch->kind, chooser->chooser.kind);
        }
    }

    // Couple reports 1 and 3 for both people: both reports for the first,
    // the swap, both again for the other, then the documents once; the row
    // stays swapped, gPrintForPartner back to 0, no beep.
    void swapAndRunOrder()
    {
        Batch b;
        Global::defaults.gSoundOn = 1;
        // Items 1 and 3 run reports and items 6 and 7 open documents; the expected events below
        // show the two reports for each person before any document.
        auto& f = Global::choosers.gCounselFlags;
        f[1] = f[3] = f[6] = f[7] = 1;
        Global::choosers.gPrintForPartner = 1;
        // The names are written in mixed case, and the events show them opened as written.
        b.document("communication.DOC");
        b.document("Conflict.Doc");
        b.run(BatchKind::CoupleReports);
        QCOMPARE(*b.events, QStringList({"Communication Quorla.RSW for Ann", "Finance Quorla.RSW for Ann",
                                         "Communication Quorla.RSW for Cy", "Finance Quorla.RSW for Cy",
                                         "open communication.DOC", "open Conflict.Doc"}));
        // After a completed swap the row stays swapped: the former partner is now You.
        QCOMPARE(PairRow::read(), std::optional(PairRow::Pair{kPair.partner, kPair.you}));
        QCOMPARE(Global::choosers.gPrintForPartner, 0);
        for (const RSReportProperties& p : *b.log) {
            QCOMPARE(p.DataSource, QStringLiteral("Morvane"));
            QCOMPARE(p.RecordFilter, QString());
            QCOMPARE(p.ReportFolder, b.reports());
            QCOMPARE(p.SecondFolder, b.reports());
            QCOMPARE(p.DataFile, b.reports());
        }
        QCOMPARE(b.env.ui->beeps, 0);
        QVERIFY(b.env.ui->boxes.isEmpty());
        QCOMPARE(Global::request.gBatchKind, 5); // the end of the job clears it
    }

    void onePersonOrOnlyDocuments_data()
    {
        QTest::addColumn<int>("both");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("swapped");
        // The items are ticked out of order (5, 1, 4), but the events follow the batch table's
        // item order, not the tick order.
        QTest::newRow("one person, workplace reports in item order")
            << 0 << QList<int>{5, 1, 4}
            << QStringList{"Workplace Communication.RSW for Ann", "Workplace ProblemSolving.RSW for Ann",
                           "Workplace GoalSetting.RSW for Ann"}
            << false;
        // Only document items are ticked, yet the row still ends swapped, and each document is
        // opened once rather than once per person.
        QTest::newRow("both, documents only: swapped, opened once")
            << 1 << QList<int>{11, 6} << QStringList{"open QLAWCharts.doc", "open WorkplaceGoalSetting.doc"} << true;
    }
    void onePersonOrOnlyDocuments()
    {
        QFETCH(int, both);
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, events);
        QFETCH(bool, swapped);
        Batch b;
        b.document("QLAWCharts.doc");
        b.document("WorkplaceGoalSetting.doc");
        for (int n : ticked)
            Global::choosers.gWorkRelFlags[size_t(n)] = 1;
        Global::choosers.gPrintForPartner = both;
        b.run(BatchKind::WorkplaceReports);
        QCOMPARE(*b.events, events);
        QCOMPARE(PairRow::read()->you.first, swapped ? QStringLiteral("Cy") : QStringLiteral("Ann"));
        QCOMPARE(Global::choosers.gPrintForPartner, 0);
    }

    void flagsByRoute_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("flagsLeft");
        QTest::newRow("desktop application: cleared") << false << QStringList{"open Finance.doc", "open SexandIntimacy.doc"} << 0;
        QTest::newRow("viewer: kept") << true << QStringList{"view Finance.doc", "view SexandIntimacy.doc"} << 1;
    }
    // Opened through the desktop's application the batch's flags are
    // cleared; through the viewer they keep their values.
    void flagsByRoute()
    {
        QFETCH(bool, viewer);
        QFETCH(QStringList, events);
        QFETCH(int, flagsLeft);
        Batch b;
        // An empty wordview.exe in a folder whose setting ends in a separator lets the viewer
        // route find a program to start.
        const QString folder = b.env.path("viewer");
        QDir().mkpath(folder);
        QFile(folder + "/wordview.exe").open(QIODevice::WriteOnly);
        Global::defaults.gUseWordViewer = viewer;
        Global::defaults.gWViewLocation = folder + "/";
        b.document("Finance.doc");
        b.document("SexandIntimacy.doc");
        auto& f = Global::choosers.gCounselFlags;
        f[2] = f[8] = f[9] = 1;
        b.run(BatchKind::CoupleReports);
        // The first event is the report run for ticked item 2, so it is dropped; only the opens,
        // which differ by route, are compared.
        QCOMPARE(b.events->mid(1), events);
        for (int n : {2, 8, 9})
            QCOMPARE(f[size_t(n)], flagsLeft);
    }

    // A missing report and a missing document are named at the end, the
    // rest printed and opened; no beep.
    void missingContentNamedAtTheEnd()
    {
        Batch b;
        Global::defaults.gSoundOn = 1;
        // The Conflict definition is made missing, and item 5's document is never written. The
        // Conflict run is still recorded because PairRecorder notes the run before delegating.
        RecordingRSReport::setMissingNames({"Conflict Quorla"});
        auto& f = Global::choosers.gCounselFlags;
        f[2] = f[4] = f[5] = f[6] = 1;
        b.document("Communication.doc");
        b.run(BatchKind::CoupleReports);
        QCOMPARE(*b.events, QStringList({"Conflict Quorla.RSW for Ann", "Sex and Intimacy Quorla.RSW for Ann",
                                         "open Communication.doc"}));
        // Both omissions arrive together in one message box at the end, after the other report has
        // run and the other document has opened.
        QCOMPARE(b.env.ui->boxes.size(), 1);
        const QString told = b.env.ui->texts().first();
        QVERIFY(told.startsWith(PrintRules::kMissingIntro));
        // Each ticked item by its caption, then the file and the folder.
        QVERIFY2(told.contains(QString("Conflict (report): the report definition \"Conflict Quorla.RSW\" was not "
                                       "found in the folder \"%1\".")
                                   .arg(b.reports())),
                 qPrintable(told));
        QVERIFY2(told.contains(QString("All Charts (handout): the document \"MorvaneCharts.doc\" was not found in "
                                       "the folder \"%1\".")
                                   .arg(b.reports())),
                 qPrintable(told));
        QCOMPARE(b.env.ui->beeps, 0);
    }

    // A swap that fails is told and the second run is not made (it would
    // print the first person again as the other); a pair row that cannot
    // be read runs no report. The documents open all the same.
    void pairRowFailures_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("printForPartner");
        QTest::newRow("swap refused") << "swap" << PairBatches::kSwapFailed.arg("")
                                      << QStringList{"Finance Quorla.RSW for Ann", "open Finance.doc"} << 1;
        // Missing pair database: no report runs at all, but the document still opens.
        QTest::newRow("pair database missing") << "missing" << PairBatches::kNoPair.arg("")
                                               << QStringList{"open Finance.doc"} << 1;
    }
    void pairRowFailures()
    {
        QFETCH(QString, cause);
        QFETCH(QString, told);
        QFETCH(QStringList, events);
        QFETCH(int, printForPartner);
        Batch b;
        b.document("Finance.doc");
        // The trigger aborts every UPDATE on YouPartner, so the swap fails. The other cause
        // deletes the pair database file, so the row cannot be read.
        if (cause == "swap") {
            auto c = Database::openPair();
            QVERIFY(QSqlQuery(c.db()).exec("CREATE TRIGGER NoChange BEFORE UPDATE ON YouPartner "
                                           "BEGIN SELECT RAISE(ABORT, 'the row is locked'); END"));
        } else {
            QVERIFY(QFile::remove(Database::pairDatabasePath()));
        }
        auto& f = Global::choosers.gCounselFlags;
        f[3] = f[8] = 1;
        Global::choosers.gPrintForPartner = 1;
        b.run(BatchKind::CoupleReports);
        QCOMPARE(b.env.ui->boxes.size(), 1);
        QVERIFY2(b.env.ui->texts().first().startsWith(told), qPrintable(b.env.ui->texts().first()));
        QCOMPARE(*b.events, events);
        QCOMPARE(Global::choosers.gPrintForPartner, printForPartner);
        // A failed swap leaves the stored row exactly as written.
        if (cause == "swap")
            QCOMPARE(PairRow::read(), std::optional(kPair));
    }

    // Called for another kind: nothing runs.
    void otherKindsRunNothing()
    {
        Batch b;
        Global::choosers.gCounselFlags[1] = Global::choosers.gWorkRelFlags[1] = 1;
        // Kind 1 is neither batch, so calling both procedures directly must log no run and leave
        // the ticked flags untouched.
        Global::request.gBatchKind = 1;
        PairBatches::PrintCoupleReports(*b.job);
        PairBatches::PrintWorkplaceReports(*b.job);
        QVERIFY(b.log->isEmpty());
        QCOMPARE(Global::choosers.gCounselFlags[1], 1);
    }

    void columnConditionsParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // Each row is a condition whose value is another column, given after "col:", optionally
        // qualified by a table and padded with blanks.
        QTest::newRow("equal") << "YEI=col:PEI" << true;
        QTest::newRow("differ") << "YEI<>col:Pair.PEI" << true;
        QTest::newRow("negated, blanks") << "!YSN = col: PSN" << true;
        QTest::newRow("no name") << "YEI=col:" << false;
        QTest::newRow("not a name") << "YEI=col:P E" << false;
    }
    void columnConditionsParse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QString why;
        const auto t = Report::parseTest(text, &why);
        QCOMPARE(t.has_value(), ok);
        if (ok) {
            QVERIFY(t->valueIsColumn);
            // The expected column is the text after ':' and after the last '.', trimmed:
            // "col:Pair.PEI" gives "PEI", and "col: PSN" gives "PSN".
            QCOMPARE(t->valueColumn.column, text.section(':', 1).section('.', -1).trimmed());
        } else {
            QVERIFY(why.contains("is not a column name"));
        }
    }

    void definitionsToText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other");
        // Couple definitions label the second person "Partner:" padded to the width of "Report
        // for:"; workplace definitions use "Working with:".
        for (const char* n : {"Communication Quorla", "Conflict Quorla", "Finance Quorla", "Sex and Intimacy Quorla"})
            QTest::newRow(n) << n << "Partner:     ";
        for (const char* n : {"Workplace Communication", "Workplace Conflict", "Workplace Leadership",
                              "Workplace ProblemSolving", "Workplace GoalSetting"})
            QTest::newRow(n) << n << "Working with:";
    }
    // The delivered definitions over a pair row: the title, both first
    // names whole with their types, the preferences shared and those they
    // differ on; letters stored small print as capitals.
    void definitionsToText()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        TestEnv env(true);
        QVERIFY(Database::ensureProgramDatabases().isEmpty());
        // Diacritics, double quotes, an apostrophe and a hyphen check that the first name passes
        // through whole.
        const QString zoe = QString::fromUtf8("Zoë \"Z\" O'Neil-Ærø");
        // Some letters are stored in lower case ("n", "j", "e", "t"), yet the expected types read
        // ENFJ and ESTJ in capitals.
        QVERIFY(PairRow::write({{zoe, "E", "n", "F", "j"}, {"Cy", "e", "S", "t", "J"}}).isEmpty());
        RSReport::resetHooks();
        OutputWindows::install();
        auto e = RSReport::create();
        const QString reports = Paths::inProgramFolder("Reports");
        e->setReportFolder(reports);
        e->setSecondFolder(reports);
        e->setDataSource("Morvane");
        // The run writes to out.txt, which is read back below. Hooks are reset after the run so no
        // installed hook carries into later tests.
        e->setDestination(3);
        e->setOutputFile(env.path("out.txt"));
        e->setReportVariables(0, "Title=Spring Course");
        e->setReportFile(name + ".RSW");
        e->setRunAction(1);
        RSReport::resetHooks();
        QVERIFY2(e->lastRunWrote(), qPrintable(env.ui->texts().join('\n')));
        QFile f(env.path("out.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Lines are trimmed and blanks removed, so only the content and its order are compared,
        // not spacing or layout.
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        for (QString& l : lines)
            l = l.trimmed();
        lines.removeAll(QString());
        QCOMPARE(lines, QStringList({name, "Spring Course", "Report for:   " + zoe + " (ENFJ)",
                                     other + " Cy (ESTJ)", "Preferences you share", "E-I: both of you prefer E",
                                     "J-P: both of you prefer J", "Preferences on which you differ",
                                     "S-N: " + zoe + " prefers N, Cy prefers S",
                                     "T-F: " + zoe + " prefers F, Cy prefers T"}));
    }

    // Two columns that both hold numbers compare as numbers, others as
    // text, letters without regard to case.
    void columnsCompareAsNumbers()
    {
        TestEnv env(true);
        QVERIFY(Database::ensureProgramDatabases().isEmpty());
        // "9" against "10" is smaller as numbers but not as text ("9" sorts after "1"). "a"
        // against "B" is smaller only without regard to case, since as raw codes 'a' comes after
        // 'B'.
        QVERIFY(PairRow::write({{"9", "a", "", "", ""}, {"10", "B", "", "", ""}}).isEmpty());
        QFile def(env.path("Numbers.RSW"));
        QVERIFY(def.open(QIODevice::WriteOnly));
        def.write("report: Numbers\nsource: Morvane\nfrom: YouPartner as Pair\n[detail]\n"
                  "if You<col:Partner | smaller as a number\n"
                  "if YEI<col:PEI | smaller as text\n"
                  "if !YEI=col:PEI | letters differ\n");
        def.close();
        RSReport::resetHooks();
        OutputWindows::install();
        auto e = RSReport::create();
        e->setDestination(3);
        e->setOutputFile(env.path("out.txt"));
        // The definition is given by its full path, with no report folder set.
        e->setReportFile(env.path("Numbers.RSW"));
        e->setRunAction(1);
        RSReport::resetHooks();
        QVERIFY2(e->lastRunWrote(), qPrintable(env.ui->texts().join('\n')));
        QFile f(env.path("out.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains("smaller as a number"));
        QVERIFY(text.contains("smaller as text")); // "a" before "B": letters without regard to case
        QVERIFY(text.contains("letters differ"));
    }
};

QTEST_MAIN(TestPairBatches)
#include "tst_pairbatches.moc"
