#pragma once
// "Print this report for...": whom a report on people covers. OK records
// the audience (and, for a company, its name) and hands the job on to the
// picker, the grouping board or the print dialog; Cancel ends the job.
#include "platform/Form.h"
#include "shared/CodeTables.h"

class QAbstractButton;
class QGroupBox;
class QRadioButton;
class QToolButton;

class frmWhoPrint : public Form {
    Q_OBJECT
public:
    frmWhoPrint();

    void Form_Load() override;
    // "&OK"
    void SSCommand1_Click();
    // "&Cancel"
    void SSCommand2_Click();

    // The audience of the selected option; None when none is selected.
    AudienceCode selectedAudience() const;

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optGroup = nullptr;
    QRadioButton* optIndividual = nullptr;
    QRadioButton* optAdHocGroup = nullptr;
    QRadioButton* optAdHocIndi = nullptr;
    QRadioButton* optEveryone = nullptr;
    QRadioButton* optQuery = nullptr;
    QRadioButton* optCompany = nullptr;
    QToolButton* SSCommand1 = nullptr;
    QToolButton* SSCommand2 = nullptr;

protected:
    // The close box ends the job as Cancel does.
    void closeEvent(QCloseEvent* e) override;

private:
    QRadioButton* optionOf(AudienceCode a) const;
    // Asks for the company until a name that a group carries is typed;
    // false when the user cancelled (or the groups can't be read).
    bool askCompany();
    void cancelJob();
};
