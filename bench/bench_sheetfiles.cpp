// Reading whole sheets from files: a results file of 10,000 records.
#include "BenchSupport.h"

#include "scoring/SheetFiles.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

// Builds a results file of `records` lines, each ending in CRLF and made of 30 quoted,
// comma-separated fields: field 4 is a name with a comma inside its quotes and a letter at its
// end, field 8 holds 60 '1's, field 9 holds 33 '2's, and every other field k reads "field k".
QByteArray resultsFile(int records)
{
    QByteArray b;
    for (int r = 0; r < records; ++r) {
        QByteArray line;
        for (int k = 1; k <= 30; ++k) {
            if (k > 1)
                line += ',';
            if (k == 4)
                line += "\"DOE, JANE                F\"";
            else if (k == 8)
                line += "\"" + QByteArray(60, '1') + "\"";
            else if (k == 9)
                line += "\"" + QByteArray(33, '2') + "\"";
            else
                line += "\"field " + QByteArray::number(k) + "\"";
        }
        b += line + "\r\n";
    }
    return b;
}

void BM_ParseResultsFile(benchmark::State& state)
{
    const QByteArray bytes = resultsFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const SheetFiles::ResultsFile f = SheetFiles::parseResultsFile(bytes);
        // A fault or a record count other than the one asked for ends the run with an error, so no
        // time is reported for a partial parse.
        if (!f.faults.isEmpty() || f.records.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the file did not parse");
            return;
        }
        benchmark::DoNotOptimize(f.records.data());
    }
    // Items are records, so 10,000 per iteration at the one argument used.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0)); // records
}
BENCHMARK(BM_ParseResultsFile)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
