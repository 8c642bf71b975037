/*
 * Turns a parsed report definition into output lines. The constructor resolves every field,
 * condition and bar to statement column indexes once. It also gathers each distinct counted
 * condition into m_counted and each type-table condition into m_typeWheres. count() folds each
 * wanted row into Tally records whose vectors line up with those two lists, and holds() evaluates
 * conditions against a row, a tally, or both. produce() may first read the rows ahead to total
 * them, then walks them emitting bands through expandLine/emitBand into the Sink, and pageLines
 * renders page bands from the whole report's tally.
 */
#include "output/ReportLayout.h"

#include "data/DateText.h"
#include "data/Schema.h"
#include "platform/NameOrder.h"
#include "platform/Vb.h"
#include "shared/CodeTables.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace Report {
namespace {

// Appends the text in `width` characters (widths are bounded when the
// definition is read): cut when longer, padded on the left (> 0) or the
// right (< 0); 0 takes it as it is.
void appendFitted(QString& out, const QString& text, int width)
{
    // Width 0 appends the whole text, uncut and unpadded.
    if (width == 0) {
        out += text;
        return;
    }
    const qsizetype w = width < 0 ? -width : width;
    // Cutting first keeps t.size() at most w, so the padding count w - t.size() is never negative:
    // width 5 with "abc" gives "  abc", width -5 gives "abc  ", width 3 with "abcdef" gives "abc".
    const QStringView t = QStringView(text).left(w);
    if (width > 0)
        out.resize(out.size() + w - t.size(), u' ');
    out += t;
    if (width < 0)
        out.resize(out.size() + w - t.size(), u' ');
}

// Count and Percent are the only segment kinds that read a Tally, so they decide whether a band
// needs totals read ahead and which segments get a counted slot.
bool showsTotals(const Segment& s)
{
    return s.kind == Segment::Kind::Count || s.kind == Segment::Kind::Percent;
}

// The rows of a complete type: what a type table's cells add up to.
int typedRows(const std::array<int, 16>& types)
{
    // Tally::rows minus this sum is the number of rows with no complete type, as expandLine
    // reports for a type table.
    int n = 0;
    for (int t : types)
        n += t;
    return n;
}

} // namespace

QString valueText(const QVariant& v)
{
    // A null value prints as empty text, which conditions and counts then treat like an empty
    // column.
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole doubles print without a fraction (3.0 gives "3"), others with 12 significant
        // digits (2.5 gives "2.5"); the 1e15 bound keeps the qint64 cast in range and exact.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 12);
    }
    return v.toString();
}

FieldForm fieldFormOf(const ColumnRef& column)
{
    // A derived key is tested first, since its column name names no stored column; letter columns
    // take precedence over dates.
    if (column.derived != Derived::None)
        return FieldForm::Plain;
    if (isLetterColumn(column.column))
        return FieldForm::Letters;
    return Schema::isDateColumn(column.column) ? FieldForm::Date : FieldForm::Plain;
}

QString formText(FieldForm form, const QVariant& v)
{
    switch (form) {
    case FieldForm::Plain:
        break;
    case FieldForm::Letters:
        // Letters print in capitals ("e" gives "E"); dates go through DateText::showStored on the
        // stored text, and Plain falls through to valueText.
        return valueText(v).toUpper();
    case FieldForm::Date:
        return DateText::showStored(valueText(v));
    }
    return valueText(v);
}

