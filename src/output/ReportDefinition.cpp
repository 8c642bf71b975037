/*
 * Turns the text of a report definition into a Definition, or into a reason it cannot.
 * parseDefinition reads the text line by line. Lines before the first "[band]" heading are "name:
 * value" settings handled by setHeader. Each later line goes to the current band through
 * parseLine, which reads its options and hands the text after "|" to parseTemplate and parseField.
 * Helpers report a problem by throwing Failure, which parseDefinition catches and prefixes with
 * the line it stood on; after the last line it checks the definition as a whole: no rows without
 * "from:", the box layout, and a join's name kept apart from the query's.
 */
#include "output/ReportDefinition.h"

#include "output/ReportKeys.h"

#include "data/DbaseTable.h"
#include "platform/Paths.h"

#include <QRegularExpression>
#include <QStringList>

namespace Report {
namespace {

// The one way the helpers below stop parsing: parseDefinition catches it and puts the reason, with
// the line number when there is one, into *error.
struct Failure {
    QString reason;
};

// Case is ignored, so "Type" and "TYPE" are both Derived::Type. Any other name gives
// Derived::None, which callers read as "not a derived key".
Derived derivedNamed(const QString& name)
{
    const QString n = name.toLower();
    if (n == u"type") return Derived::Type;
    if (n == u"temperament") return Derived::Temperament;
    if (n == u"pair") return Derived::Pair;
    if (n == u"dominant") return Derived::Dominant;
    return Derived::None;
}

// The key of "missing:KEY": a scale (EI, SN, TF or JP: its letter) or a
// derived key.
std::optional<ColumnRef> missingKey(const QString& text)
{
    const QString key = text.trimmed();
    // A scale is stored upper-cased under the primary table, so "ei" becomes column "EI". A
    // derived key keeps its lower-case name and carries its kind, so it names no column of its
    // own.
    if (scaleNamed(key) >= 0)
        return ColumnRef{QString(), key.toUpper()};
    if (const Derived d = derivedNamed(key); d != Derived::None)
        return ColumnRef{QString(), key.toLower(), d};
    return std::nullopt;
}

QString notAKey(const QString& text)
{
    return QStringLiteral("\"%1\" is neither a scale (EI, SN, TF, JP) nor a derived key (type, temperament, pair, dominant)")
        .arg(text.trimmed());
}

// Accepts "Column" or "Alias.Column", each an identifier. Only the first dot splits, so "a.b.c"
// fails because "b.c" is no identifier. A bare derived-key name becomes that key, while
// "Alias.type" stays an ordinary column. On false, *out is left as it was.
bool parseColumn(const QString& text, ColumnRef* out)
{
    const QString t = text.trimmed();
    const int dot = t.indexOf(u'.');
    if (dot < 0) {
        if (!isIdentifier(t))
            return false;
        *out = {QString(), t, derivedNamed(t)};
        return true;
    }
    const QString a = t.left(dot), c = t.mid(dot + 1);
    if (!isIdentifier(a) || !isIdentifier(c))
        return false;
    *out = {a, c};
    return true;
}

// `lineWidth`: the definition's characters per line, the most a field
// may take (at most 1000).
Segment parseField(const QString& inner, int lineWidth)
{
    QString expr = inner.trimmed();
    Segment s;
    // The tail ", WIDTH" with an optional ":hi" is cut off first: "{Name, -20:hi}" gives width
    // -20, highlight on, and the expression "Name".
    static const QRegularExpression tail(QStringLiteral(R"(,\s*([+-]?\d+)\s*(:\s*hi)?\s*$)"));
    if (const auto m = tail.match(expr); m.hasMatch()) {
        bool ok = false;
        const qlonglong width = m.captured(1).toLongLong(&ok); // fails only beyond 19 digits
        // Negative and positive widths are bounded alike: with a line of 80, -80 to 80 pass and 81
        // or -81 fail.
        if (!ok || width < -lineWidth || width > lineWidth) {
            // A minus sign only puts the text at the left of its field, so
            // the field's size is the number without it.
            QString digits = m.captured(1);
            if (digits.startsWith(u'-') || digits.startsWith(u'+'))
                digits.remove(0, 1);
            // Leading zeros go too, but at least one digit stays, so "+0090" is reported as 90
            // characters.
            while (digits.size() > 1 && digits.startsWith(u'0'))
                digits.remove(0, 1);
            throw Failure{QStringLiteral("the field \"{%1}\" is %2 characters wide, more than the %3 characters of a line")
                              .arg(inner.trimmed(), digits)
                              .arg(lineWidth)};
        }
        s.width = int(width);
        s.highlight = m.hasCaptured(2);
        expr = expr.left(m.capturedStart()).trimmed();
    } else if (expr.endsWith(QStringLiteral(":hi"))) {
        s.highlight = true;
        expr.chop(3);
        expr = expr.trimmed();
    }
    // The names below are tried in order, so a bare column called page, pages, row or a derived
    // key's name is read as that field. Writing it with its alias, as "MBTI.row", reaches the
    // column.
    const QString lower = expr.toLower();
    if (lower == u"page") {
        s.kind = Segment::Kind::Page;
    } else if (lower == u"pages") {
        s.kind = Segment::Kind::Pages;
    } else if (const Derived dk = derivedNamed(lower); dk != Derived::None) {
        s.kind = Segment::Kind::Derived;
        s.column = {QString(), lower, dk};
    } else if (lower == u"row") {
        s.kind = Segment::Kind::Row;
    } else if (lower.startsWith(u"var:")) {
        s.kind = Segment::Kind::Variable;
        s.text = expr.mid(4).trimmed();
        if (s.text.isEmpty())
            throw Failure{QStringLiteral("a report variable needs a name")};
    } else if (lower.startsWith(u"missing:") || lower.startsWith(u"pct:missing:")) {
        // {missing:KEY} counts the rows without the key, {pct:missing:KEY}
        // gives them as a percentage of the rows in scope.
        const bool percent = lower.startsWith(u"pct:");
        // "pct:missing:" is twelve characters and "missing:" eight. This branch must come before
        // the "pct:" one, which would look for an "=" in "missing:EI" and fail.
        const QString keyText = expr.mid(percent ? 12 : 8);
        const std::optional<ColumnRef> key = missingKey(keyText);
        if (!key)
            throw Failure{notAKey(keyText)};
        s.kind = percent ? Segment::Kind::Percent : Segment::Kind::Count;
        s.missing = true;
        s.hasCondition = true;
        s.condColumn = *key;
    } else if (lower == u"count" || lower == u"pct" || lower == u"typed" || lower.startsWith(u"count:")
               || lower.startsWith(u"pct:") || lower.startsWith(u"typed:")) {
        // "typed" is a Count that only sets the typed flag. "pct:EI=E" gives a Percent segment
        // with condition column EI and value "E".
        s.kind = lower.startsWith(u"pct") ? Segment::Kind::Percent : Segment::Kind::Count;
        s.typed = lower.startsWith(u"typed");
        // The first colon after the keyword starts the condition, and the first "=" ends its
        // column. The value may therefore hold "=" or ":": "count:Note=a=b" compares Note with
        // "a=b".
        const int colon = expr.indexOf(u':');
        if (colon >= 0) {
            const QString cond = expr.mid(colon + 1);
            const int eq = cond.indexOf(u'=');
            if (eq < 0)
                throw Failure{QStringLiteral("the condition \"%1\" needs a column, \"=\" and a value").arg(cond)};
            s.hasCondition = true;
            s.condValue = cond.mid(eq + 1).trimmed();
            const QString col = cond.left(eq).trimmed();
            if (!parseColumn(col, &s.condColumn))
                throw Failure{QStringLiteral("\"%1\" is not a column name").arg(col)};
        }
    } else {
        // Anything else must be a column; its width and highlight were already taken from the
        // tail.
        s.kind = Segment::Kind::Column;
        if (!parseColumn(expr, &s.column))
            throw Failure{QStringLiteral("\"%1\" is not a field this format knows").arg(expr)};
    }
    return s;
}

// Splits a line's text into literal and field segments, in order. "{{" and "}}" stand for single
// braces, and a lone "}" stays text. A field runs to the first "}", so it cannot hold one.
// Example: "A {{b}} {Name,5}" gives the literal "A {b} " and then the field Name of width 5.
QList<Segment> parseTemplate(const QString& text, int lineWidth)
{
    QList<Segment> out;
    QString literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{') {
            if (i + 1 < text.size() && text[i + 1] == u'{') { // "{{" is a brace
                literal += u'{';
                ++i;
                continue;
            }
            const qsizetype close = text.indexOf(u'}', i + 1);
            if (close < 0)
                throw Failure{QStringLiteral("a \"{\" is not closed")};
            // The literal gathered so far is closed before the field so segments keep the order of
            // the text; an empty literal is never added.
            if (!literal.isEmpty()) {
                Segment l;
                l.text = literal;
                out << l;
                literal.clear();
            }
            out << parseField(text.mid(i + 1, close - i - 1), lineWidth);
            i = close;
        } else if (c == u'}' && i + 1 < text.size() && text[i + 1] == u'}') {
            literal += u'}';
            ++i;
        } else {
            literal += c;
        }
    }
    if (!literal.isEmpty()) {
        Segment l;
        l.text = literal;
        out << l;
    }
    return out;
}

// Trims, then accepts 1 to 1000 only: "0", "-3" and "12abc" all fail. `key` is used only in the
// message.
int positiveNumber(const QString& v, const QString& key)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    if (!ok || n <= 0 || n > 1000)
        throw Failure{QStringLiteral("\"%1\" needs a whole number from 1 to 1000").arg(key)};
    return n;
}


