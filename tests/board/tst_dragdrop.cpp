// The grouping board window, driven through the navigator as the audience
// window and the pickers show it (gAudience, gGroupId, gBatchKind 8): who
// gets a label, the mouse drags and the totals, the letter buttons, Print's
// marks and hand-over to the print dialog, and every way out.
#include "board/BoardWindows.h"
#include "board/NameLabelItem.h"
#include "board/frmDragDrop.h"
#include "data/DataFixture.h"
#include "data/Database.h"
#include "output/OutputWindows.h"
#include "output/RSReport.h"
#include "output/WorkshopGroups.h"
#include "output/frmHowManyPrint.h"
#include "platform/Paths.h"
#include "platform/Navigator.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"
#include "support/TestEnv.h"

#include <QAccessible>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

namespace {

// The print dialog as far as the board sees it: what the request held when
// it opened.
struct PrintDialogSeen {
    // Counts Form_Load calls on the stub. The tests expect 0 when the board kept the user (a way
    // out, a failed store) and 1 after one hand-over.
    int loads = 0;
    // -1 in a field means the dialog never loaded. World's constructor and waysOut reset the whole
    // struct with gSeen = {}, so a later Print is judged on its own.
    int batchKind = -1;
    int choiceCode = -1;
    int audience = -1;
    int groupId = -1;
};
PrintDialogSeen gSeen;

// Registered under the dialog's name in World's constructor, so the navigator builds this form
// when the board hands over. printRunsTheWorkshopGroups calls OutputWindows::install afterwards to
// get the real dialog instead.
class PrintDialogStub : public Form {
public:
    PrintDialogStub() : Form(QStringLiteral("frmHowManyPrint")) {}
    // Copies the request and group globals at the moment the dialog loads, so a test can check
    // what the board left there. For example, printStoresMarksAndHandsOver sets gChoiceCode to 37
    // before the board opens and expects 0 here.
    void Form_Load() override
    {
        ++gSeen.loads;
        gSeen.batchKind = Global::request.gBatchKind;
        gSeen.choiceCode = Global::request.gChoiceCode;
        gSeen.audience = Global::request.gAudience;
        gSeen.groupId = Global::group.gGroupId;
    }
};

// These must match the GroupID values the fixture gives the three groups in order. The UPDATE in
// World's constructor ticks GroupID 2, which is kAcme. People given 98 or 99 belong to no existing
// group.
constexpr int kAcme = 2;   // Acme - Sales, ticked for printing
constexpr int kBirch = 3;  // Birch - Pilots
constexpr int kCorvel = 4; // Corvel - Team

// A data file of three groups, linked as the current file.
struct World {
    TestEnv env;
    QString file;

    // The steps run in order: program databases, data file, links, the Acme tick, board windows,
    // then the stub registered after BoardWindows::install. The stub is registered last so the
    // name frmHowManyPrint builds it, as gSeen.loads shows.
    World()
    {
        QVERIFY2(Database::ensureProgramDatabases().isEmpty(), "program databases");
        file = DataFixture::makeDataFile(env.path(QStringLiteral("People.mdb")),
                                         {"Acme|Sales|G", "Birch|Pilots|M", "Corvel|Team|G"});
        QVERIFY(Database::writeLinks(file).isEmpty());
        // Only Acme's PrintGroup is set, and that is what audience 6 (chosen groups) selects in
        // whoIsShown.
        exec(QStringLiteral("UPDATE Groups SET PrintGroup = 1 WHERE GroupID = 2"));
        BoardWindows::install();
        nav().registerForm(QStringLiteral("frmHowManyPrint"), [] { return new PrintDialogStub; });
        gSeen = {};
    }

    // A person with letters such as "ESTJ" (one per dichotomy, blank for
    // an empty column) and the four scores.
    qint64 addPerson(int groupId, const QString& last, const QString& letters = QStringLiteral("ESTJ"),
                     const QVariantList& scores = {1, 1, 1, 1}, const QString& gender = QStringLiteral("F"),
                     const QVariantMap& more = {})
    {
        // `more` is copied first, so the fixed columns below overwrite any key of the same name in
        // it. scores.value(d) yields a null QVariant past the list's end, so passing {} stores
        // four null scores. The function returns the new PartID.
        QVariantMap v = more;
        v.insert(QStringLiteral("GroupID"), groupId);
        v.insert(QStringLiteral("LAST_NAME"), last);
        v.insert(QStringLiteral("GENDER"), gender);
        const char* const dich[4] = {"EI", "SN", "TF", "JP"};
        for (int d = 0; d < 4; ++d) {
            // One letter per pair. With "eNF " the EI column gets "e", SN "N", TF "F", and the
            // trailing blank trims to empty and stores NULL in JP. A shorter string also leaves
            // the last columns NULL, because mid() returns empty past the end.
            const QString l = letters.mid(d, 1).trimmed();
            v.insert(QString::fromLatin1(dich[d]), l.isEmpty() ? QVariant() : QVariant(l));
            // Each score column is the pair's name plus SCORE, e.g. EISCORE, and takes whatever
            // kind the QVariant holds.
            v.insert(QString::fromLatin1(dich[d]) + QStringLiteral("SCORE"), scores.value(d));
        }
        Database::Connection c = Database::openFile(file);
        const auto id = Database::insertRow(c.db(), QStringLiteral("MBTI"), v);
        // qFatal ends the whole run, since the caller's later comparisons would mean nothing
        // without the row.
        if (!id)
            qFatal("person insert failed");
        return *id;
    }
    QString mark(qint64 partId) const
    {
        // IFNULL turns a NULL Field6 into the text <null>, so a row never marked compares unequal
        // to every letter and to "X".
        return DataFixture::scalar(file, QStringLiteral("SELECT IFNULL(Field6, '<null>') FROM MBTI WHERE PartID = %1")
                                             .arg(partId));
    }
    void exec(const QString& sql)
    {
        Database::Connection c = Database::openFile(file);
        QSqlQuery q(c.db());
        // On failure QVERIFY2 records it with the SQL text and returns from exec only. The calling
        // test keeps running.
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }

