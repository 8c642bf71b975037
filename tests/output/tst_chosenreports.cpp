// The batches of the report chooser and the study chooser: which reports
// run, in which order, under which names and report variables.
#include "PrintFixture.h"

#include "output/ChosenReports.h"
#include "output/OutputWindows.h"
#include "output/PrintJob.h"
#include "output/PrintRules.h"
#include "output/RSReport.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "selection/ChooserWindows.h"
#include "selection/frmDalvStudy.h"
#include "selection/frmMultipleChooser.h"
#include "shared/Global.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QtTest>

using PrintFixture::World;

namespace {

// A job set up as the print dialog's main button sets it up, on a
// recording engine.
struct Batch {
    World world;
    // The recording engine is held directly, not made through the factory; the job runs on it by
    // reference.
    RecordingRSReport engine;
    PrintJob job{engine};

    Batch(AudienceCode audience, bool color, bool formM, BatchKind kind = BatchKind::ChosenReports)
    {
        ChosenReports::install();
        // Sound is on so that the tests can count the beeps of the batch's end.
        Global::defaults.gSoundOn = 1;
        Global::request.gAudience = int(audience);
        Global::group.gGroupId = 2;
        Global::request.gPartId = 12;
        Global::request.gPrintCompany = QStringLiteral("Harbourline");
        Global::request.gBatchKind = int(kind);
        // Queued as the answer to the first input the batch asks for; with everyone as the
        // audience it becomes the Title variable.
        world.env.ui->inputs.enqueue(QStringLiteral("Spring course"));
        PrintOptions o;
        o.color = color;
        o.formM = formM;
        // The global kind is set before configure; the batch runs only for its own kind (see
        // anotherKindDoesNothing).
        QVERIFY(job.configure(o));
    }
    // The comma operator runs RecordingRSReport::install() and then clears the factory, in that
    // order.
    ~Batch() { RecordingRSReport::install(), RSReport::setFactory({}); }
    // The engine's report folder ends with '/', so names are built by plain concatenation.
    QString folder() const { return engine.ReportFolder(); }
    const RecordingRSReport::Log& runs() const { return engine.runs(); }
};

// A job of one group to text files, set up as the print dialog's main
// button sets it up, on the program's own engine.
struct TextBatch {
    World world;
    std::unique_ptr<RSReport> engine;
    std::unique_ptr<PrintJob> job;

