// The report engine: properties, finding definitions, record filters, the
// four definitions to text and to pages, and the hooks of the program.
#include "ReportFixture.h"
#include "output/QueryBuilderDialog.h"
#include "output/RSReport.h"
#include "output/RecordFilter.h"
#include "output/ReportFinder.h"
#include "output/ReportRender.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "shared/Global.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <cerrno>
#include <cstring>

using Report::Condition;

namespace {

const QString kSource = QStringLiteral("Velsmark ZiviRez");

// Returns the whole file decoded as UTF-8, or a null QString when the file cannot be opened.
// Callers use isNull to tell "nothing written" apart from an empty file.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeFile(const QString& path, const QByteArray& text)
{
    // The parent folders are created first because some files land in folders that do not exist
    // yet, such as "extra/handout.RSW", "sub/NF.txt" and "../secret.txt". Truncate makes a second
    // write to the same path replace the text instead of appending to it; faultyDefinition depends
    // on this when it rewrites Broken.RSW.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // QVERIFY in a void helper returns only from this helper on failure. The calling slot goes on,
    // but the failure is already recorded.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

int pdfPages(const QString& path)
{
    // The bytes are read as Latin-1 so that every byte becomes one character. The binary parts of
    // a PDF then survive the conversion and can be scanned with a regular expression without any
    // UTF-8 decoding. A file that cannot be opened gives an empty text.
    const QString pdf = QString::fromLatin1([&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    // An empty read or a file that does not start with the PDF header counts as zero pages. A run
    // that wrote nothing therefore fails any page-count comparison instead of raising an error.
    if (!pdf.startsWith(QStringLiteral("%PDF")))
        return 0;
    // Counts "/Type /Page" dictionaries but not the "/Type /Pages" tree node, because one
    // character other than 's' must follow. Example: printing a one-page report with three copies
    // gives three page objects and one Pages node, so the result is 3.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page[^s])"));
    return int(pdf.count(page));
}

// A test world: program folder with the delivered definitions, a data file
// of the six sample people and the resolver of the data source.
struct World {
    // env owns the temporary program folder and the fake message boxes. The next two members are
    // built from its paths, so it must stay declared first: C++ runs member initialisers in
    // declaration order.
    TestEnv env{true};
    // The resolver reads this member on every resolution. Assigning another path to it therefore
    // redirects every later run of any engine in this World; runAfterRelinkReadsNewFile relies on
    // this.
    QString dataFile = env.path(QStringLiteral("people.mdb"));
    // The delivered definitions live in the program folder's Reports folder. engine() uses this
    // folder both as the report folder (with a trailing slash) and as the second folder (without
    // one).
    QString reports = QDir(env.programFolder()).filePath(QStringLiteral("Reports"));
    // The resolver appends every source name it is asked for. Checks that expect this list to stay
    // empty prove a run stopped before touching any data. Checks that expect two entries prove
    // that each run resolves the source again.
    QStringList resolved; // the sources the engine asked for

    World()
    {
        // The data file is created before the resolver is installed, so the very first resolution
        // already finds the sample groups and people.
        ReportFixture::createDataFile(dataFile, ReportFixture::sampleGroups(), ReportFixture::samplePeople());
        // Hooks are process-wide. Resetting them here keeps hooks set by an earlier slot from
        // leaking into this one.
        RSReport::resetHooks();
        // The lambda captures this. The World must therefore outlive every run that may resolve a
        // source; the destructor resets the hooks for that reason.
        RSReport::setDataSourceResolver([this](const QString& source) -> std::optional<RSReport::DataSourceConnection> {
            resolved << source;
            // Only kSource resolves. Any other name yields nullopt, which the engine reports as an
            // unknown data source.
            if (source != kSource)
                return std::nullopt;
            // Every resolution opens a fresh connection named "report-test" to whatever dataFile
            // holds at that moment. The aggregate's other members are left empty.
            return RSReport::DataSourceConnection{{}, ReportFixture::open(QStringLiteral("report-test"), dataFile), {}, {}};
        });
        // Sets the program's data path with a trailing slash. The text-output checks
        // (definitionsToText, titleNamesOnlyAPlainFile) expect the files written under this "data"
        // folder.
        Global::defaults.gDataPath = env.path(QStringLiteral("data")) + u'/';
    }
    // Resetting the hooks again on destruction keeps resolvers, dialog hooks or preview hooks that
    // capture this World's locals by reference from being called after the World is gone.
    ~World() { RSReport::resetHooks(); }

    // The engine as the print dialog sets it up.
    std::unique_ptr<RSReport> engine(int destination = 3)
    {
        // Engines built here are destroyed before their World, because each slot declares its
        // World first and locals are destroyed in reverse order.
        auto e = RSReport::create();
        e->setReportFolder(reports + u'/');
        e->setSecondFolder(reports);
        // DataFile starts as the Reports folder itself. dataFileText shows that a bare "datafile"
        // line reads the file this property names, so slots that need one set an explicit file.
        e->setDataFile(reports + u'/');
        e->setDataSource(kSource);
        e->setDestination(destination);
        // Filter kind 0 makes the engine ignore RecordFilter. The row "kind 0 ignores the filter"
        // in recordFilterRuns_data checks that an explicit filter still yields all six people.
        e->setFilterKind(0);
        return e;
    }

    // RunReport with a text file; the text written, or a null text.
    QString runText(RSReport& e, const QString& name)
    {
        // A fixed output file name, so every run of this helper writes the same file in the data
        // folder. That lets faultyDefinition and textFileNotWritten prove an earlier file stays
        // untouched.
        e.setOutputFile(QStringLiteral("ZiviRez Text Output.txt"));
        e.setReportFile(name);
        // The steps follow the print dialog's order: the bare name becomes the base name first,
        // and ".RSW" is added to the report file only afterwards. missingDefinition and
        // previewThroughHook show that the base name is what messages and titles use.
        e.setReportBaseName(e.ReportFile());
        e.setReportFile(e.ReportFile() + QStringLiteral(".RSW"));
        // Setting RunAction to 1 is what starts a run. propertiesReadBack shows that RunAction 0
        // runs nothing.
        e.setRunAction(1);
        // A null result means the run wrote nothing, whether because of a refusal, a missing
        // definition or a cancel. That differs from a report whose text happens to be empty.
        return e.lastRunWrote() ? readAll(e.lastOutputPath()) : QString();
    }

    // The engine printing `reportFile` on the program's printer into the
    // PDF file `pdf`; `setUp` adds settings before the run. The printer is
    // put back as it was.
    std::unique_ptr<RSReport> printToPdf(const QString& reportFile, const QString& pdf,
                                         const std::function<void(RSReport&)>& setUp = {})
    {
        // The engine prints on the program's one shared printer, so PDF output must be switched on
        // for that object before the run.
        QPrinter& printer = Printing::systemPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Destination 2 is the printer destination used by every printing check in this file.
        auto e = engine(2);
        // setUp runs before the report file is set and before the run, so it can set the copy
        // count or the printer choice that the run will read.
        if (setUp)
            setUp(*e);
        e->setReportFile(reportFile);
        e->setRunAction(1);
        // The shared printer is put back right after the run. Later slots and the native print
        // path then see no leftover PDF file name. The copy count is not touched here;
        // copiesAndPrinterChoice checks separately that the engine leaves it at 1.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        // The engine is returned so the caller can inspect lastRunWrote or lastOutcome, or run it
        // again with other settings.
        return e;
    }
};

} // namespace


// First and last names of the roster's detail lines, in order ("Bob
// Adams"); a last name takes the first 20 characters of its line.
QStringList rosterNames(const QString& text)
{
    // Matches roster detail lines: 20 characters of padded last name, one blank, the first name as
    // one run of non-blanks, blanks, then a four-letter type built from E/I, S/N, T/F and J/P
    // followed by whitespace. The header line fails because its type column reads "Type". Example:
    // "Adams" plus 15 blanks, a blank, "Bob", then "ISTJ " gives "Bob Adams".
    static const QRegularExpression detail(QStringLiteral(R"(^(.{20}) (\S+)\s+[EI][SN][TF][JP]\s)"), QRegularExpression::MultilineOption);
    QStringList out;
    auto it = detail.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // The first name is placed before the trimmed last name, matching the "First Last" form of
        // every expected list in this file.
        out << m.captured(2) + u' ' + m.captured(1).trimmed();
    }
    return out;
}

// Each slot ending in _data supplies named rows, and QTest runs the slot of the same name without
// the suffix once per row, fetching the columns with QFETCH.
class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void propertiesReadBack();
    void propertiesPersistBetweenRuns();
    void findDefinition_data();
    void findDefinition();
    void missingDefinition();
    void recordFilterParser_data();
    void recordFilterParser();
    void recordFilterRuns_data();
    void recordFilterRuns();
    void refusedFilterRunsNothing();
    void definitionsToText_data();
    void definitionsToText();
    void definitionsToPdf_data();
    void definitionsToPdf();
    void pagesFillTheirWidth();
    void rowLinesStayOnOnePage();
    void copiesAndPrinterChoice();
    void previewThroughHook();
    void runAfterRelinkReadsNewFile();
    void unknownDataSource();
    void queryBuilderKind();
    void queryBuilderDialog();
    void queryBuilderDates_data();
    void queryBuilderDates();
    void queryBuilderNames_data();
    void queryBuilderNames();
    void queryBuilderRefusesNoDate_data();
    void queryBuilderRefusesNoDate();
    void queryBuilderWholeDatesOnly_data();
    void queryBuilderWholeDatesOnly();
    void destinationsNotAvailable();
    void dataFileText();
    void dataFileStaysInItsFolder_data();
    void dataFileStaysInItsFolder();
    void faultyDefinition();
    void fieldWidthBounded_data();
    void fieldWidthBounded();
    void companyFilterAnyLength_data();
    void companyFilterAnyLength();
    void groupTotalsAheadAndBehind();
    void namesSortAsRead();
    void contentOnlyDefinition();
    void contentOnlyReadsNoRows_data();
    void contentOnlyReadsNoRows();
    void titleNamesOnlyAPlainFile_data();
    void titleNamesOnlyAPlainFile();
    void textFileNotWritten_data();
    void textFileNotWritten();
    void writeFailureReason_data();
    void writeFailureReason();
};

namespace {

// Every file under a folder, by its path.
QStringList filesUnder(const QString& folder)
{
    // Hidden files and all subfolders are included, and the list is sorted. Two listings taken
    // before and after a run compare equal only if no file anywhere under the folder was added or
    // removed.
    QStringList out;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        out << it.next();
    out.sort();
    return out;
}

} // namespace

void TestReportEngine::propertiesReadBack()
{
    // Every property gets a distinct value that no default could produce, such as 999 copies or
    // "?" as the printer. A setter that stored into the wrong field would then show up in the
    // read-back.
    World w;
    auto e = w.engine();
    e->setReportFile(QStringLiteral("Type Table"));
    e->setReportBaseName(QStringLiteral("Type Table"));
    e->setDestination(2);
    e->setCopyCount(999);
    e->setPrinterChoice(QStringLiteral("?"));
    e->setRecordFilter(QStringLiteral("MBTI.PartID= 12"));
    e->setFilterKind(2);
    e->setDataSource(QStringLiteral("Morvane"));
    e->setReportFolder(QStringLiteral("/x/Reports/"));
    e->setSecondFolder(QStringLiteral("/x/reports"));
    e->setDataFile(QStringLiteral("/x/Reports/enfjQL.txt"));
    e->setOutputFile(QStringLiteral("ZiviRez Text Output.txt"));
    e->setExportFormat(2);
    e->setReportVariables(0, QStringLiteral("Title=Spring"));
    // Variable slot 1 is skipped on purpose, so the check at 250 proves that an unset slot in the
    // middle of the list reads back as a null text.
    e->setReportVariables(2, QStringLiteral("CutOff="));
    // RunAction is set last and to 0, so setting all these properties triggers no run. The empty
    // box list at 253 confirms that.
    e->setRunAction(0);
    QCOMPARE(e->ReportFile(), QStringLiteral("Type Table"));
    QCOMPARE(e->ReportBaseName(), QStringLiteral("Type Table"));
    QCOMPARE(e->Destination(), 2);
    QCOMPARE(e->CopyCount(), 999);
    QCOMPARE(e->PrinterChoice(), QStringLiteral("?"));
    QCOMPARE(e->RecordFilter(), QStringLiteral("MBTI.PartID= 12"));
    QCOMPARE(e->FilterKind(), 2);
    QCOMPARE(e->DataSource(), QStringLiteral("Morvane"));
    QCOMPARE(e->ReportFolder(), QStringLiteral("/x/Reports/"));
    QCOMPARE(e->SecondFolder(), QStringLiteral("/x/reports"));
    QCOMPARE(e->DataFile(), QStringLiteral("/x/Reports/enfjQL.txt"));
    QCOMPARE(e->OutputFile(), QStringLiteral("ZiviRez Text Output.txt"));
    QCOMPARE(e->ExportFormat(), 2);
    QCOMPARE(e->ReportVariables(0), QStringLiteral("Title=Spring"));
    QCOMPARE(e->ReportVariables(1), QString());
    QCOMPARE(e->ReportVariables(2), QStringLiteral("CutOff="));
    QCOMPARE(e->RunAction(), 0);
    QVERIFY(w.env.ui->boxes.isEmpty()); // RunAction 0 runs nothing

    // A run (here one that fails) changes no property.
    const RSReportProperties before = e->properties();
    // This run fails and shows exactly one message box. It proves that a failed run leaves the
    // properties as they were, apart from RunAction itself.
    e->setRunAction(1);
    QCOMPARE(w.env.ui->boxes.size(), 1);
    RSReportProperties after = e->properties();
    QCOMPARE(after.RunAction, 1);
    // RunAction is the only field the run was expected to change, so it is set back to the earlier
    // value before the whole-struct comparison.
    after.RunAction = 0;
    QVERIFY(after == before);
}

void TestReportEngine::propertiesPersistBetweenRuns()
{
    World w;
    // The recorder is installed before engine() is called, so the engine the World creates is the
    // recording one. The log gathers one property snapshot per run.
    const auto log = RecordingRSReport::install();
    auto e = w.engine(2);
    e->setCopyCount(3);
    e->setRecordFilter(QStringLiteral("MBTI.GroupID= 3"));
    e->setFilterKind(2);
    e->setReportVariables(0, QStringLiteral("Title=Spring"));
    e->setReportFile(QStringLiteral("Profile E"));
    e->setReportBaseName(e->ReportFile());
    e->setReportFile(e->ReportFile() + QStringLiteral(".RSW"));
    // The first run records the full job: name, base name, copy count, record filter, filter kind
    // and variable 0.
    e->setRunAction(1);
    // The next run of the job changes only its name and one variable.
    e->setReportFile(QStringLiteral("Type Table E.RSW"));
    e->setReportVariables(1, QStringLiteral("WhoAmI=Pat"));
    e->setRunAction(1);
    // The factory is cleared before any check, so a failing QCOMPARE cannot leave the recording
    // factory in place for later slots.
    RSReport::setFactory({});

    QCOMPARE(log->size(), 2);
    const RSReportProperties& first = log->at(0);
    const RSReportProperties& second = log->at(1);
    QCOMPARE(first.ReportFile, QStringLiteral("Profile E.RSW"));
    QCOMPARE(first.ReportBaseName, QStringLiteral("Profile E"));
    QCOMPARE(first.ReportVariables.value(1), QString()); // as it stood then
    QCOMPARE(second.ReportFile, QStringLiteral("Type Table E.RSW"));
    // The base name still reads "Profile E" because nothing set it again. It is not derived from
    // the new ReportFile.
    QCOMPARE(second.ReportBaseName, QStringLiteral("Profile E"));
    QCOMPARE(second.CopyCount, 3);
    QCOMPARE(second.Destination, 2);
    QCOMPARE(second.RecordFilter, QStringLiteral("MBTI.GroupID= 3"));
    QCOMPARE(second.FilterKind, 2);
    QCOMPARE(second.DataSource, kSource);
    QCOMPARE(second.ReportVariables.value(0), QStringLiteral("Title=Spring"));
    QCOMPARE(second.ReportVariables.value(1), QStringLiteral("WhoAmI=Pat"));
    QCOMPARE(second.RunAction, 1);
    QVERIFY(w.resolved.isEmpty()); // a recording engine touches no data
}

void TestReportEngine::findDefinition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file"); // empty: not found
    // Lookup ignores case, a missing extension, underscores, blanks and apostrophes. When the full
    // name matches no file, the leading markers C (colour) and M (Form M) and the trailing " C"
    // (company) and " E" (everyone) are stripped into flags. Example: "MCLabel E.RSW" loses M, C
    // and " E", leaving "Label", which finds label.rsw with the flags c, m and E.
    QTest::addColumn<QString>("flags"); // letters: c colour, m Form M, C company, E everyone

