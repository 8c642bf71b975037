// The single reports by choice code: the table of codes and names, the
// names with their markers, the cut-off answers, and the procedure's three
// roads (printer or preview, text file, the day designs) on a recording
// engine.
#include "app/MenuCatalogue.h"
#include "output/ChoiceCode.h"
#include "output/DayDesign.h"
#include "output/PrintJob.h"
#include "output/PrintMenuChoice.h"
#include "output/RSReport.h"
#include "platform/SettingsStore.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QSet>
#include <QTest>

namespace {

// One expected table row: a choice code and the base name the table must hold for it. The three
// arrays below are made of these, and tableByRule merges them into one map keyed by code.
struct Named {
    int code;
    const char* name;
};

// The catalogue's codes by naming rule, as the menus and windows name them.
const Named kColourPrefixed[] = {
        {4, "Narrative"}, {6, "Sample Participants Memo"}, {12, "Lifestyle EI Highlights"},
        {13, "Lifestyle SN Highlights"}, {14, "Lifestyle TF Highlights"}, {15, "Lifestyle JP Highlights"},
        {18, "Temperament Characteristics"}, {19, "Temperament and Teaching"}, {20, "Temperament and Learning"},
        {21, "Temperament and Leadership"}, {22, "Temperament and Teams"}, {23, "Blank Type Table"},
        {24, "Ten Commandments"}, {25, "Resolving Conflict"}, {26, "The Basic Three"},
        {27, "Workshop Evaluation Form"}, {110, "All Profile QL"}, {111, "All Profile QLAW"},
        {112, "All Profile QL16"}, {121, "Understanding Your Scores"}, {143, "JP Strengths and Weaknesses"},
        {145, "Timeline"}, {146, "Jungian Problem Solving"}, {147, "Current Forms"}, {148, "Types Under Stress new"},
        {149, "Stress Intro"}, {152, "Problem Solving Order"}, {159, "Report Form Blank"},
        {173, "Typological Mirror Exercise Template"}, {174, "All Temperament Handout"}, {179, "Numbers Type Table"},
        {180, "Temperament QW Pictures"}, {198, "Type Functions and Communication Handout"},
        {206, "Team Type Analysis Worksheet"}, {207, "Type Table Analysis Worksheet"},
        {209, "Team Building Action Plan"}, {210, "Change Initiative Action Plan"},
        {211, "Relationship Action Plan"}, {212, "Decision Making Handout"},
};
// The codes whose names never take the colour marker or the audience suffix, whatever the markers
// ask for. None of them has a Form M variant, so the name is always the base name.
const Named kPlain[] = {
        {29, "Contracting Questions"}, {30, "Administering the MBTI"}, {31, "Organizing the Data"},
        {32, "Storing Scored Data"}, {33, "Room Set up"}, {34, "Materials Kit"}, {35, "Selecting Groups"},
        {36, "Running Workshops"}, {37, "Working With Two Trainers"}, {38, "Large Group Tips"},
        {39, "Non Diverse Groups"}, {40, "Non Diverse Groups Exercise"}, {41, "Group Modal Tips"},
        {42, "Matching Your Type"}, {43, "CAPT Data Letter"}, {44, "Ethical Considerations"},
        {48, "Group Pathways Pitfalls"}, {49, "Types Under Stress"}, {62, "Dalvs Famous 8"},
        {63, "Design Ideas for Little Time"}, {64, "EI The Ideal Weekend"}, {65, "EI Loose Lips Sink Ships"},
        {66, "EI The Continuum"}, {67, "EI The Moving Continuum"}, {68, "EI Energy Assessment"},
        {69, "SN Describe Anything"}, {70, "SN Describe A Picture"}, {71, "SN Spaghetti and Meatballs"},
        {72, "SN On the Road Again"}, {73, "SN Continuum"}, {74, "SN Moving Continuum"},
        {75, "SN Teacher's Dilemma"}, {76, "TF Go Team Go"}, {77, "TF Continuum"}, {78, "TF Define a Concept"},
        {79, "TF Receiving Feedback"}, {80, "TF Moving Continuum"}, {81, "TF Putting Up a Good Fight"},
        {82, "TF Little League Dilemma"}, {83, "JP Lifestyles"}, {84, "JP Fishbowl"}, {85, "JP Pick Up Sticks"},
        {86, "JP Continuum"}, {87, "JP Moving Continuum"}, {88, "JP Private Preferences"},
        {89, "Creative Temperaments"}, {90, "Beware of Temperament"}, {91, "Temperament Symbols"},
        {92, "Foolproof List"}, {93, "High Perf Teams and TA"}, {94, "Lecture Notes EI"}, {95, "Lecture Notes SN"},
        {96, "Lecture Notes TF"}, {97, "Lecture Notes JP"}, {98, "The Horseshoe"},
        {99, "Facing Organizational Issues"}, {100, "Velsmark Through Life"}, {101, "QL Job Performance"},
        {102, "QL Org Analysis"}, {103, "QL Vision Statement"}, {104, "KTZ Know Thyself"}, {105, "KTZ Teamwork"},
        {106, "KTZ Type Central"}, {107, "Company Listing"}, {113, "Report Form 2"}, {116, "Feedback Form"},
        {117, "Submission Form"}, {123, "Dalvs Famous 8 Half"}, {124, "Dalvs Famous 8 Under"},
        {125, "Dalvs Famous 8 Small"}, {126, "Audio Tapes"}, {127, "Video Tapes"}, {128, "Starting with SN"},
        {129, "Strengths and Weaknesses"}, {130, "Diagnosing the Type Chart"}, {150, "Glossary"},
        {151, "Suggested Readings"}, {160, "QL Organizational Culture Scavenger Hunt"},
        {161, "QL Teaming by Four-Letter Type"}, {162, "QL Typological Mirror"},
        {163, "Temperament Dictating Dos and Donts"}, {164, "Temperament Unique Workplace Contributions"},
        {165, "EI Speak Up"}, {166, "EI Getting to Know You"}, {167, "SN Trainer Gone Mad"},
        {168, "TF Decisions in the Rear View Mirror"}, {169, "TF Getting to Know You"}, {170, "JP Loosen Up"},
        {171, "JP Getting to Know You"}, {172, "Whats New With Form M"}, {177, "SN Getting to Know You"},
        {192, "JP Magical Mystery Tour"}, {193, "Temperament Airport"},
        {194, "Temperament and Creative Problem Solving"}, {195, "QL Type and Creative Problem Solving"},
        {196, "QL Type and Comunication"}, {197, "QL Type and Decision Making"},
        {199, "SN Advantages and Disadvantages"}, {200, "EI The Gift of Perception"},
        {201, "Temperament Change Ain't What it Used to Be"}, {202, "QL Change Ain't What it Used to Be"},
        {203, "Temperament Team Building"}, {204, "QL Team Building"}, {205, "SN Let's Take a Walk"},
        {208, "QL Team Type Analysis"},
};
// The codes whose names take the colour marker in front and the audience suffix behind, e.g. 45
// with colour "C" and suffix " C" gives "CProfile C".
const Named kPeople[] = {
        {45, "Profile"}, {46, "Profile At Work"}, {47, "Profile Morvane"}, {50, "Type Table"}, {51, "Report Form"},
        {52, "MBTI Results By Last Name"}, {53, "MBTI Results By Type"}, {54, "Function Pair"}, {55, "Dominant"},
        {56, "MBTI Results By Temperament"}, {57, "Opposite Groupings EI"}, {58, "Opposite Groupings SN"},
        {59, "Opposite Groupings TF"}, {60, "Opposite Groupings JP"}, {109, "Type Table Percents"},
        {119, "High Scores"}, {120, "CutOff Last Name"}, {153, "Type Table Gender"}, {176, "Temperament Profile"},
        {178, "Label"}, {181, "Team Profile"}, {182, "ZodaZizav Communication"}, {183, "ZodaZizav Conflict"},
        {184, "ZodaZizav GoalSetting"}, {185, "ZodaZizav Leadership"}, {186, "ZodaZizav ProblemSolving"},
        {213, "Score Envelope Labels"}, {214, "Class Certificate"}, {215, "Name Tag"}, {216, "Name Tag Type"},
};

} // namespace

