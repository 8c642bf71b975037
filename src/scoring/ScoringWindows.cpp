#include "scoring/ScoringWindows.h"

#include "platform/Navigator.h"
#include "records/frmDataEntry.h"
#include "scoring/RawPointsPanel.h"
#include "scoring/ScoringHandBack.h"

namespace ScoringWindows {

void install()
{
    frmDataEntry::setHandler(QStringLiteral("cmdRaw"), RawPoints::cmdRaw_Click);
    frmDataEntry::setHandler(QStringLiteral("cmdScoreRaw"), RawPoints::cmdScoreRaw_Click);
    frmDataEntry::setHandler(QStringLiteral("cmdScoring"), ScoringHandBack::cmdScoring_Click);
    Navigator& nav = Navigator::instance();
    nav.setTitle(QStringLiteral("frmScoringM"), QStringLiteral("Scoring: Form M"));
    nav.setTitle(QStringLiteral("frmScoring2"), QStringLiteral("Scoring Form"));
}

} // namespace ScoringWindows
