// Score It! of the keyed answer sheets without windows: the one-pass
// question, the corrections of mismatches with each form's reply rule, the
// count of answered items with its question, the gender, the key files, and
// what ends in Global::scoring.
#include "scoring/ScoringRun.h"

#include "scoring/AnswerKeys.h"
#include "scoring/KeyFixture.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QMap>
#include <QtTest>

using namespace ScoringRun;

namespace {

// Stands in for an answer-sheet window.
struct FakeSheet : AnswerSheet {
    QString boxText(int box) const override { return boxes.value(box); }
    void showAnswer(int box, const QString& text) override { boxes[box] = text; }
    void focusBox(int box) override
    {
        focused << box;
        Global::answers.gCurrentItem = box;
    }
    bool maleSelected() const override { return male; }
    bool femaleSelected() const override { return female; }

    QMap<int, QString> boxes;
    QList<int> focused;
    bool male = false;
    bool female = false;
};

auto& grid() { return Global::answers.gAnswerSheet; }

// Items first..last keyed `answer` in the first pass, and in the second
// pass too when `twice`.
void key(int first, int last, const QString& answer, bool twice)
{
    for (int i = first; i <= last; ++i) {
        grid()[i][1] = answer;
        grid()[i][2] = twice ? answer : QString();
    }
}

QStringList inputPrompts(const FakeUi& ui)
{
    QStringList out;
    for (const ShownBox& b : ui.boxes)
        if (b.isInput)
            out << b.text;
    return out;
}

const QString kOnlyTail = QStringLiteral(" items scored.  Click 'Yes' to score anyway.  Click 'No' to go back to scoring");

bool runForm(const QString& form, FakeSheet& s, const QString& folder = KeyFixture::folder())
{
    return form == QLatin1String("M") ? runFormM(s, folder) : runFormG(s, folder);
}

} // namespace

class TestScoringRun : public QObject {
    Q_OBJECT
private slots:
    void texts();
    void missingKey_data();
    void missingKey();
    void onePass_data();
    void onePass();
    void formMIdenticalPasses();
    void formMSecondPassStoppedEarly();
    void mismatchReplies_data();
    void mismatchReplies();
    void cancelledCorrection_data();
    void cancelledCorrection();
    void formMBlankInBothPasses();
    void formMMissingItems();
    void formMTie();
    void gender_data();
    void gender();
    void formGBlankSheet_data();
    void formGBlankSheet();
    void formGCount_data();
    void formGCount();
    void formGMissingGender();
    void formGNoToMissingItems();
};

void TestScoringRun::texts()
{
    QCOMPARE(mismatchPrompt(12), QString("Please Type the Correct Answer for Question  12: "));
    QCOMPARE(missingItemsText(92), QString("Only  92" + kOnlyTail));
}

void TestScoringRun::missingKey_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("file");
    QTest::newRow("Form M") << "M" << "FormMKey.txt";
    QTest::newRow("Form G") << "G" << "FormGKey.txt";
}

// Told at once, before any question; nothing changes.
void TestScoringRun::missingKey()
{
    QFETCH(QString, form);
    QFETCH(QString, file);
    TestEnv env;
    FakeSheet s;
    key(1, 97, "a", false);
    Global::answers.gCurrentPass = 1;
    QVERIFY(!runForm(form, s, env.programFolder()));
    QCOMPARE(env.ui->boxes.size(), 1);
    const ShownBox& b = env.ui->boxes[0];
    QCOMPARE(b.text, QString("The Form %1 answer key \"%2\" is not installed. The program looked for it in the folder "
                             "\"%3\". The answer sheet cannot be scored without it.")
                         .arg(form, file, env.programFolder()));
    QCOMPARE(b.title, QString("Answer Key"));
    QCOMPARE(b.icon, Ui::Icon::Critical);
    QCOMPARE(Global::scoring.gEI, QString());
}

void TestScoringRun::onePass_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Form M, Yes") << "M" << true;
    QTest::newRow("Form M, No") << "M" << false;
    QTest::newRow("Form G, Yes") << "G" << true;
    QTest::newRow("Form G, No") << "G" << false;
}