Layout::Layout(const Context& ctx)
    : m_ctx(ctx)
{
    const Definition& d = *ctx.def;
    const Statement& st = *ctx.statement;
    // Types, when the rows carry the four letter columns.
    static const char* names[4] = {"ei", "sn", "tf", "jp"};
    // Each letter column is looked up as "<alias>.ei" and so on, in the EI SN TF JP order of
    // kScaleWeight; a negative index counts as absent throughout this class.
    for (int i = 0; i < 4; ++i)
        m_letters[size_t(i)] = st.column(d.alias.toLower() + u'.' + QLatin1String(names[i]));
    // A derived group has no column to read: groupKey computes it from the row's letters instead.
    if (d.group && d.group->derived == Derived::None)
        m_groupColumn = st.column(keyOf(d, *d.group));
    // Every line with the places its fields read; each counted condition
    // once, however many fields show it.
    QHash<QString, int> counted;
    // Tracks whether anything needs a row's letter set, so that types are counted (m_countTypes)
    // even when no type table is shown, for example for a typed count or a derived condition.
    bool derivedUsed = d.group && d.group->derived != Derived::None;
    // Returns the slot of a counted condition in m_counted, adding it on first use; letter-based
    // conditions get a table of 81 answers, one per letter set, so count() decides them by one
    // lookup.
    const auto slotOf = [&](const ColumnRef& column, const QString& value, bool typed, bool missing) {
        Counted c;
        c.derived = column.derived;
        c.value = value;
        c.typed = typed;
        c.missing = missing;
        c.byLetters = missing || c.derived != Derived::None;
        if (missing) {
            // A scale's letter, or a derived key, that the row's letters do
            // not give.
            const int scale = scaleNamed(column.column);
            // For a missing scale letter the scale's digit of the set must be 2: for SN (weight
            // 3), set 80 gives 80 / 3 = 26, 26 % 3 = 2, so it matches, while set 0 gives digit 0
            // and does not.
            for (int set = 0; set < kLetterSets; ++set)
                c.setMatches[size_t(set)] = c.derived != Derived::None
                    ? derivedKey(c.derived, set).isEmpty()
                    : set / kScaleWeight[size_t(scale)] % 3 == 2;
        } else if (c.derived != Derived::None) {
            // A derived value matches without regard to case: a condition "sj" matches every
            // letter set whose temperament key is "SJ".
            for (int set = 0; set < kLetterSets; ++set)
                c.setMatches[size_t(set)] = compareText(derivedKey(c.derived, set), c.value) == 0;
        } else {
            // A plain column is compared per row in count(), since its values are not known ahead.
            c.column = st.column(keyOf(d, column));
        }
        derivedUsed = derivedUsed || c.byLetters;
        // Two fields with the same condition share one slot; a missing-letter condition adds its
        // column name to the key, since it resolves no column index. The two-argument arg fills %5
        // and %6 together.
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(int(c.derived))
                                .arg(c.column)
                                .arg(int(c.typed))
                                .arg(int(c.missing))
                                .arg(c.missing ? column.column.toUpper() : QString(), c.value);
        auto it = counted.constFind(key);
        if (it == counted.constEnd()) {
            // The slot is the position in m_counted, which emptyTally uses to size Tally::matches,
            // so both stay aligned.
            it = counted.insert(key, int(m_counted.size()));
            m_counted.push_back(c);
        }
        return *it;
    };
    // Where conditions on a derived key, on either side, also need the row's letters.
    for (const Test& t : d.where) {
        m_where.push_back(checkOf(t));
        derivedUsed = derivedUsed || (t.kind == Test::Kind::Compare && t.column.derived != Derived::None)
            || (t.valueIsColumn && t.valueColumn.derived != Derived::None);
    }
    for (int b = 0; b < kBandCount; ++b)
        for (const LineSpec& l : d.bands[size_t(b)]) {
            // at holds, per segment, a statement column for Column fields and a counted slot for
            // conditional Count and Percent fields; -1 elsewhere.
            Line line{&l, std::vector<int>(size_t(l.segments.size()), -1),
                      std::vector<FieldForm>(size_t(l.segments.size()), FieldForm::Plain), checkOf(l.condition)};
            // A Missing line condition is answered from the tally in scope (any row lacking the
            // letter), so it needs a counted slot like a count field.
            if (l.condition.kind == Test::Kind::Missing)
                line.condition.counted = slotOf(l.condition.column, QString(), false, true);
            derivedUsed = derivedUsed || (l.condition.kind == Test::Kind::Compare && l.condition.column.derived != Derived::None)
                || (l.condition.valueIsColumn && l.condition.valueColumn.derived != Derived::None);
            for (qsizetype i = 0; i < l.segments.size(); ++i) {
                const Segment& s = l.segments[i];
                if (s.kind == Segment::Kind::Column) {
                    line.at[size_t(i)] = st.column(keyOf(d, s.column));
                    line.forms[size_t(i)] = fieldFormOf(s.column);
                } else if (s.kind == Segment::Kind::Derived) {
                    derivedUsed = true;
                } else if (showsTotals(s) && s.hasCondition) {
                    line.at[size_t(i)] = slotOf(s.condColumn, s.condValue, s.typed, s.missing);
                }
                // A typed count only counts rows of a complete type, which needs each row's letter
                // set.
                derivedUsed = derivedUsed || s.typed;
            }
            // Such a table counts only its own rows, so count() tallies them in a separate
            // whereRows/whereTypes entry at index line.where.
            if (l.kind == LineSpec::Kind::TypeTable && l.typeWhere.kind != Test::Kind::Always) {
                line.where = int(m_typeWheres.size());
                m_typeWheres.push_back(checkOf(l.typeWhere));
            }
            if (l.kind == LineSpec::Kind::Bar) {
                line.barScore = st.column(keyOf(d, l.barScore));
                line.barLetter = st.column(keyOf(d, l.barLetter));
                // "var:name" takes the variable named after the prefix, trimmed and lowercased;
                // any other text is the maximum itself.
                const QString max = l.barMax.startsWith(QStringLiteral("var:"), Qt::CaseInsensitive)
                    ? ctx.variables.value(l.barMax.mid(4).trimmed().toLower())
                    : l.barMax;
                line.barMax = Vb::Val(max);
            }
            m_bands[size_t(b)].push_back(std::move(line));
        }
    // Types are counted only for what shows them.
    m_countTypes = m_letters[0] >= 0 && (bandShowsTypes() || derivedUsed);
    // The cut-off, when one was given as a number.
    const QString cut = ctx.variables.value(QStringLiteral("cutoff")).trimmed();
    // The cut-off applies only to text starting with an optional sign and a digit: "70" sets 70,
    // while empty or "high" leaves it unset and no field highlights.
    static const QRegularExpression numeric(QStringLiteral(R"(^[+-]?\d)"));
    if (numeric.match(cut).hasMatch())
        m_cutOff = Vb::Val(cut);
}

