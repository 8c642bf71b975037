#pragma once
// The print dialog's rules, without widgets: what the options and the
// print request turn into for the report engine, and how the dialog shows
// itself when it opens.
#include "output/MissingFile.h"
#include "shared/CodeTables.h"
#include "shared/CopyCount.h"

#include <QList>
#include <QString>
#include <optional>

namespace PrintRules {

// The record filter of an audience, as the engine reads it:
// "MBTI.PartID= 12", "MBTI.GroupID=-3" (a blank, or the minus sign),
// "CompanyG.Company='O''Brien'" (quotes inside written twice),
// "PrintGroup = .T.", "PrintIndividual = .T.", else empty.
QString recordFilter(int audience, qint64 partId, qint64 groupId, const QString& company);
// 0 no filter, 2 the record filter, 3 the engine's query builder.
int filterKind(int audience);
// The suffix the batch procedures append to names of reports on people:
// " C" a company; " E" everyone, chosen groups, chosen people, a query.
QString audienceSuffix(int audience);
// Whether the run asks for a subtitle (the audiences with " E").
bool asksSubtitle(int audience);

// The copies box: a whole number from 1 to 999 (blanks around it
// allowed); nothing otherwise.
std::optional<int> copiesFrom(const QString& text);
inline constexpr int kMaxCopies = CopyCount::kMax;
// The spinner's counter after its arrows.
int copiesUp(int count);
int copiesDown(int count);

// The destination options as they stand.
enum class DestinationOption { Printer, Screen, TextFile };
ReportDestination destination(DestinationOption selected);
// The option the setting WherePrint selects (1 printer, 2 screen, 3 text
// file); nothing for any other value.
std::optional<DestinationOption> optionFromWherePrint(int wherePrint);
// What selecting a destination shows: the main button's caption and
// picture (a file of the program folder), and whether the printer choice
// can be used.
struct DestinationLook {
    QString caption;
    QString picture;
    bool printerChoice;
};
DestinationLook lookOf(DestinationOption o);
inline const QString kPrinterPicture = QStringLiteral("print1.bmp");
inline const QString kNotePicture = QStringLiteral("note12.ico");
// Captions the dialog's messages name.
inline const QString kTextFileCaption = QStringLiteral("&Text File");
inline const QString kChoosePrinterCaption = QStringLiteral("C&hoose a Printer");

// What the user is told when `report` could not be printed because no
// printer is set up: how to set one up or print to a file instead.
QString noPrinterMessage(const QString& report);
// What the user is told when `report` could not be printed on the printer
// of that name, or into that file (the print's own `fault`, else
// Printing::fileFailedMessage: the same for every report); with neither,
// the message above.
QString printFailedMessage(const QString& printerName, const QString& outputFile, const QString& report,
                           const QString& fault = {});

// The end message of a job that missed files: each item the user ticked
// that was not printed (as its chooser names it), with the files it needs
// and the folder looked in; a run of no item names its file alone.
// Consecutive files of one item, kind and folder are named together.
struct MissedFile {
    QString item; // empty: a report of no chooser item
    MissingFile file;
    bool operator==(const MissedFile&) const = default;
};
QString missingMessage(const QList<MissedFile>& missed);
inline const QString kMissingIntro = QStringLiteral(
    "Some of what you asked for was not printed because it is not installed:");

// The part of a job's end message that names what was not printed because
// the print was cancelled (in the printer window, by keeping a file, in the
// query builder): each item as its chooser names it, or a report by its
// title, one a line.
QString cancelledMessage(const QStringList& items);
inline const QString kCancelledIntro = QStringLiteral(
    "Some of what you asked for was not printed because the print was cancelled:");

// Whether the text-file destination is offered: for the reports that
// have a text output (codes 6, 62, 63, 123, 124, 125) and the day designs.
bool textFileOffered(int choiceCode, int oneDayIntro, int halfDayIntro);
// Whether Form M is ticked when the dialog opens.
bool formMTicked(bool formMPeople, const QString& defaultForm, int batchKind);
// Whether the Form M and Color boxes are shown.
bool formMShown(int batchKind);
bool colorShown(int batchKind, int chooserId);

} // namespace PrintRules
