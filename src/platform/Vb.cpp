#include "platform/Vb.h"

#include <cmath>
#include <limits>

namespace Vb {

double Val(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString digits;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        digits += text[i++];
    bool seenDigit = false, seenDot = false;
    // Scanning stops at the first character that cannot extend the number: " 1.2.3" reads 1.2,
    // "12abc" reads 12, and a second sign is never taken.
    while (i < n) {
        const QChar c = text[i];
        // ASCII digits only; digits of other scripts end the number.
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == u'.' && !seenDot) {
            digits += c;
            seenDot = true;
        } else if ((c == u'e' || c == u'E') && seenDigit) {
            // exponent only when digits follow
            int j = i + 1;
            QString exp = QStringLiteral("e");
            if (j < n && (text[j] == u'+' || text[j] == u'-'))
                exp += text[j++];
            int k = j;
            while (k < n && text[k].isDigit() && text[k].unicode() < 128)
                ++k;
            // An "e" with no digits after it ends the number before it: "5e" and "5e+" read 5.
            if (k == j)
                break;
            exp += text.mid(j, k - j);
            digits += exp;
            i = k;
            break;
        } else {
            break;
        }
        ++i;
    }
    // A sign or dot alone, such as "-" or ".", reads 0.
    if (!seenDigit)
        return 0.0;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    // An overflowing exponent, e.g. "1e999", reads 0 rather than infinity.
    return ok && std::isfinite(v) ? v : 0.0;
}

long long roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double r = std::nearbyint(value); // default rounding mode: to nearest, ties to even
    // 2^63 itself does not fit (the largest value is 2^63 - 1, which a
    // double cannot hold); -2^63 does.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (r >= kLimit || r < -kLimit)
        return 0;
    return static_cast<long long>(r);
}

int roundToInt(double value)
{
    const long long v = roundHalfEven(value);
    // roundHalfEven already gives 0 past 64 bits; this gives 0 past 32 bits too, e.g. 3e9 reads 0.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(v);
}

std::optional<int> readNumber(const QString& text)
{
    // Compared before it is made a whole number, which would read a number
    // past the 64-bit range as 0.
    const double v = std::nearbyint(Val(text));
    // 32767.4 rounds to 32767 and is kept; 32767.5 rounds to the even 32768 and reads nothing.
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<int>(v);
}

bool readFlag(const QString& text)
{
    // Case matters: "true" or " True" read false.
    return text == QLatin1String("True");
}

QString Str(long long value)
{
    // Str(5) gives " 5", Str(-5) gives "-5": the blank stands where a minus sign would.
    return value >= 0 ? QStringLiteral(" ") + QString::number(value) : QString::number(value);
}

QString CStr(long long value)
{
    return QString::number(value);
}

std::optional<int> toInt(const QString& text)
{
    bool ok = false;
    // Blanks around the text are trimmed: " 42 " gives 42, while "4.0" or "12abc" give nothing,
    // unlike Val.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace Vb
