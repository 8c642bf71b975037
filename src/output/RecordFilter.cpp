/*
 * Turns a record-filter text into a Selection of exactly one condition, or none for an empty text.
 * readCompany scans the quoted company form by hand. parseRecordFilter tries that first, then the
 * number form and the tick form by regular expression, and refuses anything else with a reason
 * written to `why` when it is given. opText gives an operator's wording for the query builder's
 * lists.
 */
#include "output/RecordFilter.h"

#include <QRegularExpression>

namespace Report {
namespace {

enum class Quoted { NotThisForm, Read, Unclosed, TextAfter };

// "CompanyG.Company='...'" read by hand: a regular expression over the
// quoted part gives up on long names, and the name may be of any length.
Quoted readCompany(const QString& text, ColumnRef* column, QString* value)
{
    constexpr auto ci = QRegularExpression::CaseInsensitiveOption;
    // This matches only up to the opening quote, and the captures keep the names' letter case as
    // the text wrote them.
    static const QRegularExpression head(QStringLiteral(R"(^\s*(CompanyG)\s*\.\s*(Company)\s*=\s*')"), ci);
    const auto m = head.match(text);
    if (!m.hasMatch())
        return Quoted::NotThisForm;
    QString v;
    qsizetype i = m.capturedEnd();
    for (;; ++i) {
        if (i >= text.size())
            return Quoted::Unclosed;
        if (text[i] != u'\'') {
            v += text[i];
            continue;
        }
        // For 'Smith''s Bakery', the doubled quote adds one quote and skips the second, while the
        // lone quote after "Bakery" ends the name.
        if (i + 1 < text.size() && text[i + 1] == u'\'') { // a quote written twice
            v += u'\'';
            ++i;
            continue;
        }
        break;
    }
    // Only blanks may follow the closing quote. "...='Acme' x" gives TextAfter, which then matches
    // neither regex below and is refused as not a filter the program builds.
    for (++i; i < text.size(); ++i)
        if (!text[i].isSpace())
            return Quoted::TextAfter;
    *column = {m.captured(1), m.captured(2)};
    *value = v;
    return Quoted::Read;
}

} // namespace

std::optional<Selection> parseRecordFilter(const QString& text, QString* why)
{
    Selection sel;
    if (text.trimmed().isEmpty())
        return sel;
    constexpr auto ci = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression number(QStringLiteral(R"(^\s*(MBTI)\s*\.\s*(PartID|GroupID)\s*=\s*([+-]?)\s*(\d{1,10})\s*$)"), ci);
    static const QRegularExpression tick(QStringLiteral(R"(^\s*(PrintGroup|PrintIndividual)\s*=\s*\.T\.\s*$)"), ci);

    Condition c;
    QString company;
    const Quoted quoted = readCompany(text, &c.column, &company);
    if (quoted == Quoted::Read) {
        c.value = company;
        c.asNames = false;
    } else if (quoted == Quoted::Unclosed) {
        if (why)
            *why = QStringLiteral("the company's name has no closing quote");
        return std::nullopt;
    } else if (const auto m = number.match(text); m.hasMatch()) {
        bool ok = false;
        // Sign and digits are joined before conversion, so "- 3" reads as -3. Ten digits always
        // fit a qlonglong, so only the int range refuses, as with 9999999999.
        const qlonglong n = (m.captured(3) + m.captured(4)).toLongLong(&ok);
        if (!ok || n < INT32_MIN || n > INT32_MAX) {
            if (why)
                *why = QStringLiteral("the number is too large");
            return std::nullopt;
        }
        c.column = {m.captured(1), m.captured(2)};
        c.value = int(n);
    } else if (const auto m = tick.match(text); m.hasMatch()) {
        // The tick form names no table, so the table part stays empty, and value stays unset
        // because IsTrue does not use it.
        c.column = {QString(), m.captured(1)};
        c.op = Condition::Op::IsTrue;
    } else {
        if (why)
            *why = QStringLiteral("it is not one of the filters the program builds");
        return std::nullopt;
    }
    sel.conditions << c;
    return sel;
}

QString opText(Condition::Op op)
{
    switch (op) {
    case Condition::Op::Equal: return QStringLiteral("=");
    case Condition::Op::NotEqual: return QStringLiteral("<>");
    case Condition::Op::Less: return QStringLiteral("<");
    case Condition::Op::LessEqual: return QStringLiteral("<=");
    case Condition::Op::Greater: return QStringLiteral(">");
    case Condition::Op::GreaterEqual: return QStringLiteral(">=");
    case Condition::Op::BeginsWith: return QStringLiteral("begins with");
    case Condition::Op::Contains: return QStringLiteral("contains");
    case Condition::Op::IsTrue: return QStringLiteral("is ticked");
    }
    // This is reached only for an Op outside the listed enumerators, which gives empty text.
    return {};
}

} // namespace Report
