/*
 * Builds the additional-handouts chooser: a static table of boxes in three columns, with
 * generic-profile boxes below a divider, and a form that adds sixteen type boxes, each with a
 * copies box, to the table's area. The three overrides cover what the table does not. Loading
 * clears every type and puts 1 in each copies box. Checking refuses a ticked type whose copies are
 * not a valid count. Writing copies every type box into gTypeFlags and every copies box into
 * gTypeCopies. Clear Types and All Types change both boxes and flags at once.
 */
#include "selection/frmHandoutChooser.h"

#include "platform/AccessibleNames.h"
#include "platform/Controls.h"
#include "platform/Ui.h"
#include "platform/Vb.h"
#include "shared/CodeTables.h"
#include "shared/CopyCount.h"
#include "shared/Global.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace Chooser {

namespace {

// The batch names the same accessor for the same number.
template <int N>
constexpr Flag handout = flagAt<&CS::gHandoutFlags, N>;

// Three handout columns; the generic profiles below the line.
constexpr double kLeft = 120, kMiddle = 3600, kRight = 7080, kColumn = 3360;
// row(n) is the top of the nth line of a column, 120 + n × 240; row(4) = 1080 holds the four
// preference letters.
constexpr double kRow = 240;
inline double row(int n) { return 120 + n * kRow; }
// The book columns of the lower area, lined up with the type columns.
constexpr double kBook0 = 2040, kBookStep = 2040, kBookWidth = 1900;
// book(n) is the left of the nth book column, so book(0) = 2040 and book(3) = 2040 + 3 × 2040 =
// 8160. The type grid below uses the same columns.
inline double book(int n) { return kBook0 + n * kBookStep; }
constexpr double kBookAll = 4350, kBookIndividual = 4590;
// The type grid starts at 4980 with rows 330 apart, so its fourth row is at 4980 + 3 × 330 = 5970.
constexpr double kTypeTop = 4980, kTypeRow = 330;
constexpr double kTemperamentTop = 6420;

// Masters name their children by control string, spelled as in the children's own entries. Check13
// and Check3 carry no flag of their own (nullptr), while Check1 carries both a flag and children.
std::vector<Box> boxes()
{
    // The indented letters start at 120 + 270 = 390, each 750 further than the last, so J/P starts
    // at 2640.
    const double in = 270; // children of a master stand indented
    return {
        // Left column.
        {"Check24", "&History of the MBTI", handout<4>, true, kLeft, row(0), kColumn},
        {"chkTimeline", "MBTI Time&line", handout<40>, true, kLeft, row(1), kColumn},
        {"Check39", "&Current MBTI Forms", handout<42>, true, kLeft, row(2), kColumn},
        {"Check13", "All &Preference Highlights", nullptr, true, kLeft, row(3), kColumn,
         {"Check9", "Check12", "Check8", "Check7"}},
        {"Check9", "E/I", handout<12>, false, kLeft + in, row(4), 700},
        {"Check12", "S/N", handout<13>, false, kLeft + in + 750, row(4), 700},
        {"Check8", "T/F", handout<14>, false, kLeft + in + 1500, row(4), 700},
        {"Check7", "J/P", handout<15>, false, kLeft + in + 2250, row(4), 700},
        {"Check36", "&Understanding Your Scores", handout<36>, true, kLeft, row(5), kColumn},
        {"chkProblemOrder", "Problem Sol&ving Preferences", handout<7>, true, kLeft, row(6), kColumn},
        {"Check37", "Functio&ns and Problem Solving", handout<41>, true, kLeft, row(7), kColumn},
        {"Check18", "Types Und&er Stress", handout<49>, true, kLeft, row(8), kColumn},
        {"chkStressIntro", "&Stress Introduction", handout<50>, true, kLeft, row(9), kColumn},
        {"Check16", "Wo&rkshop Evaluation Form", handout<27>, true, kLeft, row(10), kColumn},
        {"chkMirror", "Typolo&gical Mirror Handout", handout<56>, true, kLeft, row(11), kColumn},
        {"Check19", "Ten Co&mmandments", handout<24>, true, kLeft, row(12), kColumn},
        // Middle column.
        {"Check3", "All &Temperament Handouts", nullptr, true, kMiddle, row(0), kColumn,
         {"Check27", "Check25", "Check26", "Check28", "Check17", "Check23"}},
        {"Check27", "Learning Style", handout<19>, false, kMiddle + in, row(1), kColumn - in},
        {"Check25", "Leadership Style", handout<21>, false, kMiddle + in, row(2), kColumn - in},
        {"Check26", "Teaching Style", handout<20>, false, kMiddle + in, row(3), kColumn - in},
        {"Check28", "Temperament Stick Figures", handout<18>, false, kMiddle + in, row(4), kColumn - in},
        {"Check17", "Temperament Pictures VMA-QW", handout<65>, false, kMiddle + in, row(5), kColumn - in},
        {"Check23", "High Performing Teams", handout<22>, false, kMiddle + in, row(6), kColumn - in},
        {"Check2", "Si&xteen Types and Teamwork", handout<48>, true, kMiddle, row(7), kColumn},
        {"Check38", "The &Basic Three", handout<38>, true, kMiddle, row(8), kColumn},
        {"Check11", "Fi&ve Steps to Resolving Conflict", handout<25>, true, kMiddle, row(9), kColumn},
        {"chkJPStrengths", "&J/P Strengths and Weaknesses", handout<37>, true, kMiddle, row(10), kColumn},
        {"Check6", "B&lank Report Form", handout<51>, true, kMiddle, row(11), kColumn},
        {"Check14", "Blan&k Type Table", handout<23>, true, kMiddle, row(12), kColumn},
        {"Check15", "Type Table - &User Inputs Numbers", handout<64>, true, kMiddle, row(13), kColumn},
        // Right column.
        {"chk41", "Type and &Communication Handout", handout<66>, true, kRight, row(0), kColumn},
        {"chkTeamTypeAnalysis", "Team Type Anal&ysis Worksheet", handout<67>, true, kRight, row(1), kColumn},
        {"chkTypeTableAnalysis", "Type Table &Analysis Worksheet", handout<68>, true, kRight, row(2), kColumn},
        {"chkDecisionMakingHandout", "Decision Ma&king Handout", handout<69>, true, kRight, row(3), kColumn},
        {"chkChangeInitiativeActionPlan", "Change &Initiative Action Plan", handout<70>, true, kRight, row(4),
         kColumn},
        {"chkRelationshipActionPlan", "&Relationship Action Plan", handout<71>, true, kRight, row(5), kColumn},
        {"chkTeamBuildingActionPlan", "&Team Building Action Plan", handout<72>, true, kRight, row(6), kColumn},
        // Generic profiles, each book with "All" above "Individual".
        {"Check34", "All", handout<34>, false, book(0), kBookAll, kBookWidth},
        {"chkGenericTypes", "Individual", handout<52>, false, book(0), kBookIndividual, kBookWidth},
        {"Check35", "All", handout<35>, false, book(1), kBookAll, kBookWidth},
        {"Check22", "Individual", handout<53>, false, book(1), kBookIndividual, kBookWidth},
        {"Check33", "All", handout<33>, false, book(2), kBookAll, kBookWidth},
        {"Check40", "Individual", handout<54>, false, book(2), kBookIndividual, kBookWidth},
        {"Check5", "All", handout<62>, false, book(3), kBookAll, kBookWidth},
        {"Check10", "Individual", handout<63>, false, book(3), kBookIndividual, kBookWidth},
        // Generic temperament profiles: "All" is a handout of its own and
        // the master of the four temperaments.
        {"Check1", "All", handout<57>, false, 2880, kTemperamentTop, 700,
         {"Check4(0)", "Check4(1)", "Check4(2)", "Check4(3)"}},
        {"Check4(0)", "NF", handout<58>, false, 3660, kTemperamentTop, 700},
        {"Check4(1)", "NT", handout<59>, false, 4380, kTemperamentTop, 700},
        {"Check4(2)", "SJ", handout<60>, false, 5100, kTemperamentTop, 700},
        {"Check4(3)", "SP", handout<61>, false, 5820, kTemperamentTop, 700},
    };
}

} // namespace