namespace {

using Dest = PrintRules::DestinationOption;

// A print job on a recording engine, set up as the dialog's main button
// does, with the procedure of batch kind 0 registered.
struct Job {
    // env.ui is the recording interface: its queued inputs answer prompts, and the tests read back
    // its boxes, beeps and texts.
    TestEnv env;
    // Members are built in declaration order, so the recorder is installed before the engine below
    // is created from RSReport::create; each run of that engine adds one entry to this log.
    std::shared_ptr<RecordingRSReport::Log> log = RecordingRSReport::install();
    std::unique_ptr<RSReport> engine = RSReport::create();

    // The destructor undoes what the members and this constructor set up (the single-kind batch
    // procedure, the factory and the hooks), so the next Job starts without them.
    Job() { PrintMenuChoice::install(); }
    ~Job()
    {
        PrintJob::setBatchProcedure(BatchKind::Single, {});
        RSReport::setFactory({});
        RSReport::resetHooks();
    }

    // Runs a choice (or a design, code 0) for an audience; the subtitle is
    // answered when the audience asks for one.
    void run(int code, int audience, Dest dest, bool colour = false, bool formM = false)
    {
        // The procedure reads the choice and the audience from these globals, not from the options
        // passed to configure.
        Global::request.gChoiceCode = code;
        Global::request.gAudience = audience;
        // The subtitle answer is prepended, so it comes before any answers a test queued earlier;
        // cutOffPrompt relies on this, because it enqueues its cut-off answers before calling run.
        if (audience == int(AudienceCode::Everyone) || audience == int(AudienceCode::ChosenPeople))
            env.ui->inputs.prepend(QStringLiteral("Spring Course"));
        // Cleared on each run, so a colour marker left by an earlier run of the same Job cannot
        // reach this run's names; printerOrPreview's second run shows the name without "C".
        Global::printDialog.gColorPrefix.clear(); // as the dialog's Activate does
        // configure, dispatch and finish are called in that order. A failing QVERIFY here returns
        // from run only, and the test goes on to its own checks.
        PrintJob job(*engine);
        PrintOptions o;
        o.destination = dest;
        o.color = colour;
        o.formM = formM;
        QVERIFY(job.configure(o));
        job.dispatch();
        job.finish();
    }
    // The ReportFile of each recorded run, in order, gathered over every run of this Job. A design
    // adds two entries, so tests after a second run read last().
    QStringList files() const
    {
        QStringList out;
        for (const auto& p : *log)
            out << p.ReportFile;
        return out;
    }
};

} // namespace

