// The keyed answer-sheet windows as a user meets them: opened by the
// Scoring button of data entry (the wide Form G window in its place), keyed
// with real key presses and clicks through both passes, and left again.
// Set ZIVIREZ_SCREENSHOTS to a folder to keep a picture of each window
// after both passes.
#include "records/RecordsFixture.h"

#include "platform/Navigator.h"
#include "platform/RecordNavigator.h"
#include "platform/Twips.h"
#include "records/frmDataEntry.h"
#include "scoring/AnswerSheets.h"
#include "scoring/ScoringWindows.h"
#include "shared/Global.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Data entry on Ann Lee of a group of the form, and the answer sheet the
// Scoring button (or, for "wide", the navigator) opens in its place.
struct Opened {
    explicit Opened(const QString& form, const QString& gender = "F")
    {
        ScoringWindows::install();
        const int group = f.addGroup("Acme", "Team", form == "wide" ? "G" : form);
        person = f.addPerson(group, "Ann", "Lee", {{"GENDER", gender}, {"Q01", "b"}, {"Q96", "a"}});
        f.pick(group, form == "wide" ? "G" : form);
        entry = f.open();
        if (form == "wide") {
            Global::scoring.gFirstName = "Ann";
            Global::scoring.gLastName = "Lee";
            Navigator::instance().showModalInPlaceOf(entry, "frmScoringDalv");
        } else {
            entry->cmdScoring_Click();
        }
        w = qobject_cast<KeyedAnswerSheet*>(Navigator::instance().activeForm());
        if (w) {
            w->activateWindow();
            active = QTest::qWaitForWindowActive(w);
        }
    }

    QLineEdit* box(int n) const { return w->txtQuestion(n); }
    QString focus() const { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
    // Keys typed where the focus is.
    void type(const QString& keys) const { QTest::keyClicks(QApplication::focusWidget(), keys); }
    // A click into box n; the user's next key comes after the events of
    // the click have been handled.
    void click(int n) const
    {
        QTest::mouseClick(box(n), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QString slot(int item, int pass) const { return Global::answers.gAnswerSheet[item][pass]; }
    int beeps() const { return f.env.ui->beeps; }

    RecordsFixture f;
    qint64 person = 0;
    frmDataEntry* entry = nullptr;
    KeyedAnswerSheet* w = nullptr;
    bool active = false;
};

QColor textColour(const QLineEdit* b)
{
    return b->palette().color(QPalette::Text);
}

} // namespace

class TestAnswerSheets : public QObject {
    Q_OBJECT
private slots:
    void loading_data();
    void loading();
    void bothPasses_data();
    void bothPasses();
    void waysOut_data();
    void waysOut();
    void openingAgainStartsAfresh_data();
    void openingAgainStartsAfresh();
    void wideWindow();
};

void TestAnswerSheets::loading_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("selected"); // the gender option selected
    QTest::addColumn<int>("boxes");
    QTest::newRow("Form M, M") << "M" << "M" << "Scoring: Form M" << "optMale" << 93;
    QTest::newRow("Form M, F") << "M" << "F" << "Scoring: Form M" << "optFemale" << 93;
    QTest::newRow("Form M, empty") << "M" << "" << "Scoring: Form M" << "optFemale" << 93;
    QTest::newRow("Form G, M") << "G" << "M" << "Scoring Form" << "" << 97;
    QTest::newRow("PCI, F") << "C" << "F" << "Scoring Form" << "" << 97;
}

void TestAnswerSheets::loading()
{
    QFETCH(QString, form);
    QFETCH(QString, gender);
    QFETCH(QString, caption);
    QFETCH(QString, selected);
    QFETCH(int, boxes);
    Global::answers.gCurrentItem = 12; // the slide chooser's last count
    Global::answers.gAnswerSheet[5][1] = "b";
    Opened x(form, gender);
    KeyedAnswerSheet* w = x.w;
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->lblCompany->text(), QString("Acme Team"));
    QCOMPARE(w->lblFirstName->text(), QString("Ann Lee"));
    QVERIFY(!w->lblCompany->isEnabled() && !w->lblFirstName->isEnabled());
    QCOMPARE(w->Label1(0)->text(), QString("Gender:"));
    QCOMPARE(w->optFemale->text(), QString("&F"));
    QCOMPARE(w->optMale->text(), QString("&M"));
    QCOMPARE(w->optMale->isChecked() ? "optMale" : w->optFemale->isChecked() ? "optFemale" : "", selected);
    QCOMPARE(Global::gGender, gender); // handed over, left as it was
    QCOMPARE(w->findChildren<QLineEdit*>().size(), boxes);
    QCOMPARE(w->cmdNextPass->text(), QString("Ne&xt Pass"));
    QCOMPARE(w->cmdCancel->text(), QString("&Cancel"));
    QCOMPARE(w->cmdDone->text(), QString("&Score It!"));
    QVERIFY(w->cmdNextPass->isEnabled() && w->cmdNextPass->isDefault() && w->cmdDone->isEnabled());
    QCOMPARE(x.focus(), QString("txtQuestion(1)"));
    QCOMPARE(Global::answers.gCurrentItem, 1);
    QCOMPARE(Global::answers.gCurrentPass, 1);
    QCOMPARE(x.slot(5, 1), QString());
    QCOMPARE(x.f.env.ui->pointer(), Ui::Pointer::Arrow);
    // Numbers beside the boxes; box 97 of Form G has none.
    QCOMPARE(w->Label1(40)->text(), QString("40"));
    QCOMPARE(w->Label1(40)->geometry().right() < w->txtQuestion(40)->x(), true);
    if (form == "M") {
        QVERIFY(!w->txtQuestion(94));
        QCOMPARE(w->sivbLB1->text(), "Form M" + QString(29, ' ') + "Form M" + QString(27, ' ') + "Form M");
    } else {
        QVERIFY(!w->sivbLB1);
        QVERIFY(!w->Label1(97));
        QCOMPARE(w->txtQuestion(97)->y(), w->txtQuestion(17)->y());
        QVERIFY(w->txtQuestion(97)->x() > w->txtQuestion(17)->geometry().right());
        QVERIFY(w->txtQuestion(97)->x() < w->txtQuestion(21)->x());
        QCOMPARE(w->size(), QSize(Twips::toPx(9210), Twips::toPx(6600)));
    }
    QCOMPARE(w->lines.size(), 2);
    QCOMPARE(x.f.env.ui->boxes.size(), 0);
}