    TextBatch()
    {
        OutputWindows::install();
        // The factory is cleared before create, so the engine is the program's own one; the job is
        // made in the body because it needs that engine.
        RSReport::setFactory({});
        engine = RSReport::create();
        job = std::make_unique<PrintJob>(*engine);
        Global::request.gAudience = int(AudienceCode::OneGroup);
        Global::group.gGroupId = 2;
        Global::request.gBatchKind = int(BatchKind::ChosenReports);
        PrintOptions o;
        o.destination = PrintRules::DestinationOption::TextFile;
        QVERIFY(job->configure(o));
    }
    // The text a report of the batch wrote, by the report's name.
    static QString text(const QString& name)
    {
        // Reads "<name>.txt" from the text output folder, or returns an empty string when the file
        // is missing.
        QFile f(QDir(RSReport::textOutputFolder()).filePath(name + QStringLiteral(".txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// Each flag, called, gives the global it refers to; setting it to 1 ticks that report.
void tick(std::initializer_list<Chooser::Flag> flags)
{
    for (Chooser::Flag f : flags)
        f() = 1;
}

using Chooser::CS;
using Chooser::flag;

} // namespace

class TestChosenReports : public QObject {
    Q_OBJECT
private slots:
    // Every report of the chooser runs under the name the chooser lists.
    void theBatchRunsWhatTheChooserNames()
    {
        const auto& runs = ChosenReports::runTable();
        QCOMPARE(int(runs.size()), 32);
        // Boxes without a flag are skipped; every other box must have exactly one row, with its
        // name equal to the chooser's apart from case.
        for (const auto& b : Chooser::multipleChooser().boxes) {
            if (!b.flag)
                continue;
            int found = 0;
            for (const auto& r : runs)
                if (r.flag == b.flag) {
                    ++found;
                    QCOMPARE(r.name.toLower(), Chooser::multiReportName(b.flag).toLower());
                }
            QCOMPARE(found, 1);
        }
    }

    void names_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("formM");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("file");
        // Prefix is a folder or "C", and suffix " C", " E" or "". Example row "C, Form M,
        // company": base "/p/Reports/" + "M" + name, file base + " C.RSW". In the A rows Form M
        // adds nothing, and in B it adds "M" for "Report Form" but not for "Report Form 2".
        QTest::newRow("A, group") << "Type Table" << "/p/Reports/" << "" << false << "/p/Reports/Type Table"
                                  << "/p/Reports/Type Table.RSW";
        QTest::newRow("A, colour, company") << "Types Under Stress" << "C" << " C" << true << "CTypes Under Stress C"
                                            << "CTypes Under Stress C.RSW";
        QTest::newRow("B, colour and Form M, everyone") << "Report Form" << "C" << " E" << true << "CMReport Form"
                                                        << "CMReport Form.RSW";
        QTest::newRow("B, no suffix") << "Report Form 2" << "C" << " E" << true << "CReport Form 2"
                                      << "CReport Form 2.RSW";
        QTest::newRow("C, Form M, company") << "MBTI Results by Last Name" << "/p/Reports/" << " C" << true
                                            << "/p/Reports/MMBTI Results by Last Name"
                                            << "/p/Reports/MMBTI Results by Last Name C.RSW";
        QTest::newRow("C, everyone") << "MBTI Results by Type" << "C" << " E" << false << "CMBTI Results by Type"
                                     << "CMBTI Results by Type E.RSW";
    }
    void names()
    {
        QFETCH(QString, report);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QFETCH(bool, formM);
        QFETCH(QString, base);
        QFETCH(QString, file);
        // Finds the row by its exact name and checks both names; a name not in the table fails the
        // test.
        for (const auto& r : ChosenReports::runTable())
            if (r.name == report) {
                const auto n = ChosenReports::names(r, prefix, suffix, formM);
                QCOMPARE(n.baseName, base);
                QCOMPARE(n.file, file);
                return;
            }
        QFAIL("no such row");
    }

    void oneGroupWithoutColour()
    {
        Batch b(AudienceCode::OneGroup, false, false);
        SettingsStore::write(QStringLiteral("WhoAmI"), QStringLiteral("Dana Reyes"));
        tick({flag<&CS::gPrintTypeTable>});
        ChosenReports::PrintChosenReports(b.job);
        QCOMPARE(b.runs().size(), 1);
        const auto& p = b.runs()[0];
        QVERIFY(b.folder().endsWith(QLatin1String("/")));
        QCOMPARE(p.ReportFile, b.folder() + "Type Table.RSW");
        QCOMPARE(p.ReportBaseName, b.folder() + "Type Table");
        // The trainer name from the settings goes into variable slot 1.
        QCOMPARE(p.ReportVariables.value(1), QStringLiteral("WhoAmI=Dana Reyes"));
        QCOMPARE(Global::request.gBatchKind, 0);
        // One beep on success, and the kind is reset to 0 by the batch.
        QCOMPARE(b.world.env.ui->beeps, 1);
    }

    void everyoneGetsTitleAndTrainerBeforeTheFirstRun()
    {
        Batch b(AudienceCode::Everyone, false, false);
        SettingsStore::write(QStringLiteral("WhoAmI"), QStringLiteral("Dana Reyes"));
        tick({flag<&CS::gPrintTeamProfile>});
        ChosenReports::PrintChosenReports(b.job);
        QCOMPARE(b.runs().size(), 1);
        QCOMPARE(b.runs()[0].ReportFile, b.folder() + "Team Profile E.RSW");
        // Slot 0 holds the title from the queued input, and the suffix " E" marks the everyone
        // audience.
        QCOMPARE(b.runs()[0].ReportVariables.value(0), QStringLiteral("Title=Spring course"));
        QCOMPARE(b.runs()[0].ReportVariables.value(1), QStringLiteral("WhoAmI=Dana Reyes"));
    }

    void onePersonSetsNoTrainer()
    {
        Batch b(AudienceCode::OnePerson, false, false);
        tick({flag<&CS::gPrintTeamProfile>});
        ChosenReports::PrintChosenReports(b.job);
        QCOMPARE(b.runs().size(), 1);
        // For one person, slot 1 is never set.
        QVERIFY(!b.runs()[0].ReportVariables.contains(1));
    }

    // Slot 2 keeps a cut-off from run to run until a row sets it again.
    void cutOffsStayUntilSetAgain()
    {
        Batch b(AudienceCode::OneGroup, false, false);
        // The roster has a cut-off of 20 and High Scores an empty one; the rows run in table
        // order: roster, report form, high scores.
        Global::choosers.gRosterCutOff = QStringLiteral("20");
        Global::choosers.gHighScoresCutOff = QString();
        tick({flag<&CS::gPrintCutoffRoster>, flag<&CS::gPrintReportForm>, flag<&CS::gPrintHighScores>});
        ChosenReports::PrintChosenReports(b.job);
        QCOMPARE(b.runs().size(), 3);
        QCOMPARE(b.runs()[0].ReportVariables.value(2), QStringLiteral("CutOff=20"));
        // Report Form sets no cut-off, so it still carries the roster's 20.
        QCOMPARE(b.runs()[1].ReportVariables.value(2), QStringLiteral("CutOff=20"));
        QCOMPARE(b.runs()[1].ReportFile, b.folder() + "Report Form.RSW");
        // High Scores sets slot 2 again from its own empty cut-off.
        QCOMPARE(b.runs()[2].ReportVariables.value(2), QStringLiteral("CutOff="));
    }

    void noTrainerNameReadsEmpty()
    {
        Batch b(AudienceCode::OneGroup, false, false);
        // This value counts as no name: slot 1 reads empty and the global is cleared.
        Global::defaults.gWhoAmI = QStringLiteral("a Qualified MBTI Professional");
        tick({flag<&CS::gPrintTypeTable>});
        ChosenReports::PrintChosenReports(b.job);
        QCOMPARE(b.runs()[0].ReportVariables.value(1), QStringLiteral("WhoAmI="));
        QVERIFY(Global::defaults.gWhoAmI.isEmpty());
    }

    void allReportsInTheTablesOrder()
    {
        Batch b(AudienceCode::ChosenPeople, true, false);
        for (const auto& r : ChosenReports::runTable())
            r.flag() = 1;
        ChosenReports::PrintChosenReports(b.job);
        QCOMPARE(b.runs().size(), 32);
        for (int i = 0; i < 32; ++i)
            QVERIFY(b.runs()[i].ReportBaseName.startsWith("C" + ChosenReports::runTable()[i].name));
        QCOMPARE(b.world.env.ui->beeps, 1);
    }

    void anotherKindDoesNothing()
    {
        Batch b(AudienceCode::OneGroup, false, false, BatchKind::Handouts);
        tick({flag<&CS::gPrintTypeTable>});
        ChosenReports::PrintChosenReports(b.job);
        QVERIFY(b.runs().isEmpty());
        // The kind is left at 2, the handout kind, so the handout batch can still run.
        QCOMPARE(Global::request.gBatchKind, 2);
    }

    // A missing definition is listed once at the end; the other reports
    // run; no success beep when nothing was written.
    void aMissingReportIsListedAndTheRestRuns()
    {
        Batch b(AudienceCode::OneGroup, false, false);
        RecordingRSReport::setMissingNames({QStringLiteral("Team Profile")});
        tick({flag<&CS::gPrintTypeTable>, flag<&CS::gPrintTeamProfile>, flag<&CS::gPrintLabels>});
        // Dispatched through the job, so the end message and the beep come from the job's end of
        // the batch.
        b.job.dispatch();
        QCOMPARE(b.runs().size(), 3);
        const QStringList texts = b.world.env.ui->texts();
        QCOMPARE(texts.size(), 1);
        // The message names the report as the chooser shows it, then the file and the cleaned
        // reports folder.
        QVERIFY2(texts[0].contains(QString("Team Type Profile: the report definition \"Team Profile.RSW\" was not found in "
                                           "the folder \"%1\".")
                                       .arg(QDir::cleanPath(PrintJob::reportsFolder()))),
                 qPrintable(texts[0]));
        // Still one beep, because the two other reports were written.
        QCOMPARE(b.world.env.ui->beeps, 1);

        Batch none(AudienceCode::OneGroup, false, false);
        RecordingRSReport::setMissingNames({QStringLiteral("Team Profile")});
        tick({flag<&CS::gPrintTeamProfile>});
        // The flags are global and outlive the first Batch, so every other flag is cleared and
        // only the missing report is ticked.
        for (const auto& r : ChosenReports::runTable())
            if (r.flag != flag<&CS::gPrintTeamProfile>)
                r.flag() = 0;
        none.job.dispatch();
        // Nothing was written at all, so there is no beep.
        QCOMPARE(none.world.env.ui->beeps, 0);
    }

    // A ticked box in the chooser, through the batch, runs exactly its report.
    void fromTheChooserToItsRun()
    {
        Batch b(AudienceCode::OneGroup, false, false);
        ChooserWindows::install();
        Navigator::instance().showModal(QStringLiteral("frmMultipleChooser"));
        auto* w = dynamic_cast<ChooserForm*>(Navigator::instance().loaded(QStringLiteral("frmMultipleChooser")));
        w->box(QStringLiteral("chkTeamGoal"))->click();
        w->okButton()->click();
        ChosenReports::PrintChosenReports(b.job);
        QCOMPARE(b.runs().size(), 1);
        // The box's report runs under the file name the run table gives it.
        QCOMPARE(b.runs()[0].ReportFile, b.folder() + "ZodaZizav GoalSetting.RSW");
    }

    // A text file of a report named with its folder goes to the data
    // folder, under the report's own name.
    void textFileBesideTheData()
    {
        TextBatch b;
        tick({flag<&CS::gPrintTypeTable>});
        ChosenReports::PrintChosenReports(*b.job);
        QCOMPARE(b.engine->lastOutcome(), RSReport::Outcome::Written);
        const QString out = QDir(RSReport::textOutputFolder()).filePath(QStringLiteral("Type Table.txt"));
        QVERIFY2(QFile::exists(out), qPrintable(out));
        // Although the report file is named with its folder, the text goes to the text output
        // folder under the report's own name.
        QVERIFY(!QFile::exists(b.engine->ReportFolder() + "Type Table.txt"));
    }

    // The cut-off of "High Scores" stays set for the reports after it; the
    // roster by last name neither marks scores by it nor names it.
    void laterRosterLeavesTheCutOffAlone()
    {
        TextBatch b;
        Global::choosers.gHighScoresCutOff = QStringLiteral("1");
        tick({flag<&CS::gPrintHighScores>, flag<&CS::gPrintRosterByName>});
        ChosenReports::PrintChosenReports(*b.job);
        // No message at all, so both reports were written.
        QCOMPARE(b.world.env.ui->texts(), QStringList{});
        // After the roster, the engine still holds High Scores' cut-off in slot 2.
        QCOMPARE(b.engine->ReportVariables(2), QStringLiteral("CutOff=1"));
        QVERIFY(TextBatch::text(QStringLiteral("High Scores")).contains(QStringLiteral("Preference scores of 1 and more")));
        const QString roster = TextBatch::text(QStringLiteral("MBTI Results by Last Name"));
        QVERIFY2(roster.contains(QStringLiteral("Number of people: ")), qPrintable(roster));
        QVERIFY2(!roster.contains(QStringLiteral("cut-off")), qPrintable(roster));
        // The pattern is a digit followed by '*'; no such mark may appear in the roster.
        QVERIFY2(!roster.contains(QRegularExpression(QStringLiteral(R"(\d\*)"))), qPrintable(roster));
    }

    void studyReports_data()
    {
        QTest::addColumn<bool>("color");
        QTest::addColumn<int>("audience");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("group, constellations")
            << false << int(AudienceCode::OneGroup) << QStringList{"Dalv - Constellations.RSW"};
        QTest::newRow("colour, everyone, all four")
            << true << int(AudienceCode::Everyone)
            << QStringList{"CDalv - Risk Factors E.RSW", "CDalv - Constellations E.RSW",
                           "CDalv - Constellations Sorted By Risk Factors E.RSW", "CDalv - Theme Groupings E.RSW"};
    }
    void studyReports()
    {
        QFETCH(bool, color);
        QFETCH(int, audience);
        QFETCH(QStringList, files);
        Batch b(AudienceCode(audience), color, false, BatchKind::StudyReports);
        const auto& study = ChosenReports::studyTable();
        // One file means only study row 1 is ticked; otherwise all four rows are.
        if (files.size() == 1)
            study[1].flag() = 1;
        else
            for (const auto& r : study)
                r.flag() = 1;
        ChosenReports::PrintStudyReports(b.job);
        QStringList ran;
        for (const auto& p : b.runs())
            ran << p.ReportFile;
        // Run in table order, with "C" in front for colour and " E" behind for everyone, and no
        // folder in these file names.
        QCOMPARE(ran, files);
        // The study batch makes no beep of its own.
        QCOMPARE(b.world.env.ui->beeps, 0);
        QCOMPARE(Global::request.gBatchKind, 6); // the job ends it
    }
};

QTEST_MAIN(TestChosenReports)
#include "tst_chosenreports.moc"