class TestPrintMenuChoice : public QObject {
    Q_OBJECT
private slots:
    void tableByRule();
    void tableAgainstMenu();
    void everyNameVaried();
    void names_data();
    void names();
    void cutOffValues_data();
    void cutOffValues();
    void printerOrPreview();
    void textFile();
    void trainerNameReadAfresh();
    void cutOffPrompt_data();
    void cutOffPrompt();
    void designs_data();
    void designs();
    void designMissingReport();
    void companyListingSubtitle();
    void notInstalledNamed();
};

// Codes 1, 5, 28 and so on are between rows but have no row.
void TestPrintMenuChoice::tableByRule()
{
    QMap<int, QPair<QString, NameRule>> expected;
    for (const Named& n : kColourPrefixed)
        expected.insert(n.code, {QString::fromUtf8(n.name), NameRule::ColourPrefixed});
    for (const Named& n : kPlain)
        expected.insert(n.code, {QString::fromUtf8(n.name), NameRule::Plain});
    for (const Named& n : kPeople)
        expected.insert(n.code, {QString::fromUtf8(n.name), NameRule::People});
    // 39 + 105 + 30 = 174, the table's row count. Every row must be in the expected map, and
    // find(code) must return that very row, so a code repeated in the table fails as well.
    QCOMPARE(std::size(kColourPrefixed), size_t(39));
    QCOMPARE(std::size(kPlain), size_t(105));
    QCOMPARE(std::size(kPeople), size_t(30));
    QCOMPARE(ChoiceCodeTable::rows().size(), size_t(174));
    for (const ChoiceCodeRow& r : ChoiceCodeTable::rows()) {
        QVERIFY2(expected.contains(r.code), qPrintable(QString::number(r.code)));
        QCOMPARE(QString::fromUtf8(r.baseName), expected[r.code].first);
        QCOMPARE(r.rule, expected[r.code].second);
        // find must return a pointer into rows(), not a copy of the row.
        QCOMPARE(ChoiceCodeTable::find(r.code), &r);
    }
    // The rows that do more than build a name.
    const QMap<int, FormMVariant> formM = {{51, FormMVariant::Marker}, {52, FormMVariant::Marker}, {53, FormMVariant::Marker},
                                           {121, FormMVariant::Marker}, {159, FormMVariant::Prefix}, {178, FormMVariant::Marker}};
    // Rows that set a report variable: the trainer's name (WhoAmI) for the type tables and the
    // report form, and the cut-off for High Scores and CutOff Last Name. Every other row must
    // report None.
    const QMap<int, ReportVariable> vars = {{50, ReportVariable::WhoAmI}, {51, ReportVariable::WhoAmI}, {109, ReportVariable::WhoAmI},
                                            {153, ReportVariable::WhoAmI}, {119, ReportVariable::CutOff}, {120, ReportVariable::CutOff}};
    for (const ChoiceCodeRow& r : ChoiceCodeTable::rows()) {
        QCOMPARE(r.formM, formM.value(r.code, FormMVariant::None));
        QCOMPARE(r.variable, vars.value(r.code, ReportVariable::None));
    }
    // Codes no window sets have no row.
    for (int code : {0, 1, 5, 28, 108, 131, 142, 155, 158, 175, 187, 191, 217})
        QVERIFY(!ChoiceCodeTable::find(code));
}

