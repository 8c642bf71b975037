// The report engine on data files of the program's own schema, read through
// its saved queries (the front end's views, as a run of the program reads
// them). Each benchmark measures its floor in the same iterations: the same
// SELECT stepped through SQLite's own C interface on the same connection,
// each row formatted into the same file; the ratio is program / floor.
//
// "MBTI Results By Last Name" to a text file: the floor writes the very
// same bytes (checked: same_bytes = 1). peak_MB is how far the process's
// resident memory rose above where the run began.
//
// To PDF, the floor is a plain QPdfWriter program: the same SELECT, and the
// same lines of text in the same font at the same places on as many pages,
// each line drawn as one run of text (checked: same_pages = 1 when both
// files have as many pages and the same text on their first and last).
// Warm figures are medians of interleaved pairs (PairedTimer); the cold_*
// counters time each as the first operation of a fresh process.
#include "BenchSupport.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "output/ChosenReports.h"
#include "output/OutputWindows.h"
#include "output/PrintJob.h"
#include "output/RSReport.h"
#include "output/ReportData.h"
#include "output/ReportDefinition.h"
#include "output/ReportRender.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QSqlDriver>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr int kPerGroup = 100;

// Boxes would mean a failed run: the last one is kept, never shown. A
// question is answered yes (a PDF is written again over the last run's).
class SilentUi : public Ui::Services {
public:
    Ui::Answer message(const QString& text, Ui::Buttons b, Ui::Icon, const QString&) override
    {
        if (b == Ui::Buttons::YesNo || b == Ui::Buttons::YesNoCancel)
            return Ui::Answer::Yes;
        last = text;
        return Ui::Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    void beep() override {}
    void setPointer(Ui::Pointer) override {}
    Ui::Pointer pointer() const override { return Ui::Pointer::Default; }
    bool printerSetup(const QString&) override { return false; }
    QString last;
};

SilentUi* silentUi()
{
    static SilentUi* ui = [] {
        BenchWorld::instance();
        Paths::fillProgramFolder(); // the delivered report definitions
        auto u = std::make_unique<SilentUi>();
        SilentUi* p = u.get();
        Ui::install(std::move(u));
        OutputWindows::install(); // the program's data sources
        return p;
    }();
    return ui;
}

QString peopleFile(int people)
{
    silentUi();
    return BenchWorld::instance().dataFile(QStringLiteral("Report %1.mdb").arg(people), people / kPerGroup, kPerGroup);
}

// The current data file: `people` made-up people, 100 to a group.
bool linkPeople(benchmark::State& state, int people)
{
    return linkOrSkip(state, peopleFile(people));
}

QString reportsFolder()
{
    return QDir(Paths::programFolder()).filePath(QStringLiteral("Reports"));
}

std::unique_ptr<RSReport> engine(int destination)
{
    auto e = RSReport::create();
    e->setReportFolder(reportsFolder() + u'/');
    e->setSecondFolder(reportsFolder());
    e->setDataSource(QStringLiteral("Velsmark ZiviRez"));
    e->setDestination(destination);
    e->setFilterKind(0);
    e->setReportVariables(0, QStringLiteral("Title=Everyone"));
    e->setReportVariables(1, QStringLiteral("WhoAmI=Pat Trainer"));
    return e;
}

// The statement the engine runs for a delivered definition (without the
// saved query's order where the report orders its rows itself).
std::optional<Report::Statement> statementOf(const QString& name, QString* why)
{
    QFile f(QDir(reportsFolder()).filePath(name + QStringLiteral(".RSW")));
    if (!f.open(QIODevice::ReadOnly)) {
        *why = f.errorString();
        return std::nullopt;
    }
    const auto def = Report::parseDefinition(QString::fromUtf8(f.readAll()), why);
    if (!def)
        return std::nullopt;
    return Report::buildStatement(*def, {}, why, Report::rowsWithoutOrder(*def) ? Schema::rowsOf(def->table) : QString());
}

// Resident memory now and at its peak, in MB; the peak can be reset.
double statusMB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::strlen(key))) / 1024.0;
    return 0;
}
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

QByteArray digest(const QString& path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha1);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
}

// ---- "MBTI Results By Last Name" to a text file ----

