#pragma once
// The workshop grouping board without its window: eight preference boxes
// beside a list of name labels, one label per person shown. Everything is in
// twips, the window's inner coordinates; the window only shows what this
// model holds and passes the mouse on to it.
//
// A label belongs to a box by its top-left corner alone (BoxAt). The box
// totals change only by the drag's steps (press takes the label out of its
// box, a drop puts it into the box under its new corner, any other end of
// the drag gives it back), so they always equal a recount of the corners.
// What the board shows agrees with them: a dropped label lies wholly inside
// the box it counts for, or wholly outside every box (DropPlace).
#include "data/BoxMarks.h"
#include "data/Database.h"

#include <QChar>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Board {

// The boxes: the left column holds E S T J, the right column I N F P; row
// r pairs the two poles of one dichotomy.
enum class BoardBox { E = 0, S = 1, T = 2, J = 3, I = 4, N = 5, F = 6, P = 7 };
constexpr int kBoxCount = 8;

// 'E', 'S', 'T', 'J', 'I', 'N', 'F', 'P'.
QChar boxLetter(int box);
// The dichotomy of a box: 0 EI, 1 SN, 2 TF, 3 JP.
constexpr int dichotomyOf(int box) { return box % 4; }
// "EI", "SN", "TF", "JP" and "EISCORE" ... "JPSCORE".
QString dichotomyColumn(int dichotomy);
QString scoreColumn(int dichotomy);

// Geometry of the boxes.
constexpr double kLeftColumnX = 600;
constexpr double kRightColumnX = 5200;
constexpr double kBoxWidth = 3840;
constexpr double kBoxHeight = 1995;     // as drawn
constexpr double kBoxTestHeight = 2000; // as tested: the gap rows' lower edge counts
// Tops of rows 1 to 4: 1000, 3100, 5200, 7300.
int RowTop(int row);
double boxLeft(int box);
double boxTop(int box);
// The box whose test rectangle (bounds included) holds the corner, tested
// in BoardBox order; none in the gaps and outside the boxes.
std::optional<int> BoxAt(double left, double top);

// Name labels: 3000 by 255, the first 40 in a column at x 9200, the rest
// at x 12300, without end; label k (from 1) has top k x 260 in its column.
constexpr double kLabelWidth = 3000;
constexpr double kLabelHeight = 255;
constexpr int kLabelsInFirstColumn = 40;
QPointF LabelPlace(int k);
// The labels 1 to `count` whose places in the list meet `area` (twips,
// edges included), as runs [first, last] of label numbers, at most one per
// column.
std::vector<std::pair<int, int>> LabelsInList(const QRectF& area, int count);

// Where a label dropped with its corner at `corner` comes to rest. One
// whose corner lies in a box (BoxAt) is moved left and up, as far as needed
// and no farther, to lie wholly inside that box as it is drawn; one whose
// corner lies in no box stays where it was dropped when it lies wholly
// outside every box, and otherwise goes back where it was before the drag
// (nothing). So the box a label shows in is the box it counts for.
std::optional<QPointF> DropPlace(const QPointF& corner);

// Whether a record gets a name label: everyone for one group (2) and for
// everyone (4); the group's tick for chosen groups (6); the person's tick
// for chosen people (7); nobody for any other audience. An empty tick is
// not ticked.
bool ShownOnBoard(int audience, const QVariant& printGroup, const QVariant& printIndividual);
// Whether ShownOnBoard looks at the ticks for an audience (chosen groups,
// chosen people); for any other the ticks need not be read.
bool ShownByTicks(int audience);

// What a label needs of its person.
struct Person {
    qint64 partId = 0;
    // Per dichotomy: 0 the first pole (E, S, T, J), 1 the second (I, N, F,
    // P), -1 neither (the column is empty, lower case or anything else).
    std::array<qint8, 4> pole{{-1, -1, -1, -1}};
    // Per dichotomy: the score; 0 also for an empty score.
    std::array<int, 4> score{};
    QString lastName;
    bool male = false; // GENDER exactly "M"
};

// A person's values as read from the record (texts compared exactly).
Person makePerson(qint64 partId, const std::array<QVariant, 4>& dichotomies, const std::array<QVariant, 4>& scores,
                  const QVariant& lastName, const QVariant& gender);