    QTest::newRow("exact") << "Type Table.RSW" << "Type Table.RSW" << "";
    QTest::newRow("lower case") << "type table.rsw" << "Type Table.RSW" << "";
    QTest::newRow("no extension") << "Type Table" << "Type Table.RSW" << "";
    QTest::newRow("underscores") << "TYPE_TABLE.RSW" << "Type Table.RSW" << "";
    QTest::newRow("no blanks") << "TypeTable.rsw" << "Type Table.RSW" << "";
    QTest::newRow("file in lower case") << "Label.RSW" << "label.rsw" << "";
    QTest::newRow("colour") << "CType Table.RSW" << "Type Table.RSW" << "c";
    QTest::newRow("company suffix") << "Type Table C.RSW" << "Type Table.RSW" << "C";
    QTest::newRow("colour everyone") << "CType Table E.RSW" << "Type Table.RSW" << "cE";
    QTest::newRow("form M") << "MLabel.RSW" << "label.rsw" << "m";
    QTest::newRow("form M colour everyone") << "MCLabel E.RSW" << "label.rsw" << "cmE";
    QTest::newRow("colour form M") << "CMLabel.RSW" << "label.rsw" << "cm";
    QTest::newRow("M colour roster") << "MCMBTI Results By Last Name.RSW" << "MBTI Results By Last Name.RSW" << "cm";
    QTest::newRow("colour roster company") << "CMBTI Results By Last Name C.RSW" << "MBTI Results By Last Name.RSW" << "cC";
    // "Company Listing.RSW" exists as written, so its leading C is never taken as the colour
    // marker.
    QTest::newRow("name starting with C") << "Company Listing.RSW" << "Company Listing.RSW" << "";
    // CProfile.RSW and Profile.RSW both exist. The exact file wins and no colour flag is set.
    QTest::newRow("own file wins over variant") << "CProfile.RSW" << "CProfile.RSW" << "";
    QTest::newRow("relative folder") << "extra/Handout.RSW" << "extra/handout.RSW" << "";
    QTest::newRow("backslash folder") << "extra\\Handout.RSW" << "extra/handout.RSW" << "";
    // The lookup name carries a blank where the file has an apostrophe. The next rows cover an
    // apostrophe as written, one left out of the file name, and a typographic apostrophe, all
    // finding the same file.
    QTest::newRow("apostrophe as a blank") << "SN Teacher s Dilemma.RSW" << "SN Teacher's Dilemma.RSW" << "";
    QTest::newRow("apostrophe as written") << "sn teacher's dilemma" << "SN Teacher's Dilemma.RSW" << "";
    QTest::newRow("apostrophe left out") << "Temperament Dictating Dos and Don'ts.RSW"
                                         << "Temperament Dictating Dos and Donts.RSW" << "";
    QTest::newRow("typographic apostrophe") << "SN Teacher\u2019s Dilemma" << "SN Teacher's Dilemma.RSW" << "";
    QTest::newRow("missing") << "Nothing Here.RSW" << "" << "";
    QTest::newRow("missing variant") << "MCNothing E.RSW" << "" << "";
    // Stripping the marker from "C.RSW" leaves no name, so nothing is found.
    QTest::newRow("marker alone") << "C.RSW" << "" << "";
}

void TestReportEngine::findDefinition()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QString, flags);
    // A bare environment with none of the delivered definitions. Only the files written below
    // exist, so every expected path is under this Reports folder.
    TestEnv env;
    const QString reports = env.path(QStringLiteral("Reports"));
    for (const char* f : {"Type Table.RSW", "label.rsw", "MBTI Results By Last Name.RSW", "Company Listing.RSW", "Profile.RSW",
                          "CProfile.RSW", "extra/handout.RSW", "notes.txt", "SN Teacher's Dilemma.RSW",
                          "Temperament Dictating Dos and Donts.RSW"})
        writeFile(QDir(reports).filePath(QString::fromUtf8(f)), "from: qryAllData\n");
    // The second folder in the search list holds nothing, so every hit must come from reports. The
    // found path is compared with the file's own spelling on disk, e.g. "label.rsw" for
    // "MLabel.RSW".
    const auto found = Report::findDefinition(name, {reports, env.path(QStringLiteral("second"))});
    if (file.isEmpty()) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->path, QDir(reports).filePath(file));
    QCOMPARE(found->flags.colour, flags.contains(u'c'));
    QCOMPARE(found->flags.formM, flags.contains(u'm'));
    QCOMPARE(found->flags.company, flags.contains(u'C'));
    QCOMPARE(found->flags.everyone, flags.contains(u'E'));

    // A full path is used as it stands, matched without regard to case.
    const auto absolute = Report::findDefinition(QDir(reports).filePath(name.toUpper()), {env.path(QStringLiteral("elsewhere"))});
    QVERIFY(absolute);
    QCOMPARE(absolute->path, found->path);
}

void TestReportEngine::missingDefinition()
{
    World w;
    auto e = w.engine(2);
    // Removes the delivered Label.RSW from the World's Reports folder, so "MLabel E.RSW" finds
    // nothing even after its markers are stripped.
    QFile::remove(QDir(w.reports).filePath(QStringLiteral("Label.RSW")));
    e->setReportFile(QStringLiteral("MLabel E.RSW"));
    e->setRunAction(1);
    // The message quotes the name exactly as asked for, markers and suffix included, and names the
    // one folder searched, because the report folder and the second folder are the same here.
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The report definition \"MLabel E.RSW\" is not installed. The program looked for it in the folder \"%1\".")
                             .arg(w.reports)});
    QCOMPARE(w.env.ui->boxes[0].title, QString()); // the program's title
    // A missing definition stops the run before the data source is resolved; the empty resolved
    // list at 378 shows this.
    QVERIFY(!e->lastRunWrote());
    QVERIFY(w.resolved.isEmpty());

    // A report folder apart from the second folder names both.
    w.env.ui->boxes.clear();
    // Now the report folder differs from the second folder, so the message names both, the report
    // folder first.
    e->setReportFolder(w.env.path(QStringLiteral("other")));
    e->setReportFile(QStringLiteral("Nothing.RSW"));
    e->setRunAction(1);
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The report definition \"Nothing.RSW\" is not installed. The program looked for it in the folder \"%1\" and \"%2\".")
                             .arg(w.env.path(QStringLiteral("other")), w.reports)});

    // A full path names its own folder.
    w.env.ui->boxes.clear();
    // For a full path, the message names the file with its extension written as ".RSW" ("Gone.RSW"
    // for "Gone.rsw") and names that path's own folder, not the configured ones.
    e->setReportFile(w.env.path(QStringLiteral("elsewhere/Gone.rsw")));
    e->setRunAction(1);
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The report definition \"Gone.RSW\" is not installed. The program looked for it in the folder \"%1\".")
                             .arg(w.env.path(QStringLiteral("elsewhere")))});
    QVERIFY(!e->lastRunWrote());
    QCOMPARE(e->lastOutcome(), RSReport::Outcome::Missing);

    // With the batch switch on, what is missing is noted, once each, not told.
    w.env.ui->boxes.clear();
    // With gathering on, each missing definition is recorded once in missingContent instead of
    // shown in a box. Gone.rsw is asked for twice but recorded once, and Nothing.RSW is added
    // once, giving two entries in the order first met.
    e->setGatherMissing(true);
    e->setRunAction(1);
    e->setRunAction(1);
    e->setReportFile(QStringLiteral("Nothing.RSW"));
    e->setRunAction(1);
    QCOMPARE(w.env.ui->texts(), QStringList{});
    QCOMPARE(e->lastOutcome(), RSReport::Outcome::Missing);
    QCOMPARE(e->missingContent().size(), 2);
    QVERIFY(e->missingContent()[0].startsWith(QStringLiteral("The report definition \"Gone.RSW\" is not installed.")));
    QVERIFY(e->missingContent()[1].startsWith(QStringLiteral("The report definition \"Nothing.RSW\" is not installed.")));
}

void TestReportEngine::recordFilterParser_data()
{
    // The accepted shapes are: "MBTI.PartID=" or "MBTI.GroupID=" with an integer;
    // "CompanyG.Company=" with a single-quoted text in which '' stands for one quote; "PrintGroup
    // = .T." or "PrintIndividual = .T."; and the empty filter. Anything else is refused with a
    // reason.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("person") << "MBTI.PartID= 12" << true << "MBTI.PartID" << QVariant(12);
    QTest::newRow("person negative") << "MBTI.PartID=-3" << true << "MBTI.PartID" << QVariant(-3);
    QTest::newRow("person large") << "MBTI.PartID= 40000" << true << "MBTI.PartID" << QVariant(40000);
    QTest::newRow("group") << "MBTI.GroupID= 3" << true << "MBTI.GroupID" << QVariant(3);
    QTest::newRow("company") << "CompanyG.Company='Acme Corp'" << true << "CompanyG.Company" << QVariant(QStringLiteral("Acme Corp"));
    QTest::newRow("company with quote") << "CompanyG.Company='O''Brien & Sons'" << true << "CompanyG.Company" << QVariant(QStringLiteral("O'Brien & Sons"));
    // The doubled quotes unescape into the single value x' OR '1'='1, so the whole text becomes
    // one compared value instead of extra conditions.
    QTest::newRow("company injection stays data") << "CompanyG.Company='x'' OR ''1''=''1'" << true << "CompanyG.Company" << QVariant(QStringLiteral("x' OR '1'='1"));
    QTest::newRow("chosen groups") << "PrintGroup = .T." << true << "PrintGroup" << QVariant();
    QTest::newRow("chosen people") << "PrintIndividual = .T." << true << "PrintIndividual" << QVariant();
    // The empty filter is accepted and selects everyone, with no conditions.
    QTest::newRow("empty") << "" << true << "" << QVariant();

    // Here the quotes are not doubled, so text follows the closing quote and the filter is
    // refused.
    QTest::newRow("undoubled quote") << "CompanyG.Company='x' OR '1'='1'" << false << "" << QVariant();
    QTest::newRow("number with OR") << "MBTI.PartID= 12 OR 1=1" << false << "" << QVariant();
    QTest::newRow("second statement") << "MBTI.PartID=12; DROP TABLE MBTI" << false << "" << QVariant();
    QTest::newRow("other column") << "LAST_NAME='Smith'" << false << "" << QVariant();
    QTest::newRow("false tick") << "PrintGroup = .F." << false << "" << QVariant();
    QTest::newRow("quoted number") << "MBTI.PartID='12'" << false << "" << QVariant();
    // 99999999999 is above the largest 32-bit int, 2147483647, and is refused instead of wrapping
    // to another id.
    QTest::newRow("number too large") << "MBTI.PartID= 99999999999" << false << "" << QVariant();
    QTest::newRow("comment") << "MBTI.PartID= 12 --" << false << "" << QVariant();
}