// The roster's detail lines as the floors make them: the same SELECT
// through sqlite3_step, each row printed with snprintf the way the
// definition lays it out (no cut-off: no marks), without trailing blanks;
// `line` takes each. The number of rows comes back in *rows.
bool rosterLines(sqlite3* db, const Report::Statement& st, const std::function<void(const char*, size_t)>& line, long* rows,
                 QString* why)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    auto col = [&](const char* key) { return st.column(QString::fromLatin1(key)); };
    const int last = col("mbti.last_name"), first = col("mbti.first_name");
    const int letter[4] = {col("mbti.ei"), col("mbti.sn"), col("mbti.tf"), col("mbti.jp")};
    const int score[4] = {col("mbti.eiscore"), col("mbti.snscore"), col("mbti.tfscore"), col("mbti.jpscore")};
    const int discrep[4] = {col("mbti.eidiscrep"), col("mbti.sndiscrep"), col("mbti.tfdiscrep"), col("mbti.jpdiscrep")};
    const int company = col("companyg.company"), group = col("companyg.group");
    auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(s, c);
        return t ? reinterpret_cast<const char*>(t) : "";
    };
    auto number = [&](int c, char* out, size_t n) {
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_NULL: out[0] = 0; break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(s, c);
            if (d == std::floor(d) && std::fabs(d) < 1e15)
                std::snprintf(out, n, "%lld", static_cast<long long>(d));
            else
                std::snprintf(out, n, "%.12g", d);
            break;
        }
        default: std::snprintf(out, n, "%s", text(c));
        }
        return out;
    };
    static const char* poles[4] = {"EI", "SN", "TF", "JP"};
    *rows = 0;
    char buf[4096];
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        ++*rows;
        char type[5] = {0};
        for (int i = 0; i < 4; ++i) {
            const char* l = text(letter[i]);
            const char upper = char(std::toupper(static_cast<unsigned char>(l[0])));
            type[i] = std::strlen(l) == 1 && (upper == poles[i][0] || upper == poles[i][1]) ? upper : 0;
        }
        if (std::strlen(type) != 4)
            type[0] = 0;
        char sc[4][32], dc[4][32];
        int n = std::snprintf(buf, sizeof buf, "%-20.20s %-15.15s %-4.4s  %s%3.3s  %s%3.3s  %s%3.3s  %s%3.3s           %3.3s %3.3s %3.3s %3.3s  %s / %s",
                              text(last), text(first), type, text(letter[0]), number(score[0], sc[0], 32), text(letter[1]),
                              number(score[1], sc[1], 32), text(letter[2]), number(score[2], sc[2], 32), text(letter[3]),
                              number(score[3], sc[3], 32), number(discrep[0], dc[0], 32), number(discrep[1], dc[1], 32),
                              number(discrep[2], dc[2], 32), number(discrep[3], dc[3], 32), text(company), text(group));
        n = std::min<int>(n, int(sizeof buf) - 1);
        while (n > 0 && buf[n - 1] == ' ')
            --n;
        line(buf, size_t(n));
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

const char* const kRosterTitle = "MBTI Results By Last Name";
const char* const kRosterHeader
    = "Last Name            First Name      Type  E/I   S/N   T/F   J/P    Incons.  EI  SN  TF  JP  Company / Group";

// The floor to a text file: the title, header and summary lines around
// the rows, into a FILE*.
bool rosterFloor(sqlite3* db, const Report::Statement& st, const char* path, QString* why)
{
    FILE* f = std::fopen(path, "w");
    if (!f) {
        *why = QStringLiteral("cannot write the floor's file");
        return false;
    }
    std::fprintf(f, "%43s%s\n%52s%s\n\n", "", kRosterTitle, "", "Everyone");
    std::fprintf(f, "%s\n\n", kRosterHeader);
    long rows = 0;
    const bool read = rosterLines(
        db, st,
        [f](const char* line, size_t n) {
            std::fwrite(line, 1, n, f);
            std::fputc('\n', f);
        },
        &rows, why);
    std::fprintf(f, "\nNumber of people: %ld\n", rows);
    std::fclose(f);
    return read;
}

// ---- Pages of a plain QPdfWriter program ----

// A page of the floor: the program's page and text area, and the fonts of
// its lines (plain, bold, large) measured once the widest line is known.
struct FloorPage {
    QPageLayout layout;
    int resolution = 0;
    QRectF area;

    // The lines of the report as the program lays them out: plain, bold,
    // or large; centred or to the right.
    enum Style { Plain, Bold, Large };
    struct Line {
        QString text;
        Style style = Plain;
        bool center = false;
        bool right = false;
    };
    static int units(const Line& l) { return l.style == Large ? 2 : 1; }
    static double across(const std::vector<Line>& lines, double least)
    {
        for (const Line& l : lines)
            least = std::max(least, double(l.text.size()) * (l.style == Large ? 1.6 : 1.0));
        return least;
    }
};

// The page the program prints on, as the printer path prepares it.
FloorPage floorPage(bool landscape)
{
    const QPrinter& printer = Printing::systemPrinter();
    FloorPage page;
    page.layout = printer.pageLayout();
    page.layout.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    page.resolution = printer.resolution();
    page.area = Printing::textArea(page.layout, page.resolution);
    return page;
}

// A painter on a QPdfWriter with the fonts of a grid `across` wide and
// `lines` high (each style's font, advance and ascent).
struct FloorPainter {
    QPdfWriter writer;
    QPainter p;
    Report::PageGrid grid;
    QFont fonts[3];
    double advance[3] = {}, ascent[3] = {};
    double width = 0; // of the grid
    int current = -1;

