// Scoring from raw points in the data entry window: Raw with the Form G
// gender question, Score's checks in their order with their messages, the
// results written unsaved, and Save storing them.
#include "records/RecordsFixture.h"

#include "platform/Twips.h"
#include "records/RecordSet.h"
#include "records/frmDataEntry.h"
#include "scoring/ScoringWindows.h"
#include "shared/Global.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// The sixteen counts in the order raw E I S N T F J P, then word pairs.
using Sheet = QStringList;
const Sheet kFormGExample = {"20", "5", "30", "2", "10", "10", "0", "12", "3", "3", "10", "1", "4", "6", "0", "5"};
const Sheet kFormMExample = {"15", "6", "10", "16", "12", "12", "20", "2", "2", "4", "9", "8", "9", "9", "3", "3"};
const QString kPoles = "EISNTFJP";

QLineEdit* panelBox(frmDataEntry* w, int i)
{
    const QString name = QStringLiteral("txt%1Raw%2").arg(kPoles[i % 8]).arg(i < 8 ? "" : "Discrep");
    return w->findChild<QLineEdit*>(name);
}

void fill(frmDataEntry* w, const Sheet& sheet)
{
    for (int i = 0; i < 16; ++i)
        panelBox(w, i)->setText(sheet[i]);
}

// "txtERaw=27,txtIRawDiscrep=-1" applied to a sheet.
Sheet changed(Sheet sheet, const QString& changes)
{
    for (const QString& c : changes.split(',', Qt::SkipEmptyParts)) {
        const QString name = c.section('=', 0, 0), value = c.section('=', 1);
        const bool wp = name.endsWith("Discrep");
        sheet[kPoles.indexOf(name.at(3)) + (wp ? 8 : 0)] = value;
    }
    return sheet;
}

QString results(frmDataEntry* w)
{
    QStringList letters, scores, incons;
    for (QLineEdit* b : {w->txtEI, w->txtSN, w->txtTF, w->txtJP})
        letters << b->text();
    for (QLineEdit* b : {w->txtEIScore, w->txtSNScore, w->txtTFScore, w->txtJPScore})
        scores << b->text();
    for (QLineEdit* b : {w->txtEIDiscrep, w->txtSNDiscrep, w->txtTFDiscrep, w->txtJPDiscrep})
        incons << b->text();
    return letters.join(' ') + " | " + scores.join(' ') + " | " + incons.join(' ');
}

QString focusName(frmDataEntry* w)
{
    return w->focusWidget() ? w->focusWidget()->objectName() : QString();
}

bool panelOpen(frmDataEntry* w)
{
    return !w->fraRawPoints->isHidden() && !w->cmdScoreRaw->isHidden() && w->cmdSaveAdd->isHidden() &&
           !w->cmdEdit->isEnabled();
}

bool panelClosed(frmDataEntry* w)
{
    return w->fraRawPoints->isHidden() && w->cmdScoreRaw->isHidden() && !w->cmdSaveAdd->isHidden() &&
           w->cmdSaveAdd->isEnabled() && w->cmdEdit->isEnabled();
}

// A window for a new person of an empty group of the form ("G" or "M"),
// adding, with the handlers installed.
struct Window {
    explicit Window(const QString& form, int useWP = 1, const QString& gender = "M")
    {
        Global::defaults.gUseWP = useWP;
        ScoringWindows::install();
        group = f.addGroup("Acme", "Team", form);
        f.pick(group, form);
        w = f.open();
        w->txtFirstName->setText("Ann");
        w->txtLastName->setText("Lee");
        w->txtGender->setText(gender);
    }
    RecordsFixture f;
    int group = 0;
    frmDataEntry* w = nullptr;
};

} // namespace

class TestRawPoints : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void rawOpensThePanel_data();
    void rawOpensThePanel();
    void genderQuestion_data();
    void genderQuestion();
    void firstFault_data();
    void firstFault();
    void emptyWordPairsOnFormG();
    void wordPairsOff_data();
    void wordPairsOff();
    void restoreDropsTheResults();
    void tabSkipsTheCoveredBoxes_data();
    void tabSkipsTheCoveredBoxes();
};

