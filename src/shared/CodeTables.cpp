/*
 * Converts between the numbers the program stores and its enums, using small constant tables and
 * switches. An input a lookup does not know falls back to a fixed value (None, 0, Preview, Third,
 * an empty string or nullopt). The exception is typeName, which expects one of the sixteen
 * enumerators.
 */
#include "shared/CodeTables.h"

#include <array>

namespace CodeTables {

ReportDestination destinationFromWherePrint(int wherePrint)
{
    switch (wherePrint) {
    case 1: return ReportDestination::Printer;
    case 3: return ReportDestination::TextFile;
    // WherePrint 2, 0 and any stray number all land here, so wherePrintFromDestination gives back
    // 2 for them, not the number that was read.
    default: return ReportDestination::Preview;
    }
}

int wherePrintFromDestination(ReportDestination d)
{
    switch (d) {
    case ReportDestination::Printer: return 1;
    case ReportDestination::Preview: return 2;
    case ReportDestination::TextFile: return 3;
    case ReportDestination::Export: return 0;
    }
    return 0;
}

namespace {
// WhatPrint n -> AudienceCode, index n.
constexpr std::array<AudienceCode, 8> kWhatPrint = {
    AudienceCode::None,         AudienceCode::OnePerson, AudienceCode::OneGroup,     AudienceCode::Company,
    AudienceCode::ChosenPeople, AudienceCode::Everyone,  AudienceCode::ChosenGroups, AudienceCode::Query};

struct ChooserRow { BatchKind kind; ChooserId id; const char* window; };
// Single and WorkshopGroups have no row, so chooserForBatch gives None for them. Each kind and
// each id appears once, so the three lookups below agree with one another.
constexpr std::array<ChooserRow, 7> kChoosers = {{
    {BatchKind::ChosenReports, ChooserId::MultipleChooser, "frmMultipleChooser"},
    {BatchKind::Handouts, ChooserId::HandoutChooser, "frmHandoutChooser"},
    {BatchKind::TrainerTips, ChooserId::TipChooser, "frmTipChooser"},
    {BatchKind::WorkshopItems, ChooserId::Workshop, "frmWorkshop"},
    {BatchKind::StudyReports, ChooserId::DalvStudy, "frmDalvStudy"},
    {BatchKind::CoupleReports, ChooserId::Counselling, "frmCounselling"},
    {BatchKind::WorkplaceReports, ChooserId::WorkRelationships, "frmWorkRelationships"},
}};

constexpr std::array<const char*, 16> kTypes = {"ENFJ", "ENFP", "ENTJ", "ENTP", "ESFJ", "ESFP", "ESTJ", "ESTP",
                                                "INFJ", "INFP", "INTJ", "INTP", "ISFJ", "ISFP", "ISTJ", "ISTP"};
} // namespace

// The two numberings part ways after 3: WhatPrint 4 gives ChosenPeople (7) and WhatPrint 5 gives
// Everyone (4). Index 0 is refused along with 8 and above.
AudienceCode audienceFromWhatPrint(int whatPrint)
{
    if (whatPrint < 1 || whatPrint >= static_cast<int>(kWhatPrint.size()))
        return AudienceCode::None;
    return kWhatPrint[static_cast<size_t>(whatPrint)];
}

int whatPrintFromAudience(AudienceCode a)
{
    // Starts at 1, so None falls through to 0. DateRange is not in the table and also gets 0.
    for (size_t i = 1; i < kWhatPrint.size(); ++i)
        if (kWhatPrint[i] == a)
            return static_cast<int>(i);
    return 0;
}

ChooserId chooserForBatch(BatchKind k)
{
    for (const auto& r : kChoosers)
        if (r.kind == k)
            return r.id;
    return ChooserId::None;
}

std::optional<BatchKind> batchForChooser(ChooserId c)
{
    for (const auto& r : kChoosers)
        if (r.id == c)
            return r.kind;
    return std::nullopt;
}

QString chooserWindow(ChooserId c)
{
    for (const auto& r : kChoosers)
        if (r.id == c)
            return QString::fromLatin1(r.window);
    return {};
}

GroupFormKind formKindOf(const QString& formText)
{
    // An exact, case-sensitive match: "m", " G" and an empty text all fall to Third.
    if (formText == QLatin1String("G"))
        return GroupFormKind::FormG;
    if (formText == QLatin1String("M"))
        return GroupFormKind::FormM;
    return GroupFormKind::Third;
}

FormFlags flagsOf(GroupFormKind k)
{
    switch (k) {
    case GroupFormKind::FormG: return {0, 0};
    // -1 means true: Form M sets only formMPeople, and the third form sets both flags.
    case GroupFormKind::FormM: return {-1, 0};
    case GroupFormKind::Third: return {-1, -1};
    }
    return {0, 0};
}

QString typeName(TypeIndex t)
{
    // t must be one of the sixteen enumerators, whose value is its position in kTypes.
    return QString::fromLatin1(kTypes[static_cast<size_t>(t)]);
}

std::optional<TypeIndex> typeIndexOf(const QString& fourLetters)
{
    // Case-sensitive with no trimming, so "enfj" and "ENFJ " both give nullopt.
    for (size_t i = 0; i < kTypes.size(); ++i)
        if (fourLetters == QLatin1String(kTypes[i]))
            return static_cast<TypeIndex>(i);
    return std::nullopt;
}

} // namespace CodeTables
