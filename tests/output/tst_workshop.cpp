// The workshop chooser and its batch: each of the 78 boxes reaches exactly
// its item and its report or reports, the runs keep their fixed order and
// names, the batch ends at rest, and the chooser's window, its tabs and its
// ways out.
#include "output/DayDesign.h"
#include "output/OutputWindows.h"
#include "output/PrintJob.h"
#include "output/RSReport.h"
#include "output/WorkshopBatch.h"
#include "output/frmHowManyPrint.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "selection/ChooserTabs.h"
#include "selection/ChooserWindows.h"
#include "selection/frmWorkshop.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The boxes as the trainer sees them: each box and the item it stands for.
const QList<QPair<QString, int>>& boxItems()
{
    // Pairs each of the 78 boxes, by object name, with the flag index it sets: 7 Designs, 8 EI, 11
    // SN, 9 TF, 9 JP, 4 Notes, 11 Temperaments, 7 Organization, 8 Team and 4 Personal. The items
    // do not follow the box indices, so chkEI(8) is item 73 and chkSN(6) is item 23 while chkSN(7)
    // is item 20. The function-local static is built on the first call, and every caller shares
    // the same list.
    static const QList<QPair<QString, int>> b = {
        {"chkDesigns(1)", 1}, {"chkDesigns(2)", 2}, {"chkDesigns(3)", 3}, {"chkDesigns(4)", 4},
        {"chkDesigns(5)", 5}, {"chkDesigns(6)", 6}, {"chkDesigns(7)", 7},
        {"chkEI(1)", 8}, {"chkEI(2)", 9}, {"chkEI(3)", 10}, {"chkEI(4)", 11}, {"chkEI(5)", 12},
        {"chkEI(6)", 13}, {"chkEI(7)", 14}, {"chkEI(8)", 73},
        {"chkSN(1)", 15}, {"chkSN(2)", 16}, {"chkSN(3)", 17}, {"chkSN(4)", 18}, {"chkSN(5)", 19},
        {"chkSN(6)", 23}, {"chkSN(7)", 20}, {"chkSN(8)", 21}, {"chkSN(9)", 22}, {"chkSN(10)", 72},
        {"chkSN(11)", 78},
        {"chkTF(1)", 24}, {"chkTF(2)", 25}, {"chkTF(3)", 26}, {"chkTF(4)", 27}, {"chkTF(5)", 28},
        {"chkTF(6)", 29}, {"chkTF(7)", 30}, {"chkTF(8)", 31}, {"chkTF(9)", 32},
        {"chkJP(1)", 33}, {"chkJP(2)", 34}, {"chkJP(3)", 35}, {"chkJP(4)", 36}, {"chkJP(5)", 66},
        {"chkJP(6)", 37}, {"chkJP(7)", 38}, {"chkJP(8)", 39}, {"chkJP(9)", 40},
        {"chkNotes(1)", 62}, {"chkNotes(2)", 63}, {"chkNotes(3)", 64}, {"chkNotes(4)", 65},
        {"chkTemperaments(1)", 41}, {"chkTemperaments(2)", 42}, {"chkTemperaments(3)", 43},
        {"chkTemperaments(4)", 44}, {"chkTemperaments(5)", 68}, {"chkTemperaments(6)", 45},
        {"chkTemperaments(7)", 46}, {"chkTemperaments(8)", 47}, {"chkTemperaments(9)", 67},
        {"chkTemperaments(10)", 74}, {"chkTemperaments(11)", 76},
        {"chkOrganization(1)", 48}, {"chkOrganization(2)", 49}, {"chkOrganization(3)", 50},
        {"chkOrganization(4)", 51}, {"chkOrganization(5)", 52}, {"chkOrganization(6)", 53},
        {"chkOrganization(7)", 75},
        {"chkTeam(1)", 54}, {"chkTeam(2)", 55}, {"chkTeam(3)", 69}, {"chkTeam(4)", 70}, {"chkTeam(5)", 71},
        {"chkTeam(6)", 56}, {"chkTeam(7)", 57}, {"chkTeam(8)", 77},
        {"chkPersonal(1)", 58}, {"chkPersonal(2)", 59}, {"chkPersonal(3)", 60}, {"chkPersonal(4)", 61},
    };
    return b;
}

// Searches the box table in order for the first box whose item matches; runOrder uses it to turn
// item numbers back into boxes to tick.
QString controlOf(int item)
{
    for (const auto& [control, i] : boxItems())
        if (i == item)
            return control;
    // An item with no box, such as 0 or 79, gives an empty name.
    return {};
}

