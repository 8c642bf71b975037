/*
 * Stateless rules that turn the print request's codes into engine settings and message texts. They
 * cover the record filter and filter kind of an audience, the report suffix and whether a subtitle
 * is asked, the copies range, the destination mapping, which dialog boxes show, and the wording of
 * the no-printer, missing-file and cancelled messages. Callers pass the global values in.
 */
#include "output/PrintRules.h"

#include "platform/Printing.h"

namespace PrintRules {
namespace {

QString signedNumber(qint64 n)
{
    // A non-negative number gets a leading blank: 42 gives " 42" and -7 gives "-7", so a filter
    // reads "MBTI.PartID= 42".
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
        // Single quotes in the company name are doubled: Ann's Shop becomes 'Ann''s Shop'.
        return QStringLiteral("CompanyG.Company='") + QString(company).replace(u'\'', QStringLiteral("''"))
            + QStringLiteral("'");
    case AudienceCode::ChosenGroups: return QStringLiteral("PrintGroup = .T.");
    case AudienceCode::ChosenPeople: return QStringLiteral("PrintIndividual = .T.");
    // Any other audience, Everyone and Query included, runs unfiltered.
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
    // Every audience that has a record filter shares one kind, Query has its own, and all others
    // get 0.
    case AudienceCode::ChosenPeople: return 2;
    case AudienceCode::Query: return 3;
    default: return 0;
    }
}

QString audienceSuffix(int audience)
{
    // Company comes first; the audiences that ask for a subtitle get " E", and the rest get no
    // suffix.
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
    return CopyCount::read(text);
}

int copiesUp(int count)
{
    // Stops at kMaxCopies, and copiesDown never goes below 1: copiesUp(4) is 5 and copiesDown(1)
    // is 1.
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
    // Reached only for a value outside the three options, which falls back to the preview.
    return ReportDestination::Preview;
}

std::optional<DestinationOption> optionFromWherePrint(int wherePrint)
{
    switch (wherePrint) {
    case 1: return DestinationOption::Printer;
    case 2: return DestinationOption::Screen;
    case 3: return DestinationOption::TextFile;
    // Any other stored value gives no option.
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

QString noPrinterMessage(const QString& report)
{
    const QString toFile = Printing::printToFileChoice();
    // Offers three ways out: the printer setup, printing to a file through the choose-printer box,
    // and the text-file destination. The & mnemonics are stripped from the captions.
    return Printing::noPrinterMessage(
        QStringLiteral("the report \"%1\"").arg(report),
        {Printing::printerSetupWay(),
         QStringLiteral("choose \"%1\" and then \"%2\"").arg(QString(kChoosePrinterCaption).remove(u'&'), toFile),
         QStringLiteral("\"%1\" where it is offered").arg(QString(kTextFileCaption).remove(u'&'))});
}

QString printFailedMessage(const QString& printerName, const QString& outputFile, const QString& report,
                           const QString& fault)
{
    // With neither a printer nor an output file, the failure is treated as having no printer at
    // all.
    if (printerName.isEmpty() && outputFile.isEmpty())
        return noPrinterMessage(report);
    return Printing::printFailedMessage(printerName, outputFile, QStringLiteral("the report \"%1\"").arg(report), fault);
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
    // For any other choice code, a text file is offered only with an introductory day design.
    default: return oneDayIntro == 1 || halfDayIntro == 1;
    }
}

bool formMTicked(bool formMPeople, const QString& defaultForm, int batchKind)
{
    // Form M is ticked by the people's setting, or by the M default only for handout batches.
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

QString missingMessage(const QList<MissedFile>& missed)
{
    const auto plural = [](MissingFile::Kind k) {
        switch (k) {
        case MissingFile::Kind::Definition:
            return QStringLiteral("the report definitions");
        case MissingFile::Kind::TextFile:
            return QStringLiteral("the text files");
        case MissingFile::Kind::Document:
            break;
        }
        return QStringLiteral("the documents");
    };
    QStringList parts;
    for (qsizetype i = 0; i < missed.size();) {
        const MissedFile& m = missed[i];
        // An entry with no item stands alone as its own full sentence.
        if (m.item.isEmpty()) {
            parts << m.file.sentence();
            ++i;
            continue;
        }
        QStringList files{QStringLiteral("\"%1\"").arg(m.file.file)};
        qsizetype j = i + 1;
        // Only consecutive entries with the same item, kind and folder are merged; the same item
        // appearing later in the list starts a new sentence.
        for (; j < missed.size() && missed[j].item == m.item && missed[j].file.kind == m.file.kind
             && missed[j].file.folder == m.file.folder;
             ++j)
            files << QStringLiteral("\"%1\"").arg(missed[j].file.file);
        // Example: three definitions A, B and C give "the report definitions "A", "B" and "C"
        // were"; a single file uses what() followed by "was".
        const QString named = files.size() == 1
            ? m.file.what() + QStringLiteral(" was")
            : QStringLiteral("%1 %2 and %3 were").arg(plural(m.file.kind), files.mid(0, files.size() - 1).join(QStringLiteral(", ")), files.last());
        parts << QStringLiteral("%1: %2 not found in the folder \"%3\".").arg(m.item, named, m.file.folder);
        i = j;
    }
    return kMissingIntro + QStringLiteral("\n\n") + parts.join(QStringLiteral("\n\n"));
}

QString cancelledMessage(const QStringList& items)
{
    return kCancelledIntro + QStringLiteral("\n\n") + items.join(u'\n');
}

} // namespace PrintRules