    FloorPainter(const QString& path, const FloorPage& page, double across, int lines)
        : writer(path)
    {
        writer.setResolution(page.resolution);
        writer.setPageLayout(page.layout);
        grid = Report::pageGrid(&writer, page.area.size(), int(std::ceil(across)), lines);
        fonts[0] = grid.font;
        fonts[1] = grid.font;
        fonts[1].setBold(true);
        fonts[2] = fonts[1];
        fonts[2].setPointSizeF(grid.font.pointSizeF() * 1.6);
        for (int i = 0; i < 3; ++i) {
            const QFontMetricsF fm(fonts[i], &writer);
            advance[i] = fm.horizontalAdvance(QLatin1Char('M'));
            ascent[i] = fm.ascent();
        }
        width = std::min(page.area.width(), std::ceil(across) * grid.advance);
        p.begin(&writer);
    }
    void use(int style)
    {
        if (style != current)
            p.setFont(fonts[style]);
        current = style;
    }
    // One line at the top `y` of its place: a single run of text.
    void draw(const FloorPage::Line& l, double x0, double y)
    {
        if (l.text.isEmpty())
            return;
        use(l.style);
        const double w = double(l.text.size()) * advance[l.style];
        const double x = l.center ? x0 + std::max(0.0, (width - w) / 2) : l.right ? x0 + std::max(0.0, width - w) : x0;
        p.drawText(QPointF(x, y + ascent[l.style]), l.text);
    }
};

// Same pages: as many, with the same text on the first and the last.
bool samePages(const QString& a, const QString& b)
{
    QPdfDocument x, y;
    if (x.load(a) != QPdfDocument::Error::None || y.load(b) != QPdfDocument::Error::None)
        return false;
    const int n = x.pageCount();
    return n > 0 && n == y.pageCount() && x.getAllText(0).text() == y.getAllText(0).text()
        && x.getAllText(n - 1).text() == y.getAllText(n - 1).text();
}

// The roster to a PDF: the rows read and formatted, the grid widened to
// the widest line, then paged as the program pages it (the title on the
// first page, the header on each, a row a line, the page number at the
// foot) and drawn.
bool rosterPdfFloor(sqlite3* db, const Report::Statement& st, const FloorPage& page, const QString& path, QString* why)
{
    using Line = FloorPage::Line;
    std::vector<Line> body;
    long rows = 0;
    if (!rosterLines(
            db, st, [&](const char* line, size_t n) { body.push_back(Line{QString::fromUtf8(line, qsizetype(n))}); }, &rows,
            why))
        return false;
    body.push_back(Line{});
    body.push_back(Line{QStringLiteral("Number of people: %1").arg(rows)});
    const std::vector<Line> title = {Line{QString::fromLatin1(kRosterTitle), FloorPage::Large, true}, Line{QStringLiteral("Everyone"), FloorPage::Bold, true},
                                     Line{}};
    const std::vector<Line> header = {Line{QString::fromLatin1(kRosterHeader), FloorPage::Bold}, Line{}};
    double across = FloorPage::across(title, 112);
    across = FloorPage::across(header, across);
    across = FloorPage::across(body, across);
    across = std::max(across, 11.0); // "Page 1 of 1"
    const int titleH = 4, headerH = 2, footerH = 1, footerGap = 1;
    FloorPainter out(path, page, across, titleH + headerH + footerH + footerGap + 1);
    const double lineH = out.grid.lineHeight;
    const int avail = std::max(1, int(page.area.height() / lineH) - headerH - footerH - footerGap);
    // Page by page: [begin, end) of the body.
    std::vector<std::pair<size_t, size_t>> pages;
    size_t begin = 0;
    int used = titleH;
    for (size_t i = 0; i < body.size(); ++i) {
        if (used + 1 > avail) {
            pages.emplace_back(begin, i);
            begin = i;
            used = 0;
        }
        ++used;
    }
    pages.emplace_back(begin, body.size());
    const double x0 = page.area.left();
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            out.writer.newPage();
        double y = page.area.top();
        const auto draw = [&](const Line& l) {
            out.draw(l, x0, y);
            y += FloorPage::units(l) * lineH;
        };
        if (n == 0)
            for (const Line& l : title)
                draw(l);
        for (const Line& l : header)
            draw(l);
        for (size_t i = pages[n].first; i < pages[n].second; ++i)
            draw(body[i]);
        y = page.area.bottom() - footerH * lineH;
        draw(Line{QStringLiteral("Page %1 of %2").arg(n + 1).arg(pages.size()), FloorPage::Plain, false, true});
    }
    return out.p.end();
}

// ---- "Type Table" to a PDF and to a text file ----

// What the type table shows: everyone, those of each complete type (by
// TypeIndex), of each letter (E I S N T F J P) and each gender (M F).
// Letters and genders count without regard to case, as the program counts
// them.
struct TypeCounts {
    long rows = 0;
    long types[16] = {};
    long letters[8] = {};
    long gender[2] = {};
    long typed() const
    {
        long n = 0;
        for (long t : types)
            n += t;
        return n;
    }
};

// The TypeIndex of the four poles (bit 3 E/I ... bit 0 J/P, 1 the second).
const std::array<int, 16>& typeOfPoles()
{
    static const std::array<int, 16> table = [] {
        std::array<int, 16> t{};
        for (int bits = 0; bits < 16; ++bits) {
            int set = 0;
            for (int i = 0; i < 4; ++i)
                set += Report::kScaleWeight[size_t(i)] * ((bits >> (3 - i)) & 1);
            t[size_t(bits)] = Report::typeOfLetters(set);
        }
        return t;
    }();
    return table;
}

