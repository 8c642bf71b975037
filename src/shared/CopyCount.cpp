/*
 * Turns a typed copy count into a number; only one to three digits worth 1 to kMax pass.
 */
#include "shared/CopyCount.h"

namespace CopyCount {

std::optional<int> read(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 3)
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int n = t.toInt();
    if (n < 1 || n > kMax)
        return std::nullopt;
    return n;
}

} // namespace CopyCount
