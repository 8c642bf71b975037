/*
 * Holds the main window's whole menu bar as one constant table and turns a chosen entry into its
 * action. Each entry's depth places it under the nearest shallower entry above it, so any code
 * building the menu from entries() only needs to walk the table in order. dispatch() acts on an
 * entry by its kind. Print, Audience and design entries first reset the shared print request in
 * Global::request and store a choice code there, then ask the Navigator singleton for a window.
 * Slide entries mark a slot in Global::slides instead, and entries of kind Other are passed by
 * control name to MenuCommands, where setHandler() registers their handlers.
 * registerWindowTitles() gives Navigator the titles of the windows that dispatch() and other code
 * open by name.
 */
#include "app/MenuCatalogue.h"

#include "platform/MenuCommands.h"
#include "platform/Navigator.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"

#include <QHash>
#include <array>

namespace MenuCatalogue {
namespace {

// Entries in menu order; a submenu's entries follow it directly.
constexpr MenuEntry kEntries[] = {
    {0, "mnuFile", -1, "&File", MenuKind::Top, 0, nullptr},
    {1, "mnuChooseDatabase", -1, "Choose Database...", MenuKind::Other, 0, nullptr},
    {1, "mnuDataEntry", -1, "&Data Entry...", MenuKind::Window, 0, "frmChooseGroup"},
    {1, "mnuAdvanced", -1, "&Advanced Data Editing...", MenuKind::Window, 0, "frmAllData"},
    {1, "mnuDefaults", -1, "&Program Defaults...", MenuKind::Window, 0, "frmDefaults"},
    {1, "mnuPrint", -1, "Printer &Setup...", MenuKind::Other, 0, nullptr},
    {1, "mnuSep13", -1, "-", MenuKind::Separator, 0, nullptr},
    {1, "mnuMRU", 0, "", MenuKind::Other, 0, nullptr},
    {1, "mnuMRU", 1, "", MenuKind::Other, 0, nullptr},
    {1, "mnuMRU", 2, "", MenuKind::Other, 0, nullptr},
    {1, "mnuMRU", 3, "", MenuKind::Other, 0, nullptr},
    {1, "mnuSepc", -1, "-", MenuKind::Separator, 0, nullptr},
    {1, "mnuExit", -1, "E&xit", MenuKind::Other, 0, nullptr},
    {0, "mnuReports", -1, "&Reports", MenuKind::Top, 0, nullptr},
    {1, "mnuTypeChart", -1, "Type Table with &Numbers", MenuKind::Audience, 50, nullptr},
    {1, "mnuTypeChartPercents", -1, "Type Table with &Percents", MenuKind::Audience, 109, nullptr},
    {1, "mnuTableGenderNumber", -1, "Type Table with &Gender (Numbers)", MenuKind::Audience, 153, nullptr},
    {1, "mnuProfiles", -1, "&Profiles", MenuKind::Submenu, 0, nullptr},
    {2, "mnuQuorla", -1, "&Quorla", MenuKind::Audience, 45, nullptr},
    {2, "mnuQuorlaAtWork", -1, "Quorla at &Work", MenuKind::Audience, 46, nullptr},
    {2, "mnuMorvane", -1, "&Morvane", MenuKind::Audience, 47, nullptr},
    {2, "mnuStress", -1, "Types and &Stress", MenuKind::Audience, 49, nullptr},
    {2, "mnuTemperamentProfiles", -1, "Te&mperaments", MenuKind::Audience, 176, nullptr},
    {2, "mnuTeamProfile", -1, "Tea&m Profile", MenuKind::Audience, 181, nullptr},
    {1, "mnuTeamwork", -1, "Teamwor&k Profiles", MenuKind::Submenu, 0, nullptr},
    {2, "mnuTeamCommunication", -1, "Comm&unication", MenuKind::Audience, 182, nullptr},
    {2, "mnuTeamConflict", -1, "Conf&lict", MenuKind::Audience, 183, nullptr},
    {2, "mnuTeamGoalSetting", -1, "&Goal Setting", MenuKind::Audience, 184, nullptr},
    {2, "mnuTeamLeadership", -1, "Leaders&hip", MenuKind::Audience, 185, nullptr},
    {2, "mnuTeamProblemSolving", -1, "Problem Sol&ving", MenuKind::Audience, 186, nullptr},
    {1, "mnuReportForm", -1, "Report &Form", MenuKind::Audience, 51, nullptr},
    {1, "mnuReportForm2", -1, "Report Form Side &2", MenuKind::Audience, 113, nullptr},
    {1, "mnuListing", -1, "&Rosters", MenuKind::Submenu, 0, nullptr},
    {2, "mnuName", -1, "by &Name", MenuKind::Audience, 52, nullptr},
    {2, "mnuTypeList", -1, "by &Type", MenuKind::Audience, 53, nullptr},
    {2, "mnuFunctionPair", -1, "by &Function Pair", MenuKind::Audience, 54, nullptr},
    {2, "mnuDominant", -1, "by &Dominant Function", MenuKind::Audience, 55, nullptr},
    {2, "mnuTemperament", -1, "by Te&mperament", MenuKind::Audience, 56, nullptr},
    {2, "mnuCutOff", -1, "&User-Definable Cut-Off", MenuKind::Audience, 120, nullptr},
    {1, "mnuEIList", -1, "&Es and Is Opposites", MenuKind::Audience, 57, nullptr},
    {1, "mnuSNList", -1, "&Ss and Ns Opposites", MenuKind::Audience, 58, nullptr},
    {1, "mnuTFList", -1, "&Ts and Fs Opposites", MenuKind::Audience, 59, nullptr},
    {1, "mnuJPList", -1, "&Js and Ps Opposites", MenuKind::Audience, 60, nullptr},
    {1, "mnuHighScores", -1, "&High Scores Report", MenuKind::Audience, 119, nullptr},
    {1, "mnuLabels", -1, "Answer Sheet &Labels", MenuKind::Audience, 178, nullptr},
    {1, "mnuEnvelopeLabels", -1, "Score En&velope Labels", MenuKind::Audience, 213, nullptr},
    {1, "mnuCertificates", -1, "Course Certi&ficates", MenuKind::Audience, 214, nullptr},
    {1, "mnuNameTag", -1, "Name Ta&gs", MenuKind::Audience, 215, nullptr},
    {1, "mnuNameTagType", -1, "Name tags &w/Type", MenuKind::Audience, 216, nullptr},
    {0, "mnuWorkshop", -1, "&Workshop", MenuKind::Top, 0, nullptr},
    {1, "mnuDesigns", -1, "&Designs", MenuKind::Submenu, 0, nullptr},
    {2, "mnuHalfDay", -1, "&Half-Day Introduction", MenuKind::HalfDay, 0, nullptr},
    {2, "mnuOneIntro", -1, "&One-Day Introduction", MenuKind::OneDay, 0, nullptr},
    {2, "mnuDalvs8Group", -1, "Dalv's &Famous Never Let You Down Eight Group Series", MenuKind::Submenu, 0, nullptr},
    {3, "mnuDalvSeries", -1, "&One-Day or Half-Day", MenuKind::Print, 62, nullptr},
    {3, "mnuDalvHalf", -1, "Less than &Half-Day", MenuKind::Print, 123, nullptr},
    {3, "mnuDalvUnderrep", -1, "&Underrepresented Preference(s)", MenuKind::Print, 124, nullptr},
    {3, "mnuDalvSmallGroup", -1, "&Small Group (6-12 Participants)", MenuKind::Print, 125, nullptr},
    {2, "mnuDesignIdeas", -1, "&Designs Ideas When There Is Not Adequate Time", MenuKind::Print, 63, nullptr},
    {1, "mnuEIExercises", -1, "&E/I Exercises", MenuKind::Submenu, 0, nullptr},
    {2, "mnuIdealWeekend", -1, "The Ideal &Weekend - Basics", MenuKind::Print, 64, nullptr},
    {2, "mnuLooseLips", -1, "&Loose Lips Sink Ships - Basics", MenuKind::Print, 65, nullptr},
    {2, "mnuEILineUp", -1, "The &Continuum - Basics", MenuKind::Print, 66, nullptr},
    {2, "mnuSep8", -1, "-", MenuKind::Separator, 0, nullptr},
    {2, "mnuEIMovingLineUp", -1, "The &Moving Continuum - Beyond Basics", MenuKind::Print, 67, nullptr},
    {2, "mnuEnergyAssessment", -1, "Organizational &Energy Assessment - Beyond Basics", MenuKind::Print, 68, nullptr},
    {2, "mnuEIGetting", -1, "&Getting to Know You - Beyond Basics", MenuKind::Print, 166, nullptr},
    {2, "mnuEISpeakUp", -1, "&Speak Up/Bite Your Tongue - Beyond Basics", MenuKind::Print, 165, nullptr},
    {2, "mnuEIGiftofPerception", -1, "The &Gift of Perception - Beyond Basics", MenuKind::Print, 200, nullptr},
    {1, "mnuSNExercises", -1, "&S/N Exercises", MenuKind::Submenu, 0, nullptr},
    {2, "mnuDescribeAnything", -1, "Describe a &Picture - Basics (Whole Group)", MenuKind::Print, 70, nullptr},
    {2, "mnuDescribePicture", -1, "Describe (&Anything) - Basics", MenuKind::Print, 69, nullptr},
    {2, "mnuSpaghetti", -1, "&Spaghetti and Meatballs - Basics", MenuKind::Print, 71, nullptr},
    {2, "mnuOnTheRoadAgain", -1, "On the &Road Again - Basics", MenuKind::Print, 72, nullptr},
    {2, "mnuSNLineUp", -1, "The &Continuum - Basics", MenuKind::Print, 73, nullptr},
    {2, "mnuSNTrainerGoneMad", -1, "&Trainer Gone Mad - Basics", MenuKind::Print, 167, nullptr},
    {2, "mnuSNLetsTakeAWalk", -1, "Let's Take a &Walk - Basics", MenuKind::Print, 205, nullptr},
    {2, "mnuSep7", -1, "-", MenuKind::Separator, 0, nullptr},
    {2, "mnuSNMovingLineUp", -1, "The &Moving Continuum - Beyond Basics", MenuKind::Print, 74, nullptr},
    {2, "mnuTeachersDilemma", -1, "Teacher's &Dilemma - Beyond Basics", MenuKind::Print, 75, nullptr},
    {2, "mnuSNGettingtoKnowYou", -1, "&Getting to Know You - Beyond Basics", MenuKind::Print, 177, nullptr},
    {2, "mnuSNAdvantagesDisadvantages", -1, "&Advantages and Disadvantages - Beyond Basics", MenuKind::Print, 199, nullptr},
    {1, "mnuTFExercises", -1, "&T/F Exercises", MenuKind::Submenu, 0, nullptr},
    {2, "mnuGoTeamGo", -1, "&Go, Team, Go - Basics", MenuKind::Print, 76, nullptr},
    {2, "mnuTFLineUp", -1, "The &Continuum - Basics", MenuKind::Print, 77, nullptr},
    {2, "mnuDefineAnything", -1, "&Define \"A Concept\" - Basics", MenuKind::Print, 78, nullptr},
    {2, "mnuGettingFeedback", -1, "&Receiving Feedback - Basics", MenuKind::Print, 79, nullptr},
    {2, "mnuSep6", -1, "-", MenuKind::Separator, 0, nullptr},
    {2, "mnuTFMovingLineUp", -1, "The &Moving Continuum - Beyond Basics", MenuKind::Print, 80, nullptr},
    {2, "mnuGoodFight", -1, "Putting Up a Good &Fight - Beyond Basics", MenuKind::Print, 81, nullptr},
    {2, "mnuLittleLeague", -1, "&Little League Dilemma - Beyond Basics", MenuKind::Print, 82, nullptr},
    {2, "mnuTFDecisions", -1, "Decisions in the &Rear View Mirror - Beyond Basics", MenuKind::Print, 168, nullptr},
    {2, "mnuTFGettingtoKnowYou", -1, "Getting to &Know You - Beyond Basics", MenuKind::Print, 169, nullptr},
    {1, "mnuJPExercises", -1, "&J/P Exercises", MenuKind::Submenu, 0, nullptr},
    {2, "mnuLifestyles", -1, "&Lifestyles of the Js and Ps - Basics", MenuKind::Print, 83, nullptr},
    {2, "mnuJPFishbowl", -1, "J/P &Fishbowl - Basics", MenuKind::Print, 84, nullptr},
    {2, "mnuPickUpSticks", -1, "&Pick-up Sticks - Basics", MenuKind::Print, 85, nullptr},
    {2, "mnuMagicalMysteryTour", -1, "&Magical Mystery Tour - Basics", MenuKind::Print, 192, nullptr},
    {2, "mnuJPLineUp", -1, "The &Continuum - Basics", MenuKind::Print, 86, nullptr},
    {2, "mnuSep5", -1, "-", MenuKind::Separator, 0, nullptr},
    {2, "mnuJPMovingLineUp", -1, "The &Moving Continuum - Beyond Basics", MenuKind::Print, 87, nullptr},
    {2, "mnuKillTrainer", -1, "&Putting Private Preferences Public - Beyond Basics", MenuKind::Print, 88, nullptr},
    {2, "mnuJPGettingtoKnowYou", -1, "&Getting to Know You - Beyond Basics", MenuKind::Print, 171, nullptr},
    {2, "mnuJPLoosenUpTightenUp", -1, "&Loosen Up/Tighten Up - Beyond Basics", MenuKind::Print, 170, nullptr},
    {1, "mnuTemperamentExercises", -1, "Te&mperament Exercises", MenuKind::Submenu, 0, nullptr},
    {2, "mnuCreativeTemperaments", -1, "&Creative Temperaments - Basics", MenuKind::Print, 89, nullptr},
    {2, "mnuBeware", -1, "&Beware of Temperament - Basics", MenuKind::Print, 90, nullptr},
    {2, "mnuTemperamentSymbols", -1, "Temperament &Symbols - Basics", MenuKind::Print, 91, nullptr},
    {2, "mnuFoolproofList", -1, "The &Foolproof List and Rank Order Series - Basics", MenuKind::Print, 92, nullptr},
    {2, "mnuTemperamentAirport", -1, "Temperament &Airport - Basics", MenuKind::Print, 193, nullptr},
    {2, "mnuSep4", -1, "-", MenuKind::Separator, 0, nullptr},
    {2, "mnuHighPerforming", -1, "&High Performing Teams and TA - Beyond Basics", MenuKind::Print, 93, nullptr},
    {2, "mnuDictatingDosAndDonts", -1, "&Dictating Dos and Don'ts - Beyond Basics", MenuKind::Print, 163, nullptr},
    {2, "mnuUniqueWorkplaceContributions", -1, "&Unique Workplace Contributions - Beyond Basics", MenuKind::Print, 164, nullptr},
    {2, "mnuTemperamentCreativeProblemSolving", -1, "&Creative Problem Solving - Beyond Basics", MenuKind::Print, 194, nullptr},
    {2, "mnuTemperamentChangeAint", -1, "&Change Ain't What It Used To Be - Beyond Basics", MenuKind::Print, 201, nullptr},
    {2, "mnuTemperamentTeamBuilding", -1, "&Team Building - Beyond Basics", MenuKind::Print, 203, nullptr},
    {1, "mnuEINotes", -1, "Presentation Notes &E/I", MenuKind::Print, 94, nullptr},
    {1, "mnuSNNotes", -1, "Presentation Notes &S/N", MenuKind::Print, 95, nullptr},
    {1, "mnuTFNotes", -1, "Presentation Notes &T/F", MenuKind::Print, 96, nullptr},
    {1, "mnuJPNotes", -1, "Presentation Notes &J/P", MenuKind::Print, 97, nullptr},
    {0, "mnuAplications", -1, "&Applications", MenuKind::Top, 0, nullptr},
    {1, "mnuOrgApp", -1, "&Organizational", MenuKind::Submenu, 0, nullptr},
    {2, "mnuVisualAids", -1, "Type Central &Visual Aids - Basics", MenuKind::Print, 106, nullptr},
    {2, "mnuQLChangeAint", -1, "&Change Ain't What It Used To Be - Beyond Basics", MenuKind::Print, 202, nullptr},
    {2, "mnuOrganizationAnalysis", -1, "&Organizational Analysis - Type as Template", MenuKind::Print, 102, nullptr},
    {2, "mnuJobAnalysis", -1, "&Job Performance Analysis - Type as Template", MenuKind::Print, 101, nullptr},
    {2, "mnuVisionStatement", -1, "&Developing a Vision Statement - Type as Template", MenuKind::Print, 103, nullptr},
    {2, "mnuFourFunction", -1, "&Facing Organizational Issues - Type as Template", MenuKind::Print, 99, nullptr},
    {2, "mnuScavengerHunt", -1, "Organizational &Cultural Scavenger Hunt - Type as Template", MenuKind::Print, 160, nullptr},
    {1, "mnuTeamApp", -1, "&Team Building", MenuKind::Submenu, 0, nullptr},
    {2, "mnuTeamworkProfiles", -1, "&Teamwork Profiles - Beyond Basics", MenuKind::Print, 105, nullptr},
    {2, "mnuDiagnoseChart", -1, "&Diagnosing the Type Table - Beyond Basics", MenuKind::Print, 130, nullptr},
    {2, "mnuQLCreativeProblemSolving", -1, "&Creative Problem Solving - Beyond Basics", MenuKind::Print, 195, nullptr},
    {2, "mnuQLCommunication", -1, "&Communication - Beyond Basics", MenuKind::Print, 196, nullptr},
    {2, "mnuQLDecisionMaking", -1, "&Decision Making - Beyond Basics", MenuKind::Print, 197, nullptr},
    {2, "mnuQLTeamBuilding", -1, "&Temperament Team Building - Beyond Basics", MenuKind::Print, 204, nullptr},
    {2, "mnuTeamTypeAnalysis", -1, "Team Type Anal&ysis - Beyond Basics", MenuKind::Print, 208, nullptr},
    {2, "mnuHorseshoe", -1, "The &Horseshoe - Type as Template", MenuKind::Print, 98, nullptr},
    {2, "mnuTeamingbyFourLetterType", -1, "&Teaming by Four-Letter Type - Type as Template", MenuKind::Print, 161, nullptr},
    {1, "mnuPersApp", -1, "&Personal", MenuKind::Submenu, 0, nullptr},
    {2, "mnuKnowThyself", -1, "&Know Thyself Profile - Basics", MenuKind::Print, 104, nullptr},
    {2, "mnuMyShadow", -1, "&Velsmark Through Life - Type as Template", MenuKind::Print, 100, nullptr},
    {2, "mnuIndStrengths", -1, "&Individual Strengths and Weaknesses - Type as Template", MenuKind::Print, 129, nullptr},
    {2, "mnuMirrorMirror", -1, "Typological &Mirror...Mirror, on the Wall - Type as Template", MenuKind::Print, 162, nullptr},
    {1, "mnuWorkRelate", -1, "Wor&kplace Relationships", MenuKind::Window, 0, "frmWorkRelationships"},
    {1, "mnuCounselling", -1, "Interpersonal &Relationships", MenuKind::Window, 0, "frmCounselling"},
    {1, "mnuAudioTapes", -1, "Applications Using the VMA &Audio Media", MenuKind::Print, 126, nullptr},
    {1, "mnuVideos", -1, "Applications Using the VMA &Video Media", MenuKind::Print, 127, nullptr},
    {0, "mnuHandouts", -1, "Hand&outs", MenuKind::Top, 0, nullptr},
    {1, "mnuIntroVelsmark", -1, "&Introductory Handouts/Overheads", MenuKind::Submenu, 0, nullptr},
    {2, "mnuCast", -1, "The &Cast", MenuKind::Slide, 1, nullptr},
    {2, "mnuQuote", -1, kQuoteSlideCaption, MenuKind::Slide, 2, nullptr},
    {2, "mnuWhatsMBTI", -1, "&What is the MBTI?", MenuKind::Slide, 3, nullptr},
    {2, "mnuBenefitIndividual", -1, "&Individual Benefits", MenuKind::Slide, 4, nullptr},
    {2, "mnuBenOrganization", -1, "&Organizational Benefits", MenuKind::Slide, 5, nullptr},
    {2, "mnuPersonalityFunctions", -1, "&Functions of the Personality", MenuKind::Slide, 6, nullptr},
    {2, "mnuFourPreferenceScales", -1, "Four Dic&hotomies Template", MenuKind::Slide, 15, nullptr},
    {2, "mnuGoodWords", -1, "&Good Words for Preference Dichotomies", MenuKind::Submenu, 0, nullptr},
    {3, "mnuEIWords", -1, "Good &E/I Words", MenuKind::Slide, 7, nullptr},
    {3, "mnuSNWords", -1, "Good &S/N Words", MenuKind::Slide, 8, nullptr},
    {3, "mnuTFWords", -1, "Good &T/F Words", MenuKind::Slide, 9, nullptr},
    {3, "mnuJPWords", -1, "Good &J/P Words", MenuKind::Slide, 10, nullptr},
    {2, "mnuDichotomiesExplanations", -1, "&Dichotomies Explanations", MenuKind::Submenu, 0, nullptr},
    {3, "mnuEIExplanation", -1, "&E/I", MenuKind::Slide, 11, nullptr},
    {3, "mnuSNExplanation", -1, "&S/N", MenuKind::Slide, 12, nullptr},
    {3, "mnuTFExplanation", -1, "&T/F", MenuKind::Slide, 13, nullptr},
    {3, "mnuJPExplanation", -1, "&J/P", MenuKind::Slide, 14, nullptr},
    {2, "mnuAllTypesExhibited", -1, "&All Types Exhibited", MenuKind::Slide, 16, nullptr},
    {2, "mnuTemperamentSummary", -1, "Temperament &Summary", MenuKind::Slide, 17, nullptr},
    {2, "mnuPathwaysPitfalls", -1, "Temperament &Pathways and Pitfalls", MenuKind::Slide, 18, nullptr},
    {2, "mnuTenCommandmentsOutline", -1, "&Ten Commandments (Outline)", MenuKind::Slide, 19, nullptr},
    {1, "mnuTemperamentHandouts", -1, "&Temperament Handouts", MenuKind::Submenu, 0, nullptr},
    {2, "mnuTemperamentCharacteristics", -1, "&Stick Figures", MenuKind::Print, 18, nullptr},
    {2, "mnuTemperamentQW", -1, "&Qualifying Workshop Pictures", MenuKind::Print, 180, nullptr},
    {2, "mnuTeachingStyles", -1, "Teaching &Styles", MenuKind::Print, 19, nullptr},
    {2, "mnuLearningStyles", -1, "&Learning Styles", MenuKind::Print, 20, nullptr},
    {2, "mnuLeadershipStyles", -1, "Lea&dership Styles", MenuKind::Print, 21, nullptr},
    {2, "mnuTeamDynamics", -1, "&High Performing Teams", MenuKind::Print, 22, nullptr},
    {2, "mnuAllTemperamentProfiles", -1, "&All Temperament Profiles", MenuKind::Print, 174, nullptr},
    {1, "mnuOtherHandouts", -1, "&Other Handouts", MenuKind::Submenu, 0, nullptr},
    {2, "mnuParticipantsMemo", -1, "Introductory Workshop &Memo", MenuKind::Print, 6, nullptr},
    {2, "mnuUnderstandScores", -1, "&Understanding Your Scores", MenuKind::Print, 121, nullptr},
    {2, "mnuTenCommandments", -1, "Ten &Commandments (Long Form)", MenuKind::Print, 24, nullptr},
    {2, "mnuBasicThree", -1, "The &Basic Three", MenuKind::Print, 26, nullptr},
    {2, "mnuHistoryIndicator", -1, "MBTI History: &Narrative Version", MenuKind::Print, 4, nullptr},
    {2, "mnuTimeline", -1, "MBTI History: &Timeline Version", MenuKind::Print, 145, nullptr},
    {2, "mnuAllQL", -1, "All Profiles from \"&Quorla\"", MenuKind::Print, 110, nullptr},
    {2, "mnuAllQLAW", -1, "All Profiles from \"Quorla at &Work\"", MenuKind::Print, 111, nullptr},
    {2, "mnuAllMorvane", -1, "All Profiles from \"&Morvane\"", MenuKind::Print, 112, nullptr},
    {2, "mnuTypeStress", -1, "&Sixteen Types and Stress", MenuKind::Print, 148, nullptr},
    {2, "mnuStressIntro", -1, "Stress &Introduction", MenuKind::Print, 149, nullptr},
    {2, "mnuTeamGroupBullets", -1, "Si&xteen Types and Teamwork", MenuKind::Print, 48, nullptr},
    {2, "mnuPreferenceHighlights", -1, "Preference Hi&ghlights", MenuKind::Submenu, 0, nullptr},
    {3, "mnuEIHighlights", -1, "&Energy Attitude (E/I)", MenuKind::Print, 12, nullptr},
    {3, "mnuSNHighlights", -1, "&Perceiving Function (S/N)", MenuKind::Print, 13, nullptr},
    {3, "mnuTFHighlights", -1, "&Judging Function (T/F)", MenuKind::Print, 14, nullptr},
    {3, "mnuJPHighlights", -1, "&Lifestyle Attitude (J/P)", MenuKind::Print, 15, nullptr},
    {2, "mnuFiveSteps", -1, "&Five Steps to Resolving Conflict", MenuKind::Print, 25, nullptr},
    {2, "mnuJPStrengths", -1, "&J/P Strengths and Weaknesses", MenuKind::Print, 143, nullptr},
    {2, "mnuJungianFunctions", -1, "Ju&ngian Functions and Problem Solving", MenuKind::Print, 146, nullptr},
    {2, "mnuProblemOrder", -1, "Problem Sol&ving Preferences", MenuKind::Print, 152, nullptr},
    {2, "mnuEvalForm", -1, "Workshop &Evaluation Form", MenuKind::Print, 27, nullptr},
    {2, "mnuBlankTypeChart", -1, "Blank &Type Table", MenuKind::Print, 23, nullptr},
    {2, "mnuBlankReportForm", -1, "Bl&ank Report Form", MenuKind::Print, 159, nullptr},
    {2, "mnuCurrentForms", -1, "MBTI F&orms", MenuKind::Print, 147, nullptr},
    {2, "mnuTypeMirrorTemplate", -1, "Typological Mirror Exercise Tem&plate", MenuKind::Print, 173, nullptr},
    {2, "mnuTypeTableUserInput", -1, "Type Table &User Input", MenuKind::Print, 179, nullptr},
    {2, "mnuTypeCommunication", -1, "Type and &Communication", MenuKind::Print, 198, nullptr},
    {2, "mnuTeamTypeAnalysisWorksheet", -1, "Team Type Anal&ysis Worksheet", MenuKind::Print, 206, nullptr},
    {2, "mnuTypeTableAnalysisWorksheet", -1, "Type Table Analysis &Worksheet", MenuKind::Print, 207, nullptr},
    {2, "mnuTeamBuildingActionPlan", -1, "Team Building Action Plan", MenuKind::Print, 209, nullptr},
    {2, "mnuChangeInitiativeActionPlan", -1, "Change &Initiative Action Plan", MenuKind::Print, 210, nullptr},
    {2, "mnuRelationshipActionPlan", -1, "Relationship Action Plan", MenuKind::Print, 211, nullptr},
    {2, "mnuDecisionMakingHandout", -1, "Decision Making &Handout", MenuKind::Print, 212, nullptr},
    {0, "mnuTrainerTips", -1, "&Trainer Tips", MenuKind::Top, 0, nullptr},
    {1, "mnuQuestions", -1, "Contracting &Questions to Ask", MenuKind::Print, 29, nullptr},
    {1, "mnuAdministering", -1, "&Administering the MBTI®", MenuKind::Print, 30, nullptr},
    {1, "mnuOrganizeData", -1, "&Organizing and Analyzing the Data", MenuKind::Print, 31, nullptr},
    {1, "mnuScoringData", -1, "Storing &Your Scored Data", MenuKind::Print, 32, nullptr},
    {1, "mnuRoomSetup", -1, "&Room Set-up", MenuKind::Print, 33, nullptr},
    {1, "mnuMaterialsKit", -1, "Workshop Materials &Kit", MenuKind::Print, 34, nullptr},
    {1, "mnuSelectingGroups", -1, "&Selecting Groups for Exercises", MenuKind::Print, 35, nullptr},
    {1, "mnuRunningWorkshops", -1, "Conducting &Workshops and Exercises", MenuKind::Print, 36, nullptr},
    {1, "mnuStartSN", -1, "Starting w&ith S/N", MenuKind::Print, 128, nullptr},
    {1, "mnuTwoTrainers", 1, "Working with &Two Trainers", MenuKind::Print, 37, nullptr},
    {1, "mnuLargeGroups", -1, "Dealing With &Large Groups", MenuKind::Print, 38, nullptr},
    {1, "mnuNonDiverseGroups", -1, "&Dealing with Non-Diverse Groups (Typologically)", MenuKind::Print, 39, nullptr},
    {1, "mnuNonDiverseExercise", -1, "&Exercise for Non-Typologically Diverse Groups", MenuKind::Print, 40, nullptr},
    {1, "mnuGroupTeamConsiderations", -1, "&Group/Team and Modal Type Considerations", MenuKind::Print, 41, nullptr},
    {1, "mnuEthical", -1, "&Ethical Considerations", MenuKind::Print, 44, nullptr},
    {1, "mnuArchive", -1, "&How to Archive Data in CAPT Data Bank", MenuKind::Print, 43, nullptr},
    {1, "mnuMatching", -1, "&Matching Your Type to Your Client's", MenuKind::Print, 42, nullptr},
    {1, "mnuWhatsNewWithFormM", -1, "What's New With Form &M?", MenuKind::Print, 172, nullptr},
    {0, "mnuHelp", -1, "&Help", MenuKind::Top, 0, nullptr},
    {1, "mnuManual", -1, "&User's Manual", MenuKind::Other, 0, nullptr},
    {1, "mnuWebSite", -1, "&VMA Web Site", MenuKind::WindowModeless, 0, "frmBrowser"},
    {1, "mnuImportVersion2Data", -1, "&Import Version 2 Data", MenuKind::Other, 0, nullptr},
    {1, "mnuFeedbackForm", -1, "&ZiviRez Feedback Form", MenuKind::Print, 116, nullptr},
    {1, "mnuSubmission", -1, "Exercise &Submission Form", MenuKind::Print, 117, nullptr},
    {1, "mnuGlossary", -1, "&Glossary", MenuKind::Print, 150, nullptr},
    {1, "mnuReadings", -1, "&Suggested Readings", MenuKind::Print, 151, nullptr},
    {1, "mnusepb", -1, "-", MenuKind::Separator, 0, nullptr},
    {1, "mnuAbout", -1, "&About The ZiviRez...", MenuKind::Window, 0, "frmAbout"},
};

// A new request starts with the print request at rest, so that a print
// job left unfinished earlier never changes what this item prints or for
// whom.
void startRequest(int choiceCode)
{
    // The reference writes straight into the shared request object, so the four assignments below
    // change program-wide state that stays in place after dispatch() returns.
    auto& r = Global::request;
    // The request fields are plain ints, so each enum value is stored through static_cast, and any
    // reader has to compare against the same enum cast to int.
    r.gBatchKind = static_cast<int>(BatchKind::Single);
    r.gAudience = static_cast<int>(AudienceCode::None);
    r.gChooserId = static_cast<int>(ChooserId::None);
    // This is the only field that comes from the caller. Print and Audience entries pass their
    // table value, for example 150 for mnuGlossary. The design entries pass kNoChoice.
    r.gChoiceCode = choiceCode;
}

} // namespace

// Returns a view of the static constexpr array. The storage lasts for the whole program, so the
// span stays valid for as long as anyone holds it. It covers every entry in menu order, and a
// submenu's children follow it at depth + 1.
std::span<const MenuEntry> entries()
{
    // The C array converts implicitly to a span of const entries whose size is the array's element
    // count, so adding a row to kEntries needs no other change here.
    return kEntries;
}

// Builds the name that tells entries apart when they share a control name. The four mnuMRU rows
// differ only by index and yield "mnuMRU(0)" to "mnuMRU(3)". An entry with index -1 yields its
// bare name.
QString key(const MenuEntry& e)
{
    // Control names are plain ASCII literals, so Latin-1 conversion maps each byte to the same
    // character.
    const QString name = QString::fromLatin1(e.control);
    // The chained arg() calls fill %1 first and then %2. For {1, "mnuTwoTrainers", 1, ...} the
    // result is "mnuTwoTrainers(1)", because that row carries index 1 and not -1.
    return e.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(e.index);
}

// Chooses an action by e.kind. Every case ends in return, so exactly one action runs per call.
// Only the Print, Audience and design cases go through startRequest(). Slide, Window,
// WindowModeless and Other leave most of the request as they find it.
void dispatch(const MenuEntry& e)
{
    // The singleton is fetched once up front because several cases below open a window through it.
    Navigator& nav = Navigator::instance();
    switch (e.kind) {
    // Top menus and submenus only open further entries, and separators have no action. They return
    // before touching the request or opening anything, so clicking them changes no state.
    case MenuKind::Top:
    case MenuKind::Submenu:
    case MenuKind::Separator:
        return;
    // Print entries carry their report number in value. Resetting the request comes before opening
    // the window, so the window finds the new choice code already in place.
    case MenuKind::Print:
        startRequest(e.value);
        // The same Printing Options window serves every Print entry. Only the stored choice code
        // tells it what to print.
        nav.showModal(QStringLiteral("frmHowManyPrint"));
        return;
    // Audience entries work like Print ones but open the window that asks whom the report is for.
    // For example, mnuTypeChart stores choice code 50 before frmWhoPrint opens.
    case MenuKind::Audience:
        startRequest(e.value);
        nav.showModal(QStringLiteral("frmWhoPrint"));
        return;
    // For a slide, value is a slot index into gIntroSlides and not a choice code. For example,
    // mnuCast (1) sets gIntroSlides[1][0] to "1" before the slide chooser opens. No request reset
    // happens here, so the print request is left as it was.
    case MenuKind::Slide:
        // The table's slide values are all non-negative (1 to 19), so the cast to size_t keeps
        // them unchanged.
        Global::slides.gIntroSlides[static_cast<size_t>(e.value)][0] = QStringLiteral("1");
        nav.showModal(QStringLiteral("frmPowerPoint"));
        return;
    // Both designs share this case. The request is reset with kNoChoice because a design names no
    // single report. The next line then uses the kind to pick which one of the two intro flags in
    // Global::request to set to 1, through a conditional that yields a reference to that field.
    case MenuKind::HalfDay:
    case MenuKind::OneDay:
        startRequest(kNoChoice);
        (e.kind == MenuKind::HalfDay ? Global::request.gHalfDayIntro : Global::request.gOneDayIntro) = 1;
        // Designs reuse the same Printing Options window as Print entries. The window can tell
        // them apart only by the flag and the kNoChoice code just stored.
        nav.showModal(QStringLiteral("frmHowManyPrint"));
        return;
    // The window name comes from the entry's target. For example, mnuDefaults opens frmDefaults
    // and mnuAbout opens frmAbout.
    case MenuKind::Window: {
        const QString target = QString::fromLatin1(e.target);
        // Only these two relationship windows get the batch kind forced to Single before they
        // open. Every other Window entry, such as frmChooseGroup, leaves the whole request
        // untouched.
        if (target == QLatin1String("frmCounselling") || target == QLatin1String("frmWorkRelationships"))
            Global::request.gBatchKind = static_cast<int>(BatchKind::Single);
        // The target is passed exactly as written in the table, so it has to match the name
        // registered for that window, including the names in registerWindowTitles().
        nav.showModal(target);
        return;
    }
    // mnuWebSite, which opens frmBrowser, is the only entry of this kind in the table. It goes
    // through showModeless() and not showModal().
    case MenuKind::WindowModeless:
        nav.showModeless(QString::fromLatin1(e.target));
        return;
    // The bare control name is passed, not key(), together with the entry's index. One handler for
    // "mnuMRU" therefore receives 0 to 3 for the four recent-file items, while single items such
    // as mnuExit or mnuManual receive -1.
    case MenuKind::Other: {
        MenuCommands::run(QString::fromLatin1(e.control), e.index);
        return;
    }
    }
}

// Registers under the same bare control name that dispatch() passes to MenuCommands::run(). A
// handler set for "mnuMRU" therefore serves all four elements, and one set under a key() form such
// as "mnuMRU(2)" would not match that name.
void setHandler(const QString& control, Handler h)
{
    MenuCommands::setHandler(control, std::move(h));
}

// Asks MenuCommands about the same bare control name, so hasHandler("mnuMRU") answers for all four
// recent-file elements at once.
bool hasHandler(const QString& control)
{
    return MenuCommands::hasHandler(control);
}

// Pairs each window name with its user-facing title and passes every pair to Navigator. The list
// includes the windows dispatch() opens and others such as frmWorkshop and frmTipChooser, keyed by
// the same strings that dispatch() passes.
void registerWindowTitles()
{
    // The size 17 has to match the initializer count. One pair too many fails to compile, but one
    // too few leaves a trailing {nullptr, nullptr} pair that the loop would still pass on. The
    // double braces are needed because the outer pair initializes std::array and the inner pair
    // its underlying C array.
    static const std::array<std::pair<const char*, const char*>, 17> titles = {{
        {"frmHowManyPrint", "Printing Options"},
        {"frmWhoPrint", "Print this report for..."},
        {"frmPowerPoint", "Introductory Overheads/Handouts"},
        {"frmCounselling", "Counseling Reports and Handouts"},
        {"frmWorkRelationships", "Workplace Relationships"},
        {"frmChooseGroup", "Pick a Group"},
        {"frmAllData", "Advanced Data Entry"},
        {"frmDefaults", "Set Program Defaults"},
        {"frmAbout", "About The ZiviRez"},
        {"frmBrowser", "VMA Web Site"},
        {"frmWorkshop", "Workshop Choices"},
        {"frmMultipleChooser", "Choose Reports to Print"},
        {"frmHandoutChooser", "Additional Handouts"},
        {"frmTipChooser", "Choose Your Trainer Tips"},
        {"frmDalvStudy", "Study Reports"},
        {"frmDataEntry", "Data Entry and Editing"},
        {"frmAddGroup", "Add/Delete/Modify Groups"},
    }};
    // Window names are converted as Latin-1 like the control names. Titles go through fromUtf8, so
    // a title with non-ASCII characters keeps them when stored in Navigator.
    for (const auto& [name, title] : titles)
        Navigator::instance().setTitle(QString::fromLatin1(name), QString::fromUtf8(title));
}

} // namespace MenuCatalogue
