/*
 * Builds the Design table for the trainer tips chooser and nothing else; ChooserForm does all the
 * work from it. Each box takes its flag through tip<N>, which is entry N of gTipFlags, so a box's
 * tip number, not its name or position, decides what is printed. The table is built once and
 * returned by reference.
 */
#include "selection/frmTipChooser.h"

namespace Chooser {

namespace {

// The batch names the same accessor for the same number.
template <int N>
constexpr Flag tip = flagAt<&CS::gTipFlags, N>;

// Wider than drawn (7620) so that the longest bold captions show whole.
constexpr double kLeft = 180, kRight = 4020, kColumn = 3780, kIndent = 270;
// The top of the n-th row: rows are 300 twips apart, so place(1) is 240 and place(11) is 3240.
inline double place(int n) { return 240 + (n - 1) * 300; } // n-th from the top

} // namespace

// Built on the first call and shared by every later call.
const Design& tipChooser()
{
    static const Design s = [] {
        Design s;
        s.form = QStringLiteral("frmTipChooser");
        s.caption = QStringLiteral("Choose Your Trainer Tips");
        // The frame spans 60 to 8160, which leaves 60 twips on the right of the window's 8220.
        s.width = 8220;
        s.height = 4800;
        s.frame = QStringLiteral("Frame1");
        s.frameLeft = 60;
        s.frameTop = 60;
        s.frameWidth = 8100;
        // Eleven rows fit: the right column's last row starts at 3240. An indented child starts
        // 270 further in and is 270 narrower, so its right edge stays at kLeft + kColumn = 3960,
        // just left of the right column at 4020.
        s.frameHeight = 3660;
        // The box names do not follow the tip numbers: chkStartSN is tip
        // 18, Check18 tip 19, Check19 tip 20, Check29 tip 21.
        s.boxes = {
            {"Check1", "&Administering the MBTI", tip<1>, true, kLeft, place(1), kColumn},
            {"Check2", "&Ethical Considerations", tip<2>, true, kLeft, place(2), kColumn},
            {"Check3", "&Group and Modal Type Considerations", tip<3>, true, kLeft, place(3), kColumn},
            {"Check4", "Arc&hiving Your Data With CAPT", tip<4>, true, kLeft, place(4), kColumn},
            {"Check5", "&Large Group Considerations", tip<5>, true, kLeft, place(5), kColumn},
            {"Check7", "&Materials List", tip<7>, true, kLeft, place(6), kColumn},
            {"Check8", "All &Non-Diverse Groups (Typologically)", nullptr, true, kLeft, place(7), kColumn,
             {"Check9", "Check10"}},
            {"Check9", "&Dealing with Non-Diverse Groups", tip<9>, false, kLeft + kIndent, place(8), kColumn - kIndent},
            {"Check10", "An E&xercise for Non-Diverse Groups", tip<10>, false, kLeft + kIndent, place(9),
             kColumn - kIndent},
            {"Check11", "&Organizing and Analyzing Your Data", tip<11>, true, kLeft, place(10), kColumn},
            {"Check12", "Contracting &Questions to Ask", tip<12>, true, kRight, place(1), kColumn},
            {"Check13", "&Room Set-Up", tip<13>, true, kRight, place(2), kColumn},
            {"Check14", "&Conducting Workshops/Exercises", tip<14>, true, kRight, place(3), kColumn},
            {"chkStartSN", "Starting w&ith S/N", tip<18>, true, kRight, place(4), kColumn},
            {"Check15", "&Selecting Groups for Exercises", tip<15>, true, kRight, place(5), kColumn},
            {"Check16", "S&toring Your Scored Data", tip<16>, true, kRight, place(6), kColumn},
            {"Check17", "&Working With Two Trainers", tip<17>, true, kRight, place(7), kColumn},
            {"Check6", "Matc&hing Your Type With Your Client's", tip<6>, true, kRight, place(8), kColumn},
            {"Check18", "What's New With &Form M?", tip<19>, true, kRight, place(9), kColumn},
            {"Check19", "Type Concepts Introduction", tip<20>, true, kRight, place(10), kColumn},
            {"Check29", "&Introductory Workshop Memo", tip<21>, true, kRight, place(11), kColumn},
        };
        // Cancel starts at 2700 and ends at 3900, so OK starts at 4320 after a 420-twip gap. Both
        // are at top 3840, below the frame's bottom at 60 + 3660 = 3720, and end at 4710, inside
        // the 4800 height.
        s.cancel = {QStringLiteral("SSCommand1"), QStringLiteral("&Cancel"), 2700, 3840, 1200, 870,
                    QStyle::SP_DialogCancelButton};
        s.ok = {QStringLiteral("SSCommand2"), QStringLiteral("&OK"), 4320, 3840, 1200, 870, QStyle::SP_DialogOkButton};
        s.kind = BatchKind::TrainerTips;
        s.id = ChooserId::TipChooser;
        // Unlike the report chooser, the tips skip the audience window and go straight to the
        // copies dialog.
        s.next = QStringLiteral("frmHowManyPrint");
        s.emptyMessage = QStringLiteral("Choose at least one Trainer Tip!");
        s.beepOnHandOver = true;
        s.zeroBatchKind = ZeroBatchKind::AtLoad;
        return s;
    }();
    return s;
}

} // namespace Chooser