void TestRawPoints::workedExamples_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Form G") << "G" << kFormGExample << "E S F P | 29 55 1 25 | 1 0 0 0";
    QTest::newRow("Form M") << "M" << kFormMExample << "E N F J | 15 16 12 20 | 4 9 0 3";
}

// Add, Raw, the counts, Score: the results stand in the boxes unsaved;
// Save stores them with the counts.
void TestRawPoints::workedExamples()
{
    QFETCH(QString, form);
    QFETCH(Sheet, sheet);
    QFETCH(QString, expected);
    Window x(form);
    frmDataEntry* w = x.w;
    w->cmdRaw->click();
    QVERIFY(panelOpen(w));
    fill(w, sheet);
    w->cmdScoreRaw->click();
    QCOMPARE(x.f.env.ui->texts(), QStringList());
    QCOMPARE(results(w), expected);
    QVERIFY(panelClosed(w));
    QCOMPARE(x.f.peopleIn(x.group), 0); // nothing saved yet

    w->cmdEdit->click();
    QCOMPARE(x.f.env.ui->texts(), QStringList());
    QCOMPARE(x.f.peopleIn(x.group), 1);
    const qint64 id = w->datMBTI->currentKey();
    QStringList stored;
    for (const char* c : {"EI", "SN", "TF", "JP", "EISCORE", "SNSCORE", "TFSCORE", "JPSCORE", "EIDISCREP",
                          "SNDISCREP", "TFDISCREP", "JPDISCREP"})
        stored << x.f.stored(id, c).toString();
    QCOMPARE(stored.join(' '), QString(expected).remove("| "));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(x.f.stored(id, panelBox(w, i)->objectName().mid(3)).toString(), sheet[i]);
}

void TestRawPoints::rawOpensThePanel_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("rawFormM");
    QTest::newRow("Form G") << "G" << 0;
    QTest::newRow("Form M, gender empty: no question") << "M" << 1;
}

void TestRawPoints::rawOpensThePanel()
{
    QFETCH(QString, form);
    QFETCH(int, rawFormM);
    Window x(form, 1, form == "M" ? "" : "F");
    frmDataEntry* w = x.w;
    Global::scoring.gRawFormM = 7;
    w->cmdRaw->click();
    QCOMPARE(x.f.env.ui->boxes.size(), 0);
    QCOMPARE(Global::scoring.gRawFormM, rawFormM);
    QVERIFY(panelOpen(w));
    QVERIFY(!w->cmdRaw->isHidden() && w->cmdRaw->isEnabled());
    QCOMPARE(focusName(w), QString("txtERaw"));
    // Score takes Raw's top and height at its own place, Save and Add's.
    QCOMPARE(w->cmdScoreRaw->geometry(), QRect(Twips::toPx(1920), w->cmdRaw->y(), Twips::toPx(645),
                                                w->cmdRaw->height()));
    // Pressing Raw again repeats it.
    w->cmdRaw->click();
    QVERIFY(panelOpen(w));
}

void TestRawPoints::genderQuestion_data()
{
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QList<std::optional<QString>>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("result"); // gender box afterwards, "" = question cancelled
    const QString need = "Form G raw scoring requires gender to be filled out!";
    const QString ask = "What gender is this person?";
    const QString must = "Must be F or M!";
    using A = QList<std::optional<QString>>;
    QTest::newRow("f") << "" << A{"f"} << QStringList{need, ask} << "F";
    QTest::newRow("x then m") << "" << A{"x", "m"} << QStringList{need, ask, must, ask} << "M";
    QTest::newRow("empty answer, then F") << "" << A{"", "F"} << QStringList{need, ask, must, ask} << "F";
    QTest::newRow("cancelled") << "" << A{std::nullopt} << QStringList{need, ask} << "";
    QTest::newRow("x, then cancelled") << "" << A{"x", std::nullopt} << QStringList{need, ask, must, ask} << "";
    QTest::newRow("gender already there") << "F" << A{} << QStringList{} << "F";
}