void TestAnswerSheets::bothPasses_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("frmScoringM") << "M";
    QTest::newRow("frmScoring2") << "G";
}

// One sheet keyed through both passes with keys and clicks: what the user
// sees, what is stored, the beeps, the focus and what Enter presses.
void TestAnswerSheets::bothPasses()
{
    QFETCH(QString, form);
    Opened x(form);
    KeyedAnswerSheet* w = x.w;
    QVERIFY(w && x.active);
    const bool g = form == "G";
    const int last = g ? 96 : 93;

    x.type("a");
    x.type("B");
    QCOMPARE(x.box(2)->text(), QString("b"));
    QCOMPARE(x.slot(1, 1) + x.slot(2, 1), QString("ab"));
    QCOMPARE(x.focus(), QString("txtQuestion(3)"));

    // A capital A in box 5: "a", stored, red; box 6 is blue once typed into.
    x.click(5);
    QCOMPARE(Global::answers.gCurrentItem, 5);
    x.type("A");
    QCOMPARE(x.box(5)->text(), QString("a"));
    QCOMPARE(x.slot(5, 1), QString("a"));
    QCOMPARE(textColour(x.box(5)), QColor(192, 0, 0));
    QCOMPARE(x.focus(), QString("txtQuestion(6)"));
    // x: two beeps, emptied, the focus stays; a blank is an answer.
    x.type("x");
    QCOMPARE(x.beeps(), 2);
    QCOMPARE(x.box(6)->text(), QString());
    QCOMPARE(x.slot(6, 1), QString());
    QCOMPARE(Global::answers.gKeyStep, 9);
    QCOMPARE(x.focus(), QString("txtQuestion(6)"));
    QCOMPARE(textColour(x.box(6)), QColor(0, 0, 192));
    x.type(" ");
    QCOMPARE(x.slot(6, 1), QString(" "));
    QCOMPARE(x.focus(), QString("txtQuestion(7)"));

    // "c" per box; on Form G, 17 leads to 97 and then 18 with one more beep.
    x.click(14);
    x.type("c");
    QCOMPARE(x.slot(14, 1), g ? QString("c") : QString());
    QCOMPARE(x.focus(), g ? QString("txtQuestion(15)") : QString("txtQuestion(14)"));
    QCOMPARE(x.beeps(), g ? 2 : 4);
    x.click(17);
    x.type("a");
    QCOMPARE(x.focus(), g ? QString("txtQuestion(97)") : QString("txtQuestion(18)"));
    if (g) {
        x.type("c");
        QCOMPARE(x.slot(97, 1), QString("c"));
        QCOMPARE(x.focus(), QString("txtQuestion(18)"));
        QCOMPARE(x.beeps(), 3);
    }
    const int beeps = x.beeps();

    // A click into box 40; Enter in a box presses nothing.
    x.click(40);
    x.type("b");
    QCOMPARE(x.slot(40, 1), QString("b"));
    QCOMPARE(x.focus(), QString("txtQuestion(41)"));
    QTest::keyClick(x.box(41), Qt::Key_Return);
    QTest::keyClick(x.box(41), Qt::Key_Enter);
    QCOMPARE(Global::answers.gCurrentPass, 1);
    QVERIFY(w->cmdNextPass->isEnabled());
    QCOMPARE(x.f.env.ui->boxes.size(), 0);

    // The last box ends the first pass: a beep, the focus on Female, the
    // box keeps its answer; Enter then presses Next Pass.
    x.click(last);
    x.type("b");
    QCOMPARE(x.beeps(), beeps + 1);
    QCOMPARE(x.focus(), QString("optFemale"));
    QCOMPARE(x.box(last)->text(), QString("b"));
    QCOMPARE(x.slot(last, 1), QString("b"));
    QTest::keyClick(w->optFemale, Qt::Key_Return);

    // Second pass: box 1 empty and focused, box 2 still shows its answer
    // until the keying arrives there.
    QCOMPARE(Global::answers.gCurrentPass, 2);
    QVERIFY(!w->cmdNextPass->isEnabled());
    QVERIFY(w->cmdDone->isDefault());
    QCOMPARE(x.box(1)->text(), QString());
    QCOMPARE(x.focus(), QString("txtQuestion(1)"));
    QCOMPARE(x.box(2)->text(), QString("b"));
    x.type("a");
    QCOMPARE(x.box(2)->text(), QString());
    QCOMPARE(x.focus(), QString("txtQuestion(2)"));
    x.type("b");
    QCOMPARE(x.slot(1, 2) + x.slot(2, 2), QString("ab"));
    QCOMPARE(x.slot(1, 1) + x.slot(2, 1), QString("ab"));

    // The last box of the second pass: a blank keeps the focus there, "a"
    // moves it to Score It!.
    x.click(last);
    QCOMPARE(x.box(last)->selectedText(), QString("b")); // the next key replaces it
    x.type(" ");
    QCOMPARE(x.slot(last, 2), QString(" "));
    QCOMPARE(x.focus(), QString("txtQuestion(%1)").arg(last));
    x.type("a");
    QCOMPARE(x.slot(last, 2), QString("a"));
    QCOMPARE(x.focus(), QString("cmdDone"));
    QVERIFY(keepPicture(w, w->formName()));

    // Score It! without the answer key in the program folder: the user is
    // told which file is missing and where the program looked; the sheet
    // stays with every answer kept.
    QTest::keyClick(w->cmdDone, Qt::Key_Return);
    const QString file = g ? "FormGKey.txt" : "FormMKey.txt";
    QCOMPARE(x.f.env.ui->texts(),
             QStringList{QString("The Form %1 answer key \"%2\" is not installed. The program looked for it in the "
                                 "folder \"%3\". The answer sheet cannot be scored without it.")
                             .arg(g ? "G" : "M", file, x.f.env.programFolder())});
    QVERIFY(Navigator::instance().isLoaded(w->formName()));
    QCOMPARE(Global::answers.gCurrentPass, 2);
    QCOMPARE(x.slot(last, 2), QString("a"));
    QCOMPARE(Global::scoring.gResultWaiting, 1);
}

