#include "output/ReportData.h"

#include "data/Database.h"

namespace Report {
namespace {

QString quoted(const QString& identifier)
{
    // Identifiers are checked by the definition parser; the quotes keep
    // names like "Group" apart from SQL's words.
    return u'"' + identifier + u'"';
}

QString escapedLike(QString v)
{
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u'%', QStringLiteral("\\%"));
    v.replace(u'_', QStringLiteral("\\_"));
    return v;
}

const QStringList kLetterColumns = {QStringLiteral("EI"), QStringLiteral("SN"), QStringLiteral("TF"), QStringLiteral("JP")};

void collectSegments(const QList<Segment>& segs, QList<ColumnRef>& out, bool& needType)
{
    for (const Segment& s : segs) {
        if (s.kind == Segment::Kind::Column)
            out << s.column;
        if (s.kind == Segment::Kind::Type)
            needType = true;
        if (s.hasCondition) {
            if (s.conditionOnType)
                needType = true;
            else
                out << s.condColumn;
        }
    }
}

} // namespace

std::optional<QString> aliasOf(const Definition& d, const ColumnRef& c)
{
    if (c.alias.isEmpty() || c.alias.compare(d.alias, Qt::CaseInsensitive) == 0)
        return d.alias;
    for (const Join& j : d.joins)
        if (c.alias.compare(j.alias, Qt::CaseInsensitive) == 0)
            return j.alias;
    return std::nullopt;
}

QString keyOf(const Definition& d, const ColumnRef& c)
{
    return (aliasOf(d, c).value_or(c.alias) + u'.' + c.column).toLower();
}

std::optional<Statement> buildStatement(const Definition& d, const Selection& sel, QString* why)
{
    QList<ColumnRef> refs;
    bool needType = false;
    for (const auto& band : d.bands)
        for (const LineSpec& l : band) {
            collectSegments(l.segments, refs, needType);
            if (l.kind == LineSpec::Kind::TypeTable)
                needType = true;
        }
    if (d.group)
        refs << *d.group;
    for (const SortKey& k : d.sort)
        refs << k.column;
    if (needType)
        for (const QString& c : kLetterColumns)
            refs << ColumnRef{QString(), c};

    Statement st;
    QStringList select;
    auto sqlColumn = [&](const ColumnRef& c) -> std::optional<QString> {
        const auto a = aliasOf(d, c);
        if (!a)
            return std::nullopt;
        return quoted(*a) + u'.' + quoted(c.column);
    };
    for (const ColumnRef& c : refs) {
        const QString key = keyOf(d, c);
        if (st.keys.contains(key))
            continue;
        const auto col = sqlColumn(c);
        if (!col) {
            if (why)
                *why = QStringLiteral("the definition names \"%1\", which is none of its queries").arg(c.alias);
            return std::nullopt;
        }
        st.keys << key;
        select << *col;
    }
    if (select.isEmpty())
        select << QStringLiteral("1");

    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoted(d.table)
        + QStringLiteral(" AS ") + quoted(d.alias);
    for (const Join& j : d.joins)
        sql += QStringLiteral(" LEFT JOIN %1 AS %2 ON %2.%3 = %4.%3").arg(quoted(j.table), quoted(j.alias), quoted(j.column), quoted(d.alias));

    QStringList where;
    for (const Condition& c : sel.conditions) {
        const auto col = sqlColumn(c.column);
        if (!col) {
            if (why)
                *why = QStringLiteral("the report does not read \"%1\"").arg(c.column.alias);
            return std::nullopt;
        }
        const bool text = c.value.typeId() == QMetaType::QString;
        switch (c.op) {
        case Condition::Op::IsTrue:
            where << QStringLiteral("COALESCE(%1, 0) <> 0").arg(*col);
            continue;
        case Condition::Op::BeginsWith:
            where << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(*col);
            st.values << escapedLike(c.value.toString()) + u'%';
            continue;
        case Condition::Op::Contains:
            where << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(*col);
            st.values << u'%' + escapedLike(c.value.toString()) + u'%';
            continue;
        default:
            break;
        }
        // Text compares without regard to case, as the data files always did.
        where << QStringLiteral("%1 %2 ?%3").arg(*col, opText(c.op), text ? QStringLiteral(" COLLATE NOCASE") : QString());
        st.values << c.value;
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(sel.matchAll ? QStringLiteral(" AND ") : QStringLiteral(" OR "));

    QStringList order;
    bool groupSorted = false;
    if (d.group)
        for (const SortKey& k : d.sort)
            groupSorted = groupSorted || keyOf(d, k.column) == keyOf(d, *d.group);
    if (d.group && !groupSorted)
        order << *sqlColumn(*d.group) + QStringLiteral(" COLLATE NOCASE");
    for (const SortKey& k : d.sort)
        order << *sqlColumn(k.column) + QStringLiteral(" COLLATE NOCASE") + (k.descending ? QStringLiteral(" DESC") : QString());
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    st.sql = sql;
    return st;
}

bool readRows(const QSqlDatabase& db, const Statement& st, const std::function<bool(const Row&)>& each, QString* why)
{
    Row row;
    row.m_cells.resize(size_t(st.keys.size()));
    const int n = int(st.keys.size());
    return Database::forEachRow(
        db, st.sql, st.values,
        [&](const Database::RowCursor& cursor) {
            for (int i = 0; i < n; ++i)
                row.m_cells[size_t(i)] = cursor.value(i);
            return each(row);
        },
        why);
}

} // namespace Report
