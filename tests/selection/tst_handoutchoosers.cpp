// The handout chooser and the trainer tip chooser: each box records its
// own number and no other, the masters, the types with their copies, and
// the empty or unusable choices.
#include "platform/Navigator.h"
#include "selection/ChooserWindows.h"
#include "selection/frmHandoutChooser.h"
#include "selection/frmTipChooser.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A bare Form with nothing of its own. It is registered under frmHowManyPrint so that a test can
// tell whether OK handed the job on by asking whether that name is loaded.
class NextWindow : public Form {
public:
    explicit NextWindow(const QString& name)
        : Form(name)
    {
    }
};

// Navigator::instance() hands back one shared object, so the forms registered in initTestCase are
// there for every test function.
Navigator& nav() { return Navigator::instance(); }

// The default ChooserForm reaches box(), okButton() and cancelButton(). Pass frmHandoutChooser as
// W to reach chkType, sitxEdit1, Command1 and Command2.
template <typename W = ChooserForm>
W* open(const QString& name)
{
    // showModal has to return for the test to go on; the window is then found by its name. The
    // dynamic_cast gives null if the loaded window is not a W.
    nav().showModal(name);
    return dynamic_cast<W*>(nav().loaded(name));
}

// The handout numbers the chooser writes, as the trainer sees them.
const QList<int> kHandoutNumbers = {4,  7,  12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 27, 33,
                                    34, 35, 36, 37, 38, 40, 41, 42, 48, 49, 50, 51, 52, 53, 54, 56,
                                    57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72};

// Scans elements 0 to 100 inclusive, so the handout array needs at least 101 elements. Only a
// value of exactly 1 counts. The list comes out ascending, which is why the expected lists are
// sorted before comparing.
QList<int> tickedHandouts()
{
    QList<int> out;
    for (int n = 0; n <= 100; ++n)
        if (Global::choosers.gHandoutFlags[n] == 1)
            out << n;
    return out;
}

// Scans elements 0 to 21. A value other than 1, such as the 5 put in element 8 below, is left out.
QList<int> tickedTips()
{
    QList<int> out;
    for (int n = 0; n <= 21; ++n)
        if (Global::choosers.gTipFlags[n] == 1)
            out << n;
    return out;
}

// Type flags are zero-based, with k matching chkType[k]. The copies boxes and gTypeCopies run from
// 1 to 16 instead.
QList<int> typeFlags()
{
    QList<int> out;
    for (int k = 0; k < 16; ++k)
        out << Global::choosers.gTypeFlags[k];
    return out;
}


} // namespace

