#pragma once
// "Introductory Overheads/Handouts": the trainer ticks some of the
// nineteen introductory slides, orders them by clicking their select
// buttons, picks a print style and print or preview, and presses OK. With
// the presentation viewer in use every chosen slide file opens in a viewer
// of its own, the slide numbered 1 on top; otherwise the chosen pages of
// the style's PDF master are shown full screen or printed.
#include "platform/Form.h"
#include "slides/SlideCatalogue.h"
#include "slides/SlideOrder.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

class frmPowerPoint : public Form {
    Q_OBJECT
public:
    frmPowerPoint();

    void Form_Load() override;
    void Form_Unload() override;

    void cmdSelect_Click(int index);
    // "&Reset All"
    void SSCommand1_Click();
    void txtPPViewLocation_Change();
    void OKButton_Click();
    void CancelButton_Click();
    void cmdHelp_Click();
    // Paces the viewer starts.
    void tmrLaunch_Timer();

    const SlideOrder& order() const { return m_order; }
    // What the window says when Print finds no printer set up.
    static QString noPrinterMessage();
    // The viewer starts are under way: the window waits, disabled.
    bool running() const { return m_running; }

    // Rows 1 to 19 (element 0 unused).
    std::array<QToolButton*, SlideCatalogue::kRows + 1> cmdSelect{};
    std::array<QLineEdit*, SlideCatalogue::kRows + 1> silgEdit1{};
    std::array<QCheckBox*, SlideCatalogue::kRows + 1> chk{};
    QGroupBox* SSFrame1 = nullptr;
    QRadioButton* optColor = nullptr;
    QRadioButton* optHandouts = nullptr;
    QRadioButton* optBW = nullptr;
    QGroupBox* SSFrame2 = nullptr;
    QRadioButton* optPrint = nullptr;
    QRadioButton* optPreview = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QLabel* lblViewerLocation = nullptr;
    QLineEdit* txtPPViewLocation = nullptr;
    QTimer* tmrLaunch = nullptr;

protected:
    // The close box waits while the viewers are being started.
    void closeEvent(QCloseEvent* e) override;

private:
    void chk_Click(int index, bool ticked);
    void silgEdit1_Change(int index);
    // The model into the boxes, with the shared counter and flag in step.
    void showOrder();
    SlideCatalogue::Style printStyle() const;
    void viewerRun();
    void launchNext();
    void endViewerRun();
    void presentationRun();

    SlideOrder m_order;
    bool m_running = false;
    bool m_printing = false;
    QString m_viewer;
    QStringList m_queue;   // slide files still to start, in order
    QStringList m_missing; // slide files not found
    QStringList m_failed;  // slide files the viewer could not be started for
};
