// The Form M frame of data entry: started over the window, keyed with real
// keys and clicks, scored into the person shown and saved through the
// window's Save; its questions, Cancel and Escape; the window's own
// controls disabled while it is shown.
// Set ZIVIREZ_SCREENSHOTS to a folder to keep a picture of the started
// frame and of data entry after its Score It!.
#include "records/RecordsFixture.h"

#include "platform/RecordNavigator.h"
#include "records/RecordSet.h"
#include "records/frmDataEntry.h"
#include "scoring/AnswerSheets.h"
#include "scoring/KeyFixture.h"
#include "scoring/ScoringFrame.h"
#include "scoring/ScoringRun.h"
#include "scoring/ScoringWindows.h"
#include "shared/Global.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

bool firstPole(Scoring::Pole p)
{
    return p % 2 == 0;
}

// The sheet every test keys: each item towards its scale's first pole
// (E, S, T, J), except three E/I word pairs towards I, so that E/I has
// an inconsistency and the other scales have none.
QString answerFor(int item)
{
    static const Scoring::FormMKey key = KeyFixture::formM();
    static const QList<int> towardsI = [] {
        QList<int> items;
        for (int i = 27; i <= 73 && items.size() < 3; ++i)
            if (key.aPole[i] == Scoring::PoleE || key.aPole[i] == Scoring::PoleI)
                items << i;
        return items;
    }();
    const bool aScoresFirst = firstPole(key.aPole[item]);
    const bool wantFirst = !towardsI.contains(item);
    return aScoresFirst == wantFirst ? QStringLiteral("a") : QStringLiteral("b");
}

QString wrong(const QString& answer)
{
    return answer == QLatin1String("a") ? QStringLiteral("b") : QStringLiteral("a");
}

QString column(int item)
{
    return QStringLiteral("Q%1").arg(item, 2, 10, QLatin1Char('0'));
}

// Data entry of a Form M group on Ann Lee, with the made-up keys installed
// and the frame started.
struct Framed {
    explicit Framed(const QVariantMap& more = {}, bool start = true)
    {
        KeyFixture::install(f.env.programFolder());
        ScoringWindows::install();
        group = f.addGroup("Acme", "Team", "M");
        QVariantMap person = {{"GENDER", "F"}, {"EI", "I"},          {"EISCORE", 15},  {"SN", "N"},
                              {"SNSCORE", 15}, {"SNDISCREP", 5},     {"TF", "F"},      {"TFSCORE", 15},
                              {"JP", "P"},     {"JPSCORE", 15},      {"TAKE_DATE", "2023-05-17"},
                              {"Form", "M"}};
        for (auto it = more.begin(); it != more.end(); ++it)
            person.insert(it.key(), it.value());
        ann = f.addPerson(group, "Ann", person.value("LAST_NAME", "Lee").toString(), person);
        f.pick(group, "M");
        w = f.open();
        frame = ScoringFrame::of(*w);
        w->activateWindow();
        active = QTest::qWaitForWindowActive(w);
        if (frame && start)
            frame->start();
    }