    Navigator& nav() { return Navigator::instance(); }
    // Null when the board is not loaded. Tests use this to see that Print or a way out closed the
    // board, or that it never opened.
    frmDragDrop* board() { return qobject_cast<frmDragDrop*>(nav().loaded(QStringLiteral("frmDragDrop"))); }
    // The board as a picker shows it for the workshop groups.
    frmDragDrop* show(int audience, int groupId = 0)
    {
        // The batch kind, audience and group are set before showModal because they decide whom the
        // board shows. The result is null when the board failed to open, as in
        // unreadableFileOpensNoBoard.
        Global::request.gBatchKind = 8;
        Global::request.gAudience = audience;
        Global::group.gGroupId = groupId;
        nav().showModal(QStringLiteral("frmDragDrop"));
        return board();
    }
};

QStringList captions(const frmDragDrop* w)
{
    QStringList out;
    // Labels are numbered from 1 to labelCount, the same k that person(k), place(k) and label(k)
    // take.
    for (int k = 1; k <= w->board().labelCount(); ++k)
        out << w->board().caption(k);
    return out;
}

QStringList totals(const frmDragDrop* w)
{
    QStringList out;
    // Eight totals in box order E, S, T, J, I, N, F, P, as the data rows bear out: index 1 is S, 4
    // is I, 5 is N, 6 is F.
    for (const QLineEdit* t : w->Total)
        out << t->text();
    return out;
}

QStringList counts(const frmDragDrop* w)
{
    QStringList out;
    // Per-letter counts of the people shown, in the same order and padded as the board writes
    // them: " 1" for one digit, "120" for three.
    for (const QLabel* l : w->Label3)
        out << l->text();
    return out;
}

// A point of the board (twips) in the view, scrolled into sight.
QPoint inView(frmDragDrop* w, const QPointF& twips)
{
    // One scene unit is 15 twips, so 9200 twips is about 613.3. ensureVisible scrolls until the
    // point is at least 20 pixels inside the view. Without it the mapped point could fall outside
    // the viewport and the mouse event would miss.
    const QPointF scene(twips.x() / 15.0, twips.y() / 15.0);
    w->boardView->ensureVisible(QRectF(scene, QSizeF(1, 1)), 20, 20);
    return w->boardView->mapFromScene(scene);
}

// Where a widget's centre lies in the view's coordinates.
QPoint over(frmDragDrop* w, const QWidget* control)
{
    // The control's geometry centre is taken as a point of the window and mapped into the
    // viewport, so a release there falls where the control sits in the board's view.
    return w->boardView->viewport()->mapFrom(w, control->geometry().center());
}

// Presses on label k, 40 twips right of its corner and 100 below.
void pressLabel(frmDragDrop* w, int k, Qt::MouseButton button = Qt::LeftButton)
{
    // The press point is the label's place plus 600 twips across and 100 down, which is 40 and
    // about 6.7 scene units.
    const QPoint p = inView(w, w->board().place(k) + QPointF(600, 100));
    QTest::mousePress(w->boardView->viewport(), button, {}, p);
}

// Moves the pressed label's outline to `p` and lets go there.
void releaseAt(frmDragDrop* w, const QPoint& p, Qt::MouseButton button = Qt::LeftButton)
{
    // Moving before releasing lets the drag outline follow the pointer to p, as in a real drag.
    QTest::mouseMove(w->boardView->viewport(), p);
    QTest::mouseRelease(w->boardView->viewport(), button, {}, p);
}

// Drags label k so that its corner lands near `corner` (twips); returns
// where the corner must land exactly (pointer less grab).
QPointF dragTo(frmDragDrop* w, int k, const QPointF& corner)
{
    pressLabel(w, k);
    // grab() is only meaningful after the press: it is the pointer's offset from the label's
    // corner, which the board keeps for the drop.
    const QPointF grab = w->board().grab();
    const QPoint p = inView(w, corner + grab);
    // mapFromScene rounds the target to a whole viewport pixel, so the scene point actually used
    // is mapped back. The returned corner is that point in twips less the grab, which is where the
    // board must put the label exactly, possibly a few twips from the corner asked for.
    const QPointF scene = w->boardView->mapToScene(p);
    releaseAt(w, p);
    return frmDragDrop::toTwips(scene) - grab;
}

// The board of two people with scores, Moss's label dragged into another
// box; the letter buttons' tests read their captions.
frmDragDrop* laneAndMoss(World& world)
{
    // Moss's JP score is null, so his caption ends in a bare "P". Dragging label 2 to 5300,3200
    // puts Moss in N, which letterButtons checks as Total[5] reading "1".
    world.addPerson(kAcme, QStringLiteral("Lane"), QStringLiteral("ESTJ"), {21, 5, 0, 9});
    world.addPerson(kAcme, QStringLiteral("Moss"), QStringLiteral("ENFP"), {3, 19, 9, QVariant()});
    frmDragDrop* w = world.show(2, kAcme);
    dragTo(w, 2, {5300, 3200});
    return w;
}

} // namespace

// Every slot builds its own World, so the data file, its links and gSeen start afresh.
// Global::request is not reset by World, which is why some tests set or end it themselves.
class TestDragDrop : public QObject {
    Q_OBJECT
private slots:
    void opensForAGroupWritingNothing();
    void whoIsShown_data();
    void whoIsShown();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void labelsFortyAndFortyOne();
    void labelsFarDownTheList();
    void captionsForEveryone();
    void mouseDrags_data();
    void mouseDrags();
    void totalsEqualARecount();
    void anyButtonDrags();
    void letterButtons();
    void letterButtonsByScreenReader_data();
    void letterButtonsByScreenReader();
    void alignmentButton();
    void printStoresMarksAndHandsOver();
    void printMarksXOffTheBoard();
    void printRunsTheWorkshopGroups();
    void waysOut_data();
    void waysOut();
    void storeFailureKeepsTheBoard();
    void dataFileGoneAtPrint();
    void unreadableFileOpensNoBoard();
    void emptyBoardHandsOver();
};

