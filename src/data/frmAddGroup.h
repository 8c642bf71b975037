#pragma once
// "Add/Delete/Modify Groups": the groups of the current data file in an
// editable grid. The user adds a group, types its company, group name and
// form letter, changes groups, deletes empty ones, prints the list or goes
// on to move people between groups. OK shows a fresh group picker.
//
// What is typed into a stored group's row is held, as typed, until the row
// is finished: another row becoming current, or any button but Restore, the
// close box or the window going. It is then written to Groups by key in one
// write. Escape in an open cell drops what was typed in it; Escape after
// that, or Restore, drops the row's held changes. A group being added lives
// only in the list until the user leaves its row, presses OK/Save or closes
// the window (the close box stores as Save does; a new row left as Add made
// it goes unstored); Restore gives it up, and so does Escape. Tab out of the
// grid while a group is being added goes to Save. A row the file refuses is
// told and stays current, as typed, and the window stays.
#include "data/Recordset.h"
#include "platform/Form.h"

#include <QList>

class DataGrid;
class QPushButton;

class frmAddGroup : public Form {
    Q_OBJECT
public:
    frmAddGroup();

    void Form_Load() override;
    void Form_Unload() override;

    // "&Move/Copy People"
    void SSCommand1_Click();
    // "&Print This List"
    void SSCommand5_Click();
    // "&Add"
    void SSCommand6_Click();
    // "&Restore"
    void SSCommand4_Click();
    // "&Delete"
    void SSCommand3_Click();
    // "&OK" / "&Save"
    void SSCommand2_Click();

    // Whether a group is being added (the adding state).
    bool adding() const;
    // The row of the group being added that is not stored yet, or -1.
    int unstoredRow() const { return m_newRow; }

    Recordset adoGroups;
    DataGrid* TDBGridGroups = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand5 = nullptr;
    QPushButton* SSCommand6 = nullptr;
    QPushButton* SSCommand4 = nullptr;
    QPushButton* SSCommand3 = nullptr;
    QPushButton* SSCommand2 = nullptr;

protected:
    // Escape: while a group is being added or a row's changes are held,
    // Restore; otherwise OK.
    void reject() override;
    // The close box stores what Save stores first; while it can't be
    // stored the window stays.
    void closeEvent(QCloseEvent* e) override;
    // Tab out of the grid while a group is being added: Save.
    bool focusNextPrevChild(bool next) override;

private:
    // Stores a stored group's changed values, from its row in the list.
    bool storeEdit(int row, const QVariantMap& changes);
    // Stores the held changes of the row being typed (what is in an open
    // cell too); false, the user told, when the file refused them: the row
    // then stays as typed.
    bool finishRow();
    // finishRow, then the group being added, its form letter as Save
    // stores it; false (the user told) when the file refused either.
    bool storeTyped();
    // What Save stores: storeTyped, then the form letters of the groups
    // added here in upper case; false (the user told) when storeTyped was
    // refused.
    bool storeAsSave();
    // Stores the group being added; false (the user told) when the file
    // refused it, the row then as typed. `form` is stored as its form
    // letter when given.
    bool storeNewRow(const QString* form = nullptr);
    // Gives up the group being added, when there is one.
    void giveUpNewRow();
    // Gives it up when it is as Add made it: nothing typed into it.
    void giveUpUntouchedNewRow();
    void currentRowChanged(int row);
    void setBrowsing();
    // Reads the list afresh, staying on the current group; false (the list
    // empty, Recordset::error() saying why) when the file can't be read.
    bool reread();

    int m_newRow = -1;
    // The form letter Add gave the group being added.
    QString m_newRowForm;
    // The groups added while the window is open (stored ones).
    QList<int> m_added;
};
