#include "scoring/RawPointsPanel.h"

#include "platform/Ui.h"
#include "platform/Vb.h"
#include "records/frmDataEntry.h"
#include "scoring/Preference.h"
#include "shared/Global.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <array>

namespace RawPoints {

namespace {

const QString kErrorTitle = QStringLiteral("Data Entry Error");
const QString kProblemTitle = QStringLiteral("Data Entry Problem");
const QString kPoles = QStringLiteral("EISNTFJP");

// The sixteen boxes by pole, in the order E, I, S, N, T, F, J, P.
struct PanelBoxes {
    std::array<QLineEdit*, 8> raw;
    std::array<QLineEdit*, 8> wp;
};

PanelBoxes panelBoxes(const frmDataEntry& w)
{
    return {{w.txtERaw, w.txtIRaw, w.txtSRaw, w.txtNRaw, w.txtTRaw, w.txtFRaw, w.txtJRaw, w.txtPRaw},
            {w.txtERawDiscrep, w.txtIRawDiscrep, w.txtSRawDiscrep, w.txtNRawDiscrep, w.txtTRawDiscrep,
             w.txtFRawDiscrep, w.txtJRawDiscrep, w.txtPRawDiscrep}};
}

QString pole(int p) { return kPoles.mid(p, 1); }

// A box's number: its leading numeric part, an empty box 0.
double value(const QLineEdit* b) { return Vb::Val(b->text()); }

bool isFormM(const frmDataEntry& w) { return w.chkFormM->text() == QLatin1String("Form M"); }

// A box the window hides (word pairs off) can't take the focus.
void focus(frmDataEntry& w, QLineEdit* b)
{
    if (b->isVisibleTo(&w) && b->isEnabled())
        b->setFocus(Qt::OtherFocusReason);
}

// Word pairs shown: the word-pair boxes are there for the user to fill. When
// the window hides them, an empty one is not asked for.
bool wordPairsShown(const QLineEdit* wpBox) { return !wpBox->isHidden(); }

// A value below 0 or above its bound: the box gets the focus and is emptied.
void outOfRange(frmDataEntry& w, QLineEdit* b, const QString& text)
{
    focus(w, b);
    b->setText(QString());
    Ui::message(text, Ui::Buttons::Ok, Ui::Icon::Critical, kErrorTitle);
}

QString rangeText(int p, bool wordPair)
{
    return pole(p) + (wordPair ? QStringLiteral(" Word Pair score out of range!") : QStringLiteral(" score out of range!"));
}

// Step 1. True when the click ends here.
bool missingData(frmDataEntry& w, const PanelBoxes& b)
{
    bool anyEmpty = false;
    for (int p = 0; p < 8; ++p)
        anyEmpty = anyEmpty || b.raw[p]->text().isEmpty() || (b.wp[p]->text().isEmpty() && wordPairsShown(b.wp[p]));
    if (!anyEmpty)
        return false;
    Ui::message(QStringLiteral("Missing Data!"), Ui::Buttons::Ok, Ui::Icon::Critical, kErrorTitle);
    const bool wordPairsRequired = Global::scoring.gRawFormM == 1;
    for (int p = 0; p < 8; ++p) {
        if (b.raw[p]->text().isEmpty()) {
            focus(w, b.raw[p]);
            return true;
        }
        if (wordPairsRequired && wordPairsShown(b.wp[p]) && b.wp[p]->text().isEmpty()) {
            focus(w, b.wp[p]);
            return true;
        }
    }
    // Form G with only word-pair boxes empty goes on; they count as 0 in
    // the checks.
    return false;
}

// Step 2.
bool bothZero(frmDataEntry& w, const PanelBoxes& b)
{
    for (int s = 0; s < 4; ++s) {
        QLineEdit* first = b.raw[2 * s];
        QLineEdit* second = b.raw[2 * s + 1];
        if (value(first) + value(second) != 0)
            continue;
        focus(w, value(first) == 0 ? first : second);
        Ui::message(QStringLiteral("Both %1 and %2 can't be zero!").arg(pole(2 * s), pole(2 * s + 1)),
                    Ui::Buttons::Ok, Ui::Icon::None, kProblemTitle);
        return true;
    }
    return false;
}

// Step 3, Form G.
bool formGOutOfRange(frmDataEntry& w, const PanelBoxes& b)
{
    const bool female = w.txtGender->text() == QLatin1String("F");
    const double rawBound[8] = {26, 28, 34, 26, 33, female ? 21.0 : 19.0, 28, 30};
    for (int p = 0; p < 8; ++p) {
        const double v = value(b.raw[p]);
        if (v < 0 || v > rawBound[p]) {
            outOfRange(w, b.raw[p], rangeText(p, false));
            return true;
        }
    }
    // The word-pair bounds are those of the raw boxes but N 36 and F 21
    // whatever the gender. E and I: both lower bounds before the upper ones.
    const double wpBound[8] = {26, 28, 34, 36, 33, 21, 28, 30};
    const int eiOrder[4][2] = {{0, -1}, {1, -1}, {0, 1}, {1, 1}}; // pole, below (-1) or above (1)
    for (const auto& [p, side] : eiOrder) {
        const double v = value(b.wp[p]);
        if (side < 0 ? v < 0 : v > wpBound[p]) {
            outOfRange(w, b.wp[p], rangeText(p, true));
            return true;
        }
    }
    for (int p = 2; p < 8; ++p) {
        const double v = value(b.wp[p]);
        if (v < 0 || v > wpBound[p]) {
            outOfRange(w, b.wp[p], rangeText(p, true));
            return true;
        }
    }
    return false;
}

// Step 3, Form M: per scale the first pole, the second pole, then the sum,
// all against one bound; raw points first, then the word-pair points.
bool formMOutOfRange(frmDataEntry& w, const PanelBoxes& b)
{
    const double rawBound[4] = {21, 26, 24, 22};
    const double wpBound[4] = {6, 17, 18, 6};
    for (const bool wordPair : {false, true}) {
        const auto& boxes = wordPair ? b.wp : b.raw;
        const double* bound = wordPair ? wpBound : rawBound;
        for (int s = 0; s < 4; ++s) {
            for (const int p : {2 * s, 2 * s + 1}) {
                const double v = value(boxes[p]);
                if (v < 0 || v > bound[s]) {
                    outOfRange(w, boxes[p], rangeText(p, wordPair));
                    return true;
                }
            }
            if (value(boxes[2 * s]) + value(boxes[2 * s + 1]) > bound[s]) {
                // Both values stay: either may be the wrong one.
                focus(w, boxes[2 * s]);
                Ui::message(QStringLiteral("%1 and/or %2%3 score too high!")
                                .arg(pole(2 * s), pole(2 * s + 1),
                                     wordPair ? QStringLiteral(" Word Pair") : QString()),
                            Ui::Buttons::Ok, Ui::Icon::Critical, kErrorTitle);
                return true;
            }
        }
    }
    return false;
}

int points(const QLineEdit* b) { return Vb::roundToInt(value(b)); }

// Step 4.
void writeResults(frmDataEntry& w, const PanelBoxes& b)
{
    const Scoring::Form form = isFormM(w) ? Scoring::Form::M : Scoring::Form::G;
    QLineEdit* const letters[4] = {w.txtEI, w.txtSN, w.txtTF, w.txtJP};
    QLineEdit* const scores[4] = {w.txtEIScore, w.txtSNScore, w.txtTFScore, w.txtJPScore};
    QLineEdit* const inconsistencies[4] = {w.txtEIDiscrep, w.txtSNDiscrep, w.txtTFDiscrep, w.txtJPDiscrep};
    for (int s = 0; s < 4; ++s) {
        const int first = 2 * s, second = 2 * s + 1;
        Scoring::Preference r = Scoring::ComputePreference(form, Scoring::kScales[s], points(b.raw[first]),
                                                           points(b.raw[second]), points(b.wp[first]),
                                                           points(b.wp[second]));
        // An empty word-pair box means no word-pair points were given for
        // the scale, so there is nothing to be inconsistent with. (Read as
        // 0 points, Form G would give every E, S, T or J letter a value of 1.)
        if (b.wp[first]->text().isEmpty() || b.wp[second]->text().isEmpty())
            r.inconsistency = 0;
        letters[s]->setText(QString(r.letter));
        scores[s]->setText(QString::number(r.score));
        inconsistencies[s]->setText(QString::number(r.inconsistency));
    }
}

} // namespace

bool askGender(frmDataEntry& w)
{
    focus(w, w.txtGender);
    Ui::message(QStringLiteral("Form G raw scoring requires gender to be filled out!"), Ui::Buttons::Ok,
                Ui::Icon::None, kProblemTitle);
    for (;;) {
        const std::optional<QString> answer = Ui::input(QStringLiteral("What gender is this person?"), QString(),
                                                        QString());
        if (!answer)
            return false; // Cancel ends the scoring
        const QString gender = answer->toUpper();
        if (gender == QLatin1String("M") || gender == QLatin1String("F")) {
            w.txtGender->setText(gender);
            return true;
        }
        Ui::message(QStringLiteral("Must be F or M!"), Ui::Buttons::Ok, Ui::Icon::None);
    }
}

void cmdRaw_Click(frmDataEntry& w)
{
    Global::scoring.gRawFormM = isFormM(w) ? 1 : 0;
    const QString gender = w.txtGender->text();
    if (w.chkFormM->text() == QLatin1String("Form G") && gender != QLatin1String("M") &&
        gender != QLatin1String("F") && !askGender(w))
        return;
    // Score stands in the place of Save and Add, as tall as Raw.
    w.cmdScoreRaw->setGeometry(w.cmdScoreRaw->x(), w.cmdRaw->y(), w.cmdScoreRaw->width(), w.cmdRaw->height());
    w.cmdScoreRaw->show();
    w.cmdSaveAdd->hide();
    w.fraRawPoints->show();
    w.fraRawPoints->setEnabled(true);
    w.cmdEdit->setEnabled(false);
    focus(w, w.txtERaw);
}

void cmdScoreRaw_Click(frmDataEntry& w)
{
    const PanelBoxes b = panelBoxes(w);
    if (missingData(w, b) || bothZero(w, b))
        return;
    if (isFormM(w) ? formMOutOfRange(w, b) : formGOutOfRange(w, b))
        return;
    writeResults(w, b);
    w.closeRawPanel();
    w.cmdSaveAdd->setEnabled(true);
}

} // namespace RawPoints