// The floor's counting: the same SELECT through sqlite3_step.
bool typeTableCounts(sqlite3* db, const Report::Statement& st, TypeCounts* c, QString* why)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const int letter[4] = {st.column(QStringLiteral("mbti.ei")), st.column(QStringLiteral("mbti.sn")),
                           st.column(QStringLiteral("mbti.tf")), st.column(QStringLiteral("mbti.jp"))};
    const int gender = st.column(QStringLiteral("mbti.gender"));
    static const char* poles[4] = {"EI", "SN", "TF", "JP"};
    // The pole of a one-letter text, -1 for anything else.
    const auto pole = [&](int col, const char* two) {
        if (sqlite3_column_type(s, col) != SQLITE_TEXT || sqlite3_column_bytes(s, col) != 1)
            return -1;
        const char l = char(std::toupper(sqlite3_column_text(s, col)[0]));
        return l == two[0] ? 0 : l == two[1] ? 1 : -1;
    };
    const auto& typeOf = typeOfPoles();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        ++c->rows;
        int bits = 0;
        bool complete = true;
        for (int i = 0; i < 4; ++i) {
            const int p = pole(letter[i], poles[i]);
            complete = complete && p >= 0;
            bits = bits * 2 + std::max(p, 0);
            if (p >= 0)
                ++c->letters[2 * i + p];
        }
        if (complete)
            ++c->types[typeOf[size_t(bits)]];
        const int g = pole(gender, "MF");
        if (g >= 0)
            ++c->gender[g];
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

QString percent(long n, long base)
{
    return QString::asprintf("%.1f", base > 0 ? 100.0 * double(n) / double(base) : 0.0);
}

// The lines of "Type Table" for everyone (Title=Everyone, WhoAmI=Pat
// Trainer) above and below its table; `table` marks where the table goes.
struct TypeTableLines {
    std::vector<FloorPage::Line> above, below;
};
TypeTableLines typeTableLines(const TypeCounts& c)
{
    using Line = FloorPage::Line;
    TypeTableLines out;
    out.above = {Line{QStringLiteral("Type Table"), FloorPage::Large, true}, Line{QStringLiteral("Everyone"), FloorPage::Bold, true},
                 Line{QStringLiteral("Prepared by Pat Trainer"), FloorPage::Plain, true}, Line{},
                 Line{QStringLiteral("N = %1").arg(c.typed()), FloorPage::Plain, true}};
    if (c.rows > c.typed())
        out.below.push_back(Line{QStringLiteral("Type incomplete: %1").arg(c.rows - c.typed())});
    out.below.push_back(Line{});
    out.below.push_back(Line{QStringLiteral("Preference       Number  Percent        Preference       Number  Percent"), FloorPage::Bold});
    static const char* names[8] = {"Extraversion  E", "Introversion  I", "Sensing       S", "Intuition     N",
                                   "Thinking      T", "Feeling       F", "Judging       J", "Perceiving    P"};
    const auto cell = [&](const char* name, long n) {
        return QString::asprintf("%s   %6ld  %6s%%", name, n, qPrintable(percent(n, c.rows)));
    };
    for (int i = 0; i < 4; ++i)
        out.below.push_back(Line{cell(names[2 * i], c.letters[2 * i]) + QStringLiteral("        ") + cell(names[2 * i + 1], c.letters[2 * i + 1])});
    // Those without a scale's letter, named when there are any.
    for (int i = 0; i < 4; ++i)
        if (const long missing = c.rows - c.letters[2 * i] - c.letters[2 * i + 1]; missing > 0)
            out.below.push_back(Line{QStringLiteral("Type incomplete, without %1 or %2: %3")
                                         .arg(QChar::fromLatin1(names[2 * i][14]))
                                         .arg(QChar::fromLatin1(names[2 * i + 1][14]))
                                         .arg(missing)});
    out.below.push_back(Line{});
    out.below.push_back(Line{QStringLiteral("Gender           Number  Percent"), FloorPage::Bold});
    out.below.push_back(Line{cell("Male          M", c.gender[0])});
    out.below.push_back(Line{cell("Female        F", c.gender[1])});
    return out;
}

QString typeName(int typeIndex)
{
    return CodeTables::typeName(static_cast<TypeIndex>(typeIndex));
}