// parseTest's own reason becomes the Failure, so a bad condition stops parsing at the line that
// holds it.
Test testOf(const QString& text)
{
    QString why;
    const auto t = parseTest(text, &why);
    if (!t)
        throw Failure{why};
    return *t;
}

// A condition each row is tested by: one on the rows counted
// ("missing:...") decides whether a line is printed, nothing else.
Test rowTestOf(const QString& text)
{
    const Test t = testOf(text);
    if (t.kind == Test::Kind::Missing)
        throw Failure{QStringLiteral("\"%1\" is a condition of a line, not of a row").arg(text.trimmed())};
    return t;
}

// The name is simplified before matching, so "[Group   Header]" and "[ detail ]" name bands too;
// letter case is ignored.
std::optional<Band> bandNamed(const QString& name)
{
    const QString n = name.simplified().toLower();
    if (n == u"report title") return Band::ReportTitle;
    if (n == u"page header") return Band::PageHeader;
    if (n == u"group header") return Band::GroupHeader;
    if (n == u"detail") return Band::Detail;
    if (n == u"group footer") return Band::GroupFooter;
    if (n == u"summary") return Band::Summary;
    if (n == u"page footer") return Band::PageFooter;
    return std::nullopt;
}

// "bold center if var:Title | text" -> options and text.
LineSpec parseLine(const QString& line, int lineNo, int lineWidth)
{
    LineSpec lineSpec;
    lineSpec.lineNo = lineNo;
    // The first "|" divides options from text, so the text itself may hold further bars.
    const qsizetype bar = line.indexOf(u'|');
    const QString head = bar < 0 ? line : line.left(bar);
    QStringList words = head.simplified().split(u' ', Qt::SkipEmptyParts);
    if (bar < 0) {
        // A directive line: "typetable" or "datafile [name]", with options.
        QStringList opts;
        while (!words.isEmpty()) {
            const QString w = words.takeFirst();
            const QString lw = w.toLower();
            // Directive words may stand among the options ("bold typetable mark"). "blank", "mark"
            // and "percent" count as type-table words only after "typetable"; before it they reach
            // the option loop and fail there.
            if (lw == u"typetable") {
                lineSpec.kind = LineSpec::Kind::TypeTable;
            } else if (lineSpec.kind == LineSpec::Kind::TypeTable && (lw == u"blank" || lw == u"mark" || lw == u"percent")) {
                (lw == u"blank" ? lineSpec.blank : lw == u"mark" ? lineSpec.mark : lineSpec.percentFirst) = true;
            } else if (lineSpec.kind == LineSpec::Kind::TypeTable && lw == u"where") {
                if (words.isEmpty())
                    throw Failure{QStringLiteral("\"where\" needs a condition")};
                // The condition is the single next word. "where EI=E" works, while "where EI = E"
                // takes "EI" alone as a not-empty test and then fails on "=" as a line option.
                lineSpec.typeWhere = rowTestOf(words.takeFirst());
            } else if (lw == u"bar") {
                // "bar EISCORE EI max=67 width=40"
                lineSpec.kind = LineSpec::Kind::Bar;
                if (words.size() < 2 || !parseColumn(words[0], &lineSpec.barScore) || !parseColumn(words[1], &lineSpec.barLetter))
                    throw Failure{QStringLiteral("\"bar\" is written \"bar SCORE LETTERS max=N width=N\"")};
                // The letters must be a plain scale column; a derived key or any other column is
                // refused.
                if (lineSpec.barLetter.derived != Derived::None || scaleNamed(lineSpec.barLetter.column) < 0)
                    throw Failure{QStringLiteral("the letters of a bar are one of the columns EI, SN, TF and JP")};
                words.remove(0, 2);
                // Measures are read only while the next word holds "=". max is kept as text
                // unchecked, while width must be 1 to 1000 and no wider than the line.
                while (!words.isEmpty() && words[0].contains(u'=')) {
                    const QString item = words.takeFirst();
                    const int eq = item.indexOf(u'=');
                    const QString name = item.left(eq).toLower(), value = item.mid(eq + 1);
                    if (name == u"max")
                        lineSpec.barMax = value;
                    else if (name == u"width")
                        lineSpec.barWidth = positiveNumber(value, name);
                    else
                        throw Failure{QStringLiteral("\"%1\" is not a measure of a bar").arg(name)};
                }
                if (lineSpec.barMax.isEmpty())
                    throw Failure{QStringLiteral("a bar needs \"max=\": the score of a full bar")};
                if (lineSpec.barWidth > lineWidth)
                    throw Failure{QStringLiteral("the bar is wider than the %1 characters of a line").arg(lineWidth)};
            } else if (lw == u"datafile") {
                lineSpec.kind = LineSpec::Kind::DataFile;
                // Every word after "datafile" becomes the file name, joined by single spaces, so
                // options must come before it: "bold datafile a b" names the file "a b". An empty
                // name passes.
                lineSpec.dataFileName = words.join(u' ');
                words.clear();
                // Only a file of the DataFile folder itself: no way out of it.
                const QString& name = lineSpec.dataFileName;
                if (!name.isEmpty() && !Paths::plainFileName(name))
                    throw Failure{QStringLiteral("\"datafile %1\" may only name a file of the DataFile folder itself, without a folder part or \"..\"").arg(name)};
            } else {
                opts << w;
            }
        }
        // A line with neither "|" nor a directive word is refused.
        if (lineSpec.kind == LineSpec::Kind::Text)
            throw Failure{QStringLiteral("a line of a band starts its text with \"|\"")};
        words = opts;
    } else {
        // One blank after the bar only separates it from the text.
        QString text = line.mid(bar + 1);
        // Only one blank is dropped, so "|  x" keeps one leading space as text.
        if (text.startsWith(u' '))
            text.remove(0, 1);
        lineSpec.segments = parseTemplate(text, lineWidth);
    }
    // Options apply to both kinds of line. "if" takes the next word as its condition; an "if" with
    // nothing after it is reported as not a line option, like any unknown word.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString w = words[i].toLower();
        if (w == u"bold") lineSpec.bold = true;
        else if (w == u"large") lineSpec.large = true;
        else if (w == u"center" || w == u"centre") lineSpec.center = true;
        else if (w == u"right") lineSpec.right = true;
        else if (w == u"if" && i + 1 < words.size()) lineSpec.condition = testOf(words[++i]);
        else throw Failure{QStringLiteral("\"%1\" is not a line option").arg(words[i])};
    }
    return lineSpec;
}