void TestDragDrop::opensForAGroupWritingNothing()
{
    World world;
    // Abel is in Acme with mark E, and Lane already carries N. Both marks must survive opening a
    // board for Birch.
    const qint64 abel = world.addPerson(kAcme, QStringLiteral("Abel"), QStringLiteral("INFP"), {3, 3, 3, 3},
                                        QStringLiteral("M"), {{"Field6", "E"}});
    const qint64 lane = world.addPerson(kBirch, QStringLiteral("Lane"), QStringLiteral("ESTJ"), {21, 5, 0, 9},
                                        QStringLiteral("M"), {{"Field6", "N"}});
    world.addPerson(kBirch, QStringLiteral("Moss"), QStringLiteral("INFP"), {15, 33, 1, 11});
    // Kerr mixes a lowercase "e", a blank JP, a negative SN score, a null JP score and gender "m",
    // to show how loose values are displayed and counted.
    world.addPerson(kBirch, QStringLiteral("Kerr"), QStringLiteral("eNF "), {7, -19, 0, QVariant()},
                    QStringLiteral("m"));

    frmDragDrop* w = world.show(2, kBirch);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Drag and Drop"));
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    QCOMPARE(w->board().labelCount(), 3);
    // The query's order: last names within the group.
    QCOMPARE(captions(w), QStringList({"   Kerr -  N-19 F ", "E 21 S 5 T J 9 - Lane   ",
                                       "   Moss - I 15 N 33 F 1 P 11"}));
    QCOMPARE(w->board().person(2).partId, lane);
    QVERIFY(w->board().person(2).male);
    QVERIFY(!w->board().person(1).male); // "m"
    // Counts come from the stored letters: Lane gives E S T J, Moss I N F P, Kerr N F. Kerr's
    // lowercase "e" counts nowhere, so E is 1 while N and F are 2.
    QCOMPARE(counts(w), QStringList({" 1", " 1", " 1", " 1", " 1", " 2", " 2", " 1"}));
    QCOMPARE(totals(w), QStringList({"0", "0", "0", "0", "0", "0", "0", "0"}));
    // Labels start at 9200,260 twips and step 260 twips per row, so the third sits at 780. There
    // is no fourth.
    QCOMPARE(w->label(1)->pos(), QPointF(9200 / 15.0, 260 / 15.0));
    QCOMPARE(w->label(3)->pos(), QPointF(9200 / 15.0, 780 / 15.0));
    QVERIFY(!w->label(4));
    QVERIFY(!w->dragOutline()->isVisible());
    // Opening writes no mark, inside the group or outside it.
    QCOMPARE(world.mark(abel), QStringLiteral("E"));
    QCOMPARE(world.mark(lane), QStringLiteral("N"));
    // lane + 1 is Moss, inserted next, whose Field6 was never set.
    QCOMPARE(world.mark(lane + 1), QStringLiteral("<null>"));
    // No message box was shown while opening.
    QCOMPARE(world.env.ui->boxes.size(), 0);
}

void TestDragDrop::whoIsShown_data()
{
    QTest::addColumn<int>("audience");
    QTest::addColumn<int>("groupId");
    QTest::addColumn<QStringList>("names");
    // Acme is ticked, Birch is not; Nash and Ohm belong to groups that are
    // gone (their group tick reads empty); Cole and Nash are ticked people.
    QTest::newRow("one group") << 2 << kBirch << QStringList({"Cole", "Dunn"});
    QTest::newRow("a group without people") << 2 << kCorvel << QStringList();
    QTest::newRow("everyone") << 4 << 0 << QStringList({"Nash", "Ohm", "Abel", "Bart", "Cole", "Dunn"});
    QTest::newRow("chosen groups") << 6 << 0 << QStringList({"Abel", "Bart"});
    QTest::newRow("chosen people") << 7 << 0 << QStringList({"Nash", "Cole"});
    QTest::newRow("company") << 3 << 0 << QStringList();
}

void TestDragDrop::whoIsShown()
{
    QFETCH(int, audience);
    QFETCH(int, groupId);
    QFETCH(QStringList, names);
    World world;
    world.addPerson(kAcme, QStringLiteral("Bart"));
    world.addPerson(kAcme, QStringLiteral("Abel"));
    world.addPerson(kBirch, QStringLiteral("Dunn"));
    world.addPerson(kBirch, QStringLiteral("Cole"), QStringLiteral("ESTJ"), {}, QStringLiteral("F"),
                    {{"PrintIndividual", 1}});
    world.addPerson(98, QStringLiteral("Nash"), QStringLiteral("ESTJ"), {}, QStringLiteral("F"),
                    {{"PrintIndividual", 1}});
    world.addPerson(99, QStringLiteral("Ohm"));
    frmDragDrop* w = world.show(audience, groupId);
    QVERIFY(w);
    QStringList shown;
    for (int k = 1; k <= w->board().labelCount(); ++k)
        shown << w->board().person(k).lastName;
    QCOMPARE(shown, names);
    const QString n = QStringLiteral(" %1").arg(names.size());
    // Everyone here is ESTJ, so the first four counts equal the number shown and the last four
    // stay " 0".
    QCOMPARE(counts(w), QStringList({n, n, n, n, " 0", " 0", " 0", " 0"}));
}

void TestDragDrop::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::newRow("cmdExit") << "cmdExit" << QRect(1560, 75, 735, 870) << "&Cancel";
    QTest::newRow("cmdPrint") << "cmdPrint" << QRect(2520, 75, 735, 855) << "&Print";
    // Wider than drawn (855): its caption's room.
    QTest::newRow("cmdAlignment") << "cmdAlignment" << QRect(7200, 75, 915, 855) << "&Alignment";
    QTest::newRow("SSCommand1(0)") << "SSCommand1(0)" << QRect(3480, 0, 300, 375) << "E";
    QTest::newRow("SSCommand1(3)") << "SSCommand1(3)" << QRect(4560, 0, 300, 375) << "J";
    QTest::newRow("SSCommand1(4)") << "SSCommand1(4)" << QRect(5040, 0, 300, 375) << "I";
    QTest::newRow("SSCommand1(7)") << "SSCommand1(7)" << QRect(6120, 0, 300, 375) << "P";
    QTest::newRow("Label3(5)") << "Label3(5)" << QRect(5400, 480, 300, 375) << " 0";
    QTest::newRow("txtETotal") << "txtETotal" << QRect(120, 1800, 375, 285) << "0";
    QTest::newRow("txtJTotal") << "txtJTotal" << QRect(120, 7920, 375, 285) << "0";
    QTest::newRow("txtITotal") << "txtITotal" << QRect(4800, 1800, 375, 285) << "0";
    QTest::newRow("txtPTotal") << "txtPTotal" << QRect(4800, 7920, 375, 285) << "0";
    QTest::newRow("Label1(0)") << "Label1(0)" << QRect(120, 1080, 375, 600) << "E";
    QTest::newRow("Label1(6)") << "Label1(6)" << QRect(4800, 5160, 375, 600) << "F";
}

void TestDragDrop::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    World world;
    frmDragDrop* w = world.show(4);
    QWidget* c = w->findChild<QWidget*>(name);
    QVERIFY2(c, qPrintable(name));
    QVERIFY(c->isVisible());
    // Twips are divided by 15 and rounded. cmdExit's 1560,75,735,870 becomes 104,5,49,58 pixels.
    QCOMPARE(c->geometry(), QRect(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0), qRound(twips.width() / 15.0),
                                  qRound(twips.height() / 15.0)));
    QString text;
    // Text is read by widget kind. Any other kind leaves text empty and then fails against a
    // non-empty caption.
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(c))
        text = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(c))
        text = e->text();
    QCOMPARE(text, caption);
    // The boxes are items of the board, 3840 by 1995.
    QCOMPARE(w->Shape1[5]->sceneBoundingRect().adjusted(0.5, 0.5, -0.5, -0.5),
             QRectF(5200 / 15.0, 3100 / 15.0, 3840 / 15.0, 1995 / 15.0));
    QVERIFY(!w->Text1Template->isVisible());
    QCOMPARE(w->Text1Template->objectName(), QStringLiteral("Text1(0)"));
}