// The floor to a PDF: counted as above, then the one page drawn: the lines
// around the table, the table's sixteen cells (a frame, the type in bold,
// its number and percentage), the page number at the foot.
bool typeTablePdfFloor(sqlite3* db, const Report::Statement& st, const FloorPage& page, const QString& path, QString* why)
{
    TypeCounts c;
    if (!typeTableCounts(db, st, &c, why))
        return false;
    const TypeTableLines lines = typeTableLines(c);
    const int tableH = 14;
    double across = FloorPage::across(lines.above, 80);
    across = std::max(FloorPage::across(lines.below, across), 45.0);
    int titleH = tableH;
    for (const auto* part : {&lines.above, &lines.below})
        for (const auto& l : *part)
            titleH += FloorPage::units(l);
    FloorPainter out(path, page, across, titleH + 1 + 1 + 1);
    const double lineH = out.grid.lineHeight, adv = out.grid.advance, ascent = out.grid.ascent;
    const double x0 = page.area.left();
    double y = page.area.top();
    const auto draw = [&](const FloorPage::Line& l) {
        out.draw(l, x0, y);
        y += FloorPage::units(l) * lineH;
    };
    for (const auto& l : lines.above)
        draw(l);
    const double cw = out.width / 4, ch = lineH * 3.25;
    const long base = c.typed();
    const auto& order = Report::typeTableOrder();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const int t = order[size_t(row * 4 + col)];
            const QRectF cell(x0 + col * cw, y + lineH * 0.5 + row * ch, cw, ch);
            out.p.setPen(Qt::black);
            out.p.drawRect(cell);
            out.use(FloorPage::Bold);
            out.p.drawText(QPointF(cell.left() + adv, cell.top() + ascent + lineH * 0.1), typeName(t));
            out.use(FloorPage::Plain);
            out.p.drawText(QPointF(cell.left() + adv, cell.top() + ascent + lineH * 1.1), QStringLiteral("N = %1").arg(c.types[t]));
            out.p.drawText(QPointF(cell.left() + adv, cell.top() + ascent + lineH * 2.1), percent(c.types[t], base) + u'%');
        }
    y += tableH * lineH;
    for (const auto& l : lines.below)
        draw(l);
    y = page.area.bottom() - lineH;
    draw(FloorPage::Line{QStringLiteral("Page 1 of 1"), FloorPage::Plain, false, true});
    return out.p.end();
}

// The floor to a text file: counted as above, the same lines written, the
// table in characters.
bool typeTableTextFloor(sqlite3* db, const Report::Statement& st, const char* path, QString* why)
{
    TypeCounts c;
    if (!typeTableCounts(db, st, &c, why))
        return false;
    FILE* f = std::fopen(path, "w");
    if (!f) {
        *why = QStringLiteral("cannot write the floor's file");
        return false;
    }
    const int width = 80;
    const auto put = [&](const FloorPage::Line& l) {
        QString t = l.text;
        if (l.center && t.size() < width)
            t.prepend(QString((width - t.size()) / 2, u' '));
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        const QByteArray b = t.toUtf8();
        std::fwrite(b.constData(), 1, size_t(b.size()), f);
        std::fputc('\n', f);
    };
    const TypeTableLines lines = typeTableLines(c);
    for (const auto& l : lines.above)
        put(l);
    const int cw = 18;
    const QString border = QStringLiteral("+") + (QString(cw, u'-') + u'+').repeated(4);
    put(FloorPage::Line{border});
    const auto& order = Report::typeTableOrder();
    for (int row = 0; row < 4; ++row) {
        QString names = QStringLiteral("|"), counts = QStringLiteral("|"), pcts = QStringLiteral("|");
        for (int col = 0; col < 4; ++col) {
            const int t = order[size_t(row * 4 + col)];
            names += (u' ' + typeName(t)).leftJustified(cw) + u'|';
            counts += QStringLiteral(" N = %1").arg(c.types[t]).leftJustified(cw) + u'|';
            pcts += (u' ' + percent(c.types[t], c.typed()) + u'%').leftJustified(cw) + u'|';
        }
        for (const QString& l : {names, counts, pcts, border})
            put(FloorPage::Line{l});
    }
    for (const auto& l : lines.below)
        put(l);
    std::fclose(f);
    return true;
}

// ---- The roster and the type table to a PDF; the type table to a text file ----

// The floor of a report to a PDF file.
using PdfFloor = bool (*)(sqlite3*, const Report::Statement&, const FloorPage&, const QString&, QString*);
// The floor of a report to a text file.
using TextFloor = bool (*)(sqlite3*, const Report::Statement&, const char*, QString*);

struct MeasuredPath {
    const char* name;   // short, for file and cold operation names
    const char* report; // the definition
    PdfFloor pdfFloor = nullptr; // to a PDF; else to a text file
    TextFloor textFloor = nullptr;
    bool landscape = false;
};
const MeasuredPath kPaths[] = {
    {"roster-pdf", "MBTI Results By Last Name", rosterPdfFloor, nullptr, true},
    {"typetable-pdf", "Type Table", typeTablePdfFloor, nullptr, false},
    {"typetable-text", "Type Table", nullptr, typeTableTextFloor, false},
};

// A report's run beside its floor, on `people` people: the program's engine
// set up as the print path sets it up, and the floor's statement and page.
struct PathJob {
    const MeasuredPath* measured = nullptr;
    QString programFile, floorFile;
    std::unique_ptr<RSReport> engine;
    Report::Statement st;
    FloorPage page;

