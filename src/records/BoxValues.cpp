#include "records/BoxValues.h"

#include "platform/Vb.h"

#include <QRegularExpression>

namespace BoxValues {

QDate readDate(const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const auto m = mdy.match(t);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        const int century = today.year() / 100 * 100;
        year += century;
        if (year > today.year())
            year -= 100;
    }
    return QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
}

QString showDate(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

bool isBlankDate(const QString& text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'/' && c != u'_')
            return false;
    return true;
}

QString toDisplay(Kind kind, const QVariant& value)
{
    if (value.isNull())
        return {};
    const QString s = value.toString();
    if (kind == Kind::Date) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        return d.isValid() ? showDate(d) : s;
    }
    return s;
}

std::optional<QVariant> fromDisplay(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::Text:
        return text.isEmpty() ? QVariant() : QVariant(text);
    case Kind::Number:
        if (text.trimmed().isEmpty())
            return QVariant();
        return QVariant(Vb::roundHalfEven(Vb::Val(text)));
    case Kind::Date: {
        if (isBlankDate(text))
            return QVariant();
        const QDate d = readDate(text);
        if (!d.isValid())
            return std::nullopt;
        return QVariant(d.toString(Qt::ISODate));
    }
    }
    return QVariant();
}

} // namespace BoxValues