// A failure names the codes missing on each side, as a sorted, space-joined list.
void TestPrintMenuChoice::tableAgainstMenu()
{
    // Every code the menu sets, and the group window's 107, has a row, and
    // every row is one of them.
    QSet<int> menu{107};
    // Only print and audience entries carry choice codes. 107 is added by hand because the group
    // window sets it and the menu does not.
    for (const MenuEntry& e : MenuCatalogue::entries())
        if (e.kind == MenuKind::Print || e.kind == MenuKind::Audience)
            menu.insert(e.value);
    QSet<int> table;
    for (const ChoiceCodeRow& r : ChoiceCodeTable::rows())
        table.insert(r.code);
    // QSet has no defined order, so the codes are sorted to give a stable message that can be
    // compared with the empty string.
    const auto list = [](const QSet<int>& codes) {
        QList<int> sorted(codes.cbegin(), codes.cend());
        std::sort(sorted.begin(), sorted.end());
        QStringList out;
        for (int c : sorted)
            out << QString::number(c);
        return out.join(u' ');
    };
    QCOMPARE(list(menu - table), QString());
    QCOMPARE(list(table - menu), QString());
}

// Each row is checked with 2 colours × 2 Form M settings × 3 suffixes, 12 cases, which makes 2088
// comparisons over 174 rows.
void TestPrintMenuChoice::everyNameVaried()
{
    for (const ChoiceCodeRow& r : ChoiceCodeTable::rows())
        for (const QString& colour : {QString(), QStringLiteral("C")})
            for (const bool formM : {false, true})
                for (const QString& suffix : {QString(), QStringLiteral(" C"), QStringLiteral(" E")}) {
                    // The Form M prefix text is "M" exactly when Form M is set. Rows of the Prefix
                    // variant therefore also gain 'M' here, just as Marker rows do.
                    const ChoiceCodeTable::Markers m{colour, formM, formM ? QStringLiteral("M") : QString(), suffix};
                    const QString base = QString::fromUtf8(r.baseName);
                    // Example: code 51 (People, Marker) with colour "C", Form M and " E" gives "C"
                    // + "Report Form" + " E", and then 'M' in front: "MCReport Form E".
                    QString expected = r.rule == NameRule::Plain ? base
                        : r.rule == NameRule::People             ? colour + base + suffix
                                                                 : colour + base;
                    if (formM && r.formM != FormMVariant::None)
                        expected.prepend(u'M');
                    QCOMPARE(ChoiceCodeTable::reportName(r.code, m), expected);
                }
}

