/*
 * Builds the report chooser from one list of rows, each pairing a checkbox with the report the
 * batch runs for it, and adds this form's own controls on top of what ChooserForm makes from that
 * table. multipleChooser() copies the rows' boxes into a Design built once, and multiReportName()
 * looks a flag up in the same list, so the screen and the report names come from one place. The
 * constructor adds two cut-off boxes and four buttons. loadExtras fills both boxes with the
 * default cut-off, checkExtras stops on a ticked report whose box does not read as a cut-off, and
 * writeExtras copies both texts into the chooser globals.
 */
#include "selection/frmMultipleChooser.h"

#include "platform/AccessibleNames.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Ui.h"
#include "shared/CutOff.h"
#include "shared/Global.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace Chooser {

namespace {

// The column of picture buttons, twips: as wide as "Workplace" needs.
constexpr double kButtonWidth = 1005;

// A master row has a null flag and an empty report, so it only ticks the children it lists and
// runs nothing itself.
struct Row {
    Box box;
    QString report; // what the batch runs for it ("" for a master)
};

// Built on the first call and kept for the program's life; both multipleChooser and
// multiReportName read this one vector. The fourth field is true for boxes at top level and false
// for the children that a master names in its last field.
const std::vector<Row>& rows()
{
    // Left column: single boxes and masters at 315, children at 585;
    // right column at 3195 (children further in).
    static const std::vector<Row> r = {
        {{"chkTypeChart(0)", "T&ype Table With Numbers", flag<&CS::gPrintTypeTable>, true, 315, 315}, "Type Table"},
        {{"chkTypeChart(1)", "Type T&able With Percents", flag<&CS::gPrintTypeTablePercents>, true, 315, 630}, "Type Table Percents"},
        {{"chkGenderNumber", "Type Table With &Gender", flag<&CS::gPrintTypeTableGender>, true, 315, 945}, "Type Table Gender"},
        {{"chkTeamProfile", "Tea&m Type Profile", flag<&CS::gPrintTeamProfile>, true, 315, 1320}, "Team Profile"},
        {{"chkProfiles(15)", "All Individual &Profiles", nullptr, true, 315, 1710, 0,
          {"chkQL(14)", "chkQLAW(13)", "chkMorvane(12)", "chkStress(0)", "chkTempProfile"}}, ""},
        {{"chkQL(14)", "&Quorla", flag<&CS::gPrintProfile>, false, 585, 1935}, "Profile"},
        {{"chkQLAW(13)", "Quorla at &Work", flag<&CS::gPrintProfileAtWork>, false, 585, 2160}, "Profile at Work"},
        {{"chkMorvane(12)", "&Morvane", flag<&CS::gPrintThirdProfile>, false, 585, 2385}, "Profile Morvane"},
        {{"chkStress(0)", "1&6 Types and Stress", flag<&CS::gPrintTypesUnderStress>, false, 585, 2610}, "Types Under Stress"},
        {{"chkTempProfile", "&Temperaments", flag<&CS::gPrintTemperamentProfile>, false, 585, 2835}, "Temperament Profile"},
        {{"chkTeamwork(0)", "All Teamwor&k Profiles", nullptr, true, 315, 3315, 0,
          {"chkTeamComm", "chkTeamConflict", "chkTeamGoal", "chkTeamLead", "chkTeamProblem"}}, ""},
        {{"chkTeamComm", "&Communication", flagAt<&CS::gTeamFlags, 1>, false, 585, 3540}, "ZodaZizav Communication"},
        {{"chkTeamConflict", "Con&flict", flagAt<&CS::gTeamFlags, 2>, false, 585, 3765}, "ZodaZizav Conflict"},
        {{"chkTeamGoal", "&Goal Setting", flagAt<&CS::gTeamFlags, 3>, false, 585, 3990}, "ZodaZizav GoalSetting"},
        {{"chkTeamLead", "Lea&dership", flagAt<&CS::gTeamFlags, 4>, false, 585, 4215}, "ZodaZizav Leadership"},
        {{"chkTeamProblem", "Problem Sol&ving", flagAt<&CS::gTeamFlags, 5>, false, 585, 4440}, "ZodaZizav ProblemSolving"},
        {{"chkOpposites(2)", "All &Opposite Lists", nullptr, true, 3195, 315, 0,
          {"chkEI(4)", "chkSN(3)", "chkTF(1)", "chkJP(16)"}}, ""},
        {{"chkEI(4)", "E/&I", flag<&CS::gPrintOppositesEI>, false, 3510, 630, 650}, "Opposite Groupings EI"},
        {{"chkTF(1)", "T/&F", flag<&CS::gPrintOppositesTF>, false, 4200, 630, 650}, "Opposite Groupings TF"},
        {{"chkSN(3)", "&S/N", flag<&CS::gPrintOppositesSN>, false, 3510, 885, 650}, "Opposite Groupings SN"},
        {{"chkJP(16)", "&J/P", flag<&CS::gPrintOppositesJP>, false, 4200, 885, 650}, "Opposite Groupings JP"},
        {{"chkUser(0)", "User-D&efined Cutoff Roster", flag<&CS::gPrintCutoffRoster>, true, 3195, 1200}, "Cutoff Last Name"},
        // "Side 2" a little further right, so that "Report Form 1" has its
        // room in the bold face.
        {{"chkReportForm(11)", "Report Form &1", flag<&CS::gPrintReportForm>, true, 3195, 1765, 1590}, "Report Form"},
        {{"chkReportForm(0)", "Side &2", flag<&CS::gPrintReportForm2>, true, 4800, 1765, 1000}, "Report Form 2"},
        {{"chkHighScores", "&High Scores - Scores >=", flag<&CS::gPrintHighScores>, true, 3195, 2080, 2450}, "High Scores"},
        {{"chkLabel", "Answer Sheet &Labels", flag<&CS::gPrintLabels>, true, 3195, 2395}, "Label"},
        {{"chkEnvelopeLabels", "En&velope Labels", flag<&CS::gPrintEnvelopeLabels>, true, 3195, 2710}, "Score Envelope Labels"},
        {{"chkCertificate", "Class Certi&ficates", flag<&CS::gPrintCertificates>, true, 3195, 3025}, "Class Certificate"},
        {{"chkNameTag", "Name &Tags", flag<&CS::gPrintNameTags>, true, 3195, 3340}, "Name Tag"},
        {{"chkNameTagType", "Name Tags &w/Type", flag<&CS::gPrintNameTagsType>, true, 3195, 3655}, "Name Tag Type"},
        {{"chkRosters(10)", "All &Rosters", nullptr, true, 3195, 3970, 0,
          {"chkName(9)", "chkType(8)", "chkTemperament(5)", "chkDominant(6)", "chkFunction(7)"}}, ""},
        {{"chkName(9)", "Sorted by &Name", flag<&CS::gPrintRosterByName>, false, 3465, 4195}, "MBTI Results by Last Name"},
        {{"chkType(8)", "Sorted &by Type", flag<&CS::gPrintRosterByType>, false, 3465, 4420}, "MBTI Results by Type"},
        {{"chkTemperament(5)", "&Temperament", flag<&CS::gPrintRosterByTemperament>, false, 3465, 4645}, "MBTI Results by Temperament"},
        {{"chkFunction(7)", "F&unction Pairs", flag<&CS::gPrintFunctionPairs>, false, 3465, 4870}, "Function Pair"},
        {{"chkDominant(6)", "&Dominant Alike Groups", flag<&CS::gPrintDominant>, false, 3465, 5095}, "Dominant"},
    };
    return r;
}

} // namespace