    AnswerSheetPanel& sheet() const { return frame->sheet(); }
    QLineEdit* box(int n) const { return sheet().txtQuestion(n); }
    QString focus() const { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
    void type(const QString& keys) const { QTest::keyClicks(QApplication::focusWidget(), keys); }
    void click(int n) const
    {
        QTest::mouseClick(box(n), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Both passes key by key; the first pass has item 12 wrong.
    void keyBothPasses() const
    {
        for (int i = 1; i <= 93; ++i)
            type(i == 12 ? wrong(answerFor(12)) : answerFor(i));
        sheet().cmdNextPass->click();
        for (int i = 1; i <= 93; ++i)
            type(answerFor(i));
    }
    QStringList texts() const { return f.env.ui->texts(); }

    RecordsFixture f;
    int group = 0;
    qint64 ann = 0;
    frmDataEntry* w = nullptr;
    ScoringFrame* frame = nullptr;
    bool active = false;
};

// The window's own controls that can be pressed or typed into.
QStringList enabledWindowControls(const frmDataEntry* w)
{
    QStringList names;
    for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c != w->fraScoringM && c->isEnabled())
            names << c->objectName();
    return names;
}

} // namespace

class TestScoringFrame : public QObject {
    Q_OBJECT
private slots:
    void init() { Global::reset(); }
    void builtHidden();
    void startCoversTheWindow();
    void waysOut_data();
    void waysOut();
    void scoreItWritesAndSaves();
    void saveThroughTheCheck_data();
    void saveThroughTheCheck();
    void questionsKeepTheFrame();
};

// In the program the frame is attached and hidden, and nothing shows it;
// its controls are made when first needed.
void TestScoringFrame::builtHidden()
{
    Framed x({}, false);
    QVERIFY(x.frame);
    QVERIFY(x.w->fraScoringM->isHidden());
    QCOMPARE(x.w->fraScoringM->title(), QString("Scoring: Form M"));
    QVERIFY(x.w->fraScoringM->findChildren<QWidget*>().isEmpty());
    x.frame->cmdDone_Click(); // nothing to score, nothing happens
    x.frame->cmdCancel_Click();
    QCOMPARE(x.texts(), QStringList());
    AnswerSheetPanel& s = x.sheet();
    QVERIFY(x.w->fraScoringM->isHidden());
    QCOMPARE(x.w->fraScoringM->findChildren<QLineEdit*>().size(), 93);
    auto label = [&x](int n) {
        return x.w->fraScoringM->findChild<QLabel*>(QString("Label1(%1)").arg(n));
    };
    QCOMPARE(label(2)->text(), QString("1"));
    QCOMPARE(label(94)->text(), QString("93"));
    QCOMPARE(label(95)->text(), QString("Gender:"));
    QLabel* name = x.w->fraScoringM->findChild<QLabel*>("lblFirstName(0)");
    QVERIFY(name && !name->isEnabled());
    QCOMPARE(name->text(), QString("Name"));
    QVERIFY(s.lblCompany->isHidden() && !s.lblCompany->isEnabled());
    QCOMPARE(s.sivbLB1->text(), "Form M" + QString(29, ' ') + "Form M" + QString(27, ' ') + "Form M");
    QCOMPARE(s.cmdNextPass->text(), QString("Ne&xt Pass"));
    QCOMPARE(s.cmdCancel->text(), QString("&Cancel"));
    QCOMPARE(s.cmdDone->text(), QString("&Score It!"));
    QCOMPARE(s.lines.size(), 3); // after 26 and 73, and above the buttons
    QVERIFY(!s.optFemale->isChecked() && !s.optMale->isChecked());
    // The running program gives no way in: the window is as it was.
    QVERIFY(x.w->cmdEdit->isEnabled());
    QCOMPARE(x.w->escapeButton(), x.w->SSCommand2);
}

// The start does what the answer window's loading does, and the frame
// covers the whole window with every control of its own inside it.
void TestScoringFrame::startCoversTheWindow()
{
    Global::answers.gCurrentItem = 12; // left by another user of the grid
    Global::answers.gAnswerSheet[5][1] = "b";
    Framed x({{"GENDER", "M"}}, false);
    QVERIFY(x.frame && x.active);
    x.frame->start();
    QGroupBox* f = x.w->fraScoringM;
    QVERIFY(x.frame->isShown() && f->isVisible());
    QCOMPARE(f->geometry(), x.w->rect());
    for (QWidget* c : f->findChildren<QWidget*>())
        if (!c->isHidden())
            QVERIFY2(f->rect().contains(c->geometry()), qPrintable(c->objectName()));
    QCOMPARE(enabledWindowControls(x.w), QStringList());
    QCOMPARE(x.w->findChild<QLabel*>("lblFirstName(0)")->text(), QString("Ann Lee"));
    QVERIFY(x.sheet().optMale->isChecked());
    QCOMPARE(Global::answers.gCurrentItem, 1);
    QCOMPARE(Global::answers.gCurrentPass, 1);
    QCOMPARE(Global::answers.gAnswerSheet[5][1], QString());
    QCOMPARE(x.focus(), QString("txtQuestion(1)"));
    QVERIFY(x.sheet().cmdNextPass->isEnabled() && x.sheet().cmdNextPass->isDefault());
    x.type("a");
    x.type("B");
    QCOMPARE(x.box(2)->text(), QString("b"));
    QCOMPARE(Global::answers.gAnswerSheet[2][1], QString("b"));
    QVERIFY(keepPicture(x.w, "frame-started"));

    // A second start is a fresh sheet again.
    x.frame->cmdCancel_Click();
    x.frame->start();
    QCOMPARE(x.box(1)->text(), QString());
    QCOMPARE(Global::answers.gAnswerSheet[1][1], QString());
    QCOMPARE(x.focus(), QString("txtQuestion(1)"));
}

void TestScoringFrame::waysOut_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
}

