#pragma once
// "Add/Delete/Modify Groups": the groups of the current data file in an
// editable grid. The user adds a group, types its company, group name and
// form letter, changes groups, deletes empty ones, prints the list or goes
// on to move people between groups. OK shows a fresh group picker.
//
// Edits of a stored group are written to Groups by key as soon as a cell
// is left; Escape in a cell drops what was typed in it. A group being added
// lives only in the list until the user leaves its row or presses OK/Save;
// Restore gives it up, and so does Escape.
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
    // Escape: while a group is being added, Restore; otherwise OK.
    void reject() override;

private:
    bool storeEdit(int row, const QString& field, const QVariant& value);
    // Stores the group being added; false (the user told) when the file
    // refused it. `form` replaces its form letter when given.
    bool storeNewRow(const QString* form = nullptr);
    void currentRowChanged(int row);
    void setBrowsing();
    void reread();

    int m_newRow = -1;
    // The groups added while the window is open (stored ones).
    QList<int> m_added;
};
