#pragma once
// Keying an answer sheet: a trainer types the whole sheet in twice, box by
// box, so that typing errors show up as differences between the passes.
//
// The answers live in Global::answers (AnswerGrid): gAnswerSheet(item, 1)
// holds the first pass, (item, 2) the second; gCurrentItem is the box that
// last got the focus, gCurrentPass the pass, gKeyStep the outcome of the
// last check (1 accepted, 9 refused).
//
// A Sheet describes one answer sheet: its boxes in keying order, the
// answers each box accepts, the box whose every change beeps, the sections,
// the gender at loading, and where the boxes stand. The same table drives
// the keying below and the layout of the answer windows (AnswerSheets.h).
//
// The keying is free of widgets. A window reports three events (a box got
// the focus, the current box's text was typed, Next Pass) and applies the
// Outcome: the texts the program puts into boxes (set without running the
// keying again), the colour of the box typed into, the beeps, where the
// focus goes and which button Enter presses.
#include "scoring/Preference.h"
#include "shared/Global.h"

#include <QList>
#include <QPair>
#include <QString>

namespace AnswerKeying {

enum class SheetId { FormM, FormG, FormGWide };

// The gender options as a window's loading sets them.
enum class GenderAtLoad {
    FromHandOver, // Male when the handed-over gender is "M", else Female
    NoneSelected, // neither: the gender is chosen in the window
};
enum class Gender { None, Female, Male };

// A column of boxes: the boxes first..last, downwards from row topRow. left
// is the left edge of the number labels, in twips; each box stands right of
// its label. A box's label reads its number + labelDelta, or nothing when
// the column is not numbered.
struct Column {
    int first = 0;
    int last = 0;
    double left = 0;
    int topRow = 0;
    int labelDelta = 0;
    bool numbered = true;
};

struct Sheet {
    SheetId id = SheetId::FormM;
    Scoring::Form form = Scoring::Form::M; // the form the sheet is scored as
    QString formName{};     // the window's name
    QString caption{};      // the window's caption
    QList<int> order{};     // the keyed boxes in keying and tab order; the last ends a pass
    QList<int> alsoC{};     // boxes that accept "c" besides "a", "b" and " "
    int beepBox = 0;        // every change of this box beeps once more (0: none)
    QList<int> unkeyed{};   // boxes that take the focus but are neither keyed nor stored
    QList<QPair<int, int>> sections{}; // first and last item of each section of the sheet
    GenderAtLoad gender = GenderAtLoad::FromHandOver;
    bool captionLine = false; // "Form M" under each section
    bool dataControl = false; // a data control "Data1" below the boxes
    double width = 0;         // window size in twips
    double height = 0;
    QList<Column> columns{};
};

// The sheet table.
const QList<Sheet>& sheets();
const Sheet& sheet(SheetId id);

// Every box of the sheet: the keyed ones in keying order, then the unkeyed.
QList<int> allBoxes(const Sheet& s);
bool isKeyed(const Sheet& s, int box);
int lastBox(const Sheet& s);
// The box after `box` in keying order; 0 after the last.
int nextBox(const Sheet& s, int box);
// An answer this box accepts: "a", "b", a blank " ", and "c" where allowed.
bool accepts(const Sheet& s, int box, const QString& text);

// Text colour of a keyed box: red 192 for an odd item, blue 192 for an even.
enum class Colour { Red, Blue };
Colour colourOf(int box);

enum class Focus { Unchanged, Box, Female, ScoreIt };
enum class DefaultButton { Unchanged, NextPass, ScoreIt };

struct BoxText {
    int box = 0;
    QString text;
    bool operator==(const BoxText&) const = default;
};

struct Outcome {
    QList<BoxText> texts;        // texts the program puts into boxes, in order
    QList<QPair<int, Colour>> colours;
    int beeps = 0;
    Focus focus = Focus::Unchanged;
    int focusBox = 0;            // with Focus::Box
    DefaultButton defaultButton = DefaultButton::Unchanged;
};

// Loading: the gender options to select; slots 1 to 3 of items 1 to 126
// emptied, item 1 current, pass 1. The focus goes to the first box and
// Enter presses Next Pass.
struct Loaded {
    Gender gender = Gender::None;
    Outcome outcome;
};
Loaded load(const Sheet& s, Global::AnswerGrid& grid, const QString& handedOverGender);

// A box got the focus (by the keying, a click or Tab): it becomes current.
void gotFocus(Global::AnswerGrid& grid, int box);

// The text of the current box was typed: the box is checked, its answer
// stored for the current pass, and the keying moves on, stays, or ends the
// pass. Typing into a box that is not keyed changes nothing.
Outcome typed(const Sheet& s, Global::AnswerGrid& grid, const QString& text);

// Next Pass: the second pass starts at the first box, which is emptied.
Outcome nextPass(const Sheet& s, Global::AnswerGrid& grid);

} // namespace AnswerKeying