void TestAnswerSheets::waysOut_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("how");
    for (const char* f : {"M", "G"})
        for (const char* how : {"Cancel", "close box", "Escape", "Escape while Cancel is disabled"})
            QTest::newRow(qPrintable(QString("%1, %2").arg(f, how))) << f << how;
}

// Cancel, the close box and Escape leave without a result, back to data
// entry. Escape presses the Cancel button, so it does nothing while that
// button can't be pressed.
void TestAnswerSheets::waysOut()
{
    QFETCH(QString, form);
    QFETCH(QString, how);
    Opened x(form);
    KeyedAnswerSheet* w = x.w;
    QVERIFY(w);
    x.type("a");
    const QString name = w->formName();
    if (how == "Cancel") {
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    } else if (how == "close box") {
        w->close();
    } else {
        const bool disabled = how.contains("disabled");
        w->cmdCancel->setEnabled(!disabled);
        QTest::keyClick(x.box(2), Qt::Key_Escape);
        if (disabled) {
            QVERIFY(Navigator::instance().isLoaded(name));
            return;
        }
    }
    QVERIFY(!Navigator::instance().isLoaded(name));
    QCOMPARE(Global::scoring.gResultWaiting, 0);
    QVERIFY(x.entry->isVisible());
    QCOMPARE(x.slot(1, 1), QString("a")); // kept until the next sheet loads
}

