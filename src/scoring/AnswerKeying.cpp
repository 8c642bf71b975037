#include "scoring/AnswerKeying.h"

namespace AnswerKeying {

namespace {

QList<int> range(int first, int last)
{
    QList<int> r;
    for (int i = first; i <= last; ++i)
        r << i;
    return r;
}

// Form G keys item 17 twice: its second box 97 comes right after it.
QList<int> formGOrder()
{
    return range(1, 17) << 97 << range(18, 96);
}

// Columns of the Form G sheet; the wide window draws the last section 360
// twips further left to make room for its extra columns.
QList<Column> formGColumns(double lastSectionShift)
{
    const double s = lastSectionShift;
    return {{1, 10, 165},
            {11, 20, 915},
            {21, 26, 1665},
            {97, 97, 1275, 6, 0, false}, // right of box 17, where column 21-26 has no row
            {27, 36, 2775},
            {37, 46, 3525},
            {47, 56, 4275},
            {57, 66, 5025},
            {67, 71, 5775},
            {72, 81, 6885 - s},
            {82, 91, 7635 - s},
            {92, 96, 8385 - s}};
}

QList<Sheet> makeSheets()
{
    const QList<int> formGC = {14, 17, 78, 81, 93, 97};
    QList<Sheet> t;

    Sheet m{SheetId::FormM, Scoring::Form::M, QStringLiteral("frmScoringM"), QStringLiteral("Scoring: Form M")};
    m.order = range(1, 93);
    m.sections = {{1, 26}, {27, 73}, {74, 93}};
    m.gender = GenderAtLoad::FromHandOver;
    m.captionLine = true;
    m.width = 8460;
    m.height = 6600;
    m.columns = {{1, 10, 165},   {11, 20, 915},  {21, 26, 1665}, {27, 35, 2775}, {36, 45, 3525},
                 {46, 55, 4275}, {56, 65, 5025}, {66, 73, 5775}, {74, 83, 6885}, {84, 93, 7635}};
    t << m;

    Sheet g{SheetId::FormG, Scoring::Form::G, QStringLiteral("frmScoring2"), QStringLiteral("Scoring Form")};
    g.order = formGOrder();
    g.alsoC = formGC;
    g.beepBox = 17;
    g.sections = {{1, 26}, {27, 71}, {72, 96}};
    g.gender = GenderAtLoad::NoneSelected;
    g.width = 9210;
    g.height = 6600;
    g.columns = formGColumns(0);
    t << g;

    // The Form G sheet with 30 more boxes (labelled 97 to 126) that take
    // the focus but hold nothing of the sheet, and a data control.
    Sheet wide = g;
    wide.id = SheetId::FormGWide;
    wide.formName = QStringLiteral("frmScoringDalv");
    wide.unkeyed = range(197, 226);
    wide.dataControl = true;
    wide.width = 11565;
    wide.columns = formGColumns(360);
    wide.columns << Column{197, 206, 9240, 0, -100} << Column{207, 216, 9990, 0, -100}
                 << Column{217, 226, 10740, 0, -100};
    t << wide;
    return t;
}

} // namespace

const QList<Sheet>& sheets()
{
    static const QList<Sheet> table = makeSheets();
    return table;
}

const Sheet& sheet(SheetId id)
{
    for (const Sheet& s : sheets())
        if (s.id == id)
            return s;
    return sheets().front();
}

QList<int> allBoxes(const Sheet& s)
{
    return s.order + s.unkeyed;
}

bool isKeyed(const Sheet& s, int box)
{
    return s.order.contains(box);
}

int lastBox(const Sheet& s)
{
    return s.order.back();
}

int nextBox(const Sheet& s, int box)
{
    const qsizetype i = s.order.indexOf(box);
    return i < 0 || i + 1 >= s.order.size() ? 0 : s.order[i + 1];
}

bool accepts(const Sheet& s, int box, const QString& text)
{
    if (text == QLatin1String("a") || text == QLatin1String("b") || text == QLatin1String(" "))
        return true;
    return text == QLatin1String("c") && s.alsoC.contains(box);
}

Colour colourOf(int box)
{
    return box % 2 ? Colour::Red : Colour::Blue;
}

Loaded load(const Sheet& s, Global::AnswerGrid& grid, const QString& handedOverGender)
{
    Loaded l;
    if (s.gender == GenderAtLoad::FromHandOver)
        l.gender = handedOverGender == QLatin1String("M") ? Gender::Male : Gender::Female;
    for (int item = 1; item <= 126; ++item)
        for (int slot = 1; slot <= 3; ++slot)
            grid.gAnswerSheet[item][slot].clear();
    grid.gCurrentItem = s.order.front();
    grid.gCurrentPass = 1;
    l.outcome.focus = Focus::Box;
    l.outcome.focusBox = s.order.front();
    l.outcome.defaultButton = DefaultButton::NextPass;
    return l;
}

void gotFocus(Global::AnswerGrid& grid, int box)
{
    grid.gCurrentItem = box;
}

Outcome typed(const Sheet& s, Global::AnswerGrid& grid, const QString& text)
{
    Outcome o;
    const int box = grid.gCurrentItem;
    const int pass = grid.gCurrentPass;
    if (!isKeyed(s, box) || pass < 1 || pass > 2)
        return o;

    grid.gKeyStep = 9;
    o.colours << qMakePair(box, colourOf(box));
    QString answer = text.toLower();
    if (answer != text)
        o.texts << BoxText{box, answer};
    if (accepts(s, box, answer)) {
        grid.gKeyStep = 1;
    } else if (!answer.isEmpty()) {
        // A refused key: two beeps, the box emptied; it keeps the focus.
        o.beeps += 2;
        answer.clear();
        o.texts << BoxText{box, answer};
    }
    grid.gAnswerSheet[box][pass] = answer;
    if (box == s.beepBox)
        ++o.beeps;

    if (grid.gKeyStep == 1 && box == lastBox(s)) {
        // The end of a pass: the keying does not move on.
        ++o.beeps;
        if (pass == 1) {
            o.focus = Focus::Female;
            o.defaultButton = DefaultButton::NextPass;
        } else if (answer == QLatin1String("a") || answer == QLatin1String("b")) {
            o.focus = Focus::ScoreIt;
            o.defaultButton = DefaultButton::ScoreIt;
        } else {
            o.focus = Focus::Box;
            o.focusBox = box;
        }
        return o;
    }

    // Move on after an accepted answer, else stay. The box the keying
    // arrives at shows its answer of this pass (empty in a fresh pass).
    const int to = grid.gKeyStep == 1 ? nextBox(s, box) : box;
    o.focus = Focus::Box;
    o.focusBox = to;
    gotFocus(grid, to);
    if (to != box)
        o.texts << BoxText{to, grid.gAnswerSheet[to][pass]};
    return o;
}

Outcome nextPass(const Sheet& s, Global::AnswerGrid& grid)
{
    Outcome o;
    const int first = s.order.front();
    grid.gCurrentPass = 2;
    grid.gCurrentItem = first;
    grid.gAnswerSheet[first][2].clear();
    o.texts << BoxText{first, QString()};
    o.focus = Focus::Box;
    o.focusBox = first;
    o.defaultButton = DefaultButton::ScoreIt;
    return o;
}

} // namespace AnswerKeying
