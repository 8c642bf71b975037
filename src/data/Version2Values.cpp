/*
 * Turns one version-2 Cell into a Value for a new column, using the conversion convOf picks from
 * the column's name and declared type. A Value's text points either into the cell or into the
 * caller's buffer, and each conversion that makes text overwrites that buffer. A missing old value
 * comes back as null(). One that was there but can't be held comes back as emptied(), which is
 * also valueless but marked leftEmpty so the importer can count it. Numbers in text are read with
 * std::from_chars, which ignores the locale, and dates are read by fixed positions.
 */
#include "data/Version2Values.h"

#include "data/Schema.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace Version2Values {
namespace {

using Cell = Version2::Cell;
using Type = Cell::Type;

// 2^63: the first double beyond a 64-bit integer.
constexpr double kTwo63 = 9223372036854775808.0;

// The days of 30 December 1899 plus n stay within the years kept.
constexpr qint64 kFirstDayNumber = -657434; // 0100-01-01
constexpr qint64 kLastDayNumber = 2958465;  // 9999-12-31

Value null() { return {}; }

// Null like null(), but marked so that the caller counts a value the column could not hold.
Value emptied()
{
    Value v;
    v.leftEmpty = true;
    return v;
}

Value integer(qint64 i)
{
    Value v;
    v.type = Value::Type::Integer;
    v.integer = i;
    return v;
}

Value real(double d)
{
    Value v;
    v.type = Value::Type::Real;
    v.real = d;
    return v;
}

Value text(const char* s, qsizetype n)
{
    Value v;
    v.type = Value::Type::Text;
    v.text = s;
    v.size = n;
    return v;
}

Value made(std::string& buffer)
{
    return text(buffer.data(), qsizetype(buffer.size()));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view textOf(const Cell& c)
{
    return c.text ? std::string_view(c.text, size_t(c.size)) : std::string_view();
}

// A number as a whole number where it is one; nothing when it lies
// beyond 64 bits (or is no number at all).
bool fits(double d)
{
    // The upper bound is exclusive because 2^63 is past the largest qint64, while -2^63 is exactly
    // its smallest; NaN and infinities fail as well. So 1e19 does not fit, and a whole-number
    // column leaves it empty.
    return std::isfinite(d) && d >= -kTwo63 && d < kTwo63;
}

// A number read from text in the C locale: a whole number, or a number
// with fraction or exponent. Nothing when the text holds anything else.
enum class Read { None, Whole, Fraction };
// from_chars takes no leading '+', so one is dropped here and a second sign after it is refused.
// The whole-number read must use up all the text, or else the double read is tried: "42" is Whole,
// "42.0" is Fraction 42, and "99999999999999999999", too large for qint64, becomes Fraction 1e20.
Read readNumber(std::string_view s, qint64* whole, double* d)
{
    s = trimmed(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-'))
            return Read::None;
    }
    if (s.empty())
        return Read::None;
    const char* end = s.data() + s.size();
    {
        const auto r = std::from_chars(s.data(), end, *whole);
        if (r.ec == std::errc() && r.ptr == end)
            return Read::Whole;
    }
    const auto r = std::from_chars(s.data(), end, *d);
    if (r.ptr != end)
        return Read::None;
    // The pattern matched the whole text but a double can't hold it: "1e-400" becomes 0 and
    // "-1e400" minus infinity, which fits() later refuses.
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond a double: too large, or too small to tell from 0.
        const size_t e = s.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        *d = tiny ? 0.0 : (s.front() == '-' ? -HUGE_VAL : HUGE_VAL);
    } else if (r.ec != std::errc()) {
        return Read::None;
    }
    return Read::Fraction;
}

bool asciiEqual(std::string_view a, const char* b)
{
    const std::string_view bb(b);
    if (a.size() != bb.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != bb[i])
            return false;
    }
    return true;
}

bool yearKept(int y)
{
    return y >= kFirstYear && y <= kLastYear;
}

Value isoDate(int y, int m, int d, std::string& buffer)
{
    char out[16];
    const int n = std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
    buffer.assign(out, size_t(n));
    return made(buffer);
}

