// Scoring: the preference rule over many score sheets, and one hand scoring
// in the data entry window (Raw, the sixteen counts, Score).
#include "BenchSupport.h"

#include "data/Database.h"
#include "platform/Navigator.h"
#include "records/RecordWindows.h"
#include "records/frmDataEntry.h"
#include "scoring/Preference.h"
#include "scoring/RawPointsPanel.h"
#include "scoring/ScoringWindows.h"
#include "shared/Global.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

// The counts of one answer sheet: raw and word-pair points of the eight
// poles, scale by scale (a, b, wa, wb).
using Sheet = std::array<int, 16>;

std::vector<Sheet> sheets(std::size_t n)
{
    std::vector<Sheet> v(n);
    std::uint32_t x = 12345;
    auto next = [&x](int below) {
        x = x * 1664525u + 1013904223u;
        return static_cast<int>((x >> 8) % static_cast<std::uint32_t>(below));
    };
    for (Sheet& s : v)
        for (int scale = 0; scale < 4; ++scale) {
            s[4 * scale] = next(27);
            s[4 * scale + 1] = next(27);
            s[4 * scale + 2] = next(10);
            s[4 * scale + 3] = next(10);
        }
    return v;
}

// Four scales per sheet: letter, preference score and inconsistency value.
void BM_ComputePreference(benchmark::State& state)
{
    const Scoring::Form form = state.range(0) ? Scoring::Form::M : Scoring::Form::G;
    const std::vector<Sheet> v = sheets(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const Sheet& s = v[i++ & 4095];
        for (int scale = 0; scale < 4; ++scale) {
            const Scoring::Preference p = Scoring::ComputePreference(
                form, Scoring::kScales[scale], s[4 * scale], s[4 * scale + 1], s[4 * scale + 2], s[4 * scale + 3]);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations())); // sheets
}
BENCHMARK(BM_ComputePreference)->Arg(0)->Arg(1)->ArgName("formM");

// Raw, the sixteen counts typed, Score: the checks, the rule and the twelve
// result boxes written into the row (unsaved).
void BM_ScoreRawPoints(benchmark::State& state)
{
    const QString file = BenchWorld::instance().dataFile(QStringLiteral("Scoring.mdb"), 2, 50);
    if (!linkOrSkip(state, file))
        return;
    RecordWindows::install();
    ScoringWindows::install();
    Navigator::instance().setBlocking(false);
    Global::defaults.gUseWP = 1;
    Global::group.gGroupId = 2;
    Global::group.gFormMPeople = false;
    Global::group.gThirdFormGroup = false;
    Navigator::instance().showModal(QStringLiteral("frmDataEntry"));
    auto* w = qobject_cast<frmDataEntry*>(Navigator::instance().loaded(QStringLiteral("frmDataEntry")));
    if (!w) {
        state.SkipWithError("the window did not open");
        return;
    }
    w->cmdEdit_Click();
    w->txtGender->setText(QStringLiteral("F"));
    QLineEdit* const boxes[16] = {w->txtERaw,        w->txtIRaw,        w->txtSRaw,        w->txtNRaw,
                                  w->txtTRaw,        w->txtFRaw,        w->txtJRaw,        w->txtPRaw,
                                  w->txtERawDiscrep, w->txtIRawDiscrep, w->txtSRawDiscrep, w->txtNRawDiscrep,
                                  w->txtTRawDiscrep, w->txtFRawDiscrep, w->txtJRawDiscrep, w->txtPRawDiscrep};
    const char* counts[16] = {"20", "5", "30", "2", "10", "10", "0", "12", "3", "3", "10", "1", "4", "6", "0", "5"};
    for (auto _ : state) {
        RawPoints::cmdRaw_Click(*w);
        for (int i = 0; i < 16; ++i)
            boxes[i]->setText(QString::fromLatin1(counts[i]));
        RawPoints::cmdScoreRaw_Click(*w);
        // The window draws what changed, as it does between a user's
        // clicks; unhandled, its updates would pile up from run to run.
        QCoreApplication::processEvents();
        if (w->txtEIScore->text() != QLatin1String("29")) {
            state.SkipWithError("not scored");
            break;
        }
    }
    Navigator::instance().unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ScoreRawPoints)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
