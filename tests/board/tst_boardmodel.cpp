// The grouping board's rules without a window: label captions, letter
// counts, the box test, label places, who is shown, the box totals through
// presses, drops and give-backs, and a person read from a row.
#include "board/BoardModel.h"

#include <QFontMetricsF>
#include <QSqlDatabase>
#include <QtTest>

using namespace Board;

namespace {

// A person from the record's texts: letters "ESTJ"-style per dichotomy
// (a QVariant() for an empty column) and scores.
Person person(const QVariantList& letters, const QVariantList& scores, const QString& last = QStringLiteral("Lane"),
              const QVariant& gender = QStringLiteral("F"), qint64 id = 1)
{
    // Copies the first four entries of each list into fixed arrays. QVariantList::value returns a
    // null QVariant past the end, so a shorter list, or an empty one, pads the remaining
    // dichotomies with nulls; for example {"E"} gives E, null, null, null.
    std::array<QVariant, 4> l;
    std::array<QVariant, 4> s;
    for (size_t d = 0; d < 4; ++d) {
        l[d] = letters.value(static_cast<int>(d));
        s[d] = scores.value(static_cast<int>(d));
    }
    // The id defaults to 1 unless a test needs distinct ids, as the placed-marks checks do.
    return makePerson(id, l, s, last, gender);
}

// Every flag on means no letter button is off. The captions test indexes these flags by a letter's
// place in "ESTJINFP".
LetterFlags allShown()
{
    LetterFlags f;
    f.fill(true);
    return f;
}

// A null QVariant, used as the value of a NULL column in letters, scores and ticks.
const QVariant kNull;

// The boxes' totals recounted from the labels' corners.
std::array<int, kBoxCount> recount(const BoardModel& b)
{
    // Recounts from scratch: each label whose corner BoxAt places in a box adds one to that box.
    // Labels are numbered from 1 to labelCount(). This is the reference that the model's running
    // totals must match after every step.
    std::array<int, kBoxCount> n{};
    for (int k = 1; k <= b.labelCount(); ++k)
        if (const auto box = BoxAt(b.place(k).x(), b.place(k).y()))
            ++n[static_cast<size_t>(*box)];
    return n;
}

std::array<int, kBoxCount> totals(const BoardModel& b)
{
    // Reads the totals the model keeps itself, in box order, to compare with recount().
    std::array<int, kBoxCount> n{};
    for (int i = 0; i < kBoxCount; ++i)
        n[static_cast<size_t>(i)] = b.boxTotal(i);
    return n;
}

// A point inside box `box`, `dx`, `dy` twips from its corner.
QPointF inBox(int box, double dx = 100, double dy = 100)
{
    // With the defaults the corner lands 100 twips right of and below the box's own corner.
    return {boxLeft(box) + dx, boxTop(box) + dy};
}

} // namespace

// Exercises BoardModel and the free caption, geometry and visibility functions directly, with no
// widget created.
class TestBoardModel : public QObject {
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
    void fittedCaptions_data();
    void fittedCaptions();
    void bareLetterForZeroAndEmptyScore_data();
    void bareLetterForZeroAndEmptyScore();
    void genderColour_data();
    void genderColour();
    void countTexts_data();
    void countTexts();
    void letterCounts();
    void boxAt_data();
    void boxAt();
    void boxGeometry();
    void labelPlaces();
    void labelsInList_data();
    void labelsInList();
    void shownOnBoard_data();
    void shownOnBoard();
    void ticksOnlyWhereTheyCount();
    void readPersonAsMakePerson_data();
    void readPersonAsMakePerson();
    void totalsFollowTheDrags_data();
    void totalsFollowTheDrags();
    void dropPutsTheCornerAtPointerLessGrab();
    void dropsLieWhollyInOrOut_data();
    void dropsLieWhollyInOrOut();
    void onlyOneDragAtATime();
    void hideThenShowRestoresCaptions();
    void alignment();
    void placedMarks();
};

// How a caption is built, as the rows show. E S T J sit before the name and I N F P after it. Each
// side has four slots joined by single blanks, and an absent or hidden letter leaves its slot
// empty. " - " separates the name from a side only when that side shows a letter. A zero, empty or
// null score leaves the bare letter, and a negative score follows its letter with no blank. For
// example, ENFP with scores 3, 19, 9, 27 gives "E 3" plus three blanks, then " - Lane - ", then "
// N 19 F 9 P 27".
void TestBoardModel::captions_data()
{
    QTest::addColumn<QVariantList>("letters");
    QTest::addColumn<QVariantList>("scores");
    QTest::addColumn<QString>("hidden"); // letters whose buttons are off
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("caption");

    // Upper case only counts: "e", "t", "p", "EI", "S " and the empty text give no letter in the
    // rows below.
    const QVariantList estj = {"E", "S", "T", "J"};
    QTest::newRow("ESTJ") << estj << QVariantList{21, 5, 0, 9} << "" << "Lane" << "E 21 S 5 T J 9 - Lane   ";
    QTest::newRow("INFP") << QVariantList{"I", "N", "F", "P"} << QVariantList{15, 33, 1, 11} << "" << "Lane"
                          << "   Lane - I 15 N 33 F 1 P 11";
    QTest::newRow("ENFP") << QVariantList{"E", "N", "F", "P"} << QVariantList{3, 19, 9, 27} << "" << "Lane"
                          << "E 3    - Lane -  N 19 F 9 P 27";
    QTest::newRow("all hidden") << estj << QVariantList{21, 5, 0, 9} << "ESTJINFP" << "Lane" << "   Lane   ";
    QTest::newRow("E hidden") << estj << QVariantList{21, 5, 0, 9} << "E" << "Lane" << " S 5 T J 9 - Lane   ";
    QTest::newRow("E S T J hidden") << estj << QVariantList{21, 5, 0, 9} << "ESTJ" << "Lane" << "   Lane   ";
    QTest::newRow("I hidden, ESTJ unchanged") << estj << QVariantList{21, 5, 0, 9} << "INFP" << "Lane"
                                              << "E 21 S 5 T J 9 - Lane   ";
    QTest::newRow("negative scores") << QVariantList{"E", "N", "T", "P"} << QVariantList{-21, -5, 7, -1} << ""
                                     << "Lane" << "E-21  T 7  - Lane -  N-5  P-1";
    QTest::newRow("lower case letters") << QVariantList{"e", "S", "t", "p"} << QVariantList{21, 5, 3, 9} << ""
                                        << "Lane" << " S 5   - Lane   ";
    QTest::newRow("empty letters") << QVariantList{kNull, "", "F", kNull} << QVariantList{21, 5, 3, 9} << ""
                                   << "Lane" << "   Lane -   F 3 ";
    QTest::newRow("two letters in one column") << QVariantList{"EI", "S ", "T", "J"} << QVariantList{1, 1, 1, 1}
                                               << "" << "Lane" << "  T 1 J 1 - Lane   ";
    QTest::newRow("no letters at all") << QVariantList{} << QVariantList{} << "" << "Lane" << "   Lane   ";
    QTest::newRow("empty last name") << estj << QVariantList{21, 5, 0, 9} << "" << "" << "E 21 S 5 T J 9 -    ";
    QTest::newRow("scores as text") << estj << QVariantList{"21", "", "0", "9"} << "" << "Lane"
                                    << "E 21 S T J 9 - Lane   ";
}