const std::array<int, 16>& Layout::typeTableOrder()
{
    return Report::typeTableOrder();
}

QString Layout::typeName(int typeIndex)
{
    return CodeTables::typeName(static_cast<TypeIndex>(typeIndex));
}

QString Layout::derivedText(Derived d, int typeIndex)
{
    // An index of -1 (no complete type) gives empty text.
    return typeIndex < 0 ? QString() : derivedKey(d, lettersOfType(typeIndex));
}

QString Layout::incompleteText(int rows, int base)
{
    // For 3 of 40 rows this gives "Type incomplete: 3 (7.5%)".
    return QStringLiteral("Type incomplete: %1 (%2%)").arg(rows).arg(percentText(rows, base));
}

QString Layout::percentText(int count, int base)
{
    // A base of 0 gives "0.0" instead of dividing by zero; one decimal always.
    return QString::number(base > 0 ? 100.0 * count / base : 0.0, 'f', 1);
}

int Layout::lettersOf(const Row& row) const
{
    // Without the EI column every row has no letters, whatever the other columns hold.
    if (m_letters[0] < 0)
        return kNoLetters;
    // Each scale adds its pole digit times its weight: E (0), N (1), T (0), P (1) give 0 + 3 + 0 +
    // 27 = 30; an absent column adds 2 times the weight.
    int set = 0;
    for (int i = 0; i < 4; ++i)
        set += kScaleWeight[size_t(i)] * (m_letters[size_t(i)] >= 0 ? poleOf(i, row.at(m_letters[size_t(i)])) : 2);
    return set;
}

int Layout::typeOf(const Row& row) const
{
    return typeOfLetters(lettersOf(row));
}

QString Layout::groupKey(const Row& row) const
{
    // A group is a run of rows whose values are alike but for letter case
    // ("Acme", "ACME"), never values that differ in a letter ("Orsted",
    // "Ørsted"), though those sort together: the data layer sorts the
    // values of one group together among them (buildStatement).
    const Definition& d = *m_ctx.def;
    // Rows then group under their derived text, for example all rows whose temperament is "SJ".
    if (d.group && d.group->derived != Derived::None)
        return derivedKey(d.group->derived, lettersOf(row));
    // Without a group column every row has the empty key, so all rows form a single group.
    return m_groupColumn >= 0 ? NameOrder::caseKey(valueText(row.at(m_groupColumn))) : QString();
}

