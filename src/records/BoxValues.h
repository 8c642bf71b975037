#pragma once
// How the data entry window's edit boxes show a column's value and read it
// back: text boxes, whole-number boxes and date boxes. Dates are stored as
// ISO text (yyyy-MM-dd) and shown as month/day/year in the boxes' mask
// "__/__/____". A capitals box is a text box whose letters the window puts
// in capitals when the box is left (the gender box).
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace BoxValues {

enum class Kind { Text, Number, Date, Capitals };

// The text a box of `kind` shows for a stored value (null shows empty).
// A stored date that is not an ISO date is shown as it is.
QString toDisplay(Kind kind, const QVariant& value);

// The value a box's text stands for: empty text is null; a number box reads
// the leading number (rounded to a whole number); a date box reads
// month/day/year (one or two digits for month and day, two or four for the
// year; "/", "-" or "." between them) or an ISO date. Nothing when a date
// box's text is no date.
std::optional<QVariant> fromDisplay(Kind kind, const QString& text);

// Whether a box of `kind` showing `text` shows `value` as it is, with
// nothing typed over it: the text reads as the value ("07" for 7), or is the
// text the value is shown as (05/17/2023 for a stored "2023-05-17 00:00"),
// or, in a text or capitals box, is the blank the window fills an empty
// entry with for an empty value; in a capitals box the letters in either
// case. The window keeps the value as stored for such a box, so that only
// what the user changed is written.
bool shows(Kind kind, const QString& text, const QVariant& value);

// Typed dates are read, and dates shown, by the program's one rule
// (data/DateText).

// The text of a date box with nothing in it but the mask's separators.
bool isBlankDate(const QString& text);

} // namespace BoxValues