void TestAnswerSheets::openingAgainStartsAfresh_data()
{
    bothPasses_data();
}

void TestAnswerSheets::openingAgainStartsAfresh()
{
    QFETCH(QString, form);
    Opened x(form);
    QVERIFY(x.w && x.active);
    x.type("ab");
    QTest::mouseClick(x.w->cmdNextPass, Qt::LeftButton);
    x.type("b");
    x.w->cmdCancel_Click();

    x.entry->cmdScoring_Click();
    auto* w = qobject_cast<KeyedAnswerSheet*>(Navigator::instance().activeForm());
    QVERIFY(w);
    for (int box : AnswerKeying::allBoxes(w->sheet()))
        QVERIFY(w->txtQuestion(box)->text().isEmpty());
    for (int item = 1; item <= 126; ++item)
        for (int pass = 1; pass <= 3; ++pass)
            QVERIFY(x.slot(item, pass).isEmpty());
    QCOMPARE(Global::answers.gCurrentPass, 1);
    QCOMPARE(Global::answers.gCurrentItem, 1);
    QVERIFY(w->cmdNextPass->isEnabled());
}

// The wide Form G window, shown in place of data entry: its extra boxes
// take the focus but hold nothing of the sheet, and its data control is
// bound to nothing.
void TestAnswerSheets::wideWindow()
{
    Opened x("wide", "M");
    KeyedAnswerSheet* w = x.w;
    QVERIFY(w && x.active);
    QCOMPARE(w->formName(), QString("frmScoringDalv"));
    QCOMPARE(w->windowTitle(), QString("Scoring Form"));
    QCOMPARE(w->size(), QSize(Twips::toPx(11565), Twips::toPx(6600)));
    QCOMPARE(w->findChildren<QLineEdit*>().size(), 127);
    QCOMPARE(w->Label1(197)->text(), QString("97"));
    QCOMPARE(w->Label1(226)->text(), QString("126"));
    QVERIFY(w->txtQuestion(226)->geometry().right() < w->width());
    QVERIFY(w->txtQuestion(197)->x() > w->txtQuestion(96)->geometry().right());
    QCOMPARE(w->Data1->caption(), QString("Data1"));
    QVERIFY(w->Data1->isVisible());
    QVERIFY(w->Data1->y() > w->txtQuestion(10)->geometry().bottom());
    QCOMPARE(x.box(1)->text(), QString()); // not another person's Q01
    QVERIFY(!w->optFemale->isChecked() && !w->optMale->isChecked());
    QCOMPARE(Global::gGender, QString("M"));

    x.type("a");
    x.click(96);
    x.type("b");
    const Global::AnswerGrid before = Global::answers;
    x.click(210);
    QCOMPARE(Global::answers.gCurrentItem, 210);
    x.type("a");
    QCOMPARE(x.box(210)->text(), QString("a"));
    QCOMPARE(x.box(96)->text(), QString("b"));
    QCOMPARE(Global::answers.gAnswerSheet, before.gAnswerSheet);
    QCOMPARE(x.focus(), QString("txtQuestion(210)"));

    // Its second pass is the Form G sheet's.
    QTest::mouseClick(w->cmdNextPass, Qt::LeftButton);
    x.type("a");
    x.click(96);
    x.type("b");
    QCOMPARE(x.slot(1, 2) + x.slot(96, 2), QString("ab"));
    QCOMPARE(x.focus(), QString("cmdDone"));
    QVERIFY(keepPicture(w, w->formName()));

    w->cmdCancel_Click();
    QCOMPARE(x.f.stored(x.person, "Q01").toString(), QString("b"));
    QCOMPARE(x.f.stored(x.person, "Q96").toString(), QString("a"));
    QVERIFY(x.entry->isVisible());
}

QTEST_MAIN(TestAnswerSheets)
#include "tst_answersheets.moc"
