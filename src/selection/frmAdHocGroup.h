#pragma once
// "Choose Multiple Groups": every group of the current data file with a
// "Print?" tick kept in the data file.
#include "selection/ChosenPicker.h"

class frmAdHocGroup : public ChosenPicker {
    Q_OBJECT
public:
    frmAdHocGroup();

    void Form_Load() override;
    // "&OK"
    void SSCommand1_Click();
    // "&Cancel"
    void SSCommand2_Click();
    // "&Reset"
    void SSCommand3_Click();
    void cmdFind_Click();

    Recordset& AdodcGroups() { return list(); }
    DataGrid* TDBGridGroups = nullptr;
    QToolButton* SSCommand1 = nullptr;
    QToolButton* SSCommand2 = nullptr;
    QToolButton* SSCommand3 = nullptr;
    QToolButton* cmdFind = nullptr;
};