// Each letter in `hidden` switches off the flag at that letter's place in "ESTJINFP". Hiding I N F
// P therefore leaves an ESTJ caption unchanged.
void TestBoardModel::captions()
{
    QFETCH(QVariantList, letters);
    QFETCH(QVariantList, scores);
    QFETCH(QString, hidden);
    QFETCH(QString, lastName);
    QFETCH(QString, caption);
    LetterFlags show = allShown();
    for (const QChar c : hidden)
        show[static_cast<size_t>(QStringLiteral("ESTJINFP").indexOf(c))] = false;
    QCOMPARE(LabelCaption(person(letters, scores, lastName), show), caption);
}

// A caption in its fixed label: every shown letter with its score stays
// whole; the name is shortened with an ellipsis, and the face made smaller
// only where not even the name's first letter would fit.
void TestBoardModel::fittedCaptions_data()
{
    QTest::addColumn<QVariantList>("letters");
    QTest::addColumn<QVariantList>("scores");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<double>("width"); // pixels
    QTest::addColumn<QString>("name"); // "whole", "shortened"
    QTest::addColumn<bool>("smallerFace");

    // The same letters and scores in most rows, so only the name length and the room change from
    // row to row.
    const QVariantList intp = {"I", "N", "T", "P"};
    const QVariantList scores = {17, 22, 20, 14};
    // The label's room: 200 pixels less its border and margins.
    constexpr double label = 196;
    QTest::newRow("a name that fits") << intp << scores << "Lane" << label << "whole" << false;
    QTest::newRow("a long name") << intp << scores << "D'Aubigné-Lefèvre von Hohenzollern-Sigmaringen" << label
                                 << "shortened" << false;
    QTest::newRow("a long name, every letter hidden") << QVariantList{} << QVariantList{}
                                                       << QString(80, QLatin1Char('W')) << label << "shortened" << false;
    QTest::newRow("letters on both sides") << QVariantList{"E", "N", "T", "P"} << QVariantList{-21, -35, 7, -19}
                                           << "Montgomery-Featherstonehaugh" << label << "shortened" << false;
    QTest::newRow("a narrow label: a smaller face") << intp << scores << "D'Aubigné-Lefèvre" << 110.0 << "shortened"
                                                    << true;
    QTest::newRow("an empty name") << intp << scores << "" << label << "whole" << false;
}

