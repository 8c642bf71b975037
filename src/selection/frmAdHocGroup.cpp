/*
 * Sets up the multiple-group picker, a ChosenPicker over the company-group query with a tick
 * column, keyed by group. Its four buttons forward to the base class's OK, Cancel, Reset and Find.
 * The grid stays empty until Form_Load calls loadList.
 */
#include "selection/frmAdHocGroup.h"

#include "data/DataGrid.h"

#include <QToolButton>

// A page size of 0 reads every group at once. The grid is 5265 twips wide and the buttons start at
// 5400, so 5400 + 720 = 6120 fits in the 6195 client width.
frmAdHocGroup::frmAdHocGroup()
    : ChosenPicker({"frmAdHocGroup",
                    "Choose Multiple Groups",
                    // Wider by the buttons' growth.
                    6195,
                    4635,
                    "TDBGridGroups",
                    5265,
                    4455,
                    "AdodcGroups",
                    "qryCompanyGroup",
                    {{QStringLiteral("CompanyGroup"), QStringLiteral("Company/Organization and Group")},
                     {QStringLiteral("PrintGroup"), QStringLiteral("Print?")}},
                    {4000, 700},
                    "frmFindGroup",
                    "groups",
                    0},
                   PrintTicks::Kind::Groups, "GroupID", "PrintGroup")
{
    // GroupID, Form and Company are read although no column shows them. GroupID is also the key
    // name handed to the base class.
    list().setFields({QStringLiteral("GroupID"), QStringLiteral("CompanyGroup"), QStringLiteral("PrintGroup"),
                      QStringLiteral("Form"), QStringLiteral("Company")});
    TDBGridGroups = grid();
    TDBGridGroups->setCaption(QStringLiteral("Click the Print? box for each group you want to print"));
    // Wide enough for "Cancel" with room on either side.
    SSCommand1 = makeButton("SSCommand1", QStringLiteral("&OK"), QStyle::SP_DialogOkButton, 5400, 120, 720, 915);
    // The buttons stand in one column at x 5400. Each top lies below the previous button's bottom;
    // for example 120 + 915 = 1035 is less than 1200.
    SSCommand2 = makeButton("SSCommand2", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton, 5400, 1200, 720, 915);
    SSCommand3 = makeButton("SSCommand3", QStringLiteral("&Reset"), QStyle::SP_DialogResetButton, 5400, 2400, 720, 915);
    cmdFind = makeButton("cmdFind", QStringLiteral("&Find"), QStyle::SP_FileDialogContentsView, 5400, 3600, 720, 915);
    connect(SSCommand1, &QToolButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &QToolButton::clicked, this, [this] { SSCommand2_Click(); });
    connect(SSCommand3, &QToolButton::clicked, this, [this] { SSCommand3_Click(); });
    connect(cmdFind, &QToolButton::clicked, this, [this] { cmdFind_Click(); });
    // With four buttons the three-button connectButtons is not used, so Escape is bound to Cancel
    // here.
    setEscapeButton(SSCommand2);
}

void frmAdHocGroup::Form_Load() { loadList(); }
void frmAdHocGroup::SSCommand1_Click() { okChosen(); }
void frmAdHocGroup::SSCommand2_Click() { cancelJob(); }
void frmAdHocGroup::SSCommand3_Click() { resetTicks(); }
void frmAdHocGroup::cmdFind_Click() { findRow(); }