// "PARTID PartID number 11": the table's field, its column, text or
// number, and its width in bytes.
void parseExportField(Definition& d, const QString& v)
{
    // Exactly four space-separated words are needed. The type word ignores case, while the field
    // name is kept as written.
    const QStringList w = v.split(u' ', Qt::SkipEmptyParts);
    ExportField f;
    if (w.size() != 4 || !parseColumn(w[1], &f.column)
        || (w[2].compare(u"text", Qt::CaseInsensitive) != 0 && w[2].compare(u"number", Qt::CaseInsensitive) != 0))
        throw Failure{QStringLiteral("\"export\" is written \"FIELD column text|number width\"")};
    f.name = w[0];
    f.number = w[2].compare(u"number", Qt::CaseInsensitive) == 0;
    bool ok = false;
    f.width = w[3].toInt(&ok);
    // toInt fails both for a non-number and for digits beyond an int. Only the latter go on, with
    // width 0, so isValidField gives its own reason for them.
    if (!ok) {
        // Digits past any int are a width far too large, told as such.
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
        if (!digits.match(w[3]).hasMatch())
            throw Failure{QStringLiteral("the width \"%1\" of the field \"%2\" is not a whole number").arg(w[3], f.name)};
        f.width = 0;
    }
    QString why;
    // isValidField judges name, type and width before the duplicate check, which compares names
    // ignoring case.
    if (!DbaseTable::isValidField({f.name, f.number, f.width}, &why))
        throw Failure{why};
    for (const ExportField& e : std::as_const(d.exportFields))
        if (e.name.compare(f.name, Qt::CaseInsensitive) == 0)
            throw Failure{QStringLiteral("the export field \"%1\" is named twice").arg(f.name)};
    d.exportFields << f;
}

