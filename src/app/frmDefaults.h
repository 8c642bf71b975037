#pragma once
// The settings dialog "Set Program Defaults": shows the stored settings and
// writes them back with OK. Cancel (and the close box) leave the settings
// mirror as it was before the dialog opened.
#include "platform/Form.h"
#include "shared/Global.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmDefaults : public Form {
    Q_OBJECT
public:
    frmDefaults();

    void Form_Load() override;
    void Form_Unload() override;

    void SSCommand1_Click(); // OK
    void SSCommand2_Click(); // Cancel
    void cmdInstallPPViewer_Click();
    void cmdInstallWordViewer_Click();

    // The viewer questions and the installers' file names.
    static QString ppViewerQuestion();
    static QString wordViewerQuestion();
    static inline const QString kPPInstaller = QStringLiteral("ppview97.exe");
    static inline const QString kWordInstaller = QStringLiteral("wd97vwr32.exe");

    QGroupBox* SSFrame1 = nullptr;
    QRadioButton* optScreen = nullptr;
    QRadioButton* optPrinter = nullptr;
    QRadioButton* optText = nullptr;
    QGroupBox* SSFrame3 = nullptr;
    QRadioButton* optDefault = nullptr;
    QRadioButton* optChoose = nullptr;
    QGroupBox* SSFrame5 = nullptr;
    QLineEdit* txtCutOff = nullptr;
    QGroupBox* SSFrame2 = nullptr;
    QRadioButton* optGroup = nullptr;
    QRadioButton* optIndividual = nullptr;
    QRadioButton* optSelectedGroup = nullptr;
    QRadioButton* optSelectedIndividual = nullptr;
    QRadioButton* optCompany = nullptr;
    QRadioButton* optEveryone = nullptr;
    QRadioButton* optQueryBuilder = nullptr;
    QGroupBox* SSFrame4 = nullptr;
    QRadioButton* optG = nullptr;
    QRadioButton* optM = nullptr;
    QRadioButton* optCPP = nullptr;
    QToolButton* SSCommand2 = nullptr;
    QToolButton* SSCommand1 = nullptr;
    QCheckBox* chkSound = nullptr;
    QCheckBox* chkClosePrint = nullptr;
    QCheckBox* chkUseWP = nullptr;
    QCheckBox* chkPPViewer = nullptr;
    QCheckBox* chkWordViewer = nullptr;
    QPushButton* cmdInstallPPViewer = nullptr;
    QPushButton* cmdInstallWordViewer = nullptr;
    QLabel* lblText1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* lblPPViewLocation = nullptr;
    QLineEdit* txtPPViewLocation = nullptr;
    QLabel* lblWViewLocation = nullptr;
    QLineEdit* txtWViewLocation = nullptr;
    QLabel* lblDataPath = nullptr;
    QLineEdit* txtDataPath = nullptr;
    QCheckBox* chkPrintTemperament = nullptr;
    QGroupBox* SSFrame6 = nullptr;
    QCheckBox* chkTitle = nullptr;
    QCheckBox* chkSuffix = nullptr;

private:
    // The options of "What gets printed?" with their setting values.
    QRadioButton* whatPrintOption(int value) const;
    void installViewer(const QString& title, const QString& question, QCheckBox* box, const QString& installer,
                       const QString& viewerName);

    Global::ProgramDefaults m_before; // the mirror as it was when the dialog opened
    bool m_saved = false;
};
