#pragma once
// "S&can" of the data entry window: each click takes the next sheet of a
// scanner's file into the person shown, scored with the Form M or Form G
// key of the chosen layout, and saves it through the window's Save.
//
// The layout is chosen in frmScanForm "What form to scan?"; the file is
// asked for at the first click (starting in the scan folder) and read one
// sheet per click from there on, until its end, after which the next click
// asks again. A line is read only once in a run: a file chosen again goes
// on after the lines already taken from it (the scanner may have added
// some), and one with none left says so and stores nothing. A file under
// the same name that is not the one those lines were taken from (another
// file on disk, shorter, or with those lines changed: a new batch) is read
// from its first line, and the user is told so. Nothing is
// read before the layout fits the group's form and the key is at hand; a
// line that cannot be a sheet is told and passed.
#include "platform/Form.h"

#include <QString>
#include <functional>

class QPushButton;
class QRadioButton;
class frmDataEntry;

namespace ScanImport {

// The open dialog for the scan file (as ResultsImport::FileDialog).
using FileDialog = std::function<QString(const QString& initDir, const QString& filter)>;
void setFileDialog(FileDialog dialog);

inline const QString kFilter = QStringLiteral("*.out files|*.out|All Files|*.*");
inline const QString kDone = QStringLiteral("I'm Done!!");

// The Click of SSCommand5.
void SSCommand5_Click(frmDataEntry& window);

// The open scan file and the next line number (0 when none is open).
QString openFile();
int nextLine();
// Forgets the open file (the next click asks again); the lines taken from
// it stay taken.
void closeFile();

} // namespace ScanImport

class frmScanForm : public Form {
    Q_OBJECT
public:
    frmScanForm();

    QRadioButton* M = nullptr;
    QRadioButton* GR = nullptr;
    QRadioButton* GP = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Form_Load() override;
    // Sets the layout and goes on with the click that asked for it.
    void OKButton_Click();
    void CancelButton_Click();
};