void TestDragDrop::labelsFortyAndFortyOne()
{
    World world;
    // A recursive CTE inserts 120 people, P001 to P120, into Acme in one statement, each with only
    // E set.
    world.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
                              "INSERT INTO MBTI (GroupID, LAST_NAME, EI) SELECT 2, printf('P%03d', i), 'E' FROM n"));
    frmDragDrop* w = world.show(2, kAcme);
    QCOMPARE(w->board().labelCount(), 120);
    // Row y is 260 twips times the row number. The first column holds labels 1 to 40, ending at
    // 10400, and label 41 starts a second column at x 12300. Label 120 is row 80 of that column,
    // so only the first column stops at 40.
    QCOMPARE(w->label(40)->pos() * 15, QPointF(9200, 10400));
    QCOMPARE(w->label(41)->pos() * 15, QPointF(12300, 260));
    QCOMPARE(w->label(120)->pos() * 15, QPointF(12300, 80 * 260));
    QCOMPARE(counts(w).first(), QStringLiteral("120"));
    // A board larger than the window opens at its top-left corner; the
    // controls scroll with the boxes.
    QScrollBar* down = w->boardView->verticalScrollBar();
    QVERIFY(down->maximum() > 0);
    // Scene origin on the viewport origin means the view opens unscrolled.
    QCOMPARE(w->boardView->mapFromScene(QPointF(0, 0)), QPoint(0, 0));
    const QPoint total = w->Total[4]->pos();
    down->setValue(down->maximum());
    QCOMPARE(w->Total[4]->pos(), total - QPoint(0, down->maximum()));
    // The second column can be scrolled to and dragged from.
    QVERIFY(w->boardScene->sceneRect().contains(w->label(41)->sceneBoundingRect()));
    dragTo(w, 41, {5300, 1100});
    QCOMPARE(totals(w).at(4), QStringLiteral("1"));
    // Let go over the scroll bar: given back.
    const QPointF before = w->board().place(41);
    pressLabel(w, 41);
    releaseAt(w, w->boardView->viewport()->mapFrom(w, down->mapTo(w, down->rect().center())));
    QCOMPARE(w->board().place(41), before);
    QCOMPARE(totals(w).at(4), QStringLiteral("1"));
}

// Far down a long list, the labels that come into sight are drawn and can
// be dragged like the first ones.
void TestDragDrop::labelsFarDownTheList()
{
    World world;
    // 2000 people, each F with TF score 7, so every caption shows only "F 7" on the right of the
    // name.
    world.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                              "INSERT INTO MBTI (GroupID, LAST_NAME, TF, TFSCORE) SELECT 2, printf('P%04d', i), 'F', 7 "
                              "FROM n"));
    frmDragDrop* w = world.show(2, kAcme);
    QCOMPARE(w->board().labelCount(), 2000);
    QCOMPARE(w->board().caption(2000), QStringLiteral("   P2000 -   F 7 "));
    QScrollBar* down = w->boardView->verticalScrollBar();
    QScrollBar* across = w->boardView->horizontalScrollBar();
    // With both bars at their ends the last label is in sight. Its pixel 60 and 20 twips inside
    // its corner (4 by about 1.3 scene units) must have the label's back colour, which proves it
    // was drawn there.
    down->setValue(down->maximum());
    across->setValue(across->maximum());
    const QImage seen = w->boardView->viewport()->grab().toImage();
    const QPointF last = frmDragDrop::toScene(w->board().place(2000) + QPointF(60, 20));
    const QPoint at = w->boardView->mapFromScene(last);
    QVERIFY(QRect(QPoint(0, 0), seen.size()).contains(at));
    QCOMPARE(seen.pixelColor(at), NameLabelItem::backColour());

    // 5400,5500 is in the F box, so only total 6 becomes 1.
    const QPointF corner = dragTo(w, 1990, {5400, 5500});
    QCOMPARE(w->board().place(1990), corner);
    QCOMPARE(w->label(1990)->pos() * 15, corner);
    QCOMPARE(totals(w), QStringList({"0", "0", "0", "0", "0", "0", "1", "0"}));
    // A neighbour that was never dragged keeps the list place Board::LabelPlace gives it.
    QCOMPARE(w->board().place(1989), Board::LabelPlace(1989));
}

// Everyone's labels in qryAllData's order (people of missing groups first,
// then by company, group and name, without regard to case), each caption
// from the values as stored, whatever their kind.
void TestDragDrop::captionsForEveryone()
{
    World world;
    // Lowercase "lane" sorts after "Kerr" only because the order ignores case.
    world.addPerson(kBirch, QStringLiteral("lane"), QStringLiteral("INFP"), {15, 33, 1, 11}, QStringLiteral("M"));
    world.addPerson(kAcme, QStringLiteral("Moss"), QStringLiteral("ESTJ"), {21, 5, 0, 9});
    world.addPerson(99, QStringLiteral("Ohm"), QStringLiteral("E  J"), {3, QVariant(), QVariant(), 2});
    world.addPerson(kAcme, QStringLiteral("Abel"), QStringLiteral("eNF "), {7, -19, 0, QVariant()});
    const qint64 kerr = world.addPerson(kBirch, QStringLiteral("Kerr"));
    // Kerr's values are stored as text, real and blob kinds. The expected caption shows the real
    // 2.5 as "2", the blob TFSCORE and JP still reach the caption, and the blob GENDER still makes
    // Kerr male.
    world.exec(QStringLiteral("UPDATE MBTI SET EISCORE = '17', SNSCORE = 2.5, TFSCORE = x'3132', JP = x'50', "
                              "GENDER = x'4d' WHERE PartID = %1")
                   .arg(kerr));
    frmDragDrop* w = world.show(4);
    QCOMPARE(captions(w), QStringList({"E 3   J 2 - Ohm   ", "   Abel -  N-19 F ", "E 21 S 5 T J 9 - Moss   ",
                                       "E 17 S 2 T 12  - Kerr -    P 1", "   lane - I 15 N 33 F 1 P 11"}));
    QVERIFY(w->board().person(4).male);
    QCOMPARE(counts(w), QStringList({" 3", " 2", " 2", " 2", " 1", " 2", " 2", " 2"}));
}