void TestRawPoints::genderQuestion()
{
    QFETCH(QString, gender);
    QFETCH(QList<std::optional<QString>>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QString, result);
    Window x("G", 1, gender);
    frmDataEntry* w = x.w;
    FakeUi* ui = x.f.env.ui;
    for (const auto& a : answers)
        ui->inputs.enqueue(a);
    QString focusAtFirstBox;
    ui->onBox = [&](const ShownBox&) {
        if (focusAtFirstBox.isEmpty())
            focusAtFirstBox = focusName(w);
    };
    w->cmdRaw->click();
    QCOMPARE(ui->texts(), boxes);
    for (const ShownBox& b : ui->boxes) {
        QCOMPARE(b.icon, Ui::Icon::None);
        QCOMPARE(b.buttons, b.isInput ? Ui::Buttons::OkCancel : Ui::Buttons::Ok);
        QCOMPARE(b.title, b.text.startsWith("Form G") ? QString("Data Entry Problem") : QString()); // app title
        QCOMPARE(b.defaultText, QString());
    }
    if (!boxes.isEmpty())
        QCOMPARE(focusAtFirstBox, QString("txtGender"));
    QCOMPARE(w->txtGender->text(), result);
    if (result.isEmpty()) {
        // Cancel ends the scoring with nothing changed.
        QVERIFY(w->fraRawPoints->isHidden() && w->cmdScoreRaw->isHidden());
        QVERIFY(!w->cmdSaveAdd->isHidden() && w->cmdEdit->isEnabled());
    } else {
        QVERIFY(panelOpen(w));
        QCOMPARE(Global::gGender, result);
    }
}

