#pragma once
// The Form M frame of data entry, fraScoringM "Scoring: Form M": a whole
// Form M answer sheet keyed twice inside the data entry window and scored
// into the person the window shows.
//
// The frame is the Form M answer sheet (AnswerSheetPanel: the same boxes,
// keying, focus rule, questions and key as frmScoringM) in the window's
// fraScoringM. The frame is attached when the window is made; its two
// hundred controls are made when they are first needed, so that opening
// data entry does not pay for a frame that is hardly ever shown. It differs
// from the answer window in where the result goes:
//   - start() does what the answer window's loading does and shows the
//     frame over the whole window, whose own controls stay disabled (and
//     Escape presses the frame's Cancel) until the frame hides;
//   - Score It! runs the Form M steps, writes the letters, scores,
//     inconsistency values and points into the window's boxes and the 93
//     answers into Q01..Q93 of the row shown, hides the frame and saves the
//     row through the window's Save (Edit first when browsing), so the
//     record check applies and a refusal or a failed write is told, with
//     the row left on screen, unsaved. Nothing is left waiting for a later
//     activation, and the person's gender stays the gender box's;
//   - Cancel hides the frame and changes nothing else.
// Nothing in the program shows the frame.
#include <QList>
#include <QObject>
#include <QPointer>

class AnswerSheetPanel;
class QAbstractButton;
class QWidget;
class frmDataEntry;

class ScoringFrame : public QObject {
    Q_OBJECT
public:
    // Attaches the frame to the window's fraScoringM (once).
    static void build(frmDataEntry& w);
    // The frame of the window, or null.
    static ScoringFrame* of(const frmDataEntry& w);

    // The sheet's controls (made on first use).
    AnswerSheetPanel& sheet();
    bool isShown() const;

    void start();
    void cmdCancel_Click();
    void cmdDone_Click();

private:
    explicit ScoringFrame(frmDataEntry& w);
    void makeControls();
    void cover();
    void uncover();

    frmDataEntry& m_window;
    AnswerSheetPanel* m_sheet = nullptr;
    QList<QPointer<QWidget>> m_disabled; // the window's controls the frame disabled
    QPointer<QAbstractButton> m_escape;  // the window's own Escape button
};