// First pass only: one question, no comparison; No changes nothing.
void TestScoringRun::onePass()
{
    QFETCH(QString, form);
    QFETCH(bool, yes);
    TestEnv env;
    FakeSheet s;
    s.female = true;
    key(1, 97, "b", false);
    grid()[5][2] = "a"; // would be a mismatch in a second pass
    Global::answers.gCurrentPass = 1;
    env.ui->answers.enqueue(yes ? Ui::Answer::Yes : Ui::Answer::No);
    QCOMPARE(runForm(form, s), yes);
    QCOMPARE(env.ui->boxes.size(), 1);
    const ShownBox& b = env.ui->boxes[0];
    QCOMPARE(b.text, QString("You have only done one pass.  Continue?"));
    QCOMPARE(b.buttons, Ui::Buttons::YesNo);
    QCOMPARE(b.icon, Ui::Icon::None);
    QCOMPARE(b.title, QString()); // the application title
    QCOMPARE(grid()[5][1], QString("b"));
    QCOMPARE(grid()[5][3], QString());
    QCOMPARE(Global::scoring.gEI.isEmpty(), !yes);
}

// Both passes alike: no box at all, and every item scores on its scale.
void TestScoringRun::formMIdenticalPasses()
{
    TestEnv env;
    FakeSheet s;
    s.male = true;
    for (int i = 1; i <= 93; ++i)
        key(i, i, i % 3 ? "a" : "b", true);
    Global::answers.gCurrentPass = 2;
    Global::answers.gCurrentItem = 93;
    s.boxes[93] = grid()[93][1];
    QVERIFY(runFormM(s, KeyFixture::folder()));
    QCOMPARE(env.ui->boxes.size(), 0);
    const Global::ScoringResult& r = Global::scoring;
    QCOMPARE(QList<int>({r.gERaw + r.gIRaw, r.gSRaw + r.gNRaw, r.gTRaw + r.gFRaw, r.gJRaw + r.gPRaw}),
             QList<int>({21, 26, 24, 22}));
    QCOMPARE(QList<int>({r.gERawDiscrep + r.gIRawDiscrep, r.gSRawDiscrep + r.gNRawDiscrep,
                         r.gTRawDiscrep + r.gFRawDiscrep, r.gJRawDiscrep + r.gPRawDiscrep}),
             QList<int>({6, 17, 18, 6}));
    QCOMPARE(Global::answers.gCurrentPass, 1);
}

// A second pass that stopped after item 10: every later item is asked for,
// in ascending order.
void TestScoringRun::formMSecondPassStoppedEarly()
{
    TestEnv env;
    FakeSheet s;
    key(1, 93, "b", false);
    key(1, 10, "b", true);
    Global::answers.gCurrentPass = 2;
    QStringList expected;
    for (int i = 11; i <= 93; ++i) {
        expected << mismatchPrompt(i);
        env.ui->inputs.enqueue("b");
    }
    QVERIFY(runFormM(s, KeyFixture::folder()));
    QCOMPARE(inputPrompts(*env.ui), expected);
    QCOMPARE(env.ui->boxes.size(), 83);
    QCOMPARE(env.ui->boxes[0].title, QString("Scoring Mismatch!"));
    QCOMPARE(grid()[93][2], QString("b"));
    QCOMPARE(s.boxes[50], QString("b"));
}

void TestScoringRun::mismatchReplies_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("boxes"); // "?" for the input box
    QTest::addColumn<QString>("stored");
    QTest::newRow("Form M, B") << "M" << QStringList{"B"} << QStringList{"?"} << "b";
    QTest::newRow("Form M, x and empty refused") << "M" << QStringList{"x", "", "a"}
                                                 << QStringList{"?", "Must be A or B", "?", "Must be A or B", "?"} << "a";
    QTest::newRow("Form G, A") << "G" << QStringList{"A"} << QStringList{"?"} << "a";
    QTest::newRow("Form G, x taken") << "G" << QStringList{"x"} << QStringList{"?"} << "x";
    QTest::newRow("Form G, empty taken") << "G" << QStringList{""} << QStringList{"?"} << "";
}