Tally Layout::emptyTally() const
{
    // count() and fieldText index these vectors directly, so every Tally they receive must come
    // from here.
    Tally t;
    t.matches.assign(m_counted.size(), 0);
    t.whereRows.assign(m_typeWheres.size(), 0);
    t.whereTypes.assign(m_typeWheres.size(), {});
    return t;
}

void Layout::count(const Row& row, Tally& t, Tally* also) const
{
    // With types not counted, the row is taken as having no letters: type becomes -1, so typed
    // conditions never match and letter tables read their last entry.
    const int letters = m_countTypes ? lettersOf(row) : kNoLetters;
    const int type = typeOfLetters(letters);
    const int weight = row.weight();
    // The same weighted row goes into the group's tally and, when given, the running or report
    // tally.
    for (Tally* x : {&t, also}) {
        if (!x)
            continue;
        x->rows += weight;
        if (type >= 0)
            x->types[size_t(type)] += weight;
    }
    // Each column's text made once per row, however many counts read it.
    QVarLengthArray<std::pair<int, QString>, 8> texts;
    // A small linear cache: a row rarely has more than a handful of compared columns.
    const auto textOf = [&](int column) -> const QString& {
        for (const auto& [c, text] : texts)
            if (c == column)
                return text;
        texts.append({column, valueText(row.at(column))});
        return texts.back().second;
    };
    for (size_t i = 0; i < m_counted.size(); ++i) {
        const Counted& c = m_counted[i];
        // A typed condition needs a complete type; a plain one whose column did not resolve never
        // matches.
        const bool match = (!c.typed || type >= 0)
            && (c.byLetters ? c.setMatches[size_t(letters)]
                            : c.column >= 0 && compareText(textOf(c.column), c.value) == 0);
        if (match) {
            t.matches[i] += weight;
            if (also)
                also->matches[i] += weight;
        }
    }
    for (size_t i = 0; i < m_typeWheres.size(); ++i) {
        // Each type-table condition is judged per row with no tally, so its rows and types are
        // counted apart from the table-less totals.
        if (!holds(m_typeWheres[i], &row))
            continue;
        for (Tally* x : {&t, also}) {
            if (!x)
                continue;
            x->whereRows[i] += weight;
            if (type >= 0)
                x->whereTypes[i][size_t(type)] += weight;
        }
    }
}

// Resolves the columns a comparison reads and, for a literal or variable value, parses it once as
// a number so holds() can compare numerically: " 42 " gives 42.
Layout::Check Layout::checkOf(const Test& t) const
{
    Check c;
    c.test = &t;
    if (t.kind != Test::Kind::Compare)
        return c;
    if (t.column.derived == Derived::None)
        c.column = m_ctx.statement->column(keyOf(*m_ctx.def, t.column));
    if (t.valueIsColumn) {
        if (t.valueColumn.derived == Derived::None)
            c.otherColumn = m_ctx.statement->column(keyOf(*m_ctx.def, t.valueColumn));
        return c;
    }
    // A variable's value is looked up under the name as written.
    c.value = t.valueIsVariable ? m_ctx.variables.value(t.value) : t.value;
    bool ok = false;
    const double n = c.value.trimmed().toDouble(&ok);
    if (ok)
        c.number = n;
    return c;
}

QString Layout::shownKey(Derived d, const Row& row) const
{
    // Shown with "_" for missing letters ("EN_P"), but empty text when there is no EI column at
    // all.
    if (d == Derived::Type)
        return m_letters[0] < 0 ? QString() : typeShown(lettersOf(row));
    return derivedKey(d, lettersOf(row));
}

QString Layout::rowValue(const ColumnRef& c, int slot, const Row& row) const
{
    // A derived column reads the letters; an unresolved column gives empty text.
    if (c.derived != Derived::None)
        return derivedKey(c.derived, lettersOf(row));
    return slot >= 0 ? valueText(row.at(slot)) : QString();
}