void TestDragDrop::mouseDrags_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<bool>("moved");
    const QStringList none = {"0", "0", "0", "0", "0", "0", "0", "0"};
    // route is a comma-separated list of steps done in order. moved says whether the last step
    // should leave label 1 somewhere new.
    QTest::newRow("into N") << "N" << QStringList({"0", "0", "0", "0", "0", "1", "0", "0"}) << true;
    QTest::newRow("S to N") << "S,N" << QStringList({"0", "0", "0", "0", "0", "1", "0", "0"}) << true;
    QTest::newRow("N back to the list") << "N,list" << none << true;
    QTest::newRow("S onto a total box") << "S,total" << QStringList({"0", "1", "0", "0", "0", "0", "0", "0"})
                                        << false;
    QTest::newRow("S onto a letter button") << "S,button" << QStringList({"0", "1", "0", "0", "0", "0", "0", "0"})
                                            << false;
    QTest::newRow("S onto a big letter") << "S,letter" << QStringList({"0", "1", "0", "0", "0", "0", "0", "0"})
                                         << false;
    QTest::newRow("onto a count") << "count" << none << false;
    QTest::newRow("onto Print") << "print" << none << false;
    QTest::newRow("outside the window") << "outside" << none << false;
    QTest::newRow("a click") << "click" << none << false;
    QTest::newRow("a click in S") << "S,click" << QStringList({"0", "1", "0", "0", "0", "0", "0", "0"}) << false;
    // "edge" drops with most of the label over E but its corner left of E. "right" drops with the
    // corner in E and the label reaching past E's right side.
    QTest::newRow("over E's left edge: back to the list") << "edge" << none << false;
    QTest::newRow("from S over E's left edge: back into S") << "S,edge" << QStringList({"0", "1", "0", "0", "0", "0", "0", "0"})
                                                            << false;
    QTest::newRow("E's right part: moved wholly into E") << "right" << QStringList({"1", "0", "0", "0", "0", "0", "0", "0"})
                                                         << true;
}

void TestDragDrop::mouseDrags()
{
    QFETCH(QString, route);
    QFETCH(QStringList, totals);
    QFETCH(bool, moved);
    World world;
    world.addPerson(kAcme, QStringLiteral("Abel"));
    world.addPerson(kAcme, QStringLiteral("Bart"));
    frmDragDrop* w = world.show(2, kAcme);
    const QStringList steps = route.split(QLatin1Char(','));
    for (int i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        const bool last = i == steps.size() - 1;
        // before is label 1's place as this step starts: its list place, or its S place after an
        // earlier S step.
        const QPointF before = w->board().place(1);
        if (step == QLatin1String("S") || step == QLatin1String("N") || step == QLatin1String("list")) {
            // Corner targets: S at 900,3400, N at 5500,3300, and 9400,2000 back in the list
            // column.
            const QPointF target = step == QLatin1String("S")   ? QPointF(900, 3400)
                                 : step == QLatin1String("N") ? QPointF(5500, 3300)
                                                               : QPointF(9400, 2000);
            const QPointF corner = dragTo(w, 1, target);
            // A drop in a box or in the list puts the corner exactly where the pointer less the
            // grab landed.
            QCOMPARE(w->board().place(1), corner);
            QCOMPARE(w->label(1)->pos() * 15, corner);
            continue;
        }
        if (step == QLatin1String("edge") || step == QLatin1String("right")) {
            // Most of the label over E with its corner left of E; or its
            // corner in E with the label reaching out of E's right side.
            const QPointF corner = dragTo(w, 1, step == QLatin1String("edge") ? QPointF(450, 1500) : QPointF(3000, 1500));
            // For edge the label gets back the place it had before this step. For right it keeps
            // the dropped y, but x becomes 1440 so it lies wholly inside E.
            const QPointF place = step == QLatin1String("edge") ? before : QPointF(1440, corner.y());
            QCOMPARE(w->board().place(1), place);
            QCOMPARE(w->label(1)->pos() * 15, place);
            continue;
        }
        // The remaining steps press, check the drag state, and release over a control, outside the
        // window, or at the press point itself.
        pressLabel(w, 1);
        QVERIFY(w->dragOutline()->isVisible());
        // Taken out of its box while it is dragged.
        if (steps.first() == QLatin1String("S"))
            QCOMPARE(w->Total[1]->text(), QStringLiteral("0"));
        QPoint at;
        if (step == QLatin1String("total"))
            at = over(w, w->Total[0]);
        else if (step == QLatin1String("button"))
            at = over(w, w->SSCommand1[2]);
        else if (step == QLatin1String("letter"))
            at = over(w, w->Label1[4]);
        else if (step == QLatin1String("count"))
            at = over(w, w->Label3[3]);
        else if (step == QLatin1String("print"))
            at = over(w, w->cmdPrint);
        else if (step == QLatin1String("outside"))
            at = w->boardView->viewport()->mapFrom(w, QPoint(w->width() + 40, 30));
        else
            at = inView(w, w->board().place(1) + w->board().grab());
        // A step with no match ("click") releases at the label's place plus the grab, the very
        // point pressed, with no movement.
        releaseAt(w, at);
        QVERIFY(!w->dragOutline()->isVisible());
        // dragged() back at 0 means no label is still held once the mouse is released.
        QCOMPARE(w->board().dragged(), 0);
        // Only the last step's outcome decides the row. An earlier S step must still have moved
        // the label.
        if (last && !moved)
            QCOMPARE(w->board().place(1), before);
    }
    // The leading :: reaches the namespace helper, which the fetched local named totals hides.
    QCOMPARE(::totals(w), totals);
    // Bart is never touched and keeps the list's second row at 9200,520.
    QCOMPARE(w->board().place(2), QPointF(9200, 520));
}

void TestDragDrop::totalsEqualARecount()
{
    World world;
    for (int i = 0; i < 6; ++i)
        world.addPerson(kAcme, QStringLiteral("P%1").arg(i));
    frmDragDrop* w = world.show(2, kAcme);
    // Labels go into boxes, between boxes and back to the list in mixed order, some of them twice.
    const QList<QPair<int, QPointF>> drags = {
        {1, {700, 1200}},  {2, {5300, 7400}}, {3, {1000, 5300}}, {1, {6000, 3200}}, {4, {2000, 3300}},
        {2, {3000, 2000}}, {5, {5250, 1050}}, {3, {9300, 4000}}, {6, {700, 7500}},  {6, {4600, 7500}},
        {4, {800, 2950}},  {5, {5400, 5400}},
    };
    for (const auto& d : drags) {
        dragTo(w, d.first, d.second);
        // The recount finds each label's box with Board::BoxAt on its current place. A label
        // outside every box adds nothing. The board's totals must match after every single drag,
        // not only at the end.
        QStringList recount(8, QStringLiteral("0"));
        std::array<int, 8> n{};
        for (int k = 1; k <= w->board().labelCount(); ++k)
            if (const auto b = Board::BoxAt(w->board().place(k).x(), w->board().place(k).y()))
                ++n[static_cast<size_t>(*b)];
        for (int b = 0; b < 8; ++b)
            recount[b] = QString::number(n[static_cast<size_t>(b)]);
        QCOMPARE(totals(w), recount);
    }
    // The last label 6 dropped between the columns, over P: back into J.
    QCOMPARE(totals(w), QStringList({"2", "0", "0", "1", "0", "1", "1", "0"}));
}