void TestReportEngine::recordFilterParser()
{
    QFETCH(QString, filter);
    QFETCH(bool, accepted);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QString why;
    // why is filled only on refusal; the check at 451 demands that every refusal gives a reason.
    const auto sel = Report::parseRecordFilter(filter, &why);
    QCOMPARE(bool(sel), accepted);
    if (!accepted) {
        QVERIFY(!why.isEmpty());
        return;
    }
    if (column.isEmpty()) {
        QVERIFY(sel->conditions.isEmpty());
        return;
    }
    QCOMPARE(sel->conditions.size(), 1);
    const Condition& c = sel->conditions[0];
    // Rebuilds "alias.column", or the bare column when there is no alias, so one text column can
    // describe both "MBTI.PartID" and "PrintGroup".
    const QString col = c.column.alias.isEmpty() ? c.column.column : c.column.alias + u'.' + c.column.column;
    QCOMPARE(col, column);
    // An invalid QVariant in the row stands for the tick filters, which must parse as IsTrue with
    // no value. Every other accepted row must parse as Equal.
    QCOMPARE(c.op, value.isValid() ? Condition::Op::Equal : Condition::Op::IsTrue);
    QCOMPARE(c.value, value);
}

void TestReportEngine::recordFilterRuns_data()
{
    QTest::addColumn<int>("filterKind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("people");

    // The six sample people in roster order, by last name and then first name. Every expected list
    // below keeps this order.
    const QStringList everyone = {"Bob Adams", "Carla Brown", "Dan Brown", "Eve O'Neil", "Finn Young", "Anna Zimmer"};
    QTest::newRow("everyone") << 0 << "" << everyone;
    QTest::newRow("kind 0 ignores the filter") << 0 << "MBTI.PartID= 2" << everyone;
    QTest::newRow("kind 2 empty filter") << 2 << "" << everyone;
    // PartID 2 is Bob Adams in the sample data. The fieldWidthBounded checks use the same id to
    // get exactly one detail line.
    QTest::newRow("one person") << 2 << "MBTI.PartID= 2" << QStringList{"Bob Adams"};
    QTest::newRow("no such person") << 2 << "MBTI.PartID=-2" << QStringList{};
    QTest::newRow("one group") << 2 << "MBTI.GroupID= 2" << QStringList{"Carla Brown", "Dan Brown"};
    QTest::newRow("company") << 2 << "CompanyG.Company='Acme Corp'" << QStringList{"Bob Adams", "Carla Brown", "Dan Brown", "Anna Zimmer"};
    // Company matching ignores letter case, but "Ácme Corp" in the next row matches nobody:
    // accented letters are not folded for this filter.
    QTest::newRow("company any case") << 2 << "CompanyG.Company='ACME corp'" << QStringList{"Bob Adams", "Carla Brown", "Dan Brown", "Anna Zimmer"};
    QTest::newRow("company in other letters") << 2 << "CompanyG.Company='Ácme Corp'" << QStringList{};
    QTest::newRow("company with quote") << 2 << "CompanyG.Company='O''Brien & Sons'" << QStringList{"Eve O'Neil", "Finn Young"};
    // The unescaped value is compared as a company name, so it selects nobody instead of everyone.
    QTest::newRow("company injection") << 2 << "CompanyG.Company='x'' OR ''1''=''1'" << QStringList{};
    // These two rows select by the sample data's PrintGroup and PrintIndividual flags, not by any
    // id.
    QTest::newRow("chosen groups") << 2 << "PrintGroup = .T." << QStringList{"Bob Adams", "Anna Zimmer"};
    QTest::newRow("chosen people") << 2 << "PrintIndividual = .T." << QStringList{"Bob Adams", "Dan Brown"};
}

void TestReportEngine::recordFilterRuns()
{
    QFETCH(int, filterKind);
    QFETCH(QString, filter);
    QFETCH(QStringList, people);
    World w;
    auto e = w.engine();
    e->setFilterKind(filterKind);
    e->setRecordFilter(filter);
    // Runs the roster definition through the text path. Both the names and the count line are
    // checked, so a filter applied to one but not the other would fail.
    const QString text = w.runText(*e, QStringLiteral("MBTI Results By Last Name"));
    QCOMPARE(w.env.ui->texts(), QStringList{});
    QCOMPARE(rosterNames(text), people);
    // The footer count must equal the number of detail lines found; an empty selection gives
    // "Number of people: 0".
    QVERIFY(text.contains(QStringLiteral("Number of people: %1\n").arg(people.size())));
}

void TestReportEngine::refusedFilterRunsNothing()
{
    World w;
    auto e = w.engine();
    e->setFilterKind(2);
    // A filter of none of the accepted shapes. The run must stop before anything is written or
    // resolved.
    e->setRecordFilter(QStringLiteral("CompanyG.Company='x' OR '1'='1'"));
    QVERIFY(w.runText(*e, QStringLiteral("Type Table")).isNull());
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The record filter \"CompanyG.Company='x' OR '1'='1'\" cannot be used (it is not one of the filters "
                                        "the program builds), so the report \"Type Table\" was not run.")});
    // No output file is created, and the resolver was never called (514). The filter is therefore
    // checked before the data source is resolved.
    QVERIFY(!QFile::exists(QDir(RSReport::textOutputFolder()).filePath(QStringLiteral("ZiviRez Text Output.txt"))));
    QVERIFY(w.resolved.isEmpty());

    // An unknown filter kind is refused too.
    w.env.ui->boxes.clear();
    // Only kinds 0, 2 and 3 appear in accepted runs in this file; kind 1 is refused with its own
    // message.
    e->setFilterKind(1);
    QVERIFY(w.runText(*e, QStringLiteral("Type Table")).isNull());
    QCOMPARE(w.env.ui->texts(), QStringList{QStringLiteral("The filter kind 1 is not known, so the report \"Type Table\" was not run.")});
}

void TestReportEngine::definitionsToText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("expected");

    // The exact text output. Every percentage is a count out of N = 6 with one decimal: 1/6 gives
    // 16.7%, 2/6 gives 33.3%, 3/6 gives 50.0% and 4/6 gives 66.7%. The " E" suffix in the name
    // leaves the output the same as plain "Type Table".
    QTest::newRow("Type Table") << "Type Table E" << QStringList{"Title=Spring Workshop", "WhoAmI=Pat Trainer"} << QStringLiteral(
        "                                   Type Table\n"
        "                                Spring Workshop\n"
        "                            Prepared by Pat Trainer\n"
        "\n"
        "                                     N = 6\n"
        "+------------------+------------------+------------------+------------------+\n"
        "| ISTJ             | ISFJ             | INFJ             | INTJ             |\n"
        "| N = 1            | N = 0            | N = 1            | N = 0            |\n"
        "| 16.7%            | 0.0%             | 16.7%            | 0.0%             |\n"
        "+------------------+------------------+------------------+------------------+\n"
        "| ISTP             | ISFP             | INFP             | INTP             |\n"
        "| N = 0            | N = 0            | N = 0            | N = 1            |\n"
        "| 0.0%             | 0.0%             | 0.0%             | 16.7%            |\n"
        "+------------------+------------------+------------------+------------------+\n"
        "| ESTP             | ESFP             | ENFP             | ENTP             |\n"
        "| N = 0            | N = 0            | N = 1            | N = 0            |\n"
        "| 0.0%             | 0.0%             | 16.7%            | 0.0%             |\n"
        "+------------------+------------------+------------------+------------------+\n"
        "| ESTJ             | ESFJ             | ENFJ             | ENTJ             |\n"
        "| N = 1            | N = 0            | N = 0            | N = 1            |\n"
        "| 16.7%            | 0.0%             | 0.0%             | 16.7%            |\n"
        "+------------------+------------------+------------------+------------------+\n"
        "\n"
        "Preference       Number  Percent        Preference       Number  Percent\n"
        "Extraversion  E        3    50.0%        Introversion  I        3    50.0%\n"
        "Sensing       S        2    33.3%        Intuition     N        4    66.7%\n"
        "Thinking      T        4    66.7%        Feeling       F        2    33.3%\n"
        "Judging       J        4    66.7%        Perceiving    P        2    33.3%\n"
        "\n"
        "Gender           Number  Percent\n"
        "Male          M        3    50.0%\n"
        "Female        F        3    50.0%\n");

    // An empty expected text marks this row; the slot then checks only that the two variable lines
    // are left out.
    QTest::newRow("Type Table without variables") << "Type Table" << QStringList{} << QString();

    // A cut-off left from another report of the batch marks nothing here.
    QTest::newRow("MBTI Results By Last Name, cut-off not its own") << "MBTI Results By Last Name" << QStringList{"CutOff=25"} << QStringLiteral(
        "                                           MBTI Results By Last Name\n"
        "\n"
        "Last Name            First Name      Type  E/I   S/N   T/F   J/P    Incons.  EI  SN  TF  JP  Company / Group\n"
        "\n"
        "Adams                Bob             ISTJ  I 31  S 25  T 19  J 27             0   0   0   0  Acme Corp / Managers\n"
        "Brown                Carla           ESTJ  E  5  S 11  T  3  J 41             1   0   2   0  Acme Corp / Sales\n"
        "Brown                Dan             INTP  I  9  N 21  T 13  P 15             0   0   0   0  Acme Corp / Sales\n"
        "O'Neil               Eve             INFJ  I 17  N 33  F 25  J 11             0   0   0   0  O'Brien & Sons / Board\n"
        "Young                Finn            ENTJ  E 13  N  1  T 29  J  5             0   0   0   0  O'Brien & Sons / Board\n"
        "Zimmer               Anna            ENFP  E 21  N 15  F  9  P  7             0   1   0   2  Acme Corp / Managers\n"
        "\n"
        "Number of people: 6\n");

    // With the M marker the title gains "(Form M)", and the Title variable adds a centred line
    // beneath it. The rows are the same six people as the plain roster.
    QTest::newRow("MBTI Results By Last Name, Form M, everyone") << "MMBTI Results By Last Name E" << QStringList{"Title=All of Us"} << QStringLiteral(
        "                                       MBTI Results By Last Name (Form M)\n"
        "                                                   All of Us\n"
        "\n"
        "Last Name            First Name      Type  E/I   S/N   T/F   J/P    Incons.  EI  SN  TF  JP  Company / Group\n"
        "\n"
        "Adams                Bob             ISTJ  I 31  S 25  T 19  J 27             0   0   0   0  Acme Corp / Managers\n"
        "Brown                Carla           ESTJ  E  5  S 11  T  3  J 41             1   0   2   0  Acme Corp / Sales\n"
        "Brown                Dan             INTP  I  9  N 21  T 13  P 15             0   0   0   0  Acme Corp / Sales\n"
        "O'Neil               Eve             INFJ  I 17  N 33  F 25  J 11             0   0   0   0  O'Brien & Sons / Board\n"
        "Young                Finn            ENTJ  E 13  N  1  T 29  J  5             0   0   0   0  O'Brien & Sons / Board\n"
        "Zimmer               Anna            ENFP  E 21  N 15  F  9  P  7             0   1   0   2  Acme Corp / Managers\n"
        "\n"
        "Number of people: 6\n");

    // The title appears twice: once as the definition's title and once from the Title variable.
    // Groups are listed under their company with form letter, group number and people count.
    QTest::newRow("Company Listing") << "Company Listing" << QStringList{"Title=Company Listing"} << QStringLiteral(
        "                                   Company Listing\n"
        "                                   Company Listing\n"
        "\n"
        "Company/Organization           Group                           Form  Group No.  People\n"
        "\n"
        "Acme Corp\n"
        "                               Managers                        G             1       2\n"
        "                               Sales                           G             2       2\n"
        "\n"
        "O'Brien & Sons\n"
        "                               Board                           M             3       2\n"
        "\n"
        "Number of groups: 3\n");

    // Three labels across per row of labels, each label five lines high followed by a blank line,
    // in roster order.
    QTest::newRow("Label, Form M") << "MLabel" << QStringList{} << QStringLiteral(
        "Bob Adams                   Carla Brown                 Dan Brown\n"
        "Acme Corp                   Acme Corp                   Acme Corp\n"
        "Managers                    Sales                       Sales\n"
        "ISTJ  I31 S25 T19 J27       ESTJ  E5 S11 T3 J41         INTP  I9 N21 T13 P15\n"
        "Form M                      Form M                      Form M\n"
        "\n"
        "Eve O'Neil                  Finn Young                  Anna Zimmer\n"
        "O'Brien & Sons              O'Brien & Sons              Acme Corp\n"
        "Board                       Board                       Managers\n"
        "INFJ  I17 N33 F25 J11       ENTJ  E13 N1 T29 J5         ENFP  E21 N15 F9 P7\n"
        "Form M                      Form M                      Form M\n"
        "\n");
}