// The prefix column is what reportPrefix gives. It keeps the colour marker even where the name
// drops it (33, 188), and it gains the M for 51, 159 and 178 but not for 121 or 50.
void TestPrintMenuChoice::names_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("formM");
    QTest::addColumn<QString>("formMPrefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("24 colour") << 24 << "C" << false << "" << "" << "CTen Commandments" << "C";
    QTest::newRow("24") << 24 << "" << false << "" << "" << "Ten Commandments" << "";
    // 33 is Plain, so the colour, Form M and " E" all leave the name alone, yet the prefix is
    // still "C".
    QTest::newRow("33 plain ignores both") << 33 << "C" << true << "M" << " E" << "Room Set up" << "C";
    QTest::newRow("45 company colour") << 45 << "C" << false << "" << " C" << "CProfile C" << "C";
    QTest::newRow("45 everyone") << 45 << "" << false << "" << " E" << "Profile E" << "";
    QTest::newRow("51 chosen, Form M, colour") << 51 << "C" << true << "M" << " E" << "MCReport Form E" << "MC";
    QTest::newRow("51 one person, Form M") << 51 << "" << true << "M" << "" << "MReport Form" << "M";
    // 121 is colour-prefixed with a Form M Marker: the name gains both markers, but the prefix
    // stays "C".
    QTest::newRow("121 Form M colour") << 121 << "C" << true << "M" << "" << "MCUnderstanding Your Scores" << "C";
    QTest::newRow("159 Form M") << 159 << "" << true << "M" << "" << "MReport Form Blank" << "M";
    // For 159, the Prefix variant uses the markers' Form M prefix text and not the Form M flag.
    // With that text empty, no 'M' appears in the name or the prefix.
    QTest::newRow("159 Form M, prefix empty") << 159 << "C" << true << "" << "" << "CReport Form Blank" << "C";
    QTest::newRow("49 company") << 49 << "" << false << "" << " C" << "Types Under Stress" << "";
    // 113 is Plain, so the company suffix is dropped even though the similar Report Form (51)
    // takes it.
    QTest::newRow("113 company") << 113 << "C" << false << "" << " C" << "Report Form 2" << "C";
    QTest::newRow("120 everyone colour") << 120 << "C" << false << "" << " E" << "CCutOff Last Name E" << "C";
    // Company Listing (107) is Plain, so the audience suffix is not added even for everyone.
    QTest::newRow("107 everyone") << 107 << "" << false << "" << " E" << "Company Listing" << "";
    QTest::newRow("178 Form M colour company") << 178 << "C" << true << "M" << " C" << "MCLabel C" << "MC";
    // 50 is a People row with no Form M variant, so Form M adds nothing while colour and suffix
    // still apply.
    QTest::newRow("50 Form M no change") << 50 << "C" << true << "M" << " E" << "CType Table E" << "C";
    // 188 has no row: the name is empty, but the prefix is still built from the colour marker.
    QTest::newRow("no row") << 188 << "C" << true << "M" << " E" << "" << "C";
}

void TestPrintMenuChoice::names()
{
    QFETCH(int, code);
    QFETCH(QString, colour);
    QFETCH(bool, formM);
    QFETCH(QString, formMPrefix);
    QFETCH(QString, suffix);
    const ChoiceCodeTable::Markers m{colour, formM, formMPrefix, suffix};
    QTEST(ChoiceCodeTable::reportName(code, m), "name");
    QTEST(ChoiceCodeTable::reportPrefix(code, m), "prefix");
}

// Accepted values run from 0 to 32767 after surrounding blanks are trimmed. Refused are empty
// text, letters, negatives, 32768 and above, fractions, and "000020", whose value would be 20.
void TestPrintMenuChoice::cutOffValues_data()
{
    QTest::addColumn<QString>("typed");
    // -1 is itself refused, so value_or(-1) cannot mistake an accepted value for a refusal.
    QTest::addColumn<int>("value"); // -1: refused
    QTest::newRow("20") << "20" << 20;
    QTest::newRow("20 between blanks") << "  20 " << 20;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("32767") << "32767" << 32767;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("-1") << "-1" << -1;
    QTest::newRow("32768") << "32768" << -1;
    QTest::newRow("2.5") << "2.5" << -1;
    QTest::newRow("long") << "000020" << -1;
}