void TestDragDrop::anyButtonDrags()
{
    World world;
    world.addPerson(kAcme, QStringLiteral("Abel"));
    frmDragDrop* w = world.show(2, kAcme);
    pressLabel(w, 1, Qt::RightButton);
    const QPoint p = inView(w, QPointF(5500, 1300) + w->board().grab());
    releaseAt(w, p, Qt::RightButton);
    QCOMPARE(w->Total[4]->text(), QStringLiteral("1"));
}

void TestDragDrop::letterButtons()
{
    World world;
    frmDragDrop* w = laneAndMoss(world);
    const QStringList before = captions(w);
    const QStringList countsBefore = counts(w);
    // The button text colour before any click, to compare untouched buttons against.
    const QColor normal = w->SSCommand1[0]->palette().color(QPalette::ButtonText);
    // What a screen reader is told: each button on while its letter shows.
    const auto heardOn = [w](int i) {
        const QAccessible::State s = QAccessible::queryAccessibleInterface(w->SSCommand1[static_cast<size_t>(i)])->state();
        return s.checkable && s.checked;
    };
    QVERIFY(heardOn(0));

    // Hiding E removes the E letter and its score from every caption, e.g. Lane's "E 21 ". The
    // button turns red and reports unchecked, while the counts stay as they were.
    w->SSCommand1[0]->click();
    QCOMPARE(captions(w), QStringList({" S 5 T J 9 - Lane   ", "   Moss -  N 19 F 9 P"}));
    QCOMPARE(w->SSCommand1[0]->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    QCOMPARE(w->SSCommand1[1]->palette().color(QPalette::ButtonText), normal);
    QVERIFY(!heardOn(0));
    QVERIFY(heardOn(1));
    QCOMPARE(counts(w), countsBefore);
    // With S, T and J hidden as well, Lane's caption keeps only the name.
    for (int i = 1; i < 4; ++i)
        w->SSCommand1[static_cast<size_t>(i)]->click();
    QCOMPARE(captions(w).first(), QStringLiteral("   Lane   "));
    // Shown again: the captions as they were, the buttons black; labels
    // and totals never moved.
    for (int i = 0; i < 4; ++i)
        w->SSCommand1[static_cast<size_t>(i)]->click();
    QCOMPARE(captions(w), before);
    QCOMPARE(w->SSCommand1[0]->palette().color(QPalette::ButtonText), QColor(Qt::black));
    QVERIFY(heardOn(0));
    QCOMPARE(counts(w), countsBefore);
    // Lane never moved, and Moss is still the one label in N.
    QCOMPARE(w->Total[5]->text(), QStringLiteral("1"));
    QCOMPARE(w->label(1)->pos() * 15, QPointF(9200, 260));
}

// A screen reader's (or voice control's) action on a letter button does
// what a click does: the labels' captions and the state it reports change
// together, and back.
void TestDragDrop::letterButtonsByScreenReader_data()
{
    QTest::addColumn<int>("letter");
    QTest::addColumn<QStringList>("hidden"); // the captions with the letter hidden
    QTest::newRow("E") << 0 << QStringList{" S 5 T J 9 - Lane   ", "   Moss -  N 19 F 9 P"};
    QTest::newRow("S") << 1 << QStringList{"E 21  T J 9 - Lane   ", "E 3    - Moss -  N 19 F 9 P"};
    QTest::newRow("N") << 5 << QStringList{"E 21 S 5 T J 9 - Lane   ", "E 3    - Moss -   F 9 P"};
    QTest::newRow("P") << 7 << QStringList{"E 21 S 5 T J 9 - Lane   ", "E 3    - Moss -  N 19 F 9 "};
}

void TestDragDrop::letterButtonsByScreenReader()
{
    QFETCH(int, letter);
    QFETCH(QStringList, hidden);
    World world;
    frmDragDrop* w = laneAndMoss(world);
    const QStringList shown = captions(w);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w->SSCommand1[static_cast<size_t>(letter)]);
    QAccessibleActionInterface* action = a->actionInterface();
    QVERIFY(action && !action->actionNames().isEmpty());
    // The first action is the one a screen reader offers.
    const QString act = action->actionNames().first();
    // Each time the click comes a moment later, as the button shows itself
    // pressed.
    action->doAction(act);
    // The captions are polled until they match or the timeout passes, since the action's click
    // lands later.
    QTRY_COMPARE(captions(w), hidden);
    // While its letter is hidden the button reports checkable but unchecked. After the second
    // action it reports checked again.
    QVERIFY(a->state().checkable && !a->state().checked);
    action->doAction(act);
    QTRY_COMPARE(captions(w), shown);
    QVERIFY(a->state().checked);
}

void TestDragDrop::alignmentButton()
{
    World world;
    world.addPerson(kAcme, QStringLiteral("Lane"));
    world.addPerson(kAcme, QStringLiteral("Moss"));
    frmDragDrop* w = world.show(2, kAcme);
    // Labels start centred. The two grabs compare the whole view, so any change in the drawing
    // counts.
    QVERIFY(!w->board().leftJustified());
    const QImage centred = w->boardView->grab().toImage();
    w->cmdAlignment->click();
    QVERIFY(w->board().leftJustified());
    QVERIFY(w->boardView->grab().toImage() != centred);
    w->cmdAlignment->click();
    QVERIFY(!w->board().leftJustified());
}

