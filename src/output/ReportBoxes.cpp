// The box layout of a report definition ("boxes: COLUMN"): the rows placed
// into the eight preference boxes of the grouping board by the letter in
// the column, drawn as framed boxes in two columns (E S T J on the left,
// I N F P on the right), each headed by its letter and its count and
// listing its rows' [detail] lines. Rows with any other value are left out.
//
// The boxes come after every row has been read, so their entries (the
// lines, not the rows) are kept until then.
#include "data/BoxMarks.h"
#include "output/ReportLayout.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Report {
namespace {

constexpr int kGap = 2; // between the two columns of boxes

QString fitted(const QString& text, int width)
{
    QString t = text.left(width);
    t.resize(width, u' ');
    return t;
}

} // namespace

bool Layout::produceBoxes(const RowSource& rows, Sink& sink, QString* why) const
{
    const Definition& d = *m_ctx.def;
    const int column = m_ctx.statement->column(keyOf(d, *d.boxes));
    std::array<QStringList, BoxMarks::kBoxCount> entries;
    std::array<int, BoxMarks::kBoxCount> counts{};
    Tally all = emptyTally();
    const bool read = rows(
        [&](const Row& r) {
            if (!rowWanted(r) || column < 0)
                return true;
            const QString mark = valueText(r.at(column));
            if (mark.size() != 1)
                return true;
            const char* at = mark[0].unicode() < 128 ? std::strchr(BoxMarks::kBoxLetters, mark[0].toLatin1()) : nullptr;
            if (!at || mark[0] == u'\0')
                return true;
            const auto box = size_t(at - BoxMarks::kBoxLetters);
            count(r, all, nullptr);
            Place p;
            p.row = &r;
            p.scope = &all;
            p.rowInGroup = ++counts[box];
            emitBand(Band::Detail, p, [&](const OutLine& l) { entries[box] << l.text; });
            return true;
        },
        why);
    if (!read)
        return false;

    Place top;
    top.scope = &all;
    emitBand(Band::ReportTitle, top, [&](const OutLine& l) { sink.title(l); });
    emitBand(Band::PageHeader, top, [&](const OutLine& l) { sink.pageHeader(l); });

    const int boxWidth = (d.width - kGap) / 2;
    const int inner = boxWidth - 4;
    const QString gap(kGap, u' ');
    const QString edge = u'+' + QString(boxWidth - 2, u'-') + u'+';
    const QString rule = u'|' + QString(boxWidth - 2, u'-') + u'|';
    const auto put = [&](const QString& text, bool bold = false) {
        OutLine l;
        l.text = text;
        l.bold = bold;
        sink.body(l);
    };
    const auto cell = [&](const QString& text) { return QStringLiteral("| ") + fitted(text, inner) + QStringLiteral(" |"); };
    constexpr int rowsOfBoxes = BoxMarks::kBoxCount / 2;
    for (int row = 0; row < rowsOfBoxes; ++row) {
        const size_t left = size_t(row), right = size_t(row + rowsOfBoxes);
        const auto heading = [&](size_t box) {
            return QStringLiteral("%1 (%2)").arg(QLatin1Char(BoxMarks::kBoxLetters[box])).arg(counts[box]);
        };
        if (row > 0)
            put(QString());
        put(edge + gap + edge);
        put(cell(heading(left)) + gap + cell(heading(right)), true);
        put(rule + gap + rule);
        // Two empty boxes keep a line of room, like the others.
        const qsizetype lines = std::max({entries[left].size(), entries[right].size(), qsizetype(1)});
        for (qsizetype i = 0; i < lines; ++i)
            put(cell(entries[left].value(i)) + gap + cell(entries[right].value(i)));
        put(edge + gap + edge);
    }

    emitBand(Band::Summary, top, [&](const OutLine& l) { sink.body(l); });
    sink.totals(all);
    return true;
}

} // namespace Report
