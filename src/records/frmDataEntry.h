#pragma once
// "Data Entry and Editing": the participants of the current group, one at a
// time, in boxes bound to the columns of the row the record set stands on.
//
// Modes (the caption of cmdEdit is the switch): browsing ("&Edit", boxes
// read-only), adding (Add started a pending new row, "&Save") and editing
// (Edit unlocked the current row, "&Save"). Save runs the record check
// ValidateParticipant before anything is written; a write the data file
// refuses is told to the user and the row stays on screen, unsaved.
//
// The handlers carry the program's names and run their steps in the
// program's order. Buttons whose work belongs to other parts of the
// program (hand scoring, the hidden scorers and imports) run a handler that
// part installs with setHandler; until one is installed the user is told
// the feature is not available yet.
#include "platform/Form.h"
#include "records/BoxValues.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class RecordNavigator;
class RecordSet;

class frmDataEntry : public Form {
    Q_OBJECT
public:
    frmDataEntry();
    ~frmDataEntry() override;

    // A handler of another part of the program for one of the window's
    // buttons: "cmdRaw", "cmdScoreRaw", "cmdScoring", "cmdImportCPP",
    // "SSCommand5"; and "fraScoringM", run when the window is made, through
    // which the frame's owner attaches to it. An empty function removes it.
    using Handler = std::function<void(frmDataEntry&)>;
    static void setHandler(const QString& control, Handler handler);

    // The close box's question while adding or editing.
    static inline const QString kSaveOnCloseQuestion =
        QStringLiteral("Do you want to save this person before the window closes?");

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // Buttons.
    void SSCommand1_Click(); // &Add
    void cmdEdit_Click();    // &Edit / &Save
    void cmdSaveAdd_Click(); // Sa&ve and Add
    void SSCommand6_Click(); // Sa&ve/Add (hidden)
    void SSCommand4_Click(); // &Delete
    void SSCommand3_Click(); // &Restore
    void SSCommand2_Click(); // E&xit
    void cmdRaw_Click();
    void cmdScoreRaw_Click();
    void cmdScoring_Click();
    void cmdImportCPP_Click();
    void SSCommand5_Click(); // S&can
    void chkCPP_Click() {}

    // The navigator's notification after the user worked it.
    void SSDBData1_Click(int code);
    // Field events.
    void txtGender_Change();
    void txtGender_LostFocus();
    void txtTakeDate_InvalidDate();
    void txtBirthDate_InvalidDate() {}

    // The record check before every save; true when the row may be saved.
    bool ValidateParticipant();
    // The last save's write was refused by the data file (the user has been
    // told); false after a save the record check stopped or that stored.
    bool lastWriteFailed() const { return m_writeFailed; }
    // A scoring result (Global::scoring and Global::gGender) into the
    // boxes of the row on screen: gender, letters, scores, inconsistency
    // values (an empty box for 0) and the sixteen hidden counts.
    void takeScoringResult();

    // Read-only flag of the 23 person boxes.
    void LockParticipantFields(bool locked);
    // Closes the raw-points panel: Score goes, Save and Add is back in its
    // place (enabled or not as the caller leaves it), Edit/Save enabled.
    void closeRawPanel();

    // The record layer the boxes are bound to.
    RecordSet* datMBTI = nullptr;

    // Top band.
    QFrame* Frame1 = nullptr;
    QFrame* fraCompanyGroup = nullptr;
    QLabel* lblCompany = nullptr;
    QLineEdit* txtCompanyName = nullptr;
    QLabel* lblGroup = nullptr;
    QLineEdit* txtGroupName = nullptr;
    QLabel* lblCount = nullptr;

    // Person boxes and their labels.
    QGroupBox* fraIndividualScores = nullptr;
    QLabel* chkFormM = nullptr;
    QLabel* lblNames = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtSuffix = nullptr;
    QLabel* lblGender = nullptr;
    QLineEdit* txtGender = nullptr;
    std::array<QLabel*, 3> Label2{}; // "Scale*", "Incons.", "Score*"
    std::array<QLabel*, 4> lblScale{}; // "E/I", "S/N", "T/F", "J/P"
    QLineEdit* txtEI = nullptr;
    QLineEdit* txtEIScore = nullptr;
    QLineEdit* txtEIDiscrep = nullptr;
    QLineEdit* txtSN = nullptr;
    QLineEdit* txtSNScore = nullptr;
    QLineEdit* txtSNDiscrep = nullptr;
    QLineEdit* txtTF = nullptr;
    QLineEdit* txtTFScore = nullptr;
    QLineEdit* txtTFDiscrep = nullptr;
    QLineEdit* txtJP = nullptr;
    QLineEdit* txtJPScore = nullptr;
    QLineEdit* txtJPDiscrep = nullptr;
    QLabel* lblTakeDate = nullptr;
    QLineEdit* txtTakeDate = nullptr;
    QLabel* lblBirthDate = nullptr;
    QLineEdit* txtBirthDate = nullptr;
    QLabel* lblRace = nullptr;
    QLineEdit* txtRace = nullptr;
    QLabel* lblEducation = nullptr;
    QLineEdit* txtEducation = nullptr;
    QLabel* lblPosition = nullptr;
    QLineEdit* txtPosition = nullptr;
    QLabel* lblNotes = nullptr;
    QLineEdit* txtNotes = nullptr;
    QLabel* lblRequired = nullptr;

