/*
 * Sets up the multiple-individual picker, a ChosenPicker over the all-data query, keyed by
 * participant, with name, group and tick columns. Its four buttons forward to the base class's OK,
 * Cancel, Reset and Find. Rows are read 200 at a time as the grid scrolls, and nothing is read
 * before Form_Load calls loadList.
 */
#include "selection/frmAdHocIndi.h"

#include "data/DataGrid.h"

#include <QToolButton>

// The three column widths add up to 2250 + 3300 + 700 = 6250 twips, which leaves 665 of the grid's
// 6915.
frmAdHocIndi::frmAdHocIndi()
    : ChosenPicker({"frmAdHocIndi",
                    "Choose Multiple Individuals",
                    7950,
                    4290,
                    "TDBGridIndividuals",
                    6915,
                    4215,
                    "AdodcIndividuals",
                    "qryAllData",
                    {{QStringLiteral("Name"), QStringLiteral("Name")},
                     {QStringLiteral("CompanyGroup"), QStringLiteral("Company/Organization and Group")},
                     {QStringLiteral("PrintIndividual"), QStringLiteral("Print?")}},
                    // The tick column in view, also with the list's scroll bar.
                    {2250, 3300, 700},
                    "frmFind3",
                    "people",
                    // Every participant of the file: read as the list scrolls.
                    200},
                   PrintTicks::Kind::People, "PartID", "PrintIndividual")
{
    // Only what the window shows and needs of the wide query.
    list().setFields({QStringLiteral("PartID"), QStringLiteral("Name"), QStringLiteral("CompanyGroup"),
                      QStringLiteral("PrintIndividual"), QStringLiteral("Form"), QStringLiteral("LAST_NAME"),
                      QStringLiteral("FIRST_NAME")});
    // The grid is the one the base class built. This line only keeps the window's own name for it,
    // and the next sets its caption.
    TDBGridIndividuals = grid();
    TDBGridIndividuals->setCaption(QStringLiteral("Click in the Print? box to check off whom you would like to include"));
    // The buttons stand in one column at x 7080 with tops 960 apart. Each 855-twip button
    // therefore leaves 105 twips before the next.
    OKButton = makeButton("OKButton", QStringLiteral("OK"), QStyle::SP_DialogOkButton, 7080, 120, 725, 855);
    CancelButton = makeButton("CancelButton", QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, 7080, 1080, 725, 855);
    SSCommand1 = makeButton("SSCommand1", QStringLiteral("&Reset"), QStyle::SP_DialogResetButton, 7080, 2040, 720, 855);
    cmdFind = makeButton("cmdFind", QStringLiteral("&Find"), QStyle::SP_FileDialogContentsView, 7080, 3000, 735, 855);
    connect(OKButton, &QToolButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QToolButton::clicked, this, [this] { CancelButton_Click(); });
    connect(SSCommand1, &QToolButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(cmdFind, &QToolButton::clicked, this, [this] { cmdFind_Click(); });
    // Escape is bound here directly, because four buttons do not fit connectButtons.
    setEscapeButton(CancelButton);
}

void frmAdHocIndi::Form_Load() { loadList(); }
void frmAdHocIndi::OKButton_Click() { okChosen(); }
void frmAdHocIndi::CancelButton_Click() { cancelJob(); }
void frmAdHocIndi::SSCommand1_Click() { resetTicks(); }
void frmAdHocIndi::cmdFind_Click() { findRow(); }
