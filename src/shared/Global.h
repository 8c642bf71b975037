#pragma once
// The shared state through which the windows hand work to one another.
// Windows never touch each other's controls; they write these records, then
// show the next window. Person and group numbers are 32-bit.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace Global {

// Mirror of the user's settings (section "Defaults").
struct ProgramDefaults {
    int gWherePrint = 0;
    int gWhatPrint = 0;
    int gWhichPrint = 0;
    int gSoundOn = 0;
    int gClosePrint = 0;
    QString gWhoAmI;
    QString gDefaultForm;
    int gCutOff = 0;
    QString gPPViewLocation;
    QString gWViewLocation;
    QString gDataPath;
    int gUseWP = 0;
    bool gUsePPViewer = false;
    bool gUseWordViewer = false;
    int gPrintTemperament = 0;
};

// The group picked for data entry or printing.
struct GroupContext {
    int gGroupId = 0;
    QString gCompany;
    QString gGroupName;
    bool gFormMPeople = false;   // the people answered Form M or the third form
    bool gThirdFormGroup = false; // the group's form is neither "G" nor "M"
};

// What to print and for whom.
struct PrintRequest {
    int gChoiceCode = 0; // ChoiceCode
    int gAudience = 0;   // AudienceCode
    int gBatchKind = 0;  // BatchKind
    int gChooserId = 0;  // ChooserId
    int gPartId = 0;
    QString gPrintCompany;
    int gOneDayIntro = 0;
    int gHalfDayIntro = 0;
    QString gReportSubtitle;
};

// The person fields carried by a copy or a scoring result.
struct PersonFields {
    QString gFirstName;
    QString gLastName;
    QString gEI, gSN, gTF, gJP;
    int gEIScore = 0, gSNScore = 0, gTFScore = 0, gJPScore = 0;
    int gEIDiscrep = 0, gSNDiscrep = 0, gTFDiscrep = 0, gJPDiscrep = 0;
};

// A scoring result waiting for the data entry window.
struct ScoringResult : PersonFields {
    int gResultWaiting = 0; // 1 = a result waits
    int gERaw = 0, gIRaw = 0, gSRaw = 0, gNRaw = 0, gTRaw = 0, gFRaw = 0, gJRaw = 0, gPRaw = 0;
    int gERawDiscrep = 0, gIRawDiscrep = 0, gSRawDiscrep = 0, gNRawDiscrep = 0;
    int gTRawDiscrep = 0, gFRawDiscrep = 0, gJRawDiscrep = 0, gPRawDiscrep = 0;
    int gRawFormM = 0; // 1 = the raw points are scored as Form M
};

// A person being copied into another group.
struct PersonCopyBuffer : PersonFields {
    bool gCopyPersonMode = false;
    QString gGender; // the copied person's own (Global::gGender follows every gender box)
    QString gTitle, gSuffix;
    QString gBirthDate, gTakeDate;
    QString gRace, gPosition, gEducation, gNotes;
};

// The answers of a keyed answer sheet: item 0..126 by slot 0..3.
struct AnswerGrid {
    std::array<std::array<QString, 4>, 127> gAnswerSheet{};
    int gCurrentItem = 0;
    int gCurrentPass = 0;
    int gKeyStep = 0;
    QString gAnswerString;
};

// State of the scanner-file and results-file imports.
struct ScanBatch {
    QString gScanFolder;
    int gOpenScanFiles = 0;
    QString gScanFileBase;
    QString gScanLayout;
    int gBatchCount = 0;
    int gBatchTotal = 0;
    QString gResultsFilePath;
    // The records the last results-file import read: fields 1 to 30 of
    // each record, in the order of the file.
    QList<QStringList> gResultsFileRecords;
};

// The flags in which the choosers record their ticked items.
struct ChooserSelections {
    // Report chooser: one flag per report box.
    int gPrintTypeTable = 0, gPrintTypeTablePercents = 0, gPrintTypeTableGender = 0,
        gPrintTypeTableGenderPercent = 0, gPrintProfile = 0, gPrintProfileAtWork = 0, gPrintThirdProfile = 0,
        gPrintTypesUnderStress = 0, gPrintTemperamentProfile = 0, gPrintTeamProfile = 0, gPrintReportForm = 0,
        gPrintReportForm2 = 0, gPrintRosterByName = 0, gPrintRosterByType = 0, gPrintFunctionPairs = 0,
        gPrintDominant = 0, gPrintRosterByTemperament = 0, gPrintCutoffRoster = 0, gPrintOppositesEI = 0,
        gPrintOppositesSN = 0, gPrintOppositesTF = 0, gPrintOppositesJP = 0, gPrintHighScores = 0,
        gPrintLabels = 0, gPrintEnvelopeLabels = 0, gPrintCertificates = 0, gPrintNameTags = 0,
        gPrintNameTagsType = 0, gPrintPathwaysPitfalls = 0;
    std::array<int, 6> gTeamFlags{};
    QString gHighScoresCutOff;
    QString gRosterCutOff;
    // Study reports.
    int gPrintRiskFactors = 0, gPrintConstellations = 0, gPrintConstellationsByRisk = 0,
        gPrintThemeGroupings = 0;
    // Handouts, tips, workshop items, relationship items.
    std::array<int, 101> gHandoutFlags{};
    std::array<int, 17> gTypeFlags{};
    std::array<int, 17> gTypeCopies{};
    int gHideCopyBoxes = 0;
    std::array<int, 22> gTipFlags{};
    std::array<int, 101> gWorkshopFlags{};
    std::array<int, 10> gCounselFlags{};
    std::array<int, 12> gWorkRelFlags{};
    int gPrintForPartner = 0;
};

// Slides preselected by the menu: rows 0..20 by columns 0..3.
struct SlideSelection {
    std::array<std::array<QString, 4>, 21> gIntroSlides{};
};

// Working values of the print dialog and of the slide show.
struct PrintDialogState {
    int gCopiesCount = 0;
    QString gColorPrefix, gFormMPrefix, gReportSuffix, gReportPrefix;
};
struct SlideShowState {
    bool gSlideOrderStarted = false;
    QString gSlideShowPath;
};

inline ProgramDefaults defaults;
inline GroupContext group;
inline PrintRequest request;
inline ScoringResult scoring;
inline PersonCopyBuffer copy;
inline QString gGender; // one value: typed, copied or scored gender
inline AnswerGrid answers;
inline ScanBatch scan;
inline ChooserSelections choosers;
inline SlideSelection slides;
inline PrintDialogState printDialog;
inline SlideShowState slideShow;
inline QString gOldDataFolder; // folder of the version-2 data of the last import

// Everything back to the program's start values (tests call this).
void reset();

} // namespace Global
