/*
 * Wires the scoring features into the data entry window and the navigator. Each named control of
 * frmDataEntry gets its click handler, or, for fraScoringM, its frame builder. Each keyed
 * answer-sheet window is registered under a name with a factory, so the navigator can create it
 * when that name is opened.
 */
#include "scoring/ScoringWindows.h"

#include "platform/Navigator.h"
#include "records/frmDataEntry.h"
#include "scoring/AnswerSheets.h"
#include "scoring/RawPointsPanel.h"
#include "scoring/ResultsFileImport.h"
#include "scoring/ScanImport.h"
#include "scoring/ScoringFrame.h"
#include "scoring/ScoringHandBack.h"

namespace ScoringWindows {

void install()
{
    frmDataEntry::setHandler(QStringLiteral("cmdRaw"), RawPoints::cmdRaw_Click);
    frmDataEntry::setHandler(QStringLiteral("cmdScoreRaw"), RawPoints::cmdScoreRaw_Click);
    frmDataEntry::setHandler(QStringLiteral("cmdScoring"), ScoringHandBack::cmdScoring_Click);
    frmDataEntry::setHandler(QStringLiteral("cmdImportCPP"), ResultsImport::cmdImportCPP_Click);
    frmDataEntry::setHandler(QStringLiteral("SSCommand5"), ScanImport::SSCommand5_Click);
    frmDataEntry::setHandler(QStringLiteral("fraScoringM"), ScoringFrame::build);
    // The form names registered below are the keys that callers pass to the navigator to open
    // these windows, and each call of a factory builds a new window.
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmScoringM"), [] { return new frmScoringM; });
    nav.registerForm(QStringLiteral("frmScoring2"), [] { return new frmScoring2; });
    nav.registerForm(QStringLiteral("frmScanForm"), [] { return new frmScanForm; });
    // Nothing in the program opens the wide Form G window.
    nav.registerForm(QStringLiteral("frmScoringDalv"), [] { return new frmScoringDalv; });
}

} // namespace ScoringWindows
