// The print job's pickers on large data files: opening the person picker
// on 100,000 people (rows read as the list scrolls) and the group picker on
// 1,000 groups, each beside its floor, the same SELECT through SQLite's own
// interface; and a Find through the whole person list.
#include "BenchSupport.h"

#include "data/FindHandOver.h"
#include "data/RawSqlite.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "platform/Navigator.h"
#include "platform/Printing.h"
#include "platform/Twips.h"
#include "selection/SelectionWindows.h"
#include "selection/frmPrintIndividual.h"
#include "selection/frmAdHocIndi.h"
#include "data/Database.h"
#include <QSqlQuery>

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 1000;
constexpr int kPeoplePerGroup = 100; // 100,000 people
constexpr int kPage = 200;           // the person picker's page

QString bigFile()
{
    return BenchWorld::instance().dataFile(QStringLiteral("Print Big.mdb"), kGroups, kPeoplePerGroup);
}

void installWindows()
{
    static bool installed = false;
    if (!installed) {
        SelectionWindows::install();
        Navigator::instance().setBlocking(false);
        installed = true;
    }
}

bool prepare(benchmark::State& state)
{
    return prepareWindow(state, bigFile(), installWindows);
}

// The window made, its list counted and its first page read, shown; then
// unloaded (outside the timing).
void openPicker(benchmark::State& state, const QString& name)
{
    if (!prepare(state))
        return;
    Navigator& nav = Navigator::instance();
    for (auto _ : state) {
        nav.showModal(name);
        Form* f = nav.loaded(name);
        if (!f) {
            state.SkipWithError("the picker did not open");
            break;
        }
        state.PauseTiming();
        nav.unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_OpenPersonPicker(benchmark::State& state)
{
    openPicker(state, QStringLiteral("frmPrintIndividual"));
    state.counters["people"] = kGroups * kPeoplePerGroup;
}
BENCHMARK(BM_OpenPersonPicker)->Unit(benchmark::kMillisecond);

// The chosen-people window as the user meets it: made, counted, its first
// page read, shown and drawn once.
Form* openChosenPeople()
{
    Navigator& nav = Navigator::instance();
    nav.showModal(QStringLiteral("frmAdHocIndi"));
    Form* f = nav.loaded(QStringLiteral("frmAdHocIndi"));
    if (f)
        benchmark::DoNotOptimize(f->grab());
    return f;
}

// Its floor: the count of its rows and its first page of the columns it
// reads, through SQLite's own interface on the same file, and a plain
// window of the same title and size, drawn once. The columns and the size
// are the window's (BM_OpenChosenPeople checks them).
const QStringList kChosenFields = {"PartID", "Name", "CompanyGroup", "PrintIndividual", "Form", "LAST_NAME", "FIRST_NAME"};
const QSize kChosenSize(530, 286);

// The window's first page of `columns`, as SQLite steps it over the data
// file itself.
QString chosenPage(const QStringList& columns)
{
    return QStringLiteral("SELECT %1 FROM (%2) LIMIT %3").arg(columns.join(u','), savedQuery("qryAllData").sql).arg(kPage);
}

long long chosenPeopleFloor()
{
    const QString page = chosenPage(kChosenFields);
    long long rows = 0;
    {
        FloorDatabase db;
        db.stepAll(QStringLiteral("SELECT COUNT(*) FROM MBTI"));
        rows = db.stepAll(page);
    }
    showMinimalWindow(QStringLiteral("Choose Multiple Individuals"), kChosenSize.width(), kChosenSize.height());
    return rows;
}

// A second floor, to show what is left above the first: the same reads,
// and a plain window of the same title, size and face holding a plain
// table view of as many rows (Qt's table view lays out every row it is
// given), the page's three shown columns in the window's widths, drawn
// once.
class PageModel : public QAbstractTableModel {
public:
    PageModel(long long rows, std::vector<std::vector<QString>> page)
        : m_rows(int(rows))
        , m_page(std::move(page))
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || size_t(index.row()) >= m_page.size())
            return {};
        return m_page[size_t(index.row())][size_t(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Vertical)
            return QString();
        static const char* const names[] = {"Name", "Company/Organization and Group", "Print?"};
        return QString::fromLatin1(names[section]);
    }

private:
    int m_rows;
    std::vector<std::vector<QString>> m_page;
};

long long chosenPeopleTableFloor()
{
    const QString page = chosenPage({"Name", "CompanyGroup", "PrintIndividual"});
    std::vector<std::vector<QString>> count, rows;
    {
        FloorDatabase db;
        db.stepTexts(QStringLiteral("SELECT COUNT(*) FROM MBTI"), &count);
        db.stepTexts(page, &rows);
    }
    const long long n = rows.size();
    PageModel model(count.at(0).at(0).toLongLong(), std::move(rows));
    QWidget w;
    w.setWindowTitle(QStringLiteral("Choose Multiple Individuals"));
    w.resize(kChosenSize);
    QFont small = w.font();
    small.setPointSizeF(7.5);
    w.setFont(small);
    QTableView view(&w);
    view.setGeometry(0, 0, Twips::toPx(6915), kChosenSize.height());
    view.setModel(&model);
    const int widths[] = {2250, 3300, 700};
    for (int c = 0; c < 3; ++c)
        view.setColumnWidth(c, Twips::toPx(widths[c]));
    w.show();
    benchmark::DoNotOptimize(w.grab());
    return n;
}

const ColdOperation coldChosen("chosen", [] { setUpWindowCold(bigFile(), installWindows); },
                               [] { benchmark::DoNotOptimize(openChosenPeople()); });
const ColdOperation coldChosenFloor("chosen-floor", drawFirstWindow, [] { benchmark::DoNotOptimize(chosenPeopleFloor()); });
const ColdOperation coldChosenTableFloor("chosen-table-floor", drawFirstWindow,
                                         [] { benchmark::DoNotOptimize(chosenPeopleTableFloor()); });

void BM_OpenChosenPeople(benchmark::State& state)
{
    if (!prepare(state))
        return;
    PairedTimer t;
    for (auto _ : state) {
        Form* f = nullptr;
        t.program([&] { f = openChosenPeople(); });
        if (!f) {
            state.SkipWithError("the window did not open");
            break;
        }
        if (static_cast<frmAdHocIndi*>(f)->AdodcIndividuals().fieldNames() != kChosenFields || f->size() != kChosenSize) {
            state.SkipWithError("the floor reads other columns or shows another size than the window");
            break;
        }
        Navigator::instance().unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        long long rows = 0;
        t.floor([&] { rows = chosenPeopleFloor(); });
        if (rows != kPage) {
            state.SkipWithError("the floor read another page");
            break;
        }
        t.next(state);
    }
    t.report(state);
    state.counters["people"] = kGroups * kPeoplePerGroup;
}
BENCHMARK(BM_OpenChosenPeople)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same as the first thing of a fresh process, beside the floor's first.
void BM_OpenChosenPeopleCold(benchmark::State& state)
{
    if (!prepare(state))
        return;
    for (auto _ : state) {
        coldPairs(state, "chosen", "chosen-floor", 15);
        // The same beside the second floor, a plain table view of as many
        // rows: what stays above the first floor.
        coldPairs(state, "chosen", "chosen-table-floor", 15, "cold_table");
    }
}
BENCHMARK(BM_OpenChosenPeopleCold)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ticks a tenth of the people, spread over the whole file.
void tickATenth()
{
    Database::Connection c = Database::open();
    QSqlQuery(c.db()).exec(QStringLiteral("UPDATE MBTI SET PrintIndividual = 1 WHERE PartID % 10 = 0"));
}

// Reset with a tenth of the people ticked: the window's button, its list
// read again; beside it the floor, the same UPDATE in a transaction through
// SQLite's own interface on the same file.
void BM_ResetChosenPeople(benchmark::State& state)
{
    if (!prepare(state))
        return;
    Navigator& nav = Navigator::instance();
    nav.showModal(QStringLiteral("frmAdHocIndi"));
    auto* f = qobject_cast<frmAdHocIndi*>(nav.loaded(QStringLiteral("frmAdHocIndi")));
    if (!f) {
        state.SkipWithError("the window did not open");
        return;
    }
    PairedTimer t;
    for (auto _ : state) {
        tickATenth();
        t.program([&] { f->SSCommand1_Click(); });
        tickATenth();
        bool cleared = false;
        t.floor([&] {
            RawSqlite::Connection c(bigFile(), false);
            cleared = c.exec(QStringLiteral("BEGIN"))
                && c.exec(QStringLiteral("UPDATE MBTI SET PrintIndividual = 0 WHERE PrintIndividual <> 0"))
                && c.exec(QStringLiteral("COMMIT"));
        });
        if (!cleared || f->AdodcIndividuals().isEmpty()) {
            state.SkipWithError("the ticks were not cleared");
            break;
        }
        t.next(state);
    }
    t.report(state);
    nav.unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["people"] = kGroups * kPeoplePerGroup;
    state.counters["ticked"] = kGroups * kPeoplePerGroup / 10;
}
BENCHMARK(BM_ResetChosenPeople)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_OpenGroupPicker(benchmark::State& state)
{
    openPicker(state, QStringLiteral("frmPrintGroup"));
    state.counters["groups"] = kGroups;
}
BENCHMARK(BM_OpenGroupPicker)->Unit(benchmark::kMillisecond);

// The person picker's list alone: counted, first page read.
void BM_ReadPersonListPaged(benchmark::State& state)
{
    if (!prepare(state))
        return;
    Recordset rs;
    rs.setRecordSource(QStringLiteral("qryNames"));
    rs.setPageSize(kPage);
    for (auto _ : state) {
        if (!rs.requery()) {
            state.SkipWithError(qPrintable(rs.error()));
            break;
        }
        benchmark::DoNotOptimize(rs.count());
    }
}
BENCHMARK(BM_ReadPersonListPaged)->Unit(benchmark::kMillisecond);

// The saved query as one SELECT over the data file itself.
QString savedSelect(const QString& name)
{
    const Schema::SavedQuery& q = savedQuery(qPrintable(name));
    return QStringLiteral("SELECT * FROM (%1) ORDER BY %2").arg(q.sql, q.orderBy);
}

// Steps through a statement; the number of rows, or -1 on failure.
long long stepAll(RawSqlite::Connection& c, const QString& sql)
{
    RawSqlite::Statement s(c, sql);
    if (!s.isPrepared())
        return -1;
    long long rows = 0;
    for (;;) {
        const auto r = s.step();
        if (r == RawSqlite::Statement::Step::Done)
            return rows;
        if (r == RawSqlite::Statement::Step::Failed)
            return -1;
        for (int i = 0; i < s.columnCount(); ++i)
            benchmark::DoNotOptimize(s.value(i));
        ++rows;
    }
}

// Times a list's count and its rows straight through SQLite on the same
// file; `rowsWanted` is the number of rows the SELECT must give, or -1 for
// any number.
void countAndRows(benchmark::State& state, const QString& count, const QString& rows, long long rowsWanted)
{
    if (!prepare(state))
        return;
    RawSqlite::Connection c(bigFile(), true);
    if (!c.isOpen() || !Database::addNameOrder(c.handle())) {
        state.SkipWithError(qPrintable(c.error()));
        return;
    }
    for (auto _ : state) {
        const bool counted = stepAll(c, count) == 1;
        const long long read = counted ? stepAll(c, rows) : -1;
        if (read < 0 || (rowsWanted >= 0 && read != rowsWanted)) {
            state.SkipWithError(qPrintable(c.lastError()));
            break;
        }
    }
}

// The floor: what the picker reads (the count and the first page), and the
// whole sorted list, straight through SQLite on the same file.
void floor(benchmark::State& state, const QString& query, int page)
{
    const QString select = savedSelect(query);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(select.left(select.lastIndexOf(" ORDER BY ")));
    const QString rows = page > 0 ? select + QStringLiteral(" LIMIT %1").arg(page) : select;
    countAndRows(state, count, rows, -1);
}

void BM_PersonPickerFloor(benchmark::State& state)
{
    floor(state, QStringLiteral("qryNames"), kPage);
}
BENCHMARK(BM_PersonPickerFloor)->Unit(benchmark::kMillisecond);

void BM_PersonListWholeFloor(benchmark::State& state)
{
    floor(state, QStringLiteral("qryNames"), 0);
}
BENCHMARK(BM_PersonListWholeFloor)->Unit(benchmark::kMillisecond);

// The chosen-people window's floor: the count of its rows and its first
// page of the columns it reads, through SQLite on the same file.
void BM_ChosenPeopleFloor(benchmark::State& state)
{
    countAndRows(state, QStringLiteral("SELECT COUNT(*) FROM MBTI"), chosenPage(kChosenFields), kPage);
}
BENCHMARK(BM_ChosenPeopleFloor)->Unit(benchmark::kMillisecond);

void BM_GroupPickerFloor(benchmark::State& state)
{
    floor(state, QStringLiteral("qryCompanyGroup"), 0);
}
BENCHMARK(BM_GroupPickerFloor)->Unit(benchmark::kMillisecond);

// Scrolling to the end of the person list: one page far down.
void BM_PersonPickerLastPage(benchmark::State& state)
{
    if (!prepare(state))
        return;
    Navigator& nav = Navigator::instance();
    for (auto _ : state) {
        state.PauseTiming();
        nav.showModal(QStringLiteral("frmPrintIndividual"));
        auto* f = qobject_cast<frmPrintIndividual*>(nav.loaded(QStringLiteral("frmPrintIndividual")));
        state.ResumeTiming();
        benchmark::DoNotOptimize(f->adoIndividuals().value(f->adoIndividuals().count() - 1, QStringLiteral("FullName")));
        state.PauseTiming();
        nav.unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PersonPickerLastPage)->Unit(benchmark::kMillisecond);

// Find through every last name of a freshly opened picker, without a match:
// the whole list is read once, then searched.
void BM_PersonPickerFindMiss(benchmark::State& state)
{
    if (!prepare(state))
        return;
    Navigator& nav = Navigator::instance();
    for (auto _ : state) {
        state.PauseTiming();
        nav.showModal(QStringLiteral("frmPrintIndividual"));
        auto* f = qobject_cast<frmPrintIndividual*>(nav.loaded(QStringLiteral("frmPrintIndividual")));
        state.ResumeTiming();
        benchmark::DoNotOptimize(FindHandOver::findPrefix(f->adoIndividuals(), QStringLiteral("LAST_NAME"), QStringLiteral("Zz'*")));
        state.PauseTiming();
        nav.unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PersonPickerFindMiss)->Unit(benchmark::kMillisecond);

// The PDF file name proposed for a title, from 1,000 to 100,000
// characters: the time grows with the length (the fitted complexity is
// reported as O(N)).
void BM_ProposedFileName(benchmark::State& state)
{
    const QString title = QStringLiteral("Type Table ").repeated(state.range(0) / 11 + 1).left(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Printing::proposedFile(QStringLiteral("/data"), title));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProposedFileName)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
