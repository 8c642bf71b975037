/*
 * Sets up a PrintPicker to choose one group: the constructor passes the window's size, grid,
 * query, columns, find window and list settings, then adds three buttons. The handlers only
 * forward to PrintPicker's loadList, findRow, okClicked and cancelJob. pick stores the group's id
 * and form flags in Global::group, then hands over to the window that AudienceRules::afterPicker
 * picks for the batch kind.
 */
#include "selection/frmPrintGroup.h"

#include "platform/Navigator.h"
#include "platform/Ui.h"
#include "selection/AudienceRules.h"
#include "shared/Global.h"

#include <QToolButton>

frmPrintGroup::frmPrintGroup()
    : PrintPicker({"frmPrintGroup",
                   "Choose a group",
                   5415,
                   4335,
                   "TDBGridGroups",
                   5340,
                   3210,
                   "adoGroups",
                   "qryCompanyGroup",
                   {{QStringLiteral("CompanyGroup"), QStringLiteral("Company/Organization and Group")},
                    {QStringLiteral("Form"), QStringLiteral("Form")}},
                   // The form column in view beside the longest names,
                   // also with the list's scroll bar.
                   {3900, 600},
                   "frmFindGroup",
                   "groups",
                   0})
{
    TDBGridGroups = grid();
    // Cancel, Find and OK sit left to right, each 735 wide with a 105-twip gap: 1440 + 735 + 105 =
    // 2280.
    SSCommand1 = makeButton("SSCommand1", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton, 1440, 3330, 735, 915);
    cmdFind = makeButton("cmdFind", QStringLiteral("&Find"), QStyle::SP_FileDialogContentsView, 2280, 3330, 735, 915);
    SSCommand2 = makeButton("SSCommand2", QStringLiteral("&OK"), QStyle::SP_DialogOkButton, 3120, 3330, 735, 915);
    connectButtons(SSCommand1, cmdFind, SSCommand2);
}

void frmPrintGroup::Form_Load()
{
    loadList();
}

void frmPrintGroup::SSCommand2_Click()
{
    okClicked();
}

void frmPrintGroup::cmdFind_Click()
{
    findRow();
}

void frmPrintGroup::SSCommand1_Click()
{
    cancelJob();
}

void frmPrintGroup::pick(int row)
{
    // The group id comes from the row's groupID column, not from the grid's position.
    Global::group.gGroupId = list().value(row, QStringLiteral("groupID")).toInt();
    const CodeTables::FormFlags f = AudienceRules::groupFlags(list().value(row, QStringLiteral("Form")).toString());
    // AudienceRules reads both flags from the row's Form text, and each is kept only as nonzero or
    // zero.
    Global::group.gFormMPeople = f.formMPeople != 0;
    Global::group.gThirdFormGroup = f.thirdFormGroup != 0;
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    // Unlike the individual picker, the next window depends on the batch kind.
    Navigator::instance().handOver(this, AudienceRules::afterPicker(Global::request.gBatchKind));
}
