// Answer keys: counting whole answer sheets with each key, and reading and
// checking the two key files (the made-up pair kept with the tests).
#include "BenchSupport.h"

#include "scoring/AnswerKeys.h"
#include "shared/Global.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

// Every benchmark here reads both of its key files from this location.
const QString kKeys = QStringLiteral(ZR_TEST_KEYS);

// Made-up sheets: mostly a and b, some c, blanks and empty boxes.
std::vector<Scoring::SheetAnswers> sheets(std::size_t n)
{
    // a and b each appear twice among the seven entries, so each is picked about twice as often as
    // c, a space or an empty answer.
    static const QString answers[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"),
                                      QStringLiteral("b"), QStringLiteral("c"), QStringLiteral(" "), QString()};
    std::vector<Scoring::SheetAnswers> v(n);
    // A fixed seed and a linear congruential step give the same sheets on every run; the bits
    // above the lowest eight choose each answer.
    std::uint32_t x = 4242;
    for (Scoring::SheetAnswers& s : v)
        for (int item = 1; item <= 97; ++item) {
            x = x * 1664525u + 1013904223u;
            s[item] = answers[(x >> 8) % 7];
        }
    return v;
}

void BM_CountFormM(benchmark::State& state)
{
    const Scoring::KeyFile<Scoring::FormMKey> key = Scoring::readFormMKey(kKeys);
    if (!key.key) {
        state.SkipWithError(qPrintable(key.message));
        return;
    }
    const std::vector<Scoring::SheetAnswers> v = sheets(1024);
    std::size_t i = 0;
    for (auto _ : state) {
        // i++ & 1023 cycles through the 1024 sheets, so after index 1023 comes 0 (1024 & 1023 =
        // 0).
        const Scoring::Counts c = Scoring::ApplyFormMKey(*key.key, v[i++ & 1023]);
        benchmark::DoNotOptimize(c);
    }
    // One item per iteration, so items per second means sheets counted per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations())); // sheets
}
BENCHMARK(BM_CountFormM);

void BM_CountFormG(benchmark::State& state)
{
    const Scoring::KeyFile<Scoring::FormGKey> key = Scoring::readFormGKey(kKeys);
    if (!key.key) {
        state.SkipWithError(qPrintable(key.message));
        return;
    }
    // Argument 1 selects the male part and 0 the female part; ArgName labels the runs male:0 and
    // male:1.
    const Scoring::KeyPart part = state.range(0) ? Scoring::KeyPart::Male : Scoring::KeyPart::Female;
    const std::vector<Scoring::SheetAnswers> v = sheets(1024);
    std::size_t i = 0;
    for (auto _ : state) {
        const Scoring::Counts c = Scoring::ApplyFormGKey(*key.key, part, v[i++ & 1023]);
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CountFormG)->Arg(0)->Arg(1)->ArgName("male");

// Counting and the preference rule into the hand-back record.
void BM_CountAndScoreFormG(benchmark::State& state)
{
    const Scoring::KeyFile<Scoring::FormGKey> key = Scoring::readFormGKey(kKeys);
    if (!key.key) {
        state.SkipWithError(qPrintable(key.message));
        return;
    }
    const std::vector<Scoring::SheetAnswers> v = sheets(1024);
    Global::ScoringResult r;
    std::size_t i = 0;
    for (auto _ : state) {
        // The same record r is overwritten on every iteration, and only gEIScore is kept alive for
        // the optimiser.
        Scoring::storeResult(r, Scoring::Form::G, Scoring::ApplyFormGKey(*key.key, Scoring::KeyPart::Female, v[i++ & 1023]));
        benchmark::DoNotOptimize(r.gEIScore);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CountAndScoreFormG);

// What Score It! does before its first question: both files found, read and
// checked.
void BM_ReadBothKeys(benchmark::State& state)
{
    for (auto _ : state) {
        const Scoring::KeyFile<Scoring::FormMKey> m = Scoring::readFormMKey(kKeys);
        const Scoring::KeyFile<Scoring::FormGKey> g = Scoring::readFormGKey(kKeys);
        if (!m.key || !g.key) {
            state.SkipWithError("a key was refused");
            // break, not return, ends the loop, as the library expects after SkipWithError inside
            // it.
            break;
        }
        benchmark::DoNotOptimize(g.key->table);
    }
}
BENCHMARK(BM_ReadBothKeys)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