// Keys are matched trimmed and lower-cased. report, source, from, group, orientation, width and
// boxes take the last line's value. join, sort and export add to earlier lines, and where replaces
// earlier conditions.
void setHeader(Definition& d, const QString& key, const QString& value)
{
    const QString k = key.trimmed().toLower();
    const QString v = value.trimmed();
    if (k == u"report") {
        d.title = v;
    } else if (k == u"source") {
        d.source = v;
    } else if (k == u"from") {
        // "qryAllData as MBTI" or "qryAllData"
        const QStringList w = v.split(u' ', Qt::SkipEmptyParts);
        // With one word the query's name is also its alias, the name columns are qualified by.
        if (w.size() == 1 && isIdentifier(w[0])) {
            d.table = d.alias = w[0];
        } else if (w.size() == 3 && w[1].compare(u"as", Qt::CaseInsensitive) == 0 && isIdentifier(w[0]) && isIdentifier(w[2])) {
            d.table = w[0];
            d.alias = w[2];
        } else {
            throw Failure{QStringLiteral("\"from\" is written \"query as Name\"")};
        }
    } else if (k == u"join") {
        // "COMPANYG as CompanyG on GroupID"
        const QStringList w = v.split(u' ', Qt::SkipEmptyParts);
        if (w.size() != 5 || w[1].compare(u"as", Qt::CaseInsensitive) != 0 || w[3].compare(u"on", Qt::CaseInsensitive) != 0
            || !isIdentifier(w[0]) || !isIdentifier(w[2]) || !isIdentifier(w[4]))
            throw Failure{QStringLiteral("\"join\" is written \"query as Name on Column\"")};
        // buildStatement joins this query on the column of the same name in it and in the primary
        // query.
        d.joins << Join{w[0], w[2], w[4]};
    } else if (k == u"sort") {
        // Each comma-separated part is "column" or "column asc|desc"; "asc" only confirms the
        // default order, and empty parts between commas are skipped.
        for (const QString& part : v.split(u',', Qt::SkipEmptyParts)) {
            QStringList w = part.simplified().split(u' ');
            SortKey key;
            if (w.size() == 2 && (w[1].compare(u"desc", Qt::CaseInsensitive) == 0 || w[1].compare(u"asc", Qt::CaseInsensitive) == 0)) {
                key.descending = w[1].compare(u"desc", Qt::CaseInsensitive) == 0;
                w.removeLast();
            }
            if (w.size() != 1 || !parseColumn(w[0], &key.column))
                throw Failure{QStringLiteral("\"%1\" is not a sort column").arg(part.trimmed())};
            d.sort << key;
        }
    } else if (k == u"group") {
        QStringList w = v.split(u' ', Qt::SkipEmptyParts);
        // "newpage" counts only as the second word. The column is parsed like any other, so a bare
        // "type" groups by the derived key.
        if (w.size() == 2 && w[1].compare(u"newpage", Qt::CaseInsensitive) == 0) {
            d.groupNewPage = true;
            w.removeLast();
        }
        ColumnRef c;
        if (w.size() != 1 || !parseColumn(w[0], &c))
            throw Failure{QStringLiteral("\"group\" names one column, optionally followed by \"newpage\"")};
        d.group = c;
    } else if (k == u"where") {
        // "where: any EISCORE >= var:CutOff, SNSCORE >= var:CutOff"
        QString rest = v;
        // "all" or "any" is read only as the first word and is then dropped; without it whereAll
        // keeps what it held. Conditions are split at commas, so none may contain one. "where:
        // all" alone leaves no condition and fails.
        const QString first = rest.section(u' ', 0, 0).toLower();
        if (first == u"all" || first == u"any") {
            d.whereAll = first == u"all";
            rest = rest.section(u' ', 1);
        }
        d.where.clear();
        for (const QString& part : rest.split(u',', Qt::SkipEmptyParts))
            d.where << rowTestOf(part);
        if (d.where.isEmpty())
            throw Failure{QStringLiteral("\"where\" needs at least one condition")};
    } else if (k == u"orientation") {
        if (v.compare(u"landscape", Qt::CaseInsensitive) == 0) d.landscape = true;
        else if (v.compare(u"portrait", Qt::CaseInsensitive) == 0) d.landscape = false;
        else throw Failure{QStringLiteral("\"orientation\" is portrait or landscape")};
    } else if (k == u"width") {
        d.width = positiveNumber(v, key);
    } else if (k == u"labels") {
        // "across=3 down=10 width=30 height=6"
        for (const QString& item : v.split(u' ', Qt::SkipEmptyParts)) {
            // Each item is NAME=N with N from 1 to 1000, in any order; an unknown name stops
            // parsing.
            const int eq = item.indexOf(u'=');
            if (eq < 0)
                throw Failure{QStringLiteral("\"labels\" is written \"across=3 down=10 width=30 height=6\"")};
            const QString name = item.left(eq).toLower();
            const int n = positiveNumber(item.mid(eq + 1), name);
            if (name == u"across") d.labels.across = n;
            else if (name == u"down") d.labels.down = n;
            else if (name == u"width") d.labels.width = n;
            else if (name == u"height") d.labels.height = n;
            else throw Failure{QStringLiteral("\"%1\" is not a label measure").arg(name)};
        }
        if (!d.labels.enabled())
            throw Failure{QStringLiteral("\"labels\" needs across, down, width and height")};
    } else if (k == u"export") {
        parseExportField(d, v);
    } else if (k == u"boxes") {
        ColumnRef c;
        // A derived key is refused even when named bare: "boxes: type" fails, because parseColumn
        // turns "type" into the derived key, while "MBTI.type" is an ordinary column.
        if (!parseColumn(v, &c) || c.derived != Derived::None)
            throw Failure{QStringLiteral("\"boxes\" names the column that holds each row's box letter")};
        d.boxes = c;
    } else {
        throw Failure{QStringLiteral("\"%1\" is not a setting of a report definition").arg(key.trimmed())};
    }
}