void TestPrintMenuChoice::cutOffValues()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    const auto v = ChoiceCodeTable::cutOffValue(typed);
    QCOMPARE(v.value_or(-1), value);
}

// Printer road: the colour marker leads the file name, the base name is left unset, and there is
// one beep when sound is on.
void TestPrintMenuChoice::printerOrPreview()
{
    Job j;
    Global::defaults.gSoundOn = 1;
    j.run(24, 0, Dest::Printer, true);
    QCOMPARE(j.files(), QStringList{"CTen Commandments.RSW"});
    QCOMPARE(j.log->last().ReportBaseName, QString()); // not written on this road
    QCOMPARE(j.log->last().Destination, int(ReportDestination::Printer));
    QCOMPARE(j.env.ui->beeps, 1);
    // Sound off: no beep.
    Global::defaults.gSoundOn = 0;
    // Same Job, sound off, no colour: the name loses its "C" because the prefix is cleared on each
    // run, and the beep count stays at 1.
    j.run(24, 0, Dest::Screen);
    // The log keeps the first run too, so only the last file is this run's.
    QCOMPARE(j.files().last(), QStringLiteral("Ten Commandments.RSW"));
    QCOMPARE(j.env.ui->beeps, 1);
}

// Text-file road: the base name (without ".RSW") and the fixed output file are set, and even with
// sound on there is no beep and no message.
void TestPrintMenuChoice::textFile()
{
    Job j;
    Global::defaults.gSoundOn = 1;
    j.run(6, 0, Dest::TextFile, true);
    QCOMPARE(j.files(), QStringList{"CSample Participants Memo.RSW"});
    QCOMPARE(j.log->last().ReportBaseName, QStringLiteral("CSample Participants Memo"));
    QCOMPARE(j.log->last().OutputFile, QStringLiteral("ZiviRez Text Output.txt"));
    QCOMPARE(j.env.ui->beeps, 0);
    QCOMPARE(j.env.ui->texts(), QStringList{});
}

// The trainer's name comes from the settings store on each run, not from the stale global, and the
// run writes it back to the global.
void TestPrintMenuChoice::trainerNameReadAfresh()
{
    Job j;
    Global::defaults.gWhoAmI = QStringLiteral("Old Name");
    SettingsStore::write(QStringLiteral("WhoAmI"), QStringLiteral("Pat Trainer"));
    // One person with Form M and no colour gives "MReport Form", with no audience suffix. Variable
    // slot 1 holds the trainer's line.
    j.run(51, int(AudienceCode::OnePerson), Dest::Printer, false, true);
    QCOMPARE(j.files(), QStringList{"MReport Form.RSW"});
    QCOMPARE(j.log->last().ReportVariables.value(1), QStringLiteral("WhoAmI=Pat Trainer"));
    QCOMPARE(Global::defaults.gWhoAmI, QStringLiteral("Pat Trainer"));
    // Chosen people with Form M and Color; the subtitle goes in as "Title=".
    j.run(51, int(AudienceCode::ChosenPeople), Dest::Printer, true, true);
    QCOMPARE(j.files().last(), QStringLiteral("MCReport Form E.RSW"));
    QCOMPARE(j.log->last().ReportVariables.value(0), QStringLiteral("Title=Spring Course"));
    // The prefix left in the dialog's globals has both markers, "MC", for this People row with a
    // Marker variant.
    QCOMPARE(Global::printDialog.gReportPrefix, QStringLiteral("MC"));
    // The key removed: the trainer's line is left out.
    SettingsStore::remove(QStringLiteral("WhoAmI"));
    // Code 109 also sets WhoAmI. With the key gone, the line is sent with an empty value, not left
    // out, and the global is emptied.
    j.run(109, int(AudienceCode::OnePerson), Dest::Printer);
    QCOMPARE(j.log->last().ReportVariables.value(1), QStringLiteral("WhoAmI="));
    QCOMPARE(Global::defaults.gWhoAmI, QString());
}

