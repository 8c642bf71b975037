#pragma once
// The keyed answer sheets on screen: the windows frmScoringM "Scoring:
// Form M", frmScoring2 "Scoring Form" and the wide Form G window
// frmScoringDalv, and the Form M frame of data entry (ScoringFrame.h).
//
// AnswerSheetPanel builds one sheet's controls into the widget it is given,
// from its row of the sheet table (AnswerKeying.h), and passes their events
// to the keying; it is also what a scoring run sees of the sheet
// (ScoringRun::AnswerSheet). The windows and the frame differ only in where
// the controls stand (SheetPlaces) and in what Cancel and Score It! do.
//
// What a scoring run uses of a sheet:
//   - the answers in Global::answers (gCurrentItem, gCurrentPass, the grid);
//   - the gender options optFemale and optMale;
//   - txtQuestion(n), focusBox(n) and setBoxText(n, text) (a correction,
//     shown without running the keying again).
// A window hands back (AnswerSheetWindow) once the result has been written;
// Cancel, the close box and Escape leave without a result.
#include "scoring/AnswerKeying.h"
#include "scoring/ScoringHandBack.h"
#include "scoring/ScoringRun.h"

#include <QHash>
#include <QMap>
#include <QObject>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RecordNavigator;

// Where a sheet's controls stand in the widget they are built into, in
// twips. The defaults are the answer windows' places.
struct SheetPlaces {
    double left = 0;           // every place moved this far to the right
    double companyTop = 75;    // lblCompany
    double firstNameTop = 345; // lblFirstName
    double firstRowTop = 690;  // the first row of answer boxes
    double rowPitch = 450;
    double boxHeight = 420;
    double buttonsTop = 5700;  // the buttons; the gender options a little lower
    double buttonHeight = 555;
    bool lineAboveButtons = false; // a line across, above the options and buttons
};

class AnswerSheetPanel : public QObject, public ScoringRun::AnswerSheet {
    Q_OBJECT
public:
    AnswerSheetPanel(QWidget* host, const AnswerKeying::Sheet& sheet, const SheetPlaces& places = {});

    const AnswerKeying::Sheet& sheet() const { return m_sheet; }

    // The answer box n, or null when the sheet has none.
    QLineEdit* txtQuestion(int n) const { return m_boxes.value(n); }
    // The number beside box n; Label1(0) is "Gender:".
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
    QList<QFrame*> lines;             // between the sections (and above the buttons)

    // The keying's start, as a window's loading does it: the grid emptied,
    // item 1 current in pass 1, the gender options from the handed-over
    // gender, Next Pass enabled and pressed by Enter, the focus in box 1.
    void load(const QString& handedOverGender);

    void txtQuestion_GotFocus(int n);
    // The current box's text was typed.
    void txtQuestion_Change(int n);
    void cmdNextPass_Click();

    // Box n gets the focus and becomes the current item.
    void focusBox(int n) override;
    // The program's own text for box n; the keying does not run on it.
    void setBoxText(int n, const QString& text);

    // ScoringRun::AnswerSheet
    QString boxText(int box) const override;
    void showAnswer(int box, const QString& text) override { setBoxText(box, text); }
    bool maleSelected() const override;
    bool femaleSelected() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layOut(QWidget* host);
    void apply(const AnswerKeying::Outcome& o);

    const AnswerKeying::Sheet& m_sheet;
    SheetPlaces m_places;
    QMap<int, QLineEdit*> m_boxes;
    QHash<QObject*, int> m_boxNumbers;
    QMap<int, QLabel*> m_labels;
};

// An answer-sheet window: the panel over the whole window.
class KeyedAnswerSheet : public AnswerSheetWindow {
    Q_OBJECT
public:
    explicit KeyedAnswerSheet(AnswerKeying::SheetId id);

    AnswerSheetPanel& panel() { return *m_panel; }
    const AnswerKeying::Sheet& sheet() const { return m_panel->sheet(); }

    QLineEdit* txtQuestion(int n) const { return m_panel->txtQuestion(n); }
    QLabel* Label1(int n) const { return m_panel->Label1(n); }

    // The panel's controls.
    QLabel* lblCompany = nullptr;
    QLabel* lblFirstName = nullptr;
    QLabel* sivbLB1 = nullptr;
    QRadioButton* optFemale = nullptr;
    QRadioButton* optMale = nullptr;
    QPushButton* cmdNextPass = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDone = nullptr;
    RecordNavigator* Data1 = nullptr;
    QList<QFrame*> lines;

    void Form_Load() override;
    void cmdDone_Click();

private:
    AnswerSheetPanel* m_panel = nullptr;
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