// A definition without a query prints its own text only: nothing in it may
// read rows. Throws naming the first thing that does, with its line in
// *lineNo where it stands on one.
void requireNoRows(const Definition& d, int* lineNo)
{
    const auto needsQuery = [](const QString& what) {
        return Failure{QStringLiteral("%1 needs a query (\"from:\")").arg(what)};
    };
    // Settings are checked before any band line, while *lineNo is still 0 as the caller left it,
    // so their errors carry no line number.
    if (!d.joins.isEmpty())
        throw needsQuery(QStringLiteral("\"join\""));
    if (!d.sort.isEmpty())
        throw needsQuery(QStringLiteral("\"sort\""));
    if (d.group)
        throw needsQuery(QStringLiteral("\"group\""));
    if (d.labels.enabled())
        throw needsQuery(QStringLiteral("\"labels\""));
    if (!d.where.isEmpty())
        throw needsQuery(QStringLiteral("\"where\""));
    if (!d.exportFields.isEmpty())
        throw needsQuery(QStringLiteral("\"export\""));
    if (d.boxes)
        throw needsQuery(QStringLiteral("\"boxes\""));
    // Any line at all in these bands reads rows, whatever it holds.
    static const std::pair<Band, const char*> rowBands[] = {
        {Band::GroupHeader, "[group header]"}, {Band::Detail, "[detail]"}, {Band::GroupFooter, "[group footer]"}};
    for (const auto& [band, name] : rowBands)
        if (!d.bands[size_t(band)].isEmpty())
            throw needsQuery(QStringLiteral("the band %1").arg(QLatin1String(name)));
    // *lineNo is set before each line's checks so a failure names that line. It goes back to 0 at
    // the end so a later check's failure names none.
    for (const auto& band : d.bands)
        for (const LineSpec& l : band) {
            *lineNo = l.lineNo;
            // A blank type table and a bar's empty frame read no rows.
            if (l.kind == LineSpec::Kind::TypeTable && !l.blank)
                throw needsQuery(QStringLiteral("\"typetable\""));
            // Flag, variable and missing tests pass here; only a test on a column, a not-empty one
            // included, needs the query.
            if (l.condition.kind == Test::Kind::Compare)
                throw needsQuery(QStringLiteral("a condition on a column"));
            // Page, Pages and Variable fields and plain text may stay.
            for (const Segment& seg : l.segments)
                if (seg.kind == Segment::Kind::Column || seg.kind == Segment::Kind::Derived
                    || seg.kind == Segment::Kind::Row || seg.kind == Segment::Kind::Count
                    || seg.kind == Segment::Kind::Percent)
                    throw needsQuery(QStringLiteral("a field of the rows"));
        }
    *lineNo = 0;
}