void TestBoardModel::fittedCaptions()
{
    QFETCH(QVariantList, letters);
    QFETCH(QVariantList, scores);
    QFETCH(QString, lastName);
    QFETCH(double, width);
    QFETCH(QString, name);
    QFETCH(bool, smallerFace);
    // An 8.25-point sans face. The assertions work from whatever size it resolves to, so they do
    // not depend on one exact font file.
    QFont face(QStringLiteral("Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    face.setPointSizeF(8.25);
    const Person p = person(letters, scores, lastName);
    const CaptionParts parts = LabelCaptionParts(p, allShown());
    // The three parts joined must be exactly the unfitted caption, so fitting can only shorten the
    // name and never alter the letters.
    QCOMPARE(parts.before + parts.name + parts.after, LabelCaption(p, allShown()));

    const FittedCaption c = FitCaption(parts, face, width);
    // Measured with the font FitCaption chose, which may be smaller than `face`.
    QVERIFY2(QFontMetricsF(c.font).horizontalAdvance(c.text) <= width, qPrintable(c.text));
    QVERIFY2(c.text.startsWith(parts.before) && c.text.endsWith(parts.after), qPrintable(c.text));
    // The shown name is whatever lies between the unchanged letter parts.
    const QString shown = c.text.mid(parts.before.size(), c.text.size() - parts.before.size() - parts.after.size());
    if (name == QLatin1String("whole")) {
        QCOMPARE(shown, lastName);
    } else {
        // A shortened name ends in U+2026 and keeps at least one leading character of the real
        // name. For example "D'Aubigné-Lefèvre" may become "D'Aub…", but never a bare "…".
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.size() >= 2 && lastName.startsWith(shown.chopped(1)), qPrintable(shown));
    }
    // A smaller face is expected only in the narrow-label row, and it may never fall below
    // kSmallestCaptionFace times the starting size.
    QCOMPARE(c.font.pointSizeF() < face.pointSizeF(), smallerFace);
    QVERIFY(c.font.pointSizeF() >= face.pointSizeF() * kSmallestCaptionFace);
}

void TestBoardModel::bareLetterForZeroAndEmptyScore_data()
{
    // One row per box, named by its letter. Box b's expected caption shows only that letter, bare,
    // in its own slot.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("caption");
    const char* const captions[kBoxCount] = {"E    - Lane   ", " S   - Lane   ", "  T  - Lane   ",
                                             "   J - Lane   ", "   Lane - I   ", "   Lane -  N  ",
                                             "   Lane -   F ", "   Lane -    P"};
    for (int b = 0; b < kBoxCount; ++b)
        QTest::newRow(qPrintable(QString(boxLetter(b)))) << b << QString::fromLatin1(captions[b]);
}

void TestBoardModel::bareLetterForZeroAndEmptyScore()
{
    QFETCH(int, box);
    QFETCH(QString, caption);
    // Zero, null and an empty text must each give the bare letter. The other dichotomies have
    // score 7 but null letters, so they stay empty slots.
    for (const QVariant& score : {QVariant(0), kNull, QVariant(QString())}) {
        QVariantList letters = {kNull, kNull, kNull, kNull};
        QVariantList scores = {7, 7, 7, 7};
        // Boxes b and b + 4 share a dichotomy; for example E (0) and I (4) both map to the first
        // column.
        letters[dichotomyOf(box)] = QString(boxLetter(box));
        scores[dichotomyOf(box)] = score;
        QCOMPARE(LabelCaption(person(letters, scores), allShown()), caption);
    }
}

void TestBoardModel::genderColour_data()
{
    // Only the exact text "M" marks a man. Lower case, a trailing blank, an empty text and null
    // all count as not male.
    QTest::addColumn<QVariant>("gender");
    QTest::addColumn<bool>("male");
    QTest::newRow("M") << QVariant("M") << true;
    QTest::newRow("F") << QVariant("F") << false;
    QTest::newRow("m") << QVariant("m") << false;
    QTest::newRow("empty") << QVariant("") << false;
    QTest::newRow("null") << kNull << false;
    QTest::newRow("M and a blank") << QVariant("M ") << false;
}

void TestBoardModel::genderColour()
{
    QFETCH(QVariant, gender);
    QFETCH(bool, male);
    QCOMPARE(person({}, {}, QStringLiteral("Lane"), gender).male, male);
}

void TestBoardModel::countTexts_data()
{
    // The rows show CountText always keeping at most three characters. Below 100 it is a blank and
    // the number (" 7", " 12"); from 100 it is the last three digits (1234 gives "234", 100000
    // gives "000").
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << " 0";
    QTest::newRow("7") << 7 << " 7";
    QTest::newRow("12") << 12 << " 12";
    QTest::newRow("123") << 123 << "123";
    QTest::newRow("1234") << 1234 << "234";
    QTest::newRow("100000") << 100000 << "000";
}

void TestBoardModel::countTexts()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(CountText(n), text);
}

void TestBoardModel::letterCounts()
{
    // Expected counts in box order E S T J I N F P. The third person's lower case "e" and "n",
    // null and empty letters add nothing, so E is 2 (persons 1 and 4) and N is 1 (person 4 only).
    BoardModel b;
    b.addLabel(person({"E", "S", "T", "J"}, {}));
    b.addLabel(person({"I", "S", "F", "J"}, {}));
    b.addLabel(person({"e", "n", kNull, ""}, {}));     // counts for no letter
    b.addLabel(person({"E", "N", "F", "P"}, {}));
    const int expected[kBoxCount] = {2, 2, 1, 2, 1, 1, 2, 1};
    for (int i = 0; i < kBoxCount; ++i)
        QCOMPARE(b.letterCount(i), expected[i]);
    // Hiding a letter leaves its count.
    b.toggleLetter(0);
    // Toggling and then redrawing is the same pair the other tests use to hide a letter.
    b.drawCaptions();
    QCOMPARE(b.letterCount(0), 2);
}

void TestBoardModel::boxAt_data()
{
    // Coordinates are in twips and name a label's corner. Box E spans 600..4440 across and
    // 1000..3000 down, both edges inclusive. Rows start at 1000, 3100, 5200 and 7300, and the
    // second column starts at 5200, so 3001..3099 and 4441..5199 are gaps. J's lower edge is 7300
    // + 2000 = 9300, and P's far corner is (9040, 9300).
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("box"); // -1 none
    QTest::newRow("E top-left corner") << 600.0 << 1000.0 << 0;
    QTest::newRow("E lower edge at 3000") << 600.0 << 3000.0 << 0;
    QTest::newRow("E right edge at 4440") << 4440.0 << 3000.0 << 0;
    QTest::newRow("gap between rows") << 600.0 << 3050.0 << -1;
    QTest::newRow("S top") << 600.0 << 3100.0 << 1;
    QTest::newRow("T middle") << 2000.0 << 6000.0 << 2;
    QTest::newRow("J lower edge") << 600.0 << 9300.0 << 3;
    QTest::newRow("below J") << 600.0 << 9301.0 << -1;
    QTest::newRow("gap between columns") << 4441.0 << 1500.0 << -1;
    QTest::newRow("gap just before I") << 5199.0 << 1500.0 << -1;
    QTest::newRow("I corner") << 5200.0 << 1000.0 << 4;
    QTest::newRow("N") << 6000.0 << 4000.0 << 5;
    QTest::newRow("F") << 9040.0 << 5200.0 << 6;
    QTest::newRow("P far corner") << 9040.0 << 9300.0 << 7;
    QTest::newRow("right of P") << 9041.0 << 9300.0 << -1;
    QTest::newRow("left of E") << 599.0 << 1500.0 << -1;
    QTest::newRow("above E") << 600.0 << 999.0 << -1;
    QTest::newRow("the list") << 9200.0 << 260.0 << -1;
    QTest::newRow("negative") << -100.0 << -100.0 << -1;
}