void TestDragDrop::printStoresMarksAndHandsOver()
{
    World world;
    const qint64 off = world.addPerson(kBirch, QStringLiteral("Zorn"));
    const qint64 abel = world.addPerson(kAcme, QStringLiteral("Abel"));
    const qint64 bart = world.addPerson(kAcme, QStringLiteral("Bart"));
    const qint64 cole = world.addPerson(kAcme, QStringLiteral("Cole"));
    const qint64 dunn = world.addPerson(kAcme, QStringLiteral("Dunn"));
    // The choice code is 37 when the board opens, yet the dialog sees 0, so the board clears it
    // before handing over.
    Global::request.gChoiceCode = 37;
    Global::request.gChooserId = 0;
    frmDragDrop* w = world.show(2, kAcme);
    dragTo(w, 1, {5400, 3500});    // Abel into N
    dragTo(w, 2, {700, 1100});     // Bart into E
    dragTo(w, 4, {5400, 5500});    // Dunn into F ...
    dragTo(w, 4, {9400, 6000});    // ... and back into the list
    // Print writes a mark for each person from the final places: the box letter for a placed
    // label, and "X" for labels left in the list. Dunn went to F and came back, so he gets "X".
    // Zorn, in Birch and not on this board, gets "X" as well.
    w->cmdPrint->click();

    QCOMPARE(world.mark(abel), QStringLiteral("N"));
    QCOMPARE(world.mark(bart), QStringLiteral("E"));
    QCOMPARE(world.mark(cole), QStringLiteral("X"));
    QCOMPARE(world.mark(dunn), QStringLiteral("X"));
    QCOMPARE(world.mark(off), QStringLiteral("X"));
    // The board is unloaded, and the dialog is loaded once, requested modally, with batch kind 8
    // and the board's audience and group.
    QVERIFY(!world.board());
    QCOMPARE(gSeen.loads, 1);
    QCOMPARE(gSeen.batchKind, 8);
    QCOMPARE(gSeen.choiceCode, 0);
    QCOMPARE(gSeen.audience, 2);
    QCOMPARE(gSeen.groupId, kAcme);
    QVERIFY(world.nav().loaded(QStringLiteral("frmHowManyPrint")));
    QVERIFY(world.nav().requests().last()
            == (Navigator::Request{QStringLiteral("frmHowManyPrint"), Navigator::Mode::Modal}));
    QCOMPARE(world.env.ui->boxes.size(), 0);
}

// The whole road: Print, the print dialog's OK, no types: the placed people
// in the exported table and the eight boxes previewed.
void TestDragDrop::printRunsTheWorkshopGroups()
{
    World world;
    Paths::fillProgramFolder();
    OutputWindows::install(); // the real print dialog and the engine's data sources
    world.addPerson(kAcme, QStringLiteral("Abel"), QStringLiteral("INFP"));
    world.addPerson(kAcme, QStringLiteral("Bart"));
    QStringList previews;
    // The hook takes the place of the preview, collecting report titles instead of showing them.
    RSReport::setPreviewHook([&](QPrinter&, const QString& title, const std::function<void(QPrinter*)>&) { previews << title; });
    // The queued No answers WorkshopGroups::kQuestion, the only message this run shows.
    world.env.ui->answers.enqueue(Ui::Answer::No);
    frmDragDrop* w = world.show(2, kAcme);
    dragTo(w, 1, {5400, 7500}); // Abel into P
    w->cmdPrint->click();
    auto* dialog = qobject_cast<frmHowManyPrint*>(world.nav().loaded(QStringLiteral("frmHowManyPrint")));
    QVERIFY(dialog);
    // The real dialog's SSCommand1 is clicked as its OK.
    dialog->SSCommand1->click();

    QCOMPARE(world.env.ui->texts(), QStringList{WorkshopGroups::kQuestion});
    QCOMPARE(previews, QStringList{QStringLiteral("Workshop Groups Eight Boxes")});
    RSReport::DataSourceConnection table = WorkshopGroups::openDataSource();
    QVERIFY2(table.db.isOpen(), qPrintable(table.error));
    {
        QSqlQuery q(table.db);
        // Only Abel, placed in P, is exported, with his type INFP. Bart stayed in the list and is
        // missing.
        QVERIFY(q.exec(QStringLiteral("SELECT BOX || ' ' || LASTNAME || ' ' || TYPE FROM Groups")));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        QCOMPARE(rows, QStringList{QStringLiteral("P Abel INFP")});
    }
    // After the run the print request is at rest and the dialog is gone.
    QVERIFY(PrintRequestRest::atRest());
    QVERIFY(!world.nav().isLoaded(QStringLiteral("frmHowManyPrint")));
    // Hooks are reset so later tests get the normal preview.
    RSReport::resetHooks();
}

void TestDragDrop::printMarksXOffTheBoard()
{
    World world;
    const qint64 abel = world.addPerson(kAcme, QStringLiteral("Abel"));
    const qint64 lane = world.addPerson(kBirch, QStringLiteral("Lane"));
    const qint64 moss = world.addPerson(kBirch, QStringLiteral("Moss"));
    // A first board for everyone puts Abel into E and Moss into P.
    frmDragDrop* w = world.show(4);
    QCOMPARE(w->board().person(1).partId, abel);
    dragTo(w, 1, {700, 1100});
    dragTo(w, 3, {5300, 7400});
    w->cmdPrint->click();
    QCOMPARE(world.mark(abel), QStringLiteral("E"));
    QCOMPARE(world.mark(moss), QStringLiteral("P"));
    // unloadAll closes the stub dialog left loaded, and endJob ends the print job before the
    // second board opens.
    world.nav().unloadAll();
    PrintRequestRest::endJob();

    // A second board, for Birch only, puts Lane into S: Abel, off this
    // board, and Moss, left in the list, go back to "X".
    w = world.show(2, kBirch);
    QCOMPARE(w->board().person(1).partId, lane);
    dragTo(w, 1, {700, 3200});
    // This Print rewrites Abel's mark too, though he is not on the board, and Moss's, though his
    // label stayed in the list: both end as "X".
    w->cmdPrint->click();
    QCOMPARE(world.mark(abel), QStringLiteral("X"));
    QCOMPARE(world.mark(lane), QStringLiteral("S"));
    QCOMPARE(world.mark(moss), QStringLiteral("X"));
}

void TestDragDrop::waysOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("close box") << "close";
    QTest::newRow("Escape") << "escape";
}