    bool setUp(const MeasuredPath& s, int people, QString* why)
    {
        measured = &s;
        const QString err = Database::writeLinks(peopleFile(people));
        if (!err.isEmpty()) {
            *why = err;
            return false;
        }
        const auto statement = statementOf(QString::fromLatin1(s.report), why);
        if (!statement)
            return false;
        st = *statement;
        const QString ext = s.pdfFloor ? QStringLiteral(".pdf") : QStringLiteral(".txt");
        programFile = QDir(Paths::programFolder()).filePath(QString::fromLatin1(s.name) + ext);
        floorFile = QDir(Paths::programFolder()).filePath(QString::fromLatin1(s.name) + QStringLiteral(" floor") + ext);
        if (s.pdfFloor) {
            QPrinter& printer = Printing::systemPrinter();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(programFile);
            engine = ::engine(2);
            page = floorPage(s.landscape);
        } else {
            engine = ::engine(3);
            engine->setOutputFile(programFile);
        }
        return true;
    }
    bool program()
    {
        engine->setReportFile(QString::fromLatin1(measured->report) + QStringLiteral(".RSW"));
        engine->setRunAction(1);
        return engine->lastRunWrote();
    }
    bool floor(QString* why)
    {
        Database::Connection c = Database::open();
        return measured->pdfFloor ? measured->pdfFloor(Database::handleOf(c.db()), st, page, floorFile, why)
                              : measured->textFloor(Database::handleOf(c.db()), st, qPrintable(floorFile), why);
    }
    // Whether both came out the same: the same pages, or the same bytes.
    bool same() const { return measured->pdfFloor ? samePages(programFile, floorFile) : digest(programFile) == digest(floorFile); }
};

const int kColdSizes[] = {10000, 100000, 1000000};

std::string coldName(const MeasuredPath& s, int people, bool floor)
{
    return std::string(s.name) + "-" + std::to_string(people) + (floor ? "-floor" : "");
}

// Each path's cold operations, program and floor, for each size: the
// set-up untimed, then the one run.
PathJob& coldJob()
{
    static PathJob job;
    return job;
}
std::vector<ColdOperation> coldOperations()
{
    std::vector<ColdOperation> ops;
    for (const MeasuredPath& s : kPaths)
        for (int people : kColdSizes)
            for (bool floor : {false, true}) {
                const auto setUp = [&s, people] {
                    QString why;
                    if (!coldJob().setUp(s, people, &why)) {
                        std::fprintf(stderr, "%s\n", qPrintable(why));
                        std::exit(1);
                    }
                };
                const auto run = [floor] {
                    QString why;
                    if (!(floor ? coldJob().floor(&why) : coldJob().program())) {
                        std::fprintf(stderr, "%s\n", qPrintable(floor ? why : silentUi()->last));
                        std::exit(1);
                    }
                };
                ops.emplace_back(coldName(s, people, floor).c_str(), setUp, run);
            }
    return ops;
}
const std::vector<ColdOperation> kColdOperations = coldOperations();

