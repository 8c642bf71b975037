/*
 * Maps stored record values to the text a box shows and back, and decides through shows whether a
 * box's text still stands for a stored value.
 */
#include "records/BoxValues.h"

#include "data/DateText.h"
#include "platform/Vb.h"
#include "records/RecordSet.h"

namespace BoxValues {

bool isBlankDate(const QString& text)
{
    // Only blanks, slashes and underscores: a date box's empty mask, e.g. "__/__/____", counts as
    // no date.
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
    case Kind::Capitals:
        // An empty box stores null, not an empty string.
        return text.isEmpty() ? QVariant() : QVariant(text);
    case Kind::Number:
        if (text.trimmed().isEmpty())
            return QVariant();
        // Other text is a number by Val's leading-number rule: "12abc" stores 12, "abc" stores 0.
        return QVariant(Vb::roundHalfEven(Vb::Val(text)));
    case Kind::Date: {
        if (isBlankDate(text))
            return QVariant();
        const QDate d = DateText::read(text);
        // An unreadable date gives nothing at all, unlike null: the box's text cannot be stored.
        if (!d.isValid())
            return std::nullopt;
        return QVariant(d.toString(Qt::ISODate));
    }
    }
    return QVariant();
}

bool shows(Kind kind, const QString& text, const QVariant& value)
{
    const QString shown = toDisplay(kind, value);
    if (text == shown)
        return true;
    const auto read = fromDisplay(kind, text);
    if (read && RecordSet::sameValue(*read, value))
        return true;
    if (kind != Kind::Text && kind != Kind::Capitals)
        return false;
    // For text kinds, blank text and a blank or null value match, e.g. "  " against null.
    if (text.trimmed().isEmpty() && shown.trimmed().isEmpty())
        return true;
    // Capitals boxes also match a value that differs only in case, e.g. "abc" against "ABC".
    return kind == Kind::Capitals && text.compare(shown, Qt::CaseInsensitive) == 0;
}

} // namespace BoxValues