// The 80 runs in the order the batch makes them.
const QList<QPair<int, QString>>& expectedRuns()
{
    // The 80 runs the batch makes, as item and report base name in the batch's order. Items 1 and
    // 2 have two runs each, a design and its running notes, so the 78 items give 80 rows. The
    // order is not by item: 73 comes after 14, 66 after 40, and the lecture notes 62 to 65 come
    // last. "SN Teacher s Dilemma" has a space where the definition file has an apostrophe, and
    // realRuns relies on that.
    static const QList<QPair<int, QString>> r = {
        {1, "Half Day Design"}, {1, "Running the Half Day Design"}, {2, "One Day Design"},
        {2, "Running the One Day Design"}, {3, "Dalvs Famous 8"}, {4, "Dalvs Famous 8 Half"},
        {5, "Dalvs Famous 8 Under"}, {6, "Dalvs Famous 8 Small"}, {7, "Design Ideas for Little Time"},
        {8, "EI The Ideal Weekend"}, {9, "EI Loose Lips Sink Ships"}, {10, "EI The Continuum"},
        {11, "EI The Moving Continuum"}, {12, "EI Energy Assessment"}, {13, "EI Getting to Know You"},
        {14, "EI Speak Up"}, {73, "EI The Gift of Perception"}, {15, "SN Describe A Picture"},
        {16, "SN Describe Anything"}, {17, "SN Spaghetti and Meatballs"}, {18, "SN On the Road Again"},
        {19, "SN Continuum"}, {20, "SN Moving Continuum"}, {21, "SN Teacher s Dilemma"},
        {22, "SN Getting to Know You"}, {23, "SN Trainer Gone Mad"}, {72, "SN Advantages and Disadvantages"},
        {78, "SN Let's Take a Walk"}, {24, "TF Go Team Go"}, {25, "TF Continuum"}, {26, "TF Define a Concept"},
        {27, "TF Receiving Feedback"}, {28, "TF Moving Continuum"}, {29, "TF Putting Up a Good Fight"},
        {30, "TF Little League Dilemma"}, {31, "TF Decisions in the Rear View Mirror"},
        {32, "TF Getting to Know You"}, {33, "JP Lifestyles"}, {34, "JP Fishbowl"}, {35, "JP Pick Up Sticks"},
        {36, "JP Continuum"}, {37, "JP Moving Continuum"}, {38, "JP Private Preferences"},
        {39, "JP Getting to Know You"}, {40, "JP Loosen Up"}, {66, "JP Magical Mystery Tour"},
        {41, "Creative Temperaments"}, {42, "Beware of Temperament"}, {43, "Temperament Symbols"},
        {44, "Foolproof List"}, {45, "High Perf Teams and TA"}, {46, "Temperament Dictating Dos and Donts"},
        {47, "Temperament Unique Workplace Contributions"}, {67, "Temperament and Creative Problem Solving"},
        {68, "Temperament Airport"}, {74, "Temperament Change Ain't What it Used to Be"},
        {76, "Temperament Team Building"}, {48, "KTZ Type Central"}, {49, "QL Org Analysis"},
        {50, "QL Job Performance"}, {51, "QL Vision Statement"}, {52, "Facing Organizational Issues"},
        {53, "QL Organizational Culture Scavenger Hunt"}, {54, "KTZ Teamwork"}, {55, "Diagnosing the Type Chart"},
        {56, "The Horseshoe"}, {57, "QL Teaming by Four-Letter Type"}, {58, "KTZ Know Thyself"},
        {59, "Velsmark Through Life"}, {60, "Strengths and Weaknesses"}, {61, "QL Typological Mirror"},
        {69, "QL Type and Creative Problem Solving"}, {70, "QL Type and Comunication"},
        {71, "QL Type and Decision Making"}, {75, "QL Change Ain't What it Used to Be"}, {77, "QL Team Building"},
        {62, "Lecture Notes EI"}, {63, "Lecture Notes SN"}, {64, "Lecture Notes TF"}, {65, "Lecture Notes JP"},
    };
    return r;
}

// Walks the run table and keeps each row whose item is in the list, so the names come out in table
// order whatever order the items are given in. For example {10, 8, 9} gives "EI The Ideal
// Weekend", "EI Loose Lips Sink Ships" and "EI The Continuum", and {1} gives two names.
QStringList namesOf(const QList<int>& items)
{
    QStringList out;
    for (const auto& [item, name] : expectedRuns())
        if (items.contains(item))
            out << name;
    return out;
}

// The Navigator singleton that opens, finds and unloads every form these helpers reach.
Navigator& nav() { return Navigator::instance(); }

// The loaded frmWorkshop form as a ChooserForm, or nullptr when none is loaded; afterTheBatch uses
// that null to tell whether the chooser came back.
ChooserForm* chooser() { return dynamic_cast<ChooserForm*>(nav().loaded(QStringLiteral("frmWorkshop"))); }

frmHowManyPrint* dialog()
{
    // Callers dereference this directly, so it must only be called while the print dialog is
    // loaded, that is after OK on the chooser or after showModal("frmHowManyPrint").
    return qobject_cast<frmHowManyPrint*>(nav().loaded(QStringLiteral("frmHowManyPrint")));
}

ChooserForm* openChooser()
{
    // The form is looked up once showModal returns, so the tests depend on it still being loaded
    // at that point.
    nav().showModal(QStringLiteral("frmWorkshop"));
    return chooser();
}

// The tab a box stands on.
int tabOf(ChooserForm* w, const QString& control)
{
    // Finds the page that holds the box by ancestry, so a box nested in a frame on a page still
    // counts for that page. The result is -1 when no page holds the box.
    QCheckBox* b = w->box(control);
    for (int i = 0; i < w->tabs()->count(); ++i)
        if (w->tabs()->page(i)->isAncestorOf(b))
            return i;
    return -1;
}