// A row is needed only by Compare and a tally only by Missing; Always returns true before negate
// is applied, every other kind is negated at the end.
bool Layout::holds(const Check& c, const Row* row, const Tally* scope) const
{
    const Test& t = *c.test;
    bool v = false;
    switch (t.kind) {
    case Test::Kind::Always:
        return true;
    case Test::Kind::Missing:
        // True when at least one row in the scope lacked the letter or key.
        v = scope && c.counted >= 0 && scope->matches[size_t(c.counted)] > 0;
        break;
    case Test::Kind::Flag:
        // Any flag name other than the three listed reads the everyone flag.
        v = t.name == u"colour" ? m_ctx.flags.colour
            : t.name == u"formm" ? m_ctx.flags.formM
            : t.name == u"company" ? m_ctx.flags.company
                                   : m_ctx.flags.everyone;
        break;
    case Test::Kind::Variable:
        v = !m_ctx.variables.value(t.name).isEmpty();
        break;
    case Test::Kind::Compare: {
        // Without a row (a report title, a page footer) no column holds.
        if (!row)
            break;
        // Only a resolved plain column has a cell; derived keys are compared through rowValue.
        const QVariant* cell = t.column.derived == Derived::None && c.column >= 0 ? &row->at(c.column) : nullptr;
        if (t.op == Test::Op::NotEmpty) {
            // Not empty, and a number not 0 (Yes/No columns hold 0 and 1).
            bool ok = false;
            // A non-text cell that converts is non-empty only when not 0 (0 fails, 1 holds); a
            // text cell "0" falls to the text test and holds.
            const double n = cell && cell->typeId() != QMetaType::QString ? cell->toDouble(&ok) : 0;
            v = ok ? n != 0 : !rowValue(t.column, c.column, *row).isEmpty();
            break;
        }
        // Numbers compare as numbers, everything else as text (compareText).
        int cmp = 0;
        bool numeric = false;
        // With both sides numbers, "10" is greater than "9" where text would sort it first;
        // numeric is set either way, so the branches below are skipped.
        if (t.valueIsColumn) {
            // Two columns of the row: as numbers when both are numbers.
            const QString a = rowValue(t.column, c.column, *row);
            const QString b = rowValue(t.valueColumn, c.otherColumn, *row);
            bool okA = false, okB = false;
            const double x = a.trimmed().toDouble(&okA), y = b.trimmed().toDouble(&okB);
            cmp = okA && okB ? (x < y ? -1 : x > y ? 1 : 0) : compareText(a, b);
            numeric = true;
        }
        // A cell of 9 against the value "10" compares as a number and is less; a cell that does
        // not convert falls back to text.
        if (!numeric && c.number && cell && !cell->isNull()) {
            bool ok = false;
            const double n = cell->toDouble(&ok);
            if (ok) {
                numeric = true;
                cmp = n < *c.number ? -1 : n > *c.number ? 1 : 0;
            }
        }
        if (!numeric)
            cmp = compareText(rowValue(t.column, c.column, *row), c.value);
        switch (t.op) {
        case Test::Op::Eq: v = cmp == 0; break;
        case Test::Op::Ne: v = cmp != 0; break;
        case Test::Op::Lt: v = cmp < 0; break;
        case Test::Op::Le: v = cmp <= 0; break;
        case Test::Op::Gt: v = cmp > 0; break;
        case Test::Op::Ge: v = cmp >= 0; break;
        case Test::Op::NotEmpty: break;
        }
        break;
    }
    }
    return t.negate ? !v : v;
}

bool Layout::rowWanted(const Row& row) const
{
    // With no conditions every row is wanted.
    if (m_where.empty())
        return true;
    const bool all = m_ctx.def->whereAll;
    // With whereAll the first failing check rejects the row; otherwise the first holding check
    // accepts it, and a row none holds for is rejected.
    for (const Check& c : m_where)
        if (holds(c, &row) != all)
            return !all;
    return all;
}

bool Layout::bandShowsTypes() const
{
    for (const auto& band : m_bands)
        for (const Line& l : band)
            if (l.tmpl->kind == LineSpec::Kind::TypeTable)
                return true;
    return false;
}

bool Layout::bandShowsTotals(Band band) const
{
    for (const Line& l : m_bands[size_t(band)]) {
        // A blank or marked table is left out here: its line shows no counts, so it needs no
        // read-ahead.
        if (l.tmpl->kind == LineSpec::Kind::TypeTable && !l.tmpl->blank && !l.tmpl->mark)
            return true;
        for (const Segment& s : l.tmpl->segments)
            if (showsTotals(s))
                return true;
    }
    return false;
}

