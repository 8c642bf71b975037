#pragma once
// "Choose Reports to Print": the 32 reports on people, their four masters,
// two cut-off boxes, and the ways to the pair choosers and the grouping
// board. OK hands over to the audience window with batch kind 1.
#include "selection/ChooserForm.h"

class QLabel;
class QLineEdit;

namespace Chooser {
// The report chooser's table (MultiReportItem in screen order).
const Design& multipleChooser();
// The report the batch runs for a box's flag, as the chooser lists it.
QString multiReportName(Flag flag);
} // namespace Chooser

class frmMultipleChooser : public ChooserForm {
    Q_OBJECT
public:
    frmMultipleChooser();

    QLabel* sivbLB1 = nullptr;
    QLineEdit* numCutoff = nullptr;
    QLineEdit* numUser = nullptr;
    QAbstractButton* SSCommand4 = nullptr; // "&Workplace"
    QAbstractButton* SSCommand5 = nullptr; // "&Relational"
    QAbstractButton* cmdDragDrop = nullptr;
    QAbstractButton* SSCommand3 = nullptr; // "Dalv's Study", always hidden

    void SSCommand4_Click();
    void SSCommand5_Click();
    void cmdDragDrop_Click();
    void SSCommand3_Click();

protected:
    void loadExtras() override;
    bool checkExtras() override;
    void writeExtras() override;
};