// Cancel (and Escape, which presses it) hides the frame and changes
// nothing but the waiting flag: the window's controls are as they were
// before (Add and Exit stay disabled while editing), the keyed answers
// stay in the grid, nothing is stored.
void TestScoringFrame::waysOut()
{
    QFETCH(QString, how);
    Framed x({}, false);
    QVERIFY(x.frame && x.active);
    x.w->cmdEdit_Click();
    const QStringList before = enabledWindowControls(x.w);
    QVERIFY(!before.contains("SSCommand1") && !before.contains("SSCommand2") && before.contains("cmdEdit"));
    x.frame->start();
    x.type("a");
    x.type("b");
    Global::scoring.gResultWaiting = 1;
    if (how == "Cancel")
        QTest::mouseClick(x.sheet().cmdCancel, Qt::LeftButton);
    else
        QTest::keyClick(x.box(3), Qt::Key_Escape);
    QVERIFY(!x.frame->isShown());
    QVERIFY(x.w->isVisible());
    QCOMPARE(Global::scoring.gResultWaiting, 0);
    QCOMPARE(enabledWindowControls(x.w), before);
    QCOMPARE(x.w->escapeButton(), x.w->SSCommand2);
    QCOMPARE(Global::answers.gAnswerSheet[2][1], QString("b"));
    QCOMPARE(x.w->txtEI->text(), QString("I"));
    QCOMPARE(x.w->cmdEdit->text(), QString("&Save"));
    QVERIFY(x.f.stored(x.ann, "Q01").isNull());
    QCOMPARE(x.texts(), QStringList());
}