void TestDragDrop::waysOut()
{
    QFETCH(QString, way);
    World world;
    const qint64 abel = world.addPerson(kAcme, QStringLiteral("Abel"));
    const qint64 lane = world.addPerson(kBirch, QStringLiteral("Lane"));
    // The letters of an earlier Print.
    frmDragDrop* w = world.show(4);
    // Abel goes into E and Lane into N. This Print stores those marks, which the way out below
    // must leave alone.
    dragTo(w, 1, {700, 1100});
    dragTo(w, 2, {5300, 3200});
    w->cmdPrint->click();
    world.nav().unloadAll();
    PrintRequestRest::endJob();
    // Reset so that only the second board's hand-overs are counted.
    gSeen = {};

    // A second board, labels dragged, then left without printing.
    Global::request.gChooserId = 1;
    w = world.show(4);
    dragTo(w, 1, {5300, 7400});
    dragTo(w, 2, {700, 5300});
    if (way == QLatin1String("cancel"))
        w->cmdExit->click();
    else if (way == QLatin1String("close"))
        w->close();
    else
        QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!world.board());
    // Leaving without Print keeps the first Print's marks, clears audience, batch kind and
    // chooser, and loads no dialog.
    QCOMPARE(world.mark(abel), QStringLiteral("E"));
    QCOMPARE(world.mark(lane), QStringLiteral("N"));
    QCOMPARE(Global::request.gAudience, 0);
    QCOMPARE(Global::request.gBatchKind, 0);
    QCOMPARE(Global::request.gChooserId, 0);
    QCOMPARE(gSeen.loads, 0);
    QVERIFY(!world.nav().isLoaded(QStringLiteral("frmHowManyPrint")));
}

void TestDragDrop::storeFailureKeepsTheBoard()
{
    World world;
    // Abel and Bart start with marks S and T, so a partial write would show.
    const qint64 abel = world.addPerson(kAcme, QStringLiteral("Abel"), QStringLiteral("ESTJ"), {}, QStringLiteral("F"),
                                        {{"Field6", "S"}});
    const qint64 bart = world.addPerson(kAcme, QStringLiteral("Bart"), QStringLiteral("ESTJ"), {}, QStringLiteral("F"),
                                        {{"Field6", "T"}});
    frmDragDrop* w = world.show(2, kAcme);
    const QPointF abelAt = dragTo(w, 1, {5400, 3500});
    dragTo(w, 2, {700, 1100});
    // Bart's row refuses to be written, after Abel's has been.
    world.exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE OF Field6 ON MBTI WHEN NEW.PartID = %1 "
                              "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")
                   .arg(bart));
    w->cmdPrint->click();

    // One critical message names the file and carries the database's own error text.
    QCOMPARE(world.env.ui->texts(),
             QStringList({QStringLiteral("The box marks could not be stored in %1: attempt to write a readonly database")
                              .arg(world.file)}));
    QCOMPARE(world.env.ui->boxes.first().icon, Ui::Icon::Critical);
    // Abel still has S though his row was written before Bart's failed, so the marks are stored
    // together or not at all.
    QCOMPARE(world.mark(abel), QStringLiteral("S"));
    QCOMPARE(world.mark(bart), QStringLiteral("T"));
    // The board stays open with its places and totals. Nothing is handed over, and the request
    // keeps batch kind 8 and audience 2.
    QCOMPARE(world.board(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->board().place(1), abelAt);
    QCOMPARE(totals(w), QStringList({"1", "0", "0", "0", "0", "1", "0", "0"}));
    QCOMPARE(gSeen.loads, 0);
    QCOMPARE(Global::request.gBatchKind, 8);
    QCOMPARE(Global::request.gAudience, 2);

    // Once the file takes the marks again, Print goes through.
    world.exec(QStringLiteral("DROP TRIGGER Refuse"));
    w->cmdPrint->click();
    QCOMPARE(world.mark(abel), QStringLiteral("N"));
    QCOMPARE(world.mark(bart), QStringLiteral("E"));
    QCOMPARE(gSeen.loads, 1);
}

void TestDragDrop::dataFileGoneAtPrint()
{
    World world;
    world.addPerson(kAcme, QStringLiteral("Abel"));
    frmDragDrop* w = world.show(2, kAcme);
    dragTo(w, 1, {700, 1100});
    // The file is removed after the board has read it, so Print cannot reach it.
    QVERIFY(QFile::remove(world.file));
    w->cmdPrint->click();
    QCOMPARE(world.env.ui->texts(),
             QStringList({QStringLiteral("The box marks could not be stored: The data file %1 can't be found.")
                              .arg(world.file)}));
    // The board stays with E's total still 1, and no dialog loads.
    QCOMPARE(world.board(), w);
    QCOMPARE(w->Total[0]->text(), QStringLiteral("1"));
    QCOMPARE(gSeen.loads, 0);
}

void TestDragDrop::unreadableFileOpensNoBoard()
{
    World world;
    world.addPerson(kAcme, QStringLiteral("Abel"));
    const QString gone = world.env.path(QStringLiteral("Gone.mdb"));
    // The links now name Gone.mdb, which is never created, so reading the people fails.
    QVERIFY(Database::writeLinks(gone).isEmpty());
    Global::request.gChooserId = 1;
    // show returns null: the board is not loaded, one message gives the reason, and the request
    // fields, chooser included, go back to 0.
    QVERIFY(!world.show(2, kAcme));
    QCOMPARE(world.env.ui->texts(),
             QStringList({QStringLiteral("The people for the board could not be read: The data file %1 can't be found.")
                              .arg(gone)}));
    QVERIFY(!world.nav().isLoaded(QStringLiteral("frmDragDrop")));
    QCOMPARE(Global::request.gAudience, 0);
    QCOMPARE(Global::request.gBatchKind, 0);
    QCOMPARE(Global::request.gChooserId, 0);
}

void TestDragDrop::emptyBoardHandsOver()
{
    World world;
    const qint64 abel = world.addPerson(kAcme, QStringLiteral("Abel"), QStringLiteral("ESTJ"), {}, QStringLiteral("F"),
                                        {{"Field6", "E"}});
    frmDragDrop* w = world.show(7); // nobody ticked
    QVERIFY(w);
    // An empty board still shows all eight counts at " 0" and totals at "0".
    QCOMPARE(w->board().labelCount(), 0);
    QCOMPARE(counts(w), QStringList(8, QStringLiteral(" 0")));
    QCOMPARE(totals(w), QStringList(8, QStringLiteral("0")));
    // On an empty board Alignment leaves it centred, while a letter button still turns red.
    w->cmdAlignment->click();
    QVERIFY(!w->board().leftJustified());
    w->SSCommand1[4]->click();
    QCOMPARE(w->SSCommand1[4]->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    // Print with no labels still hands over with audience 7, and marks Abel "X" though he was
    // never on the board.
    w->cmdPrint->click();
    QVERIFY(!world.board());
    QCOMPARE(gSeen.loads, 1);
    QCOMPARE(gSeen.batchKind, 8);
    QCOMPARE(gSeen.audience, 7);
    QCOMPARE(world.mark(abel), QStringLiteral("X"));
}

// QTEST_MAIN builds the application and runs each private slot in turn. Each _data slot feeds its
// rows to the test of the same name.
QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
