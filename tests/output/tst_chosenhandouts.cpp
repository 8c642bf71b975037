// The handout and trainer-tip batches: their run tables against the
// choosers' boxes, and the batches run on a recording engine: names,
// order, text files and copies, the documents, the end of the batch.
#include "output/ChosenHandouts.h"
#include "output/DocumentHandouts.h"
#include "output/HandoutBatches.h"
#include "output/OutputWindows.h"
#include "output/PrintJob.h"
#include "output/frmHowManyPrint.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "selection/ChooserWindows.h"
#include "selection/frmHandoutChooser.h"
#include "selection/frmTipChooser.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>
#include <QSet>
#include <QtTest>

using namespace ChosenHandouts;

namespace {

// Each flag is cast to void* and put in a set, so two collections compare without regard to order;
// duplicates collapse to one key, which is why the tests also check the set's size against the row
// count.
QSet<void*> flagSet(const std::vector<Chooser::Flag>& flags)
{
    QSet<void*> out;
    for (Chooser::Flag f : flags)
        out.insert(reinterpret_cast<void*>(f));
    return out;
}

// Keys a run table by each row's flag, in the same way as the overload above; a table with two
// rows on one flag gives fewer keys than rows.
QSet<void*> flagSet(const std::vector<Row>& rows)
{
    QSet<void*> out;
    for (const Row& r : rows)
        out.insert(reinterpret_cast<void*>(r.flag));
    return out;
}

// Records the order of document opens and program starts among the runs.
class EventDesktop : public Desktop::Services {
public:
    // The callback returns how many runs the recording engine has logged so far; each event is
    // stamped with that count, so events() can later place it between the runs.
    explicit EventDesktop(std::function<int()> runsSoFar)
        : m_runs(std::move(runsSoFar))
    {
    }
    // Only the stamp and the file name go into events; the full path is kept in opened, and the
    // result returned is documentResult, so a test can make every open fail.
    Desktop::OpenResult openDocument(const QString& path) override
    {
        events.append({m_runs(), "open " + QFileInfo(path).fileName()});
        opened << path;
        return documentResult;
    }
    // The event names the file of the first argument only; args.value(0) gives an empty string
    // when there are no arguments. The program and all its arguments are kept in started.
    Desktop::OpenResult startProgram(const QString& program, const QStringList& args) override
    {
        events.append({m_runs(), "start " + QFileInfo(args.value(0)).fileName()});
        started.append({program, args});
        return programResult;
    }
    // Pairs of (runs logged before the event, label such as "open x.doc" or "start x.doc").
    QList<QPair<int, QString>> events;
    QStringList opened;
    QList<QPair<QString, QStringList>> started;
    // Both results start as Opened; noApplicationForDocuments sets documentResult to NoApplication
    // to make the desktop refuse documents.
    Desktop::OpenResult documentResult = Desktop::OpenResult::Opened;
    Desktop::OpenResult programResult = Desktop::OpenResult::Opened;

private:
    std::function<int()> m_runs;
};

// One batch on a recording engine, as the print dialog's main button runs it.
struct Batch {
    // Declared first, so it is built before the log, the engine and the job, and destroyed after
    // them.
    TestEnv env;
    // Declared before engine, so the recording factory is already installed when
    // RSReport::create() runs on the next line; the shared log then collects every run of that
    // engine.
    std::shared_ptr<RecordingRSReport::Log> log = RecordingRSReport::install();
    std::unique_ptr<RSReport> engine = RSReport::create();
    // The job keeps the engine by reference; declaration order builds it after the engine and
    // destroys it before the engine.
    PrintJob job{*engine};
    PrintOptions options;
    // Not owning: the desktop is handed to Desktop::install in the constructor, and this pointer
    // only reads its records.
    EventDesktop* desktop = nullptr;