// Ticks a box as the trainer does: its tab to the front, then the box.
void tick(ChooserForm* w, const QString& control)
{
    // Brings the box's tab to the front first, as a trainer must. ticksOnSeveralTabs relies on the
    // tab left in front, such as tab 7 after the Organization box.
    w->tabs()->tabButton(tabOf(w, control))->click();
    w->box(control)->click();
}

// Gives the base names in log order, so the comparisons check the order of the runs as well as
// their names.
QStringList baseNames(const RecordingRSReport::Log& log)
{
    QStringList out;
    for (const auto& p : log)
        out << p.ReportBaseName;
    return out;
}

// The flags 1 to 78 that hold 1.
QList<int> tickedItems()
{
    // Only indices 1 to 78 with the value 1 count. eachBoxAlone checks index 0 and 79 to 100
    // separately, and a value other than 1 is not listed.
    QList<int> out;
    for (int i = 1; i <= 78; ++i)
        if (Global::choosers.gWorkshopFlags[size_t(i)] == 1)
            out << i;
    return out;
}

// A started program with the chooser and the print dialog registered, a
// recording engine, and the dialog set to preview.
struct World {
    // The test environment is the first member, so it exists before the constructor installs the
    // windows and the engine.
    TestEnv env{true};
    std::shared_ptr<RecordingRSReport::Log> log;
    // Passing false keeps the real engine, so realRuns and cancelledAtThePrinterQuestion write
    // real files and ask a real printer question.
    explicit World(bool recording = true)
    {
        OutputWindows::install();
        ChooserWindows::install();
        if (recording)
            log = RecordingRSReport::install();
        // gClosePrint 1 means the chooser does not come back after the batch; afterTheBatch and
        // realRuns set 0 to see it reopen. gSoundOn 1 makes each end-of-batch beep count in
        // ui->beeps.
        Global::defaults.gClosePrint = 1;
        Global::defaults.gWherePrint = 2;
        Global::defaults.gWhichPrint = 1;
        Global::defaults.gSoundOn = 1;
    }
    ~World()
    {
        // Clears the factory and the hooks, such as the printer-dialog hook, before the
        // environment is destroyed, so nothing set by one test or data row carries into the next.
        RSReport::setFactory({});
        RSReport::resetHooks();
    }
};

} // namespace

// Each data-driven slot runs once per row of its _data slot, and each run builds its own World.
class TestWorkshop : public QObject {
    Q_OBJECT
private slots:
    // ---- chooser and batch together ----