    // Raw-points panel (hidden until Raw opens it).
    QGroupBox* fraRawPoints = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit *txtERaw = nullptr, *txtIRaw = nullptr, *txtSRaw = nullptr, *txtNRaw = nullptr;
    QLineEdit *txtTRaw = nullptr, *txtFRaw = nullptr, *txtJRaw = nullptr, *txtPRaw = nullptr;
    QLineEdit *txtERawDiscrep = nullptr, *txtIRawDiscrep = nullptr, *txtSRawDiscrep = nullptr,
              *txtNRawDiscrep = nullptr;
    QLineEdit *txtTRawDiscrep = nullptr, *txtFRawDiscrep = nullptr, *txtJRawDiscrep = nullptr,
              *txtPRawDiscrep = nullptr;

    // Hidden controls.
    QCheckBox* chkCPP = nullptr;
    QLineEdit* txtFormM = nullptr;
    QLineEdit* txtNumber = nullptr;
    std::array<QLineEdit*, 16> Text1{};   // ERaw .. PRaw, ERawDiscrep .. PRawDiscrep
    std::array<QLineEdit*, 30> txtQ{};    // items 97 .. 126 (txtQ[i] is item 97 + i)
    // Word-pair display: letter of E/I, S/N, T/F, J/P in the even members,
    // the word-pair score beside each in the odd ones; with Label12
    // ("Word Pr. Scores") shown only beside the Scoring button.
    std::array<QLineEdit*, 8> txtDiscrep{};
    QLabel* Label12 = nullptr;
    // "Scoring: Form M": hidden; its owner fills it (see setHandler).
    QGroupBox* fraScoringM = nullptr;

    // Navigator and buttons.
    RecordNavigator* SSDBData1 = nullptr;
    QToolButton* cmdScoring = nullptr;
    QToolButton* cmdRaw = nullptr;
    QToolButton* cmdSaveAdd = nullptr;
    QToolButton* SSCommand1 = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* SSCommand4 = nullptr;
    QToolButton* SSCommand3 = nullptr;
    QToolButton* SSCommand2 = nullptr;
    QToolButton* SSCommand5 = nullptr;
    QToolButton* cmdScoreRaw = nullptr;
    QToolButton* SSCommand6 = nullptr;
    QToolButton* cmdImportCPP = nullptr;

    // The 23 person boxes in the order LockParticipantFields sets them.
    QList<QLineEdit*> personBoxes() const;
    // The column a bound box shows (empty for an unbound box).
    QString columnOf(const QLineEdit* box) const;

private:
    struct Binding {
        QLineEdit* box;
        QString column;
        BoxValues::Kind kind;
    };

    void buildWindow();
    void bind(QLineEdit* box, const QString& column, BoxValues::Kind kind);
    void showRow();
    void showColumn(const QString& column);
    void showIn(const Binding& b, const QString& text);
    void boxEdited(int binding);
    void wordPairDisplay(bool shown);

    void writeCount();
    void setEditPicture(const QString& caption, const QString& file);
    void focusFirstBox();
    bool focusBox(QLineEdit* box);
    // The save branch of Edit/Save (also Save and Add and a navigator move
    // while changing): check, write, browsing state. False when the check
    // refused the row or the write failed (the user has been told).
    bool saveRow();
    // Writes the buffer to the data file; tells the user when it can't.
    bool writeRow();
    // The browsing state that Restore and Delete set.
    void browsingState();
    // Activation's take-overs: the copied person as a new, saved row; a
    // waiting scoring result into the boxes of the row on screen.
    void takeCopiedPerson();
    // A copied date text: shown as a date when it is one, empty when empty,
    // otherwise kept as it stands.
    void putCopiedDate(QLineEdit* box, const QString& text);
    // The word-pair display from the row's word-pair points.
    void showWordPairs();
    // Empties the person boxes when the group is left without people (the
    // date taken stays), then asks whether to add a person; true for Yes.
    bool emptyGroupQuestion();
    // When nobody is stored in the group (left or made empty): the
    // empty-group question; Yes starts a new person, No presses Exit. False
    // when the window went.
    bool whenNobodyIsLeft();
    void navigatorMove(int move);
    bool runHandler(const QString& control);

    QList<Binding> m_bindings;
    bool m_writeFailed = false;
    bool m_showing = false;  // boxes being filled from the record set
    bool m_copyTaken = false; // this window has placed the copied person
    bool m_handingBack = false; // Exit is taking a copy back to the move/copy window
    QList<QLineEdit*> m_unreadableDates;

protected:
    // The close box while adding or editing asks whether to save the
    // person first (Yes saves through the record check, Cancel stays).
    void closeEvent(QCloseEvent* e) override;
};