void TestReportEngine::definitionsToText()
{
    QFETCH(QString, name);
    QFETCH(QStringList, variables);
    QFETCH(QString, expected);
    World w;
    auto e = w.engine();
    // Variables are set in list order into slots 0, 1, and so on; rows without variables leave
    // every slot empty.
    for (int i = 0; i < variables.size(); ++i)
        e->setReportVariables(i, variables[i]);
    const QString text = w.runText(*e, name);
    QCOMPARE(w.env.ui->texts(), QStringList{});
    // The output goes to the data folder set by World, under the fixed name runText supplies.
    QCOMPARE(e->lastOutputPath(), QDir(w.env.path(QStringLiteral("data"))).filePath(QStringLiteral("ZiviRez Text Output.txt")));
    if (expected.isEmpty()) {
        // Without the variables, their lines are left out.
        QVERIFY(text.startsWith(QStringLiteral("                                   Type Table\n\n                                     N = 6\n")));
        return;
    }
    QCOMPARE(text, expected);
}

void TestReportEngine::definitionsToPdf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("people");
    QTest::addColumn<int>("minPages");
    // minPages is a lower bound, because page counts depend on fonts and paper. Only the label row
    // is checked exactly (674).
    QTest::newRow("Type Table") << "Type Table" << 6 << 1;
    QTest::newRow("Type Table colour") << "CType Table E" << 6 << 1;
    QTest::newRow("roster") << "MBTI Results By Last Name" << 6 << 1;
    // 300 people are generated to force a multi-page roster in colour, Form M and everyone mode
    // together.
    QTest::newRow("roster colour Form M, many pages") << "MCMBTI Results By Last Name E" << 300 << 5;
    QTest::newRow("Company Listing") << "Company Listing" << 6 << 1;
    QTest::newRow("Label, two pages") << "Label" << 31 << 2;
}

void TestReportEngine::definitionsToPdf()
{
    QFETCH(QString, name);
    QFETCH(int, people);
    QFETCH(int, minPages);
    World w;
    // More than the six sample people means the data file is rebuilt with generated rows in group
    // 1 before printing.
    if (people > 6)
        QVERIFY(ReportFixture::createLargeDataFile(w.dataFile, 1, people));
    const QString pdf = w.env.path(QStringLiteral("out.pdf"));
    // The printer path writes no base name.
    auto e = w.printToPdf(name + QStringLiteral(".RSW"), pdf, [](RSReport& r) { r.setPrinterChoice(QStringLiteral("DEFAULT")); });
    QCOMPARE(w.env.ui->texts(), QStringList{});
    QVERIFY(e->lastRunWrote());
    const int pages = pdfPages(pdf);
    // QVERIFY2 reports the actual page count when it is too low.
    QVERIFY2(pages >= minPages, qPrintable(QString::number(pages)));
    if (minPages == 2)
        QCOMPARE(pages, 2); // 31 labels, 30 to a page
}

// On a page the width's characters fill the line, title centred over it,
// and a line longer than the width is not cut at the page's edge.
void TestReportEngine::pagesFillTheirWidth()
{
    World w;
    // A 40-character width with a 59-character summary line ("FIRST", 50 dots, "LAST") checks how
    // a line longer than the width is laid out. The title band prints the word TITLE centred.
    writeFile(QDir(w.reports).filePath(QStringLiteral("Wide.RSW")),
              "report: Wide\n"
              "from: qryAllData as MBTI\n"
              "sort: LAST_NAME, FIRST_NAME, PartID\n"
              "width: 40\n"
              "[report title]\n"
              "large center | TITLE\n"
              "[detail]\n"
              "| {LAST_NAME,-12}{FIRST_NAME,-12}\n"
              "[summary]\n"
              "| FIRST" + QByteArray(50, '.') + "LAST\n");
    const QString pdf = w.env.path(QStringLiteral("wide.pdf"));
    auto e = w.printToPdf(QStringLiteral("Wide.RSW"), pdf, [](RSReport& r) { r.setPrinterChoice(QStringLiteral("DEFAULT")); });
    QVERIFY(e->lastRunWrote());

    QPdfDocument doc;
    QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
    // Widths from QPdfDocument are in points, the same unit as the selection rectangles used
    // below.
    const double pageWidth = doc.pagePointSize(0).width();
    const QString text = doc.getAllText(0).text();
    // Finds the first occurrence of a word in page 0's text and returns its bounding rectangle. A
    // missing word gives an empty QRectF, which fails the check at 706.
    const auto box = [&](const QString& word) {
        const int at = int(text.indexOf(word));
        return at < 0 ? QRectF() : doc.getSelectionAtIndex(0, at, int(word.size())).boundingRectangle();
    };
    const QRectF first = box(QStringLiteral("FIRST")), last = box(QStringLiteral("LAST")), title = box(QStringLiteral("TITLE"));
    QVERIFY(!first.isEmpty() && !last.isEmpty() && !title.isEmpty());
    // The longest line, 59 characters, runs across the page and ends on it.
    QVERIFY2(last.right() <= pageWidth, qPrintable(QString::number(last.right())));
    // The 59-character line must span more than 80% of the page width, so the characters are not
    // drawn small and bunched at one side.
    QVERIFY2(last.right() - first.left() > 0.8 * pageWidth, qPrintable(QString::number(last.right() - first.left())));
    // The title sits in the middle of the line.
    QVERIFY(qAbs(title.center().x() - (first.left() + last.right()) / 2) < 0.03 * pageWidth);
}

// A row's detail lines are never parted by a page break on paper.
void TestReportEngine::rowLinesStayOnOnePage()
{
    World w;
    // Forty generated people and a seven-line detail block make a document of more than two pages,
    // so page breaks must fall somewhere.
    QVERIFY(ReportFixture::createLargeDataFile(w.dataFile, 1, 40));
    // Every row's block starts with "BEGIN<id>;" and ends with "END<id>;". The semicolon ends each
    // id, so digits from a neighbouring line cannot run into it if text extraction joins lines.
    writeFile(QDir(w.reports).filePath(QStringLiteral("Blocks.RSW")),
              "report: Blocks\n"
              "from: qryAllData as MBTI\n"
              "sort: PartID\n"
              "[detail]\n"
              "| BEGIN{PartID};\n"
              "| {LAST_NAME}\n"
              "| {FIRST_NAME}\n"
              "| {EI} {SN}\n"
              "| {TF} {JP}\n"
              "| {EISCORE}\n"
              "| END{PartID};\n");
    const QString pdf = w.env.path(QStringLiteral("blocks.pdf"));
    auto e = w.printToPdf(QStringLiteral("Blocks.RSW"), pdf, [](RSReport& r) { r.setPrinterChoice(QStringLiteral("DEFAULT")); });
    QVERIFY(e->lastRunWrote());

    QPdfDocument doc;
    QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
    // Fewer than three pages would leave too few page breaks for the block check to mean anything.
    QVERIFY(doc.pageCount() > 2);
    static const QRegularExpression marks(QStringLiteral(R"((BEGIN|END)(\d+);)"));
    int rows = 0;
    for (int page = 0; page < doc.pageCount(); ++page) {
        QStringList begun, ended;
        auto it = marks.globalMatch(doc.getAllText(page).text());
        while (it.hasNext()) {
            const auto m = it.next();
            (m.captured(1) == QLatin1String("BEGIN") ? begun : ended) << m.captured(2);
        }
        // Every page must hold at least one block; a page with no BEGIN would mean an empty page
        // or a block split across pages.
        QVERIFY(!begun.isEmpty());
        // Per page, the ids that begin and end must be the same list in the same order. A block
        // whose BEGIN sits on one page and its END on the next fails here.
        QCOMPARE(ended, begun);
        rows += int(begun.size());
    }
    // Summing the blocks over all pages must give exactly 40, so no row is lost or printed twice.
    QCOMPARE(rows, 40);
}

void TestReportEngine::copiesAndPrinterChoice()
{
    World w;
    const QString pdf = w.env.path(QStringLiteral("copies.pdf"));
    // With a copy count of 3, the one-page Type Table gives three page objects in the PDF.
    auto e = w.printToPdf(QStringLiteral("Type Table.RSW"), pdf, [](RSReport& r) { r.setCopyCount(3); });
    QPrinter& printer = Printing::systemPrinter();
    QCOMPARE(pdfPages(pdf), 3);
    QCOMPARE(printer.copyCount(), 1); // the program's printer is left as it was

    // "?" asks; Cancel prints nothing and says nothing.
    int asked = 0;
    // The dialog hook returning false stands for Cancel.
    RSReport::setPrinterDialogHook([&](QPrinter&) { ++asked; return false; });
    e->setPrinterChoice(QStringLiteral("?"));
    e->setCopyCount(1);
    e->setRunAction(1);
    QCOMPARE(asked, 1);
    QVERIFY(!e->lastRunWrote());
    // A cancelled dialog gives the outcome Cancelled, writes nothing and shows no message box.
    QCOMPARE(e->lastOutcome(), RSReport::Outcome::Cancelled);
    QCOMPARE(w.env.ui->texts(), QStringList{});
    // The answer holds for the engine's later printer runs: not asked again,
    // nothing printed.
    e->setRunAction(1);
    QCOMPARE(asked, 1);
    QCOMPARE(e->lastOutcome(), RSReport::Outcome::Cancelled);

    // Choosing print-to-file in the dialog gives a PDF; a second run of the
    // same engine prints there without asking again.
    e = w.engine(2);
    e->setPrinterChoice(QStringLiteral("?"));
    e->setReportFile(QStringLiteral("Type Table.RSW"));
    const QString chosen = w.env.path(QStringLiteral("chosen.pdf"));
    QString docName;
    int chosenTimes = 0;
    // The hook stands for the user choosing print-to-file. It switches the dialog's printer to PDF
    // and records the document name the engine set before asking.
    RSReport::setPrinterDialogHook([&](QPrinter& p) {
        ++chosenTimes;
        docName = p.docName();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(chosen);
        return true;
    });
    e->setRunAction(1);
    QVERIFY(e->lastRunWrote());
    // The printer's document name is the report file without ".RSW".
    QCOMPARE(docName, QStringLiteral("Type Table"));
    QCOMPARE(pdfPages(chosen), 1);
    // The file is removed before the second run. Its return at 802 proves the second run printed
    // again to the same chosen file without calling the hook a second time (chosenTimes stays 1).
    QFile::remove(chosen);
    e->setRunAction(1);
    QCOMPARE(e->lastOutcome(), RSReport::Outcome::Written);
    QCOMPARE(chosenTimes, 1);
    QCOMPARE(pdfPages(chosen), 1);
}

void TestReportEngine::previewThroughHook()
{
    World w;
    QString title;
    int pages = 0;
    const QString pdf = w.env.path(QStringLiteral("preview.pdf"));
    // The preview hook receives the prepared printer, the window title and a paint callback.
    // Nothing is drawn unless the hook calls paint itself, which here renders into a PDF so the
    // pages can be counted.
    RSReport::setPreviewHook([&](QPrinter& printer, const QString& t, const std::function<void(QPrinter*)>& paint) {
        title = t;
        // The roster definition is expected to set landscape orientation on the printer before the
        // preview is called.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        paint(&printer);
        pages = pdfPages(pdf);
    });
    // Destination 1 sends the run to the preview hook instead of to the printer or a file.
    auto e = w.engine(1);
    e->setReportFile(QStringLiteral("CMBTI Results By Last Name"));
    e->setReportBaseName(e->ReportFile());
    e->setReportFile(e->ReportFile() + QStringLiteral(".RSW"));
    e->setRunAction(1);
    QCOMPARE(w.env.ui->texts(), QStringList{});
    QCOMPARE(title, QStringLiteral("MBTI Results By Last Name")); // the report's title, without the colour marker
    QCOMPARE(pages, 1);
}

void TestReportEngine::runAfterRelinkReadsNewFile()
{
    World w;
    auto e = w.engine();
    // The first run reads the six sample people.
    QCOMPARE(rosterNames(w.runText(*e, QStringLiteral("MBTI Results By Last Name"))).size(), 6);
    const QString other = w.env.path(QStringLiteral("other.mdb"));
    // A second data file with one group and one person, Gil Stone.
    QVERIFY(ReportFixture::createDataFile(other, {{7, QStringLiteral("Globex"), QStringLiteral("Team"), 0, QStringLiteral("G")}},
                                          {{1, 7, QStringLiteral("Gil"), QStringLiteral("Stone"), QStringLiteral("M"), QStringLiteral("ISFP"),
                                            {3, 5, 7, 9}, {0, 0, 0, 0}, QStringLiteral("G"), 0}}));
    // Only the World's member changes. The engine keeps its properties and still gets the new
    // file, because the resolver opens whatever dataFile holds at each run.
    w.dataFile = other; // what a relink does to the data source
    QCOMPARE(rosterNames(w.runText(*e, QStringLiteral("MBTI Results By Last Name"))), QStringList{QStringLiteral("Gil Stone")});
    // Two runs give two resolutions of the same source. The connection is resolved per run, not
    // kept by the engine.
    QCOMPARE(w.resolved, (QStringList{kSource, kSource}));
}

void TestReportEngine::unknownDataSource()
{
    World w;
    auto e = w.engine();
    // The DataSource property overrides the definition's own source. The resolver does not know
    // "Morvane", so the run stops with a message naming both the source and the report.
    e->setDataSource(QStringLiteral("Morvane"));
    QVERIFY(w.runText(*e, QStringLiteral("Type Table")).isNull());
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The data source \"Morvane\" is not known, so the report \"Type Table\" was not run.")});

    // Without a DataSource the definition's own source is used.
    w.env.ui->boxes.clear();
    // An empty DataSource falls back to the source written in the definition, which resolves to
    // kSource here.
    e->setDataSource(QString());
    QVERIFY(!w.runText(*e, QStringLiteral("Type Table")).isNull());
    QCOMPARE(w.resolved.last(), kSource);

    // Before the program installs its data sources, none is known.
    RSReport::setDataSourceResolver({});
    QVERIFY(w.runText(*e, QStringLiteral("Type Table")).isNull());
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The data source \"Velsmark ZiviRez\" is not known, so the report \"Type Table\" was not run.")});
}

