#pragma once
// "Choose an individual": the one person a report covers. OK records the
// person and whether the person answered Form M, then hands the job on to
// the print dialog.
#include "selection/PrintPicker.h"

class frmPrintIndividual : public PrintPicker {
    Q_OBJECT
public:
    frmPrintIndividual();

    void Form_Load() override;
    // "&OK"
    void SSCommand3_Click();
    // "&Find"
    void SSCommand2_Click();
    // "&Cancel"
    void SSCommand1_Click();

    Recordset& adoIndividuals() { return list(); }
    DataGrid* TDBGridIndividuals = nullptr;
    QToolButton* SSCommand1 = nullptr;
    QToolButton* SSCommand2 = nullptr;
    QToolButton* SSCommand3 = nullptr;

protected:
    void pick(int row) override;
};
