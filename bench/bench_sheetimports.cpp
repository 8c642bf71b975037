// The result imports of data entry on a data file of 100,000 people:
// 100 records of a results file taken in (messages answered at once), and
// one click of Scan (a sheet read, scored and saved); and opening data
// entry with and without its Form M frame.
#include "BenchSupport.h"

#include "platform/Navigator.h"
#include "records/RecordSet.h"
#include "records/RecordWindows.h"
#include "records/frmDataEntry.h"
#include "scoring/ResultsFileImport.h"
#include "scoring/ScanImport.h"
#include "scoring/ScoringWindows.h"
#include "shared/Global.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 20;
constexpr int kPeoplePerGroup = 5000; // 100,000 people

// Copies the two key files from the test key folder into the program folder, removing each one
// first because QFile::copy does not overwrite an existing file; it returns false at the first
// copy that fails.
bool copyKeys()
{
    const QDir from(QStringLiteral(ZR_TEST_KEYS));
    const QDir to(BenchWorld::instance().programFolder());
    for (const char* name : {"FormMKey.txt", "FormGKey.txt"}) {
        const QString n = QString::fromLatin1(name);
        QFile::remove(to.filePath(n));
        if (!QFile::copy(from.filePath(n), to.filePath(n)))
            return false;
    }
    return true;
}

// Links the 100,000-person file, installs both window sets once per process, and opens data entry
// for the middle group (2 + 20 / 2 = 12). If copyKeys fails, `installed` stays false, so the next
// call installs and copies again. That case, or a window that did not open, flags an error on the
// state. The function returns nullptr whenever the keys are missing, even if the window opened.
frmDataEntry* openWindow(benchmark::State& state, bool formM)
{
    const QString file = BenchWorld::instance().dataFile(QStringLiteral("Records 100k.mdb"), kGroups, kPeoplePerGroup);
    if (!linkOrSkip(state, file))
        return nullptr;
    static bool installed = false;
    if (!installed) {
        RecordWindows::install();
        ScoringWindows::install();
        Navigator::instance().setBlocking(false);
        installed = copyKeys();
    }
    Global::group.gGroupId = 2 + kGroups / 2;
    Global::group.gCompany = QStringLiteral("Bench");
    Global::group.gGroupName = QStringLiteral("Group");
    Global::group.gFormMPeople = formM;
    Global::group.gThirdFormGroup = false;
    Navigator::instance().showModal(QStringLiteral("frmDataEntry"));
    auto* w = qobject_cast<frmDataEntry*>(Navigator::instance().loaded(QStringLiteral("frmDataEntry")));
    if (!w || !installed)
        state.SkipWithError("the window did not open or the keys are missing");
    return installed ? w : nullptr;
}

void closeWindow()
{
    Navigator::instance().unload(QStringLiteral("frmDataEntry"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Writes `bytes` to `name` in the program folder and returns the full path, which the replaced
// file dialogs below hand back.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(BenchWorld::instance().programFolder()).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// Builds 100 records of 30 quoted fields in memory. Field 8 repeats "112" 20 times (60 characters)
// and field 9 repeats it 11 times (33 characters), the same lengths as the sheet-parse benchmark
// uses.
void BM_ImportResultsFile(benchmark::State& state)
{
    frmDataEntry* w = openWindow(state, true);
    if (!w)
        return;
    QByteArray bytes;
    for (int r = 0; r < 100; ++r) {
        QByteArray line;
        for (int k = 1; k <= 30; ++k) {
            if (k > 1)
                line += ',';
            if (k == 4)
                line += "\"DOE JANE                 F\"";
            else if (k == 5)
                line += "\"xxxxxx061599\"";
            else if (k == 8)
                line += "\"" + QByteArray("112").repeated(20) + "\"";
            else if (k == 9)
                line += "\"" + QByteArray("112").repeated(11) + "\"";
            else
                line += "\"x\"";
        }
        bytes += line + "\r\n";
    }
    const QString path = writeFile(QStringLiteral("bench.r04"), bytes);
    // The dialog is swapped for one that always returns the written path, so every click imports
    // the same 100 records without waiting for input.
    ResultsImport::setFileDialog([path](const QString&, const QString&) { return path; });
    const int before = w->datMBTI->recordCount();
    for (auto _ : state)
        w->cmdImportCPP_Click();
    // Counts the rows the data file gained over all iterations, not per click.
    state.counters["stored"] = static_cast<double>(w->datMBTI->recordCount() - before);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100); // records
    // Cleared before the window closes.
    ResultsImport::setFileDialog({});
    closeWindow();
}
BENCHMARK(BM_ImportResultsFile)->Unit(benchmark::kMillisecond);

// Each line is an 18-column name, "FC1234", then 126 answers with every third one 'b'. It is
// written 20,000 times, more lines than the 200 fixed iterations below.
void BM_ScanClick(benchmark::State& state)
{
    frmDataEntry* w = openWindow(state, false);
    if (!w)
        return;
    QString answers;
    for (int i = 1; i <= 126; ++i)
        answers += (i % 3 == 0) ? QLatin1Char('b') : QLatin1Char('a');
    const QByteArray line =
        (QStringLiteral("SMITH JOHN").leftJustified(18) + QStringLiteral("FC1234") + answers).toLatin1() + "\r\n";
    const QString path = writeFile(QStringLiteral("bench.out"), line.repeated(20000));
    Global::scan.gScanLayout = QStringLiteral("GR");
    // closeFile is called on both sides of the run, so no scan file stays open from before it or
    // after it.
    ScanImport::closeFile();
    ScanImport::setFileDialog([path](const QString&, const QString&) { return path; });
    const int before = w->datMBTI->recordCount();
    for (auto _ : state)
        w->SSCommand5_Click();
    state.counters["stored"] = static_cast<double>(w->datMBTI->recordCount() - before);
    ScanImport::setFileDialog({});
    ScanImport::closeFile();
    closeWindow();
}
BENCHMARK(BM_ScanClick)->Unit(benchmark::kMillisecond)->Iterations(200);

// The window made with the scoring parts installed, loaded for a group of
// 5,000 and shown; argument 1 with the Form M frame's controls built, 0
// without (the frame's cost is the difference).
void BM_OpenDataEntry(benchmark::State& state)
{
    // One open and close first, with the frame's handler still set, so the data file link, the
    // one-time install and the key copy are all done before any timing.
    const bool frame = state.range(0) == 1;
    openWindow(state, true);
    closeWindow();
    // For argument 0, the handler for "fraScoringM" is emptied so the timed opens leave the
    // frame's controls unbuilt.
    if (!frame)
        frmDataEntry::setHandler(QStringLiteral("fraScoringM"), {});
    for (auto _ : state) {
        if (!openWindow(state, true))
            break;
        state.PauseTiming();
        closeWindow();
        state.ResumeTiming();
    }
    ScoringWindows::install();
}
BENCHMARK(BM_OpenDataEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