void TestReportEngine::queryBuilderKind()
{
    World w;
    auto e = w.engine();
    // Filter kind 3 asks the query builder hook for the selection and leaves the RecordFilter text
    // unused.
    e->setFilterKind(3);
    e->setRecordFilter(QStringLiteral("MBTI.PartID= 2")); // not used by the query builder
    QString askedFor;
    // The hook receives the report's title. Returning a Selection runs the report with it;
    // returning nullopt cancels.
    RSReport::setQueryBuilderHook([&](const QString& title) -> std::optional<Report::Selection> {
        askedFor = title;
        Report::Selection sel;
        // Both conditions must hold by default. Women with an E/I score of at least 17: Carla
        // Brown has 5 and is left out, while Eve O'Neil (17) and Anna Zimmer (21) remain.
        sel.conditions << Condition{{QString(), QStringLiteral("GENDER")}, Condition::Op::Equal, QStringLiteral("F")}
                       << Condition{{QString(), QStringLiteral("EISCORE")}, Condition::Op::GreaterEqual, 17.0};
        return sel;
    });
    QCOMPARE(rosterNames(w.runText(*e, QStringLiteral("MBTI Results By Last Name"))),
             (QStringList{QStringLiteral("Eve O'Neil"), QStringLiteral("Anna Zimmer")}));
    QCOMPARE(askedFor, QStringLiteral("MBTI Results By Last Name"));

    // Any of the conditions.
    RSReport::setQueryBuilderHook([&](const QString&) -> std::optional<Report::Selection> {
        Report::Selection sel;
        // matchAll false joins the conditions with OR. A last name beginning with "b" in any case
        // gives both Browns, and a first name containing "inn" gives Finn Young.
        sel.matchAll = false;
        sel.conditions << Condition{{QString(), QStringLiteral("LAST_NAME")}, Condition::Op::BeginsWith, QStringLiteral("b")}
                       << Condition{{QString(), QStringLiteral("FIRST_NAME")}, Condition::Op::Contains, QStringLiteral("inn")};
        return sel;
    });
    QCOMPARE(rosterNames(w.runText(*e, QStringLiteral("MBTI Results By Last Name"))),
             (QStringList{QStringLiteral("Carla Brown"), QStringLiteral("Dan Brown"), QStringLiteral("Finn Young")}));

    // Cancel ends the run without a word.
    RSReport::setQueryBuilderHook([](const QString&) { return std::optional<Report::Selection>(); });
    QVERIFY(w.runText(*e, QStringLiteral("MBTI Results By Last Name")).isNull());
    QCOMPARE(w.env.ui->texts(), QStringList{});
}

void TestReportEngine::queryBuilderDialog()
{
    World w;
    QueryBuilderDialog dlg(QStringLiteral("Type Table"));
    // The window opens with one empty condition row.
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Select People"));
    QCOMPARE(dlg.conditionCount(), 1);

    // OK with nothing typed asks for a value and stays open.
    dlg.show();
    // OK with no value typed shows a message box and keeps the dialog open instead of accepting.
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    QCOMPARE(w.env.ui->texts(), QStringList{QStringLiteral("Type a value for at least one condition, or press Cancel.")});
    QVERIFY(dlg.isVisible());

    // A score needs a number.
    dlg.setCondition(0, QStringLiteral("E/I Score"), Condition::Op::Greater, QStringLiteral("ten"));
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    QCOMPARE(w.env.ui->texts().last(), QStringLiteral("\"E/I Score\" needs a number."));

    dlg.setCondition(0, QStringLiteral("E/I Score"), Condition::Op::Greater, QStringLiteral("10"));
    // cmdAdd adds a second row. Its widgets carry the row index in their object names (cboField1,
    // txtValue1), which lets the check reach them with findChild.
    QTest::mouseClick(dlg.cmdAdd, Qt::LeftButton);
    QCOMPARE(dlg.conditionCount(), 2);
    dlg.findChild<QComboBox*>(QStringLiteral("cboField1"))->setCurrentText(QStringLiteral("Last Name"));
    dlg.findChild<QLineEdit*>(QStringLiteral("txtValue1"))->setText(QStringLiteral("x' OR '1'='1"));
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    // Accepted only now that both rows hold values the dialog can take.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const Report::Selection sel = dlg.selection();
    QVERIFY(sel.matchAll);
    QCOMPARE(sel.conditions.size(), 2);
    QCOMPARE(sel.conditions[0].column.column, QStringLiteral("EISCORE"));
    QCOMPARE(sel.conditions[0].op, Condition::Op::Greater);
    // A score value is stored as a double, 10.0, not as the typed text.
    QCOMPARE(sel.conditions[0].value, QVariant(10.0));
    // A text value is kept verbatim, quotes included, as one compared value.
    QCOMPARE(sel.conditions[1].value, QVariant(QStringLiteral("x' OR '1'='1")));

    // Run with that selection: the quote stays data and matches nobody.
    RSReport::setQueryBuilderHook([&](const QString&) { return std::optional<Report::Selection>(sel); });
    auto e = w.engine();
    e->setFilterKind(3);
    const QString text = w.runText(*e, QStringLiteral("MBTI Results By Last Name"));
    QVERIFY(text.contains(QStringLiteral("Number of people: 0\n")));
}

namespace {

// The roster of the people the query builder picks, with one condition
// typed into it and OK pressed.
QString rosterOfQueryBuilder(World& w, const QString& field, Condition::Op op, const QString& typed)
{
    // The hook captures by value so that it still holds field, op and typed after this helper
    // returns. Each run builds a real dialog with the report's title, fills condition row 0 and
    // clicks OK.
    RSReport::setQueryBuilderHook([=](const QString& title) -> std::optional<Report::Selection> {
        QueryBuilderDialog dlg(title);
        dlg.show();
        dlg.setCondition(0, field, op, typed);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        // A refused value keeps the dialog open and its result is not Accepted. That becomes
        // nullopt, which cancels the run without a message.
        if (dlg.result() != QDialog::Accepted)
            return std::nullopt;
        return dlg.selection();
    });
    auto e = w.engine();
    // Kind 3 sends the run through the query builder hook installed above.
    e->setFilterKind(3);
    return w.runText(*e, QStringLiteral("MBTI Results By Last Name"));
}

// Sets the days people took the instrument and were born, by PartID.
void setDates(const QString& dataFile, const QList<QVariantList>& dates)
{
    {
        QSqlDatabase db = ReportFixture::open(QStringLiteral("dates"), dataFile);
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("UPDATE MBTI SET TAKE_DATE = ?, BIRTH_DATE = ? WHERE PartID = ?")));
        for (const QVariantList& d : dates) {
            // Values are bound in placeholder order, TAKE_DATE, BIRTH_DATE, then PartID, while
            // each row lists PartID first. A null QVariant stores NULL.
            q.addBindValue(d[1]);
            q.addBindValue(d[2]);
            q.addBindValue(d[0]);
            QVERIFY(q.exec());
            // Exactly one row per PartID must change. A missing id fails here instead of silently
            // leaving the dates unset.
            QCOMPARE(q.numRowsAffected(), 1);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dates"));
}

// The sample people and one more, with the days they took the instrument
// and were born; a time after the day and a text that is no date stand as
// other programs may leave them.
void writeDates(const QString& dataFile)
{
    QList<ReportFixture::Person> people = ReportFixture::samplePeople();
    // A seventh person is added to the sample six so one row can hold texts that are no dates at
    // all.
    people << ReportFixture::Person{7, 3, QStringLiteral("Gus"), QStringLiteral("Hale"), QStringLiteral("M"), QStringLiteral("ESFP"),
                                    {3, 7, 9, 11}, {0, 0, 0, 0}, QStringLiteral("M"), 0};
    QVERIFY(ReportFixture::createDataFile(dataFile, ReportFixture::sampleGroups(), people));
    // Worked counts for queryBuilderDates_data: PartIDs 1 to 3 share one day taken (3 with a time
    // of day), PartID 4 falls a month later, PartID 5 a year earlier, PartID 6 has none and PartID
    // 7 holds a word. For the birth dates, PartIDs 1 and 6 share a day, PartID 5 has none and
    // PartID 7 holds text.
    setDates(dataFile, {
        // PartID, TAKE_DATE, BIRTH_DATE
        {1, QStringLiteral("2026-11-03"), QStringLiteral("1970-05-31")},
        {2, QStringLiteral("2026-11-03"), QStringLiteral("1985-01-15")},
        {3, QStringLiteral("2026-11-03 09:30:00"), QStringLiteral("1999-12-31")},
        {4, QStringLiteral("2026-12-01"), QStringLiteral("2001-02-03")},
        {5, QStringLiteral("2025-11-03"), QVariant()},
        {6, QVariant(), QStringLiteral("1970-05-31")},
        {7, QStringLiteral("unknown"), QStringLiteral("n/a")},
    });
}

// People with names read as the lists sort them (Æ as ae, Ł as L, Ø as O,
// ß as ss), and days taken in the forms files keep them in: the
// program's ISO text, and month/day/year as files made elsewhere hold it.
void writeNames(const QString& dataFile)
{
    // Everyone gets the same gender, type, scores and form, so only names, groups and days differ
    // between the rows.
    const auto person = [](int id, int group, const char* first, const char* last) {
        return ReportFixture::Person{id, group, QString::fromUtf8(first), QString::fromUtf8(last), QStringLiteral("F"),
                                     QStringLiteral("ENFP"), {1, 1, 1, 1}, {0, 0, 0, 0}, QStringLiteral("G"), 0};
    };
    // Group 1's company is written with Ø and group 2's with O. Sorting folds the two together,
    // and the company-and-group row tells them apart by the group name.
    QVERIFY(ReportFixture::createDataFile(
        dataFile,
        {{1, QStringLiteral("Ørsted"), QStringLiteral("Wind"), 0, QStringLiteral("G")},
         {2, QStringLiteral("Orsted"), QStringLiteral("Sea"), 0, QStringLiteral("G")}},
        {person(1, 1, "Émile", "Adams"), person(2, 1, "Åse", "Æbelø"), person(3, 1, "Erik", "Ärlig"),
         person(4, 1, "Bo", "Brown"), person(5, 1, "Lena", "Łukasz"), person(6, 2, "José", "Ñúñez-García"),
         person(7, 2, "Ben", "Nunn"), person(8, 2, "Aoife", "Ó Briain"), person(9, 2, "Eve", "O'Neil"),
         person(10, 2, "Ola", "Ødegaard"), person(11, 2, "Sam", "Straße"), person(12, 2, "Zoe", "Zimmer")}));
    // Days taken are written in three text forms: ISO, month/day/year with leading zeros, and
    // month/day/year without them; one also carries a time. PartIDs 7 to 12 keep no day.
    setDates(dataFile, {
        {1, QStringLiteral("2026-11-03"), QVariant()},
        {2, QStringLiteral("11/03/2026"), QVariant()},
        {3, QStringLiteral("11/03/2026 09:30:00"), QVariant()},
        {4, QStringLiteral("2026-12-01"), QVariant()},
        {5, QStringLiteral("3/7/2026"), QVariant()},
        {6, QStringLiteral("12/01/2025"), QVariant()},
    });
}

} // namespace

void TestReportEngine::queryBuilderDates_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("people");
    using Op = Condition::Op;
    // The counts are the sqlite3 tool's for the same days over the same
    // rows, for instance
    //   SELECT COUNT(*) FROM MBTI WHERE date(TAKE_DATE) < '2026-12-01';
    //   SELECT COUNT(*) FROM MBTI WHERE strftime('%m/%d/%Y', TAKE_DATE) LIKE '11/03%' OR TAKE_DATE LIKE '11/03%';
    const QString taken = QStringLiteral("Date Taken");
    const QString born = QStringLiteral("Birth Date");
    // PartIDs 1, 2 and 3 share this day, one with a time, so the count is 3.
    QTest::newRow("taken = as shown") << taken << int(Op::Equal) << "11/03/2026" << 3;
    QTest::newRow("taken = without leading zeros") << taken << int(Op::Equal) << "11/3/2026" << 3;
    QTest::newRow("taken = year-month-day") << taken << int(Op::Equal) << "2026-11-03" << 3;
    // Only PartIDs 4 and 5 differ from that day. The NULL and the word in PartIDs 6 and 7 meet
    // neither = nor <>, giving 2.
    QTest::newRow("taken <>") << taken << int(Op::NotEqual) << "11/03/2026" << 2;
    // PartIDs 1, 2, 3 and 5 fall before the later day, so 4; with <= in the next row PartID 4 is
    // added, giving 5.
    QTest::newRow("taken <") << taken << int(Op::Less) << "12/01/2026" << 4;
    QTest::newRow("taken <=") << taken << int(Op::LessEqual) << "12/1/2026" << 5;
    QTest::newRow("taken >") << taken << int(Op::Greater) << "11/03/2026" << 1;
    QTest::newRow("taken >= year-month-day") << taken << int(Op::GreaterEqual) << "2026-11-03" << 4;
    QTest::newRow("taken < a year earlier") << taken << int(Op::Less) << "1/1/2026" << 1;
    // Begins-with compares against the day written as month/day/year. PartIDs 1 to 3 and PartID 5,
    // a year earlier on the same month and day, match, so 4.
    QTest::newRow("taken begins with, as shown") << taken << int(Op::BeginsWith) << "11/03" << 4;
    QTest::newRow("taken contains the year") << taken << int(Op::Contains) << "2026" << 4;
    // Year-month prefixes are matched too, so the three rows of that day count, but not PartID 4
    // of the next month.
    QTest::newRow("taken begins with, year-month") << taken << int(Op::BeginsWith) << "2026-11" << 3;
    QTest::newRow("born =") << born << int(Op::Equal) << "05/31/1970" << 2;
    // PartIDs 2, 3 and 4 differ from that birth day. The NULL of PartID 5 and the text of PartID 7
    // are left out, so 3.
    QTest::newRow("born <>") << born << int(Op::NotEqual) << "5/31/1970" << 3;
    // PartIDs 1, 2, 3 and 6 were born before that day, so 4.
    QTest::newRow("born <") << born << int(Op::Less) << "01/01/2000" << 4;
    QTest::newRow("born >= year-month-day") << born << int(Op::GreaterEqual) << "2001-02-03" << 1;
}

