#include "output/ReportData.h"

#include "data/DateText.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "output/ReportKeys.h"
#include "platform/NameOrder.h"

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

// The day of a stored date as yyyy-MM-dd, to compare as text in the order
// of the days: an ISO date (perhaps followed by a time), or a date written
// as the program shows dates, as files made elsewhere may hold it; NULL
// for a value that is no date (which so meets no comparison of dates, as
// an empty one meets none).
QString storedDay(const QString& column)
{
    return QStringLiteral("%1(%2)").arg(Schema::kStoredDay, column);
}

// The day of a stored date as the program shows it (month/day/year).
QString shownDay(const QString& column)
{
    return QStringLiteral("strftime('%m/%d/%Y', %1)").arg(storedDay(column));
}

// What a text sorts by in the order of names: text conditions compare it,
// so that they hold for the rows the lists show in their places.
QString nameKey(const QString& column)
{
    return QStringLiteral("%1(%2)").arg(Schema::kNameKey, column);
}

// The date a condition compares with: the query builder's date, or a date
// typed as text (month/day/year or year-month-day) for a date column.
std::optional<QDate> dateOf(const Condition& c)
{
    if (c.value.typeId() == QMetaType::QDate)
        return c.value.toDate();
    if (c.value.typeId() == QMetaType::QString && Schema::isDateColumn(c.column.column))
        if (const QDate d = DateText::read(c.value.toString()); d.isValid())
            return d;
    return std::nullopt;
}

const QStringList kLetterColumns = {QStringLiteral("EI"), QStringLiteral("SN"), QStringLiteral("TF"), QStringLiteral("JP")};

// The columns a reference reads: itself, or the letters of a derived key.
void addRef(const ColumnRef& c, QList<ColumnRef>& out, bool& needType)
{
    if (c.derived != Derived::None)
        needType = true;
    else
        out << c;
}

void addTest(const Test& t, QList<ColumnRef>& out, bool& needType)
{
    if (t.kind == Test::Kind::Compare)
        addRef(t.column, out, needType);
    if (t.kind == Test::Kind::Compare && t.valueIsColumn)
        addRef(t.valueColumn, out, needType);
}

void collectLine(const LineSpec& l, QList<ColumnRef>& out, bool& needType)
{
    for (const Segment& s : l.segments) {
        if (s.kind == Segment::Kind::Column || s.kind == Segment::Kind::Derived)
            addRef(s.column, out, needType);
        if (s.hasCondition)
            addRef(s.condColumn, out, needType);
        if (s.typed)
            needType = true;
    }
    addTest(l.condition, out, needType);
    if (l.kind == LineSpec::Kind::TypeTable) {
        needType = true;
        addTest(l.typeWhere, out, needType);
    }
    if (l.kind == LineSpec::Kind::Bar) {
        addRef(l.barScore, out, needType);
        addRef(l.barLetter, out, needType);
    }
}

// A derived key's order as SQL over the letter columns: the type table's
// order for a type, SJ SP NF NT, ST SF NF NT, and ES IS EN IN ET IT EF IF
// for the dominant; rows the key has no value for come last.
QString derivedOrder(const QString& alias, Derived d)
{
    const auto col = [&](const QString& c) { return quoted(alias) + u'.' + quoted(c); };
    return derivedOrderSql(d, {col(kLetterColumns[0]), col(kLetterColumns[1]), col(kLetterColumns[2]), col(kLetterColumns[3])});
}