// Each refused answer shows one message and then asks again. Cancel is queued as an empty
// optional.
void TestPrintMenuChoice::cutOffPrompt_data()
{
    QTest::addColumn<QStringList>("answers"); // "<cancel>" cancels
    QTest::addColumn<QString>("cutOff");      // empty: no run
    QTest::addColumn<int>("messages");
    QTest::newRow("20") << QStringList{"20"} << "CutOff=20" << 0;
    QTest::newRow("20 between blanks") << QStringList{" 20  "} << "CutOff=20" << 0;
    QTest::newRow("empty, then 20") << QStringList{"", "20"} << "CutOff=20" << 1;
    QTest::newRow("letters, -1, 32768, 2.5, then 0") << QStringList{"ab", "-1", "32768", "2.5", "0"} << "CutOff=0" << 4;
    QTest::newRow("Cancel") << QStringList{"<cancel>"} << "" << 0;
    QTest::newRow("letters, then Cancel") << QStringList{"x", "<cancel>"} << "" << 1;
}

void TestPrintMenuChoice::cutOffPrompt()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, cutOff);
    QFETCH(int, messages);
    Job j;
    Global::defaults.gSoundOn = 1;
    for (const QString& a : answers)
        j.env.ui->inputs.enqueue(a == u"<cancel>" ? std::nullopt : std::optional<QString>(a));
    // Code 120 for everyone with colour, so the subtitle is asked first and then the cut-off. The
    // name becomes "CCutOff Last Name E".
    j.run(120, int(AudienceCode::Everyone), Dest::Screen, true);
    // The subtitle prompt, then the cut-off prompt as often as answered.
    QCOMPARE(j.env.ui->boxes.size(), 1 + answers.size() + messages);
    // boxes[1] is the first cut-off prompt, shown without a title.
    QCOMPARE(j.env.ui->boxes[1].text, PrintMenuChoice::kCutOffPrompt);
    QCOMPARE(j.env.ui->boxes[1].title, QString());
    QCOMPARE(j.env.ui->texts().count(PrintMenuChoice::kCutOffMessage), messages);
    if (cutOff.isEmpty()) {
        QCOMPARE(j.files(), QStringList{}); // cancelled: no run, no beep
        QCOMPARE(j.env.ui->beeps, 0);
        // After a cancel, the audience global is back to 0, so nothing of the cancelled choice is
        // left for the next job.
        QCOMPARE(Global::request.gAudience, 0); // the job ends at rest
        return;
    }
    QCOMPARE(j.files(), QStringList{"CCutOff Last Name E.RSW"});
    // The accepted cut-off goes into variable slot 2, after the title (0) and the trainer (1).
    QCOMPARE(j.log->last().ReportVariables.value(2), cutOff);
    QCOMPARE(j.env.ui->beeps, 1);
}

// A design is code 0, picked by the two intro flags. With both flags set, the One Day design is
// chosen.
void TestPrintMenuChoice::designs_data()
{
    QTest::addColumn<bool>("oneDay");
    QTest::addColumn<bool>("halfDay");
    QTest::addColumn<int>("dest");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QString>("message");
    const QStringList one{"One Day Design.RSW", "Running the One Day Design.RSW"};
    const QStringList half{"Half Day Design.RSW", "Running the Half Day Design.RSW"};
    QTest::newRow("One-Day to text") << true << false << int(Dest::TextFile) << one
                                     << QStringList{"One Day Design.txt", "Running the One Day Design.txt"}
                                     << "Your text files are called 'One Day Design.txt' and 'Running the One Day Design.txt'.";
    QTest::newRow("Half-Day to text") << false << true << int(Dest::TextFile) << half
                                      << QStringList{"Half Day Design.txt", "Running the Half Day Design.txt"}
                                      << "Your text files are called 'Half Day Design.txt' and 'Running the Half Day Design.txt'.";
    // On the printer and screen roads, no output file is set for either design file.
    QTest::newRow("One-Day to printer") << true << false << int(Dest::Printer) << one << QStringList{"", ""} << "";
    QTest::newRow("both flags: One-Day") << true << true << int(Dest::Screen) << one << QStringList{"", ""} << "";
}

