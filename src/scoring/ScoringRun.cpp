/*
 * Carries out the Score It! steps on the shared Global::answers grid. Slots 1 and 2 of an item
 * hold its two passes, and slot 3 holds the mismatch mark. The runs call the steps in a fixed
 * order: key, one-pass question, corrections (pass 2 only), pass reset to 1, count with its
 * question, then the key applied into Global::scoring. A No or a cancel at any step returns false
 * before anything is stored.
 */
#include "scoring/ScoringRun.h"

#include "platform/Ui.h"
#include "platform/Vb.h"
#include "scoring/AnswerKeys.h"
#include "shared/Global.h"

namespace ScoringRun {

namespace {

constexpr int kFormMLastItem = 93;
constexpr int kFormGLastItem = 97; // box 97: the second box of item 17
// Counts below these make askMissingItems ask: Form M wants all 93 items, Form G 75 of its 97
// boxes.
constexpr int kFormMNeeded = 93;
constexpr int kFormGNeeded = 75;

const QString kMark = QStringLiteral("1");

// The reply to a mismatch, or nothing when the box was cancelled.
std::optional<QString> askCorrection(int item, ReplyRule rule)
{
    // Repeats until a valid reply or a cancel. Under AOrB the reply is lowered first, so "A" is
    // taken as "a", while "c" shows the message and asks again.
    for (;;) {
        const std::optional<QString> reply = Ui::input(mismatchPrompt(item), kMismatchTitle);
        if (!reply)
            return std::nullopt;
        if (rule == ReplyRule::AnyText)
            return reply->toLower();
        const QString r = reply->toLower();
        if (r == QLatin1String("a") || r == QLatin1String("b"))
            return r;
        Ui::message(kMustBeAOrB, Ui::Buttons::Ok);
    }
}

template <class Key>
bool reportMissingKey(const Scoring::KeyFile<Key>& k)
{
    if (k.key)
        return false;
    Ui::message(k.message, Ui::Buttons::Ok, Ui::Icon::Critical, kAnswerKeyTitle);
    return true;
}

} // namespace

QString mismatchPrompt(int item)
{
    return QStringLiteral("Please Type the Correct Answer for Question ") + Vb::Str(item) + QStringLiteral(": ");
}

QString missingItemsText(int count)
{
    return QStringLiteral("Only ") + Vb::Str(count)
           + QStringLiteral(" items scored.  Click 'Yes' to score anyway.  Click 'No' to go back to scoring");
}

bool askOnePass()
{
    if (Global::answers.gCurrentPass != 1)
        return true;
    return Ui::message(kOnePassQuestion, Ui::Buttons::YesNo) == Ui::Answer::Yes;
}

bool correctMismatches(AnswerSheet& sheet, int lastItem, ReplyRule rule)
{
    auto& grid = Global::answers.gAnswerSheet;
    // Every mark is set before the first question, so a cancel only needs to clear the marks from
    // the cancelled item on; earlier items are already settled and unmarked.
    for (int item = 1; item <= lastItem; ++item)
        if (grid[item][1] != grid[item][2])
            grid[item][3] = kMark;
    for (int item = 1; item <= lastItem; ++item) {
        if (grid[item][3] != kMark)
            continue;
        const std::optional<QString> reply = askCorrection(item, rule);
        if (!reply) {
            for (int i = item; i <= lastItem; ++i)
                grid[i][3].clear();
            sheet.focusBox(item);
            return false;
        }
        grid[item][1] = *reply;
        grid[item][2] = *reply;
        sheet.showAnswer(item, *reply);
        grid[item][3].clear();
    }
    return true;
}

int takeCurrentAndCount(const AnswerSheet& sheet, int lastItem)
{
    auto& grid = Global::answers.gAnswerSheet;
    const int current = Global::answers.gCurrentItem;
    // A current item of 0 or beyond lastItem is ignored, and an empty box never erases an answer
    // already in slot 1.
    if (current >= 1 && current <= lastItem) {
        const QString text = sheet.boxText(current);
        if (!text.isEmpty())
            grid[current][1] = text;
    }
    // Counts slot-1 answers only: 90 filled items of 93 gives 90, which askMissingItems then
    // questions for Form M.
    int n = 0;
    for (int item = 1; item <= lastItem; ++item)
        if (!grid[item][1].isEmpty())
            ++n;
    return n;
}

bool askMissingItems(int count, int needed)
{
    if (count >= needed)
        return true;
    return Ui::message(missingItemsText(count), Ui::Buttons::YesNo, Ui::Icon::None, kMissingItemsTitle)
           == Ui::Answer::Yes;
}

bool scoreFormM(AnswerSheet& sheet, const QString& keyFolder)
{
    const Scoring::KeyFile<Scoring::FormMKey> key = Scoring::readFormMKey(keyFolder);
    if (reportMissingKey(key))
        return false;
    Global::AnswerGrid& a = Global::answers;
    if (!askOnePass())
        return false;
    if (a.gCurrentPass == 2 && !correctMismatches(sheet, kFormMLastItem, ReplyRule::AOrB))
        return false;
    // Reached only when both passes agree or the user accepted one pass, so the count and key work
    // on slot 1 alone.
    a.gCurrentPass = 1;
    if (!askMissingItems(takeCurrentAndCount(sheet, kFormMLastItem), kFormMNeeded))
        return false;
    Scoring::storeResult(Global::scoring, Scoring::Form::M, Scoring::ApplyFormMKey(*key.key, Scoring::firstPassAnswers()));
    return true;
}

bool runFormM(AnswerSheet& sheet, const QString& keyFolder)
{
    if (!scoreFormM(sheet, keyFolder))
        return false;
    // Set only after scoring succeeded; any state other than male selected gives F.
    Global::gGender = sheet.maleSelected() ? QStringLiteral("M") : QStringLiteral("F");
    return true;
}

bool runFormG(AnswerSheet& sheet, const QString& keyFolder)
{
    const Scoring::KeyFile<Scoring::FormGKey> key = Scoring::readFormGKey(keyFolder);
    if (reportMissingKey(key))
        return false;
    Global::AnswerGrid& a = Global::answers;
    if (!askOnePass())
        return false;
    if (a.gCurrentPass == 2 && !correctMismatches(sheet, kFormGLastItem, ReplyRule::AnyText))
        return false;
    // Checked after the corrections, so a missing gender returns to the window with the
    // corrections already written into both passes.
    if (!sheet.maleSelected() && !sheet.femaleSelected()) {
        Ui::message(kNoGender, Ui::Buttons::Ok, Ui::Icon::Critical, kNoGenderTitle);
        return false;
    }
    a.gCurrentPass = 1;
    if (!askMissingItems(takeCurrentAndCount(sheet, kFormGLastItem), kFormGNeeded))
        return false;
    const bool male = sheet.maleSelected();
    const Scoring::Counts counts =
        Scoring::ApplyFormGKey(*key.key, male ? Scoring::KeyPart::Male : Scoring::KeyPart::Female, Scoring::firstPassAnswers());
    Scoring::storeResult(Global::scoring, Scoring::Form::G, counts);
    Global::gGender = male ? QStringLiteral("M") : QStringLiteral("F");
    return true;
}

} // namespace ScoringRun