// Item 12 keyed a, then b: the reply settles both passes and shows in the
// box.
void TestScoringRun::mismatchReplies()
{
    QFETCH(QString, form);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, boxes);
    QFETCH(QString, stored);
    TestEnv env;
    FakeSheet s;
    s.female = true;
    key(1, form == "M" ? 93 : 97, "a", true);
    grid()[12][2] = "b";
    Global::answers.gCurrentPass = 2;
    for (const QString& r : replies)
        env.ui->inputs.enqueue(r);
    QVERIFY(runForm(form, s));
    QStringList shown;
    for (const ShownBox& b : env.ui->boxes) {
        shown << (b.isInput ? QString("?") : b.text);
        if (b.isInput)
            QCOMPARE(b.text, mismatchPrompt(12));
    }
    QCOMPARE(shown, boxes);
    QCOMPARE(grid()[12][1], stored);
    QCOMPARE(grid()[12][2], stored);
    QCOMPARE(grid()[12][3], QString());
    QCOMPARE(s.boxes.value(12), stored);
    // It scores as it stands: like "b", or not at all.
    Scoring::SheetAnswers answers = Scoring::firstPassAnswers();
    answers[12] = stored == "b" || stored == "a" ? stored : QString();
    const Scoring::Counts c = form == "M" ? Scoring::ApplyFormMKey(KeyFixture::formM(), answers)
                                          : Scoring::ApplyFormGKey(KeyFixture::formG(), Scoring::KeyPart::Female, answers);
    QCOMPARE(Global::scoring.gERaw, c.raw[Scoring::PoleE]);
    QCOMPARE(Global::scoring.gIRaw, c.raw[Scoring::PoleI]);
}

void TestScoringRun::cancelledCorrection_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("Form M") << "M";
    QTest::newRow("Form G") << "G";
}

// Cancel ends the run: the corrections given stay, the other marked items
// keep both passes and are asked again next time, nothing is scored.
void TestScoringRun::cancelledCorrection()
{
    QFETCH(QString, form);
    TestEnv env;
    FakeSheet s;
    key(1, form == "M" ? 93 : 97, "a", true);
    grid()[12][2] = "b";
    grid()[20][2] = "";
    grid()[30][2] = "b";
    Global::answers.gCurrentPass = 2;
    Global::gGender = "X";
    env.ui->inputs.enqueue("a");
    env.ui->inputs.enqueue(std::nullopt);
    QVERIFY(!runForm(form, s));
    QCOMPARE(inputPrompts(*env.ui), QStringList({mismatchPrompt(12), mismatchPrompt(20)}));
    QCOMPARE(env.ui->boxes.size(), 2); // no gender alert, no other question
    QCOMPARE(grid()[12][2], QString("a"));
    QCOMPARE(grid()[20][1], QString("a"));
    QCOMPARE(grid()[20][2], QString());
    QCOMPARE(grid()[30][2], QString("b"));
    for (int i = 1; i <= 97; ++i)
        QCOMPARE(grid()[i][3], QString());
    QCOMPARE(s.focused, QList<int>{20});
    QCOMPARE(Global::answers.gCurrentPass, 2);
    QCOMPARE(Global::gGender, QString("X"));
    QCOMPARE(Global::scoring.gEI, QString());

    // Next time: the items still differing are asked, and only they.
    s.male = true;
    env.ui->boxes.clear();
    env.ui->inputs.enqueue("b");
    env.ui->inputs.enqueue("b");
    QVERIFY(runForm(form, s));
    QCOMPARE(inputPrompts(*env.ui), QStringList({mismatchPrompt(20), mismatchPrompt(30)}));
    QCOMPARE(Global::gGender, QString("M"));
}

// A blank in both passes: no mismatch, counted as typed, scores nothing.
void TestScoringRun::formMBlankInBothPasses()
{
    TestEnv env;
    FakeSheet s;
    key(1, 93, "a", true);
    key(40, 40, " ", true);
    Global::answers.gCurrentPass = 2;
    QVERIFY(runFormM(s, KeyFixture::folder()));
    QCOMPARE(env.ui->boxes.size(), 0);
    const Global::ScoringResult& r = Global::scoring;
    QCOMPARE(r.gERaw + r.gIRaw + r.gSRaw + r.gNRaw + r.gTRaw + r.gFRaw + r.gJRaw + r.gPRaw, 92);
}

