#include "output/ReportLayout.h"

#include "platform/Vb.h"
#include "shared/CodeTables.h"

#include <QRegularExpression>
#include <cmath>

namespace Report {
namespace {

QString fit(const QString& text, int width)
{
    if (width == 0)
        return text;
    const int w = std::abs(width);
    const QString t = text.left(w);
    return width > 0 ? t.rightJustified(w) : t.leftJustified(w);
}

} // namespace

Layout::Layout(const Context& ctx)
    : m_ctx(ctx)
{
    const Definition& d = *ctx.def;
    const Rows& rows = *ctx.rows;
    // Types, when the rows carry the four letter columns.
    int letters[4];
    static const char* names[4] = {"ei", "sn", "tf", "jp"};
    bool haveLetters = true;
    for (int i = 0; i < 4; ++i) {
        letters[i] = rows.column(d.alias.toLower() + u'.' + QLatin1String(names[i]));
        haveLetters = haveLetters && letters[i] >= 0;
    }
    if (haveLetters) {
        m_types.resize(size_t(rows.count()), -1);
        QString t(4, u' ');
        for (int r = 0; r < rows.count(); ++r) {
            for (int i = 0; i < 4; ++i) {
                const QString v = rows.at(r, letters[i]).toString();
                t[i] = v.size() == 1 ? v[0] : u'?';
            }
            if (const auto ti = CodeTables::typeIndexOf(t))
                m_types[size_t(r)] = static_cast<signed char>(*ti);
        }
    }
    // Groups: runs of rows with the same group value.
    const int gcol = d.group ? rows.column(keyOf(d, *d.group)) : -1;
    int begin = 0;
    for (int r = 1; r <= rows.count(); ++r) {
        if (r == rows.count() || (gcol >= 0 && rows.at(r, gcol) != rows.at(r - 1, gcol))) {
            m_groups << Scope{begin, r};
            begin = r;
        }
    }
    for (const auto& band : d.bands)
        for (const LineSpec& l : band)
            for (const Segment& s : l.segments)
                if (s.kind == Segment::Kind::Column)
                    m_segmentColumn.insert(&s, rows.column(keyOf(d, s.column)));
    // The cut-off, when one was given as a number.
    const QString cut = ctx.variables.value(QStringLiteral("cutoff")).trimmed();
    static const QRegularExpression numeric(QStringLiteral(R"(^[+-]?\d)"));
    if (numeric.match(cut).hasMatch())
        m_cutOff = Vb::Val(cut);
}

const std::array<int, 16>& Layout::typeTableOrder()
{
    // ISTJ ISFJ INFJ INTJ / ISTP ISFP INFP INTP / ESTP ESFP ENFP ENTP / ESTJ ESFJ ENFJ ENTJ
    static const std::array<int, 16> order = {14, 12, 8, 10, 15, 13, 9, 11, 7, 5, 1, 3, 6, 4, 0, 2};
    return order;
}

QString Layout::typeName(int typeIndex)
{
    return CodeTables::typeName(static_cast<TypeIndex>(typeIndex));
}

QString Layout::percentText(int count, int base)
{
    return QString::number(base > 0 ? 100.0 * count / base : 0.0, 'f', 1);
}

int Layout::typeOf(int row) const
{
    return row >= 0 && size_t(row) < m_types.size() ? m_types[size_t(row)] : -1;
}

bool Layout::conditionHolds(const QString& cond) const
{
    if (cond.isEmpty())
        return true;
    const bool negate = cond.startsWith(u'!');
    const QString c = (negate ? cond.mid(1) : cond).toLower();
    bool v = false;
    if (c == u"colour" || c == u"color") v = m_ctx.flags.colour;
    else if (c == u"formm") v = m_ctx.flags.formM;
    else if (c == u"company") v = m_ctx.flags.company;
    else if (c == u"everyone") v = m_ctx.flags.everyone;
    else if (c.startsWith(u"var:")) v = !m_ctx.variables.value(c.mid(4)).isEmpty();
    return negate ? !v : v;
}

QString Layout::valueText(const QVariant& v) const
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 12);
    }
    return v.toString();
}

int Layout::countIn(const Segment& s, const Scope& scope) const
{
    if (!s.hasCondition)
        return scope.end - scope.begin;
    const QString cacheKey = QStringLiteral("%1:%2:%3:%4:%5")
                                 .arg(scope.begin)
                                 .arg(scope.end)
                                 .arg(s.conditionOnType ? QStringLiteral("type") : keyOf(*m_ctx.def, s.condColumn), s.condValue)
                                 .arg(s.conditionOnType);
    if (const auto it = m_countCache.constFind(cacheKey); it != m_countCache.constEnd())
        return *it;
    int n = 0;
    if (s.conditionOnType) {
        const auto ti = CodeTables::typeIndexOf(s.condValue.toUpper());
        for (int r = scope.begin; ti && r < scope.end; ++r)
            n += typeOf(r) == int(*ti);
    } else {
        const int col = m_ctx.rows->column(keyOf(*m_ctx.def, s.condColumn));
        for (int r = scope.begin; col >= 0 && r < scope.end; ++r)
            n += valueText(m_ctx.rows->at(r, col)) == s.condValue;
    }
    m_countCache.insert(cacheKey, n);
    return n;
}