void TestRawPoints::firstFault_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("emptied"); // "" = no box emptied

    const QString missing = "Missing Data!";
    // The order: empty boxes, then pairs adding up to 0, then ranges.
    QTest::newRow("G empty before both zero")
        << "G" << "M" << "txtTRaw=,txtERaw=0,txtIRaw=0,txtJRaw=99" << missing << "txtTRaw" << "";
    QTest::newRow("G first empty box in pole order")
        << "G" << "M" << "txtPRaw=,txtIRaw=" << missing << "txtIRaw" << "";
    QTest::newRow("G both zero before range")
        << "G" << "M" << "txtERaw=0,txtIRaw=0,txtJRaw=99" << "Both E and I can't be zero!" << "txtERaw" << "";
    QTest::newRow("G both S and N zero") << "G" << "M" << "txtSRaw=0,txtNRaw=0" << "Both S and N can't be zero!"
                                         << "txtSRaw" << "";
    QTest::newRow("M both J and P zero") << "M" << "" << "txtJRaw=0,txtPRaw=0" << "Both J and P can't be zero!"
                                         << "txtJRaw" << "";
    QTest::newRow("M empty word pair box") << "M" << "" << "txtNRawDiscrep=" << missing << "txtNRawDiscrep" << "";
    QTest::newRow("M focus order: E word pairs before I")
        << "M" << "" << "txtERawDiscrep=,txtIRaw=" << missing << "txtERawDiscrep" << "";

    // Form G bounds, raw boxes in the order E I S N T F J P.
    QTest::newRow("G E 27") << "G" << "M" << "txtERaw=27" << "E score out of range!" << "txtERaw" << "txtERaw";
    QTest::newRow("G E 26 accepted, I 29")
        << "G" << "M" << "txtERaw=26,txtIRaw=29" << "I score out of range!" << "txtIRaw" << "txtIRaw";
    QTest::newRow("G N 27") << "G" << "M" << "txtNRaw=27" << "N score out of range!" << "txtNRaw" << "txtNRaw";
    QTest::newRow("G F 20, male") << "G" << "M" << "txtFRaw=20" << "F score out of range!" << "txtFRaw"
                                  << "txtFRaw";
    QTest::newRow("G F 22, female") << "G" << "F" << "txtFRaw=22" << "F score out of range!" << "txtFRaw"
                                    << "txtFRaw";
    QTest::newRow("G N 26 accepted, P 31") << "G" << "M" << "txtSRaw=0,txtNRaw=26,txtPRaw=31"
                                           << "P score out of range!" << "txtPRaw" << "txtPRaw";
    QTest::newRow("G F 21 accepted for a female, J 29")
        << "G" << "F" << "txtFRaw=21,txtJRaw=29" << "J score out of range!" << "txtJRaw" << "txtJRaw";
    QTest::newRow("G raw P before word-pair E")
        << "G" << "M" << "txtPRaw=31,txtERawDiscrep=27" << "P score out of range!" << "txtPRaw" << "txtPRaw";
    // Word-pair boxes: E and I below 0 before E and I above their bounds.
    QTest::newRow("G word-pair I below 0 before E above")
        << "G" << "M" << "txtERawDiscrep=27,txtIRawDiscrep=-1" << "I Word Pair score out of range!"
        << "txtIRawDiscrep" << "txtIRawDiscrep";
    QTest::newRow("G word-pair E 27") << "G" << "M" << "txtERawDiscrep=27" << "E Word Pair score out of range!"
                                      << "txtERawDiscrep" << "txtERawDiscrep";
    QTest::newRow("G word-pair N 37") << "G" << "M" << "txtNRawDiscrep=37" << "N Word Pair score out of range!"
                                      << "txtNRawDiscrep" << "txtNRawDiscrep";
    QTest::newRow("G word-pair N 36 and F 21 (male) accepted, J 29")
        << "G" << "M" << "txtNRawDiscrep=36,txtFRawDiscrep=21,txtJRawDiscrep=29" << "J Word Pair score out of range!"
        << "txtJRawDiscrep" << "txtJRawDiscrep";
    QTest::newRow("G word-pair F 22, female") << "G" << "F" << "txtFRawDiscrep=22"
                                              << "F Word Pair score out of range!" << "txtFRawDiscrep"
                                              << "txtFRawDiscrep";

    // Form M: per scale the poles, then their sum; raw before word pairs.
    QTest::newRow("M E 22") << "M" << "" << "txtERaw=22" << "E score out of range!" << "txtERaw" << "txtERaw";
    QTest::newRow("M E 12 and I 10") << "M" << "" << "txtERaw=12,txtIRaw=10" << "E and/or I score too high!"
                                     << "txtERaw" << "";
    QTest::newRow("M E/I sum before S") << "M" << "" << "txtERaw=12,txtIRaw=10,txtSRaw=27"
                                        << "E and/or I score too high!" << "txtERaw" << "";
    QTest::newRow("M raw J/P sum before word-pair E")
        << "M" << "" << "txtJRaw=12,txtPRaw=11,txtERawDiscrep=7" << "J and/or P score too high!" << "txtJRaw" << "";
    QTest::newRow("M word-pair E 7") << "M" << "" << "txtERawDiscrep=7" << "E Word Pair score out of range!"
                                     << "txtERawDiscrep" << "txtERawDiscrep";
    QTest::newRow("M word-pair S 9 and N 9") << "M" << "" << "txtSRawDiscrep=9,txtNRawDiscrep=9"
                                             << "S and/or N Word Pair score too high!" << "txtSRawDiscrep" << "";
    QTest::newRow("M T 25") << "M" << "" << "txtTRaw=25" << "T score out of range!" << "txtTRaw" << "txtTRaw";
}