// Items 1 to 92 typed in one pass, the focus back in box 50: one-pass
// question, then the missing-items question with 92; No leaves the window
// in pass 1.
void TestScoringRun::formMMissingItems()
{
    TestEnv env;
    FakeSheet s;
    key(1, 92, "a", false);
    Global::answers.gCurrentPass = 1;
    Global::answers.gCurrentItem = 50;
    s.boxes[50] = "a";
    env.ui->answers << Ui::Answer::Yes << Ui::Answer::No;
    QVERIFY(!runFormM(s, KeyFixture::folder()));
    QCOMPARE(env.ui->texts(), QStringList({kOnePassQuestion, "Only  92" + kOnlyTail}));
    const ShownBox& b = env.ui->boxes[1];
    QCOMPARE(b.title, QString("Missing Items Alert!"));
    QCOMPARE(b.buttons, Ui::Buttons::YesNo);
    QCOMPARE(b.icon, Ui::Icon::None);
    QCOMPARE(Global::answers.gCurrentPass, 1);
    QCOMPARE(Global::scoring.gEI, QString());

    // Yes scores anyway.
    env.ui->boxes.clear();
    env.ui->answers << Ui::Answer::Yes << Ui::Answer::Yes;
    QVERIFY(runFormM(s, KeyFixture::folder()));
    QVERIFY(!Global::scoring.gEI.isEmpty());
}

// E and I equal at 10 with one E/I item blank: I with score 10.
void TestScoringRun::formMTie()
{
    TestEnv env;
    FakeSheet s;
    const Scoring::FormMKey k = KeyFixture::formM();
    key(1, 93, " ", false);
    int e = 0, i = 0;
    for (int item = 1; item <= 93; ++item) {
        if (k.aPole[item] / 2 != 0)
            continue;
        // The answer that scores E, then the one that scores I, ten times each.
        const bool aIsE = k.aPole[item] == Scoring::PoleE;
        if (e < 10) {
            grid()[item][1] = aIsE ? "a" : "b";
            ++e;
        } else if (i < 10) {
            grid()[item][1] = aIsE ? "b" : "a";
            ++i;
        }
    }
    Global::answers.gCurrentPass = 1;
    QVERIFY(runFormM(s, KeyFixture::folder()));
    QCOMPARE(Global::scoring.gERaw, 10);
    QCOMPARE(Global::scoring.gIRaw, 10);
    QCOMPARE(Global::scoring.gEI, QString("I"));
    QCOMPARE(Global::scoring.gEIScore, 10);
}

void TestScoringRun::gender_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("gender");
    QTest::newRow("Form M, Male") << "M" << true << "F" << "M";
    QTest::newRow("Form M, Female") << "M" << false << "M" << "F";
    QTest::newRow("Form G, Male") << "G" << true << "" << "M";
    QTest::newRow("Form G, Female") << "G" << false << "M" << "F";
}

// The gender handed back is the window's option, whatever it was before.
void TestScoringRun::gender()
{
    QFETCH(QString, form);
    QFETCH(bool, male);
    QFETCH(QString, before);
    QFETCH(QString, gender);
    TestEnv env;
    FakeSheet s;
    s.male = male;
    s.female = !male;
    key(1, 97, "a", true);
    Global::answers.gCurrentPass = 2;
    Global::gGender = before;
    QVERIFY(runForm(form, s));
    QCOMPARE(Global::gGender, gender);
}

void TestScoringRun::formGBlankSheet_data()
{
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("type");
    QTest::newRow("male key") << true << "INTP";
    QTest::newRow("female key") << false << "INFP";
}

// Every box a blank: nothing scores.
void TestScoringRun::formGBlankSheet()
{
    QFETCH(bool, male);
    QFETCH(QString, type);
    TestEnv env;
    FakeSheet s;
    s.male = male;
    s.female = !male;
    key(1, 97, " ", true);
    Global::answers.gCurrentPass = 2;
    QVERIFY(runFormG(s, KeyFixture::folder()));
    QCOMPARE(env.ui->boxes.size(), 0);
    const Global::ScoringResult& r = Global::scoring;
    QCOMPARE(r.gEI + r.gSN + r.gTF + r.gJP, type);
    QCOMPARE(QList<int>({r.gEIScore, r.gSNScore, r.gTFScore, r.gJPScore, r.gEIDiscrep, r.gSNDiscrep, r.gTFDiscrep,
                         r.gJPDiscrep}),
             QList<int>({1, 1, 1, 1, 0, 0, 0, 0}));
    QCOMPARE(r.gTRaw, male ? 1 : 0);
    QCOMPARE(r.gTRawDiscrep, male ? 1 : 0);
}

