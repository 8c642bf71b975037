/*
 * Holds one compile-time table of single reports, kept in rising choice-code order, and answers
 * lookups on it. find binary-searches the table. reportName and reportPrefix turn a found row plus
 * the caller's Markers into the report name and the working prefix. The row's NameRule decides
 * whether the colour prefix and audience suffix go around the base name, and its FormMVariant,
 * through formMMarker, decides what goes in front when the Form M box is ticked. A static_assert
 * keeps the codes strictly ascending, which the binary search needs. cutOffValue checks the typed
 * cut-off and does not use the table.
 */
#include "output/ChoiceCode.h"

#include <algorithm>
#include <array>

namespace ChoiceCodeTable {
namespace {

// Each row holds a code, base name, name rule, Form M variant and report variable. Codes rise
// strictly and leave gaps (there is no 5 and no 7 to 11), and for a code missing here find returns
// null and reportName returns an empty name. A new row must go in its code's place: a misordered
// or repeated code stops the build at the static_assert below. Every Plain row carries
// FormMVariant::None, and reportName would give a Plain row no marker anyway.
constexpr ChoiceCodeRow kRows[] = {
    {4, "Narrative", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {6, "Sample Participants Memo", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {12, "Lifestyle EI Highlights", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {13, "Lifestyle SN Highlights", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {14, "Lifestyle TF Highlights", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {15, "Lifestyle JP Highlights", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {18, "Temperament Characteristics", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {19, "Temperament and Teaching", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {20, "Temperament and Learning", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {21, "Temperament and Leadership", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {22, "Temperament and Teams", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {23, "Blank Type Table", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {24, "Ten Commandments", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {25, "Resolving Conflict", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {26, "The Basic Three", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {27, "Workshop Evaluation Form", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {29, "Contracting Questions", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {30, "Administering the MBTI", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {31, "Organizing the Data", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {32, "Storing Scored Data", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {33, "Room Set up", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {34, "Materials Kit", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {35, "Selecting Groups", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {36, "Running Workshops", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {37, "Working With Two Trainers", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {38, "Large Group Tips", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {39, "Non Diverse Groups", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {40, "Non Diverse Groups Exercise", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {41, "Group Modal Tips", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {42, "Matching Your Type", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {43, "CAPT Data Letter", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {44, "Ethical Considerations", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {45, "Profile", NameRule::People, FormMVariant::None, ReportVariable::None},
    {46, "Profile At Work", NameRule::People, FormMVariant::None, ReportVariable::None},
    {47, "Profile Morvane", NameRule::People, FormMVariant::None, ReportVariable::None},
    {48, "Group Pathways Pitfalls", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {49, "Types Under Stress", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {50, "Type Table", NameRule::People, FormMVariant::None, ReportVariable::WhoAmI},
    {51, "Report Form", NameRule::People, FormMVariant::Marker, ReportVariable::WhoAmI},
    {52, "MBTI Results By Last Name", NameRule::People, FormMVariant::Marker, ReportVariable::None},
    {53, "MBTI Results By Type", NameRule::People, FormMVariant::Marker, ReportVariable::None},
    {54, "Function Pair", NameRule::People, FormMVariant::None, ReportVariable::None},
    {55, "Dominant", NameRule::People, FormMVariant::None, ReportVariable::None},
    {56, "MBTI Results By Temperament", NameRule::People, FormMVariant::None, ReportVariable::None},
    {57, "Opposite Groupings EI", NameRule::People, FormMVariant::None, ReportVariable::None},
    {58, "Opposite Groupings SN", NameRule::People, FormMVariant::None, ReportVariable::None},
    {59, "Opposite Groupings TF", NameRule::People, FormMVariant::None, ReportVariable::None},
    {60, "Opposite Groupings JP", NameRule::People, FormMVariant::None, ReportVariable::None},
    {62, "Dalvs Famous 8", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {63, "Design Ideas for Little Time", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {64, "EI The Ideal Weekend", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {65, "EI Loose Lips Sink Ships", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {66, "EI The Continuum", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {67, "EI The Moving Continuum", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {68, "EI Energy Assessment", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {69, "SN Describe Anything", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {70, "SN Describe A Picture", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {71, "SN Spaghetti and Meatballs", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {72, "SN On the Road Again", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {73, "SN Continuum", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {74, "SN Moving Continuum", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {75, "SN Teacher's Dilemma", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {76, "TF Go Team Go", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {77, "TF Continuum", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {78, "TF Define a Concept", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {79, "TF Receiving Feedback", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {80, "TF Moving Continuum", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {81, "TF Putting Up a Good Fight", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {82, "TF Little League Dilemma", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {83, "JP Lifestyles", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {84, "JP Fishbowl", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {85, "JP Pick Up Sticks", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {86, "JP Continuum", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {87, "JP Moving Continuum", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {88, "JP Private Preferences", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {89, "Creative Temperaments", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {90, "Beware of Temperament", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {91, "Temperament Symbols", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {92, "Foolproof List", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {93, "High Perf Teams and TA", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {94, "Lecture Notes EI", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {95, "Lecture Notes SN", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {96, "Lecture Notes TF", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {97, "Lecture Notes JP", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {98, "The Horseshoe", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {99, "Facing Organizational Issues", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {100, "Velsmark Through Life", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {101, "QL Job Performance", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {102, "QL Org Analysis", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {103, "QL Vision Statement", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {104, "KTZ Know Thyself", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {105, "KTZ Teamwork", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {106, "KTZ Type Central", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {107, "Company Listing", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {109, "Type Table Percents", NameRule::People, FormMVariant::None, ReportVariable::WhoAmI},
    {110, "All Profile QL", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {111, "All Profile QLAW", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {112, "All Profile QL16", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {113, "Report Form 2", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {116, "Feedback Form", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {117, "Submission Form", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {119, "High Scores", NameRule::People, FormMVariant::None, ReportVariable::CutOff},
    {120, "CutOff Last Name", NameRule::People, FormMVariant::None, ReportVariable::CutOff},
    {121, "Understanding Your Scores", NameRule::ColourPrefixed, FormMVariant::Marker, ReportVariable::None},
    {123, "Dalvs Famous 8 Half", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {124, "Dalvs Famous 8 Under", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {125, "Dalvs Famous 8 Small", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {126, "Audio Tapes", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {127, "Video Tapes", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {128, "Starting with SN", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {129, "Strengths and Weaknesses", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {130, "Diagnosing the Type Chart", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {143, "JP Strengths and Weaknesses", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {145, "Timeline", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {146, "Jungian Problem Solving", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {147, "Current Forms", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {148, "Types Under Stress new", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {149, "Stress Intro", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {150, "Glossary", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {151, "Suggested Readings", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {152, "Problem Solving Order", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {153, "Type Table Gender", NameRule::People, FormMVariant::None, ReportVariable::WhoAmI},
    {159, "Report Form Blank", NameRule::ColourPrefixed, FormMVariant::Prefix, ReportVariable::None},
    {160, "QL Organizational Culture Scavenger Hunt", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {161, "QL Teaming by Four-Letter Type", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {162, "QL Typological Mirror", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {163, "Temperament Dictating Dos and Donts", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {164, "Temperament Unique Workplace Contributions", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {165, "EI Speak Up", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {166, "EI Getting to Know You", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {167, "SN Trainer Gone Mad", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {168, "TF Decisions in the Rear View Mirror", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {169, "TF Getting to Know You", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {170, "JP Loosen Up", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {171, "JP Getting to Know You", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {172, "Whats New With Form M", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {173, "Typological Mirror Exercise Template", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {174, "All Temperament Handout", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {176, "Temperament Profile", NameRule::People, FormMVariant::None, ReportVariable::None},
    {177, "SN Getting to Know You", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {178, "Label", NameRule::People, FormMVariant::Marker, ReportVariable::None},
    {179, "Numbers Type Table", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {180, "Temperament QW Pictures", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {181, "Team Profile", NameRule::People, FormMVariant::None, ReportVariable::None},
    {182, "ZodaZizav Communication", NameRule::People, FormMVariant::None, ReportVariable::None},
    {183, "ZodaZizav Conflict", NameRule::People, FormMVariant::None, ReportVariable::None},
    {184, "ZodaZizav GoalSetting", NameRule::People, FormMVariant::None, ReportVariable::None},
    {185, "ZodaZizav Leadership", NameRule::People, FormMVariant::None, ReportVariable::None},
    {186, "ZodaZizav ProblemSolving", NameRule::People, FormMVariant::None, ReportVariable::None},
    {192, "JP Magical Mystery Tour", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {193, "Temperament Airport", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {194, "Temperament and Creative Problem Solving", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {195, "QL Type and Creative Problem Solving", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {196, "QL Type and Comunication", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {197, "QL Type and Decision Making", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {198, "Type Functions and Communication Handout", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {199, "SN Advantages and Disadvantages", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {200, "EI The Gift of Perception", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {201, "Temperament Change Ain't What it Used to Be", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {202, "QL Change Ain't What it Used to Be", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {203, "Temperament Team Building", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {204, "QL Team Building", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {205, "SN Let's Take a Walk", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {206, "Team Type Analysis Worksheet", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {207, "Type Table Analysis Worksheet", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {208, "QL Team Type Analysis", NameRule::Plain, FormMVariant::None, ReportVariable::None},
    {209, "Team Building Action Plan", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {210, "Change Initiative Action Plan", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {211, "Relationship Action Plan", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {212, "Decision Making Handout", NameRule::ColourPrefixed, FormMVariant::None, ReportVariable::None},
    {213, "Score Envelope Labels", NameRule::People, FormMVariant::None, ReportVariable::None},
    {214, "Class Certificate", NameRule::People, FormMVariant::None, ReportVariable::None},
    {215, "Name Tag", NameRule::People, FormMVariant::None, ReportVariable::None},
    {216, "Name Tag Type", NameRule::People, FormMVariant::None, ReportVariable::None},
};

// Evaluated at compile time; it is true only when every code is greater than the one before it, so
// a duplicate fails as surely as a misordered row.
constexpr bool sortedByCode()
{
    // Starts at 1 so that each row is compared with the row before it; a one-row table passes.
    for (size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i - 1].code >= kRows[i].code)
            return false;
    return true;
}
// std::lower_bound in find gives wrong answers on an unsorted range, so this check turns a
// misplaced row into a build error instead of a report that silently goes missing.
static_assert(sortedByCode(), "the table is looked up by code");

// The Form M marker of a row when the box is ticked, else empty.
QString formMMarker(const ChoiceCodeRow& r, const Markers& m)
{
    // An unticked box gives no marker, whatever the row's variant, so reportName and reportPrefix
    // then add only the colour prefix.
    if (!m.formMTicked)
        return {};
    switch (r.formM) {
    case FormMVariant::None: return {};
    // With the box ticked, code 51 or 121 gets "M" here.
    case FormMVariant::Marker: return QStringLiteral("M");
    // The dialog's prefix as the caller gave it; in the table only code 159 has this variant.
    case FormMVariant::Prefix: return m.formMPrefix;
    }
    // Reached only for a value outside the three enumerators, and then there is no marker.
    return {};
}

} // namespace

// The span views the static array, so it stays valid for the whole run and lists the rows in
// ascending code order.
std::span<const ChoiceCodeRow> rows()
{
    return kRows;
}

const ChoiceCodeRow* find(int code)
{
    // Binary search for the first row whose code is not below the asked code. The comparator takes
    // the row on the left and the int on the right, as this form of lower_bound requires.
    const auto it = std::lower_bound(std::begin(kRows), std::end(kRows), code,
                                     [](const ChoiceCodeRow& r, int c) { return r.code < c; });
    // lower_bound returns a position even for an absent code, so the code must be compared. Asking
    // for 5 lands on the row for 6 and gives null, and asking for 217 reaches the end and gives
    // null. The pointer points into the static table, so the caller never frees it.
    return it != std::end(kRows) && it->code == code ? &*it : nullptr;
}

// Builds the name in two layers: the rule adds the colour prefix and suffix around the base, then
// the Form M marker goes in front of all of it. Take colour "C", the box ticked and suffix "S":
// code 51 (People, Marker) gives "MCReport FormS", code 121 (ColourPrefixed, Marker) gives
// "MCUnderstanding Your Scores", and code 29 (Plain) gives "Contracting Questions".
QString reportName(int code, const Markers& m)
{
    const ChoiceCodeRow* r = find(code);
    // For an unknown code the name is empty and no marker is added.
    if (!r)
        return {};
    // The base name is taken exactly as the literal spells it, with its spaces, apostrophes and
    // case.
    const QString base = QString::fromUtf8(r->baseName);
    QString name;
    switch (r->rule) {
    // Plain returns here, so the colour prefix, the suffix and any Form M marker are never added
    // to it.
    case NameRule::Plain: return base;
    case NameRule::ColourPrefixed: name = m.colourPrefix + base; break;
    case NameRule::People: name = m.colourPrefix + base + m.suffix; break;
    }
    // The marker comes before the colour prefix, giving "M" + "C" + base and never "C" + "M".
    return formMMarker(*r, m) + name;
}

// Gives what the procedure's prefix holds after a report: the colour prefix, with the Form M
// marker in front when the row has a marker and the box is ticked. With colour "C" and the box
// ticked, code 51 gives "MC", code 159 gives the dialog's Form M prefix followed by "C", and code
// 4 gives "C".
QString reportPrefix(int code, const Markers& m)
{
    // Unlike reportName, an unknown code still gets the colour prefix and not an empty result.
    const ChoiceCodeRow* r = find(code);
    // 121 puts its marker in front of the name only.
    if (!r || code == 121)
        return m.colourPrefix;
    // For a row of variant None, or when the box is unticked, formMMarker adds nothing and this is
    // only the colour prefix.
    return formMMarker(*r, m) + m.colourPrefix;
}

// Accepts up to five plain decimal digits after blanks at both ends are trimmed. " 042 " gives 42
// and "32767" gives 32767. "32768" and "99999" give nothing. "-5", "+5", "4.0" and "1 000" also
// give nothing, because a sign, a point or an inner space is not a digit.
std::optional<int> cutOffValue(const QString& typed)
{
    const QString t = typed.trimmed();
    // Five characters cap the value at 99999, which fits an int, so the conversion below cannot
    // overflow. An empty or all-blank answer is turned down here.
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    // Only the characters '0' to '9' pass; digits from other scripts fail this range test.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Every character is a digit at this point, so toInt succeeds, and leading zeros do no harm.
    const int v = t.toInt();
    // 32767 is the largest 16-bit signed value. Anything above it gives nothing and is not
    // clamped.
    return v <= 32767 ? std::optional<int>(v) : std::nullopt;
}

} // namespace ChoiceCodeTable