// Both passes with one mismatch, answered in capitals, a box chosen by a
// click, the male option chosen: Score It! writes the result into the
// window, the answers into Q01..Q93, saves, and hides the frame.
void TestScoringFrame::scoreItWritesAndSaves()
{
    Framed x;
    QVERIFY(x.frame && x.active);
    x.keyBothPasses();
    QCOMPARE(x.focus(), QString("cmdDone"));
    // The answer of a box the user clicks into is the answer scored.
    x.click(50);
    x.type(wrong(answerFor(50)));
    x.sheet().optMale->click();
    x.f.env.ui->inputs.enqueue(QString(answerFor(12).toUpper()));
    x.f.env.ui->inputs.enqueue(QString(answerFor(50).toUpper()));
    QTest::mouseClick(x.sheet().cmdDone, Qt::LeftButton);

    QCOMPARE(x.texts(), (QStringList{ScoringRun::mismatchPrompt(12), ScoringRun::mismatchPrompt(50)}));
    QVERIFY(!x.frame->isShown());
    QCOMPARE(x.w->cmdEdit->text(), QString("&Edit")); // saved, browsing
    QCOMPARE(x.w->datMBTI->currentKey(), x.ann);      // the same person
    QCOMPARE(Global::scoring.gResultWaiting, 0);
    QCOMPARE(Global::answers.gCurrentPass, 1);
    QVERIFY(x.w->SSCommand1->isEnabled() && x.w->SSDBData1->isEnabled());

    Scoring::SheetAnswers answers;
    for (int i = 1; i <= 93; ++i)
        answers[i] = answerFor(i);
    const Scoring::Counts c = Scoring::ApplyFormMKey(KeyFixture::formM(), answers);
    QCOMPARE(c.raw[Scoring::PoleI], 3);
    QCOMPARE(c.wordPair[Scoring::PoleE], c.wordPair[Scoring::PoleI]);
    // E/I: E wins, its word pairs tie, so the I count is the inconsistency;
    // S/N has none, shown empty, its old value gone.
    const QStringList shown = {x.w->txtEI->text(),  x.w->txtEIScore->text(), x.w->txtEIDiscrep->text(),
                               x.w->txtSN->text(),  x.w->txtSNScore->text(), x.w->txtSNDiscrep->text(),
                               x.w->txtTF->text(),  x.w->txtJP->text(),      x.w->txtGender->text()};
    QCOMPARE(shown, (QStringList{"E", "18", "3", "S", QString::number(c.raw[Scoring::PoleS]), "", "T", "J", "F"}));
    QCOMPARE(x.w->txtIRaw->text(), QString("3"));
    QCOMPARE(x.w->txtIRawDiscrep->text(), QString::number(c.wordPair[Scoring::PoleI]));
    QCOMPARE(Global::gGender, QString("F")); // the gender box's, not the option's
    QVERIFY(keepPicture(x.w, "frame-scored"));

    QCOMPARE(x.f.stored(x.ann, "EI").toString(), QString("E"));
    QCOMPARE(x.f.stored(x.ann, "EISCORE").toInt(), 18);
    QCOMPARE(x.f.stored(x.ann, "EIDISCREP").toInt(), 3);
    QVERIFY(x.f.stored(x.ann, "SNDISCREP").toInt() == 0);
    QCOMPARE(x.f.stored(x.ann, "GENDER").toString(), QString("F"));
    const char* poles[8] = {"ERaw", "IRaw", "SRaw", "NRaw", "TRaw", "FRaw", "JRaw", "PRaw"};
    for (int p = 0; p < 8; ++p) {
        QCOMPARE(x.f.stored(x.ann, poles[p]).toInt(), c.raw[p]);
        QCOMPARE(x.f.stored(x.ann, QString(poles[p]) + "Discrep").toInt(), c.wordPair[p]);
    }
    for (int i = 1; i <= 93; ++i)
        QCOMPARE(x.f.stored(x.ann, column(i)).toString(), answerFor(i));
    QVERIFY(x.f.stored(x.ann, "Q94").isNull());
}

void TestScoringFrame::saveThroughTheCheck_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("editing") << "editing" << QStringList();
    QTest::newRow("a new person") << "adding" << QStringList{"No first name entered!"};
    QTest::newRow("refused by the check") << "no last name" << QStringList{"No last name entered!"};
    QTest::newRow("a write that fails")
        << "write fails" << QStringList{"Ann Lee could not be saved in the data file.\n\n"};
}

