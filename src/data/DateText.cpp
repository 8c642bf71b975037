/*
 * Converts between stored date values, typed text and the month/day/year display form. read()
 * tries year-month-day first, then month/day/year, and settles a two-digit year against today's
 * century. readStored() tries read() on the whole trimmed value; failing that, it checks a
 * trailing time of day and reads only the date part before it. showStored() shows whatever
 * readStored() makes of a value and falls back to the raw text, so a value that is not a date
 * stays visible.
 */
#include "data/DateText.h"

#include <QRegularExpression>
#include <QTime>

namespace DateText {

QString show(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString showStored(const QVariant& stored, const QDate& today)
{
    if (stored.isNull())
        return {};
    const QDate d = readStored(stored, today);
    return d.isValid() ? show(d) : stored.toString();
}

QDate read(const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    // QDate makes an invalid date from impossible numbers such as month 13 or April 31, so neither
    // pattern needs a range check of its own.
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const auto m = mdy.match(t);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        // Worked example with today in 2024: "3/14/25" gives century 2000 and year 2025, which is
        // after 2024, so it becomes 1925; "3/14/24" stays 2024.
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
    if (const QDate d = read(s, today); d.isValid())
        return d;
    // A date with a time of day: hours and minutes, perhaps seconds and
    // their fraction, a.m. or p.m., and a zone.
    static const QRegularExpression timed(QStringLiteral(
        "^(\\S+?)(?:T|\\s+)(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d{1,9})?)?(?:\\s*([AaPp])[Mm])?"
        "(?:Z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const auto m = timed.match(s);
    if (!m.hasMatch())
        return {};
    int hour = m.captured(2).toInt();
    if (const QString half = m.captured(5).toUpper(); !half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        // 12 AM becomes hour 0 (12 % 12), 12 PM stays 12 (0 + 12), and 9 PM becomes 21; an hour
        // such as 13 with AM or PM is refused above.
        hour = hour % 12 + (half == u'P' ? 12 : 0);
    }
    // The time is only checked, so that "2024-03-14 25:00" stands for no day; the hour and minutes
    // are then dropped. Missing seconds read as 0.
    if (!QTime::isValid(hour, m.captured(3).toInt(), m.captured(4).toInt()))
        return {};
    return read(m.captured(1), today);
}

} // namespace DateText