void TestBoardModel::boxAt()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(int, box);
    // value_or(-1) lets a point outside every box compare equal to the -1 rows.
    QCOMPARE(BoxAt(left, top).value_or(-1), box);
}

void TestBoardModel::boxGeometry()
{
    // RowTop is indexed from 1 and steps 2100 twips per row: 1000, 3100, 5200, 7300.
    for (int row = 1; row <= 4; ++row)
        QCOMPARE(RowTop(row), QList<int>({1000, 3100, 5200, 7300}).at(row - 1));
    QCOMPARE(boxLeft(static_cast<int>(BoardBox::J)), 600.0);
    QCOMPARE(boxTop(static_cast<int>(BoardBox::J)), 7300.0);
    QCOMPARE(boxLeft(static_cast<int>(BoardBox::N)), 5200.0);
    QCOMPARE(boxTop(static_cast<int>(BoardBox::N)), 3100.0);
    // The database column names for a box's dichotomy and for its score.
    QCOMPARE(dichotomyColumn(dichotomyOf(static_cast<int>(BoardBox::F))), QStringLiteral("TF"));
    QCOMPARE(scoreColumn(dichotomyOf(static_cast<int>(BoardBox::P))), QStringLiteral("JPSCORE"));
}

void TestBoardModel::labelPlaces()
{
    // List places: labels 1..40 stand at x 9200 with y = k × 260; from label 41 on, x is 12300 and
    // y = (k − 40) × 260, so label 81 is at 41 × 260 = 10660. The second column has no fixed end.
    QCOMPARE(LabelPlace(1), QPointF(9200, 260));
    QCOMPARE(LabelPlace(40), QPointF(9200, 10400));
    QCOMPARE(LabelPlace(41), QPointF(12300, 260));
    QCOMPARE(LabelPlace(81), QPointF(12300, 10660));
    BoardModel b;
    for (int k = 0; k < 41; ++k)
        b.addLabel(person({"E"}, {}));
    // Added labels take the same list places as LabelPlace gives for their number.
    QCOMPARE(b.place(40), QPointF(9200, 10400));
    QCOMPARE(b.place(41), QPointF(12300, 260));
    // Every label starts in the list, in no box.
    for (int i = 0; i < kBoxCount; ++i)
        QCOMPARE(b.boxTotal(i), 0);
}

void TestBoardModel::labelsInList_data()
{
    // Results are pairs (first, last) of runs of label numbers. Label edges count as touching:
    // label 2 covers y 520..775 and label 3 starts at 780, so an area from 775 to 785 meets both.
    // The gap 516..519 lies between label 1's bottom (515) and label 2's top.
    QTest::addColumn<QRectF>("area"); // twips
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("runs"); // first, last, ...
    // Label k of the first column stands at 9200, k x 260, 3000 by 255;
    // label 40 + j of the second at 12300, j x 260.
    QTest::newRow("the boxes only") << QRectF(0, 0, 9000, 10000) << 100 << QList<int>{};
    QTest::newRow("first column, top") << QRectF(9000, 0, 1000, 600) << 100 << QList<int>{1, 2};
    QTest::newRow("lower edge of label 2") << QRectF(9000, 775, 1000, 10) << 100 << QList<int>{2, 3};
    QTest::newRow("down to the top of label 3") << QRectF(9000, 776, 1000, 4) << 100 << QList<int>{3, 3};
    QTest::newRow("a gap between labels") << QRectF(9000, 516, 1000, 3) << 100 << QList<int>{};
    QTest::newRow("both columns") << QRectF(0, 0, 20000, 1000) << 100 << QList<int>{1, 3, 41, 43};
    QTest::newRow("fewer than a column") << QRectF(0, 0, 20000, 100000) << 7 << QList<int>{1, 7};
    // Label 40 + j stands at y = j × 260. The area 260000..261000 meets j = 1000..1003 (1003 × 260
    // = 260780, while 1004 starts at 261040), that is labels 1040..1043.
    QTest::newRow("second column far down") << QRectF(12000, 260000, 5000, 1000) << 100000
                                            << QList<int>{1040, 1043};
    QTest::newRow("beyond the last") << QRectF(12000, 260000, 5000, 1000) << 1000 << QList<int>{};
    // The first column ends at 9200 + 3000 = 12200, inclusive. The second starts at 12300, so
    // 12201..12299 meets no label.
    QTest::newRow("right edge of the first column") << QRectF(12200, 0, 50, 300) << 100 << QList<int>{1, 1};
    QTest::newRow("between the columns") << QRectF(12201, 0, 98, 300) << 100 << QList<int>{};
    QTest::newRow("no labels") << QRectF(0, 0, 20000, 20000) << 0 << QList<int>{};
}

void TestBoardModel::labelsInList()
{
    QFETCH(QRectF, area);
    QFETCH(int, count);
    QFETCH(QList<int>, runs);
    QList<int> got;
    for (const auto& [first, last] : LabelsInList(area, count))
        got << first << last;
    QCOMPARE(got, runs);
    // Every label of the runs meets the area, and none outside them does.
    for (int k = 1; k <= std::min(count, 2000); ++k) {
        const QRectF r(LabelPlace(k), QSizeF(kLabelWidth, kLabelHeight));
        const bool meets = r.left() <= area.right() && r.right() >= area.left() && r.top() <= area.bottom()
                        && r.bottom() >= area.top();
        bool listed = false;
        for (int i = 0; i + 1 < got.size(); i += 2)
            listed = listed || (k >= got[i] && k <= got[i + 1]);
        QCOMPARE(listed, meets);
    }
}

