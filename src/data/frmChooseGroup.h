#pragma once
// "Pick a Group": the door to data entry. The user picks a group of the
// current data file; OK makes it the current group (Global::group) and
// opens data entry for it. The other buttons lead to group administration,
// the group find dialog, another data file, copying the group to another
// file and moving people between groups.
//
// While a person is being copied into another group
// (Global::copy.gCopyPersonMode), the picker asks for the target group and
// only OK, Cancel and Find Group can be used.
#include "data/Recordset.h"
#include "platform/Form.h"

class DataGrid;
class QPushButton;

class frmChooseGroup : public Form {
    Q_OBJECT
public:
    frmChooseGroup();

    void Form_Load() override;

    // "&OK"
    void SSCommand2_Click();
    // "&Cancel"
    void SSCommand3_Click();
    // "&Find Group"
    void cmdFind_Click();
    // "Add/Delete/Modify &Groups"
    void SSCommand1_Click();
    // "Change &Database File"
    void cmdChangeDatabase_Click();
    // "&Move/Copy Selected Group to Another File"
    void cmdCopyGroup_Click();
    // "Mo&ve/Copy People to Another Group"
    void cmdMoveCopy_Click();

    // The group list (the data control of the grid).
    Recordset adoCompanyGroup;
    DataGrid* TDBGridCompanyGroup = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* SSCommand3 = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* cmdChangeDatabase = nullptr;
    QPushButton* cmdCopyGroup = nullptr;
    QPushButton* cmdMoveCopy = nullptr;

protected:
    // The close box (and Escape) ends copy mode, as Cancel does, so that
    // the next picker does not copy a person nobody is copying any more.
    void closeEvent(QCloseEvent* e) override;
};