// A day of the calendar, kept or left empty by its year.
Value dateValue(int y, int m, int d, std::string& buffer)
{
    // An impossible day such as 30 February, or a year outside 100 to 9999, leaves the value empty
    // rather than null.
    if (!QDate::isValid(y, m, d) || !yearKept(y))
        return emptied();
    return isoDate(y, m, d, buffer);
}

// Digits at [at, at + count) of s as a number; false when any is no digit.
bool digits(std::string_view s, size_t at, size_t count, int* out)
{
    if (at + count > s.size())
        return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = v;
    return true;
}

// "yyyy-MM-dd" or "M/d/yyyy", with or without a time of day after a blank
// or a "T"; read by position. False when the text is no date.
bool readDate(std::string_view s, int* y, int* m, int* d)
{
    // The day part ends at the first blank or 'T', so "2024-03-05T10:00" and "3/5/2024 10:00 AM"
    // both read 5 March 2024; what follows is not looked at.
    size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != 'T')
        ++end;
    const std::string_view day = s.substr(0, end);
    if (day.size() == 10 && day[4] == '-' && day[7] == '-')
        return digits(day, 0, 4, y) && digits(day, 5, 2, m) && digits(day, 8, 2, d) && QDate::isValid(*y, *m, *d);
    const size_t a = day.find('/');
    const size_t b = a == std::string_view::npos ? a : day.find('/', a + 1);
    // The slash form needs exactly two slashes, a month and day of one or two digits, and a
    // four-digit year: "12/31/1999" is read, "31/12/99" is not.
    if (b == std::string_view::npos || day.find('/', b + 1) != std::string_view::npos)
        return false;
    const size_t ml = a, dl = b - a - 1, yl = day.size() - b - 1;
    return ml >= 1 && ml <= 2 && dl >= 1 && dl <= 2 && yl == 4 && digits(day, 0, ml, m) && digits(day, a + 1, dl, d)
        && digits(day, b + 1, 4, y) && QDate::isValid(*y, *m, *d);
}

// Whole reals become integers and fractions stay reals: 7.0 gives 7, while 2.5 stays 2.5. Blank
// text counts as no value at all (null). Text that is no number, such as "n/a", is left empty and
// counted, and so is any date.
Value toInteger(const Cell& c)
{
    switch (c.type) {
    case Type::Null:
        return null();
    case Type::Integer:
    case Type::Bool:
        return integer(c.integer);
    case Type::Real:
        if (!fits(c.real))
            return emptied();
        return c.real == std::trunc(c.real) ? integer(qint64(c.real)) : real(c.real);
    case Type::Text:
    case Type::Blob: {
        qint64 whole = 0;
        double d = 0;
        switch (readNumber(textOf(c), &whole, &d)) {
        case Read::Whole:
            return integer(whole);
        case Read::Fraction:
            if (!fits(d))
                return emptied();
            return d == std::trunc(d) ? integer(qint64(d)) : real(d);
        case Read::None:
            break;
        }
        return trimmed(textOf(c)).empty() ? null() : emptied();
    }
    case Type::Date:
    case Type::DateTime:
        return emptied();
    }
    return null();
}

// Never gives null: a missing value is 0. Text is 0 when it is blank, when it is "false", "no" or
// "off" in any case, or when it is a number equal to 0 such as "0.0". Any other text, such as
// "yes" or "x", is 1, and so is any date.
Value toYesNo(const Cell& c)
{
    switch (c.type) {
    case Type::Null:
        return integer(0);
    case Type::Integer:
    case Type::Bool:
        return integer(c.integer != 0 ? 1 : 0);
    case Type::Real:
        return integer(c.real != 0 ? 1 : 0);
    case Type::Text:
    case Type::Blob: {
        const std::string_view s = trimmed(textOf(c));
        if (s.empty() || asciiEqual(s, "false") || asciiEqual(s, "no") || asciiEqual(s, "off"))
            return integer(0);
        qint64 whole = 0;
        double d = 0;
        switch (readNumber(s, &whole, &d)) {
        case Read::Whole: return integer(whole != 0 ? 1 : 0);
        case Read::Fraction: return integer(d != 0 ? 1 : 0);
        case Read::None: break;
        }
        return integer(1);
    }
    case Type::Date:
    case Type::DateTime:
        return integer(1);
    }
    return integer(0);
}