// The lambda runs once, on the first call, as a static initialisation, and later calls return the
// same table.
const Design& handoutChooser()
{
    static const Design s = [] {
        Design s;
        s.form = QStringLiteral("frmHandoutChooser");
        s.caption = QStringLiteral("Additional Handouts");
        s.width = 10560;
        s.height = 6840;
        s.sizable = true;
        s.boxes = boxes();
        // The generic profiles' boxes say "All" and "Individual" under the
        // headings of their books.
        static const std::pair<const char*, const char*> named[] = {
            {"Check34", "Generic Profiles: Quorla, All"},
            {"chkGenericTypes", "Generic Profiles: Quorla, Individual"},
            {"Check35", "Generic Profiles: Quorla at Work, All"},
            {"Check22", "Generic Profiles: Quorla at Work, Individual"},
            {"Check33", "Generic Profiles: Morvane, All"},
            {"Check40", "Generic Profiles: Morvane, Individual"},
            {"Check5", "Generic Profiles: Types Under Stress, All"},
            {"Check10", "Generic Profiles: Types Under Stress, Individual"},
            {"Check1", "Generic Temperament Profiles: All"},
            {"Check4(0)", "Generic Temperament Profiles: NF"},
            {"Check4(1)", "Generic Temperament Profiles: NT"},
            {"Check4(2)", "Generic Temperament Profiles: SJ"},
            {"Check4(3)", "Generic Temperament Profiles: SP"},
        };
        // Each box is compared by control with the thirteen pairs. A match replaces its name; an
        // unmatched box keeps the name boxes() gave it.
        for (Box& b : s.boxes)
            for (const auto& [control, name] : named)
                if (b.control == QLatin1String(control))
                    b.name = QString::fromUtf8(name);
        // OK and Cancel sit side by side under the right column's last box (row(6) = 1560) and
        // above the divider at 3560.
        s.ok = {QStringLiteral("SSCommand2"), QStringLiteral("&OK"), 7560, 2160, 1080, 870, QStyle::SP_DialogOkButton};
        s.cancel = {QStringLiteral("SSCommand1"), QStringLiteral("&Cancel"), 8760, 2160, 1080, 870,
                    QStyle::SP_DialogCancelButton};
        s.kind = BatchKind::Handouts;
        s.id = ChooserId::HandoutChooser;
        s.next = QStringLiteral("frmHowManyPrint");
        s.emptyMessage = QStringLiteral("Choose at least one handout!");
        s.beepOnHandOver = false;
        s.zeroBatchKind = ZeroBatchKind::AtLoad;
        return s;
    }();
    return s;
}

} // namespace Chooser

