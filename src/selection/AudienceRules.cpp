/*
 * Decides the audience window's preselected option, which options are offered, and the window that
 * follows each choice, from the audience code and the batch kind. Only the workshop-groups kind
 * changes the outcome: it narrows the options and sends a picker's result to the drag-and-drop
 * board. Form letters are classified through CodeTables.
 */
#include "selection/AudienceRules.h"

namespace AudienceRules {
namespace {
constexpr int kWorkshopGroups = static_cast<int>(BatchKind::WorkshopGroups);
}

// A WhatPrint value with no audience, or one not offered for this batch kind, falls back to
// OneGroup. For workshop groups, both branches give OneGroup.
AudienceCode preselected(int whatPrint, int batchKind)
{
    const AudienceCode a = CodeTables::audienceFromWhatPrint(whatPrint);
    if (a == AudienceCode::None || !offered(a, batchKind))
        return AudienceCode::OneGroup;
    return batchKind == kWorkshopGroups ? AudienceCode::OneGroup : a;
}

bool offered(AudienceCode a, int batchKind)
{
    if (batchKind != kWorkshopGroups)
        return true;
    return a != AudienceCode::OnePerson && a != AudienceCode::Query;
}

QString nextWindow(AudienceCode a, int batchKind)
{
    switch (a) {
    case AudienceCode::OnePerson: return QStringLiteral("frmPrintIndividual");
    case AudienceCode::OneGroup: return QStringLiteral("frmPrintGroup");
    case AudienceCode::Company:
    case AudienceCode::Query: return QStringLiteral("frmHowManyPrint");
    case AudienceCode::Everyone: return afterPicker(batchKind);
    case AudienceCode::ChosenGroups: return QStringLiteral("frmAdHocGroup");
    case AudienceCode::ChosenPeople: return QStringLiteral("frmAdHocIndi");
    // None and DateRange have no following window and give an empty name.
    case AudienceCode::None:
    case AudienceCode::DateRange: break;
    }
    return {};
}

bool personFormM(const QString& form)
{
    return CodeTables::formKindOf(form) == GroupFormKind::FormM;
}

CodeTables::FormFlags groupFlags(const QString& form)
{
    return CodeTables::flagsOf(CodeTables::formKindOf(form));
}

QString afterPicker(int batchKind)
{
    return batchKind == kWorkshopGroups ? QStringLiteral("frmDragDrop") : QStringLiteral("frmHowManyPrint");
}

} // namespace AudienceRules