QString Layout::fieldText(const Segment& s, int slot, FieldForm form, const Place& place, bool* highlighted) const
{
    switch (s.kind) {
    case Segment::Kind::Literal:
        return s.text;
    case Segment::Kind::Column: {
        // Fields read from a row print empty on lines without one, such as titles and page
        // headers.
        if (!place.row || slot < 0)
            return {};
        const QVariant& v = place.row->at(slot);
        // With a cut-off of 70 a value of 72 is highlighted; the flag is written only in this
        // case, so callers must start it false.
        if (s.highlight && m_cutOff && !v.isNull()) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            *highlighted = ok && d >= *m_cutOff;
        }
        return formText(form, v);
    }
    case Segment::Kind::Variable:
        return m_ctx.variables.value(s.text.toLower());
    case Segment::Kind::Derived:
        return place.row ? shownKey(s.column.derived, *place.row) : QString();
    case Segment::Kind::Row:
        return QString::number(place.rowInGroup);
    case Segment::Kind::Page:
        return QString::number(place.page);
    case Segment::Kind::Pages:
        return QString::number(place.pages);
    case Segment::Kind::Count:
    case Segment::Kind::Percent: {
        const Tally& t = *place.scope;
        // The slot here is the counted slot; a typed count without a condition takes the
        // complete-type rows, and a percentage is always of all rows in scope.
        const int n = s.hasCondition ? t.matches[size_t(slot)] : s.typed ? typedRows(t.types) : t.rows;
        return s.kind == Segment::Kind::Count ? QString::number(n) : percentText(n, t.rows);
    }
    }
    return {};
}

OutLine Layout::expandLine(const Line& line, const Place& place) const
{
    const LineSpec& lineSpec = *line.tmpl;
    OutLine out;
    out.bold = lineSpec.bold;
    out.large = lineSpec.large;
    out.center = lineSpec.center;
    out.right = lineSpec.right;
    if (lineSpec.kind == LineSpec::Kind::TypeTable) {
        out.kind = OutLine::Kind::TypeTable;
        // Every percentage is of the rows in scope (those meeting the
        // table's condition): the cells and the rows of no complete type,
        // counted beside them, make them all.
        const int rows = line.where >= 0 ? place.scope->whereRows[size_t(line.where)] : place.scope->rows;
        out.typeCounts = line.where >= 0 ? place.scope->whereTypes[size_t(line.where)] : place.scope->types;
        out.typeBase = rows;
        out.typeIncomplete = rows - typedRows(out.typeCounts);
        out.typeBlank = lineSpec.blank || lineSpec.mark;
        out.typePercentFirst = lineSpec.percentFirst;
        // A marked table shows the current row's type, so it needs a row; without one nothing is
        // marked.
        if (lineSpec.mark && place.row)
            out.typeMarked = typeOf(*place.row);
        return out;
    }
    if (lineSpec.kind == LineSpec::Kind::Bar) {
        // "E      ######|       I": a half for each pole, filled from the
        // middle toward the pole of the row's letter, in proportion to the
        // score.
        out.kind = OutLine::Kind::Bar;
        const int scale = scaleNamed(lineSpec.barLetter.column);
        out.barPoles = scaleLetters(scale);
        // The bar is the pole letter, a space, two halves around '|', a space and the other pole,
        // 2 * half + 5 characters: a width of 25 gives halves of 10, and anything below 7 still
        // gives 1.
        const int half = std::max(1, (lineSpec.barWidth - 5) / 2);
        out.barWidth = 2 * half + 1;
        if (place.row && line.barLetter >= 0) {
            const int pole = poleOf(scale, place.row->at(line.barLetter));
            // The first pole fills the left half, the second the right; a row without either
            // letter shows an empty bar.
            out.barSide = pole == 0 ? -1 : pole == 1 ? 1 : 0;
            bool ok = false;
            const double score = line.barScore >= 0 ? place.row->at(line.barScore).toDouble(&ok) : 0;
            // A score of 15 against a maximum of 30 in halves of 10 fills 5 cells; no score or a
            // maximum of 0 leaves the fill at its default.
            if (ok && line.barMax > 0)
                out.barFill = std::clamp(score / line.barMax, 0.0, 1.0);
        }
        const int filled = int(std::lround(out.barFill * half));
        QString left(half, u' '), right(half, u' ');
        if (out.barSide < 0)
            left = QString(half - filled, u' ') + QString(filled, u'#');
        else if (out.barSide > 0)
            right = QString(filled, u'#') + QString(half - filled, u' ');
        out.text = out.barPoles.left(1) + u' ';
        out.barStart = int(out.text.size());
        out.text += left + u'|' + right + u' ' + out.barPoles.mid(1);
        return out;
    }

    out.text.reserve(m_ctx.def->width + 16);
    for (qsizetype i = 0; i < lineSpec.segments.size(); ++i) {
        const Segment& s = lineSpec.segments[i];
        bool hi = false;
        const qsizetype start = out.text.size();
        // The highlight span covers the fitted field; a highlighted segment always adds one more
        // character, '*' or ' ', so columns stay aligned whether or not it fires.
        appendFitted(out.text, fieldText(s, line.at[size_t(i)], line.forms[size_t(i)], place, &hi), s.width);
        if (hi)
            out.highlights << Span{int(start), int(out.text.size() - start)};
        if (s.highlight)
            out.text += hi ? u'*' : u' ';
    }
    return out;
}

