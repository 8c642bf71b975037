/*
 * Lists, in print order, the handouts and tips a user can tick. Each row ties a Chooser flag to a
 * report name and a Shape, with an optional extra text and number. Both tables are function-local
 * statics, built on the first call and returned by reference. typeDataFile builds a per-type text
 * file name from a type index and a set marker.
 */
#include "output/ChosenHandouts.h"

#include "shared/CodeTables.h"

namespace ChosenHandouts {

namespace {

// handout<N> is the flag for entry N of gHandoutFlags and is fixed at compile time, so a row names
// its flag by number alone.
template <int N>
constexpr Chooser::Flag handout = Chooser::flagAt<&Chooser::CS::gHandoutFlags, N>;
// The same for tips, over gTipFlags.
template <int N>
constexpr Chooser::Flag tip = Chooser::flagAt<&Chooser::CS::gTipFlags, N>;

} // namespace

// The rows keep their listed order, not flag order: handout 40 follows 4, and 36 sits among the
// Lifestyle rows. Handouts 58 to 61 share the name "Temperament Handout" and differ only by their
// data file. The PerType rows carry a short text ("QL", "QLAW", "16", "Stress").
const std::vector<Row>& handoutRows()
{
    // Names exactly as the definitions are called, spacing and case
    // included ("ProfileQLGeneric", "All Types Under Stress generic").
    static const std::vector<Row> r = {
        {handout<4>, QStringLiteral("Narrative")},
        {handout<40>, QStringLiteral("Timeline")},
        {handout<42>, QStringLiteral("Current Forms")},
        {handout<12>, QStringLiteral("Lifestyle EI Highlights")},
        {handout<13>, QStringLiteral("Lifestyle SN Highlights")},
        {handout<14>, QStringLiteral("Lifestyle TF Highlights")},
        {handout<15>, QStringLiteral("Lifestyle JP Highlights")},
        {handout<36>, QStringLiteral("Understanding Your Scores"), Shape::FormMFirst},
        {handout<7>, QStringLiteral("Problem Solving Order")},
        {handout<41>, QStringLiteral("Jungian Problem Solving")},
        {handout<49>, QStringLiteral("Types Under Stress new")},
        {handout<50>, QStringLiteral("Stress Intro")},
        {handout<27>, QStringLiteral("Workshop Evaluation Form")},
        {handout<56>, QStringLiteral("Typological Mirror Exercise Template")},
        {handout<19>, QStringLiteral("Temperament and Learning")},
        {handout<21>, QStringLiteral("Temperament and Leadership")},
        {handout<20>, QStringLiteral("Temperament and Teaching")},
        {handout<18>, QStringLiteral("Temperament Characteristics")},
        {handout<65>, QStringLiteral("Temperament QW Pictures")},
        {handout<22>, QStringLiteral("Temperament and Teams")},
        {handout<24>, QStringLiteral("Ten Commandments")},
        {handout<48>, QStringLiteral("Group Pathways Pitfalls")},
        {handout<38>, QStringLiteral("The Basic Three")},
        {handout<25>, QStringLiteral("Resolving Conflict")},
        {handout<37>, QStringLiteral("JP Strengths and Weaknesses")},
        {handout<23>, QStringLiteral("Blank Type Table")},
        {handout<64>, QStringLiteral("Numbers Type Table")},
        {handout<66>, QStringLiteral("Type Functions and Communication Handout")},
        {handout<67>, QStringLiteral("Team Type Analysis Worksheet")},
        {handout<68>, QStringLiteral("Type Table Analysis Worksheet")},
        {handout<69>, QStringLiteral("Decision Making Handout")},
        {handout<70>, QStringLiteral("Change Initiative Action Plan")},
        {handout<71>, QStringLiteral("Relationship Action Plan")},
        {handout<72>, QStringLiteral("Team Building Action Plan")},
        {handout<34>, QStringLiteral("All Profile QL")},
        {handout<35>, QStringLiteral("All Profile QLAW")},
        {handout<33>, QStringLiteral("All Profile QL16")},
        {handout<62>, QStringLiteral("All Types Under Stress generic")},
        {handout<57>, QStringLiteral("All Temperament Handout")},
        {handout<58>, QStringLiteral("Temperament Handout"), Shape::WithDataFile, QStringLiteral("NF.txt")},
        {handout<59>, QStringLiteral("Temperament Handout"), Shape::WithDataFile, QStringLiteral("NT.txt")},
        {handout<60>, QStringLiteral("Temperament Handout"), Shape::WithDataFile, QStringLiteral("SJ.txt")},
        {handout<61>, QStringLiteral("Temperament Handout"), Shape::WithDataFile, QStringLiteral("SP.txt")},
        {handout<51>, QStringLiteral("Report Form Blank"), Shape::FormMFirst},
        {handout<52>, QStringLiteral("ProfileQLGeneric"), Shape::PerType, QStringLiteral("QL")},
        {handout<53>, QStringLiteral("Profile at Work Generic"), Shape::PerType, QStringLiteral("QLAW")},
        {handout<54>, QStringLiteral("Profile Morvane Generic"), Shape::PerType, QStringLiteral("16")},
        {handout<63>, QStringLiteral("Types Under Stress Generic"), Shape::PerType, QStringLiteral("Stress")},
    };
    // The static is built once, on the first call, and the returned reference stays valid for the
    // rest of the run.
    return r;
}

// The Shape::Document rows have an empty name and carry their tip number (6, 20, 21) instead. Tip
// 8 has no row.
const std::vector<Row>& tipRows()
{
    // Tip 18 runs between 14 and 15, the first document between 17 and 19.
    static const std::vector<Row> r = {
        {tip<1>, QStringLiteral("Administering the MBTI"), Shape::NoBaseName},
        {tip<2>, QStringLiteral("Ethical Considerations")},
        {tip<3>, QStringLiteral("Group Modal Tips")},
        {tip<4>, QStringLiteral("CAPT Data Letter")},
        {tip<5>, QStringLiteral("Large Group Tips")},
        {tip<7>, QStringLiteral("Materials Kit")},
        {tip<9>, QStringLiteral("Non Diverse Groups")},
        {tip<10>, QStringLiteral("Non Diverse Groups Exercise")},
        {tip<11>, QStringLiteral("Organizing the Data")},
        {tip<12>, QStringLiteral("Contracting Questions")},
        {tip<13>, QStringLiteral("Room Set up")},
        {tip<14>, QStringLiteral("Running Workshops")},
        {tip<18>, QStringLiteral("Starting with SN")},
        {tip<15>, QStringLiteral("Selecting Groups")},
        {tip<16>, QStringLiteral("Storing Scored Data")},
        {tip<17>, QStringLiteral("Working With Two Trainers")},
        {tip<6>, QString(), Shape::Document, QString(), 6},
        {tip<19>, QStringLiteral("Whats New With Form M")},
        {tip<20>, QString(), Shape::Document, QString(), 20},
        {tip<21>, QString(), Shape::Document, QString(), 21},
    };
    return r;
}

// Lowercases the type's name from CodeTables, then appends the marker and ".txt", so a type named
// ABCD with marker "QL" gives "abcdQL.txt". The int is cast straight to TypeIndex, so the caller
// must pass a valid index.
QString typeDataFile(int typeIndex, const QString& setMarker)
{
    return CodeTables::typeName(static_cast<TypeIndex>(typeIndex)).toLower() + setMarker + QStringLiteral(".txt");
}

} // namespace ChosenHandouts