// The columns a person is read from: the key, the four letters
// (dichotomyColumn), the four scores (scoreColumn), the last name and the
// gender, in this order.
QStringList personColumns();
// The person of a row whose columns begin at `first` in personColumns()'s
// order: the same as makePerson over the row's values, read without making
// a value of each column (the board reads everyone).
Person readPerson(const Database::RowCursor& row, int first = 0);
// Whether the person has a box's letter.
inline bool hasLetter(const Person& p, int box)
{
    return p.pole[static_cast<size_t>(dichotomyOf(box))] == (box < 4 ? 0 : 1);
}

using LetterFlags = std::array<bool, kBoxCount>;
// The label's caption: the E S T J parts, " - ", the last name, " - ", the
// I N F P parts; a part is the letter and its score when the person has the
// letter and it is shown; the blanks between the parts always stand, a
// separator only beside a side with a part.
QString LabelCaption(const Person& p, const LetterFlags& showLetter);

// The caption in its three parts: the E S T J parts with their separator,
// the last name, the separator with the I N F P parts.
struct CaptionParts {
    QString before;
    QString name;
    QString after;
};
CaptionParts LabelCaptionParts(const Person& p, const LetterFlags& showLetter);

// A caption as it is drawn in a label `width` pixels wide: the whole
// caption in `font` when it fits; otherwise the name shortened with an
// ellipsis, and where not even its first letter and the ellipsis fit
// beside the letters and scores, the face made smaller (down to
// kSmallestCaptionFace of its size) until they do. The letters and scores
// are never cut.
constexpr double kSmallestCaptionFace = 0.6;
struct FittedCaption {
    QString text;
    QFont font;
};
FittedCaption FitCaption(const CaptionParts& parts, const QFont& font, qreal width);

// A count as shown under its letter button: a leading blank, then the last
// three characters (" 0", " 12", "123"; 1234 shows "234").
QString CountText(int n);

// One open board.
class BoardModel {
public:
    BoardModel();

    // Adds a label for the person at the next place. Labels are numbered
    // from 1 in the order added.
    void addLabel(Person p);
    int labelCount() const { return static_cast<int>(m_people.size()); }
    const Person& person(int k) const { return m_people[static_cast<size_t>(k - 1)]; }
    // The label's caption as last drawn (LabelCaption with the flags of the
    // last drawCaptions; all shown before the first). Made when asked: a
    // board shows a few of its labels at a time.
    QString caption(int k) const { return LabelCaption(person(k), m_drawn); }
    CaptionParts captionParts(int k) const { return LabelCaptionParts(person(k), m_drawn); }
    QPointF place(int k) const { return m_places[static_cast<size_t>(k - 1)]; }

    // People with the letter, whether shown or hidden.
    int letterCount(int box) const { return m_letterCount[static_cast<size_t>(box)]; }
    // Labels whose corner lies in the box.
    int boxTotal(int box) const { return m_boxTotal[static_cast<size_t>(box)]; }

    bool showLetter(int box) const { return m_show[static_cast<size_t>(box)]; }
    // Flips the letter's flag; the captions follow at drawCaptions.
    void toggleLetter(int box);
    // Every caption from now on made with the current flags.
    void drawCaptions() { m_drawn = m_show; }

    // All labels centred (as made) or all left-justified; the toggle does
    // nothing on a board without labels.
    bool leftJustified() const { return m_leftJustified; }
    void toggleAlignment();

    // The drag. press: label k is taken, grabbed at (grabX, grabY) within
    // it (grabY to a whole twip), out of the box under its corner. drop:
    // its corner goes to (x, y) less the grab point, moved as DropPlace
    // says, and into the box there; a label DropPlace sends back is given
    // back. giveBack: the drag ends anywhere else, the label stays and goes
    // back into its box. Only one drag at a time; drop and giveBack without
    // one do nothing.
    void press(int k, double grabX, double grabY);
    void drop(double x, double y);
    void giveBack();
    int dragged() const { return m_dragged; }
    QPointF grab() const { return m_grab; }

    // The people whose label lies in a box, with the box's letter, in label
    // order.
    std::vector<BoxMarks::Placed> placedMarks() const;

private:
    void addToBox(int k, int delta);

    std::vector<Person> m_people;
    std::vector<QPointF> m_places;
    std::array<int, kBoxCount> m_letterCount{};
    std::array<int, kBoxCount> m_boxTotal{};
    LetterFlags m_show{};
    LetterFlags m_drawn{}; // the flags the captions are made with
    bool m_leftJustified = false;
    int m_dragged = 0;
    QPointF m_grab;
};

} // namespace Board
