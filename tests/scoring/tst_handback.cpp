// The Scoring button of the data entry window and the hand-back of a
// scoring result: the person handed over, the data entry window hidden while
// the answer sheet is open and back afterwards, the ways an answer sheet
// ends, and the Form G gender question on the way back.
#include "records/RecordsFixture.h"

#include "platform/Navigator.h"
#include "records/frmDataEntry.h"
#include "scoring/ScoringHandBack.h"
#include "scoring/ScoringWindows.h"
#include "shared/Global.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Stands in for the answer-sheet windows; it notes what it was handed.
class FakeAnswerSheet : public AnswerSheetWindow {
public:
    explicit FakeAnswerSheet(const QString& name)
        : AnswerSheetWindow(name)
    {
        resize(300, 200);
    }
    void Form_Load() override
    {
        const Global::ScoringResult& r = Global::scoring;
        handed = QStringLiteral("%1 %2 gender=%3 waiting=%4")
                     .arg(r.gFirstName, r.gLastName, Global::gGender)
                     .arg(r.gResultWaiting);
        Form* entry = Navigator::instance().loaded("frmDataEntry");
        dataEntryHidden = entry && entry->isHidden();
    }
    void Form_Activate() override
    {
        if (onActivate)
            onActivate(this);
    }
    void Form_Unload() override { waitingAtUnload = Global::scoring.gResultWaiting; }
    // Score It!: a result, then the hand-back.
    void scoreIt()
    {
        Global::scoring.gEI = "I";
        Global::scoring.gEIScore = 9;
        handBack();
    }

    static inline QString handed;
    static inline bool dataEntryHidden = false;
    static inline int waitingAtUnload = -1;
    static inline std::function<void(FakeAnswerSheet*)> onActivate;
};

void registerAnswerSheets()
{
    for (const char* n : {"frmScoringM", "frmScoring2"}) {
        const QString name = QString::fromLatin1(n);
        Navigator::instance().registerForm(name, [name] { return new FakeAnswerSheet(name); });
    }
}

FakeAnswerSheet* sheet(const QString& name)
{
    return dynamic_cast<FakeAnswerSheet*>(Navigator::instance().loaded(name));
}

// The data entry window on a saved person of a group of the form ("G", "M"
// or another letter).
struct Window {
    explicit Window(const QString& form, const QString& gender = "F", bool answerSheets = true)
    {
        if (answerSheets) {
            ScoringWindows::install();
            registerAnswerSheets();
        } else {
            // Only the Scoring button, with a window the navigator can't make.
            frmDataEntry::setHandler("cmdScoring", ScoringHandBack::cmdScoring_Click);
            Navigator::instance().setTitle("frmScoring2", "Scoring Form");
        }
        const int g = f.addGroup("Acme", "Team", form);
        f.addPerson(g, "Ann", "Lee", {{"GENDER", gender}, {"EI", "E"}, {"EISCORE", 21}});
        f.pick(g, form);
        w = f.open();
        FakeAnswerSheet::handed.clear();
        FakeAnswerSheet::waitingAtUnload = -1;
        FakeAnswerSheet::onActivate = nullptr;
    }
    RecordsFixture f;
    frmDataEntry* w = nullptr;
};

} // namespace

class TestHandBack : public QObject {
    Q_OBJECT
private slots:
    // First: no answer-sheet window is registered yet.
    void answerSheetNotAvailable();
    void handOverAndBack_data();
    void handOverAndBack();
    void genderOnTheWayBack_data();
    void genderOnTheWayBack();
    void withModalLoops();
};

// Without the answer-sheet window the user is told, nothing waits and the
// data entry window stays.
void TestHandBack::answerSheetNotAvailable()
{
    Window x("G", "F", false);
    x.w->cmdScoring_Click();
    QCOMPARE(x.f.env.ui->texts(),
             QStringList{"\"Scoring Form\" is not available in this version of the program yet."});
    QCOMPARE(Global::scoring.gResultWaiting, 0);
    QVERIFY(x.w->isVisible());
}

void TestHandBack::handOverAndBack_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("answerSheet");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("waiting"); // gResultWaiting as the answer sheet leaves it
    QTest::newRow("Form M, Cancel") << "M" << "frmScoringM" << "cancel" << 0;
    QTest::newRow("Form G, Cancel") << "G" << "frmScoring2" << "cancel" << 0;
    QTest::newRow("PCI gets the Form G sheet") << "C" << "frmScoring2" << "cancel" << 0;
    QTest::newRow("close box counts as Cancel") << "M" << "frmScoringM" << "close" << 0;
    QTest::newRow("Escape counts as Cancel") << "G" << "frmScoring2" << "escape" << 0;
    QTest::newRow("Score It!") << "M" << "frmScoringM" << "score" << 1;
}

