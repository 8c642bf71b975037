#include "output/PrintRules.h"

namespace PrintRules {
namespace {

QString signedNumber(qint64 n)
{
    return (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(n < 0 ? -n : n);
}

AudienceCode audienceOf(int audience)
{
    return static_cast<AudienceCode>(audience);
}

} // namespace

QString recordFilter(int audience, qint64 partId, qint64 groupId, const QString& company)
{
    switch (audienceOf(audience)) {
    case AudienceCode::OnePerson: return QStringLiteral("MBTI.PartID=") + signedNumber(partId);
    case AudienceCode::OneGroup: return QStringLiteral("MBTI.GroupID=") + signedNumber(groupId);
    case AudienceCode::Company:
        return QStringLiteral("CompanyG.Company='") + QString(company).replace(u'\'', QStringLiteral("''"))
            + QStringLiteral("'");
    case AudienceCode::ChosenGroups: return QStringLiteral("PrintGroup = .T.");
    case AudienceCode::ChosenPeople: return QStringLiteral("PrintIndividual = .T.");
    default: return {};
    }
}

int filterKind(int audience)
{
    switch (audienceOf(audience)) {
    case AudienceCode::OnePerson:
    case AudienceCode::OneGroup:
    case AudienceCode::Company:
    case AudienceCode::ChosenGroups:
    case AudienceCode::ChosenPeople: return 2;
    case AudienceCode::Query: return 3;
    default: return 0;
    }
}

QString audienceSuffix(int audience)
{
    if (audienceOf(audience) == AudienceCode::Company)
        return QStringLiteral(" C");
    return asksSubtitle(audience) ? QStringLiteral(" E") : QString();
}

bool asksSubtitle(int audience)
{
    switch (audienceOf(audience)) {
    case AudienceCode::Everyone:
    case AudienceCode::ChosenGroups:
    case AudienceCode::ChosenPeople:
    case AudienceCode::Query: return true;
    default: return false;
    }
}

std::optional<int> copiesFrom(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 3)
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int n = t.toInt();
    if (n < 1 || n > kMaxCopies)
        return std::nullopt;
    return n;
}

int copiesUp(int count)
{
    return count >= kMaxCopies ? kMaxCopies : count + 1;
}

int copiesDown(int count)
{
    return count > 1 ? count - 1 : 1;
}

ReportDestination destination(DestinationOption selected)
{
    switch (selected) {
    case DestinationOption::Printer: return ReportDestination::Printer;
    case DestinationOption::Screen: return ReportDestination::Preview;
    case DestinationOption::TextFile: return ReportDestination::TextFile;
    }
    return ReportDestination::Preview;
}

std::optional<DestinationOption> optionFromWherePrint(int wherePrint)
{
    switch (wherePrint) {
    case 1: return DestinationOption::Printer;
    case 2: return DestinationOption::Screen;
    case 3: return DestinationOption::TextFile;
    default: return std::nullopt;
    }
}

DestinationLook lookOf(DestinationOption o)
{
    switch (o) {
    case DestinationOption::Printer: return {QStringLiteral("&Print"), kPrinterPicture, true};
    case DestinationOption::Screen: return {QStringLiteral("&Preview"), kNotePicture, true};
    case DestinationOption::TextFile: return {QStringLiteral("&Text"), kNotePicture, false};
    }
    return {};
}

bool textFileOffered(int choiceCode, int oneDayIntro, int halfDayIntro)
{
    switch (choiceCode) {
    case 6:
    case 62:
    case 63:
    case 123:
    case 124:
    case 125: return true;
    default: return oneDayIntro == 1 || halfDayIntro == 1;
    }
}

bool formMTicked(bool formMPeople, const QString& defaultForm, int batchKind)
{
    return formMPeople || (defaultForm == QLatin1String("M") && batchKind == static_cast<int>(BatchKind::Handouts));
}

bool formMShown(int batchKind)
{
    return batchKind != static_cast<int>(BatchKind::TrainerTips) && batchKind != static_cast<int>(BatchKind::WorkshopItems);
}

bool colorShown(int batchKind, int chooserId)
{
    return formMShown(batchKind) && chooserId != static_cast<int>(ChooserId::TipChooser);
}

} // namespace PrintRules