void TestScoringRun::formGCount_data()
{
    QTest::addColumn<int>("typed");       // items 1..typed keyed "a" (box 97 counts as an item)
    QTest::addColumn<int>("current");     // gCurrentItem
    QTest::addColumn<QString>("inBox");   // text of the current box
    QTest::addColumn<int>("asked");       // the count in the question; 0: none
    QTest::newRow("74 answers") << 74 << 1 << "a" << 74;
    QTest::newRow("75 answers") << 75 << 1 << "a" << 0;
    QTest::newRow("current box already counted") << 74 << 30 << "b" << 74;
    QTest::newRow("current box adds one") << 74 << 80 << "b" << 0;
    QTest::newRow("empty current box") << 74 << 80 << "" << 74;
    QTest::newRow("wide window's box 210 is ignored") << 74 << 210 << "a" << 74;
}

// The count of answered items; the text in the current box counts once, as
// its first-pass answer.
void TestScoringRun::formGCount()
{
    QFETCH(int, typed);
    QFETCH(int, current);
    QFETCH(QString, inBox);
    QFETCH(int, asked);
    TestEnv env;
    FakeSheet s;
    s.female = true;
    key(1, typed, "a", false);
    Global::answers.gCurrentPass = 1;
    Global::answers.gCurrentItem = current;
    s.boxes[current] = inBox;
    env.ui->answers << Ui::Answer::Yes << Ui::Answer::Yes;
    QVERIFY(runFormG(s, KeyFixture::folder()));
    QStringList expected{kOnePassQuestion};
    if (asked)
        expected << "Only " + QString(" %1").arg(asked) + kOnlyTail;
    QCOMPARE(env.ui->texts(), expected);
    if (current <= 97 && !inBox.isEmpty())
        QCOMPARE(grid()[current][1], inBox);
    for (int i = 98; i <= 126; ++i)
        QCOMPARE(grid()[i][1], QString());
}

// No gender: the alert ends the run and the corrections stay; with a
// gender chosen the next Done asks nothing.
void TestScoringRun::formGMissingGender()
{
    TestEnv env;
    FakeSheet s;
    key(1, 97, "a", true);
    grid()[5][2] = "b";
    grid()[97][1] = "c";
    Global::answers.gCurrentPass = 2;
    env.ui->inputs << QString("b") << QString("C");
    QVERIFY(!runFormG(s, KeyFixture::folder()));
    QCOMPARE(inputPrompts(*env.ui), QStringList({mismatchPrompt(5), mismatchPrompt(97)}));
    const ShownBox& alert = env.ui->boxes.last();
    QCOMPARE(alert.text, QString("Must have a gender!"));
    QCOMPARE(alert.title, QString("Gender Alert!"));
    QCOMPARE(alert.icon, Ui::Icon::Critical);
    QCOMPARE(alert.buttons, Ui::Buttons::Ok);
    QCOMPARE(grid()[5][1], QString("b"));
    QCOMPARE(grid()[97][2], QString("c"));
    QCOMPARE(s.boxes.value(97), QString("c"));
    QCOMPARE(Global::answers.gCurrentPass, 2);

    s.female = true;
    env.ui->boxes.clear();
    QVERIFY(runFormG(s, KeyFixture::folder()));
    QCOMPARE(env.ui->boxes.size(), 0);
    QCOMPARE(Global::gGender, QString("F"));
}

// No to the missing-items question leaves the window in pass 1: the next
// Done asks the one-pass question.
void TestScoringRun::formGNoToMissingItems()
{
    TestEnv env;
    FakeSheet s;
    s.male = true;
    key(1, 50, "a", true);
    Global::answers.gCurrentPass = 2;
    env.ui->answers << Ui::Answer::No;
    QVERIFY(!runFormG(s, KeyFixture::folder()));
    QCOMPARE(env.ui->texts(), QStringList{"Only  50" + kOnlyTail});
    QCOMPARE(Global::answers.gCurrentPass, 1);

    env.ui->boxes.clear();
    env.ui->answers << Ui::Answer::No;
    QVERIFY(!runFormG(s, KeyFixture::folder()));
    QCOMPARE(env.ui->texts(), QStringList{kOnePassQuestion});
}

QTEST_MAIN(TestScoringRun)
#include "tst_scoringrun.moc"
