#pragma once
// "Choose Multiple Individuals": every participant of the current data
// file with a "Print?" tick kept in the data file.
#include "selection/ChosenPicker.h"

class frmAdHocIndi : public ChosenPicker {
    Q_OBJECT
public:
    frmAdHocIndi();

    void Form_Load() override;
    void OKButton_Click();
    void CancelButton_Click();
    // "&Reset"
    void SSCommand1_Click();
    void cmdFind_Click();

    Recordset& AdodcIndividuals() { return list(); }
    DataGrid* TDBGridIndividuals = nullptr;
    QToolButton* OKButton = nullptr;
    QToolButton* CancelButton = nullptr;
    QToolButton* SSCommand1 = nullptr;
    QToolButton* cmdFind = nullptr;
};