void Layout::emitBand(Band band, const Place& place, const Put& put) const
{
    for (const Line& line : m_bands[size_t(band)]) {
        const LineSpec& lineSpec = *line.tmpl;
        // Compare conditions on a line without a row fail, so such lines are skipped in titles and
        // page bands.
        if (!holds(line.condition, place.row, place.scope))
            continue;
        // A named data text prints line by line; a final newline adds no empty line, and a
        // trailing '\r' is removed so CRLF text prints the same.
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
                put(o);
            }
            continue;
        }
        const OutLine out = expandLine(line, place);
        put(out);
        // A type table names the rows it has no cell for, on a line of its own.
        if (out.kind == OutLine::Kind::TypeTable && !out.typeBlank && out.typeIncomplete > 0) {
            OutLine incomplete;
            incomplete.text = incompleteText(out.typeIncomplete, out.typeBase);
            incomplete.center = lineSpec.center;
            put(incomplete);
        }
    }
}

QList<OutLine> Layout::labelOf(const Place& place) const
{
    const Labels& lab = m_ctx.def->labels;
    QList<OutLine> label;
    emitBand(Band::Detail, place, [&](const OutLine& l) {
        // A label keeps at most height lines, each cut to width characters; later lines are
        // dropped.
        if (label.size() < lab.height) {
            label << l;
            label.last().text.truncate(lab.width);
        }
    });
    return label;
}

