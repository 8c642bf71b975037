/*
 * Runs the report chooser's batch and the study chooser's batch on the print job's engine. Each
 * procedure returns at once unless the request's batch kind is its own. It then walks a fixed
 * static table in order and runs every row whose chooser flag reads 1, after naming the job's
 * current item. For chosen reports, names() builds the base name and file from the print dialog's
 * prefix and suffix, and each row's Variable picks which report variable slot is set before its
 * run. install() registers both procedures with PrintJob, so they are reached only through their
 * batch kinds.
 */
#include "output/ChosenReports.h"

#include "output/PrintJob.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "selection/ChooserItems.h"
#include "shared/Global.h"

namespace ChosenReports {

using Chooser::CS;
using Chooser::flag;
using Chooser::flagAt;

const std::vector<Run>& runTable()
{
    // Row order is print order, so a row sees any slot value that an earlier ticked row left. Five
    // rows read gTeamFlags at indexes 1 to 5. Three rows carry a Form M name.
    static const std::vector<Run> t = {
        {flag<&CS::gPrintTypeTable>, "Type Table", "", Shape::A, Variable::WhoAmI},
        {flag<&CS::gPrintTypeTablePercents>, "Type Table Percents", "", Shape::A, Variable::WhoAmI},
        {flag<&CS::gPrintTypeTableGender>, "Type Table Gender", "", Shape::A, Variable::WhoAmI},
        {flag<&CS::gPrintTeamProfile>, "Team Profile", "", Shape::A, Variable::None},
        {flag<&CS::gPrintProfile>, "Profile", "", Shape::A, Variable::None},
        {flag<&CS::gPrintProfileAtWork>, "Profile at Work", "", Shape::A, Variable::None},
        {flag<&CS::gPrintThirdProfile>, "Profile Morvane", "", Shape::A, Variable::None},
        {flag<&CS::gPrintTypesUnderStress>, "Types Under Stress", "", Shape::A, Variable::None},
        {flag<&CS::gPrintTemperamentProfile>, "Temperament Profile", "", Shape::A, Variable::None},
        {flagAt<&CS::gTeamFlags, 1>, "ZodaZizav Communication", "", Shape::A, Variable::None},
        {flagAt<&CS::gTeamFlags, 2>, "ZodaZizav Conflict", "", Shape::A, Variable::None},
        {flagAt<&CS::gTeamFlags, 3>, "ZodaZizav GoalSetting", "", Shape::A, Variable::None},
        {flagAt<&CS::gTeamFlags, 4>, "ZodaZizav Leadership", "", Shape::A, Variable::None},
        {flagAt<&CS::gTeamFlags, 5>, "ZodaZizav ProblemSolving", "", Shape::A, Variable::None},
        {flag<&CS::gPrintOppositesEI>, "Opposite Groupings EI", "", Shape::A, Variable::None},
        {flag<&CS::gPrintOppositesSN>, "Opposite Groupings SN", "", Shape::A, Variable::None},
        {flag<&CS::gPrintOppositesTF>, "Opposite Groupings TF", "", Shape::A, Variable::None},
        {flag<&CS::gPrintOppositesJP>, "Opposite Groupings JP", "", Shape::A, Variable::None},
        {flag<&CS::gPrintCutoffRoster>, "Cutoff Last Name", "", Shape::A, Variable::RosterCutOff},
        {flag<&CS::gPrintReportForm>, "Report Form", "MReport Form", Shape::B, Variable::WhoAmI},
        {flag<&CS::gPrintReportForm2>, "Report Form 2", "", Shape::B, Variable::None},
        {flag<&CS::gPrintHighScores>, "High Scores", "", Shape::A, Variable::HighScoresCutOff},
        {flag<&CS::gPrintLabels>, "Label", "", Shape::A, Variable::None},
        {flag<&CS::gPrintEnvelopeLabels>, "Score Envelope Labels", "", Shape::A, Variable::None},
        {flag<&CS::gPrintCertificates>, "Class Certificate", "", Shape::A, Variable::None},
        {flag<&CS::gPrintNameTags>, "Name Tag", "", Shape::A, Variable::None},
        {flag<&CS::gPrintNameTagsType>, "Name Tag Type", "", Shape::A, Variable::None},
        {flag<&CS::gPrintRosterByName>, "MBTI Results by Last Name", "MMBTI Results by Last Name", Shape::C,
         Variable::None},
        {flag<&CS::gPrintRosterByType>, "MBTI Results by Type", "MMBTI Results by Type", Shape::C, Variable::None},
        {flag<&CS::gPrintRosterByTemperament>, "MBTI Results by Temperament", "", Shape::A, Variable::None},
        {flag<&CS::gPrintFunctionPairs>, "Function Pair", "", Shape::A, Variable::None},
        {flag<&CS::gPrintDominant>, "Dominant", "", Shape::A, Variable::None},
    };
    return t;
}

Names names(const Run& r, const QString& prefix, const QString& suffix, bool formM)
{
    // The Form M name replaces the name only when Form M is ticked and the row has one, so rows
    // with an empty formMName ignore formM. Example: prefix "C", Report Form, formM true gives
    // "CMReport Form".
    const QString n = prefix + (formM && !r.formMName.isEmpty() ? r.formMName : r.name);
    const QString ext = QStringLiteral(".RSW");
    // Example with prefix "C" and suffix " E": A on "Profile" gives "CProfile E" and "CProfile
    // E.RSW"; B on "Report Form" gives "CReport Form" and "CReport Form.RSW"; C on "MBTI Results
    // by Type" gives base "CMBTI Results by Type" and file "CMBTI Results by Type E.RSW".
    switch (r.shape) {
    case Shape::A:
        return {n + suffix, n + suffix + ext};
    case Shape::B:
        return {n, n + ext};
    case Shape::C:
        return {n, n + suffix + ext};
    }
    // Reached only for a shape value outside the three cases, giving empty names.
    return {};
}

void PrintChosenReports(PrintJob& job)
{
    auto& request = Global::request;
    if (request.gBatchKind != int(BatchKind::ChosenReports))
        return;
    RSReport& e = job.engine();
    auto& state = Global::printDialog;
    // Both prefixes lead to the report folder: a bare name is looked up there.
    state.gReportPrefix = job.options().color ? QStringLiteral("C") : e.ReportFolder();
    // Read afresh, without the start-up default: no name prints no name.
    Global::defaults.gWhoAmI = SettingsStore::read(QStringLiteral("WhoAmI"));
    // Built once and used both for the " E" setup and for every WhoAmI row.
    const QString whoAmI = QStringLiteral("WhoAmI=") + Global::defaults.gWhoAmI;
    // With the " E" suffix, slot 0 gets the title and slot 1 the WhoAmI before any row runs. With
    // any other suffix, slot 1 is set only by WhoAmI rows.
    if (state.gReportSuffix == QLatin1String(" E")) {
        e.setReportVariables(0, QStringLiteral("Title=") + request.gReportSubtitle);
        e.setReportVariables(1, whoAmI);
    }
    const auto& c = Global::choosers;
    for (const Run& r : runTable()) {
        // Only a flag value of exactly 1 counts as ticked.
        if (r.flag() != 1)
            continue;
        const Names n = names(r, state.gReportPrefix, state.gReportSuffix, job.options().formM);
        job.setItem(Chooser::itemName(r.flag));
        // ReportFile briefly holds the base name, then the base name is set and the file is
        // replaced by the ".RSW" name. This is the same sequence the handout batches use.
        e.setReportFile(n.baseName);
        e.setReportBaseName(n.baseName);
        e.setReportFile(n.file);
        // Slots are never cleared between runs: a value stays for later reports.
        switch (r.variable) {
        case Variable::None:
            break;
        case Variable::WhoAmI:
            e.setReportVariables(1, whoAmI);
            break;
        case Variable::RosterCutOff:
            // Both cutoffs share slot 2, so it keeps whichever cutoff row ran last.
            e.setReportVariables(2, QStringLiteral("CutOff=") + c.gRosterCutOff);
            break;
        case Variable::HighScoresCutOff:
            e.setReportVariables(2, QStringLiteral("CutOff=") + c.gHighScoresCutOff);
            break;
        }
        job.runNow();
    }
    // With the kind reset to 0, a later call returns at once until a new batch kind is set.
    request.gBatchKind = 0;
    // The beep depends only on whether the job wrote anything, not on every row succeeding.
    if (job.wroteAny())
        Ui::beepIfSoundOn(Global::defaults.gSoundOn);
}

const std::vector<StudyRun>& studyTable()
{
    // Four study reports, printed in this order.
    static const std::vector<StudyRun> t = {
        {flag<&CS::gPrintRiskFactors>, "Dalv - Risk Factors"},
        {flag<&CS::gPrintConstellations>, "Dalv - Constellations"},
        {flag<&CS::gPrintConstellationsByRisk>, "Dalv - Constellations Sorted By Risk Factors"},
        {flag<&CS::gPrintThemeGroupings>, "Dalv - Theme Groupings"},
    };
    return t;
}

void PrintStudyReports(PrintJob& job)
{
    if (Global::request.gBatchKind != int(BatchKind::StudyReports))
        return;
    auto& state = Global::printDialog;
    // Unlike the chosen-reports batch, the prefix here is "C" for colour or empty, never the
    // report folder. The suffix is used as it already stands.
    state.gReportPrefix = job.options().color ? QStringLiteral("C") : QString();
    for (const StudyRun& r : studyTable())
        if (r.flag() == 1) {
            job.setItem(Chooser::itemName(r.flag));
            // The full name goes to runReport, e.g. "CDalv - Risk Factors E" with colour and
            // suffix " E".
            job.runReport(state.gReportPrefix + r.name + state.gReportSuffix);
        }
}

void install()
{
    // Each procedure is keyed by its batch kind.
    PrintJob::setBatchProcedure(BatchKind::ChosenReports, PrintChosenReports);
    PrintJob::setBatchProcedure(BatchKind::StudyReports, PrintStudyReports);
}

} // namespace ChosenReports
