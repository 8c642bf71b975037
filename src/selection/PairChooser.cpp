/*
 * Builds the two pair-chooser tables, counselling and workplace relationships, and the window that
 * shows them. The window holds two people grids side by side, a column of report boxes and a
 * column of handout boxes below them, a "both" box, and two Find buttons. One builder places every
 * box in twips and fills in what the two tables share, and each table is built once, on first use.
 * On OK, the window first checks that both grids have a current person and writes that pair,
 * before the flags are written; after the check it records the "both" box.
 */
#include "selection/PairChooser.h"

#include "data/DataGrid.h"
#include "data/FindHandOver.h"
#include "data/PairRow.h"
#include "platform/AccessibleNames.h"
#include "platform/Controls.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableView>

namespace Chooser {

namespace {

// Places of the parts both windows share (twips).
constexpr double kGridWidth = 4215, kGridHeight = 3135;
// Box rows start at kColumnTop, one kStep apart, and the column labels sit at kLabelTop, just
// above the first row.
constexpr double kLabelTop = 3195, kColumnTop = 3450, kStep = 285;
constexpr double kReportsLeft = 120, kReportsWidth = 2700;
constexpr double kHandoutsLeft = 5700, kHandoutsWidth = 2640;
// Find and Cancel stand at kButtonsLeft, and Find Right and OK stand kButtonGap to the right of
// them.
constexpr double kButtonsLeft = 2940, kButtonGap = 1440, kButtonWidth = 1200, kButtonHeight = 870;
constexpr double kFindTop = 3300, kOkTop = 4290;

// One box of a column as a table lists it; its place comes from the column it is put in.
struct Item {
    const char* control;
    const char* caption;
    Flag flag;
};

// The two box columns in item order (reports, then handouts), placed.
PairSpec pairSpec(const std::vector<Item>& reports, const std::vector<Item>& handouts)
{
    PairSpec p;
    Design& s = p.chooser;
    // A report and a handout may have one caption: a message names the
    // column too ("Communication (report)").
    const auto column = [&](const std::vector<Item>& items, double left, double width, const QString& kind) {
        // The lambda returns the top of the row after the last box: four reports give 3450 + 4 ×
        // 285 = 4590.
        double top = kColumnTop;
        for (const Item& i : items) {
            // Fields in Box order: control, caption, flag, not bold, left, top, width. Height 0
            // gives a box its usual height.
            Box b{QString::fromLatin1(i.control), QString::fromUtf8(i.caption), i.flag, false, left, top, width};
            b.name = QStringLiteral("%1 (%2)").arg(AccessibleNames::plain(b.caption), kind);
            s.boxes.push_back(b);
            top += kStep;
        }
        return top;
    };
    // The "both" box goes 60 twips below the report rows: 4650 under counselling's four reports
    // and 4935 under workplace's five.
    p.bothTop = column(reports, kReportsLeft, kReportsWidth, QStringLiteral("report")) + 60;
    column(handouts, kHandoutsLeft, kHandoutsWidth, QStringLiteral("handout"));
    p.reportsLeft = kReportsLeft;
    p.handoutsLeft = kHandoutsLeft;
    p.columnTop = kLabelTop;
    // The Find buttons are no part of Design; PairSpec carries them, and the window makes them
    // itself.
    p.findLeft = {QStringLiteral("SSCommand1"), QStringLiteral("Find &Left"), kButtonsLeft, kFindTop, kButtonWidth,
                  kButtonHeight, QStyle::SP_FileDialogContentsView};
    p.findRight = {QStringLiteral("SSCommand4"), QStringLiteral("Find &Right"), kButtonsLeft + kButtonGap, kFindTop,
                   kButtonWidth, kButtonHeight, QStyle::SP_FileDialogContentsView};
    s.cancel = {QStringLiteral("SSCommand3"), QStringLiteral("&Cancel"), kButtonsLeft, kOkTop, kButtonWidth,
                kButtonHeight, QStyle::SP_DialogCancelButton};
    s.ok = {QStringLiteral("SSCommand2"), QStringLiteral("&OK"), kButtonsLeft + kButtonGap, kOkTop, kButtonWidth,
            kButtonHeight, QStyle::SP_DialogOkButton};
    // Both tables hand on to the print dialog, and an OK with nothing ticked shows the pair
    // window's own message.
    s.next = QStringLiteral("frmHowManyPrint");
    s.emptyMessage = PairChooserForm::kEmptyMessage;
    s.beepOnHandOver = false;
    s.zeroBatchKind = ZeroBatchKind::AtLoad;
    s.cancelClearsFlags = false;
    return p;
}

} // namespace

const PairSpec& counselling()
{
    // The table is built on the first call and kept, and later calls return the same one, so the
    // reference that ChooserForm keeps to it stays valid.
    static const PairSpec p = [] {
        // The reports take items 1 to 4 and the handouts 5 to 9, in the order the columns list
        // them.
        PairSpec p = pairSpec(
            {
                {"chkCommunication", "&Communication", counselItem<1>},
                {"chkConflict", "&Conflict", counselItem<2>},
                {"chkFinance", "&Finance", counselItem<3>},
                {"chkSexIntimacy", "&Sex and Intimacy", counselItem<4>},
            },
            {
                {"chkAllCharts", "&All Charts", counselItem<5>},
                {"chkCommunicationChart", "Co&mmunication", counselItem<6>},
                {"chkConflictChart", "Co&nflict", counselItem<7>},
                {"chkFinanceChart", "F&inance", counselItem<8>},
                {"chkSexIntimacyChart", "S&ex and Intimacy", counselItem<9>},
            });
        Design& s = p.chooser;
        s.form = QStringLiteral("frmCounselling");
        s.caption = QStringLiteral("Counseling Reports and Handouts");
        s.width = 8445;
        s.height = 5895;
        s.kind = BatchKind::CoupleReports;
        s.id = ChooserId::Counselling;
        // Only the left grid's first-name heading differs between the two tables; the partner grid
        // always says "First Name".
        p.youFirstNameHeading = QStringLiteral("First Name");
        return p;
    }();
    return p;
}

const PairSpec& workRelationships()
{
    static const PairSpec p = [] {
        PairSpec p = pairSpec(
            {
                {"chkCommunication", "&Communication", workRelItem<1>},
                {"chkConflict", "Co&nflict", workRelItem<2>},
                {"chkLeadership", "&Leadership", workRelItem<3>},
                {"chkProblemSolving", "&Problem Solving", workRelItem<4>},
                {"chkGoalSetting", "&Goal Setting", workRelItem<5>},
            },
            {
                {"chkAllCharts", "&All Handouts in One", workRelItem<6>},
                {"chkCommunicationChart", "Co&mmunication", workRelItem<7>},
                {"chkConflictChart", "Co&nflict", workRelItem<8>},
                {"chkLeadershipChart", "&Leadership", workRelItem<9>},
                {"chkProblemSolvingChart", "&Problem Solving", workRelItem<10>},
                {"chkGoalSettingChart", "&Goal Setting", workRelItem<11>},
            });
        Design& s = p.chooser;
        s.form = QStringLiteral("frmWorkRelationships");
        s.caption = QStringLiteral("Workplace Relationships");
        s.width = 8430;
        s.height = 6030;
        s.minMaxButtons = true; // sizable, on the task bar
        s.kind = BatchKind::WorkplaceReports;
        s.id = ChooserId::WorkRelationships;
        p.youFirstNameHeading = QStringLiteral("First name");
        return p;
    }();
    return p;
}

} // namespace Chooser