// One click tells the first fault only; the panel stays open with what was
// typed (bar an emptied box) and nothing is written; Score after mending
// goes on from the start.
void TestRawPoints::firstFault()
{
    QFETCH(QString, form);
    QFETCH(QString, gender);
    QFETCH(QString, changes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, emptied);
    Window x(form, 1, gender);
    frmDataEntry* w = x.w;
    w->cmdRaw->click();
    const Sheet base = form == "G" ? kFormGExample : kFormMExample;
    const Sheet sheet = changed(base, changes);
    fill(w, sheet);
    w->cmdScoreRaw->click();

    FakeUi* ui = x.f.env.ui;
    QCOMPARE(ui->texts(), QStringList{message});
    const bool problem = message.startsWith("Both");
    QCOMPARE(ui->boxes[0].title, problem ? QString("Data Entry Problem") : QString("Data Entry Error"));
    QCOMPARE(ui->boxes[0].icon, problem ? Ui::Icon::None : Ui::Icon::Critical);
    QCOMPARE(ui->boxes[0].buttons, Ui::Buttons::Ok);
    QCOMPARE(focusName(w), focus);
    for (int i = 0; i < 16; ++i) {
        QLineEdit* b = panelBox(w, i);
        QCOMPARE(b->text(), b->objectName() == emptied ? QString() : sheet[i]);
    }
    QCOMPARE(results(w), QString("    |     |    "));
    QVERIFY(panelOpen(w));

    fill(w, base);
    w->cmdScoreRaw->click();
    QCOMPARE(ui->boxes.size(), 1);
    QVERIFY(panelClosed(w));
}

// Form G, word pairs shown but left empty: "Missing Data!" without a box to
// go to, then the scoring goes on. No word-pair points means no
// inconsistency: the scales get 0, where typed zeros give the rule's value.
void TestRawPoints::emptyWordPairsOnFormG()
{
    Window x("G");
    frmDataEntry* w = x.w;
    w->cmdRaw->click();
    Sheet sheet = kFormGExample;
    for (int i = 8; i < 16; ++i)
        sheet[i].clear();
    fill(w, sheet);
    w->cmdScoreRaw->click();
    QCOMPARE(x.f.env.ui->texts(), QStringList{"Missing Data!"});
    QCOMPARE(x.f.env.ui->boxes[0].icon, Ui::Icon::Critical);
    QCOMPARE(x.f.env.ui->boxes[0].title, QString("Data Entry Error"));
    QCOMPARE(focusName(w), QString("txtERaw")); // where Raw put it
    QCOMPARE(results(w), QString("E S F P | 29 55 1 25 | 0 0 0 0"));
    QVERIFY(panelClosed(w));
    w->cmdEdit->click();
    const qint64 id = w->datMBTI->currentKey();
    QCOMPARE(x.f.stored(id, "EIDISCREP").toInt(), 0);
    QCOMPARE(x.f.stored(id, "SNDISCREP").toInt(), 0);
    QVERIFY(x.f.stored(id, "ERawDiscrep").isNull());

    // One empty box of a pair is enough; typed zeros follow the rule.
    x.f.env.ui->boxes.clear();
    w->cmdEdit->click();
    w->cmdRaw->click();
    sheet = kFormGExample;
    sheet[8] = sheet[9] = "0"; // E/I: 0 and 0
    sheet[10].clear();         // S/N: S empty
    fill(w, sheet);
    w->cmdScoreRaw->click();
    QCOMPARE(x.f.env.ui->texts(), QStringList{"Missing Data!"});
    QCOMPARE(results(w), QString("E S F P | 29 55 1 25 | 1 0 0 0"));
}

void TestRawPoints::wordPairsOff_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Form G") << "G" << "E S F P | 29 55 1 25 | 0 0 0 0";
    QTest::newRow("Form M") << "M" << "E N F J | 15 16 12 20 | 0 0 0 0";
}

// Word pairs off: the word-pair boxes are hidden and can't be filled, so
// they are not asked for; the raw points alone give letters and scores.
void TestRawPoints::wordPairsOff()
{
    QFETCH(QString, form);
    QFETCH(QString, expected);
    Window x(form, 0);
    frmDataEntry* w = x.w;
    w->cmdRaw->click();
    Sheet sheet = form == "G" ? kFormGExample : kFormMExample;
    for (int i = 8; i < 16; ++i)
        sheet[i].clear();
    fill(w, sheet);
    w->cmdScoreRaw->click();
    QCOMPARE(x.f.env.ui->texts(), QStringList());
    QCOMPARE(results(w), expected);
    QVERIFY(w->txtEIDiscrep->isHidden());

    // The raw boxes are still checked.
    w->cmdRaw->click();
    w->txtIRaw->setText(form == "G" ? "29" : "22");
    w->cmdScoreRaw->click();
    QCOMPARE(x.f.env.ui->texts(), QStringList{"I score out of range!"});
}

