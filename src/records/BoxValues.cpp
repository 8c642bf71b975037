#include "records/BoxValues.h"

#include "data/DateText.h"
#include "platform/Vb.h"

namespace BoxValues {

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
    if (kind == Kind::Date)
        return DateText::showStored(value);
    return value.toString();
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
        const QDate d = DateText::read(text);
        if (!d.isValid())
            return std::nullopt;
        return QVariant(d.toString(Qt::ISODate));
    }
    }
    return QVariant();
}

} // namespace BoxValues