namespace {

// Both grids: every person, in the saved query's order, read as the grid
// scrolls; only the names and the four letters are read.
void setUpPeople(Recordset& rs, const QString& name, const QString& firstNameHeading)
{
    rs.setObjectName(name);
    rs.setRecordSource(QStringLiteral("qryAllData"));
    rs.setLazyKey(QStringLiteral("PartID"));
    rs.setKeptField(QStringLiteral("LAST_NAME")); // Find searches it
    rs.setFields({QStringLiteral("PartID"), QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"),
                  QStringLiteral("EI"), QStringLiteral("SN"), QStringLiteral("TF"), QStringLiteral("JP")});
    // Only the two name columns are shown. The other fields are read but not shown, and personOf
    // takes the four letters from them.
    rs.setColumns({{QStringLiteral("LAST_NAME"), QStringLiteral("Last Name")},
                   {QStringLiteral("FIRST_NAME"), firstNameHeading}});
}

PairRow::Person personOf(const Recordset& rs)
{
    // A null field becomes an empty string rather than whatever text the null variant would give.
    const auto text = [&](const char* field) {
        const QVariant v = rs.field(QString::fromLatin1(field));
        return v.isNull() ? QString() : v.toString();
    };
    // The braces fill PairRow::Person's members in the order they are declared, so these fields
    // must stay in that order.
    return {text("FIRST_NAME"), text("EI"), text("SN"), text("TF"), text("JP")};
}

} // namespace