class TestHandoutChoosers : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. The print window is registered after install, under the
    // name the choosers hand on to.
    void initTestCase()
    {
        ChooserWindows::install();
        nav().registerForm(QStringLiteral("frmHowManyPrint"),
                           [] { return new NextWindow(QStringLiteral("frmHowManyPrint")); });
    }

    // ---- "Additional Handouts" ----

    // Each box (and each master) records exactly its numbers; the rest of
    // the 48 are rewritten to 0, numbers outside them are never touched.
    void eachHandoutBoxSetsItsNumbers_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("numbers");
        // Each entry pairs an object name with the single handout number that box writes. The
        // names do not follow the numbers, so each pair has to be read from this table.
        const QList<QPair<const char*, int>> single = {
            {"Check24", 4},          {"chkTimeline", 40},       {"Check39", 42},
            {"Check9", 12},          {"Check12", 13},           {"Check8", 14},
            {"Check7", 15},          {"Check36", 36},           {"chkProblemOrder", 7},
            {"Check37", 41},         {"Check18", 49},           {"chkStressIntro", 50},
            {"Check16", 27},         {"chkMirror", 56},         {"Check19", 24},
            {"Check27", 19},         {"Check25", 21},           {"Check26", 20},
            {"Check28", 18},         {"Check17", 65},           {"Check23", 22},
            {"Check2", 48},          {"Check38", 38},           {"Check11", 25},
            {"chkJPStrengths", 37},  {"Check6", 51},            {"Check14", 23},
            {"Check15", 64},         {"chk41", 66},             {"chkTeamTypeAnalysis", 67},
            {"chkTypeTableAnalysis", 68}, {"chkDecisionMakingHandout", 69},
            {"chkChangeInitiativeActionPlan", 70}, {"chkRelationshipActionPlan", 71},
            {"chkTeamBuildingActionPlan", 72}, {"Check34", 34}, {"chkGenericTypes", 52},
            {"Check35", 35},         {"Check22", 53},           {"Check33", 33},
            {"Check40", 54},         {"Check5", 62},            {"Check10", 63},
            {"Check4(0)", 58},       {"Check4(1)", 59},         {"Check4(2)", 60},
            {"Check4(3)", 61},
        };
        // Each row is named after its control, so a failing box shows up by name.
        for (const auto& [control, n] : single)
            QTest::newRow(control) << QString::fromLatin1(control) << QList<int>{n};
        // Check13 stands for Check9, Check12, Check8 and Check7 (12 to 15). Check3 stands for
        // Check28, Check27, Check25, Check26, Check23 and Check17. Check1 writes 57 itself as well
        // as the 58 to 61 of its four Check4 boxes.
        QTest::newRow("Check13 master") << "Check13" << QList<int>{12, 13, 14, 15};
        QTest::newRow("Check3 master") << "Check3" << QList<int>{18, 19, 20, 21, 22, 65};
        QTest::newRow("Check1 handout and master") << "Check1" << QList<int>{57, 58, 59, 60, 61};
    }
    void eachHandoutBoxSetsItsNumbers()
    {
        QFETCH(QString, control);
        QFETCH(QList<int>, numbers);
        TestEnv env;
        // Sound is on so that a beep would be counted, and the check below expects none.
        Global::defaults.gSoundOn = 1;
        // A nonzero code makes the reset to 0 after OK visible.
        Global::request.gChoiceCode = 30;
        auto& flags = Global::choosers.gHandoutFlags;
        flags.fill(1); // an earlier choice, and numbers no box carries
        auto* w = open("frmHandoutChooser");
        QCOMPARE(w->windowTitle(), QStringLiteral("Additional Handouts"));
        w->box(control)->click();
        w->okButton()->click();

        // The box's numbers plus every number in 0 to 100 outside the 48, since those keep the 1
        // from fill. For Check24 the list starts 0,1,2,3,4,5,6,8: 7 is one of the 48 and is
        // rewritten to 0, while 5 and 6 keep their 1.
        QList<int> expected = numbers;
        for (int n = 0; n <= 100; ++n)
            if (!kHandoutNumbers.contains(n))
                expected << n;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(tickedHandouts(), expected);
        // The handout chooser records batch kind 2 and chooser id 2. The tip chooser records 3 and
        // 3.
        QCOMPARE(Global::request.gBatchKind, 2);
        QCOMPARE(Global::request.gChooserId, 2);
        QCOMPARE(Global::request.gChoiceCode, 0);
        QCOMPARE(env.ui->beeps, 0); // this chooser hands on silently
        QVERIFY(env.ui->boxes.isEmpty());
        // OK unloads the chooser and loads the next window in its place.
        QVERIFY(!nav().isLoaded("frmHandoutChooser"));
        QVERIFY(nav().isLoaded("frmHowManyPrint"));
    }

    // The table holds the 48 numbers once each and nothing else.
    void theTableCarriesTheFortyEightNumbers()
    {
        TestEnv env;
        // Each Flag returns a reference to its element, so writing 1 through all of them and
        // scanning proves the point. With exactly 48 entries yielding the 48 distinct numbers, no
        // number is listed twice and none falls outside the list. This holds only if no other
        // element is 1 beforehand.
        QCOMPARE(int(Chooser::flagsOf(Chooser::handoutChooser()).size()), 48);
        for (Chooser::Flag f : Chooser::flagsOf(Chooser::handoutChooser()))
            f() = 1;
        QCOMPARE(tickedHandouts(), kHandoutNumbers);
    }

    void mastersFreezeTheirBoxes()
    {
        TestEnv env;
        auto* w = open("frmHandoutChooser");
        // Ticked by hand first: stays ticked under the master, cleared with it.
        w->box("Check2")->click();
        w->box("Check27")->click();
        w->box("Check3")->click();
        for (const char* c : {"Check27", "Check25", "Check26", "Check28", "Check17", "Check23"}) {
            QVERIFY(w->box(c)->isChecked());
            QVERIFY(!w->box(c)->isEnabled());
        }
        // Ticking and then clearing Check1 must leave its four boxes clear and usable again.
        w->box("Check1")->click();
        w->box("Check1")->click();
        for (const char* c : {"Check4(0)", "Check4(1)", "Check4(2)", "Check4(3)"}) {
            QVERIFY(!w->box(c)->isChecked());
            QVERIFY(w->box(c)->isEnabled());
        }
        w->okButton()->click();
        // 48 comes from the hand tick. The six numbers come from Check3, still ticked. Check1 is
        // clear, so 57 to 61 stay out.
        QCOMPARE(tickedHandouts(), QList<int>({18, 19, 20, 21, 22, 48, 65}));
    }

    // The types and copies are written on every OK, ticked or not; the
    // clear and all buttons set the flags at once.
    void typesAndCopies()
    {
        TestEnv env;
        auto* w = open<frmHandoutChooser>("frmHandoutChooser");
        // chkType runs 0 to 15. sitxEdit1 runs 1 to 16, and its object names carry the index in
        // brackets.
        QCOMPARE(w->chkType[0]->text(), QStringLiteral("ENFJ"));
        QCOMPARE(w->chkType[15]->text(), QStringLiteral("ISTP"));
        QCOMPARE(w->sitxEdit1[1]->objectName(), QStringLiteral("sitxEdit1(1)"));
        for (int k = 1; k <= 16; ++k)
            QCOMPARE(w->sitxEdit1[k]->text(), QStringLiteral("1"));

        // Command2 ticks all 16 types and Command1 clears them. Both write gTypeFlags straight
        // away, without waiting for OK.
        w->Command2->click();
        QCOMPARE(typeFlags(), QList<int>(16, 1));
        w->Command1->click();
        QCOMPARE(typeFlags(), QList<int>(16, 0));
        w->Command2->click();
        w->chkType[3]->click(); // ENTP left out by hand
        w->sitxEdit1[1]->setText("2");
        // The spaces are trimmed, so this reads as 12.
        w->sitxEdit1[16]->setText(" 12 ");
        w->sitxEdit1[4]->setText("0"); // an unticked type: taken as read
        // A handout has to be ticked, or OK refuses as in typesAloneAreNoChoice.
        w->box("chkGenericTypes")->click();
        w->okButton()->click();

        QList<int> flags(16, 1);
        flags[3] = 0;
        QCOMPARE(typeFlags(), flags);
        const auto& copies = Global::choosers.gTypeCopies;
        // gTypeCopies[k] pairs with chkType[k-1]. Index 4 belongs to ENTP, which is unticked, so
        // its 0 is stored without the 1 to 999 check. Index 2 was never edited and keeps its 1.
        QCOMPARE(copies[1], 2);
        QCOMPARE(copies[16], 12);
        QCOMPARE(copies[4], 0);
        QCOMPARE(copies[2], 1);
        QCOMPARE(tickedHandouts(), QList<int>({52}));
        QCOMPARE(Global::request.gBatchKind, 2);
    }

    // Digits only in a copies box.
    void copiesBoxesTakeDigitsOnly()
    {
        TestEnv env;
        auto* w = open<frmHandoutChooser>("frmHandoutChooser");
        QLineEdit* e = w->sitxEdit1[5];
        e->clear();
        // The validator drops the letter, the minus and the dot, so only the digits 3 and 1
        // remain.
        QTest::keyClicks(e, "3a-1.");
        QCOMPARE(e->text(), QStringLiteral("31"));
    }

    // A ticked type needs 1 to 999 copies: told, the window stays as it is,
    // nothing is recorded.
    void aTickedTypeNeedsCopies_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("999") << "999" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1000") << "1000" << false;
        // Three digits that still make 0, so they are refused like "0".
        QTest::newRow("000") << "000" << false;
    }
    void aTickedTypeNeedsCopies()
    {
        QFETCH(QString, copies);
        QFETCH(bool, accepted);
        TestEnv env;
        // A value that no row types, so a refusal can be seen to leave it untouched.
        Global::choosers.gTypeCopies[10] = 77;
        auto* w = open<frmHandoutChooser>("frmHandoutChooser");
        // chkType[9] pairs with sitxEdit1[10] and gTypeCopies[10].
        w->chkType[9]->click(); // INFP
        w->sitxEdit1[10]->setText(copies);
        // Check40 writes 54, which a refusal must leave at 0.
        w->box("Check40")->click();
        w->okButton()->click();
        if (accepted) {
            QVERIFY(env.ui->boxes.isEmpty());
            // On acceptance the stored count is the typed text read as an integer.
            QCOMPARE(Global::choosers.gTypeCopies[10], copies.toInt());
            return;
        }
        QCOMPARE(env.ui->texts(), QStringList{"Please type a number of copies from 1 to 999 for INFP."});
        QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::Exclamation);
        // On refusal the same window stays loaded, and the focus moves to the offending copies
        // box.
        QCOMPARE(nav().loaded("frmHandoutChooser"), w);
        QCOMPARE(w->focusWidget(), w->sitxEdit1[10]);
        QVERIFY(w->chkType[9]->isChecked());
        QVERIFY(w->box("Check40")->isChecked());
        QCOMPARE(Global::choosers.gTypeCopies[10], 77);
        QCOMPARE(Global::choosers.gHandoutFlags[54], 0);
        QCOMPARE(Global::request.gBatchKind, 0);
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }

    // Types alone are no choice: the message, a beep with sound on, and a
    // fresh window with every box clear and every copies box at "1".
    void typesAloneAreNoChoice()
    {
        TestEnv env;
        Global::defaults.gSoundOn = 1;
        auto* w = open<frmHandoutChooser>("frmHandoutChooser");
        // Every type is ticked and a copies box is edited, yet no handout is chosen.
        w->Command2->click();
        w->sitxEdit1[2]->setText("5");
        w->box("Check13")->click();
        w->box("Check13")->click(); // a master alone records nothing
        w->okButton()->click();
        QCOMPARE(env.ui->texts(), QStringList{"Choose at least one handout!"});
        QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::Critical);
        QVERIFY(env.ui->boxes[0].title.isEmpty()); // the application title
        QCOMPARE(env.ui->beeps, 1);
        QCOMPARE(Global::request.gBatchKind, 0);
        // The refused window is replaced by a new instance rather than reused.
        auto* again = dynamic_cast<frmHandoutChooser*>(nav().loaded("frmHandoutChooser"));
        QVERIFY(again && again != w);
        // Command2 had set all 16 flags to 1. They now read 0, so the fresh, cleared state reaches
        // the flags too.
        QCOMPARE(typeFlags(), QList<int>(16, 0));
        for (int k = 0; k < 16; ++k) {
            QVERIFY(!again->chkType[k]->isChecked());
            // sitxEdit1[k + 1] is the copies box for chkType[k]. It is back to "1" even though "5"
            // was typed.
            QCOMPARE(again->sitxEdit1[k + 1]->text(), QStringLiteral("1"));
        }
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }

    void handoutCancelWritesNothing()
    {
        TestEnv env;
        Global::choosers.gHandoutFlags[4] = 1;
        // A batch kind left over from an earlier tip choice.
        Global::request.gBatchKind = 3;
        auto* w = open("frmHandoutChooser");
        // Opening the chooser alone clears the batch kind.
        QCOMPARE(Global::request.gBatchKind, 0);
        w->box("chkMirror")->click();
        w->cancelButton()->click();
        QVERIFY(!nav().isLoaded("frmHandoutChooser"));
        // chkMirror (56) was ticked but not written, and the earlier 4 is kept.
        QCOMPARE(tickedHandouts(), QList<int>{4});
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }

    // ---- "Choose Your Trainer Tips" ----

    void eachTipBoxSetsItsNumber_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("tips");
        // Each of these boxes writes its own number. Check8 is missing because it is the master
        // over 9 and 10.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17})
            QTest::newRow(qPrintable(QStringLiteral("Check%1").arg(n))) << QStringLiteral("Check%1").arg(n)
                                                                          << QList<int>{n};
        // Names and numbers cross here.
        QTest::newRow("chkStartSN") << "chkStartSN" << QList<int>{18};
        QTest::newRow("Check18") << "Check18" << QList<int>{19};
        QTest::newRow("Check19") << "Check19" << QList<int>{20};
        QTest::newRow("Check29") << "Check29" << QList<int>{21};
        QTest::newRow("Check8 master") << "Check8" << QList<int>{9, 10};
    }
    void eachTipBoxSetsItsNumber()
    {
        QFETCH(QString, control);
        QFETCH(QList<int>, tips);
        TestEnv env;
        Global::defaults.gSoundOn = 1;
        Global::request.gChoiceCode = 40;
        // Every tip starts at 1 so that the rewrite to 0 of each unticked tip is seen.
        Global::choosers.gTipFlags.fill(1);
        Global::choosers.gTipFlags[8] = 5; // no tip: never written
        auto* w = open("frmTipChooser");
        QCOMPARE(w->windowTitle(), QStringLiteral("Choose Your Trainer Tips"));
        w->box(control)->click();
        w->okButton()->click();
        // For the Check8 master the expected list is {0, 9, 10}. Every other number from 1 to 21
        // has been rewritten to 0.
        QList<int> expected = tips;
        expected.prepend(0); // element 0 belongs to no tip either
        QCOMPARE(tickedTips(), expected);
        QCOMPARE(Global::choosers.gTipFlags[8], 5);
        QCOMPARE(Global::request.gBatchKind, 3);
        QCOMPARE(Global::request.gChooserId, 3);
        QCOMPARE(Global::request.gChoiceCode, 0);
        // Unlike the handout chooser, the tip chooser beeps once on OK when sound is on.
        QCOMPARE(env.ui->beeps, 1);
        QVERIFY(nav().isLoaded("frmHowManyPrint"));
    }

    void untickedTipMasterClearsHandTicks()
    {
        TestEnv env;
        auto* w = open("frmTipChooser");
        // Check9 is ticked by hand before its master.
        w->box("Check9")->click();
        w->box("Check8")->click();
        QVERIFY(!w->box("Check10")->isEnabled());
        // Clearing the master clears Check9 too, even though it was ticked by hand, and makes it
        // usable again. So only 13 is recorded.
        w->box("Check8")->click();
        QVERIFY(!w->box("Check9")->isChecked());
        QVERIFY(w->box("Check9")->isEnabled());
        w->box("Check13")->click();
        w->okButton()->click();
        QCOMPARE(tickedTips(), QList<int>{13});
    }

    void emptyTipChoice_data()
    {
        // The sound setting doubles as the expected beep count, 1 or 0.
        QTest::addColumn<int>("soundOn");
        QTest::newRow("sound on") << 1;
        QTest::newRow("sound off") << 0;
    }
    void emptyTipChoice()
    {
        QFETCH(int, soundOn);
        TestEnv env;
        Global::defaults.gSoundOn = soundOn;
        auto* w = open("frmTipChooser");
        // Ticked and then cleared, so nothing is chosen even though a box was touched.
        w->box("Check2")->click();
        w->box("Check2")->click();
        w->okButton()->click();
        QCOMPARE(env.ui->texts(), QStringList{"Choose at least one Trainer Tip!"});
        QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::Critical);
        QCOMPARE(env.ui->beeps, soundOn);
        // After the message a new tip window replaces the old one, with Check2 clear.
        auto* again = dynamic_cast<ChooserForm*>(nav().loaded("frmTipChooser"));
        QVERIFY(again && again != w);
        QVERIFY(!again->box("Check2")->isChecked());
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }

    void tipCancelKeepsTheLastChoice()
    {
        TestEnv env;
        auto* w = open("frmTipChooser");
        // Check29 writes tip 21.
        w->box("Check29")->click();
        w->okButton()->click();
        // The print window loaded by the first OK is unloaded before the chooser opens again.
        nav().unload(nav().loaded("frmHowManyPrint"));
        w = open("frmTipChooser");
        w->box("Check1")->click();
        // Escape works as Cancel: the window closes and Check1 is not written.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!nav().isLoaded("frmTipChooser"));
        QCOMPARE(tickedTips(), QList<int>{21});
        // The first OK set 3. Reopening cleared it, and Escape sets nothing.
        QCOMPARE(Global::request.gBatchKind, 0);
    }

    void lookAtBoth()
    {
        TestEnv env;
        auto* h = open<frmHandoutChooser>("frmHandoutChooser");
        h->box("Check3")->click();
        h->chkType[0]->click();
        // keepPicture takes each window with a master and a type ticked, and must return true for
        // the test to pass.
        QVERIFY(keepPicture(h, "frmHandoutChooser"));
        auto* t = open("frmTipChooser");
        t->box("Check8")->click();
        QVERIFY(keepPicture(t, "frmTipChooser"));
        // Every box stands inside its window.
        for (QWidget* w : {static_cast<QWidget*>(h), static_cast<QWidget*>(t)})
            for (QWidget* c : w->findChildren<QWidget*>())
                if (c->parentWidget() == w || c->parentWidget()->parentWidget() == w)
                    QVERIFY2(QRect(QPoint(), c->parentWidget()->size()).contains(c->geometry()),
                             qPrintable(c->objectName()));
    }
};

// QTEST_MAIN supplies main(), which runs initTestCase and then each slot in the order declared,
// once per data row where a _data slot exists.
QTEST_MAIN(TestHandoutChoosers)
#include "tst_handoutchoosers.moc"