// A path on range(0) people: warm, in interleaved pairs with its floor;
// then cold in range(1) pairs of fresh processes (none for 0). same_pages
// or same_bytes tells whether both came out the same.
void BM_Path(benchmark::State& state, const MeasuredPath& measured)
{
    const int people = int(state.range(0));
    const int coldRounds = int(state.range(1));
    PathJob job;
    QString why;
    if (!job.setUp(measured, people, &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    PairedTimer t;
    bool ok = true;
    int round = 0;
    for (auto _ : state) {
        const auto program = [&] { t.program([&] { ok = ok && job.program(); }); };
        const auto floor = [&] { t.floor([&] { ok = ok && job.floor(&why); }); };
        if (round++ % 2) {
            floor();
            program();
        } else {
            program();
            floor();
        }
        if (!ok) {
            state.SkipWithError(qPrintable(why.isEmpty() ? silentUi()->last : why));
            return;
        }
        t.next(state);
    }
    t.report(state);
    state.counters["people"] = people;
    state.counters[measured.pdfFloor ? "same_pages" : "same_bytes"] = job.same() ? 1 : 0;
    if (measured.pdfFloor)
        state.counters["MB_written"] = double(QFileInfo(job.programFile).size()) / 1e6;
    if (coldRounds > 0)
        coldPairs(state, coldName(measured, people, false).c_str(), coldName(measured, people, true).c_str(), coldRounds);
}

// ---- Each roster and type table of ours to a text file ----

// The floor: the same SELECT through sqlite3_step, every column of each
// row printed into the file in a fixed width, a line a row.
bool genericFloor(sqlite3* db, const Report::Statement& st, const char* path, QString* why)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    FILE* f = std::fopen(path, "w");
    if (!f) {
        sqlite3_finalize(s);
        *why = QStringLiteral("cannot write the floor's file");
        return false;
    }
    const int n = sqlite3_column_count(s);
    char line[4096];
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        int at = 0;
        for (int c = 0; c < n && at < int(sizeof line) - 64; ++c) {
            const unsigned char* t = sqlite3_column_text(s, c);
            at += std::snprintf(line + at, sizeof line - size_t(at), "%-15.40s ", t ? reinterpret_cast<const char*>(t) : "");
        }
        at = std::min<int>(at, int(sizeof line) - 1);
        line[at] = '\n';
        std::fwrite(line, 1, size_t(at) + 1, f);
    }
    std::fclose(f);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// `name` to a text file, its floor timed in the same iterations. With
// `sameBytes`, the floor writes the program's very text, and the counter
// says whether both files came out the same.
void toTextFile(benchmark::State& state, const QString& name, TextFloor floor, const QString& variable, bool sameBytes)
{
    const int people = int(state.range(0));
    if (!linkPeople(state, people))
        return;
    QString why;
    const auto st = statementOf(name, &why);
    if (!st) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    const QString out = QDir(Paths::programFolder()).filePath(name + QStringLiteral(".txt"));
    const QString floorOut = QDir(Paths::programFolder()).filePath(name + QStringLiteral(" floor.txt"));
    auto e = engine(3);
    if (!variable.isEmpty())
        e->setReportVariables(2, variable);
    e->setOutputFile(out);
    double programMs = 0, floorMs = 0, peak = 0;
    for (auto _ : state) {
        // The floor, on a connection of the program's own making.
        {
            Database::Connection c = Database::open();
            QElapsedTimer t;
            t.start();
            if (!floor(Database::handleOf(c.db()), *st, qPrintable(floorOut), &why)) {
                state.SkipWithError(qPrintable(why));
                return;
            }
            floorMs += double(t.nsecsElapsed()) / 1e6;
        }
        const double before = statusMB("VmRSS:");
        resetPeak();
        QElapsedTimer t;
        t.start();
        e->setReportFile(name);
        e->setReportBaseName(name);
        e->setReportFile(name + QStringLiteral(".RSW"));
        e->setRunAction(1);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        programMs += ms;
        peak = std::max(peak, statusMB("VmHWM:") - before);
        state.SetIterationTime(ms / 1000.0);
        if (!e->lastRunWrote()) {
            state.SkipWithError(qPrintable(silentUi()->last));
            return;
        }
    }
    state.counters["people"] = people;
    state.counters["floor_ms"] = benchmark::Counter(floorMs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floorMs > 0 ? programMs / floorMs : 0;
    state.counters["peak_MB"] = peak;
    if (sameBytes) {
        state.counters["MB_written"] = double(QFileInfo(out).size()) / 1e6;
        state.counters["same_bytes"] = digest(out) == digest(floorOut) ? 1 : 0;
    }
}

void BM_RosterToTextFile(benchmark::State& state)
{
    toTextFile(state, QStringLiteral("MBTI Results By Last Name"), rosterFloor, {}, true);
}

void BM_DefinitionToTextFile(benchmark::State& state, const QString& name)
{
    toTextFile(state, name, genericFloor, QStringLiteral("CutOff=41"), false);
}

// ---- "Report Form", a page a person, to a PDF ----

void BM_ReportFormToPdf(benchmark::State& state)
{
    const int people = int(state.range(0));
    if (!linkPeople(state, people))
        return;
    QPrinter& printer = Printing::systemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(Paths::programFolder()).filePath(QStringLiteral("reportform.pdf")));
    auto e = engine(2);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        e->setReportFile(QStringLiteral("Report Form.RSW"));
        e->setRunAction(1);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (!e->lastRunWrote()) {
            state.SkipWithError(qPrintable(silentUi()->last));
            return;
        }
    }
    state.counters["people"] = people;
}

// ---- Our data reports through the chosen-reports batch ----

// The rows of the chooser's batch whose definition is delivered with the
// program (participant data laid out by us), not the publisher's texts.
// Read from the sources, as benchmarks are registered before the program
// folder exists.
std::vector<const ChosenReports::Run*> ourRuns()
{
    QStringList delivered;
    for (const QString& f : QDir(QStringLiteral(ZR_DELIVERED_REPORTS)).entryList({QStringLiteral("*.RSW")}, QDir::Files))
        delivered << f.chopped(4).toLower();
    std::vector<const ChosenReports::Run*> runs;
    for (const auto& r : ChosenReports::runTable())
        if (delivered.contains(r.name.toLower()))
            runs.push_back(&r);
    return runs;
}

// Where the batch's text files go (the settings' data path), emptied.
QString freshOutputFolder()
{
    QDir d(QDir(Paths::programFolder()).filePath(QStringLiteral("batch output")));
    d.removeRecursively();
    QDir().mkpath(d.path());
    Global::defaults.gDataPath = d.path();
    return d.path();
}

struct BatchResult {
    double ms = 0;
    int files = 0;
    double MB = 0;
    bool wrote = false;
};

// One job of the print dialog to text files: the ticked rows, for
// `audience` (group `groupId`), as the print dialog's main button runs it.
BatchResult runBatch(const std::vector<const ChosenReports::Run*>& runs, AudienceCode audience, qint64 groupId)
{
    const QString outFolder = freshOutputFolder();
    Global::choosers = Global::ChooserSelections{};
    for (const auto* r : runs)
        r->flag() = 1;
    Global::choosers.gRosterCutOff = QStringLiteral("20");
    Global::choosers.gHighScoresCutOff = QStringLiteral("20");
    Global::defaults.gSoundOn = 0;
    auto& rq = Global::request;
    rq.gBatchKind = int(BatchKind::ChosenReports);
    rq.gAudience = int(audience);
    Global::group.gGroupId = groupId;
    rq.gReportSubtitle = QStringLiteral("Spring course");
    auto e = RSReport::create();
    PrintJob job(*e);
    PrintOptions o;
    o.destination = PrintRules::DestinationOption::TextFile;
    BatchResult r;
    QElapsedTimer t;
    t.start();
    if (job.configure(o)) {
        job.dispatch();
        job.finish();
    }
    r.ms = double(t.nsecsElapsed()) / 1e6;
    r.wrote = job.wroteAny();
    for (const QFileInfo& f : QDir(outFolder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        ++r.files;
        r.MB += double(f.size()) / 1e6;
    }
    return r;
}

// All of our reports for one group of 100 in a 100,000-person file, in
// one job of the batch (one iteration = the whole job).
void BM_ChosenReportsOneGroup(benchmark::State& state)
{
    if (!linkPeople(state, int(state.range(0))))
        return;
    ChosenReports::install();
    const auto runs = ourRuns();
    BatchResult last;
    for (auto _ : state) {
        last = runBatch(runs, AudienceCode::OneGroup, 500);
        state.SetIterationTime(last.ms / 1000.0);
        if (last.files != int(runs.size())) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 text files written; %3")
                                               .arg(last.files)
                                               .arg(runs.size())
                                               .arg(silentUi()->last)));
            return;
        }
    }
    state.counters["reports"] = double(runs.size());
    state.counters["kB_written"] = last.MB * 1000;
}