PairChooserForm::PairChooserForm(const Chooser::PairSpec& table)
    : ChooserForm(table.chooser)
    , m_pair(table)
{
    // Both grids have one size, and the partner grid stands exactly one grid width to the right of
    // the first.
    const auto grid = [this](const char* name, Recordset& rs, const QString& caption, double left) {
        auto* g = new DataGrid(QString::fromLatin1(name), this);
        g->setCaption(caption);
        g->setGeometry(Controls::at(left, 0, Chooser::kGridWidth, Chooser::kGridHeight));
        g->setRecordset(&rs);
        g->setColumnWidths({1800, 1680});
        return g;
    };
    setUpPeople(adoYou, QStringLiteral("adoYou"), table.youFirstNameHeading);
    setUpPeople(adoPartner, QStringLiteral("adoPartner"), QStringLiteral("First Name"));
    TDBGridYou = grid("TDBGridYou", adoYou, QStringLiteral("Print report(s) for..."), 0);
    TDBGridPartner = grid("TDBGridPartner", adoPartner, QStringLiteral("Working with..."), Chooser::kGridWidth);

    const auto label = [this](const char* name, const QString& caption, double left) {
        // Both labels stand at the table's columnTop, over the left edge of their column.
        auto* l = Controls::make<QLabel>(this, name, caption, Controls::at(left, m_pair.columnTop, 2400, 240));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblReports = label("lblReports", QStringLiteral("Which Report(s):"), table.reportsLeft);
    lblHandouts = label("lblHandouts", QStringLiteral("Which Handout(s):"), table.handoutsLeft);
    // The "both" box has the report column's left edge and width, and sits just below the last
    // report.
    chkBoth = Controls::make<QCheckBox>(this, "chkBoth", QStringLiteral("Print for both people?"),
                                        Controls::at(table.reportsLeft, table.bothTop, Chooser::kReportsWidth, 240));

    SSCommand1 = makeButton(table.findLeft);
    SSCommand4 = makeButton(table.findRight);
    connect(SSCommand1, &QAbstractButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand4, &QAbstractButton::clicked, this, [this] { SSCommand4_Click(); });

    // The keyboard goes through the grids, the reports with their "both"
    // box, the buttons, then the handouts.
    QList<QWidget*> order = {TDBGridYou->view(), TDBGridPartner->view()};
    // A box belongs to a column only when its left edge equals that column's left. Any other box
    // is left out of this keyboard order.
    const auto& boxes = table.chooser.boxes;
    for (const Chooser::Box& b : boxes)
        if (b.left == table.reportsLeft)
            order << box(b.control);
    order << chkBoth << SSCommand1 << SSCommand4 << cancelButton() << okButton();
    for (const Chooser::Box& b : boxes)
        if (b.left == table.handoutsLeft)
            order << box(b.control);
    // Each setTabOrder call links one pair, so together they chain the widgets from the first to
    // the last.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A topic in both columns is told apart by its column for a screen
    // reader ("Communication report", "Communication handout").
    for (const Chooser::Box& r : boxes) {
        if (r.left != table.reportsLeft)
            continue;
        for (const Chooser::Box& h : boxes)
            if (h.left == table.handoutsLeft
                && AccessibleNames::words(h.caption) == AccessibleNames::words(r.caption)) {
                box(r.control)->setAccessibleName(AccessibleNames::inGrid(r.caption, QStringLiteral("report")));
                box(h.control)->setAccessibleName(AccessibleNames::inGrid(h.caption, QStringLiteral("handout")));
            }
    }
}

void PairChooserForm::loadExtras()
{
    // Both recordsets are read again, and the first failure shows one message and stops: when the
    // You grid fails, the partner grid is not read. The focus goes to the You grid either way.
    for (Recordset* rs : {&adoYou, &adoPartner})
        if (!rs->requery()) {
            Ui::message(QStringLiteral("The people could not be read: %1").arg(rs->error()), Ui::Buttons::Ok,
                        Ui::Icon::Critical);
            break;
        }
    TDBGridYou->view()->setFocus();
}

void PairChooserForm::SSCommand1_Click()
{
    // Both Find buttons open the same frmFind3 window, each over its own grid's recordset.
    FindHandOver::show(&adoYou, QStringLiteral("frmFind3"));
}

void PairChooserForm::SSCommand4_Click()
{
    FindHandOver::show(&adoPartner, QStringLiteral("frmFind3"));
}

bool PairChooserForm::checkExtras()
{
    // A pair with a side missing would print someone as nobody: nothing
    // is written and the window stays as it is.
    if (adoYou.currentRow() < 0 || adoPartner.currentRow() < 0) {
        // An empty grid means there is nobody to choose (kNobody); otherwise a grid has people but
        // no current row (kNoPerson).
        Ui::message(adoYou.isEmpty() || adoPartner.isEmpty() ? kNobody : kNoPerson, Ui::Buttons::Ok,
                    Ui::Icon::Exclamation);
        return false;
    }
    // The pair is written before ChooserForm writes the flags, so a failed write keeps the window
    // open and leaves every flag unwritten.
    const QString why = PairRow::write({personOf(adoYou), personOf(adoPartner)});
    if (!why.isEmpty()) {
        Ui::message(kNotWritten.arg(why), Ui::Buttons::Ok, Ui::Icon::Critical);
        return false;
    }
    return true;
}

void PairChooserForm::writeExtras()
{
    // This runs only after checkExtras has passed, and it records 1 or 0, as the item flags do.
    Global::choosers.gPrintForPartner = chkBoth->isChecked() ? 1 : 0;
}
