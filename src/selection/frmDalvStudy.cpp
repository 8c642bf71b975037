/*
 * Builds the study chooser's table once, on the first call. It holds four report boxes in one
 * column at x 240, each 480 twips below the last and each bound to its own report flag, with OK
 * and Cancel to their right.
 */
#include "selection/frmDalvStudy.h"

namespace Chooser {

const Design& dalvStudy()
{
    static const Design s = [] {
        Design s;
        s.form = QStringLiteral("frmDalvStudy");
        s.caption = QStringLiteral("Dalv's Study Reports");
        s.width = 6030;
        s.height = 3195;
        s.boxes = {
            {"chkRiskFactors", "Risk Factors", flag<&CS::gPrintRiskFactors>, false, 240, 360, 4000},
            {"chkConstellations", "Constellations", flag<&CS::gPrintConstellations>, false, 240, 840, 4000},
            {"chkSortConstellations", "Constellations Sorted By Risk Factors", flag<&CS::gPrintConstellationsByRisk>,
             false, 240, 1320, 4000},
            {"chkThemes", "Theme Groupings", flag<&CS::gPrintThemeGroupings>, false, 240, 1800, 4000},
        };
        s.ok = {QStringLiteral("OKButton"), QStringLiteral("OK"), 4560, 360, 1215, 375, {}, true};
        s.cancel = {QStringLiteral("CancelButton"), QStringLiteral("Cancel"), 4560, 840, 1215, 375, {}, true};
        // Unlike the handout table, this one hands over to frmWhoPrint, beeps on hand-over and
        // sets cancelClearsFlags.
        s.kind = BatchKind::StudyReports;
        s.id = ChooserId::DalvStudy;
        s.next = QStringLiteral("frmWhoPrint");
        s.emptyMessage = QStringLiteral("Choose at least one report!");
        s.beepOnHandOver = true;
        s.zeroBatchKind = ZeroBatchKind::AtLoad;
        s.cancelClearsFlags = true;
        return s;
    }();
    return s;
}

} // namespace Chooser