void TestHandBack::handOverAndBack()
{
    QFETCH(QString, form);
    QFETCH(QString, answerSheet);
    QFETCH(QString, ending);
    QFETCH(int, waiting);
    Window x(form);
    frmDataEntry* w = x.w;
    Navigator& nav = Navigator::instance();
    w->cmdScoreRaw->show();
    w->txtNumber->setText("x");
    w->cmdScoring_Click();

    // The person is handed over and the data entry window hides.
    QCOMPARE(FakeAnswerSheet::handed, QString("Ann Lee gender=F waiting=1"));
    QVERIFY(FakeAnswerSheet::dataEntryHidden);
    FakeAnswerSheet* s = sheet(answerSheet);
    QVERIFY(s);
    QCOMPARE(nav.activeForm(), s);
    QVERIFY(nav.isLoaded("frmDataEntry"));

    if (ending == "cancel")
        s->cmdCancel_Click();
    else if (ending == "close")
        s->close();
    else if (ending == "escape")
        QTest::keyClick(s, Qt::Key_Escape);
    else
        s->scoreIt();

    QCOMPARE(FakeAnswerSheet::waitingAtUnload, waiting);
    QVERIFY(!nav.isLoaded(answerSheet));
    // Back, activated, on the same person; the Score button hidden.
    QVERIFY(w->isVisible());
    QCOMPARE(nav.activeForm(), w);
    QCOMPARE(w->txtNumber->text(), QString("1"));
    QCOMPARE(w->txtFirstName->text(), QString("Ann"));
    QVERIFY(w->cmdScoreRaw->isHidden());
    QCOMPARE(x.f.env.ui->boxes.size(), 0);
    if (waiting == 0) {
        // Nothing was handed back, so nothing is taken over, now or later.
        QCOMPARE(Global::scoring.gResultWaiting, 0);
        QCOMPARE(w->txtEI->text(), QString("E"));
        QCOMPARE(w->txtEIScore->text(), QString("21"));
    }
}

void TestHandBack::genderOnTheWayBack_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QList<std::optional<QString>>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("gender");
    const QString need = "Form G raw scoring requires gender to be filled out!";
    const QString ask = "What gender is this person?";
    const QString must = "Must be F or M!";
    using A = QList<std::optional<QString>>;
    QTest::newRow("Form G, m") << "G" << A{"m"} << QStringList{need, ask} << "M";
    QTest::newRow("Form G, x then f") << "G" << A{"x", "f"} << QStringList{need, ask, must, ask} << "F";
    QTest::newRow("Form G, cancelled") << "G" << A{std::nullopt} << QStringList{need, ask} << "";
    QTest::newRow("PCI: not asked") << "C" << A{} << QStringList{} << "";
    QTest::newRow("Form M: not asked") << "M" << A{} << QStringList{} << "";
}

// The gender question runs on the way back from the answer sheet, for
// Form G only.
void TestHandBack::genderOnTheWayBack()
{
    QFETCH(QString, form);
    QFETCH(QList<std::optional<QString>>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QString, gender);
    Window x(form, "");
    for (const auto& a : answers)
        x.f.env.ui->inputs.enqueue(a);
    x.w->cmdScoring_Click();
    QCOMPARE(x.f.env.ui->boxes.size(), 0); // not before the answer sheet
    sheet(form == "M" ? "frmScoringM" : "frmScoring2")->cmdCancel_Click();
    QCOMPARE(x.f.env.ui->texts(), boxes);
    QCOMPARE(x.w->txtGender->text(), gender);
    QVERIFY(x.w->isVisible());
}

// With real modal loops: the Scoring button's handler returns when the
// answer sheet has closed and the data entry window is back.
void TestHandBack::withModalLoops()
{
    Window x("M");
    Navigator& nav = Navigator::instance();
    FakeAnswerSheet::onActivate = [](FakeAnswerSheet* s) {
        QTimer::singleShot(0, s, [s] { s->scoreIt(); });
    };
    nav.setBlocking(true);
    x.w->cmdScoring_Click();
    nav.setBlocking(false);
    QCOMPARE(FakeAnswerSheet::waitingAtUnload, 1);
    QVERIFY(!nav.isLoaded("frmScoringM"));
    QVERIFY(x.w->isVisible());
    QCOMPARE(nav.activeForm(), x.w);
}

QTEST_MAIN(TestHandBack)
#include "tst_handback.moc"