// The lambda runs once, on the first call, and later calls return the same Design.
const Design& multipleChooser()
{
    static const Design s = [] {
        Design s;
        s.form = QStringLiteral("frmMultipleChooser");
        s.caption = QStringLiteral("Choose Reports to Print");
        // Wider by the button column's growth.
        s.width = 7215;
        s.height = 5520;
        s.sizable = true;
        s.frame = QStringLiteral("Frame1");
        s.frameWidth = 6090;
        s.frameHeight = 5445;
        // Only the box goes into the Design; the report strings stay in rows() for
        // multiReportName.
        for (const Row& r : rows())
            s.boxes.push_back(r.box);
        // Cancel sits below at top 1200, which is 240 + 870 plus a 90-twip gap, the spacing the
        // constructor's extra buttons also keep.
        s.ok = {QStringLiteral("SSCommand2"), QStringLiteral("&OK"), 6120, 240, kButtonWidth, 870, QStyle::SP_DialogOkButton};
        s.cancel = {QStringLiteral("SSCommand1"), QStringLiteral("&Cancel"), 6120, 1200, kButtonWidth, 870,
                    QStyle::SP_DialogCancelButton};
        s.kind = BatchKind::ChosenReports;
        s.id = ChooserId::MultipleChooser;
        s.next = QStringLiteral("frmWhoPrint");
        s.emptyMessage = QStringLiteral("Choose at least one report!");
        s.beepOnHandOver = true;
        s.zeroBatchKind = ZeroBatchKind::AtLoad;
        return s;
    }();
    return s;
}

// A linear search that returns the first row whose flag matches. A null flag matches the first
// master and gives its empty report, and a flag not in the table also gives an empty string.
QString multiReportName(Flag f)
{
    for (const Row& r : rows())
        if (r.box.flag == f)
            return r.report;
    return {};
}

} // namespace Chooser

