/*
 * Reads a typed cut-off score: up to five digits with no sign, at most 32767, and zero is allowed.
 */
#include "shared/CutOff.h"

namespace CutOff {

std::optional<int> read(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int v = t.toInt();
    if (v > 32767)
        return std::nullopt;
    return v;
}

} // namespace CutOff
