#pragma once
// "Additional Handouts": 48 handouts in three columns and the generic
// profiles, with the sixteen types and a number of copies per type for the
// per-type profiles. OK hands over to the print dialog with batch kind 2.
#include "selection/ChooserForm.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Chooser {
// The handout chooser's table (the numbered boxes and the two masters
// without a number, in screen order).
const Design& handoutChooser();
} // namespace Chooser

class frmHandoutChooser : public ChooserForm {
    Q_OBJECT
public:
    frmHandoutChooser();

    // chkType(k) for TypeIndex k; sitxEdit1(k + 1) beside it.
    std::array<QCheckBox*, 16> chkType{};
    std::array<QLineEdit*, 17> sitxEdit1{}; // element 0 unused
    QPushButton* Command1 = nullptr;        // "C&lear Types"
    QPushButton* Command2 = nullptr;        // "&All Types"

    void Command1_Click();
    void Command2_Click();

    // "Please type a number of copies from 1 to 999 for ENFJ."
    static QString copiesMessage(const QString& type);

protected:
    void loadExtras() override;
    bool checkExtras() override;
    void writeExtras() override;
};