void TestBoardModel::shownOnBoard_data()
{
    // Going by the rows: audiences 2 and 4 show everyone whatever the ticks. Audience 6 goes by
    // the group tick, where any non-zero value including -1 counts and null does not. Audience 7
    // goes by the individual tick. Audiences 3 and 0 show no one.
    QTest::addColumn<int>("audience");
    QTest::addColumn<QVariant>("printGroup");
    QTest::addColumn<QVariant>("printIndividual");
    QTest::addColumn<bool>("shown");
    QTest::newRow("group, no ticks") << 2 << QVariant(0) << QVariant(0) << true;
    QTest::newRow("everyone, null ticks") << 4 << kNull << kNull << true;
    QTest::newRow("chosen groups, ticked") << 6 << QVariant(1) << QVariant(0) << true;
    QTest::newRow("chosen groups, -1") << 6 << QVariant(-1) << QVariant(0) << true;
    QTest::newRow("chosen groups, not ticked") << 6 << QVariant(0) << QVariant(1) << false;
    QTest::newRow("chosen groups, null") << 6 << kNull << QVariant(1) << false;
    QTest::newRow("chosen people, ticked") << 7 << QVariant(0) << QVariant(1) << true;
    QTest::newRow("chosen people, not ticked") << 7 << QVariant(1) << QVariant(0) << false;
    QTest::newRow("chosen people, null") << 7 << QVariant(1) << kNull << false;
    QTest::newRow("company") << 3 << QVariant(1) << QVariant(1) << false;
    QTest::newRow("none") << 0 << QVariant(1) << QVariant(1) << false;
}

void TestBoardModel::shownOnBoard()
{
    QFETCH(int, audience);
    QFETCH(QVariant, printGroup);
    QFETCH(QVariant, printIndividual);
    QFETCH(bool, shown);
    QCOMPARE(ShownOnBoard(audience, printGroup, printIndividual), shown);
}

// The board reads the ticks only for the audiences that go by them.
void TestBoardModel::ticksOnlyWhereTheyCount()
{
    const QList<QVariant> ticks = {kNull, QVariant(0), QVariant(1)};
    // An audience goes by the ticks exactly when some combination of null, 0 and 1 changes the
    // answer from the all-null one. For example, audience 6 with a group tick of 1 is shown, and
    // with nulls is not.
    for (int audience = 0; audience <= 8; ++audience) {
        bool differs = false;
        for (const QVariant& g : ticks)
            for (const QVariant& i : ticks)
                differs = differs || ShownOnBoard(audience, g, i) != ShownOnBoard(audience, kNull, kNull);
        QCOMPARE(ShownByTicks(audience), differs);
    }
}

void TestBoardModel::readPersonAsMakePerson_data()
{
    // The row's select list: the key, the letters EI SN TF JP, their
    // scores, the last name and the gender (personColumns()'s order).
    QTest::addColumn<QString>("row");
    // Every row yields one person record after the leading 'before' column. The later rows put
    // numbers, reals, blobs and odd texts where texts or whole numbers are expected.
    QTest::newRow("texts and whole numbers") << "7, 'E', 'N', 'T', 'P', 21, -5, 0, 9, 'Lane', 'M'";
    QTest::newRow("the other poles") << "8, 'I', 'S', 'F', 'J', 1, 2, 3, 4, 'Moss', 'F'";
    QTest::newRow("nulls") << "9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL";
    QTest::newRow("lower case and blanks") << "10, 'e', ' I', 'T ', '', 1, 1, 1, 1, '', 'm'";
    QTest::newRow("two letters, non-ASCII") << "11, 'EI', 'É', 'Ṫ', 'PP', 1, 1, 1, 1, 'Ünal', 'M '";
    QTest::newRow("blobs") << "12, x'45', x'53', x'46', x'50', x'3132', x'2d33', 5, 6, x'4c616e65', x'4d'";
    QTest::newRow("numbers for texts") << "13, 1, 2.5, 0, -1, 1, 2, 3, 4, 42, 1";
    QTest::newRow("scores of other kinds") << "14, 'E', 'S', 'T', 'J', 2.5, 3.5, -2.5, '17', 'Lane', 'F'";
    QTest::newRow("scores as odd texts") << "15, 'E', 'S', 'T', 'J', ' 12abc', '', 'x', '1e2', 'Lane', 'F'";
    QTest::newRow("last names of other kinds") << "16, 'E', 'S', 'T', 'J', 1, 1, 1, 1, 1.5, 'M'";
    QTest::newRow("a large real last name") << "17, 'E', 'S', 'T', 'J', 1, 1, 1, 1, 1e20, 'M'";
}

// Reading a person straight from the row gives what makePerson gives over
// the row's values, whatever kind of value each column holds.
void TestBoardModel::readPersonAsMakePerson()
{
    QFETCH(QString, row);
    // A named in-memory SQLite connection, so nothing on disk is touched. Each data row adds it
    // and removes it again under the same name.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("readPerson"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    int rows = 0;
    // The extra leading 'before' column shifts the person's columns to start at index 1, which
    // checks that readPerson honours its start column. Key is 1, letters 2..5, scores 6..9, last
    // name 10, gender 11.
    QVERIFY(Database::forEachRow(db, QStringLiteral("SELECT 'before', ") + row, {}, [&](const Database::RowCursor& r) {
        ++rows;
        std::array<QVariant, 4> letters;
        std::array<QVariant, 4> scores;
        for (int d = 0; d < 4; ++d) {
            letters[static_cast<size_t>(d)] = r.value(2 + d);
            scores[static_cast<size_t>(d)] = r.value(6 + d);
        }
        // The reference: makePerson over the raw column values, each keeping whatever type SQLite
        // returned.
        const Person want = makePerson(r.value(1).toLongLong(), letters, scores, r.value(10), r.value(11));
        const Person got = readPerson(r, 1);
        // QCOMPARE returns from the enclosing function on failure. Wrapping the comparisons in a
        // void lambda keeps that return out of the bool-returning row callback.
        [&] {
            QCOMPARE(got.partId, want.partId);
            QCOMPARE(got.pole, want.pole);
            QCOMPARE(got.score, want.score);
            QCOMPARE(got.lastName, want.lastName);
            QCOMPARE(got.male, want.male);
            // The captions are compared as well, so two persons that differ only in how a score is
            // held would still have to read the same on the board.
            QCOMPARE(LabelCaption(got, allShown()), LabelCaption(want, allShown()));
        }();
        return true;
    }));
    // Exactly one row must reach the callback.
    QCOMPARE(rows, 1);
    // The handle is closed and released before removeDatabase; Qt expects no QSqlDatabase to refer
    // to a connection when it is removed.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("readPerson"));
}