// Scoring writes into the row unsaved; Restore drops it with the typing.
void TestRawPoints::restoreDropsTheResults()
{
    RecordsFixture f;
    Global::defaults.gUseWP = 1;
    ScoringWindows::install();
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 id = f.addValidPerson(g, "Ann", "Lee");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    w->cmdEdit->click();
    w->cmdRaw->click();
    fill(w, kFormGExample);
    w->cmdScoreRaw->click();
    QCOMPARE(results(w), QString("E S F P | 29 55 1 25 | 1 0 0 0"));
    w->SSCommand3->click();
    QCOMPARE(results(w), QString("E S T J | 21 15 9 11 |    "));
    QVERIFY(w->txtERaw->text().isEmpty());
    QCOMPARE(f.stored(id, "TF").toString(), QString("T"));
    QVERIFY(f.stored(id, "ERaw").isNull());
}

void TestRawPoints::tabSkipsTheCoveredBoxes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("useWP");
    QTest::addColumn<QStringList>("panelOrder"); // Tab from the first box on
    const QStringList raw = {"txtIRaw", "txtSRaw", "txtNRaw", "txtTRaw", "txtFRaw", "txtJRaw", "txtPRaw"};
    QStringList withPairs = {"txtERawDiscrep"};
    for (const QString& box : raw)
        withPairs << box << box + "Discrep";
    QTest::newRow("Form G") << "G" << 0 << raw + QStringList{"cmdRaw", "cmdScoreRaw"};
    QTest::newRow("Form M, word pairs") << "M" << 1 << withPairs + QStringList{"cmdRaw", "cmdScoreRaw"};
}

// While the panel is open, Tab goes from its boxes to Raw and Score beside
// it, and round the window without stopping in a box under the panel;
// closed, the panel gives those boxes back.
void TestRawPoints::tabSkipsTheCoveredBoxes()
{
    QFETCH(QString, form);
    QFETCH(int, useWP);
    QFETCH(QStringList, panelOrder);
    Window x(form, useWP, "F");
    frmDataEntry* w = x.w;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QList<QLineEdit*> covered = {w->txtEI, w->txtEIScore, w->txtEIDiscrep, w->txtSN, w->txtSNScore,
                                       w->txtSNDiscrep, w->txtTF, w->txtTFScore, w->txtTFDiscrep,
                                       w->txtJP, w->txtJPScore, w->txtJPDiscrep};
    const auto tab = [w](Qt::Key key = Qt::Key_Tab) { QTest::keyClick(QApplication::focusWidget(), key); };
    w->cmdRaw->click();
    QCOMPARE(focusName(w), QString("txtERaw"));
    QStringList order;
    for (int i = 0; i < panelOrder.size(); ++i) {
        tab();
        order << focusName(w);
    }
    QCOMPARE(order, panelOrder);
    QStringList ring;
    while (focusName(w) != "txtERaw" && ring.size() < 100) {
        tab();
        ring << focusName(w);
    }
    QCOMPARE(ring.last(), QString("txtERaw"));
    QVERIFY2(ring.contains("txtGender") && ring.contains("txtTakeDate"), qPrintable(ring.join(' ')));
    for (QLineEdit* b : covered)
        QVERIFY2(!ring.contains(b->objectName()), qPrintable(ring.join(' ')));
    tab(Qt::Key_Backtab);
    QCOMPARE(focusName(w), QString("txtNotes"));

    // A key typed can't reach a covered score.
    w->txtJPScore->setText("11");
    w->txtJPScore->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(w->txtJPScore->text(), QString("11"));

    // Closed: the boxes under it take the focus again.
    fill(w, form == "G" ? kFormGExample : kFormMExample);
    w->cmdScoreRaw->click();
    QVERIFY(panelClosed(w));
    w->txtGender->setFocus();
    tab();
    QCOMPARE(focusName(w), QString("txtEI"));
}

QTEST_MAIN(TestRawPoints)
#include "tst_rawpoints.moc"
