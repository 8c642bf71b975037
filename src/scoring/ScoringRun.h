#pragma once
// Score It! of the keyed answer sheets: the run from the two keyed passes
// to the result in Global::scoring.
//
// The steps are shared by the Form M and Form G runs (and by the Form M
// frame of data entry): the one-pass question, the correction of items on
// which the passes differ, the count of answered items with its question,
// then the key. They work on Global::answers and ask through platform/Ui;
// what they need of the window is the small interface AnswerSheet.
//
// A run either scores (true: the result, the counts and gGender are
// written, and the window hands back) or stops with the window left open:
// the user said No, cancelled a correction, chose no gender (Form G), or a
// key file is missing or refused. The key is read before any question.
#include <QString>

namespace ScoringRun {

// What a run needs of the answer-sheet window it scores.
class AnswerSheet {
public:
    virtual ~AnswerSheet() = default;
    // The text of an answer box (any box the window has, also one outside
    // the grid); empty when there is no such box.
    virtual QString boxText(int box) const = 0;
    // Shows an answer the run settled in its box, without keying it again.
    virtual void showAnswer(int box, const QString& text) = 0;
    // Puts the focus into an answer box (it becomes the current item).
    virtual void focusBox(int box) = 0;
    virtual bool maleSelected() const = 0;
    virtual bool femaleSelected() const = 0;
};

inline const QString kOnePassQuestion = QStringLiteral("You have only done one pass.  Continue?");
inline const QString kMismatchTitle = QStringLiteral("Scoring Mismatch!");
inline const QString kMustBeAOrB = QStringLiteral("Must be A or B");
inline const QString kMissingItemsTitle = QStringLiteral("Missing Items Alert!");
inline const QString kNoGender = QStringLiteral("Must have a gender!");
inline const QString kNoGenderTitle = QStringLiteral("Gender Alert!");
inline const QString kAnswerKeyTitle = QStringLiteral("Answer Key");

// "Please Type the Correct Answer for Question  12: "
QString mismatchPrompt(int item);
// "Only  92 items scored.  Click 'Yes' ..."
QString missingItemsText(int count);

// In the first pass: asks whether to score one pass only. True to go on
// (always in the second pass).
bool askOnePass();

// How a correction is taken: Form M insists on a or b (either case), Form G
// takes any text in lower case.
enum class ReplyRule { AOrB, AnyText };

// Second pass: marks (slot 3 "1") the items 1..lastItem whose two passes
// differ, then asks for each marked item in ascending order. A reply
// becomes both passes of the item and is shown in its box; the mark goes.
// Cancel ends the corrections (false): the answers given stay, the items
// not yet settled keep both passes and lose their marks (they are asked
// again next time), and the focus goes to the cancelled item's box.
bool correctMismatches(AnswerSheet& sheet, int lastItem, ReplyRule rule);

// The text in the current box becomes its first-pass answer (when the box
// is one of 1..lastItem and not empty); then the number of items 1..lastItem
// with a first-pass answer (a blank counts), each once.
int takeCurrentAndCount(const AnswerSheet& sheet, int lastItem);

// Below `needed` answered items: asks whether to score anyway. True to go on.
bool askMissingItems(int count, int needed);

// The Form M run up to the result in Global::scoring, gGender untouched
// (the frame of data entry scores the person the window shows, whose
// gender is the window's).
bool scoreFormM(AnswerSheet& sheet, const QString& keyFolder);

// Score It! of the Form M window (items 1 to 93) and of the Form G windows
// (items 1 to 97, the gender required), with the keys in `keyFolder`.
bool runFormM(AnswerSheet& sheet, const QString& keyFolder);
bool runFormG(AnswerSheet& sheet, const QString& keyFolder);

} // namespace ScoringRun
