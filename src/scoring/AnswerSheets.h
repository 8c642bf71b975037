#pragma once
// The keyed answer-sheet windows: frmScoringM "Scoring: Form M",
// frmScoring2 "Scoring Form" and the wide Form G window frmScoringDalv.
// One class, KeyedAnswerSheet, lays a window out from its row of the sheet
// table (AnswerKeying.h) and passes its events to the keying; the three
// windows only name their row.
//
// What a scoring run uses of them:
//   - the answers in Global::answers (gCurrentItem, gCurrentPass, the grid);
//   - the gender options optFemale and optMale;
//   - txtQuestion(n), focusBox(n) and setBoxText(n, text) (a correction,
//     shown without running the keying again);
//   - handBack() (AnswerSheetWindow) once the result has been written.
// Cancel, the close box and Escape leave without a result (AnswerSheetWindow).
#include "scoring/AnswerKeying.h"
#include "scoring/ScoringHandBack.h"

#include <QHash>
#include <QMap>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RecordNavigator;

class KeyedAnswerSheet : public AnswerSheetWindow {
    Q_OBJECT
public:
    explicit KeyedAnswerSheet(AnswerKeying::SheetId id);

    const AnswerKeying::Sheet& sheet() const { return m_sheet; }

    // The answer box n, or null when the sheet has none.
    QLineEdit* txtQuestion(int n) const { return m_boxes.value(n); }
    // Label1(n): the number beside box n; Label1(0) is "Gender:".
    QLabel* Label1(int n) const { return m_labels.value(n); }

    QLabel* lblCompany = nullptr;
    QLabel* lblFirstName = nullptr;
    QLabel* sivbLB1 = nullptr; // Form M only
    QRadioButton* optFemale = nullptr;
    QRadioButton* optMale = nullptr;
    QPushButton* cmdNextPass = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDone = nullptr;
    RecordNavigator* Data1 = nullptr; // the wide window only; bound to nothing
    QList<QFrame*> lines;             // between the sections

    void Form_Load() override;
    void txtQuestion_GotFocus(int n);
    // The current box's text was typed.
    void txtQuestion_Change(int n);
    void cmdNextPass_Click();
    void cmdDone_Click();

    // Box n gets the focus and becomes the current item.
    void focusBox(int n);
    // The program's own text for box n; the keying does not run on it.
    void setBoxText(int n, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layOut();
    void apply(const AnswerKeying::Outcome& o);

    const AnswerKeying::Sheet& m_sheet;
    QMap<int, QLineEdit*> m_boxes;
    QHash<QObject*, int> m_boxNumbers;
    QMap<int, QLabel*> m_labels;
};

class frmScoringM : public KeyedAnswerSheet {
    Q_OBJECT
public:
    frmScoringM() : KeyedAnswerSheet(AnswerKeying::SheetId::FormM) {}
};

class frmScoring2 : public KeyedAnswerSheet {
    Q_OBJECT
public:
    frmScoring2() : KeyedAnswerSheet(AnswerKeying::SheetId::FormG) {}
};

class frmScoringDalv : public KeyedAnswerSheet {
    Q_OBJECT
public:
    frmScoringDalv() : KeyedAnswerSheet(AnswerKeying::SheetId::FormGWide) {}
};
