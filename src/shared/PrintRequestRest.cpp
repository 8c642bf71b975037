/*
 * Clears parts of Global::request: endJob and printDialogClosed each zero their own fields, and
 * atRest checks both sets together.
 */
#include "shared/PrintRequestRest.h"

#include "shared/Global.h"

namespace PrintRequestRest {

void endJob()
{
    Global::request.gAudience = 0;
    Global::request.gBatchKind = 0;
    Global::request.gChooserId = 0;
}

void printDialogClosed()
{
    Global::request.gChoiceCode = 0;
    Global::request.gOneDayIntro = 0;
    Global::request.gHalfDayIntro = 0;
}

bool atRest()
{
    const auto& r = Global::request;
    // gPartId, gPrintCompany and gReportSubtitle are neither cleared nor checked.
    return r.gChoiceCode == 0 && r.gAudience == 0 && r.gBatchKind == 0 && r.gChooserId == 0
        && r.gOneDayIntro == 0 && r.gHalfDayIntro == 0;
}

} // namespace PrintRequestRest