// The time SQLite takes to hand over the rows of a statement, every
// column read as text: what a report cannot go below.
bool queryTime(sqlite3* db, const Report::Statement& st, double* ms, QString* why)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const int n = sqlite3_column_count(s);
    size_t bytes = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        for (int c = 0; c < n; ++c) {
            sqlite3_column_text(s, c);
            bytes += size_t(sqlite3_column_bytes(s, c));
        }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(bytes);
    *ms = double(t.nsecsElapsed()) / 1e6;
    if (rc != SQLITE_DONE) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// One of our reports for everyone in the file, alone in a job of the
// batch; beside it the query's own time. beyond_query_ms is the report's
// time less the query's.
void BM_ChosenReportEveryone(benchmark::State& state, const ChosenReports::Run* run)
{
    const int people = int(state.range(0));
    if (!linkPeople(state, people))
        return;
    ChosenReports::install();
    QString why;
    QString file;
    for (const QString& f : QDir(reportsFolder()).entryList({QStringLiteral("*.RSW")}, QDir::Files))
        if (f.chopped(4).compare(run->name, Qt::CaseInsensitive) == 0)
            file = f.chopped(4);
    const auto st = statementOf(file, &why);
    if (!st) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    double programMs = 0, queryMs = 0, peak = 0;
    BatchResult last;
    for (auto _ : state) {
        {
            Database::Connection c = Database::open();
            double q = 0;
            if (!queryTime(Database::handleOf(c.db()), *st, &q, &why)) {
                state.SkipWithError(qPrintable(why));
                return;
            }
            queryMs += q;
        }
        const double before = statusMB("VmRSS:");
        resetPeak();
        last = runBatch({run}, AudienceCode::Everyone, 0);
        peak = std::max(peak, statusMB("VmHWM:") - before);
        programMs += last.ms;
        state.SetIterationTime(last.ms / 1000.0);
        if (last.files != 1) {
            state.SkipWithError(qPrintable(silentUi()->last));
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["people"] = people;
    state.counters["query_ms"] = queryMs / n;
    state.counters["beyond_query_ms"] = (programMs - queryMs) / n;
    state.counters["peak_MB"] = peak;
    state.counters["MB_written"] = last.MB;
}

} // namespace

BENCHMARK(BM_RosterToTextFile)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_ChosenReportsOneGroup)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportFormToPdf)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    for (const char* name : {"MBTI Results By Type", "MBTI Results By Temperament", "Function Pair", "Dominant",
                             "CutOff Last Name", "High Scores", "Opposite Groupings EI", "Type Table Percents",
                             "Type Table Gender"}) {
        const QString n = QString::fromLatin1(name);
        benchmark::RegisterBenchmark((std::string("BM_ToTextFile/") + name).c_str(),
                                     [n](benchmark::State& s) { BM_DefinitionToTextFile(s, n); })
            ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    }
    // Each path beside its floor: {people, cold pairs}, warm pairs as iterations.
    for (const MeasuredPath& p : kPaths) {
        auto* b = benchmark::RegisterBenchmark((std::string("BM_Path/") + p.name).c_str(),
                                               [&p](benchmark::State& s) { BM_Path(s, p); });
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (p.pdfFloor == rosterPdfFloor) {
            b->Args({10000, 5})->Args({100000, 5})->Iterations(5);
            // 25,000 pages a copy: three pairs, no cold figure.
            benchmark::RegisterBenchmark((std::string("BM_Path/") + p.name).c_str(), [&p](benchmark::State& s) { BM_Path(s, p); })
                ->UseManualTime()->Unit(benchmark::kMillisecond)->Args({1000000, 0})->Iterations(3);
        } else {
            b->Args({100000, 7})->Args({1000000, 5})->Iterations(7);
        }
    }
    for (const ChosenReports::Run* r : ourRuns())
        benchmark::RegisterBenchmark((std::string("BM_ChosenReportEveryone/") + r->name.toStdString()).c_str(),
                                     [r](benchmark::State& s) { BM_ChosenReportEveryone(s, r); })
            ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    return runBenchmarks(argc, argv);
}
