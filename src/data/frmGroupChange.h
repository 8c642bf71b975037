#pragma once
// "Move/Copy People to Different Groups": two tabs over every person of the
// current data file.
//
// - "Move": the person current in the "Participant List" goes to the group
//   current in "Available Groups" (Change Group writes MBTI.GroupID by the
//   person's key, then the window opens afresh).
// - "Copy": the person the user selects by the grey record selector is put
//   into Global::copy (PersonCopyBuffer), copy mode is switched on and the
//   group picker asks for the target group; data entry then adds the person
//   there and its "&OK" brings this window back on its "Copy" tab.
//
// Loading clears copy mode (and opens on "Copy" when it was on), as do both
// Exit buttons, so a copy never outlives the window that finishes it.
#include "data/Recordset.h"
#include "platform/Form.h"

#include <QList>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class frmGroupChange : public Form {
    Q_OBJECT
public:
    frmGroupChange();

    void Form_Load() override;

    // "Move" tab.
    void SSCommand3_Click(); // &Change Group
    void SSCommand2_Click(); // &Find Person
    void Command3_Click();   // E&xit
    // "Copy" tab.
    void Command1_Click();   // &Copy
    void SSCommand1_Click(); // &Find
    void Command2_Click();   // E&xit

    // A click on the record selector of a row of the "Copy" list: selects
    // that row alone, or with Ctrl adds it to (or takes it out of) the
    // selection. The row becomes current as well.
    void TDBGridAllData_SelectorClick(int row, Qt::KeyboardModifiers modifiers);
    // The selected rows of the "Copy" list in the order they were selected.
    const QList<int>& selectedRows() const { return m_selected; }

    QTabWidget* SSTab1 = nullptr;

    // "Move" tab; its lists are read when the tab is first shown.
    Recordset adoMBTI;   // every person (qryAllNameSort)
    Recordset adoGroups; // every group (qryGroups)
    DataGrid* TDBGridMBTI = nullptr;
    DataGrid* TDBGridGroups = nullptr;
    QLineEdit* txtNewGroupID = nullptr; // hidden: GroupID of the current group row
    QLineEdit* txtOldGroup = nullptr;   // hidden: GroupID of the current person
    QPushButton* SSCommand3 = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label1 = nullptr;

    // "Copy" tab.
    Recordset adoIndividuals; // every person with the result columns (qryAllData),
                              // read when the "Copy" tab is first shown
    DataGrid* TDBGridAllData = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void showSelection();
    // Read each tab's lists, once per showing of the window.
    void readMoveLists();
    void readCopyList();

    QList<int> m_selected;
    bool m_moveListsRead = false;
    bool m_copyListRead = false;
};