void TestBoardModel::totalsFollowTheDrags_data()
{
    // Each step: label, then a drop box (0..7), -1 for a drop outside every
    // box, -2 for a drag that ends elsewhere (given back), -3 for a click
    // (dropped where it was pressed).
    QTest::addColumn<QList<QPoint>>("steps");
    QTest::addColumn<QList<int>>("expected");
    // Worked through, the table of drags ends with label 1 in S, 2 given back to F, 3 in the list,
    // 4 in P, 5 clicked in place in E and 6 in T. That gives totals 1, 1, 1, 0, 0, 0, 1, 1.
    QTest::newRow("into N") << QList<QPoint>{{1, 5}} << QList<int>{0, 0, 0, 0, 0, 1, 0, 0};
    QTest::newRow("S to N") << QList<QPoint>{{1, 1}, {1, 5}} << QList<int>{0, 0, 0, 0, 0, 1, 0, 0};
    QTest::newRow("given back from S") << QList<QPoint>{{1, 1}, {1, -2}} << QList<int>{0, 1, 0, 0, 0, 0, 0, 0};
    QTest::newRow("click in a box") << QList<QPoint>{{2, 3}, {2, -3}} << QList<int>{0, 0, 0, 1, 0, 0, 0, 0};
    QTest::newRow("click in the list") << QList<QPoint>{{2, -3}} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("N and back to the list") << QList<QPoint>{{1, 5}, {1, -1}} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("a table of drags")
        << QList<QPoint>{{1, 0}, {2, 0}, {3, 4}, {4, 7}, {2, 6}, {1, -2}, {3, -1}, {5, 0}, {5, -3}, {4, 7}, {6, 2},
                         {6, 2}, {1, 1}, {2, -2}}
        << QList<int>{1, 1, 1, 0, 0, 0, 1, 1};
}

void TestBoardModel::totalsFollowTheDrags()
{
    QFETCH(QList<QPoint>, steps);
    QFETCH(QList<int>, expected);
    BoardModel b;
    // Six labels with the same letters. The test is about where each lies, not what it reads.
    for (int k = 0; k < 6; ++k)
        b.addLabel(person({"E", "S", "T", "J"}, {}));
    int n = 0;
    for (const QPoint& s : steps) {
        const int k = s.x();
        // Every drop point is the wanted corner plus this grab offset, so the label's corner lands
        // exactly where each case intends.
        const QPointF grab(1500, 120);
        b.press(k, grab.x(), grab.y());
        // A press starts a drag of that label; dragged() is 0 when none is under way.
        QCOMPARE(b.dragged(), k);
        switch (s.y()) {
        // Corner at (300, 300): the label spans 300..3300 by 300..555 and so lies wholly above and
        // left of E. It counts for no box and stays there.
        case -1: b.drop(300 + grab.x(), 300 + grab.y()); break;
        case -2: b.giveBack(); break;
        case -3: {
            // The label's current corner plus the grab: dropped where it was pressed.
            const QPointF p = b.place(k) + grab;
            b.drop(p.x(), p.y());
            break;
        }
        default: {
            // Each step nudges the corner 40 × n and 30 × n twips further into the box (step 0
            // gives 100, 100 from the corner), so repeated drops into one box land at different
            // places.
            const QPointF p = inBox(s.y(), 40.0 * n, 30.0 * n) + grab;
            b.drop(p.x(), p.y());
        }
        }
        QCOMPARE(b.dragged(), 0);
        // The running totals must equal a recount after every single step, not only at the end.
        QCOMPARE(totals(b), recount(b));
        ++n;
    }
    for (int i = 0; i < kBoxCount; ++i)
        QCOMPARE(b.boxTotal(i), expected.at(i));
}

void TestBoardModel::dropPutsTheCornerAtPointerLessGrab()
{
    BoardModel b;
    b.addLabel(person({"E"}, {}));
    // Press and drop use the same grab, so the drop at (600 + 1234.5, 1000 + 100) puts the corner
    // exactly on E's corner.
    b.press(1, 1234.5, 100.4); // the grab's Y to a whole twip
    QCOMPARE(b.grab(), QPointF(1234.5, 100));
    QCOMPARE(b.boxTotal(0), 0);
    b.drop(600 + 1234.5, 1000 + 100);
    QCOMPARE(b.place(1), QPointF(600, 1000));
    QCOMPARE(b.boxTotal(0), 1);
    // Taken out of its box at the press, back in at the give-back.
    b.press(1, 10, 10);
    QCOMPARE(b.boxTotal(0), 0);
    b.giveBack();
    QCOMPARE(b.boxTotal(0), 1);
    QCOMPARE(b.place(1), QPointF(600, 1000));
    // A corner in E whose label would reach into I counts for E only, and
    // the label is moved wholly into E.
    b.press(1, 0, 0);
    // Corner (4400, 1500) lies in E, but a 3000-twip label would reach 7400. It is pulled left
    // until its right edge meets E's at 4440, giving 1440.
    b.drop(4400, 1500);
    QCOMPARE(b.boxTotal(0), 1);
    QCOMPARE(b.boxTotal(4), 0);
    QCOMPARE(b.place(1), QPointF(1440, 1500));
    // Most of the label over E, the corner left of it: it counts for no
    // box, so it goes back where it was.
    b.press(1, 0, 0);
    // The label would span 500..3500, mostly over E. Its corner is in no box, so the drop is
    // refused and the box total stays as it was.
    b.drop(500, 1500);
    QCOMPARE(b.boxTotal(0), 1);
    QCOMPARE(b.place(1), QPointF(1440, 1500));
}