// Two boxes side by side, each with a frame and a little room inside.
constexpr int kMinBoxWidth = 20;

// The boxes take the place of groups and labels, and each row's entry is
// made of text lines.
void requireBoxLayout(const Definition& d, int* lineNo)
{
    // Checked before the width, so a grouped or labelled box report is refused for that whatever
    // its width.
    if (d.group || d.labels.enabled())
        throw Failure{QStringLiteral("\"boxes\" cannot be combined with \"group\" or \"labels\"")};
    // With the two-character gap the box layout leaves between columns, a width of 20 gives boxes
    // of (20 - 2) / 2 = 9 characters, 5 of them inside the frame.
    if (d.width < kMinBoxWidth)
        throw Failure{QStringLiteral("a box report needs a \"width\" of at least %1 characters").arg(kMinBoxWidth)};
    // Detail lines become the boxes' entries, so a type table, bar or data file line there is
    // refused and named by its line.
    for (const LineSpec& l : d.bands[size_t(Band::Detail)])
        if (l.kind != LineSpec::Kind::Text) {
            *lineNo = l.lineNo;
            throw Failure{QStringLiteral("the [detail] band of a box report holds text lines only")};
        }
    *lineNo = 0;
}

} // namespace

// 1 to 64 characters of ASCII letters, digits and "_", not starting with a digit: "_x1" passes,
// while "1x", "é" and "a-b" fail.
bool isIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 64 || name[0].isDigit())
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return true;
}