QString Layout::fieldText(const Segment& s, const Place& place, bool* highlighted) const
{
    const Rows& rows = *m_ctx.rows;
    switch (s.kind) {
    case Segment::Kind::Literal:
        return s.text;
    case Segment::Kind::Column: {
        const int col = m_segmentColumn.value(&s, -1);
        if (place.row < 0 || col < 0)
            return {};
        const QVariant& v = rows.at(place.row, col);
        if (s.highlight && m_cutOff && !v.isNull()) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            *highlighted = ok && d >= *m_cutOff;
        }
        return valueText(v);
    }
    case Segment::Kind::Variable:
        return m_ctx.variables.value(s.text.toLower());
    case Segment::Kind::Type: {
        const int t = typeOf(place.row);
        return t >= 0 ? typeName(t) : QString();
    }
    case Segment::Kind::Row:
        return QString::number(place.rowInGroup);
    case Segment::Kind::Page:
        return QString::number(place.page);
    case Segment::Kind::Pages:
        return QString::number(place.pages);
    case Segment::Kind::Count:
        return QString::number(countIn(s, place.scope));
    case Segment::Kind::Percent:
        return percentText(countIn(s, place.scope), place.scope.end - place.scope.begin);
    }
    return {};
}

OutLine Layout::expandLine(const LineSpec& lineSpec, const Place& place) const
{
    OutLine out;
    out.bold = lineSpec.bold;
    out.large = lineSpec.large;
    out.center = lineSpec.center;
    out.right = lineSpec.right;
    if (lineSpec.kind == LineSpec::Kind::TypeTable) {
        out.kind = OutLine::Kind::TypeTable;
        out.typeBase = place.scope.end - place.scope.begin;
        for (int r = place.scope.begin; r < place.scope.end; ++r)
            if (const int t = typeOf(r); t >= 0)
                ++out.typeCounts[size_t(t)];
        return out;
    }
    for (const Segment& s : lineSpec.segments) {
        bool hi = false;
        const QString t = fit(fieldText(s, place, &hi), s.width);
        if (hi)
            out.highlights << Span{int(out.text.size()), int(t.size())};
        out.text += t;
        if (s.highlight)
            out.text += hi ? u'*' : u' ';
    }
    return out;
}

void Layout::emitBand(Band band, const Place& place, QList<OutLine>& out) const
{
    for (const LineSpec& lineSpec : m_ctx.def->bands[int(band)]) {
        if (!conditionHolds(lineSpec.condition))
            continue;
        if (lineSpec.kind == LineSpec::Kind::DataFile) {
            const QString text = m_ctx.dataTexts.value(lineSpec.dataFileName);
            QStringList lines = text.split(u'\n');
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            for (QString l : lines) {
                if (l.endsWith(u'\r'))
                    l.chop(1);
                OutLine o;
                o.text = l;
                o.bold = lineSpec.bold;
                o.center = lineSpec.center;
                out << o;
            }
            continue;
        }
        out << expandLine(lineSpec, place);
    }
}

QList<OutLine> Layout::titleLines() const
{
    QList<OutLine> out;
    Place all;
    all.scope = {0, m_ctx.rows->count()};
    emitBand(Band::ReportTitle, all, out);
    return out;
}

QList<OutLine> Layout::bodyLines() const
{
    QList<OutLine> out;
    const Definition& d = *m_ctx.def;
    const bool grouped = d.group.has_value();
    for (int g = 0; g < m_groups.size(); ++g) {
        Place p;
        p.scope = m_groups[g];
        if (grouped) {
            if (g > 0 && d.groupNewPage) {
                OutLine pageBreak;
                pageBreak.kind = OutLine::Kind::PageBreak;
                out << pageBreak;
            }
            p.row = p.scope.begin;
            emitBand(Band::GroupHeader, p, out);
        }
        for (int r = p.scope.begin; r < p.scope.end; ++r) {
            Place dp = p;
            dp.row = r;
            dp.rowInGroup = r - p.scope.begin + 1;
            emitBand(Band::Detail, dp, out);
        }
        if (grouped) {
            p.row = p.scope.end - 1;
            emitBand(Band::GroupFooter, p, out);
        }
    }
    Place all;
    all.scope = {0, m_ctx.rows->count()};
    emitBand(Band::Summary, all, out);
    return out;
}

QList<OutLine> Layout::pageLines(Band band, int page, int pages) const
{
    QList<OutLine> out;
    Place p;
    p.scope = {0, m_ctx.rows->count()};
    p.page = page;
    p.pages = pages;
    emitBand(band, p, out);
    return out;
}

QList<QStringList> Layout::labels() const
{
    QList<QStringList> out;
    const Labels& lab = m_ctx.def->labels;
    for (int r = 0; r < m_ctx.rows->count(); ++r) {
        Place p;
        p.scope = {0, m_ctx.rows->count()};
        p.row = r;
        p.rowInGroup = r + 1;
        QList<OutLine> lines;
        emitBand(Band::Detail, p, lines);
        QStringList label;
        for (const OutLine& l : lines)
            if (label.size() < lab.height)
                label << l.text.left(lab.width);
        out << label;
    }
    return out;
}

} // namespace Report