// A date typed as the program shows it, or as year-month-day, finds the
// people of that day, before it or after it.
void TestReportEngine::queryBuilderDates()
{
    QFETCH(QString, field);
    QFETCH(int, op);
    QFETCH(QString, typed);
    QFETCH(int, people);
    World w;
    writeDates(w.dataFile);
    // The int row value is cast back to the Condition::Op it was made from.
    const QString text = rosterOfQueryBuilder(w, field, Condition::Op(op), typed);
    QCOMPARE(w.env.ui->texts(), QStringList{});
    // Both the footer count and the number of detail lines must equal the expected count.
    QVERIFY(text.contains(QStringLiteral("Number of people: %1\n").arg(people)));
    QCOMPARE(rosterNames(text).size(), people);
}

void TestReportEngine::queryBuilderNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("people");
    using Op = Condition::Op;
    const QString last = QStringLiteral("Last Name");
    const QString taken = QStringLiteral("Date Taken");
    // Everyone, as the lists show them.
    const QStringList all = {"Émile Adams", "Åse Æbelø", "Erik Ärlig", "Bo Brown", "Lena Łukasz", "José Ñúñez-García",
                             "Ben Nunn", "Aoife Ó Briain", "Eve O'Neil", "Ola Ødegaard", "Sam Straße", "Zoe Zimmer"};
    // from(first, count) takes a run of that list, so each row names a contiguous stretch of the
    // sorted order.
    const auto from = [&](int first, int count) { return all.mid(first, count); };
    QTest::newRow("< B: the A's") << last << int(Op::Less) << "B" << from(0, 3);
    // The comparison ignores case, so "brown" includes Bo Brown and the first four names match.
    QTest::newRow("<= Brown") << last << int(Op::LessEqual) << "brown" << from(0, 4);
    QTest::newRow("< N: A to M") << last << int(Op::Less) << "N" << from(0, 5);
    QTest::newRow(">= N: N to Z") << last << int(Op::GreaterEqual) << "N" << from(5, 7);
    QTest::newRow("> Z") << last << int(Op::Greater) << "Z" << from(11, 1);
    // The names after O'Neil in the list are Ødegaard, Straße and Zimmer, from index 9.
    QTest::newRow("> O'Neil") << last << int(Op::Greater) << "O'Neil" << from(9, 3);
    QTest::newRow("= in small letters") << last << int(Op::Equal) << "ødegaard" << from(9, 1);
    QTest::newRow("= without accents") << last << int(Op::Equal) << "NUNEZ-GARCIA" << from(5, 1);
    QTest::newRow("= ss for ß") << last << int(Op::Equal) << "strasse" << from(10, 1);
    // Everyone but Ødegaard. "Odegaard" equals it once Ø is folded to O.
    QTest::newRow("<>") << last << int(Op::NotEqual) << "Odegaard" << from(0, 9) + from(10, 2);
    QTest::newRow("begins with O") << last << int(Op::BeginsWith) << "O" << from(7, 3);
    QTest::newRow("begins with æ") << last << int(Op::BeginsWith) << "æ" << from(1, 1);
    QTest::newRow("begins with a quote") << last << int(Op::BeginsWith) << "o'" << from(8, 1);
    // "ñe" folds to "ne", found in "Nunez" and in "Neil".
    QTest::newRow("contains ñe") << last << int(Op::Contains) << "ñe" << QStringList{"José Ñúñez-García", "Eve O'Neil"};
    QTest::newRow("contains SS") << last << int(Op::Contains) << "SS" << from(10, 1);
    // The percent sign is taken as a literal character, not as a wildcard, so nobody matches.
    QTest::newRow("contains a wildcard") << last << int(Op::Contains) << "%" << QStringList{};
    QTest::newRow("first name begins with E") << "First Name" << int(Op::BeginsWith) << "e"
                                              << QStringList{"Émile Adams", "Erik Ärlig", "Eve O'Neil"};
    // The company and group are compared as one text, "Company - Group". Ørsted and Orsted both
    // fold to "orsted", and "- s" picks group 2 (Sea), which holds everyone from index 5 on.
    QTest::newRow("company and group") << "Company/Organization and Group" << int(Op::BeginsWith) << "orsted - s"
                                       << from(5, 7);
    // Days stored as month/day/year text compare as the days they show.
    QTest::newRow("taken =") << taken << int(Op::Equal) << "11/03/2026" << from(0, 3);
    // Before the next day: PartIDs 1 to 3, 5 and 6; PartID 4 falls later and the rest have no day.
    QTest::newRow("taken <") << taken << int(Op::Less) << "11/04/2026" << from(0, 3) + from(4, 2);
    QTest::newRow("taken >") << taken << int(Op::Greater) << "6/30/2026" << from(0, 4);
    // PartID 5's day, stored without leading zeros, matches a prefix with them. Begins-with
    // therefore compares against the day written with two-digit month and day.
    QTest::newRow("taken begins with") << taken << int(Op::BeginsWith) << "03/07" << from(4, 1);
    QTest::newRow("taken contains") << taken << int(Op::Contains) << "2025" << from(5, 1);
}

// The query builder finds names as the lists sort them: "< B" is exactly
// the people listed before the B's, and letters with accents match their
// base letters.
void TestReportEngine::queryBuilderNames()
{
    QFETCH(QString, field);
    QFETCH(int, op);
    QFETCH(QString, typed);
    QFETCH(QStringList, people);
    World w;
    writeNames(w.dataFile);
    const QString text = rosterOfQueryBuilder(w, field, Condition::Op(op), typed);
    QCOMPARE(w.env.ui->texts(), QStringList{});
    QCOMPARE(rosterNames(text), people);
}

void TestReportEngine::queryBuilderRefusesNoDate_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("typed");
    using Op = Condition::Op;
    // A day that does not exist in that month is refused, not rolled over into the next month.
    QTest::newRow("no such day") << "Date Taken" << int(Op::Equal) << "11/31/2026";
    QTest::newRow("no such month") << "Date Taken" << int(Op::Less) << "13/01/2026";
    QTest::newRow("a word") << "Date Taken" << int(Op::NotEqual) << "yesterday";
    // A year alone is not a whole date and is refused too.
    QTest::newRow("a year alone") << "Birth Date" << int(Op::GreaterEqual) << "1970";
}

// A value that is no date is refused with the form a date takes, and the
// window stays open.
void TestReportEngine::queryBuilderRefusesNoDate()
{
    QFETCH(QString, field);
    QFETCH(int, op);
    QFETCH(QString, typed);
    World w;
    QueryBuilderDialog dlg(QStringLiteral("Type Table"));
    dlg.show();
    dlg.setCondition(0, field, Condition::Op(op), typed);
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("\"%1\" needs a date, written as month/day/year (for example 05/31/1970).").arg(field)});
    QVERIFY(dlg.isVisible());
    // The dialog stays visible and its result stays Rejected, so a hook like rosterOfQueryBuilder
    // would cancel the run.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void TestReportEngine::queryBuilderWholeDatesOnly_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("typed");
    using Op = Condition::Op;
    QTest::newRow("=") << int(Op::Equal) << "03/14/2024";
    QTest::newRow("> the day before") << int(Op::Greater) << "03/13/2024";
    QTest::newRow("<= year-month-day") << int(Op::LessEqual) << "2024-03-14";
}

// A text that begins as a date but goes on as none (made by another
// program) is no date: only the days stored whole, perhaps with a time,
// meet a date condition.
void TestReportEngine::queryBuilderWholeDatesOnly()
{
    QFETCH(int, op);
    QFETCH(QString, typed);
    World w;
    QList<ReportFixture::Person> people = ReportFixture::samplePeople();
    people << ReportFixture::Person{7, 3, QStringLiteral("Gus"), QStringLiteral("Hale"), QStringLiteral("M"), QStringLiteral("ESFP"),
                                    {3, 7, 9, 11}, {0, 0, 0, 0}, QStringLiteral("M"), 0};
    QVERIFY(ReportFixture::createDataFile(w.dataFile, ReportFixture::sampleGroups(), people));
    // Only PartID 1, stored whole, and PartID 6, stored whole with a time, hold real dates. A
    // sixth digit of the day, other separators, trailing text and a two-digit overrun all make the
    // text no date.
    setDates(w.dataFile, {
        {1, QStringLiteral("2024-03-14"), QVariant()},
        {2, QStringLiteral("2024-03-145"), QVariant()},
        {3, QStringLiteral("2024)03(14"), QVariant()},
        {4, QStringLiteral("2024-03-14junk"), QVariant()},
        {5, QStringLiteral("03/14/2024 junk"), QVariant()},
        {6, QStringLiteral("03/14/2024 09:30:00"), QVariant()},
        {7, QStringLiteral("2024-03-1499"), QVariant()},
    });
    const QString text = rosterOfQueryBuilder(w, QStringLiteral("Date Taken"), Condition::Op(op), typed);
    QCOMPARE(w.env.ui->texts(), QStringList{});
    // The three rows each compare that day in a different way and each must give exactly the two
    // rows that hold real dates.
    QCOMPARE(rosterNames(text), (QStringList{"Finn Young", "Anna Zimmer"}));
}

void TestReportEngine::destinationsNotAvailable()
{
    World w;
    // Destination 4 with export format 2 exports. Type Table names no export fields, so the run
    // stops with a message.
    auto e = w.engine(4);
    e->setExportFormat(2);
    e->setReportFile(QStringLiteral("Type Table.RSW"));
    e->setRunAction(1);
    // An unknown destination is refused with its number. Neither run resolves the data source
    // (1211), so both refusals come before any data is read.
    e->setDestination(7);
    e->setRunAction(1);
    QCOMPARE(w.env.ui->texts(),
             (QStringList{QStringLiteral("The report \"Type Table\" names no fields to export, so nothing was exported."),
                          QStringLiteral("The destination 7 is not known, so the report \"Type Table\" was not run.")}));
    QVERIFY(w.resolved.isEmpty());
}

void TestReportEngine::dataFileText()
{
    World w;
    // A bare "datafile" line reads the file named by the DataFile property; "datafile NF.txt"
    // reads that file from the same folder.
    writeFile(QDir(w.reports).filePath(QStringLiteral("Handout Test.RSW")),
              "report: Handout Test\nsource: Velsmark ZiviRez\nfrom: COMPANYG as CompanyG\n"
              "[report title]\nbold | Handout\ndatafile\ndatafile NF.txt\n");
    writeFile(QDir(w.reports).filePath(QStringLiteral("enfjQL.txt")), "Warm and\r\nenthusiastic.\n");
    writeFile(QDir(w.reports).filePath(QStringLiteral("nf.TXT")), "Idealists – ça va 😀  \n");
    auto e = w.engine();
    // The property names the file in another case than the one on disk, which must still be found.
    e->setDataFile(QDir(w.reports).filePath(QStringLiteral("ENFJql.txt")));
    // CRLF becomes LF, trailing blanks are dropped, and non-ASCII text, including a character
    // outside the Basic Multilingual Plane, passes through unchanged.
    QCOMPARE(w.runText(*e, QStringLiteral("Handout Test")), QStringLiteral("Handout\nWarm and\nenthusiastic.\nIdealists – ça va 😀\n"));

    // A text file that is not installed is named, with the folder.
    QFile::remove(QDir(w.reports).filePath(QStringLiteral("nf.TXT")));
    QVERIFY(w.runText(*e, QStringLiteral("Handout Test")).isNull());
    // The message quotes the name as the definition wrote it and names the folder searched.
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The text file \"NF.txt\" that the report \"Handout Test\" reads is not installed. "
                                        "The program looked for it in the folder \"%1\".")
                             .arg(w.reports)});
}

void TestReportEngine::faultyDefinition()
{
    World w;
    const QString path = QDir(w.reports).filePath(QStringLiteral("Broken.RSW"));
    writeFile(path, "report: Broken\nfrom: qryAllData as MBTI\n\n[detail]\n| {LAST_NAME,-20\n");
    auto e = w.engine();
    QVERIFY(w.runText(*e, QStringLiteral("Broken")).isNull());
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The report definition \"%1\" cannot be used: line 5: a \"{\" is not closed.").arg(path)});

    // A column the query does not have is told, not crashed on, and the
    // text file of an earlier run stays as it was.
    w.env.ui->boxes.clear();
    // An earlier output file is planted so the check at 1254 can prove a failed read replaces
    // nothing.
    const QString earlier = QDir(RSReport::textOutputFolder()).filePath(QStringLiteral("ZiviRez Text Output.txt"));
    writeFile(earlier, "earlier run\n");
    writeFile(path, "report: Broken\nfrom: qryAllData as MBTI\n[detail]\n| {NO_SUCH_COLUMN}\n");
    QVERIFY(w.runText(*e, QStringLiteral("Broken")).isNull());
    QCOMPARE(w.env.ui->texts().size(), 1);
    // Only the message's beginning is fixed; the rest carries the data layer's own error text.
    QVERIFY(w.env.ui->texts()[0].startsWith(QStringLiteral("The report \"Broken\" could not read its data: ")));
    QCOMPARE(readAll(earlier), QStringLiteral("earlier run\n"));
}

