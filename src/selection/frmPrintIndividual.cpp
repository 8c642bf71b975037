/*
 * Sets up a PrintPicker to choose one participant. Its list is read in pages of 200 rows as the
 * user scrolls. The three buttons forward to PrintPicker's findRow, okClicked and cancelJob. pick
 * stores the participant id and whether the person answered Form M, then always hands over to
 * frmHowManyPrint, whatever the batch kind.
 */
#include "selection/frmPrintIndividual.h"

#include "platform/Navigator.h"
#include "platform/Ui.h"
#include "selection/AudienceRules.h"
#include "shared/Global.h"

#include <QToolButton>

frmPrintIndividual::frmPrintIndividual()
    : PrintPicker({"frmPrintIndividual",
                   "Choose an individual",
                   6270,
                   4455,
                   "TDBGridIndividuals",
                   6195,
                   2985,
                   "adoIndividuals",
                   "qryNames",
                   {{QStringLiteral("FullName"), QStringLiteral("Full Name")},
                    {QStringLiteral("CompanyGroup"), QStringLiteral("Company/Organization and Group")}},
                   // Room for the company and group of the name.
                   {2400},
                   "frmFind3",
                   "people",
                   // Every participant of the file, perhaps many thousands:
                   // read as the list scrolls.
                   200})
{
    TDBGridIndividuals = grid();
    // Cancel, Find and OK sit left to right, each 735 wide with a 165-twip gap: 1755 + 735 + 165 =
    // 2655.
    SSCommand1 = makeButton("SSCommand1", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton, 1755, 3420, 735, 1005);
    SSCommand2 = makeButton("SSCommand2", QStringLiteral("&Find"), QStyle::SP_FileDialogContentsView, 2655, 3420, 735, 1005);
    SSCommand3 = makeButton("SSCommand3", QStringLiteral("&OK"), QStyle::SP_DialogOkButton, 3555, 3420, 735, 1005);
    connectButtons(SSCommand1, SSCommand2, SSCommand3);
}

void frmPrintIndividual::Form_Load()
{
    loadList();
}

void frmPrintIndividual::SSCommand3_Click()
{
    okClicked();
}

void frmPrintIndividual::SSCommand2_Click()
{
    findRow();
}

void frmPrintIndividual::SSCommand1_Click()
{
    cancelJob();
}

void frmPrintIndividual::pick(int row)
{
    // The id is read from the row's Partid column and goes into the request, while the Form M flag
    // goes into the group globals.
    Global::request.gPartId = list().value(row, QStringLiteral("Partid")).toInt();
    // The group's third-form flag is left as it was; only the Form M answer is set here.
    Global::group.gFormMPeople = AudienceRules::personFormM(list().value(row, QStringLiteral("Form")).toString());
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    Navigator::instance().handOver(this, QStringLiteral("frmHowManyPrint"));
}