// The row is saved the way a user saves it: a refusal or a failed write is
// told, the frame is gone and the row stays on screen, unsaved, with the
// scored values and answers; the user's Save then stores them all.
void TestScoringFrame::saveThroughTheCheck()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, told);
    Framed x(mode == "no last name" ? QVariantMap{{"LAST_NAME", ""}} : QVariantMap{}, false);
    QVERIFY(x.frame && x.active);
    if (mode == "editing")
        x.w->cmdEdit_Click();
    if (mode == "adding")
        x.w->SSCommand1_Click();
    if (mode == "write fails")
        x.f.exec("CREATE TRIGGER refuse BEFORE UPDATE ON MBTI BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    x.frame->start();
    x.keyBothPasses();
    x.f.env.ui->inputs.enqueue(answerFor(12));
    x.sheet().cmdDone->click();

    // Told word for word; a failed write adds the data file's own words.
    const QStringList texts = x.texts();
    QCOMPARE(texts.size(), 1 + told.size());
    QCOMPARE(texts[0], ScoringRun::mismatchPrompt(12));
    for (qsizetype i = 0; i < told.size(); ++i)
        QVERIFY2(texts[i + 1].startsWith(told[i]), qPrintable(texts[i + 1]));
    QVERIFY(!x.frame->isShown());
    QCOMPARE(x.w->txtEI->text(), QString("E"));
    if (told.isEmpty()) {
        QCOMPARE(x.w->cmdEdit->text(), QString("&Edit"));
        QCOMPARE(x.f.stored(x.ann, "EI").toString(), QString("E"));
        QCOMPARE(x.f.stored(x.ann, "Q93").toString(), answerFor(93));
        return;
    }
    QCOMPARE(x.w->cmdEdit->text(), QString("&Save"));
    QCOMPARE(x.f.stored(x.ann, "EI").toString(), QString("I"));
    QVERIFY(x.f.stored(x.ann, "Q01").isNull());
    QCOMPARE(x.f.peopleIn(x.group), 1);

    if (mode == "write fails")
        x.f.exec("DROP TRIGGER refuse");
    x.w->txtFirstName->setText("Ann");
    x.w->txtLastName->setText("Lee");
    x.w->txtGender->setText("F");
    x.w->cmdEdit_Click();
    QCOMPARE(x.w->cmdEdit->text(), QString("&Edit"));
    const qint64 saved = x.w->datMBTI->currentKey();
    QCOMPARE(saved == x.ann, mode != "adding");
    QCOMPARE(x.f.stored(saved, "EI").toString(), QString("E"));
    QCOMPARE(x.f.stored(saved, "Q01").toString(), answerFor(1));
    QCOMPARE(x.f.stored(saved, "Q93").toString(), answerFor(93));
}

// The questions of Score It! leave the frame open on No: one pass keyed,
// then 92 items answered (a blank counts); Yes to both scores the first
// pass, an unanswered item stored empty.
void TestScoringFrame::questionsKeepTheFrame()
{
    Framed x;
    QVERIFY(x.frame && x.active);
    for (int i = 1; i <= 91; ++i)
        x.type(answerFor(i));
    x.type(" ");
    QCOMPARE(x.focus(), QString("txtQuestion(93)"));

    x.f.env.ui->answers.enqueue(Ui::Answer::No);
    x.sheet().cmdDone->click();
    QCOMPARE(x.texts(), QStringList{ScoringRun::kOnePassQuestion});
    QVERIFY(x.frame->isShown());
    QCOMPARE(x.w->txtEI->text(), QString("I"));

    x.f.env.ui->boxes.clear();
    x.f.env.ui->answers << Ui::Answer::Yes << Ui::Answer::No;
    x.sheet().cmdDone->click();
    QCOMPARE(x.texts(), (QStringList{ScoringRun::kOnePassQuestion, ScoringRun::missingItemsText(92)}));
    QCOMPARE(x.texts().last(), QString("Only  92 items scored.  Click 'Yes' to score anyway.  Click 'No' to go back "
                                       "to scoring"));
    QCOMPARE(x.f.env.ui->boxes.last().title, ScoringRun::kMissingItemsTitle);
    QVERIFY(x.frame->isShown());
    QCOMPARE(enabledWindowControls(x.w), QStringList());
    QVERIFY(x.f.stored(x.ann, "Q01").isNull());

    x.f.env.ui->boxes.clear();
    x.f.env.ui->answers << Ui::Answer::Yes << Ui::Answer::Yes;
    x.sheet().cmdDone->click();
    QVERIFY(!x.frame->isShown());
    QCOMPARE(x.w->cmdEdit->text(), QString("&Edit"));
    QCOMPARE(x.f.stored(x.ann, "Q01").toString(), answerFor(1));
    QCOMPARE(x.f.stored(x.ann, "Q92").toString(), QString(" "));
    QVERIFY(x.f.stored(x.ann, "Q93").isNull());
}

QTEST_MAIN(TestScoringFrame)
#include "tst_scoringframe.moc"