void TestBoardModel::dropsLieWhollyInOrOut_data()
{
    // The label starts in the list (from -1) or in a box; it is dropped
    // with its corner at `corner`. `box`: the box it counts for after the
    // drop (-1 none); `place`: where its corner then is.
    QTest::addColumn<int>("from");
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<int>("box");
    QTest::addColumn<QPointF>("place");
    // A refused drop from the list returns label 1 to its list place, LabelPlace(1).
    const QPointF list = LabelPlace(1);
    // The setup drop always lands the label here in S, so `from` is 1 in every row that starts
    // from a box.
    const QPointF inS(700, 3200);
    // E: 600..4440 by 1000..2995 as drawn, its corner counted down to 3000.
    QTest::newRow("E, well inside") << -1 << QPointF(700, 1100) << 0 << QPointF(700, 1100);
    QTest::newRow("E, left edge, corner on it") << -1 << QPointF(600, 1500) << 0 << QPointF(600, 1500);
    QTest::newRow("E, left edge, corner a twip out") << -1 << QPointF(599, 1500) << -1 << list;
    QTest::newRow("E, left, label still over it") << -1 << QPointF(-2000, 1500) << -1 << list;
    QTest::newRow("E, left, label touching it") << -1 << QPointF(-2400, 1500) << -1 << list;
    QTest::newRow("E, left, wholly beside it") << -1 << QPointF(-2401, 1500) << -1 << QPointF(-2401, 1500);
    QTest::newRow("E, top edge, corner on it") << -1 << QPointF(1000, 1000) << 0 << QPointF(1000, 1000);
    QTest::newRow("E, top edge, corner a twip above") << -1 << QPointF(1000, 999) << -1 << list;
    QTest::newRow("E, above, label touching it") << -1 << QPointF(1000, 745) << -1 << list;
    QTest::newRow("E, above, wholly") << -1 << QPointF(1000, 744) << -1 << QPointF(1000, 744);
    QTest::newRow("E, right part, moved in") << -1 << QPointF(2000, 1500) << 0 << QPointF(1440, 1500);
    QTest::newRow("E, right edge, corner on it") << -1 << QPointF(4440, 1500) << 0 << QPointF(1440, 1500);
    QTest::newRow("E, right edge, corner a twip out") << -1 << QPointF(4441, 1500) << -1 << list;
    QTest::newRow("E, bottom part, moved in") << -1 << QPointF(1000, 2800) << 0 << QPointF(1000, 2740);
    QTest::newRow("E, bottom edge, corner counted") << -1 << QPointF(1000, 3000) << 0 << QPointF(1000, 2740);
    QTest::newRow("E, bottom right corner") << -1 << QPointF(4440, 3000) << 0 << QPointF(1440, 2740);
    QTest::newRow("between E and S") << -1 << QPointF(1000, 3001) << -1 << list;
    QTest::newRow("between E and I") << -1 << QPointF(5000, 1500) << -1 << list;
    QTest::newRow("between F and P") << -1 << QPointF(6000, 7250) << -1 << list;
    // J's drawn bottom is 7300 + 1995 = 9295, so its corner is pulled up to 9295 − 255 = 9040. I's
    // right edge 9040 − 3000 gives 6040 across.
    QTest::newRow("J, bottom edge, corner counted") << -1 << QPointF(1000, 9300) << 3 << QPointF(1000, 9040);
    QTest::newRow("J, below, wholly") << -1 << QPointF(1000, 9301) << -1 << QPointF(1000, 9301);
    QTest::newRow("I, right edge, corner on it") << -1 << QPointF(9040, 1500) << 4 << QPointF(6040, 1500);
    QTest::newRow("I, right, wholly beside it") << -1 << QPointF(9041, 1500) << -1 << QPointF(9041, 1500);
    QTest::newRow("P, bottom right corner") << -1 << QPointF(9040, 9300) << 7 << QPointF(6040, 9040);
    QTest::newRow("from S over E's edge: back into S") << 1 << QPointF(599, 1500) << 1 << inS;
    QTest::newRow("from S between columns: back into S") << 1 << QPointF(4800, 3500) << 1 << inS;
    QTest::newRow("from S into N's right part") << 1 << QPointF(8000, 4000) << 5 << QPointF(6040, 4000);
    QTest::newRow("from S to the list") << 1 << QPointF(9200, 2000) << -1 << QPointF(9200, 2000);
}

// After every drop a label the board counts in a box lies wholly inside
// that box as drawn, and one it counts nowhere lies wholly outside every
// box; the totals and the marks Print stores say the same.
void TestBoardModel::dropsLieWhollyInOrOut()
{
    QFETCH(int, from);
    QFETCH(QPointF, corner);
    QFETCH(int, box);
    QFETCH(QPointF, place);
    BoardModel b;
    // Id 21 so that the placed mark can be matched to this person.
    b.addLabel(person({"E"}, {}, QStringLiteral("Lane"), QStringLiteral("F"), 21));
    // Puts the label into S first for the rows that start from a box. This press uses grab (0, 0),
    // so the corner lands on (700, 3200) itself.
    if (from >= 0) {
        b.press(1, 0, 0);
        b.drop(700, 3200);
        QCOMPARE(b.boxTotal(from), 1);
    }
    const QPointF grab(1500, 120);
    b.press(1, grab.x(), grab.y());
    b.drop(corner.x() + grab.x(), corner.y() + grab.y());

    QCOMPARE(b.place(1), place);
    // The resulting corner must lie in the expected box by BoxAt, and in no box for -1.
    QCOMPARE(BoxAt(place.x(), place.y()).value_or(-1), box);
    QCOMPARE(totals(b), recount(b));
    for (int i = 0; i < kBoxCount; ++i)
        QCOMPARE(b.boxTotal(i), i == box ? 1 : 0);
    const auto marks = b.placedMarks();
    // One placed mark exactly when the label counts in a box, carrying that box's letter.
    QCOMPARE(marks.size(), size_t(box >= 0 ? 1 : 0));
    if (box >= 0)
        QCOMPARE(marks[0].letter, boxLetter(box));

    const QRectF label(place, QSizeF(kLabelWidth, kLabelHeight));
    for (int i = 0; i < kBoxCount; ++i) {
        const QRectF drawn(boxLeft(i), boxTop(i), kBoxWidth, kBoxHeight);
        if (i == box)
            QVERIFY2(drawn.contains(label), qPrintable(QStringLiteral("the label sticks out of box %1").arg(i)));
        else
            QVERIFY2(!drawn.adjusted(-0.5, -0.5, 0.5, 0.5).intersects(label),
                     qPrintable(QStringLiteral("the label lies over box %1").arg(i)));
    }
}