void TestReportEngine::dataFileStaysInItsFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a file of the folder") << "NF.txt" << true;
    // Dots inside a name are allowed; only a ".." part or a folder part is refused.
    QTest::newRow("a name with blanks and dots") << "N F..txt" << true;
    QTest::newRow("the folder above") << "../secret.txt" << false;
    QTest::newRow("the folder above, Windows way") << "..\\secret.txt" << false;
    QTest::newRow("a folder inside") << "sub/NF.txt" << false;
    QTest::newRow("a full path") << "/etc/hostname" << false;
    QTest::newRow("dot dot") << ".." << false;
}

void TestReportEngine::dataFileStaysInItsFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    World w;
    const QString path = QDir(w.reports).filePath(QStringLiteral("Handout Test.RSW"));
    writeFile(path, "report: Handout Test\nsource: Velsmark ZiviRez\nfrom: COMPANYG as CompanyG\n"
                    "[report title]\ndatafile " + name.toUtf8() + "\n");
    if (accepted)
        writeFile(QDir(w.reports).filePath(name), "Idealists.\n");
    // Both files exist, so a refused row cannot pass merely because a file is missing. The check
    // looks for the parse-time refusal wording instead.
    writeFile(QDir(w.reports).filePath(QStringLiteral("../secret.txt")), "Secret.\n");
    writeFile(QDir(w.reports).filePath(QStringLiteral("sub/NF.txt")), "Inside.\n");
    auto e = w.engine();
    const QString text = w.runText(*e, QStringLiteral("Handout Test"));
    if (accepted) {
        QCOMPARE(text, QStringLiteral("Idealists.\n"));
        return;
    }
    QVERIFY(text.isNull());
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The report definition \"%1\" cannot be used: line 5: \"datafile %2\" may only name a file of "
                                        "the DataFile folder itself, without a folder part or \"..\".")
                             .arg(path, name)});
}

void TestReportEngine::fieldWidthBounded_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("refusal"); // empty: accepted

    // The placeholders are the width, the field as written with surrounding blanks trimmed, and
    // the line width (80 unless "width:" sets another).
    const QString wider = QStringLiteral("the field \"{%2}\" is %1 characters wide, more than the %3 characters of a line");
    QTest::newRow("the line's width") << QByteArray() << "LAST_NAME,80" << QString();
    QTest::newRow("the line's width, left") << QByteArray() << "LAST_NAME,-80" << QString();
    QTest::newRow("one more") << QByteArray() << "LAST_NAME,81" << wider.arg("81", "LAST_NAME,81", "80");
    // The trailing blank is trimmed in the message but the blank after the comma is kept.
    QTest::newRow("one more, left") << QByteArray() << "LAST_NAME, -81 " << wider.arg("81", "LAST_NAME, -81", "80");
    // A plus sign and leading zeros are read away, so "+0081" is reported as 81.
    QTest::newRow("one more, signed") << QByteArray() << "LAST_NAME,+0081" << wider.arg("81", "LAST_NAME,+0081", "80");
    QTest::newRow("largest int") << QByteArray() << "LAST_NAME,2147483647" << wider.arg("2147483647", "LAST_NAME,2147483647", "80");
    // The smallest int's magnitude, 2147483648, is itself beyond int. The refusal gives the
    // magnitude as digits instead of overflowing.
    QTest::newRow("smallest int") << QByteArray() << "LAST_NAME,-2147483648" << wider.arg("2147483648", "LAST_NAME,-2147483648", "80");
    // Widths beyond any integer are reported with their digits as written, and the ":hi" format
    // part stays in the quoted field.
    QTest::newRow("beyond any int") << QByteArray() << "EISCORE,99999999999999999999:hi"
                                    << wider.arg("99999999999999999999", "EISCORE,99999999999999999999:hi", "80");
    QTest::newRow("beyond any int, left") << QByteArray() << "EISCORE,-99999999999999999999"
                                          << wider.arg("99999999999999999999", "EISCORE,-99999999999999999999", "80");
    // "width: 1000" raises the limit, so 1000 is accepted and 1001 is refused in the next row.
    QTest::newRow("a line of 1000") << QByteArray("width: 1000\n") << "LAST_NAME,1000" << QString();
    QTest::newRow("more than 1000") << QByteArray("width: 1000\n") << "LAST_NAME,-1001" << wider.arg("1001", "LAST_NAME,-1001", "1000");
}

void TestReportEngine::fieldWidthBounded()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, field);
    QFETCH(QString, refusal);
    World w;
    const QString path = QDir(w.reports).filePath(QStringLiteral("Wide.RSW"));
    // The settings line, when present, comes before "[detail]" and moves the field's line from 4
    // to 5 (see 1339).
    writeFile(path, "report: Wide\nfrom: qryAllData as MBTI\n" + settings + "[detail]\n| {" + field.toUtf8() + "}|\n");
    auto e = w.engine();
    e->setFilterKind(2);
    // Selecting Bob Adams by PartID gives exactly one detail line holding "Adams".
    e->setRecordFilter(QStringLiteral("MBTI.PartID= 2"));
    const QString text = w.runText(*e, QStringLiteral("Wide"));
    if (refusal.isEmpty()) {
        QCOMPARE(w.env.ui->texts(), QStringList{});
        // Reads the width after the comma. Accepted rows hold plain numbers, so toInt yields them
        // directly.
        const int width = QStringView(field).mid(field.indexOf(u',') + 1).toInt();
        // A negative width pads on the right and a positive one on the left. Example: -80 gives
        // "Adams" followed by 75 blanks, then "|".
        QCOMPARE(text, (width < 0 ? QStringLiteral("Adams").leftJustified(-width) : QStringLiteral("Adams").rightJustified(width)) + "|\n");
        return;
    }
    QVERIFY(text.isNull());
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The report definition \"%1\" cannot be used: line %2: %3.")
                             .arg(path)
                             .arg(settings.isEmpty() ? 4 : 5)
                             .arg(refusal)});
}

void TestReportEngine::companyFilterAnyLength_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("company"); // what is compared
    QTest::addColumn<QString>("reason");  // empty: read

    // 50,000 a's, a doubled quote, 50,000 b's: a 100,000-character name once the quote is
    // unescaped.
    const QString longName = QString(50000, u'a') + QStringLiteral("''") + QString(50000, u'b');
    QTest::newRow("short") << "CompanyG.Company='Acme'" << "Acme" << QString();
    QTest::newRow("100,000 characters with a quote") << "CompanyG.Company='" + longName + "'"
                                                     << QString(50000, u'a') + u'\'' + QString(50000, u'b') << QString();
    // Blanks around the dot and the equals sign and after the closing quote are allowed, even
    // around a name a million characters long.
    QTest::newRow("a million characters") << "CompanyG . Company = '" + QString(1000000, u'x') + "'  " << QString(1000000, u'x') << QString();
    // Four quotes are an opening quote, a doubled quote standing for one quote, and a closing
    // quote, giving a single "'".
    QTest::newRow("only a quote") << "CompanyG.Company=''''" << "'" << QString();
    QTest::newRow("empty") << "CompanyG.Company=''" << "" << QString();
    QTest::newRow("not closed") << "CompanyG.Company='Acme" << QString() << "the company's name has no closing quote";
    QTest::newRow("long, not closed") << "CompanyG.Company='" + longName << QString() << "the company's name has no closing quote";
    // The last two quotes are read as one escaped quote, so the name never closes.
    QTest::newRow("ends on a doubled quote") << "CompanyG.Company='Acme''" << QString() << "the company's name has no closing quote";
    // A properly closed name followed by other text gets the general refusal instead of the quote
    // message.
    QTest::newRow("text after the name") << "CompanyG.Company='" + longName + "' OR 1=1" << QString()
                                         << "it is not one of the filters the program builds";
}

void TestReportEngine::companyFilterAnyLength()
{
    QFETCH(QString, filter);
    QFETCH(QString, company);
    QFETCH(QString, reason);
    QString why;
    const auto sel = Report::parseRecordFilter(filter, &why);
    if (!reason.isEmpty()) {
        QVERIFY(!sel);
        QCOMPARE(why, reason);
        return;
    }
    QVERIFY2(sel, qPrintable(why));
    QCOMPARE(sel->conditions.size(), 1);
    // The column is compared as a whole ColumnRef, alias and column together.
    QCOMPARE(sel->conditions[0].column, (Report::ColumnRef{QStringLiteral("CompanyG"), QStringLiteral("Company")}));
    QCOMPARE(sel->conditions[0].value.toString(), company);
}

// Counts before their rows (a group header) are read ahead; a group footer
// shows the group's last row and its totals; the summary all rows.
void TestReportEngine::groupTotalsAheadAndBehind()
{
    World w;
    // Group header counts run ahead over the group's rows before its first detail line;
    // {count:...} and {pct:...} count only rows meeting the condition. The footer shows the
    // group's last row. The summary counts all rows.
    writeFile(QDir(w.reports).filePath(QStringLiteral("Groups Test.RSW")),
              "report: Groups Test\nsource: Velsmark ZiviRez\nfrom: qryAllData as MBTI\n"
              "sort: GroupID, LAST_NAME, FIRST_NAME\ngroup: GroupID\nwidth: 40\n"
              "[group header]\n| Group {GroupID}: {count} people, {count:GENDER=F} women ({pct:GENDER=F}%)\n"
              "[detail]\n| {row,2}. {FIRST_NAME} {LAST_NAME,-8}|\n"
              "[group footer]\n| last: {LAST_NAME}; ESTJ {count:type=ESTJ}\n"
              "[summary]\n| All: {count}, E {count:EI=E}, {pct:type=enfp}% ENFP\n");
    auto e = w.engine();
    // Group 1 holds Bob Adams and Anna Zimmer: 2 people, 1 woman, 1/2 = 50.0%. {row} restarts at 1
    // in each group, and "{LAST_NAME,-8}" pads "Adams" to 8 characters before the bar. Only Carla
    // Brown is ESTJ, so group 2's footer shows 1. The summary's ENFP count matches "enfp"
    // regardless of case: 1/6 = 16.7%.
    QCOMPARE(w.runText(*e, QStringLiteral("Groups Test")), QStringLiteral(
        "Group 1: 2 people, 1 women (50.0%)\n"
        " 1. Bob Adams   |\n"
        " 2. Anna Zimmer  |\n"
        "last: Zimmer; ESTJ 0\n"
        "Group 2: 2 people, 1 women (50.0%)\n"
        " 1. Carla Brown   |\n"
        " 2. Dan Brown   |\n"
        "last: Brown; ESTJ 1\n"
        "Group 3: 2 people, 1 women (50.0%)\n"
        " 1. Eve O'Neil  |\n"
        " 2. Finn Young   |\n"
        "last: Young; ESTJ 0\n"
        "All: 6, E 3, 16.7% ENFP\n"));
    QCOMPARE(w.env.ui->texts(), QStringList{});
}

// The roster lists names as they are read (accents with their base
// letter, case not counting). The company listing sorts companies so too,
// and heads each group by its first row's spelling: a heading brings
// together companies spelled apart only by letter case, never those
// spelled with other letters.
void TestReportEngine::namesSortAsRead()
{
    World w;
    const auto person = [](int id, int group, const char* first, const char* last) {
        return ReportFixture::Person{id, group, QString::fromUtf8(first), QString::fromUtf8(last), QStringLiteral("F"),
                                     QStringLiteral("ENFP"), {1, 1, 1, 1}, {0, 0, 0, 0}, QStringLiteral("G"), 0};
    };
    // Eight groups: two company names that differ only in case (acme, ACME), two that fold to
    // "orsted" with an O, two with an Ø that differ only in case, and Ålesund, which sorts among
    // the A's.
    QVERIFY(ReportFixture::createDataFile(
        w.dataFile,
        {{1, QStringLiteral("Zeta"), QStringLiteral("One"), 0, QStringLiteral("G")},
         {2, QStringLiteral("Ørsted"), QStringLiteral("Wind"), 0, QStringLiteral("M")},
         {3, QStringLiteral("orsted"), QStringLiteral("Alpha"), 0, QStringLiteral("G")},
         {4, QStringLiteral("Ålesund AS"), QStringLiteral("Team"), 0, QStringLiteral("G")},
         {5, QStringLiteral("Orsted"), QStringLiteral("Beta"), 0, QStringLiteral("G")},
         {6, QStringLiteral("ØRSTED"), QStringLiteral("Alpha"), 0, QStringLiteral("G")},
         {7, QStringLiteral("acme"), QStringLiteral("South"), 0, QStringLiteral("G")},
         {8, QStringLiteral("ACME"), QStringLiteral("North"), 0, QStringLiteral("G")}},
        {person(1, 1, "Anna", "Wąsowska"), person(2, 1, "José", "Ñúñez-García"), person(3, 2, "Aoife", "Ó Briain"),
         person(4, 2, "Ola", "Ødegaard"), person(5, 3, "Ben", "Nunn"), person(6, 4, "Eric", "ADAMS"),
         person(7, 4, "Émile", "Adams")}));
    auto e = w.engine();
    // The roster sorts Adams before ADAMS at the same folded name, then Ñúñez-García before Nunn,
    // then Ó Briain, Ødegaard and Wąsowska, with accents folded to their base letters.
    QCOMPARE(rosterNames(w.runText(*e, QStringLiteral("MBTI Results By Last Name"))),
             (QStringList{"Émile Adams", "Eric ADAMS", "José Ñúñez-García", "Ben Nunn", "Aoife Ó Briain", "Ola Ødegaard",
                          "Anna Wąsowska"}));
    // "acme" and "ACME" share one heading spelled as its first row, "ACME"; the same happens to
    // "orsted"/"Orsted" and to "Ørsted"/"ØRSTED". "orsted" and "ØRSTED" stay under separate
    // headings. Groups without people still appear with a count of 0, and all eight groups are
    // counted.
    QCOMPARE(w.runText(*e, QStringLiteral("Company Listing")), QStringLiteral(
        "                                   Company Listing\n"
        "\n"
        "Company/Organization           Group                           Form  Group No.  People\n"
        "\n"
        "ACME\n"
        "                               North                           G             8       0\n"
        "                               South                           G             7       0\n"
        "\n"
        "Ålesund AS\n"
        "                               Team                            G             4       2\n"
        "\n"
        "orsted\n"
        "                               Alpha                           G             3       1\n"
        "                               Beta                            G             5       0\n"
        "\n"
        "ØRSTED\n"
        "                               Alpha                           G             6       0\n"
        "                               Wind                            M             2       2\n"
        "\n"
        "Zeta\n"
        "                               One                             G             1       2\n"
        "\n"
        "Number of groups: 8\n"));
    QCOMPARE(w.env.ui->texts(), QStringList{});
}