void TestPrintMenuChoice::designs()
{
    QFETCH(bool, oneDay);
    QFETCH(bool, halfDay);
    QFETCH(int, dest);
    QFETCH(QStringList, outputs);
    QFETCH(QString, message);
    Job j;
    Global::defaults.gSoundOn = 1;
    Global::request.gOneDayIntro = oneDay;
    Global::request.gHalfDayIntro = halfDay;
    // Colour and Form M are both on, yet the files below carry no markers.
    j.run(0, 0, Dest(dest), true, true); // the markers never change a design's names
    QTEST(j.files(), "files");
    for (int i = 0; i < 2; ++i) {
        // For designs the base name is set on every road, including printer and screen, unlike a
        // single choice on the printer road.
        QCOMPARE(j.log->at(i).ReportBaseName + QStringLiteral(".RSW"), j.files()[i]);
        QCOMPARE(j.log->at(i).OutputFile, outputs[i]);
    }
    // The engine's report file is empty after the two design runs.
    QCOMPARE(j.engine->ReportFile(), QString());
    // Both intro flags are reset to 0, so the next run is not taken for a design.
    QCOMPARE(Global::request.gOneDayIntro, 0);
    QCOMPARE(Global::request.gHalfDayIntro, 0);
    // The files are named with their folder, once.
    QCOMPARE(j.env.ui->texts(), message.isEmpty() ? QStringList{}
                                                  : QStringList{message + QString(" They are in the folder \"%1\".")
                                                                              .arg(RSReport::textOutputFolder())});
    // Designs never beep, even with sound on.
    QCOMPARE(j.env.ui->beeps, 0);
}

void TestPrintMenuChoice::designMissingReport()
{
    // The publisher's designs are not shipped: one message names what is
    // missing and where the program looked, and the design's message is
    // not shown.
    Job j;
    // The recording engine treats this name as not installed. Both design runs are still logged,
    // but only the message naming the missing file is shown.
    RecordingRSReport::setMissingNames({QStringLiteral("Running the One Day Design")});
    Global::request.gOneDayIntro = 1;
    j.run(0, 0, Dest::TextFile);
    QCOMPARE(j.files().size(), 2);
    const QStringList texts = j.env.ui->texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].startsWith(PrintRules::kMissingIntro));
    QVERIFY(texts[0].contains(QStringLiteral("\"Running the One Day Design.RSW\" is not installed")));
    RecordingRSReport::setMissingNames({});
}

// A subtitle left from earlier is not used: the answer replaces it, is sent as "Title=", and stays
// in the global after the run.
void TestPrintMenuChoice::companyListingSubtitle()
{
    Job j;
    Global::request.gReportSubtitle = QStringLiteral("earlier");
    j.run(107, int(AudienceCode::Everyone), Dest::Screen);
    QCOMPARE(j.files(), QStringList{"Company Listing.RSW"});
    QCOMPARE(j.log->last().ReportVariables.value(0), QStringLiteral("Title=Spring Course"));
    QCOMPARE(Global::request.gReportSubtitle, QStringLiteral("Spring Course")); // not changed after the run
}

void TestPrintMenuChoice::notInstalledNamed()
{
    // A handout of the publisher's: named as missing, nothing printed, no beep.
    Job j;
    Global::defaults.gSoundOn = 1;
    // The missing name includes the colour marker, because the check is made on the built name
    // "CTen Commandments".
    RecordingRSReport::setMissingNames({QStringLiteral("CTen Commandments")});
    j.run(24, 0, Dest::Printer, true);
    QCOMPARE(j.env.ui->beeps, 0);
    QCOMPARE(j.env.ui->texts().size(), 1);
    QVERIFY(j.env.ui->texts()[0].contains(QStringLiteral("\"CTen Commandments.RSW\" is not installed")));
    RecordingRSReport::setMissingNames({});
}

QTEST_MAIN(TestPrintMenuChoice)
#include "tst_printmenuchoice.moc"
