// Score It! in the answer-sheet windows, with the made-up keys in the
// program folder: Scoring, both passes typed key by key with one mismatch,
// Score It!, data entry back showing the result, and Save storing it.
#include "records/RecordsFixture.h"

#include "platform/Navigator.h"
#include "records/frmDataEntry.h"
#include "scoring/AnswerKeying.h"
#include "scoring/AnswerSheets.h"
#include "scoring/KeyFixture.h"
#include "scoring/ScoringRun.h"
#include "scoring/ScoringWindows.h"
#include "shared/Global.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The answer the sheet gets on item i (the first pass; the second pass
// differs on item 12 only, which is then corrected to "b").
QString answerFor(int item)
{
    if (item == 12)
        return QStringLiteral("a");
    return (item * 7) % 3 ? QStringLiteral("a") : QStringLiteral("b");
}

void typeKey(const QString& key)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClicks(focus, key);
}

} // namespace

class TestScoringWindows : public QObject {
    Q_OBJECT
private slots:
    void scoreAndSave_data();
    void scoreAndSave();
};

void TestScoringWindows::scoreAndSave_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Form M") << "frmScoringM";
    QTest::newRow("Form G") << "frmScoring2";
    QTest::newRow("wide Form G window") << "frmScoringDalv";
}

void TestScoringWindows::scoreAndSave()
{
    QFETCH(QString, window);
    const bool formM = window == "frmScoringM";
    const bool wide = window == "frmScoringDalv";
    RecordsFixture f;
    QVERIFY(KeyFixture::install(f.env.programFolder()));
    ScoringWindows::install();
    const QString form = formM ? "M" : "G";
    const int group = f.addGroup("Acme", "Team", form);
    const qint64 ann = f.addPerson(group, "Ann", "Lee",
                                   {{"GENDER", "F"}, {"EI", "E"}, {"EISCORE", 21}, {"TAKE_DATE", "2023-05-17"},
                                    {"Form", form}});
    f.pick(group, form);
    frmDataEntry* entry = f.open();
    Navigator& nav = Navigator::instance();
    if (wide) {
        Global::scoring.gResultWaiting = 1;
        nav.showModalInPlaceOf(entry, window);
    } else {
        entry->cmdScoring_Click();
    }
    auto* w = qobject_cast<KeyedAnswerSheet*>(nav.activeForm());
    QVERIFY(w);
    QCOMPARE(w->formName(), window);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Both passes, key by key, in keying order; the second differs on 12.
    const QList<int> order = w->sheet().order;
    for (int box : order)
        typeKey(answerFor(box));
    QCOMPARE(QApplication::focusWidget(), w->optFemale);
    w->cmdNextPass->click();
    for (int box : order)
        typeKey(box == 12 ? QStringLiteral("b") : answerFor(box));
    QCOMPARE(QApplication::focusWidget(), w->cmdDone);
    w->optMale->click();
    if (wide) {
        // Text in one of the extra boxes, which is current at Score It!:
        // neither counted nor scored.
        QTest::mouseClick(w->txtQuestion(210), Qt::LeftButton);
        typeKey("a");
        QCOMPARE(Global::answers.gCurrentItem, 210);
    }
    f.env.ui->inputs.enqueue(QString("B"));
    w->cmdDone->click();

    // One question, for item 12; then data entry is back with the result.
    QCOMPARE(f.env.ui->texts(), QStringList{ScoringRun::mismatchPrompt(12)});
    QVERIFY(!nav.isLoaded(window));
    QCOMPARE(nav.activeForm(), entry);
    QVERIFY(entry->isVisible());
    QCOMPARE(Global::scoring.gResultWaiting, 0);

    Scoring::SheetAnswers answers;
    for (int box : order)
        answers[box] = box == 12 ? QStringLiteral("b") : answerFor(box);
    const Scoring::Counts counts =
        formM ? Scoring::ApplyFormMKey(KeyFixture::formM(), answers)
              : Scoring::ApplyFormGKey(KeyFixture::formG(), Scoring::KeyPart::Male, answers);
    Global::ScoringResult r;
    Scoring::storeResult(r, formM ? Scoring::Form::M : Scoring::Form::G, counts);
    auto shown = [](int v) { return v ? QString::number(v) : QString(); };
    const QStringList expected = {"M", r.gEI, QString::number(r.gEIScore), shown(r.gEIDiscrep),
                                  r.gSN, QString::number(r.gSNScore), shown(r.gSNDiscrep),
                                  r.gTF, QString::number(r.gTFScore), shown(r.gTFDiscrep),
                                  r.gJP, QString::number(r.gJPScore), shown(r.gJPDiscrep)};
    const QStringList boxes = {entry->txtGender->text(), entry->txtEI->text(), entry->txtEIScore->text(),
                               entry->txtEIDiscrep->text(), entry->txtSN->text(), entry->txtSNScore->text(),
                               entry->txtSNDiscrep->text(), entry->txtTF->text(), entry->txtTFScore->text(),
                               entry->txtTFDiscrep->text(), entry->txtJP->text(), entry->txtJPScore->text(),
                               entry->txtJPDiscrep->text()};
    QCOMPARE(boxes, expected);
    QCOMPARE(entry->Text1[0]->text(), QString::number(counts.raw[Scoring::PoleE]));
    QCOMPARE(entry->Text1[15]->text(), QString::number(counts.wordPair[Scoring::PoleP]));
    QCOMPARE(f.stored(ann, "EI").toString(), QString("E")); // not saved yet
    QVERIFY(keepPicture(entry, "scored-" + window));

    // Save stores it.
    entry->cmdEdit->click();
    entry->cmdEdit->click();
    QCOMPARE(f.env.ui->texts(), QStringList{ScoringRun::mismatchPrompt(12)});
    QCOMPARE(entry->cmdEdit->text(), QString("&Edit"));
    QCOMPARE(f.stored(ann, "GENDER").toString(), QString("M"));
    QCOMPARE(f.stored(ann, "EI").toString(), r.gEI);
    QCOMPARE(f.stored(ann, "EISCORE").toInt(), r.gEIScore);
    QCOMPARE(f.stored(ann, "TF").toString(), r.gTF);
    QCOMPARE(f.stored(ann, "JPSCORE").toInt(), r.gJPScore);
    QCOMPARE(f.stored(ann, "IRaw").toInt(), counts.raw[Scoring::PoleI]);
    QCOMPARE(f.stored(ann, "TRawDiscrep").toInt(), counts.wordPair[Scoring::PoleT]);
}

QTEST_MAIN(TestScoringWindows)
#include "tst_scoringwindows.moc"