// The definition's "where:" as far as SQLite can take it over without
// changing which rows hold: columns equal to a text literal (the marks a
// report selects its rows by), compared as the engine compares text
// (NOCASE, see compareText). SQLite may let more rows through, never
// fewer; every row read is still tested by the engine. Spares reading the
// rows it leaves out. Empty when nothing can be handed over.
QString prefilter(const Definition& d, QVariantList& values)
{
    QStringList parts;
    QVariantList bound;
    for (const Test& t : d.where) {
        bool number = false;
        t.value.trimmed().toDouble(&number);
        const auto alias = aliasOf(d, t.column);
        const bool plain = t.kind == Test::Kind::Compare && t.op == Test::Op::Eq && !t.negate && !t.valueIsVariable
            && t.column.derived == Derived::None && !t.value.isEmpty() && !number && alias;
        if (!plain) {
            if (!d.whereAll)
                return {}; // any of them: all or nothing
            continue;
        }
        parts << quoted(*alias) + u'.' + quoted(t.column.column) + QStringLiteral(" = ? COLLATE NOCASE");
        bound << t.value;
    }
    if (parts.isEmpty())
        return {};
    values << bound;
    return u'(' + parts.join(d.whereAll ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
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
    if (c.derived != Derived::None)
        return u'=' + c.column.toLower(); // no column of a row: made from its letters
    return (aliasOf(d, c).value_or(c.alias) + u'.' + c.column).toLower();
}

bool rowsWithoutOrder(const Definition& d)
{
    if (!d.sort.isEmpty())
        return true;
    for (Band b : {Band::GroupHeader, Band::Detail, Band::GroupFooter})
        if (!d.bands[size_t(b)].isEmpty())
            return false;
    return true;
}

std::optional<Statement> buildStatement(const Definition& d, const Selection& sel, QString* why, const QString& plainRows)
{
    QList<ColumnRef> refs;
    bool needType = false;
    for (const auto& band : d.bands)
        for (const LineSpec& l : band)
            collectLine(l, refs, needType);
    for (const Test& t : d.where)
        addTest(t, refs, needType);
    if (d.group)
        addRef(*d.group, refs, needType);
    if (d.boxes)
        addRef(*d.boxes, refs, needType);
    for (const ExportField& f : d.exportFields)
        addRef(f.column, refs, needType);
    for (const SortKey& k : d.sort)
        addRef(k.column, refs, needType);
    Statement st;
    if (d.table.isEmpty())
        return st; // no rows: printed once
    if (needType)
        for (const QString& c : kLetterColumns)
            refs << ColumnRef{QString(), c};

    QStringList select;
    auto sqlColumn = [&](const ColumnRef& c) -> std::optional<QString> {
        if (c.derived != Derived::None)
            return derivedOrder(d.alias, c.derived);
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

    const QString from = plainRows.isEmpty() ? quoted(d.table) : u'(' + plainRows + u')';
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from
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
        const bool dateColumn = c.column.derived == Derived::None && Schema::isDateColumn(c.column.column);
        // "begins with" and "contains" match a date as it is shown
        // (month/day/year) or as it is stored, other text by what it sorts
        // by: "begins with o" finds Ó Briain and Ødegaard, whom the lists
        // show among the O's.
        const auto find = [&](bool begins) {
            const QString v = c.value.toString();
            if (c.asNames && !dateColumn) {
                where << (begins ? QStringLiteral("instr(%1, ?) = 1") : QStringLiteral("instr(%1, ?) > 0")).arg(nameKey(*col));
                st.values << NameOrder::key(v);
                return;
            }
            const QString pattern = (begins ? QString() : QStringLiteral("%")) + escapedLike(v) + u'%';
            if (dateColumn) {
                where << QStringLiteral("(%1 LIKE ? ESCAPE '\\' OR %2 LIKE ? ESCAPE '\\')").arg(shownDay(*col), *col);
                st.values << pattern << pattern;
            } else {
                where << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(*col);
                st.values << pattern;
            }
        };
        switch (c.op) {
        case Condition::Op::IsTrue:
            where << QStringLiteral("COALESCE(%1, 0) <> 0").arg(*col);
            continue;
        case Condition::Op::BeginsWith:
        case Condition::Op::Contains:
            find(c.op == Condition::Op::BeginsWith);
            continue;
        default:
            break;
        }
        if (const auto date = dateOf(c)) {
            // Dates compare as days, whatever form the date was typed in.
            where << QStringLiteral("%1 %2 ?").arg(storedDay(*col), opText(c.op));
            st.values << date->toString(Qt::ISODate);
            continue;
        }
        // Text as names sort, so that "< B" is exactly the rows the lists
        // show before the B's (or letter for letter: Condition::asNames).
        const QString compared = !text ? *col : c.asNames ? Schema::byName(*col) : *col + QStringLiteral(" COLLATE NOCASE");
        where << QStringLiteral("%1 %2 ?").arg(compared, opText(c.op));
        st.values << c.value;
    }
    QStringList filters;
    if (!where.isEmpty())
        filters << u'(' + where.join(sel.matchAll ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
    if (const QString own = prefilter(d, st.values); !own.isEmpty())
        filters << own;
    if (!filters.isEmpty())
        sql += QStringLiteral(" WHERE ") + filters.join(QStringLiteral(" AND "));

    QStringList order;
    bool groupSorted = false;
    if (d.group)
        for (const SortKey& k : d.sort)
            groupSorted = groupSorted || keyOf(d, k.column) == keyOf(d, *d.group);
    const auto orderBy = [&](const ColumnRef& c, const QString& direction) {
        // Derived keys sort by their own order; text as names are read
        // (numbers still as numbers).
        if (c.derived != Derived::None)
            return *sqlColumn(c) + direction;
        QString term = Schema::byName(*sqlColumn(c)) + direction;
        // A group is a run of values alike but for letter case (the
        // engine's groupKey): among the values that sort together, those
        // come together.
        if (d.group && keyOf(d, c) == keyOf(d, *d.group))
            term += QStringLiteral(", %1(%2)").arg(Schema::kCaseKey, *sqlColumn(c)) + direction;
        return term;
    };
    if (d.group && !groupSorted)
        order << orderBy(*d.group, QString());
    for (const SortKey& k : d.sort)
        order << orderBy(k.column, k.descending ? QStringLiteral(" DESC") : QString());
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

bool readAlikeRows(const QSqlDatabase& db, const Statement& st, const std::function<bool(const Row&)>& each, QString* why)
{
    Row row;
    row.m_cells.resize(size_t(st.keys.size()));
    const int n = int(st.keys.size());
    return Database::forEachDistinctRow(
        db, st.sql, st.values,
        [&](const Database::RowCursor& cursor, qint64 count) {
            for (int i = 0; i < n; ++i)
                row.m_cells[size_t(i)] = cursor.value(i);
            row.m_weight = int(count);
            return each(row);
        },
        why);
}

} // namespace Report