// A definition without a query prints its own text: no data source, no
// record filter and no query builder are consulted.
void TestReportEngine::contentOnlyDefinition()
{
    World w;
    // No "from:" line, so the definition prints its title, page header and summary text, plus the
    // lines of a data file, without any query.
    writeFile(QDir(w.reports).filePath(QStringLiteral("SN Teacher's Dilemma.RSW")),
              "report: Teacher's Dilemma\n"
              "\n[report title]\nlarge center | Teacher's Dilemma\nif var:Title center | {var:Title}\n"
              "\n[page header]\n| Page {page} of {pages}\n"
              "\n[summary]\n| Steps:\ndatafile Steps.txt\n");
    // "Steps.txt" is found as "steps.TXT", ignoring case.
    writeFile(QDir(w.reports).filePath(QStringLiteral("steps.TXT")), "1. Read the case.\n2. Discuss.\n");
    bool asked = false;
    RSReport::setQueryBuilderHook([&](const QString&) -> std::optional<Report::Selection> {
        asked = true;
        return std::nullopt;
    });
    auto e = w.engine();
    // An unknown source, the query-builder kind and a refused filter would each stop a run that
    // reads rows. All three are ignored here; the empty resolved list and the unset asked flag
    // confirm it.
    e->setDataSource(QStringLiteral("Nowhere"));
    e->setFilterKind(3);
    e->setRecordFilter(QStringLiteral("not a filter"));
    e->setReportVariables(0, QStringLiteral("Title=Spring"));
    // Asked for as the workshop batch writes its name, without the apostrophe.
    e->setOutputFile(QString());
    e->setReportFile(QStringLiteral("SN Teacher s Dilemma"));
    e->setReportBaseName(e->ReportFile());
    e->setReportFile(e->ReportFile() + QStringLiteral(".RSW"));
    e->setRunAction(1);
    QVERIFY(e->lastRunWrote());
    QCOMPARE(w.env.ui->texts(), QStringList{});
    QVERIFY(!asked);
    QVERIFY(w.resolved.isEmpty());
    // Without an output file, the report's name with ".txt" in the data folder.
    QCOMPARE(e->lastOutputPath(), QDir(RSReport::textOutputFolder()).filePath(QStringLiteral("SN Teacher s Dilemma.txt")));
    const QString text = readAll(e->lastOutputPath());
    QVERIFY2(text.contains(QStringLiteral("Teacher's Dilemma")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Spring")));
    // The page header's {page} and {pages} are filled in on the text path too; this one-page text
    // gives "Page 1 of 1".
    QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
    QVERIFY(text.contains(QStringLiteral("Steps:\n1. Read the case.\n2. Discuss.\n")));

    // To pages as well.
    int pages = 0;
    RSReport::setPreviewHook([&](QPrinter& printer, const QString&, const std::function<void(QPrinter*)>& paint) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(w.env.path(QStringLiteral("dilemma.pdf")));
        paint(&printer);
        pages = pdfPages(printer.outputFileName());
    });
    // The same engine, switched to the preview destination, paints one page, still without
    // resolving any source.
    e->setDestination(1);
    e->setRunAction(1);
    QVERIFY(e->lastRunWrote());
    QCOMPARE(pages, 1);
    QVERIFY(w.resolved.isEmpty());
}

// Whatever reads rows needs a query; the definition names what and where.
void TestReportEngine::contentOnlyReadsNoRows_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("refusal");
    const QByteArray head = "report: Notes\n[report title]\n";
    // Each row holds one line or band that reads rows in a definition without "from:". Most
    // messages carry the line number; the settings lines and bands are named without one.
    QTest::newRow("join") << QByteArray("join: COMPANYG as CompanyG on GroupID\n") + head + "| x\n"
                          << "\"join\" needs a query (\"from:\")";
    QTest::newRow("sort") << QByteArray("sort: LAST_NAME\n") + head << "\"sort\" needs a query (\"from:\")";
    QTest::newRow("group") << QByteArray("group: GroupID\n") + head << "\"group\" needs a query (\"from:\")";
    QTest::newRow("labels") << QByteArray("labels: across=3 down=10 width=20 height=5\n") + head
                            << "\"labels\" needs a query (\"from:\")";
    QTest::newRow("detail band") << head + "| x\n[detail]\n| y\n" << "the band [detail] needs a query (\"from:\")";
    QTest::newRow("group footer band") << head + "[group footer]\n| y\n"
                                       << "the band [group footer] needs a query (\"from:\")";
    QTest::newRow("type table") << head + "| x\ntypetable\n" << "line 4: \"typetable\" needs a query (\"from:\")";
    QTest::newRow("column") << head + "| {LAST_NAME}\n" << "line 3: a field of the rows needs a query (\"from:\")";
    QTest::newRow("type") << head + "[summary]\n| x\n| {type}\n" << "line 5: a field of the rows needs a query (\"from:\")";
    QTest::newRow("count") << head + "| {count:EI=E}\n" << "line 3: a field of the rows needs a query (\"from:\")";
    QTest::newRow("percent") << head + "| {pct:type=ESTJ}\n" << "line 3: a field of the rows needs a query (\"from:\")";
    QTest::newRow("typed") << head + "| {typed:GENDER=M}\n" << "line 3: a field of the rows needs a query (\"from:\")";
}

void TestReportEngine::contentOnlyReadsNoRows()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, refusal);
    World w;
    const QString path = QDir(w.reports).filePath(QStringLiteral("Notes.RSW"));
    writeFile(path, text);
    auto e = w.engine();
    QVERIFY(w.runText(*e, QStringLiteral("Notes")).isNull());
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The report definition \"%1\" cannot be used: %2.").arg(path, refusal)});
    // The definition is refused before the run resolves any source.
    QVERIFY(w.resolved.isEmpty());
}

// A file named after a definition's title: one plain file name in the
// data folder, or nothing written at all.
void TestReportEngine::titleNamesOnlyAPlainFile_data()
{
    // The placeholder is replaced at 1581 with the test environment's root path, so the "full
    // path" row points inside the test folder.
    QTest::addColumn<QString>("title"); // "<env>" stands for the test's own folder
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("written"); // in the data folder; empty: refused
    QTest::newRow("plain, text") << "Plain Title" << 3 << "Plain Title.txt";
    QTest::newRow("plain, export") << "Plain Title" << 4 << "Plain Title.dbf";
    QTest::newRow("the folder above") << "../Escaped" << 3 << "";
    QTest::newRow("the folder above, export") << "../Escaped" << 4 << "";
    QTest::newRow("the folder above, Windows way") << "..\\Escaped" << 3 << "";
    QTest::newRow("a folder inside") << "sub/Escaped" << 3 << "";
    QTest::newRow("a full path") << "<env>/elsewhere/Escaped" << 3 << "";
    QTest::newRow("dot dot") << ".." << 3 << "";
}

void TestReportEngine::titleNamesOnlyAPlainFile()
{
    QFETCH(QString, title);
    QFETCH(int, destination);
    QFETCH(QString, written);
    World w;
    title.replace(QStringLiteral("<env>"), w.env.path(QString()));
    const QString path = QDir(w.reports).filePath(QStringLiteral("Titled.RSW"));
    // No base name and no output file are set, so the definition's title must name the output
    // file. The export line lets destination 4 write.
    writeFile(path, "report: " + title.toUtf8() + "\nfrom: COMPANYG as CompanyG\nexport: GROUPID GroupID number 11\n"
                    "[detail]\n| {Group}\n");
    // A sorted list of every file under the environment root. It is compared after a refused run
    // to prove nothing was written anywhere, including beside the data folder.
    const QStringList before = filesUnder(w.env.path(QString()));
    auto e = w.engine(destination);
    // Export format 2 gives the ".dbf" name in the "plain, export" row.
    e->setExportFormat(2);
    e->setReportFile(QStringLiteral("Titled.RSW")); // no base name, no output file
    e->setRunAction(1);
    if (!written.isEmpty()) {
        QCOMPARE(w.env.ui->texts(), QStringList{});
        // A plain title gives "<title>.txt" for text output or "<title>.dbf" for export, in the
        // data folder.
        QCOMPARE(e->lastOutputPath(), QDir(w.env.path(QStringLiteral("data"))).filePath(written));
        QVERIFY(QFileInfo::exists(e->lastOutputPath()));
        return;
    }
    QVERIFY(!e->lastRunWrote());
    QCOMPARE(w.env.ui->texts(),
             QStringList{QStringLiteral("The report definition \"%1\" has the title \"%2\", which cannot name its output "
                                        "file: a file name may not name a folder. Nothing was written.")
                             .arg(path, title)});
    QCOMPARE(filesUnder(w.env.path(QString())), before);
}

// A text file that cannot be written says why, and an earlier one stays.
void TestReportEngine::textFileNotWritten_data()
{
    // The false row limits file size instead, and expects the system's own message for a file that
    // is too large.
    QTest::addColumn<bool>("diskFull"); // else a file size the system refuses
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full") << true << "the disk is full";
    QTest::newRow("file too large") << false << QString::fromLocal8Bit(std::strerror(EFBIG));
}

void TestReportEngine::textFileNotWritten()
{
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);
    World w;
    const QString out = QDir(RSReport::textOutputFolder()).filePath(QStringLiteral("ZiviRez Text Output.txt"));
    // An earlier output file is planted. Both refusals must leave its text unchanged (1633).
    writeFile(out, "earlier run\n");
    auto e = w.engine();
    e->setReportVariables(0, QStringLiteral("Title=Spring Workshop"));
    QString text;
    if (diskFull) {
        // The writer is set to fail after 100 bytes and is set back to -1 straight after the run,
        // before any check that could end the slot early.
        Report::TextWriter::failWritesAfter(100);
        text = w.runText(*e, QStringLiteral("Type Table"));
        Report::TextWriter::failWritesAfter(-1);
    } else {
        // The limit object lives only inside this block, so the size limit applies to this run
        // alone.
        const FileSizeLimit limit(100);
        text = w.runText(*e, QStringLiteral("Type Table"));
    }
    QVERIFY(text.isNull());
    QCOMPARE(w.env.ui->texts(), QStringList{QStringLiteral("The text file \"%1\" could not be written: %2.").arg(out, reason)});
    QCOMPARE(readAll(out), QStringLiteral("earlier run\n"));
    // Only the earlier file is left in the output folder. No half-written file or side copy
    // remains after the failure.
    QCOMPARE(QDir(RSReport::textOutputFolder()).entryList(QDir::Files), QStringList{QStringLiteral("ZiviRez Text Output.txt")});
}

void TestReportEngine::writeFailureReason_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("fileError");
    QTest::addColumn<QString>("reason");
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    // failureReason takes an errno value and the file's own error text. ENOSPC, or a file text
    // equal to the system's text for ENOSPC, becomes "the disk is full".
    QTest::newRow("disk full") << ENOSPC << "" << "the disk is full";
    QTest::newRow("disk full, in the file's words") << 0 << full << "the disk is full";
    // A nonzero errno wins over the file's text, so EACCES gives the system's text for it even
    // when the file says "Unknown error".
    QTest::newRow("the system's reason") << EACCES << "Unknown error" << denied;
    // With errno 0 the file's own text is used, unless it is empty or "Unknown error", which both
    // give "the system gave no reason".
    QTest::newRow("the file's reason") << 0 << denied << denied;
    QTest::newRow("no reason known") << 0 << "Unknown error" << "the system gave no reason";
    QTest::newRow("nothing at all") << 0 << "" << "the system gave no reason";
}

void TestReportEngine::writeFailureReason()
{
    QFETCH(int, error);
    QFETCH(QString, fileError);
    // QTEST compares the result with this row's "reason" column.
    QTEST(Report::TextWriter::failureReason(error, fileError), "reason");
}

// QTEST_MAIN supplies main with an application object, which the dialogs, printers and PDF checks
// need. The .moc include is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