std::optional<Test> parseTest(const QString& text, QString* error)
{
    QString t = text.trimmed();
    Test test;
    // "!" negates whatever test follows, flags and variables included.
    if (t.startsWith(u'!')) {
        test.negate = true;
        t = t.mid(1).trimmed();
    }
    const auto fail = [&](const QString& why) -> std::optional<Test> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The two-character operators come before "=", "<" and ">" because the value part takes
    // anything after the operator. With "<" tried first, "EI<=5" would compare EI with "=5". The
    // value may be empty.
    static const QRegularExpression cmp(QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?)\s*(<>|!=|>=|<=|=|<|>)\s*(.*)$)"));
    if (const auto m = cmp.match(t); m.hasMatch()) {
        test.kind = Test::Kind::Compare;
        if (!parseColumn(m.captured(1), &test.column))
            return fail(QStringLiteral("\"%1\" is not a column name").arg(m.captured(1)));
        const QString op = m.captured(2);
        test.op = op == u"=" ? Test::Op::Eq : (op == u"<>" || op == u"!=") ? Test::Op::Ne : op == u"<" ? Test::Op::Lt
            : op == u"<=" ? Test::Op::Le : op == u">" ? Test::Op::Gt : Test::Op::Ge;
        test.value = m.captured(3).trimmed();
        // "col:X" compares with another column and clears the text value. A "var:" name is stored
        // lower-cased.
        if (test.value.startsWith(QStringLiteral("col:"), Qt::CaseInsensitive)) {
            test.valueIsColumn = true;
            const QString other = test.value.mid(4).trimmed();
            if (!parseColumn(other, &test.valueColumn))
                return fail(QStringLiteral("\"%1\" is not a column name").arg(other));
            test.value.clear();
            return test;
        }
        if (test.value.startsWith(QStringLiteral("var:"), Qt::CaseInsensitive)) {
            test.valueIsVariable = true;
            test.value = test.value.mid(4).trimmed().toLower();
            if (test.value.isEmpty())
                return fail(QStringLiteral("a report variable needs a name"));
        }
        return test;
    }
    const QString lower = t.toLower();
    // Five flag words, with "color" stored as "colour".
    if (lower == u"colour" || lower == u"color" || lower == u"formm" || lower == u"company" || lower == u"everyone") {
        test.kind = Test::Kind::Flag;
        test.name = lower == u"color" ? QStringLiteral("colour") : lower;
        return test;
    }
    if (lower.startsWith(u"missing:")) {
        const std::optional<ColumnRef> key = missingKey(t.mid(8));
        if (!key)
            return fail(notAKey(t.mid(8)));
        test.kind = Test::Kind::Missing;
        test.column = *key;
        return test;
    }
    // "var:" with nothing after falls through to the column check and fails as not a condition.
    if (lower.startsWith(u"var:") && lower.size() > 4) {
        test.kind = Test::Kind::Variable;
        test.name = lower.mid(4);
        return test;
    }
    ColumnRef c;
    // A bare column tests that its value is not empty, as in "EI" or "!EI".
    if (parseColumn(t, &c)) {
        test.kind = Test::Kind::Compare;
        test.column = c;
        test.op = Test::Op::NotEmpty;
        return test;
    }
    return fail(QStringLiteral("\"%1\" is not a condition").arg(text.trimmed()));
}

