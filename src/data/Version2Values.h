#pragma once
// How one value of a version-2 data file becomes the value of a column of
// the new data file. One rule for every way the import copies: the row
// loop binds what comes out, and the SQL copy calls the same rule for every
// value its own expressions leave to it.
#include "data/Version2Source.h"

#include <QString>
#include <string>

namespace Version2Values {

// What a column of the new file holds.
enum class Conv {
    Integer, // whole numbers (a fraction is kept as it is)
    Text,
    YesNo, // 0 / 1, never empty
    Date   // ISO dates yyyy-MM-dd
};

// The conversion of a new column, by its name and declared type.
Conv convOf(const QString& column, const QString& declaredType);

// Dates of the years 100 to 9999 are kept; others are left empty.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

struct Value {
    enum class Type { Null, Integer, Real, Text };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    const char* text = nullptr; // into the cell or into the caller's buffer
    qsizetype size = 0;
    // The old value was there but can't be held by the column (a number
    // beyond it, a date outside the years kept): it is left empty.
    bool leftEmpty = false;
};

// Converts an old value. Texts made here go into `buffer`, which must live
// as long as the result is used. Never converts a value that does not fit.
//   Integer: whole numbers as they are, numbers in text read in the C
//            locale, Yes/No as 1/0; a number beyond 64 bits, or no number
//            at all, is left empty.
//   Text:    texts as they are; numbers written out (whole ones without a
//            fraction), dates as ISO text.
//   YesNo:   not 0 is 1; empty, "false", "no" and "off" are 0, any other
//            text 1.
//   Date:    dates, day numbers (days since 30 December 1899) and text in
//            the form yyyy-MM-dd or M/d/yyyy (a time after it is dropped)
//            become yyyy-MM-dd; a date outside the years kept is left empty;
//            a text that is no date stays as it was.
Value convert(Conv c, const Version2::Cell& in, std::string& buffer);

} // namespace Version2Values
