// The workshop grouping board on a data file of 100,000 people: opening the
// board for everyone (read, labels made, first drawing), warm and as the
// first thing of a fresh process, each beside its floor; one letter button
// (every caption made again and the view redrawn), and Print of 300 placed
// people, once over marks that are already "X" and once over blank marks
// (the first Print on a file that never had a board).
#include "BenchSupport.h"

#include "board/BoardWindows.h"
#include "board/frmDragDrop.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "platform/Form.h"
#include "platform/Navigator.h"
#include "shared/Global.h"

#include <QApplication>
#include <QGraphicsView>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 1000;
constexpr int kPeoplePerGroup = 100; // 100,000 people
constexpr int kPlaced = 300;

// Where Print hands the job on.
class PrintDialogStub : public Form {
public:
    PrintDialogStub() : Form(QStringLiteral("frmHowManyPrint")) {}
};

QString boardFile()
{
    return BenchWorld::instance().dataFile(QStringLiteral("Board 100k.mdb"), kGroups, kPeoplePerGroup);
}

void installWindows()
{
    static bool installed = false;
    if (!installed) {
        BoardWindows::install();
        Navigator::instance().registerForm(QStringLiteral("frmHowManyPrint"), [] { return new PrintDialogStub; });
        Navigator::instance().setBlocking(false);
        installed = true;
    }
}

bool prepare(benchmark::State& state)
{
    return prepareWindow(state, boardFile(), installWindows);
}

void unloadAll()
{
    Navigator::instance().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The board for everyone, shown and drawn once.
frmDragDrop* openBoard()
{
    Global::request.gBatchKind = 8;
    Global::request.gAudience = 4;
    Navigator::instance().showModal(QStringLiteral("frmDragDrop"));
    auto* w = qobject_cast<frmDragDrop*>(Navigator::instance().loaded(QStringLiteral("frmDragDrop")));
    if (w)
        benchmark::DoNotOptimize(w->grab());
    return w;
}

// The floor of opening the board: what the board shows of everyone (the
// key, the four letters and scores, the last name and the gender, in
// qryAllData's order) through SQLite's own interface, and a plain window of
// the board's title, maximised as the board is, drawn once.
long long boardFloor()
{
    const QString all = savedQuery("qryAllData").sql;
    QStringList columns;
    for (const QString& c : Board::personColumns())
        columns << Schema::quoted(c);
    long long rows = 0;
    {
        FloorDatabase db;
        rows = db.stepAll(QStringLiteral("SELECT %1 FROM (%2)").arg(columns.join(QStringLiteral(", ")), all));
    }
    showMinimalWindow(QStringLiteral("Drag and Drop"), 640, 480, true);
    return rows;
}

// Cold: the same as the first thing a fresh process does.
const ColdOperation coldBoard("board", [] { setUpWindowCold(boardFile(), installWindows); },
                              [] { benchmark::DoNotOptimize(openBoard()); });
const ColdOperation coldBoardFloor("board-floor", drawFirstWindow, [] { benchmark::DoNotOptimize(boardFloor()); });

// Labels spread over the eight boxes, as the mouse would drop them.
void placeLabels(frmDragDrop* w, int n)
{
    for (int k = 1; k <= n; ++k) {
        const int box = k % Board::kBoxCount;
        w->Text1_MouseDown(k, Qt::LeftButton, {}, 100, 100);
        w->Form_DragDrop(Board::boxLeft(box) + 100 + 10 * (k % 300), Board::boxTop(box) + 100 + 5 * (k % 300));
    }
}

void setAllMarks(const QVariant& mark)
{
    Database::Connection c = Database::open();
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("UPDATE MBTI SET Field6 = ?"));
    q.addBindValue(mark);
    q.exec();
}

void BM_OpenBoardForEveryone(benchmark::State& state)
{
    if (!prepare(state))
        return;
    int labels = 0;
    PairedTimer t;
    for (auto _ : state) {
        frmDragDrop* w = nullptr;
        t.program([&] { w = openBoard(); });
        if (!w) {
            state.SkipWithError("the board did not open");
            break;
        }
        labels = w->board().labelCount();
        unloadAll();
        long long rows = 0;
        t.floor([&] { rows = boardFloor(); });
        if (rows != labels) {
            state.SkipWithError("the floor read another number of people");
            break;
        }
        t.next(state);
    }
    t.report(state);
    state.counters["labels"] = labels;
}
BENCHMARK(BM_OpenBoardForEveryone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// The same as the first thing of a fresh process, beside the floor's first.
void BM_OpenBoardForEveryoneCold(benchmark::State& state)
{
    if (!prepare(state))
        return;
    for (auto _ : state)
        coldPairs(state, "board", "board-floor", int(state.range(0)));
}
BENCHMARK(BM_OpenBoardForEveryoneCold)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1);

// A letter button: every caption made again, the view drawn again.
void BM_LetterToggle(benchmark::State& state)
{
    if (!prepare(state))
        return;
    frmDragDrop* w = openBoard();
    if (!w) {
        state.SkipWithError("the board did not open");
        return;
    }
    for (auto _ : state) {
        w->SSCommand1[0]->click();
        w->boardView->viewport()->grab();
    }
    unloadAll();
}
BENCHMARK(BM_LetterToggle)->Unit(benchmark::kMillisecond);

// Print with 300 people placed: `blank` starts every run from a file whose
// marks are all empty, otherwise from marks that are all "X".
void print(benchmark::State& state, bool blank)
{
    if (!prepare(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        setAllMarks(blank ? QVariant() : QVariant(QStringLiteral("X")));
        frmDragDrop* w = openBoard();
        if (!w) {
            state.SkipWithError("the board did not open");
            break;
        }
        placeLabels(w, kPlaced);
        state.ResumeTiming();
        w->cmdPrint->click();
        state.PauseTiming();
        const bool handedOn = Navigator::instance().isLoaded(QStringLiteral("frmHowManyPrint"));
        unloadAll();
        state.ResumeTiming();
        if (!handedOn) {
            state.SkipWithError("Print did not hand over");
            break;
        }
    }
}

void BM_PrintOverX(benchmark::State& state)
{
    print(state, false);
}
BENCHMARK(BM_PrintOverX)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstPrintOverBlankMarks(benchmark::State& state)
{
    print(state, true);
}
BENCHMARK(BM_FirstPrintOverBlankMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
