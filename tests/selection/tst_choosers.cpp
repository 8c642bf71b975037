// The chooser windows made from tables: each box records exactly its own
// flag, masters set their groups, OK hands the job on or refuses an empty
// choice with a fresh window, and the report chooser's extras.
#include "platform/Navigator.h"
#include "selection/ChooserItems.h"
#include "selection/ChooserWindows.h"
#include "selection/PairChooser.h"
#include "selection/frmWorkshop.h"
#include "selection/frmDalvStudy.h"
#include "selection/frmMultipleChooser.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSet>
#include <QtTest>

namespace {

// Stands in for the windows a chooser hands over to.
class NextWindow : public Form {
public:
    explicit NextWindow(const QString& name)
        : Form(name)
    {
    }
};

// Every test reaches one navigator through this, so the windows registered in initTestCase are
// there for every later test.
Navigator& nav() { return Navigator::instance(); }

// The four windows a chooser can hand over to. OK, the Workplace and Relational buttons and the
// handout and tip choosers open these, and the tests need them only to be loaded, not built for
// real.
void registerNextWindows()
{
    for (const char* n : {"frmWhoPrint", "frmHowManyPrint", "frmWorkRelationships", "frmCounselling"}) {
        const QString name = QString::fromLatin1(n);
        // The factory captures its own copy of the name, because the loop's name is gone by the
        // time a chooser asks for the window.
        nav().registerForm(name, [name] { return new NextWindow(name); });
    }
}

// Shows the window as the program would, then casts what is loaded under that name; the result is
// null if that window is not a W, so each caller passes a name whose window is of the type it asks
// for.
template <typename W = ChooserForm>
W* open(const QString& name)
{
    nav().showModal(name);
    return dynamic_cast<W*>(nav().loaded(name));
}

// The names of every show request so far, oldest first; otherButtons clears the requests before
// its click, so only what the button asked for is left.
QStringList shownNames()
{
    QStringList out;
    for (const auto& r : nav().requests())
        out << r.name;
    return out;
}

// Every flag of a chooser's table, as the values they hold now.
QList<int> flagValues(const Chooser::Design& s)
{
    // A Flag is called to reach the value it stands for, as f() = 1 elsewhere shows. The values
    // come in flagsOf's order, so an expected list must follow the table: the study chooser's
    // four, for example.
    QList<int> out;
    for (Chooser::Flag f : Chooser::flagsOf(s))
        out << f();
    return out;
}

} // namespace

