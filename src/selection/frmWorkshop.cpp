/*
 * Builds, once, the layout table of the workshop chooser from two constant tables. kTabs gives
 * each tab its caption, control-array name and row spacing, and kItems gives each of the 78 boxes
 * its WorkshopItem number, tab, array index, row and caption. workshop() copies kItems, sorts the
 * copy by tab and then row, and turns each entry into a Box through boxOf, which works out the
 * control name, the flag and the position in twips. workshopFlag ties a box to its flag by item
 * number.
 */
#include "selection/frmWorkshop.h"

#include <algorithm>

namespace Chooser {

namespace {

// The tabs, in the order they stand (two rows of five); each holds the
// boxes of one control array.
enum Tab { EI, SN, TF, JP, Notes, Temperaments, Designs, Organization, Team, Personal, kTabCount };

struct TabInfo {
    const char* caption;
    const char* array;
    // Presentation Notes has 0 here because boxOf places its boxes side by side and never reads
    // this value.
    double rowStep; // twips from one row to the next
};

constexpr TabInfo kTabs[kTabCount] = {
    {"EI Exercises", "chkEI", 400},
    {"SN Exercises", "chkSN", 300},
    {"TF Exercises", "chkTF", 400},
    {"JP Exercises", "chkJP", 400},
    {"Presentation Notes", "chkNotes", 0},
    {"Temperaments", "chkTemperaments", 300},
    {"Designs", "chkDesigns", 400},
    {"Organizational Applications", "chkOrganization", 400},
    {"Team Applications", "chkTeam", 400},
    {"Personal Applications", "chkPersonal", 400},
};

// One box: its WorkshopItem, its tab, its index in the tab's control
// array, its row on the tab (on Presentation Notes: its place from the
// left) and its caption. The numbering follows neither tabs nor rows.
struct Item {
    int item;
    Tab tab;
    // Names the control, as in chkSN(7), and can differ from row: item 20 is chkSN(7) but stands
    // on row 8, and item 78 is chkSN(11) on row 7.
    int index;
    // Starts at 1. On Presentation Notes it must be 1 to 4, because boxOf uses row - 1 to index
    // the four-entry arrays kNoteLefts and kNoteWidths.
    int row;
    const char* caption;
};

// Kept in item-number order. No two items of one tab share a row, so the sort in workshop() gives
// each tab a single top-down order.
constexpr Item kItems[] = {
    {1, Designs, 1, 1, "Half-Day Introductory Workshop"},
    {2, Designs, 2, 2, "One Day Introductory Workshop"},
    {3, Designs, 3, 3, "Dalv's Famous Eight Group: Half/One Day"},
    {4, Designs, 4, 4, "Dalv's Famous Eight Group: Less Than Half-Day"},
    {5, Designs, 5, 5, "Dalv's Famous Eight Group: Underrepresented Preferences"},
    {6, Designs, 6, 6, "Dalv's Famous Eight Group: Small Group (6-12 Participants)"},
    {7, Designs, 7, 7, "Design Ideas When There Is Not Adequate Time"},
    {8, EI, 1, 1, "The Ideal Weekend - Basics"},
    {9, EI, 2, 2, "Loose Lips Sink Ships - Basics"},
    {10, EI, 3, 3, "The Continuum - Basics"},
    {11, EI, 4, 4, "The Moving Continuum - Beyond Basics"},
    {12, EI, 5, 5, "Organizational Energy Assessment - Beyond Basics"},
    {13, EI, 6, 6, "Getting to Know You...and Me - Beyond Basics"},
    {14, EI, 7, 7, "Speak Up/Bite Your Tongue - Beyond Basics"},
    {15, SN, 1, 1, "Describe a Picture - Basics"},
    {16, SN, 2, 2, "Describe (Anything) - Basics"},
    {17, SN, 3, 3, "Spaghetti and Meatballs - Basics"},
    {18, SN, 4, 4, "On the Road Again - Basics"},
    {19, SN, 5, 5, "The Continuum - Basics"},
    {20, SN, 7, 8, "The Moving Continuum - Beyond Basics"},
    {21, SN, 8, 9, "Teacher's Dilemma - Beyond Basics"},
    {22, SN, 9, 10, "Getting to Know You...and Me - Beyond Basics"},
    {23, SN, 6, 6, "Trainer Gone Mad - Basics"},
    {24, TF, 1, 1, "Go, Team, Go - Basics"},
    {25, TF, 2, 2, "The Continuum - Basics"},
    {26, TF, 3, 3, "Define \"A Concept\" - Basics"},
    {27, TF, 4, 4, "Receiving Feedback - Basics"},
    {28, TF, 5, 5, "The Moving Continuum - Beyond Basics"},
    {29, TF, 6, 6, "Putting Up a Good Fight - Beyond Basics"},
    {30, TF, 7, 7, "Little League Dilemma - Beyond Basics"},
    {31, TF, 8, 8, "Decisions in the Rear View Mirror - Beyond Basics"},
    {32, TF, 9, 9, "Getting to Know You...and Me - Beyond Basics"},
    {33, JP, 1, 1, "Lifestyles of the Js and Ps - Basics"},
    {34, JP, 2, 2, "J/P Fishbowl - Basics"},
    {35, JP, 3, 3, "Pick-Up Sticks - Basics"},
    {36, JP, 4, 4, "The Continuum - Basics"},
    {37, JP, 6, 6, "The Moving Continuum - Beyond Basics"},
    {38, JP, 7, 7, "Putting Private Preferences Public - Beyond Basics"},
    {39, JP, 8, 8, "Getting to Know You...and Me - Beyond Basics"},
    {40, JP, 9, 9, "Loosen Up/Tighten Up - Beyond Basics"},
    {41, Temperaments, 1, 1, "Creative Temperaments - Basics"},
    {42, Temperaments, 2, 2, "Beware of Temperament - Basics"},
    {43, Temperaments, 3, 3, "Temperament Symbols - Basics"},
    {44, Temperaments, 4, 4, "The Foolproof List - Basics"},
    {45, Temperaments, 6, 6, "High Performing Teams and TA - Beyond Basics"},
    {46, Temperaments, 7, 7, "Dictating Dos and Don'ts - Beyond Basics"},
    {47, Temperaments, 8, 8, "Unique Workplace Contributions - Beyond Basics"},
    {48, Organization, 1, 1, "Type Central Visual Aids - Basics"},
    {49, Organization, 2, 3, "Organizational Analysis - Type as Template"},
    {50, Organization, 3, 4, "Job Performance Analysis - Type as Template"},
    {51, Organization, 4, 5, "Developing a Vision Statement - Type as Template"},
    {52, Organization, 5, 6, "Facing Organizational Issues - Type as Template"},
    {53, Organization, 6, 7, "Organizational Cultural Scavenger Hunt - Type as Template"},
    {54, Team, 1, 1, "Teamwork Profiles - Beyond Basics"},
    {55, Team, 2, 2, "Diagnosing the Type Table - Beyond Basics"},
    {56, Team, 6, 7, "The Horseshoe - Type as Template"},
    {57, Team, 7, 8, "Teaming by Four Letter Type - Type as Template"},
    {58, Personal, 1, 1, "Know Thyself Profile - Basics"},
    {59, Personal, 2, 2, "Velsmark Through Life - Type as Template"},
    {60, Personal, 3, 3, "Individual Strengths and Weaknesses - Type as Template"},
    {61, Personal, 4, 4, "Typological Mirror...Mirror on the Wall - Type as Template"},
    {62, Notes, 1, 1, "EI"},
    {63, Notes, 2, 2, "SN"},
    {64, Notes, 3, 3, "TF"},
    {65, Notes, 4, 4, "JP"},
    {66, JP, 5, 5, "Magical Mystery Tour - Basics"},
    {67, Temperaments, 9, 9, "Creative Problem Solving - Beyond Basics"},
    {68, Temperaments, 5, 5, "Temperament Airport - Basics"},
    {69, Team, 3, 3, "Creative Problem Solving - Beyond Basics"},
    {70, Team, 4, 4, "Communication - Beyond Basics"},
    {71, Team, 5, 5, "Decision Making - Beyond Basics"},
    {72, SN, 10, 11, "Advantages and Disadvantages - Beyond Basics"},
    {73, EI, 8, 8, "The Gift of Perception - Beyond Basics"},
    {74, Temperaments, 10, 10, "Change Ain't What It Used To Be - Beyond Basics"},
    {75, Organization, 7, 2, "Change Ain't What It Used To Be - Beyond Basics"},
    {76, Temperaments, 11, 11, "Team Building - Beyond Basics"},
    {77, Team, 8, 6, "Temperament Team Building - Beyond Basics"},
    {78, SN, 11, 7, "Let's Take a Walk - Basics"},
};

// Must equal both the table's length, which the static_assert checks, and the highest item number,
// because workshopFlag accepts only 1 to kItemCount.
constexpr int kItemCount = 78;
static_assert(std::size(kItems) == kItemCount);

// The column of boxes on a tab, in twips from the tab control's corner.
constexpr double kColumnLeft = 1440, kFirstTop = 1300, kBoxWidth = 4995, kBoxHeight = 285;
// Presentation Notes: four short boxes side by side.
constexpr double kNoteLefts[] = {360, 1680, 3000, 4320};
// The fourth note box, JP, is wider than the other three.
constexpr double kNoteWidths[] = {735, 735, 735, 855};
constexpr double kNoteHeight = 375;

// Example: item 20 (SN, index 7, row 8) becomes control chkSN(7) with top 1300 + 7 × 300 = 3400.
// Item 64 (Notes, row 3) gets left 3000, width 735 and top 1300.
Box boxOf(const Item& i)
{
    Box b;
    b.control = QStringLiteral("%1(%2)").arg(QLatin1String(kTabs[i.tab].array)).arg(i.index);
    b.caption = QString::fromUtf8(i.caption);
    b.flag = workshopFlag(i.item);
    // The tab's position in kTabs. workshop() lists the tab captions in that same order, so this
    // index picks the right tab.
    b.page = i.tab;
    if (i.tab == Notes) {
        b.left = kNoteLefts[i.row - 1];
        b.width = kNoteWidths[i.row - 1];
        b.top = kFirstTop;
        b.height = kNoteHeight;
    } else {
        b.left = kColumnLeft;
        b.width = kBoxWidth;
        // Row 1 sits at kFirstTop, and each later row moves down by the tab's step: 400 twips on
        // most tabs and 300 on SN and Temperaments.
        b.top = kFirstTop + (i.row - 1) * kTabs[i.tab].rowStep;
        b.height = kBoxHeight;
    }
    return b;
}

} // namespace

// The check uses the item count, not the size of gWorkshopFlags (101). So 0 and any number from 79
// up get null without reaching flagAtIndex.
Flag workshopFlag(int item)
{
    if (item < 1 || item > kItemCount)
        return nullptr;
    return flagAtIndex<&CS::gWorkshopFlags, std::tuple_size_v<decltype(CS::gWorkshopFlags)>>(item);
}

const Design& workshop()
{
    // Built on the first call only. C++ runs this initialization once even if several threads call
    // at the same time, and every later call returns the same table.
    static const Design s = [] {
        Design s;
        s.form = QStringLiteral("frmWorkshop");
        s.caption = QStringLiteral("Workshop Choices");
        s.width = 7530;
        s.height = 5055; // as tall as its tab control
        s.minMaxButtons = true;
        s.frame = QStringLiteral("SSTab1");
        s.frameWidth = 6735;
        s.frameHeight = 5055;
        // Ten captions at five per row give two rows of tabs.
        for (const TabInfo& t : kTabs)
            s.tabs << QString::fromUtf8(t.caption);
        s.tabsPerRow = 5;
        // Tab by tab, top down, as the keyboard goes through them.
        std::vector<Item> items(std::begin(kItems), std::end(kItems));
        // Sorting by (tab, row) gives, for example, the SN boxes in the order of items 15 to 19,
        // 23, 78, 20, 21, 22, 72, because items 23 and 78 stand on rows 6 and 7.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return std::pair(a.tab, a.row) < std::pair(b.tab, b.row); });
        for (const Item& i : items)
            s.boxes.push_back(boxOf(i));
        s.ok = {QStringLiteral("OKButton"), QStringLiteral("&OK"), 6775, 1440, 735, 855, QStyle::SP_DialogOkButton};
        s.cancel = {QStringLiteral("CancelButton"), QStringLiteral("Cancel"), 6775, 2520, 735, 855,
                    QStyle::SP_DialogCancelButton};
        // This kind and id are the pair that kChoosers in CodeTables links to the window name
        // frmWorkshop, the same name as s.form.
        s.kind = BatchKind::WorkshopItems;
        s.id = ChooserId::Workshop;
        s.next = QStringLiteral("frmHowManyPrint");
        s.emptyMessage = QStringLiteral("Choose at least one item!");
        s.beepOnHandOver = false; // the batch beeps when it has printed
        s.zeroBatchKind = ZeroBatchKind::AtOk;
        s.cancelClearsFlags = false;
        return s;
    }();
    return s;
}

} // namespace Chooser