Value toDate(const Cell& c, std::string& buffer)
{
    switch (c.type) {
    case Type::Null:
        return null();
    case Type::Date:
    case Type::DateTime:
        return dateValue(c.year, c.month, c.day, buffer);
    case Type::Integer:
    case Type::Real: {
        // A date kept as its day number (days since 30 December 1899).
        const double n = c.type == Type::Integer ? double(c.integer) : std::trunc(c.real);
        if (!(n >= double(kFirstDayNumber) && n <= double(kLastDayNumber)))
            return emptied();
        const QDate d = QDate(1899, 12, 30).addDays(qint64(n));
        return dateValue(d.year(), d.month(), d.day(), buffer);
    }
    case Type::Bool:
        // A Yes/No value is no date: it is kept as the text "true" or "false" instead of being
        // left empty.
        buffer = c.integer ? "true" : "false";
        return made(buffer);
    case Type::Text:
    case Type::Blob: {
        int y = 0, m = 0, d = 0;
        if (readDate(trimmed(textOf(c)), &y, &m, &d))
            return dateValue(y, m, d, buffer);
        // Text that is no date stays as it was: nothing is lost.
        return text(c.text ? c.text : "", c.size);
    }
    }
    return null();
}

// Text is passed through without a copy, and Bool becomes "0" or "1". A whole real within 64 bits
// is written without a fraction (3.0 as "3"), and any other real with 15 significant digits (1e20
// as "1e+20"). A DateTime gets a 'T' and a trailing 'Z'.
Value toText(const Cell& c, std::string& buffer)
{
    char out[64];
    int n = 0;
    switch (c.type) {
    case Type::Null:
        return null();
    case Type::Text:
    case Type::Blob:
        return text(c.text ? c.text : "", c.size);
    case Type::Integer:
    case Type::Bool:
        n = std::snprintf(out, sizeof out, "%lld", static_cast<long long>(c.integer));
        break;
    case Type::Real:
        if (fits(c.real) && c.real == std::trunc(c.real))
            n = std::snprintf(out, sizeof out, "%lld", static_cast<long long>(c.real));
        else
            n = std::snprintf(out, sizeof out, "%.15g", c.real);
        break;
    case Type::Date:
        n = std::snprintf(out, sizeof out, "%04d-%02d-%02d", c.year, c.month, c.day);
        break;
    case Type::DateTime:
        n = std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour,
                          c.minute, c.second);
        break;
    }
    // The clamp keeps a negative snprintf result, or a length longer than out holds, from reaching
    // assign.
    buffer.assign(out, size_t(std::clamp(n, 0, int(sizeof out) - 1)));
    return made(buffer);
}

} // namespace

Conv convOf(const QString& column, const QString& declaredType)
{
    // The name rules come first, so PrintGroup is Yes/No whatever its declared type. After that,
    // any declared type containing INT in any case, such as INTEGER or BIGINT, is Integer;
    // everything else, an empty type included, is Text.
    if (column.compare(QLatin1String("PrintGroup"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("PrintIndividual"), Qt::CaseInsensitive) == 0)
        return Conv::YesNo;
    if (Schema::isDateColumn(column))
        return Conv::Date;
    return declaredType.contains(QLatin1String("INT"), Qt::CaseInsensitive) ? Conv::Integer : Conv::Text;
}

Value convert(Conv c, const Version2::Cell& in, std::string& buffer)
{
    switch (c) {
    case Conv::Integer: return toInteger(in);
    case Conv::Text: return toText(in, buffer);
    case Conv::YesNo: return toYesNo(in);
    case Conv::Date: return toDate(in, buffer);
    }
    return null();
}

} // namespace Version2Values
