#pragma once
// Text and number conversions with the lenient rules the program's stored
// values and text boxes were always read by.
#include <QString>
#include <optional>

namespace Vb {

// The leading number of a text ("12abc" -> 12, " 3.5x" -> 3.5, "abc" -> 0,
// "" -> 0). Blanks before the number are skipped, "&H"/"&O" prefixes are
// not supported (never stored by the program).
double Val(const QString& text);

// A stored setting of the "number" form: the leading number, rounded half
// to even; anything that is not a number reads as 0. A number outside the
// signed 16-bit range is no value of such a setting: nothing, so that the
// setting takes its default rather than a number it never held.
std::optional<int> readNumber(const QString& text);

// A stored setting of the "flag" form: true exactly for "True".
bool readFlag(const QString& text);

// Number to text with a leading blank for values >= 0 ("Str(5)" -> " 5").
QString Str(long long value);

// Decimal text without the leading blank ("CStr").
QString CStr(long long value);

// Rounding to the nearest whole number, halves to even; a value that is
// not finite or does not fit reads as 0.
long long roundHalfEven(double value);
// The same into the 32-bit range: a value outside it reads as 0.
int roundToInt(double value);

// Whole-number conversion of a text box's contents; empty when the text is
// not a whole number in the 32-bit range.
std::optional<int> toInt(const QString& text);

} // namespace Vb
