#pragma once
// "Choose a group": the one group a report covers. OK records the group and
// its form, then hands the job on to the print dialog, or to the grouping
// board on a workshop-groups job.
#include "selection/PrintPicker.h"

class frmPrintGroup : public PrintPicker {
    Q_OBJECT
public:
    frmPrintGroup();

    void Form_Load() override;
    // "&OK"
    void SSCommand2_Click();
    // "&Find"
    void cmdFind_Click();
    // "&Cancel"
    void SSCommand1_Click();

    Recordset& adoGroups() { return list(); }
    DataGrid* TDBGridGroups = nullptr;
    QToolButton* SSCommand1 = nullptr;
    QToolButton* cmdFind = nullptr;
    QToolButton* SSCommand2 = nullptr;

protected:
    void pick(int row) override;
};