bool Layout::produce(const RowSource& rows, Sink& sink, QString* why, const RowSource& alikeRows) const
{
    const Definition& d = *m_ctx.def;
    if (d.boxes)
        return produceBoxes(rows, sink, why);
    const bool labels = d.labels.enabled();
    const bool grouped = !labels && d.group.has_value();

    // Totals that bands printed before their rows show: read ahead.
    const bool ahead = bandShowsTotals(Band::ReportTitle) || bandShowsTotals(Band::PageHeader)
        || bandShowsTotals(Band::GroupHeader) || bandShowsTotals(Band::Detail);
    // The walk over the rows, unless read ahead and nothing is printed per row.
    const bool perRow = labels || !m_bands[size_t(Band::Detail)].empty()
        || (grouped && (!m_bands[size_t(Band::GroupHeader)].empty() || !m_bands[size_t(Band::GroupFooter)].empty()));
    // Rows that are only counted may come alike rows together, in any
    // order: nothing of theirs but the report's totals is shown (no line
    // of a row or a group, no page a group).
    const bool countOnly = !perRow && !(grouped && d.groupNewPage) && alikeRows;
    Tally all = emptyTally();
    std::vector<Tally> groups; // per group, in order
    // The first pass splits groups by the same groupKey as the second, so groups[groupNo] there
    // matches the group the second pass prints.
    if (ahead || countOnly) {
        QString lastKey;
        const bool read = (countOnly ? alikeRows : rows)(
            [&](const Row& r) {
                if (!rowWanted(r))
                    return true;
                if (countOnly) {
                    count(r, all, nullptr);
                    return true;
                }
                const QString key = grouped ? groupKey(r) : QString();
                if (groups.empty() || key != lastKey) {
                    groups.push_back(emptyTally());
                    lastKey = key;
                }
                count(r, groups.back(), &all);
                return true;
            },
            why);
        // When the row source fails, produce fails, with why handed to the source.
        if (!read)
            return false;
    }

    // Title and page header see the report tally, which is still empty without read-ahead; they
    // then show no totals, since ahead would be set otherwise.
    Place top;
    top.scope = &all;
    emitBand(Band::ReportTitle, top, [&](const OutLine& l) { sink.title(l); });
    emitBand(Band::PageHeader, top, [&](const OutLine& l) { sink.pageHeader(l); });

    const auto body = [&](const OutLine& l) { sink.body(l); };
    // The second pass runs when no first pass was made or something prints per row.
    if (!(ahead || countOnly) || perRow) {
        Tally group = emptyTally();
        Tally running = emptyTally();
        const bool keepLast = grouped && !m_bands[size_t(Band::GroupFooter)].empty();
        RowBuffer last; // the group's last row, for its footer
        int groupNo = -1;
        int inGroup = 0;
        QString lastKey;
        // Read ahead, a label sees the report's totals and a group its own finished tally;
        // otherwise they see the counts so far.
        const auto scope = [&]() -> const Tally* {
            if (labels)
                return ahead ? &all : &running;
            return ahead && size_t(groupNo) < groups.size() ? &groups[size_t(groupNo)] : &group;
        };
        const auto closeGroup = [&] {
            if (!grouped || groupNo < 0)
                return;
            Place p;
            p.row = last.row();
            p.scope = scope();
            emitBand(Band::GroupFooter, p, body);
        };
        const bool read = rows(
            [&](const Row& r) {
                if (!rowWanted(r))
                    return true;
                if (labels) {
                    count(r, running, nullptr);
                    Place p;
                    p.row = &r;
                    p.scope = scope();
                    // A label's row number is the weighted count of wanted rows so far.
                    p.rowInGroup = running.rows;
                    sink.label(labelOf(p));
                    return true;
                }
                const QString key = grouped ? groupKey(r) : QString();
                if (groupNo < 0 || key != lastKey) {
                    closeGroup();
                    ++groupNo;
                    inGroup = 0;
                    lastKey = key;
                    group = emptyTally();
                    if (grouped) {
                        // Every group after the first starts on a new page when the definition
                        // asks for it.
                        if (groupNo > 0 && d.groupNewPage) {
                            OutLine pageBreak;
                            pageBreak.kind = OutLine::Kind::PageBreak;
                            sink.body(pageBreak);
                        }
                        Place p;
                        p.row = &r;
                        p.scope = scope();
                        emitBand(Band::GroupHeader, p, body);
                    }
                }
                count(r, group, &running);
                Place p;
                p.row = &r;
                p.scope = scope();
                p.rowInGroup = ++inGroup;
                // A row's lines stay together on a page.
                QList<OutLine> rowLines;
                emitBand(Band::Detail, p, [&](const OutLine& l) { rowLines << l; });
                // The first line carries how many lines follow it, so the sink keeps the row's
                // lines on one page.
                if (rowLines.size() > 1)
                    rowLines.first().keepWithNext = int(rowLines.size()) - 1;
                for (const OutLine& l : std::as_const(rowLines))
                    sink.body(l);
                // A row is kept only when a group footer needs the group's last row.
                if (keepLast)
                    last.keep(r);
                return true;
            },
            why);
        if (!read)
            return false;
        // The last group's footer prints once the rows run out.
        closeGroup();
        // Without read-ahead the running tally is the report total.
        if (!ahead)
            all = running;
    }
    // Labels print no summary band.
    if (!labels) {
        Place end;
        end.scope = &all;
        emitBand(Band::Summary, end, body);
    }
    // The sink always gets the report total, on every path that completes.
    sink.totals(all);
    return true;
}

QList<OutLine> Layout::pageLines(Band band, int page, int pages, const Tally& whole) const
{
    QList<OutLine> out;
    Place p;
    // Page bands see the whole report's tally and no row, so any Compare conditions they hold
    // fail.
    p.scope = &whole;
    p.page = page;
    p.pages = pages;
    emitBand(band, p, [&](const OutLine& l) { out << l; });
    return out;
}

} // namespace Report
