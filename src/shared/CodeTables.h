#pragma once
// Code tables shared by several parts of the program, with the numbers the
// program stores and passes around, and the conversions between numberings
// that describe one thing.
#include <QString>
#include <optional>

// Whom a report on people covers (gAudience).
enum class AudienceCode {
    None = 0,
    OnePerson = 1,
    OneGroup = 2,
    Company = 3,
    Everyone = 4,
    DateRange = 5, // not used: nothing sets it
    ChosenGroups = 6,
    ChosenPeople = 7,
    Query = 8
};

// Which printing procedure the print dialog runs (gBatchKind).
enum class BatchKind {
    Single = 0,
    ChosenReports = 1,
    Handouts = 2,
    TrainerTips = 3,
    WorkshopItems = 4,
    CoupleReports = 5,
    StudyReports = 6,
    WorkplaceReports = 7,
    WorkshopGroups = 8
};

// The chooser that the print dialog shows again after printing (gChooserId).
enum class ChooserId {
    None = 0,
    MultipleChooser = 1,
    HandoutChooser = 2,
    TipChooser = 3,
    Workshop = 4,
    DalvStudy = 5,
    Counselling = 6,
    WorkRelationships = 7
};

// Where a report run goes (the engine's destination).
enum class ReportDestination { Preview = 1, Printer = 2, TextFile = 3, Export = 4 };

// A group's answer-sheet form, from the text in Groups.Form.
enum class GroupFormKind { FormG, FormM, Third };

// The sixteen types, alphabetical: ENFJ = 0 ... ISTP = 15.
enum class TypeIndex {
    ENFJ, ENFP, ENTJ, ENTP, ESFJ, ESFP, ESTJ, ESTP,
    INFJ, INFP, INTJ, INTP, ISFJ, ISFP, ISTJ, ISTP
};

// The single report or handout a menu item asks for: 1 to 216, 0 none.
using ChoiceCode = int;
constexpr ChoiceCode kNoChoice = 0;
constexpr ChoiceCode kMaxChoiceCode = 216;
inline bool isChoiceCode(int code) { return code >= 1 && code <= kMaxChoiceCode; }

// Slot of an introductory slide that a menu item preselects: 1 to 19.
using IntroSlideSlot = int;
constexpr IntroSlideSlot kFirstSlideSlot = 1;
constexpr IntroSlideSlot kLastSlideSlot = 19;
inline bool isIntroSlideSlot(int slot) { return slot >= kFirstSlideSlot && slot <= kLastSlideSlot; }
// The quotation slide names the quoted author: its menu item, its row of
// the slide chooser and (without "&" and blanks) its file name.
inline constexpr char kQuoteSlideCaption[] = "&Quote from Jung";

namespace CodeTables {

// The WherePrint setting (1 printer, 2 screen, 3 text file) as the
// engine's destination; any other value means the screen.
ReportDestination destinationFromWherePrint(int wherePrint);
// The WherePrint number of a destination; export has none (0).
int wherePrintFromDestination(ReportDestination d);

// The WhatPrint setting (1 individual, 2 group, 3 company, 4 selected
// individuals, 5 everyone, 6 selected groups, 7 query builder) as an
// audience; anything else is none.
AudienceCode audienceFromWhatPrint(int whatPrint);
// The WhatPrint number of an audience; 0 for none and the unused code 5.
int whatPrintFromAudience(AudienceCode a);

// The chooser a batch kind comes from, and back; the single report and
// the workshop groups come from no chooser.
ChooserId chooserForBatch(BatchKind k);
std::optional<BatchKind> batchForChooser(ChooserId c);
// The window name of a chooser; empty for none.
QString chooserWindow(ChooserId c);

// The group form kind of a Groups.Form text; compared exactly ("m" is the
// third kind, as is an empty text).
GroupFormKind formKindOf(const QString& formText);
// The two flags of the group context for a form kind (-1 true, 0 false).
struct FormFlags { int formMPeople; int thirdFormGroup; };
FormFlags flagsOf(GroupFormKind k);

// "ENFJ" ... "ISTP" and back (upper case letters only).
QString typeName(TypeIndex t);
std::optional<TypeIndex> typeIndexOf(const QString& fourLetters);

} // namespace CodeTables
