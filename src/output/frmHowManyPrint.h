#pragma once
// "Printing Options": where every print job ends. The user sets copies,
// destination, printer, Color and Form M; the main button runs the job
// (PrintJob) on the dialog's own report engine; Cancel and the close box
// end the job.
#include "output/PrintJob.h"
#include "output/RSReport.h"
#include "platform/Form.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The copies spinner: an up and a down arrow.
class SpinArrows : public QWidget {
    Q_OBJECT
public:
    explicit SpinArrows(const QString& name, QWidget* parent = nullptr);
    QToolButton* upArrow() const { return m_up; }
    QToolButton* downArrow() const { return m_down; }

signals:
    void spinUp();
    void spinDown();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};

class frmHowManyPrint : public Form {
    Q_OBJECT
public:
    frmHowManyPrint();
    ~frmHowManyPrint() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    void optPrinter_Click(int index);
    void optScreen_Click(int index);
    void optText_Click(int index);
    void CSSpin1_SpinUp();
    void CSSpin1_SpinDown();
    void cmdChangePrinter_Click();
    // The main button: the whole job.
    void SSCommand1_Click();
    // "&Cancel"
    void SSCommand2_Click();

    // The options as they stand, shown or hidden.
    PrintOptions options() const;
    // The dialog's report engine (one per dialog, for every run of its job).
    RSReport& engine() { return *RSReport1; }

    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr;
    SpinArrows* CSSpin1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* optPrinter = nullptr; // optPrinter(0)
    QRadioButton* optScreen = nullptr;  // optScreen(2)
    QRadioButton* optText = nullptr;    // optText(1)
    QGroupBox* Frame4 = nullptr;
    QRadioButton* optDefaultPrinter = nullptr;
    QRadioButton* optChoosePrinter = nullptr;
    QCheckBox* chkFormM = nullptr;
    QCheckBox* chkColor = nullptr;
    QToolButton* SSCommand1 = nullptr;
    QToolButton* SSCommand2 = nullptr;
    QToolButton* cmdChangePrinter = nullptr;

protected:
    // The close box ends the job as Cancel does.
    void closeEvent(QCloseEvent* e) override;

private:
    void showDestination(PrintRules::DestinationOption o);
    void setEngineBase();

    std::unique_ptr<RSReport> RSReport1;
    // The main button's job is under way (its runs, previews and questions
    // on RSReport1): the buttons and the close box do nothing meanwhile, so
    // that nothing ends or frees the job under the run.
    bool m_jobRunning = false;
};
