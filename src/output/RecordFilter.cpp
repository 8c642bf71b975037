#include "output/RecordFilter.h"

#include <QRegularExpression>

namespace Report {

std::optional<Selection> parseRecordFilter(const QString& text, QString* why)
{
    Selection sel;
    if (text.trimmed().isEmpty())
        return sel;
    constexpr auto ci = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression number(QStringLiteral(R"(^\s*(MBTI)\s*\.\s*(PartID|GroupID)\s*=\s*([+-]?)\s*(\d{1,10})\s*$)"), ci);
    static const QRegularExpression company(QStringLiteral(R"(^\s*(CompanyG)\s*\.\s*(Company)\s*=\s*'((?:[^']|'')*)'\s*$)"), ci);
    static const QRegularExpression tick(QStringLiteral(R"(^\s*(PrintGroup|PrintIndividual)\s*=\s*\.T\.\s*$)"), ci);

    Condition c;
    if (const auto m = number.match(text); m.hasMatch()) {
        bool ok = false;
        const qlonglong n = (m.captured(3) + m.captured(4)).toLongLong(&ok);
        if (!ok || n < INT32_MIN || n > INT32_MAX) {
            if (why)
                *why = QStringLiteral("the number is too large");
            return std::nullopt;
        }
        c.column = {m.captured(1), m.captured(2)};
        c.value = int(n);
    } else if (const auto m = company.match(text); m.hasMatch()) {
        c.column = {m.captured(1), m.captured(2)};
        c.value = m.captured(3).replace(QStringLiteral("''"), QStringLiteral("'"));
    } else if (const auto m = tick.match(text); m.hasMatch()) {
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
    return {};
}

} // namespace Report