    Batch()
    {
        // The Reports folder must exist before document() can create files in it.
        QDir().mkpath(env.programFolder() + "/Reports");
        // The lambda captures this and reads the log size at the moment of each event, not when
        // the desktop is made.
        auto d = std::make_unique<EventDesktop>([this] { return int(log->size()); });
        desktop = d.get();
        Desktop::install(std::move(d));
        // Registers the handout and trainer-tip batch procedures; the destructor clears both kinds
        // and the engine factory, so the next test starts without them.
        HandoutBatches::install();
    }
    ~Batch()
    {
        PrintJob::setBatchProcedure(BatchKind::Handouts, {});
        PrintJob::setBatchProcedure(BatchKind::TrainerTips, {});
        RSReport::setFactory({});
    }
    // The batch kind must be set before configure and dispatch, because the batch procedures check
    // it and do nothing for another kind (see otherKindsRunNothing).
    void run(BatchKind kind)
    {
        Global::request.gBatchKind = int(kind);
        QVERIFY(job.configure(options));
        job.dispatch();
    }
    QString reports() const { return Paths::withTrailingSlash(Paths::inProgramFolder("Reports")); }
    // Creates an empty file in the Reports folder and returns its full path; only its presence
    // matters, since the recording desktop never reads it.
    QString document(const QString& name) const
    {
        QFile f(reports() + name);
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    }
    // The pointer to member picks one property, such as DataFile, from every logged run, in run
    // order.
    QStringList column(QString RSReportProperties::*field) const
    {
        QStringList out;
        for (const auto& p : *log)
            out << p.*field;
        return out;
    }
    QStringList names() const { return column(&RSReportProperties::ReportFile); }
    // The runs and the documents, in the order they happened.
    QStringList events() const
    {
        QStringList out;
        int e = 0;
        // The bound is inclusive so that events stamped with the full log size, which happened
        // after the last run, still come out at the end.
        for (int i = 0; i <= log->size(); ++i) {
            while (e < desktop->events.size() && desktop->events[e].first == i)
                out << desktop->events[e++].second;
            if (i < log->size())
                out << log->at(i).ReportFile;
        }
        return out;
    }
};

} // namespace

class TestChosenHandouts : public QObject {
    Q_OBJECT
private slots:
    // Every box of a chooser has exactly one run, and every run a box.
    void tablesMatchTheirChoosers()
    {
        // Forty-eight rows with forty-eight distinct flags means no flag runs twice; the set
        // comparison then shows each handout box has a row and each row a box.
        QCOMPARE(int(handoutRows().size()), 48);
        QCOMPARE(flagSet(handoutRows()).size(), 48);
        QCOMPARE(flagSet(handoutRows()), flagSet(Chooser::flagsOf(Chooser::handoutChooser())));
        // The same three checks for the twenty trainer tips.
        QCOMPARE(int(tipRows().size()), 20);
        QCOMPARE(flagSet(tipRows()).size(), 20);
        QCOMPARE(flagSet(tipRows()), flagSet(Chooser::flagsOf(Chooser::tipChooser())));
    }

