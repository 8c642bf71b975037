#include "data/DateText.h"

#include <QRegularExpression>

namespace DateText {

QString show(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString showStored(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    const QString s = stored.toString();
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d.isValid() ? show(d) : s;
}

QDate read(const QString& text, const QDate& today)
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

QDate readStored(const QVariant& stored, const QDate& today)
{
    if (stored.isNull())
        return {};
    const QString s = stored.toString().trimmed();
    if (const QDate d = QDate::fromString(s.left(10), Qt::ISODate); d.isValid())
        return d;
    return read(s.section(u' ', 0, 0), today);
}

} // namespace DateText