frmMultipleChooser::frmMultipleChooser()
    : ChooserForm(Chooser::multipleChooser())
{
    using Controls::at;
    // The extra controls go into the same area as the boxes, so their positions use that area's
    // coordinates.
    QWidget* area = boxArea();
    sivbLB1 = Controls::make<QLabel>(area, "sivbLB1", QStringLiteral("Cutoff = "), at(3645, 1450, 795, 285));
    auto cutOffBox = [area](const char* name, QRect place) {
        auto* e = new QLineEdit(area);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(place);
        e->setMaxLength(5);
        return e;
    };
    // At 4440 it sits just right of the "Cutoff = " label, which spans 3645 to 4440 on the same
    // top.
    numCutoff = cutOffBox("numCutoff", at(4440, 1450, 285 * 2, 285));
    // The High Scores box starts at 3195 and is 2450 wide, so it ends at 5645; this box starts 55
    // twips later on the same top of 2080 and is 285 × 1.3 = 370.5 twips wide.
    numUser = cutOffBox("numUser", at(5700, 2080, 285 * 1.3, 285));
    // Each box goes by the caption beside it.
    AccessibleNames::labelledBy(numCutoff, sivbLB1);
    AccessibleNames::labelledBy(numUser, box(QStringLiteral("chkHighScores")));

    using Chooser::kButtonWidth;
    // Each button sits 90 twips below the one above it: 1200 + 870 + 90 = 2160, then 3120 and
    // 4080. The drag-drop button is 1215 high, so it ends at 5295, and the hidden button at 5310,
    // 200 high, ends inside the 5520 height.
    SSCommand4 = makeButton({QStringLiteral("SSCommand4"), QStringLiteral("&Workplace"), 6120, 2160, kButtonWidth, 870,
                             QStyle::SP_FileDialogDetailedView});
    SSCommand5 = makeButton({QStringLiteral("SSCommand5"), QStringLiteral("&Relational"), 6120, 3120, kButtonWidth, 870,
                             QStyle::SP_FileDialogInfoView});
    cmdDragDrop = makeButton({QStringLiteral("cmdDragDrop"), QStringLiteral("&Drag-Drop Workshop Groups"), 6120, 4080,
                              kButtonWidth, 1215, QStyle::SP_ArrowRight});
    // The caption wraps in its narrow button, as the button was drawn.
    cmdDragDrop->setText(QStringLiteral("&Drag-Drop\nWorkshop\nGroups"));
    SSCommand3 = makeButton({QStringLiteral("SSCommand3"), QStringLiteral("Dalv's Study"), 6120, 5310, kButtonWidth, 200,
                             QStyle::SP_FileIcon});
    SSCommand3->setVisible(false); // nothing in the program shows it
    // Each click only calls the matching _Click member, so the handlers can also be called
    // directly.
    connect(SSCommand4, &QAbstractButton::clicked, this, [this] { SSCommand4_Click(); });
    connect(SSCommand5, &QAbstractButton::clicked, this, [this] { SSCommand5_Click(); });
    connect(cmdDragDrop, &QAbstractButton::clicked, this, [this] { cmdDragDrop_Click(); });
    connect(SSCommand3, &QAbstractButton::clicked, this, [this] { SSCommand3_Click(); });
}

// Both boxes get the same default, formatted by QString::number, whatever was typed in a previous
// job.
void frmMultipleChooser::loadExtras()
{
    const QString cutOff = QString::number(Global::defaults.gCutOff);
    numUser->setText(cutOff);
    numCutoff->setText(cutOff);
}

bool frmMultipleChooser::checkExtras()
{
    // A cut-off goes to its report only when that report is ticked; such a
    // box must hold a score the reports can compare with.
    const std::pair<const char*, QLineEdit*> boxes[] = {{"chkUser(0)", numCutoff}, {"chkHighScores", numUser}};
    // The roster box chkUser(0) is checked against numCutoff and High Scores against numUser, the
    // same crossing that writeExtras uses.
    for (const auto& [report, edit] : boxes) {
        // When a report is unticked, its box is not read, so any text there passes.
        if (!box(QString::fromLatin1(report))->isChecked() || CutOff::read(edit->text()))
            continue;
        // Only the first failing box is reported; the message, focus and selection point the user
        // at it, and false stops the hand-over.
        Ui::message(CutOff::kMessage, Ui::Buttons::Ok, Ui::Icon::Exclamation, CutOff::kTitle);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

void frmMultipleChooser::writeExtras()
{
    // The boxes cross: the high-score report takes numUser, the roster
    // numCutoff, exactly as typed.
    Global::choosers.gHighScoresCutOff = numUser->text();
    // Both texts are written whether or not their report is ticked, and they are stored as text
    // rather than as the value CutOff::read accepted.
    Global::choosers.gRosterCutOff = numCutoff->text();
}

void frmMultipleChooser::SSCommand4_Click()
{
    // Hands the window over to the workplace pair chooser.
    Navigator::instance().handOver(this, QStringLiteral("frmWorkRelationships"));
}

void frmMultipleChooser::SSCommand5_Click()
{
    // Hands the window over to the relational pair chooser.
    Navigator::instance().handOver(this, QStringLiteral("frmCounselling"));
}

void frmMultipleChooser::cmdDragDrop_Click()
{
    // The ticks and cut-offs are not recorded: the board decides the groups.
    Global::request.gBatchKind = int(BatchKind::WorkshopGroups);
    Navigator::instance().handOver(this, QStringLiteral("frmWhoPrint"));
}

void frmMultipleChooser::SSCommand3_Click()
{
    // Reachable only by calling this directly, since the constructor hides its button.
    Navigator::instance().handOver(this, QStringLiteral("frmDalvStudy"));
}