    // Each box alone sets exactly its item and prints exactly its report or
    // reports; OK rewrites every flag and touches no element outside 1-78.
    void eachBoxAlone_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("item");
        // One row per box, 78 in all, named after the box.
        for (const auto& [control, item] : boxItems())
            QTest::newRow(qPrintable(control)) << control << item;
    }
    void eachBoxAlone()
    {
        QFETCH(QString, control);
        QFETCH(int, item);
        World w;
        // Every element is set to 1, including index 0 and 79 to 100. After OK the ticked item
        // stays 1, the other 77 items must drop to 0, and the elements outside 1 to 78 must still
        // be 1.
        Global::choosers.gWorkshopFlags.fill(1); // an earlier choice, and elements never written
        Global::request.gChoiceCode = 0;
        auto* c = openChooser();
        tick(c, control);
        // OK writes the flags, sets batch kind 4 and chooser id 4, unloads the chooser and leaves
        // the print dialog loaded for the click below.
        c->okButton()->click();
        QCOMPARE(tickedItems(), QList<int>{item});
        QCOMPARE(Global::choosers.gWorkshopFlags[0], 1);
        for (int i = 79; i <= 100; ++i)
            QCOMPARE(Global::choosers.gWorkshopFlags[size_t(i)], 1);
        QCOMPARE(Global::request.gBatchKind, 4);
        QCOMPARE(Global::request.gChooserId, 4);
        QVERIFY(!nav().isLoaded("frmWorkshop"));
        QCOMPARE(w.env.ui->beeps, 0); // the batch beeps, not the chooser

        // SSCommand1 starts the batch through the recording engine. Afterwards the flags are
        // cleared, the kind is back to 0, there is one beep because sound is on, no message box is
        // shown and the dialog is unloaded.
        dialog()->SSCommand1->click();
        QCOMPARE(baseNames(*w.log), namesOf({item}));
        QCOMPARE(tickedItems(), QList<int>{});
        QCOMPARE(Global::request.gBatchKind, 0);
        QCOMPARE(w.env.ui->beeps, 1);
        QVERIFY(w.env.ui->boxes.isEmpty());
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }

    // The order of the runs is the table's, whatever order the boxes were
    // ticked in.
    void runOrder_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("names");
        // Each row gives the items in tick order and the names the batch must produce in table
        // order.
        QTest::newRow("item 1") << QList<int>{1} << QStringList{"Half Day Design", "Running the Half Day Design"};
        QTest::newRow("items 2 and 1") << QList<int>{2, 1}
                                       << QStringList{"Half Day Design", "Running the Half Day Design",
                                                      "One Day Design", "Running the One Day Design"};
        // Ticked as 73, 72, 8; the table puts 8 first, then 73 at the end of the EI runs, then 72
        // among the SN runs.
        QTest::newRow("items 73, 72, 8") << QList<int>{73, 72, 8}
                                         << QStringList{"EI The Ideal Weekend", "EI The Gift of Perception",
                                                        "SN Advantages and Disadvantages"};
        QTest::newRow("items 62 and 1") << QList<int>{62, 1}
                                        << QStringList{"Half Day Design", "Running the Half Day Design",
                                                       "Lecture Notes EI"};
        // Ticked 75 before 74; the table puts 74 with the Temperament runs, ahead of 75.
        QTest::newRow("both Change boxes") << QList<int>{75, 74}
                                           << QStringList{"Temperament Change Ain't What it Used to Be",
                                                          "QL Change Ain't What it Used to Be"};
        // Every item ticked from 78 down to 1, across every tab, must still give all 80 runs in
        // table order.
        QList<int> all;
        for (int i = 78; i >= 1; --i)
            all << i;
        QStringList allNames;
        for (const auto& r : expectedRuns())
            allNames << r.second;
        QTest::newRow("all 78") << all << allNames;
    }
    void runOrder()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, names);
        World w;
        auto* c = openChooser();
        for (int item : ticked)
            tick(c, controlOf(item));
        c->okButton()->click();
        // The rows hold no duplicate items, so each tick must set exactly one more flag.
        QCOMPARE(tickedItems().size(), ticked.size());
        dialog()->SSCommand1->click();
        QCOMPARE(baseNames(*w.log), names);
        // Each run's definition file is its base name plus ".RSW".
        for (const auto& p : *w.log)
            QCOMPARE(p.ReportFile, p.ReportBaseName + ".RSW");
        QCOMPARE(tickedItems(), QList<int>{});
        QCOMPARE(w.env.ui->beeps, 1);
    }

    // Colour, Form M and the audience never change a name, and the batch
    // names no output file.
    void noMarkers_data()
    {
        QTest::addColumn<bool>("color");
        QTest::addColumn<bool>("formM");
        QTest::addColumn<int>("audience");
        // The colour and Form M settings and the audience values vary; for every combination the
        // same five runs must come out unchanged.
        QTest::newRow("plain") << false << false << 0;
        QTest::newRow("color and Form M") << true << true << 0;
        QTest::newRow("color, a company") << true << false << 3;
        QTest::newRow("Form M, everyone") << false << true << 4;
        QTest::newRow("both, chosen people") << true << true << 7;
    }
    void noMarkers()
    {
        QFETCH(bool, color);
        QFETCH(bool, formM);
        QFETCH(int, audience);
        World w;
        // Items on four different tabs. Item 1 has two runs, so five runs are expected.
        const QList<int> items = {1, 21, 46, 65};
        for (int i : items)
            Global::choosers.gWorkshopFlags[size_t(i)] = 1;
        // Batch kind and chooser id are set by hand, as OK would set them, so the dialog opens
        // without going through the chooser.
        Global::request.gBatchKind = 4;
        Global::request.gChooserId = 4;
        Global::request.gAudience = audience;
        w.env.ui->inputs.enqueue(QStringLiteral("Spring"));
        nav().showModal("frmHowManyPrint");
        // Both boxes are hidden for this batch, yet they are ticked in code to show their state
        // changes no name.
        QVERIFY(!dialog()->chkColor->isVisibleTo(dialog()));
        QVERIFY(!dialog()->chkFormM->isVisibleTo(dialog()));
        dialog()->chkColor->setChecked(color);
        dialog()->chkFormM->setChecked(formM);
        dialog()->SSCommand1->click();
        QCOMPARE(baseNames(*w.log), namesOf(items));
        for (const auto& p : *w.log) {
            QCOMPARE(p.ReportFile, p.ReportBaseName + ".RSW");
            // The batch names no output file for any run.
            QVERIFY(p.OutputFile.isEmpty());
        }
        QVERIFY(PrintRequestRest::atRest());
    }

    // After the batch: at rest, flags clear, one beep only with sound on,
    // the dialog closed; with print screens not closed the chooser comes
    // back blank, "EI Exercises" in front.
    void afterTheBatch_data()
    {
        QTest::addColumn<int>("soundOn");
        QTest::addColumn<int>("closePrint");
        QTest::newRow("sound on, close") << 1 << 1;
        // Sound off must give no beep; no row combines sound off with the chooser coming back.
        QTest::newRow("sound off, close") << 0 << 1;
        QTest::newRow("sound on, chooser again") << 1 << 0;
    }
    void afterTheBatch()
    {
        QFETCH(int, soundOn);
        QFETCH(int, closePrint);
        World w;
        Global::defaults.gSoundOn = soundOn;
        Global::defaults.gClosePrint = closePrint;
        auto* c = openChooser();
        // Ticked in the reverse of table order; the log must still follow the table.
        tick(c, "chkNotes(4)");
        tick(c, "chkEI(8)");
        tick(c, "chkDesigns(1)");
        c->okButton()->click();
        dialog()->SSCommand1->click();
        QCOMPARE(baseNames(*w.log), QStringList({"Half Day Design", "Running the Half Day Design",
                                                 "EI The Gift of Perception", "Lecture Notes JP"}));
        // soundOn is 0 or 1, so it is also the expected number of beeps.
        QCOMPARE(w.env.ui->beeps, soundOn);
        QCOMPARE(tickedItems(), QList<int>{});
        QVERIFY(PrintRequestRest::atRest());
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
        auto* again = chooser();
        // The chooser is loaded again only when gClosePrint is 0.
        QCOMPARE(again != nullptr, closePrint == 0);
        if (!again)
            return;
        // A new instance, with the first tab in front and every box clear.
        QVERIFY(again != c);
        QCOMPARE(again->tabs()->currentIndex(), 0);
        for (const auto& [control, item] : boxItems())
            QVERIFY(!again->box(control)->isChecked());
    }

    // Any other batch kind: nothing runs, nothing changes, no beep.
    void anotherKindDoesNothing_data()
    {
        QTest::addColumn<int>("kind");
        // Every kind from 0 to 8 except 4, the workshop kind.
        for (int k : {0, 1, 2, 3, 5, 6, 7, 8})
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }
    void anotherKindDoesNothing()
    {
        QFETCH(int, kind);
        World w;
        // Two flags are set so the test can check they survive a batch of another kind.
        Global::choosers.gWorkshopFlags[8] = 1;
        Global::choosers.gWorkshopFlags[65] = 1;
        Global::request.gBatchKind = kind;
        // The engine is built directly on the shared log and wrapped in a PrintJob, so
        // PrintChosenDesigns runs without the dialog.
        RecordingRSReport engine(w.log);
        PrintJob job(engine);
        WorkshopBatch::PrintChosenDesigns(job);
        QVERIFY(w.log->isEmpty());
        QCOMPARE(tickedItems(), QList<int>({8, 65}));
        QCOMPARE(Global::request.gBatchKind, kind);
        QCOMPARE(w.env.ui->beeps, 0);
    }

    // Kind 4 with nothing ticked: no run, and still the end of a batch.
    void nothingTickedStillEnds()
    {
        World w;
        // Kind 4 with no flag set by this test: nothing is logged, yet the kind returns to 0 and
        // the end-of-batch beep sounds.
        Global::request.gBatchKind = 4;
        RecordingRSReport engine(w.log);
        PrintJob job(engine);
        WorkshopBatch::PrintChosenDesigns(job);
        QVERIFY(w.log->isEmpty());
        QCOMPARE(Global::request.gBatchKind, 0);
        QCOMPARE(w.env.ui->beeps, 1);
    }

    // A missing definition: the other runs go on, one message at the end
    // names it and where the program looked, no beep; the batch still ends.
    void aMissingDefinitionIsNamedAtTheEnd()
    {
        World w;
        // The recording engine treats this base name as not installed. The log still lists it,
        // since the expected names include all three items.
        RecordingRSReport::setMissingNames({"EI Loose Lips Sink Ships"});
        for (int i : {8, 9, 10})
            Global::choosers.gWorkshopFlags[size_t(i)] = 1;
        Global::request.gBatchKind = 4;
        Global::request.gChooserId = 4;
        nav().showModal("frmHowManyPrint");
        dialog()->SSCommand1->click();
        QCOMPARE(baseNames(*w.log), namesOf({8, 9, 10}));
        // The message names the item by its title and "Basics" level, not by its file name, and
        // gives the Reports folder path. Because a message is shown, there is no beep.
        QCOMPARE(w.env.ui->texts(),
                 QStringList{QString("Some of what you asked for was not printed because it is not installed:\n\n"
                                     "Loose Lips Sink Ships - Basics: the report definition \"EI Loose Lips Sink "
                                     "Ships.RSW\" was not found in the folder \"%1\".")
                                 .arg(Paths::inProgramFolder("Reports"))});
        QCOMPARE(w.env.ui->beeps, 0);
        QCOMPARE(tickedItems(), QList<int>{});
        QVERIFY(PrintRequestRest::atRest());
    }

    // Real runs to text files: two content-only definitions, one of them
    // spelt with the apostrophe the batch leaves out; the designs and the
    // exercise not installed are named in one message at the end; with
    // print screens not closed the chooser comes back blank.
    void realRuns()
    {
        // Real engine. gWherePrint 3 leaves the text option checked in the dialog, and the text
        // files go to the data path set below, as the folder comparison further down checks.
        World w(false);
        Global::defaults.gWherePrint = 3;
        Global::defaults.gClosePrint = 0;
        Global::defaults.gDataPath = w.env.path("data") + '/';
        const QString reports = Paths::inProgramFolder("Reports");
        // Writes a definition into the program's Reports folder. Only two of the four ticked items
        // get one.
        auto define = [&](const QString& file, const QByteArray& text) {
            QFile f(QDir(reports).filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        // The file name has the apostrophe, while the batch asks for "SN Teacher s Dilemma". The
        // run is still found, and its output file keeps the batch's spelling.
        define("SN Teacher's Dilemma.RSW", "report: Teacher's Dilemma\n[report title]\n| A teacher's dilemma.\n");
        define("Lecture Notes JP.RSW", "report: Lecture Notes JP\n[report title]\n| Judging and perceiving.\n");
        auto* c = openChooser();
        for (const char* box : {"chkNotes(4)", "chkSN(8)", "chkEI(8)", "chkDesigns(1)"})
            tick(c, box);
        c->okButton()->click();
        QVERIFY(dialog()->optText->isChecked());
        dialog()->SSCommand1->click();

        const QDir out(RSReport::textOutputFolder());
        QCOMPARE(out.absolutePath(), QDir(w.env.path("data")).absolutePath());
        auto text = [&](const QString& name) {
            QFile f(out.filePath(name));
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        QVERIFY(text("SN Teacher s Dilemma.txt").contains("A teacher's dilemma."));
        QVERIFY(text("Lecture Notes JP.txt").contains("Judging and perceiving."));
        // Exactly the two installed definitions produced files.
        QCOMPARE(out.entryList(QDir::Files).size(), 2);
        // One message: the files written, then each item not printed with
        // the files it needs.
        QCOMPARE(w.env.ui->texts(),
                 QStringList{QString("\"Teacher's Dilemma\" was written to the file \"%1\".\n\n"
                                     "\"Lecture Notes JP\" was written to the file \"%2\".\n\n"
                                     "Some of what you asked for was not printed because it is not installed:\n\n"
                                     "Half-Day Introductory Workshop: the report definitions \"Half Day Design.RSW\" and "
                                     "\"Running the Half Day Design.RSW\" were not found in the folder \"%3\".\n\n"
                                     "The Gift of Perception - Beyond Basics: the report definition \"EI The Gift of "
                                     "Perception.RSW\" was not found in the folder \"%3\".")
                                 .arg(out.filePath("SN Teacher s Dilemma.txt"), out.filePath("Lecture Notes JP.txt"), reports)});
        // No beep when a message closes the batch.
        QCOMPARE(w.env.ui->beeps, 0);
        QCOMPARE(tickedItems(), QList<int>{});
        QVERIFY(PrintRequestRest::atRest());
        auto* again = chooser();
        QVERIFY(again && again != c);
        QCOMPARE(again->tabs()->currentIndex(), 0);
        QVERIFY(!again->box("chkNotes(4)")->isChecked());
    }

    // Cancelled at the printer question: nothing printed, so no beep; the
    // batch still ends at rest.
    void cancelledAtThePrinterQuestion()
    {
        World w(false);
        // With these defaults the dialog offers the printer choice, and the hook answers it as
        // cancelled while counting how often it is asked.
        Global::defaults.gWherePrint = 1;
        Global::defaults.gWhichPrint = 2;
        QFile f(QDir(Paths::inProgramFolder("Reports")).filePath("Lecture Notes JP.RSW"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("report: Lecture Notes JP\n[report title]\n| Judging and perceiving.\n");
        f.close();
        int asked = 0;
        RSReport::setPrinterDialogHook([&](QPrinter&) { ++asked; return false; });
        auto* c = openChooser();
        tick(c, "chkNotes(4)");
        c->okButton()->click();
        QVERIFY(dialog()->optChoosePrinter->isChecked());
        dialog()->SSCommand1->click();
        // One item was ticked and the question was asked once for it. Nothing is printed, so there
        // is no beep and no message.
        QCOMPARE(asked, 1);
        QCOMPARE(w.env.ui->beeps, 0);
        QCOMPARE(w.env.ui->texts(), QStringList{});
        QCOMPARE(tickedItems(), QList<int>{});
        QVERIFY(PrintRequestRest::atRest());
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }

    // The batch table reads the day designs from their table, one row per
    // run, every item 1 to 78 in it.
    void theRunTable()
    {
        // The batch's own table must match this file's copy row for row, 80 rows in the same
        // order.
        const auto& runs = WorkshopBatch::runs();
        QCOMPARE(int(runs.size()), 80);
        QList<QPair<int, QString>> got;
        for (const auto& r : runs)
            got << qMakePair(r.item, r.report);
        QCOMPARE(got, expectedRuns());
    }

    void dayDesigns()
    {
        const auto& one = DayDesign::design(DayDesign::Kind::OneDay);
        const auto& half = DayDesign::design(DayDesign::Kind::HalfDay);
        // Each design's flag is a pointer to a member of Global::PrintRequest, compared by
        // address.
        QCOMPARE(one.flag, &Global::PrintRequest::gOneDayIntro);
        QCOMPARE(half.flag, &Global::PrintRequest::gHalfDayIntro);
        QCOMPARE(QStringList({one.design.name, one.design.textFile, one.running.name, one.running.textFile}),
                 QStringList({"One Day Design", "One Day Design.txt", "Running the One Day Design",
                              "Running the One Day Design.txt"}));
        // The message quotes both text file names and the folder given, unchanged.
        QCOMPARE(DayDesign::textFilesMessage(one, "/home/ann/data"),
                 QString("Your text files are called 'One Day Design.txt' and 'Running the One Day Design.txt'. "
                         "They are in the folder \"/home/ann/data\"."));
        QCOMPARE(DayDesign::textFilesMessage(half, "/home/ann/data"),
                 QString("Your text files are called 'Half Day Design.txt' and 'Running the Half Day Design.txt'. "
                         "They are in the folder \"/home/ann/data\"."));
    }

    // ---- the chooser ----

    void theWindow()
    {
        World w;
        auto* c = openChooser();
        QCOMPARE(c->windowTitle(), QString("Workshop Choices"));
        QVERIFY(c->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(c->windowFlags() & Qt::WindowMaximizeButtonHint);
        // The window type is a plain window rather than a dialog, which gives it its own taskbar
        // entry.
        QVERIFY((c->windowFlags() & Qt::WindowType_Mask) == Qt::Window); // its own taskbar entry
        // Minimum and maximum sizes differ, so the window can be resized.
        QVERIFY(c->minimumSize() != c->maximumSize());
        ChooserTabs* tabs = c->tabs();
        QCOMPARE(tabs->objectName(), QString("SSTab1"));
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, QStringList({"EI Exercises", "SN Exercises", "TF Exercises", "JP Exercises",
                                        "Presentation Notes", "Temperaments", "Designs",
                                        "Organizational Applications", "Team Applications",
                                        "Personal Applications"}));
        // Two rows of five.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(tabs->tabButton(i)->y(), tabs->tabButton(i < 5 ? 0 : 5)->y());
        // Tabs 0 to 4 share tab 0's height, tabs 5 to 9 share tab 5's, and the second row lies
        // below the first.
        QVERIFY(tabs->tabButton(5)->y() > tabs->tabButton(0)->y());
        QCOMPARE(tabs->currentIndex(), 0);
        // Activate puts the focus on the tabs.
        QCOMPARE(c->focusWidget(), static_cast<QWidget*>(tabs));
        c->box("chkEI(3)")->setFocus();
        // Form_Activate moves the focus back to the tabs even after a box took it.
        c->Form_Activate();
        QCOMPARE(c->focusWidget(), static_cast<QWidget*>(tabs));
        QCOMPARE(c->okButton()->objectName(), QString("OKButton"));
        QCOMPARE(c->okButton()->text(), QString("&OK"));
        QCOMPARE(c->cancelButton()->objectName(), QString("CancelButton"));
        QCOMPARE(c->cancelButton()->text(), QString("Cancel"));

        // Boxes per tab, and a few places, in twips from the tab control.
        QList<int> perTab(10, 0);
        for (const auto& [control, item] : boxItems())
            ++perTab[tabOf(c, control)];
        // Tab order is EI, SN, TF, JP, Notes, Temperaments, Designs, Organization, Team, Personal,
        // and the counts add up to 78 boxes.
        QCOMPARE(perTab, QList<int>({8, 11, 9, 9, 4, 11, 7, 7, 8, 4}));
        auto placeOf = [&](const QString& control) {
            QCheckBox* b = c->box(control);
            return QRect(b->mapTo(tabs, QPoint(0, 0)), b->size());
        };
        // Places are in twips relative to the tab control. SN rows are 300 twips apart from 1300,
        // so row 7 is 1300 + 6 * 300 = 3100.
        QCOMPARE(placeOf("chkSN(11)"), Twips::rect(1440, 1300 + 6 * 300, 4995, 285)); // row 7
        QCOMPARE(placeOf("chkSN(6)"), Twips::rect(1440, 1300 + 5 * 300, 4995, 285));  // row 6
        QCOMPARE(placeOf("chkOrganization(7)"), Twips::rect(1440, 1700, 4995, 285));  // row 2
        // TF rows are 400 twips apart instead, so the ninth box sits at 1300 + 8 * 400 = 4500.
        QCOMPARE(placeOf("chkTF(9)"), Twips::rect(1440, 1300 + 8 * 400, 4995, 285));
        // The Notes boxes run across one row at 1300 with their own widths and heights.
        QCOMPARE(placeOf("chkNotes(1)"), Twips::rect(360, 1300, 735, 375));
        QCOMPARE(placeOf("chkNotes(4)"), Twips::rect(4320, 1300, 855, 375));
        QCOMPARE(c->box("chkTF(3)")->text(), QString("Define \"A Concept\" - Basics"));
        QCOMPARE(c->box("chkSN(11)")->text(), QString("Let's Take a Walk - Basics"));
        // Resizing moves nothing.
        const QRect before = placeOf("chkTeam(8)");
        // A larger window leaves the boxes and the OK button where they were.
        c->resize(c->width() + 200, c->height() + 100);
        QCOMPARE(placeOf("chkTeam(8)"), before);
        QCOMPARE(c->okButton()->geometry(), Twips::rect(6775, 1440, 735, 855));
    }

    // The tabs by mouse and keyboard; ticks on several tabs all count and
    // survive the changes of tab; a second OK rewrites every flag.
    void ticksOnSeveralTabs()
    {
        World w;
        auto* c = openChooser();
        ChooserTabs* tabs = c->tabs();
        // After ticking a Temperaments box (tab 5) and an Organization box (tab 7), tab 7 is in
        // front and only its box is visible.
        tick(c, "chkTemperaments(10)");
        tick(c, "chkOrganization(7)");
        QVERIFY(c->box("chkOrganization(7)")->isVisibleTo(c));
        QVERIFY(!c->box("chkTemperaments(10)")->isVisibleTo(c));
        QCOMPARE(tabs->currentIndex(), 7);
        // Right moves to tab 8, then two Lefts move to tab 6.
        QTest::keyClick(tabs, Qt::Key_Right);
        QCOMPARE(tabs->currentIndex(), 8);
        QTest::keyClick(tabs, Qt::Key_Left);
        QTest::keyClick(tabs, Qt::Key_Left);
        QCOMPARE(tabs->currentIndex(), 6);
        // Ctrl+Tab pressed on a box of the Designs page advances the tabs from 6 to 7.
        QTest::keyClick(c->box("chkDesigns(1)"), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 7);
        tabs->setCurrentIndex(9);
        // Right on the last tab does not wrap around.
        QTest::keyClick(tabs, Qt::Key_Right); // the last tab stays
        QCOMPARE(tabs->currentIndex(), 9);
        QVERIFY(c->box("chkTemperaments(10)")->isChecked());
        c->okButton()->click();
        // tickedItems lists flags in ascending order: chkTemperaments(10) is 74 and
        // chkOrganization(7) is 75.
        QCOMPARE(tickedItems(), QList<int>({74, 75}));

        // The job is treated as cancelled and every window unloaded, so the chooser is opened
        // again from scratch.
        Global::request.gBatchKind = 0; // the job cancelled
        nav().unloadAll();
        c = openChooser();
        QCOMPARE(c->tabs()->currentIndex(), 0);
        // The new window shows no ticks even though flags 74 and 75 are still set.
        QVERIFY(!c->box("chkTemperaments(10)")->isChecked());
        tick(c, "chkSN(11)");
        c->okButton()->click();
        // The second OK rewrites every flag, so 74 and 75 drop and only 78 is left.
        QCOMPARE(tickedItems(), QList<int>{78});
    }

    // Nothing ticked: the message, a beep afterwards only with sound on,
    // every flag written 0, and a fresh window with "EI Exercises" in front.
    void emptyChoice_data()
    {
        QTest::addColumn<int>("soundOn");
        QTest::newRow("sound on") << 1;
        QTest::newRow("sound off") << 0;
    }
    void emptyChoice()
    {
        QFETCH(int, soundOn);
        World w;
        Global::defaults.gSoundOn = soundOn;
        // Every flag set, kind 4, and a chooser id and choice code that must survive the empty OK.
        Global::choosers.gWorkshopFlags.fill(1);
        Global::request.gBatchKind = 4;
        Global::request.gChooserId = 2;
        Global::request.gChoiceCode = 9;
        auto* c = openChooser();
        QCOMPARE(Global::request.gBatchKind, 4); // Load leaves it alone
        // Designs is put in front so the reload can be seen to return to the first tab.
        c->tabs()->setCurrentIndex(6);
        // OK with nothing ticked shows one critical message with an OK button. It beeps only with
        // sound on, sets kind 0, clears flags 1 to 78, keeps the chooser id and choice code, and
        // loads a fresh chooser.
        c->okButton()->click();
        QCOMPARE(w.env.ui->boxes.size(), 1);
        QCOMPARE(w.env.ui->boxes[0].text, QString("Choose at least one item!"));
        QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::Critical);
        QCOMPARE(w.env.ui->boxes[0].buttons, Ui::Buttons::Ok);
        QVERIFY(w.env.ui->boxes[0].title.isEmpty()); // the application title
        QCOMPARE(w.env.ui->beeps, soundOn);
        QCOMPARE(Global::request.gBatchKind, 0);
        QCOMPARE(tickedItems(), QList<int>{});
        QCOMPARE(Global::request.gChooserId, 2);
        QCOMPARE(Global::request.gChoiceCode, 9);
        auto* again = chooser();
        QVERIFY(again && again != c);
        QCOMPARE(again->tabs()->currentIndex(), 0);
        QCOMPARE(again->focusWidget(), static_cast<QWidget*>(again->tabs()));
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }

    // Cancel, the close box and Escape change nothing; Enter presses
    // nothing.
    void waysOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
        QTest::newRow("Enter") << "enter";
    }
    void waysOut()
    {
        QFETCH(QString, how);
        World w;
        // Flag 30 and the request values are set before opening, and the two ticks below must
        // reach none of them.
        Global::choosers.gWorkshopFlags[30] = 1;
        Global::request.gBatchKind = 3;
        Global::request.gChooserId = 3;
        Global::request.gChoiceCode = 27;
        auto* c = openChooser();
        tick(c, "chkEI(1)");
        tick(c, "chkPersonal(4)");
        // Cancel, Escape and the close box unload the chooser; Return has no default button to
        // press, so the chooser stays loaded.
        if (how == "cancel")
            c->cancelButton()->click();
        else if (how == "escape")
            QTest::keyClick(c, Qt::Key_Escape);
        else if (how == "close")
            c->close();
        else
            QTest::keyClick(c, Qt::Key_Return);
        QCOMPARE(nav().isLoaded("frmWorkshop"), how == "enter");
        // The two ticks never reached the flags, and flag 30 is still set.
        QCOMPARE(tickedItems(), QList<int>{30});
        QCOMPARE(Global::request.gBatchKind, 3);
        QCOMPARE(Global::request.gChooserId, 3);
        QCOMPARE(Global::request.gChoiceCode, 27);
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
        QVERIFY(w.env.ui->boxes.isEmpty());
    }

    void lookAtEveryTab()
    {
        World w;
        auto* c = openChooser();
        // Clicking each tab must make it current and its page visible; keepPicture, given a name
        // per tab, must return true.
        for (int i = 0; i < c->tabs()->count(); ++i) {
            c->tabs()->tabButton(i)->click();
            QVERIFY(keepPicture(c, QStringLiteral("frmWorkshop-%1").arg(i)));
            QCOMPARE(c->tabs()->currentIndex(), i);
            QVERIFY(c->tabs()->page(i)->isVisibleTo(c));
        }
    }
};

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT test class is
// declared in this .cpp.
QTEST_MAIN(TestWorkshop)
#include "tst_workshop.moc"