frmHandoutChooser::frmHandoutChooser()
    : ChooserForm(Chooser::handoutChooser())
{
    using namespace Chooser;
    using Controls::at;
    // Everything this constructor adds is a child of the table's box area, so its geometry is in
    // the same coordinates as the table's boxes.
    QWidget* area = boxArea();

    auto* line = new QFrame(area);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The divider spans all three columns at 3560, just under the middle column's last row
    // (row(13) = 3240, ending at 3480).
    line->setGeometry(at(kLeft, 3560, 10320, 30));

    // heading makes a bold label. A points value of 0 keeps the label's font size, and a positive
    // value replaces it.
    auto heading = [area](const char* name, const QString& text, QRect place, double points, bool underline) {
        auto* l = Controls::make<QLabel>(area, name, text, place);
        QFont f = l->font();
        f.setBold(true);
        f.setUnderline(underline);
        if (points > 0)
            f.setPointSizeF(points);
        l->setFont(f);
        return l;
    };
    QLabel* generic = heading("Label1", QStringLiteral("Generic Profiles"), at(kLeft, 3640, 10320, 360), 10, true);
    generic->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    const char* bookNames[] = {"Label2", "Label3", "Label4", "Label5"};
    const QString books[] = {QStringLiteral("Quorla"), QStringLiteral("Quorla at Work"), QStringLiteral("Morvane"),
                             QStringLiteral("Types Under Stress")};
    // The book headings stand at 4080, between the main heading and the All boxes at 4350, each
    // over its own book column.
    for (int n = 0; n < 4; ++n)
        heading(bookNames[n], books[n], at(book(n), 4080, kBookWidth, 255), 0, true);
    QLabel* temperaments = heading("Label6", QStringLiteral("Generic Temperament Profiles"),
                                   at(kLeft, kTemperamentTop, 2700, 240), 0, false);
    // "All" and "Individual" stand under each book: a screen reader says
    // the book with them ("Quorla all").
    const char* const bookBoxes[4][2] = {
        {"Check34", "chkGenericTypes"}, {"Check35", "Check22"}, {"Check33", "Check40"}, {"Check5", "Check10"}};
    // A book box's own text is only All or Individual, so its accessible name joins the book's
    // name to that text through AccessibleNames::inGrid.
    for (int n = 0; n < 4; ++n)
        for (const char* name : bookBoxes[n]) {
            QCheckBox* c = box(QString::fromLatin1(name));
            c->setAccessibleName(AccessibleNames::inGrid(books[n], c->text()));
        }
    // Among the temperament boxes, this constructor sets an accessible name only on Check1.
    QCheckBox* allTemperaments = box(QStringLiteral("Check1"));
    allTemperaments->setAccessibleName(AccessibleNames::inGrid(temperaments->text(), allTemperaments->text()));

    // The two buttons stand left of the type grid: 120 + 1680 = 1800 ends before book(0) = 2040.
    Command1 = Controls::make<QPushButton>(area, "Command1", QStringLiteral("C&lear Types"),
                                           at(kLeft, kTypeTop, 1680, 375));
    Command2 = Controls::make<QPushButton>(area, "Command2", QStringLiteral("&All Types"),
                                           at(kLeft, kTypeTop + 480, 1680, 375));
    // autoDefault is off, so neither button takes the default-button role Qt gives an auto-default
    // push button that has focus.
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Four columns of four types, each read downwards; the copies box
    // stands left of its type.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // Type k goes to book column k / 4 and row k % 4. For k = 6, x = book(1) = 4080 and y = 4980 +
    // 2 × 330 = 5640, with its box at x + 480 = 4560.
    for (int k = 0; k < 16; ++k) {
        const double x = book(k / 4);
        const double y = kTypeTop + (k % 4) * kTypeRow;
        auto* copies = new QLineEdit(area);
        // Copies boxes run 1 to 16, in their object names, in sitxEdit1 and in gTypeCopies, while
        // type boxes and gTypeFlags run 0 to 15. The k + 1 converts between them.
        copies->setObjectName(QStringLiteral("sitxEdit1(%1)").arg(k + 1));
        copies->setGeometry(at(x, y, 420, 285));
        // The shared validator lets in only digits and also accepts an empty box, so the count's
        // range is tested in checkExtras.
        copies->setValidator(digits);
        copies->setAlignment(Qt::AlignRight);
        sitxEdit1[k + 1] = copies;
        const QString type = CodeTables::typeName(static_cast<TypeIndex>(k));
        auto* c = Controls::make<QCheckBox>(area, "", type, at(x + 480, y, 1200, 285));
        c->setObjectName(QStringLiteral("chkType(%1)").arg(k));
        copies->setAccessibleName(QStringLiteral("Copies of ") + type);
        chkType[k] = c;
    }
    // Keyboard order: the types after the boxes above them, each copies
    // box before its type.
    QWidget* previous = box(QStringLiteral("Check10"));
    // The chain starts from Check10, the last Individual box, runs through the two buttons, then
    // each copies box and its type for k = 0 to 15, down one column before the next.
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2)}) {
        setTabOrder(previous, w);
        previous = w;
    }
    for (int k = 0; k < 16; ++k) {
        setTabOrder(previous, sitxEdit1[k + 1]);
        setTabOrder(sitxEdit1[k + 1], chkType[k]);
        previous = chkType[k];
    }
}