    // The file name is the type's four letters in lower case, then the marker, then ".txt": type 0
    // with "QL" gives enfjQL.txt, type 15 with "Stress" gives istpStress.txt.
    void typeDataFiles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("file");
        QTest::newRow("first") << 0 << "QL" << "enfjQL.txt";
        QTest::newRow("at work") << 1 << "QLAW" << "enfpQLAW.txt";
        QTest::newRow("Morvane") << 11 << "16" << "intp16.txt";
        QTest::newRow("last") << 15 << "Stress" << "istpStress.txt";
    }
    void typeDataFiles()
    {
        QFETCH(int, type);
        QFETCH(QString, marker);
        QFETCH(QString, file);
        QCOMPARE(typeDataFile(type, marker), file);
    }

    // ---- the batches, through the recording engine ----

    // Each handout number alone gives exactly its run (ENFJ ticked for the
    // per-type profiles).
    void eachHandoutRunsAlone_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("report");
        // The numbers are gHandoutFlags indexes; 58 to 61 all run "Temperament Handout", told
        // apart only by their data files (see temperaments).
        const QList<QPair<int, const char*>> t = {
            {4, "Narrative"}, {40, "Timeline"}, {42, "Current Forms"}, {12, "Lifestyle EI Highlights"},
            {13, "Lifestyle SN Highlights"}, {14, "Lifestyle TF Highlights"}, {15, "Lifestyle JP Highlights"},
            {36, "Understanding Your Scores"}, {7, "Problem Solving Order"}, {41, "Jungian Problem Solving"},
            {49, "Types Under Stress new"}, {50, "Stress Intro"}, {27, "Workshop Evaluation Form"},
            {56, "Typological Mirror Exercise Template"}, {19, "Temperament and Learning"},
            {21, "Temperament and Leadership"}, {20, "Temperament and Teaching"},
            {18, "Temperament Characteristics"}, {65, "Temperament QW Pictures"}, {22, "Temperament and Teams"},
            {24, "Ten Commandments"}, {48, "Group Pathways Pitfalls"}, {38, "The Basic Three"},
            {25, "Resolving Conflict"}, {37, "JP Strengths and Weaknesses"}, {23, "Blank Type Table"},
            {64, "Numbers Type Table"}, {66, "Type Functions and Communication Handout"},
            {67, "Team Type Analysis Worksheet"}, {68, "Type Table Analysis Worksheet"},
            {69, "Decision Making Handout"}, {70, "Change Initiative Action Plan"},
            {71, "Relationship Action Plan"}, {72, "Team Building Action Plan"}, {34, "All Profile QL"},
            {35, "All Profile QLAW"}, {33, "All Profile QL16"}, {62, "All Types Under Stress generic"},
            {57, "All Temperament Handout"}, {58, "Temperament Handout"}, {59, "Temperament Handout"},
            {60, "Temperament Handout"}, {61, "Temperament Handout"}, {51, "Report Form Blank"},
            {52, "ProfileQLGeneric"}, {53, "Profile at Work Generic"}, {54, "Profile Morvane Generic"},
            {63, "Types Under Stress Generic"},
        };
        // Each row is named by its handout number, so a failure points straight at the flag.
        for (const auto& [n, name] : t)
            QTest::newRow(qPrintable(QString::number(n))) << n << QString::fromLatin1(name);
    }
    void eachHandoutRunsAlone()
    {
        QFETCH(int, number);
        QFETCH(QString, report);
        Batch b;
        // Type 0 is ticked so that the per-type profiles run exactly once; without a type they run
        // nothing (see individualWithoutTypes).
        Global::choosers.gHandoutFlags[number] = 1;
        Global::choosers.gTypeFlags[0] = 1;
        b.run(BatchKind::Handouts);
        // Exactly one run, its file the report's name plus ".RSW", and its base name the bare
        // report name.
        QCOMPARE(b.names(), QStringList{report + ".RSW"});
        QCOMPARE(b.log->first().ReportBaseName, report);
    }

    // Color and Form M: only the two Form M handouts take "M", in front of
    // "C"; every other name, the per-type profiles too, only the colour.
    void markers_data()
    {
        QTest::addColumn<bool>("color");
        QTest::addColumn<bool>("formM");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("both") << true << true
                              << QStringList{"CNarrative", "MCUnderstanding Your Scores", "MCReport Form Blank",
                                             "CProfileQLGeneric"};
        QTest::newRow("Form M") << false << true
                                << QStringList{"Narrative", "MUnderstanding Your Scores", "MReport Form Blank",
                                               "ProfileQLGeneric"};
        QTest::newRow("Color") << true << false
                               << QStringList{"CNarrative", "CUnderstanding Your Scores", "CReport Form Blank",
                                              "CProfileQLGeneric"};
        QTest::newRow("neither") << false << false
                                 << QStringList{"Narrative", "Understanding Your Scores", "Report Form Blank",
                                                "ProfileQLGeneric"};
    }
    void markers()
    {
        QFETCH(bool, color);
        QFETCH(bool, formM);
        QFETCH(QStringList, names);
        Batch b;
        b.options.color = color;
        b.options.formM = formM;
        // Handouts 4, 36, 51 and 52 run as Narrative, Understanding Your Scores, Report Form Blank
        // and ProfileQLGeneric; type 5 is ticked so that 52 runs once.
        for (int n : {4, 36, 51, 52})
            Global::choosers.gHandoutFlags[n] = 1;
        Global::choosers.gTypeFlags[5] = 1;
        b.run(BatchKind::Handouts);
        QStringList files;
        for (const QString& n : names)
            files << n + ".RSW";
        QCOMPARE(b.names(), files);
        // The colour prefix is also left in the global, but only ever as "C"; the "M" of Form M
        // never enters it.
        QCOMPARE(Global::printDialog.gReportPrefix, color ? QStringLiteral("C") : QString());
    }

    // Per-type profiles: one run per ticked type in type order, each with
    // its text file and copies; the folder alone is left in DataFile.
    void perTypeRuns()
    {
        Batch b;
        // The dialog's copies, as text; a per-type run takes its type's own copies instead.
        b.options.copies = "4";
        auto& c = Global::choosers;
        // Handout 27 comes before the per-type runs in the batch, so it shows the first run
        // getting only the folder and the dialog's 4 copies.
        c.gHandoutFlags[52] = 1; // "Individual" under "Quorla"
        c.gHandoutFlags[63] = 1; // under "Types Under Stress"
        c.gHandoutFlags[27] = 1; // a handout before them keeps the dialog's copies
        for (int k : {0, 11, 14})
            c.gTypeFlags[k] = 1; // ENFJ, INTP, ISTJ
        // gTypeCopies is one-based against gTypeFlags: type 0 (ENFJ) takes gTypeCopies[1] = 2,
        // type 11 (INTP) [12] = 3, and type 14 (ISTJ) [15] = 5.
        c.gTypeCopies[1] = 2;
        c.gTypeCopies[12] = 3;
        c.gTypeCopies[15] = 5;
        c.gTypeCopies[2] = 9; // ENFP: not ticked, never used
        b.run(BatchKind::Handouts);
        // Each per-type handout runs once per ticked type in type order, and handout 52's three
        // runs all come before handout 63's.
        QCOMPARE(b.names(), QStringList({"Workshop Evaluation Form.RSW", "ProfileQLGeneric.RSW",
                                         "ProfileQLGeneric.RSW", "ProfileQLGeneric.RSW",
                                         "Types Under Stress Generic.RSW", "Types Under Stress Generic.RSW",
                                         "Types Under Stress Generic.RSW"}));
        const QString folder = b.reports();
        // A handout without a type gets the Reports folder alone; each per-type run gets the
        // folder plus typeDataFile for its type and marker.
        QCOMPARE(b.column(&RSReportProperties::DataFile),
                 QStringList({folder, folder + "enfjQL.txt", folder + "intpQL.txt", folder + "istjQL.txt",
                              folder + "enfjStress.txt", folder + "intpStress.txt", folder + "istjStress.txt"}));
        QList<int> copies;
        for (const auto& p : *b.log)
            copies << p.CopyCount;
        // 4 for the plain handout, then 2, 3, 5 for ENFJ, INTP and ISTJ, once for each of the two
        // per-type handouts.
        QCOMPARE(copies, QList<int>({4, 2, 3, 5, 2, 3, 5}));
        // After the batch the engine's data file is back to the folder alone, but its copy count
        // is left at the last type's 5.
        QCOMPARE(b.engine->DataFile(), folder);
        QCOMPARE(b.engine->CopyCount(), 5);
    }

    // "Individual" without a type: the name is set, nothing runs.
    void individualWithoutTypes()
    {
        Batch b;
        Global::choosers.gHandoutFlags[53] = 1;
        b.run(BatchKind::Handouts);
        // No type is ticked, so the per-type handout makes no run, yet the engine is left holding
        // its report name and the bare folder.
        QVERIFY(b.log->isEmpty());
        QCOMPARE(b.engine->ReportFile(), QStringLiteral("Profile at Work Generic.RSW"));
        QCOMPARE(b.engine->DataFile(), b.reports());
        // Even with nothing run, the batch still ends with kind 0.
        QCOMPARE(Global::request.gBatchKind, 0);
    }

    // The temperaments: "All" and the four with their files; the last file
    // stays for the blank report form after them.
    void temperaments()
    {
        Batch b;
        for (int n : {57, 58, 59, 60, 61, 51})
            Global::choosers.gHandoutFlags[n] = 1;
        b.run(BatchKind::Handouts);
        QCOMPARE(b.names(), QStringList({"All Temperament Handout.RSW", "Temperament Handout.RSW",
                                         "Temperament Handout.RSW", "Temperament Handout.RSW",
                                         "Temperament Handout.RSW", "Report Form Blank.RSW"}));
        const QString f = b.reports();
        // 57 runs on the folder alone, and 58 to 61 on NF, NT, SJ and SP; handout 51 sets no file
        // of its own, so it keeps SP.txt from the last temperament.
        QCOMPARE(b.column(&RSReportProperties::DataFile),
                 QStringList({f, f + "NF.txt", f + "NT.txt", f + "SJ.txt", f + "SP.txt", f + "SP.txt"}));
    }

    void endOfTheBatch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<int>("beeps");
        // Kind 2 is the handout batch (the same value as BatchKind::Handouts in
        // handoutsRunForReal); the rows name kind 3 the tips.
        QTest::newRow("handouts") << 2 << false << 1;
        QTest::newRow("handouts, one missing") << 2 << true << 0;
        QTest::newRow("tips") << 3 << false << 1;
        QTest::newRow("tips, one missing") << 3 << true << 0;
    }
    // The batch ends with kind 0 and a beep, none after a failure; what is
    // missing is named in one message, the other runs done.
    void endOfTheBatch()
    {
        QFETCH(int, kind);
        QFETCH(bool, missing);
        QFETCH(int, beeps);
        Batch b;
        Global::defaults.gSoundOn = 1;
        // Both handouts and tips are ticked, so each batch must pick only its own flags; two runs,
        // not four, show that.
        Global::choosers.gHandoutFlags[4] = Global::choosers.gHandoutFlags[40] = 1;
        Global::choosers.gTipFlags[2] = Global::choosers.gTipFlags[3] = 1;
        const QString first = kind == 2 ? "Narrative" : "Ethical Considerations";
        // The named report fails as missing in the recording engine; the log still holds its
        // attempt beside the other run.
        if (missing)
            RecordingRSReport::setMissingNames({first});
        b.run(BatchKind(kind));
        QCOMPARE(b.log->size(), 2); // the other run is made all the same
        QCOMPARE(Global::request.gBatchKind, 0);
        // One beep on a clean batch, none when anything was missing.
        QCOMPARE(b.env.ui->beeps, beeps);
        QCOMPARE(b.env.ui->boxes.size(), missing ? 1 : 0);
        if (missing)
            QVERIFY(b.env.ui->texts().first().contains(first + ".RSW"));
    }

    // Called for another batch kind: nothing at all.
    void otherKindsRunNothing()
    {
        Batch b;
        Global::defaults.gSoundOn = 1;
        Global::choosers.gHandoutFlags[4] = 1;
        Global::choosers.gTipFlags[2] = 1;
        // Kind 1 is neither handouts nor tips, so both procedures, called directly, must leave the
        // kind unchanged and neither run nor beep.
        Global::request.gBatchKind = 1;
        HandoutBatches::PrintChosenHandouts(b.job);
        HandoutBatches::PrintChosenTips(b.job);
        QVERIFY(b.log->isEmpty());
        QCOMPARE(Global::request.gBatchKind, 1);
        QCOMPARE(b.env.ui->beeps, 0);
    }

    // All twenty tips: the fixed order, tip 1 without its base name, the
    // documents opened where they stand in it.
    void tipOrder()
    {
        Batch b;
        // Tips 1 to 21 with 8 left out makes twenty ticked tips.
        for (int n = 1; n <= 21; ++n)
            Global::choosers.gTipFlags[n] = n == 8 ? 0 : 1;
        // These three documents exist, so each open succeeds and shows up in the merged events at
        // its place in the fixed order.
        for (const char* f : {"matchi~1.doc", "velsma~1.doc", "sample~1.doc"})
            b.document(f);
        // The base name set before the batch shows which runs set their own: tip 1 leaves
        // "Earlier" in place, tip 2 replaces it.
        b.engine->setReportBaseName("Earlier");
        b.run(BatchKind::TrainerTips);
        QCOMPARE(b.events(), QStringList({"Administering the MBTI.RSW", "Ethical Considerations.RSW",
                                        "Group Modal Tips.RSW", "CAPT Data Letter.RSW", "Large Group Tips.RSW",
                                        "Materials Kit.RSW", "Non Diverse Groups.RSW",
                                        "Non Diverse Groups Exercise.RSW", "Organizing the Data.RSW",
                                        "Contracting Questions.RSW", "Room Set up.RSW", "Running Workshops.RSW",
                                        "Starting with SN.RSW", "Selecting Groups.RSW", "Storing Scored Data.RSW",
                                        "Working With Two Trainers.RSW", "open matchi~1.doc",
                                        "Whats New With Form M.RSW", "open velsma~1.doc", "open sample~1.doc"}));
        QCOMPARE(b.log->at(0).ReportBaseName, QStringLiteral("Earlier"));
        QCOMPARE(b.log->at(1).ReportBaseName, QStringLiteral("Ethical Considerations"));
        QVERIFY(b.env.ui->boxes.isEmpty()); // the preview: nothing to tell
    }

    // With the printer chosen, documents are opened to be printed from
    // their application (one copy, the user's to print); reports print the
    // dialog's copies.
    void documentsWithThePrinter()
    {
        Batch b;
        // With the printer chosen, the report runs with the dialog's 3 copies, while the document
        // is only opened and the user is told so.
        b.options.destination = PrintRules::DestinationOption::Printer;
        b.options.copies = "3";
        Global::choosers.gTipFlags[6] = Global::choosers.gTipFlags[13] = 1;
        const QString matching = b.document("Matchi~1.doc");
        b.run(BatchKind::TrainerTips);
        QCOMPARE(b.events(), QStringList({"Room Set up.RSW", "open Matchi~1.doc"}));
        QCOMPARE(b.desktop->opened, QStringList{matching});
        QCOMPARE(b.log->first().CopyCount, 3);
        // The path opened is the file as it stands on disk, Matchi~1.doc, while the message names
        // the document as matchi~1.doc.
        QCOMPARE(b.env.ui->texts(), QStringList{DocumentHandouts::openedToPrintMessage({"matchi~1.doc"})});
    }

    // The viewer gets the document's full path as its one argument.
    void documentsInTheViewer()
    {
        Batch b;
        const QString folder = b.env.path("viewer");
        QDir().mkpath(folder);
        // An empty file is enough for the viewer to be found at gWViewLocation plus wordview.exe.
        QFile(folder + "/wordview.exe").open(QIODevice::WriteOnly);
        Global::defaults.gUseWordViewer = true;
        // The location carries its trailing slash, since the program path is expected as the
        // folder followed directly by wordview.exe.
        Global::defaults.gWViewLocation = folder + "/";
        Global::choosers.gTipFlags[20] = Global::choosers.gTipFlags[21] = 1;
        const QString concepts = b.document("velsma~1.doc");
        const QString memo = b.document("sample~1.doc");
        b.run(BatchKind::TrainerTips);
        // Tips 20 and 21 each start the viewer once with the document's full path, in tip order,
        // and the desktop's open is never used.
        QCOMPARE(b.desktop->started.size(), 2);
        QCOMPARE(b.desktop->started[0].first, folder + "/wordview.exe");
        QCOMPARE(b.desktop->started[0].second, QStringList{concepts});
        QCOMPARE(b.desktop->started[1].second, QStringList{memo});
        QVERIFY(b.desktop->opened.isEmpty());
    }

    // Nothing opens documents: the message once, no other document tried,
    // the reports still run, no beep.
    void noApplicationForDocuments()
    {
        Batch b;
        Global::defaults.gSoundOn = 1;
        b.desktop->documentResult = Desktop::OpenResult::NoApplication;
        // Tips 2 and 7 are reports, while 6 and 20 are documents (matchi~1.doc and velsma~1.doc).
        for (int n : {2, 6, 7, 20})
            Global::choosers.gTipFlags[n] = 1;
        b.document("matchi~1.doc");
        b.document("velsma~1.doc");
        b.run(BatchKind::TrainerTips);
        // After the first open fails, velsma~1.doc is never tried even though it exists; the
        // reports before it still ran.
        QCOMPARE(b.events(), QStringList({"Ethical Considerations.RSW", "Materials Kit.RSW", "open matchi~1.doc"}));
        // The no-application text is the only message: no end message follows, and there is no
        // beep either.
        QCOMPARE(b.env.ui->texts(), QStringList{DocumentHandouts::kNoApplication});
        QCOMPARE(b.env.ui->beeps, 0);
        QCOMPARE(Global::request.gBatchKind, 0);
    }

    // A document not installed is named in the end message with the
    // folder looked in; the batch goes on.
    void missingDocument()
    {
        Batch b;
        Global::defaults.gSoundOn = 1;
        // Tip 19 is a report, while 20 and 21 are documents; only sample~1.doc is created, so 20's
        // document is missing.
        for (int n : {19, 20, 21})
            Global::choosers.gTipFlags[n] = 1;
        b.document("sample~1.doc");
        b.run(BatchKind::TrainerTips);
        QCOMPARE(b.events(), QStringList({"Whats New With Form M.RSW", "open sample~1.doc"}));
        QCOMPARE(b.env.ui->boxes.size(), 1);
        // Named as the chooser shows the tip, then the file and the folder.
        QVERIFY2(b.env.ui->texts().first().contains(
                     QString("Type Concepts Introduction: the document \"velsma~1.doc\" was not found in the "
                             "folder \"%1\".")
                         .arg(Paths::inProgramFolder("Reports"))),
                 qPrintable(b.env.ui->texts().first()));
        // A missing document also takes away the end-of-batch beep.
        QCOMPARE(b.env.ui->beeps, 0);
    }
    // ---- whole jobs: chooser, print dialog, batch, chooser again ----

    void handoutJob()
    {
        Batch b;
        // Both installs register the windows that the Navigator loads by name below.
        OutputWindows::install();
        ChooserWindows::install();
        // With gClosePrint 0, the chooser is shown again after the batch (checked at the end of
        // this test).
        Global::defaults.gClosePrint = 0;
        Global::defaults.gWherePrint = 2;
        Navigator& nav = Navigator::instance();
        nav.showModal("frmHandoutChooser");
        auto* w = dynamic_cast<frmHandoutChooser*>(nav.loaded("frmHandoutChooser"));
        QVERIFY(w);
        w->box("Check3")->click();
        w->box("chkGenericTypes")->click();
        w->chkType[0]->click();
        // The copies box for type 0 follows the same one-based offset as gTypeCopies; type 15 gets
        // no entry.
        w->sitxEdit1[1]->setText("2");
        w->chkType[15]->click();
        w->okButton()->click();
        auto* d = qobject_cast<frmHowManyPrint*>(nav.loaded("frmHowManyPrint"));
        QVERIFY(d);
        d->Text1->setText("3");
        d->SSCommand1->click();
        // The clicks give six temperament runs, then the generic profile for types 0 and 15.
        QCOMPARE(b.names(), QStringList({"Temperament and Learning.RSW", "Temperament and Leadership.RSW",
                                         "Temperament and Teaching.RSW", "Temperament Characteristics.RSW",
                                         "Temperament QW Pictures.RSW", "Temperament and Teams.RSW",
                                         "ProfileQLGeneric.RSW", "ProfileQLGeneric.RSW"}));
        QList<int> copies;
        for (const auto& p : *b.log)
            copies << p.CopyCount;
        // The six temperament runs take the dialog's 3; type 0 takes the 2 typed for it, and type
        // 15, with nothing typed, takes 1.
        QCOMPARE(copies, QList<int>({3, 3, 3, 3, 3, 3, 2, 1}));
        // The last run is type 15, so its data file is istpQL.txt.
        QCOMPARE(b.log->at(7).DataFile, b.reports() + "istpQL.txt");
        QCOMPARE(Global::request.gBatchKind, 0);
        QVERIFY(!nav.isLoaded("frmHowManyPrint"));
        // Print screens not closed: the chooser again, blank.
        auto* again = dynamic_cast<frmHandoutChooser*>(nav.loaded("frmHandoutChooser"));
        // A new chooser window, not the one clicked, with its boxes unticked.
        QVERIFY(again && again != w);
        QVERIFY(!again->box("Check27")->isChecked());
        QVERIFY(b.env.ui->boxes.isEmpty());
    }

    void tipJob()
    {
        Batch b;
        OutputWindows::install();
        ChooserWindows::install();
        // With gClosePrint 1, both the print dialog and the chooser are gone after the batch.
        Global::defaults.gClosePrint = 1;
        Global::defaults.gWherePrint = 2;
        Global::defaults.gSoundOn = 1;
        const QString matching = b.document("matchi~1.doc");
        Navigator& nav = Navigator::instance();
        nav.showModal("frmTipChooser");
        auto* w = dynamic_cast<ChooserForm*>(nav.loaded("frmTipChooser"));
        QVERIFY(w);
        w->box("Check6")->click();
        w->box("Check13")->click();
        w->okButton()->click();
        auto* d = qobject_cast<frmHowManyPrint*>(nav.loaded("frmHowManyPrint"));
        QVERIFY(d);
        // The colour box is hidden for the tip batch.
        QVERIFY(!d->chkColor->isVisibleTo(d));
        d->SSCommand1->click();
        QCOMPARE(b.events(), QStringList({"Room Set up.RSW", "open matchi~1.doc"}));
        QCOMPARE(b.desktop->opened, QStringList{matching});
        QCOMPARE(b.env.ui->beeps, 2); // the chooser's OK, and the batch's end
        QVERIFY(!nav.isLoaded("frmHowManyPrint"));
        QVERIFY(!nav.isLoaded("frmTipChooser"));
        QCOMPARE(Global::request.gBatchKind, 0);
    }

    // A handout is a definition without data: it prints once, with the text
    // file the batch names; a text file not installed joins the end message.
    void handoutsRunForReal()
    {
        TestEnv env;
        // No factory, so RSReport::create() below gives the program's own engine, which really
        // reads the definitions and writes text files.
        RSReport::setFactory({});
        const QString reports = env.programFolder() + "/Reports";
        QDir().mkpath(reports);
        auto write = [&](const QString& name, const QByteArray& text) {
            QFile f(reports + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write("Timeline.RSW", "report: Timeline\nwidth: 60\n\n[report title]\nbold | The instrument through the years\n");
        // The "datafile" line makes the report print the text of the data file the batch names.
        write("Temperament Handout.RSW", "report: Temperament Handout\nwidth: 60\n\n[report title]\ndatafile\n");
        // The file is written as nf.TXT, while the batch asks for NF.txt; the end message below
        // leaves NF.txt out, so it was found despite the case.
        write("nf.TXT", "Idealists seek meaning.\n");
        HandoutBatches::install();
        std::unique_ptr<RSReport> engine = RSReport::create();
        PrintJob job(*engine);
        PrintOptions o;
        o.destination = PrintRules::DestinationOption::TextFile;
        // Timeline (40), the NF temperament (58) and the SP temperament (61), whose SP.txt is
        // never written.
        for (int n : {40, 58, 61})
            Global::choosers.gHandoutFlags[n] = 1;
        Global::request.gBatchKind = 2;
        QVERIFY(job.configure(o));
        job.dispatch();
        // No Batch here to clear the procedures, so the test clears them itself.
        PrintJob::setBatchProcedure(BatchKind::Handouts, {});
        PrintJob::setBatchProcedure(BatchKind::TrainerTips, {});

        auto read = [&](const QString& name) {
            // A missing output file reads as an empty string, so the checks below fail instead of
            // crashing.
            QFile f(QDir(RSReport::textOutputFolder()).filePath(name));
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        QVERIFY(read("Timeline.txt").contains("The instrument through the years"));
        QVERIFY(read("Temperament Handout.txt").contains("Idealists seek meaning."));
        // One message: the files written, then what is missing.
        QCOMPARE(env.ui->boxes.size(), 1);
        const QString end = env.ui->texts().first();
        // The end message lists each written file with its full path in the text output folder,
        // then the missing text file and the folder it was looked for in.
        QVERIFY2(end.contains(QString("was written to the file \"%1\"").arg(QDir(RSReport::textOutputFolder()).filePath("Timeline.txt"))),
                 qPrintable(end));
        QVERIFY(end.contains(PrintRules::kMissingIntro));
        QVERIFY(end.contains("\"SP.txt\""));
        QVERIFY(end.contains(reports));
        QVERIFY(!end.contains("NF.txt"));
    }
};

QTEST_MAIN(TestChosenHandouts)
#include "tst_chosenhandouts.moc"