class TestChoosers : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests: open() can show a chooser only after its window is installed.
    void initTestCase()
    {
        ChooserWindows::install();
        registerNextWindows();
    }

    // How a message names a ticked item: as its chooser shows it, under its
    // master where it stands under one, by the table's name where the
    // caption alone would not say which it is; nothing for a flag of no box.
    void itemNames_data()
    {
        using namespace Chooser;
        // A Flag travels through the test data as a plain number and is turned back with
        // reinterpret_cast in itemNames.
        QTest::addColumn<quintptr>("flag");
        QTest::addColumn<QString>("name");
        const auto row = [](const char* tag, Flag f, const char* name) {
            QTest::newRow(tag) << reinterpret_cast<quintptr>(f) << QString::fromUtf8(name);
        };
        row("single box", flag<&CS::gPrintTypeTable>, "Type Table With Numbers");
        row("access key and master", flag<&CS::gPrintRosterByName>, "All Rosters: Sorted by Name");
        row("handout", flagAt<&CS::gHandoutFlags, 4>, "History of the MBTI");
        row("handout under a master", flagAt<&CS::gHandoutFlags, 12>, "All Preference Highlights: E/I");
        row("generic book", flagAt<&CS::gHandoutFlags, 53>, "Generic Profiles: Quorla at Work, Individual");
        row("tip", flagAt<&CS::gTipFlags, 20>, "Type Concepts Introduction");
        row("workshop item", workshopFlag(9), "Loose Lips Sink Ships - Basics");
        // Both counselling items carry the caption Conflict, so the bracketed word tells the
        // report from the handout.
        row("pair report", counselItem<2>, "Conflict (report)");
        row("pair handout", counselItem<7>, "Conflict (handout)");
        row("no box", flag<&CS::gPrintTypeTableGenderPercent>, "");
    }
    void itemNames()
    {
        QFETCH(quintptr, flag);
        QTEST(Chooser::itemName(reinterpret_cast<Chooser::Flag>(flag)), "name");
    }

    // Each box alone sets its own flag and no other, then the job goes to
    // the audience window as a batch of chosen reports.
    void eachReportBoxAloneSetsItsFlag_data()
    {
        // One row per box that has a flag; boxes with none, such as masters, get no row, since
        // clicking one alone records nothing.
        QTest::addColumn<QString>("control");
        for (const Chooser::Box& b : Chooser::multipleChooser().boxes)
            if (b.flag)
                QTest::newRow(qPrintable(b.control)) << b.control;
    }
    void eachReportBoxAloneSetsItsFlag()
    {
        QFETCH(QString, control);
        TestEnv env;
        // Sound on, so the beep after OK can be counted.
        Global::defaults.gSoundOn = 1;
        // Set beforehand so that OK is seen to clear the choice code to 0.
        Global::request.gChoiceCode = 12;
        auto* w = open("frmMultipleChooser");
        w->box(control)->click();
        // An earlier choice is rewritten by this OK.
        for (Chooser::Flag f : Chooser::flagsOf(w->table()))
            f() = 1;
        // Finds the flag behind the clicked box; the empty Flag is only a fallback, as each row
        // comes from a box with a flag.
        const Chooser::Flag mine = [&] {
            for (const auto& b : w->table().boxes)
                if (b.control == control)
                    return b.flag;
            return Chooser::Flag{};
        }();
        w->okButton()->click();
        // Every flag was set to 1 before OK, so a 1 left anywhere but on the clicked box's flag
        // would show that OK failed to rewrite it.
        for (Chooser::Flag f : Chooser::flagsOf(Chooser::multipleChooser()))
            QCOMPARE(f(), f == mine ? 1 : 0);
        // The report chooser's batch kind and chooser id are both 1.
        QCOMPARE(Global::request.gBatchKind, 1);
        QCOMPARE(Global::request.gChooserId, 1);
        QCOMPARE(Global::request.gChoiceCode, 0);
        QCOMPARE(env.ui->beeps, 1);
        QVERIFY(!nav().isLoaded("frmMultipleChooser"));
        QVERIFY(nav().isLoaded("frmWhoPrint"));
    }

    // 32 report boxes, each with a flag of its own and the report it names.
    void theReportTableHasOneFlagPerReport()
    {
        // 32 flags and 32 distinct addresses in the set: no two boxes share a flag, and each has a
        // non-empty report name.
        const auto flags = Chooser::flagsOf(Chooser::multipleChooser());
        QCOMPARE(int(flags.size()), 32);
        QSet<void*> distinct;
        for (Chooser::Flag f : flags) {
            distinct.insert(reinterpret_cast<void*>(f));
            QVERIFY(!Chooser::multiReportName(f).isEmpty());
        }
        QCOMPARE(distinct.size(), 32);
        QCOMPARE(Chooser::multiReportName(Chooser::flagAt<&Chooser::CS::gTeamFlags, 5>),
                 QStringLiteral("ZodaZizav ProblemSolving"));
        QCOMPARE(Chooser::multiReportName(Chooser::flag<&Chooser::CS::gPrintRosterByName>),
                 QStringLiteral("MBTI Results by Last Name"));
    }

    void mastersTickAndFreezeTheirGroups()
    {
        TestEnv env;
        auto* w = open("frmMultipleChooser");
        // The four boxes under the opposites master; ticking the master ticks them and disables
        // them, so they cannot be unticked by hand.
        const QStringList opposites = {"chkEI(4)", "chkSN(3)", "chkTF(1)", "chkJP(16)"};
        w->box("chkOpposites(2)")->click();
        for (const QString& c : opposites) {
            QVERIFY(w->box(c)->isChecked());
            QVERIFY(!w->box(c)->isEnabled());
        }
        w->okButton()->click();
        const auto& c = Global::choosers;
        QCOMPARE(QList<int>({c.gPrintOppositesEI, c.gPrintOppositesSN, c.gPrintOppositesTF, c.gPrintOppositesJP}),
                 QList<int>({1, 1, 1, 1}));
        // The by-name roster stands under another master, so it stays 0.
        QCOMPARE(c.gPrintRosterByName, 0);
    }

    void untickingAMasterClearsHandTicksToo()
    {
        TestEnv env;
        auto* w = open("frmMultipleChooser");
        // A hand tick under the rosters master, made before the master is ticked and unticked.
        w->box("chkName(9)")->click();
        w->box("chkRosters(10)")->click();
        // Unticking the master unticks all five boxes under it, the hand-ticked one included, and
        // enables them again.
        w->box("chkRosters(10)")->click();
        for (const char* c : {"chkName(9)", "chkType(8)", "chkTemperament(5)", "chkDominant(6)", "chkFunction(7)"}) {
            QVERIFY(!w->box(c)->isChecked());
            QVERIFY(w->box(c)->isEnabled());
        }
        // A master records nothing of its own: the choice is empty.
        w->okButton()->click();
        QCOMPARE(env.ui->texts(), QStringList{"Choose at least one report!"});
        QCOMPARE(Global::request.gBatchKind, 0);
    }

    // Nothing ticked: the message, a beep afterwards only with sound on,
    // and the window again, blank, with the cut-offs back at the setting.
    void emptyChoiceGivesAFreshWindow_data()
    {
        QTest::addColumn<int>("soundOn");
        QTest::addColumn<int>("beeps");
        QTest::newRow("sound on") << 1 << 1;
        QTest::newRow("sound off") << 0 << 0;
    }
    void emptyChoiceGivesAFreshWindow()
    {
        QFETCH(int, soundOn);
        QFETCH(int, beeps);
        TestEnv env;
        Global::defaults.gSoundOn = soundOn;
        // The cut-off setting; the fresh window's two fields must come back to it.
        Global::defaults.gCutOff = 18;
        // Chooser id and choice code set to odd values so the refusal is seen to leave both
        // untouched.
        Global::request.gChooserId = 4;
        Global::request.gChoiceCode = 9;
        auto* w = open<frmMultipleChooser>("frmMultipleChooser");
        // Typed into the first window so the check below shows that the fresh window does not
        // carry it over.
        w->numUser->setText("25");
        w->okButton()->click();
        QCOMPARE(env.ui->boxes.size(), 1);
        QCOMPARE(env.ui->boxes[0].text, QStringLiteral("Choose at least one report!"));
        QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::Critical);
        QVERIFY(env.ui->boxes[0].title.isEmpty()); // the application title
        QCOMPARE(env.ui->beeps, beeps);
        QCOMPARE(Global::request.gBatchKind, 0);
        QCOMPARE(Global::request.gChooserId, 4);
        QCOMPARE(Global::request.gChoiceCode, 9);
        // A new window object replaces the refused one rather than the old one staying open.
        auto* again = dynamic_cast<frmMultipleChooser*>(nav().loaded("frmMultipleChooser"));
        QVERIFY(again && again != w);
        QCOMPARE(again->numUser->text(), QStringLiteral("18"));
        QCOMPARE(again->numCutoff->text(), QStringLiteral("18"));
        QVERIFY(!nav().isLoaded("frmWhoPrint"));
    }

    // The cut-offs cross: numUser is the high-score report's, numCutoff the
    // roster's; both are taken as typed on every OK.
    void cutOffsAreTakenAsTyped()
    {
        TestEnv env;
        Global::defaults.gCutOff = 18;
        auto* w = open<frmMultipleChooser>("frmMultipleChooser");
        QCOMPARE(w->numUser->text(), QStringLiteral("18"));
        w->numUser->setText("21");
        // An empty roster cut-off is accepted here, since the roster report is not ticked, and it
        // is recorded as an empty string.
        w->numCutoff->setText("");
        // The labels box is ticked only so that the choice is not empty.
        w->box("chkLabel")->click();
        w->okButton()->click();
        QCOMPARE(Global::choosers.gHighScoresCutOff, QStringLiteral("21"));
        QCOMPARE(Global::choosers.gRosterCutOff, QString());
        QCOMPARE(Global::choosers.gPrintLabels, 1);
    }

    // A ticked report's cut-off must be a score; the window stays with its
    // ticks and nothing is recorded.
    void aTickedReportNeedsAScore_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("cutOff");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("roster 20") << "chkUser(0)" << "20" << true;
        QTest::newRow("high 0") << "chkHighScores" << "0" << true;
        QTest::newRow("high 32767") << "chkHighScores" << "32767" << true;
        // Blanks around the number are accepted.
        QTest::newRow("roster between blanks") << "chkUser(0)" << " 20 " << true;
        QTest::newRow("roster letters") << "chkUser(0)" << "2O" << false;
        QTest::newRow("roster empty") << "chkUser(0)" << "" << false;
        QTest::newRow("high sign") << "chkHighScores" << "-1" << false;
        // One past the largest accepted score, 32767.
        QTest::newRow("high too large") << "chkHighScores" << "32768" << false;
        QTest::newRow("high decimal") << "chkHighScores" << "2.5" << false;
    }
    void aTickedReportNeedsAScore()
    {
        QFETCH(QString, report);
        QFETCH(QString, cutOff);
        QFETCH(bool, accepted);
        TestEnv env;
        auto* w = open<frmMultipleChooser>("frmMultipleChooser");
        // The fields cross, as above: the roster box (chkUser(0)) takes numCutoff and the
        // high-score box takes numUser.
        QLineEdit* edit = report == "chkUser(0)" ? w->numCutoff : w->numUser;
        edit->setText(cutOff);
        w->box(report)->click();
        w->okButton()->click();
        if (accepted) {
            // Accepted: no message at all, and the batch starts.
            QVERIFY(env.ui->boxes.isEmpty());
            QCOMPARE(Global::request.gBatchKind, 1);
            return;
        }
        QCOMPARE(env.ui->texts(),
                 QStringList{"Please type the cutoff score as a whole number from 0 to 32767."});
        QCOMPARE(nav().loaded("frmMultipleChooser"), w);
        QVERIFY(w->box(report)->isChecked());
        QCOMPARE(Global::request.gBatchKind, 0);
        // Neither report's flag is recorded when the score is refused.
        QCOMPARE(Global::choosers.gPrintCutoffRoster + Global::choosers.gPrintHighScores, 0);
    }

    // The other ways out start no batch; Drag-Drop starts the board's.
    void otherButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("batchKind");
        QTest::newRow("Workplace") << "SSCommand4" << "frmWorkRelationships" << 0;
        QTest::newRow("Relational") << "SSCommand5" << "frmCounselling" << 0;
        QTest::newRow("Drag-Drop") << "cmdDragDrop" << "frmWhoPrint" << 8;
        QTest::newRow("Cancel") << "SSCommand1" << "" << 0;
    }
    void otherButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, next);
        QFETCH(int, batchKind);
        TestEnv env;
        // A stale batch kind and a chooser id left from before; the id must survive every button.
        Global::request.gBatchKind = 3;
        Global::request.gChooserId = 2;
        auto* w = open("frmMultipleChooser");
        QCOMPARE(Global::request.gBatchKind, 0); // loading clears a stale batch
        // A tick before leaving, so that gPrintLabels still 0 afterwards shows that none of these
        // buttons records the choice.
        w->box("chkLabel")->click();
        // Forgets the request that showed this chooser, so shownNames holds only what the button
        // asked for.
        nav().clearRequests();
        w->findChild<QAbstractButton*>(button)->click();
        QVERIFY(!nav().isLoaded("frmMultipleChooser"));
        QCOMPARE(shownNames(), next.isEmpty() ? QStringList() : QStringList{next});
        QCOMPARE(Global::request.gBatchKind, batchKind);
        QCOMPARE(Global::request.gChooserId, 2);
        QCOMPARE(Global::choosers.gPrintLabels, 0);
        QVERIFY(env.ui->boxes.isEmpty());
    }

    void ways_out_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control"); // a box to tick first; empty: the last
        QTest::addColumn<QString>("next");    // the window OK would hand over to
        QTest::newRow("report chooser") << "frmMultipleChooser" << "" << "frmWhoPrint";
        QTest::newRow("study chooser") << "frmDalvStudy" << "" << "frmWhoPrint";
        QTest::newRow("handouts") << "frmHandoutChooser" << "Check24" << "frmHowManyPrint";
        QTest::newRow("tips") << "frmTipChooser" << "Check2" << "frmHowManyPrint";
    }
    // The close box and Escape leave as Cancel does; Enter presses nothing.
    void ways_out()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QString, next);
        for (const char* how : {"escape", "close", "enter"}) {
            TestEnv env;
            auto* w = open(form);
            // A box is ticked before leaving, so that a batch started by mistake could not pass as
            // an empty choice.
            w->box(control.isEmpty() ? w->table().boxes.back().control : control)->click();
            if (QByteArray(how) == "escape")
                QTest::keyClick(w, Qt::Key_Escape);
            else if (QByteArray(how) == "close")
                w->close();
            else
                QTest::keyClick(w, Qt::Key_Return);
            // Only Enter leaves the window loaded; Escape and the close box unload it.
            QCOMPARE(nav().isLoaded(form), QByteArray(how) == "enter");
            QCOMPARE(Global::request.gBatchKind, 0);
            QVERIFY(!nav().isLoaded(next));
        }
    }

    void hiddenStudyButton()
    {
        TestEnv env;
        auto* w = open<frmMultipleChooser>("frmMultipleChooser");
        // The button exists and is labelled but stays hidden inside the shown window.
        QVERIFY(!w->SSCommand3->isVisibleTo(w));
        QCOMPARE(w->SSCommand3->text(), QStringLiteral("Dalv's Study"));
        // The slot still works when called directly and opens the study chooser.
        w->SSCommand3_Click();
        QVERIFY(nav().isLoaded("frmDalvStudy"));
    }

    void studyChooser()
    {
        TestEnv env;
        Global::defaults.gSoundOn = 1;
        auto* w = open("frmDalvStudy");
        QCOMPARE(w->windowTitle(), QStringLiteral("Dalv's Study Reports"));
        w->box("chkSortConstellations")->click();
        w->box("chkThemes")->click();
        w->okButton()->click();
        const auto& c = Global::choosers;
        // The two boxes clicked set the third and fourth of these flags, while the first two stay
        // 0.
        QCOMPARE(QList<int>({c.gPrintRiskFactors, c.gPrintConstellations, c.gPrintConstellationsByRisk,
                             c.gPrintThemeGroupings}),
                 QList<int>({0, 0, 1, 1}));
        // The study chooser's batch kind is 6 and its chooser id is 5.
        QCOMPARE(Global::request.gBatchKind, 6);
        QCOMPARE(Global::request.gChooserId, 5);
        QCOMPARE(env.ui->beeps, 1);
        QVERIFY(nav().isLoaded("frmWhoPrint"));
    }

    void studyCancelClearsItsFlags()
    {
        TestEnv env;
        // Every study flag is set to 1 first, so Cancel is seen to clear them rather than just
        // leave them as they were.
        for (Chooser::Flag f : Chooser::flagsOf(Chooser::dalvStudy()))
            f() = 1;
        auto* w = open("frmDalvStudy");
        w->cancelButton()->click();
        QCOMPARE(flagValues(Chooser::dalvStudy()), QList<int>({0, 0, 0, 0}));
        QVERIFY(!nav().isLoaded("frmDalvStudy"));
    }

    void studyEmptyChoice()
    {
        TestEnv env;
        auto* w = open("frmDalvStudy");
        w->okButton()->click();
        QCOMPARE(env.ui->texts(), QStringList{"Choose at least one report!"});
        QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::Critical);
        // As with the report chooser, a refused empty choice brings a new window object.
        auto* again = nav().loaded("frmDalvStudy");
        QVERIFY(again && again != w);
    }

    void lookAtTheReportChooser()
    {
        TestEnv env;
        auto* w = open("frmMultipleChooser");
        // The master is ticked so the kept picture shows a group ticked and frozen.
        w->box("chkRosters(10)")->click();
        QVERIFY(keepPicture(w, "frmMultipleChooser"));
        // Taking the picture must not disturb the window: the box under the master is still
        // ticked.
        QVERIFY(w->box("chkName(9)")->isChecked());
    }
};

// Gives the test its own main, which runs every slot of TestChoosers in order.
QTEST_MAIN(TestChoosers)
#include "tst_choosers.moc"
