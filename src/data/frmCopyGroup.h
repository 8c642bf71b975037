#pragma once
// Copies or moves the current group (Global::group.gGroupId) into another
// data file: a new one made from the template, in a folder chosen below,
// or an existing one chosen with Browse.
#include "platform/Form.h"

class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeView;

class frmCopyGroup : public Form {
    Q_OBJECT
public:
    frmCopyGroup();

    void Form_Load() override;
    void optNewFile_Click();
    void optOldFile_Click();
    void Dir1_Change();
    void sitxEdit1_Change();
    void cmdBrowse_Click();
    void SSCommand2_Click();
    void cmdOK_Click();

    // The folder chooser's folder (no trailing "/" except for the root).
    QString Dir1Path() const { return m_folder; }
    // Moves the folder chooser to `folder`, as a click on it does.
    void chooseFolder(const QString& folder);

    inline static const QString kNewFileDirections = QStringLiteral(
        "Choose the drive and folder below and then type just the name of the new file into the box above.");
    inline static const QString kOldFileDirections = QStringLiteral("Click on Browse to select a file.");
    inline static const QString kInvalidCharacter =
        QStringLiteral("Invalid character in filename. You may not use /*?<>|");
    inline static const QString kNoFileName = QStringLiteral("You have not typed a file name yet. Try again.");
    inline static const QString kFileExists =
        QStringLiteral("This file aleady exists. Please choose another file name.");

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optCopy = nullptr;
    QRadioButton* optMove = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optNewFile = nullptr;
    QRadioButton* optOldFile = nullptr;
    QToolButton* SSCommand2 = nullptr;
    QToolButton* cmdOK = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* sitxEdit1 = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblDirections = nullptr;
    // One folder chooser in place of the drive and folder lists.
    QTreeView* Dir1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void pathBoxToEnd();
    void setPathFromFolder();
    void okRule();
    // Shows the chooser's folder: its parents open, the folder current.
    void revealFolder();
    QFileSystemModel* m_folders = nullptr;
    QString m_folder;
    bool m_revealing = false; // the start folder waits to be shown
};