std::optional<Definition> parseDefinition(const QString& text, QString* error)
{
    Definition d;
    std::optional<Band> band;
    // Splitting at "\n" and dropping a trailing "\r" reads both line endings alike. lineNo counts
    // every line, blank ones included, so messages match the text's own lines.
    const QStringList lines = text.split(u'\n');
    int lineNo = 0;
    try {
        for (QString line : lines) {
            ++lineNo;
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QString trimmed = line.trimmed();
            // Blank lines and "#" comments are skipped in settings and bands alike.
            if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
                continue;
            // A line starting with "[" always names a band. Once one has appeared, no setting can
            // follow, so "width:" must come before the band lines whose fields and bars it bounds.
            if (trimmed.startsWith(u'[')) {
                if (!trimmed.endsWith(u']'))
                    throw Failure{QStringLiteral("a band name ends with \"]\"")};
                band = bandNamed(trimmed.mid(1, trimmed.size() - 2));
                if (!band)
                    throw Failure{QStringLiteral("\"%1\" is not a band").arg(trimmed)};
                continue;
            }
            if (!band) {
                // Split at the first colon so values may hold colons, like "where: EI = var:X".
                const int colon = line.indexOf(u':');
                if (colon < 0)
                    throw Failure{QStringLiteral("a setting is written \"name: value\"")};
                setHeader(d, line.left(colon), line.mid(colon + 1));
                continue;
            }
            // A band may be opened more than once; its lines add up in order, each parsed against
            // the width set so far.
            d.bands[int(*band)] << parseLine(line, lineNo, d.width);
        }
        // Reset so a whole-definition error carries no line unless the check sets one.
        lineNo = 0;
        if (d.table.isEmpty())
            requireNoRows(d, &lineNo);
        if (d.boxes)
            requireBoxLayout(d, &lineNo);
        // A join named like the query itself fails, in any letter case.
        for (const Join& j : d.joins)
            if (j.alias.compare(d.alias, Qt::CaseInsensitive) == 0)
                throw Failure{QStringLiteral("the name \"%1\" is used twice").arg(j.alias)};
    } catch (const Failure& f) {
        if (error)
            *error = lineNo > 0 ? QStringLiteral("line %1: %2").arg(lineNo).arg(f.reason) : f.reason;
        return std::nullopt;
    }
    return d;
}

} // namespace Report
