#pragma once
// How the data entry window's edit boxes show a column's value and read it
// back: text boxes, whole-number boxes and date boxes. Dates are stored as
// ISO text (yyyy-MM-dd) and shown as month/day/year in the boxes' mask
// "__/__/____".
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace BoxValues {

enum class Kind { Text, Number, Date };

// The text a box of `kind` shows for a stored value (null shows empty).
// A stored date that is not an ISO date is shown as it is.
QString toDisplay(Kind kind, const QVariant& value);

// The value a box's text stands for: empty text is null; a number box reads
// the leading number (rounded to a whole number); a date box reads
// month/day/year (one or two digits for month and day, two or four for the
// year; "/", "-" or "." between them) or an ISO date. Nothing when a date
// box's text is no date.
std::optional<QVariant> fromDisplay(Kind kind, const QString& text);

// Typed dates are read, and dates shown, by the program's one rule
// (data/DateText).

// The text of a date box with nothing in it but the mask's separators.
bool isBlankDate(const QString& text);

} // namespace BoxValues