QString frmHandoutChooser::copiesMessage(const QString& type)
{
    return QStringLiteral("Please type a number of copies from 1 to %1 for %2.").arg(CopyCount::kMax).arg(type);
}

// Each load starts with no type ticked, gTypeFlags cleared to match and 1 in every copies box.
// gTypeCopies is not touched until writeExtras.
void frmHandoutChooser::loadExtras()
{
    auto& c = Global::choosers;
    for (int k = 0; k < 16; ++k) {
        chkType[k]->setChecked(false);
        c.gTypeFlags[k] = 0;
        sitxEdit1[k + 1]->setText(QStringLiteral("1"));
    }
}

bool frmHandoutChooser::checkExtras()
{
    // A ticked type's copies go to the engine as they stand: they must be a
    // count the print dialog would accept too.
    for (int k = 0; k < 16; ++k) {
        // Unticked types are skipped whatever their copies say. A ticked type passes only when
        // CopyCount::read accepts its text.
        if (!chkType[k]->isChecked() || CopyCount::read(sitxEdit1[k + 1]->text()))
            continue;
        Ui::message(copiesMessage(CodeTables::typeName(static_cast<TypeIndex>(k))), Ui::Buttons::Ok,
                    Ui::Icon::Exclamation);
        // The first refused box takes focus with its text selected, so typing replaces it. The
        // loop stops there, and later types are not tested on this pass.
        sitxEdit1[k + 1]->setFocus();
        sitxEdit1[k + 1]->selectAll();
        return false;
    }
    return true;
}

void frmHandoutChooser::writeExtras()
{
    // Every type box and every copies box is recorded, ticked or not; the
    // copies of an unticked type are never used.
    auto& c = Global::choosers;
    // Both arrays are rewritten in full from the boxes, so whatever Clear Types or All Types set
    // is confirmed or overwritten here.
    for (int k = 0; k < 16; ++k) {
        c.gTypeFlags[k] = chkType[k]->isChecked() ? 1 : 0;
        // Text that Vb::toInt cannot convert is stored as 0.
        c.gTypeCopies[k + 1] = Vb::toInt(sitxEdit1[k + 1]->text().trimmed()).value_or(0);
    }
}

// Unticks all sixteen types and clears their flags at once, leaving every copies box as it is.
void frmHandoutChooser::Command1_Click()
{
    for (int k = 0; k < 16; ++k) {
        chkType[k]->setChecked(false);
        Global::choosers.gTypeFlags[k] = 0;
    }
}

// Ticks all sixteen and sets each flag to 1. Copies stay as typed, so checkExtras still tests each
// one.
void frmHandoutChooser::Command2_Click()
{
    for (int k = 0; k < 16; ++k) {
        chkType[k]->setChecked(true);
        Global::choosers.gTypeFlags[k] = 1;
    }
}