void TestBoardModel::onlyOneDragAtATime()
{
    BoardModel b;
    b.addLabel(person({"E"}, {}));
    b.addLabel(person({"I"}, {}));
    b.press(1, 0, 0);
    // Label 1 goes into E at (700, 1100).
    b.drop(700, 1100);
    b.press(1, 0, 0);
    b.press(2, 0, 0); // ignored: label 1 is being dragged
    QCOMPARE(b.dragged(), 1);
    // The press already took label 1 out of E, and the second press did not start a drag of label
    // 2.
    QCOMPARE(b.boxTotal(0), 0);
    b.giveBack();
    b.giveBack(); // no drag: nothing
    b.drop(5300, 1100); // no drag: nothing
    // After the give-back label 1 is in E again. Neither the second give-back nor the drop, both
    // made with no drag, moved anything, so label 2 is still out of I.
    QCOMPARE(b.boxTotal(0), 1);
    QCOMPARE(b.boxTotal(4), 0);
    // Only labels 1 and 2 exist, so numbers 0 and 3 start no drag.
    b.press(0, 0, 0);  // no such label
    b.press(3, 0, 0);
    QCOMPARE(b.dragged(), 0);
}

void TestBoardModel::hideThenShowRestoresCaptions()
{
    BoardModel b;
    b.addLabel(person({"E", "S", "T", "J"}, {21, 5, 0, 9}));
    b.addLabel(person({"I", "N", "F", "P"}, {15, 33, 1, kNull}, QStringLiteral("Moss")));
    // A lower case "f" and an empty letter show nothing, and an empty last name is allowed.
    b.addLabel(person({"E", "N", "f", ""}, {-3, 19, 9, 27}, QString()));
    QStringList before;
    for (int k = 1; k <= b.labelCount(); ++k)
        before << b.caption(k);
    // With all eight letters hidden, every caption is the name between two runs of three blanks;
    // the third label, with no name, becomes six blanks.
    for (int i = 0; i < kBoxCount; ++i) {
        b.toggleLetter(i);
        b.drawCaptions();
        QVERIFY(!b.showLetter(i));
    }
    for (int k = 1; k <= b.labelCount(); ++k)
        QCOMPARE(b.caption(k), QStringLiteral("   %1   ").arg(b.person(k).lastName));
    QCOMPARE(b.caption(2), QStringLiteral("   Moss   "));
    // Turning the letters back on in the reverse order must give exactly the captions from before.
    // The null P score of the second label still shows as a bare "P".
    for (int i = kBoxCount - 1; i >= 0; --i) {
        b.toggleLetter(i);
        b.drawCaptions();
    }
    for (int k = 1; k <= b.labelCount(); ++k)
        QCOMPARE(b.caption(k), before.at(k - 1));
    QCOMPARE(b.caption(2), QStringLiteral("   Moss - I 15 N 33 F 1 P"));
}

void TestBoardModel::alignment()
{
    // On a board with no labels, toggling leaves the alignment as it was.
    BoardModel empty;
    empty.toggleAlignment();
    QVERIFY(!empty.leftJustified());
    BoardModel b;
    b.addLabel(person({"E"}, {}));
    QVERIFY(!b.leftJustified());
    b.toggleAlignment();
    QVERIFY(b.leftJustified());
    b.toggleAlignment();
    QVERIFY(!b.leftJustified());
}

void TestBoardModel::placedMarks()
{
    BoardModel b;
    for (qint64 id : {11, 12, 13, 14})
        b.addLabel(person({"E"}, {}, QStringLiteral("Lane"), QStringLiteral("F"), id));
    // Press with a zero grab, so the drop point is the corner itself.
    const auto moveTo = [&](int k, const QPointF& corner) {
        b.press(k, 0, 0);
        b.drop(corner.x(), corner.y());
    };
    moveTo(1, inBox(5));
    // The corner on E's corner, then on E's far edge (4440, 3000), which counts for E and is
    // pulled inside.
    moveTo(2, {600, 1000});  // E's corner
    moveTo(3, {4440, 3000}); // E's far edge
    moveTo(4, inBox(5));
    // x 9300 is past I's right edge (9040), so label 4 leaves N for the list and gets no mark.
    moveTo(4, {9300, 500}); // back into the list
    const auto marks = b.placedMarks();
    // Three marks, in label order, each carrying the person's id and the letter of the box the
    // label lies in.
    QCOMPARE(marks.size(), size_t(3));
    QCOMPARE(marks[0].partId, 11);
    QCOMPARE(marks[0].letter, QLatin1Char('N'));
    QCOMPARE(marks[1].partId, 12);
    QCOMPARE(marks[1].letter, QLatin1Char('E'));
    QCOMPARE(marks[2].partId, 13);
    QCOMPARE(marks[2].letter, QLatin1Char('E'));
}

QTEST_MAIN(TestBoardModel)
#include "tst_boardmodel.moc"
