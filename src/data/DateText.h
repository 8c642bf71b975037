#pragma once
// Dates as the program keeps them and as people see them: a data file
// stores a date as ISO text (yyyy-MM-dd); every box, grid and report shows
// it as month/day/year ("03/14/2024"), and a typed date is read in that
// form or as year-month-day. The date columns are Schema::isDateColumn's.
#include <QDate>
#include <QString>
#include <QVariant>

namespace DateText {

// The display form of a date ("03/14/2024").
QString show(const QDate& date);

// The text shown for a stored value: the day readStored() reads in it in
// display form, null as empty, and anything else as it is, so that a
// value that is no date is never hidden.
QString showStored(const QVariant& stored, const QDate& today = QDate::currentDate());

// A typed date, or an invalid date: month/day/year (one or two digits for
// month and day, two or four for the year; "/", "-" or "." between them)
// or year-month-day. A two-digit year is the latest year not after
// `today`'s year that ends in those digits.
QDate read(const QString& text, const QDate& today = QDate::currentDate());

// The day a stored value stands for, or an invalid date. The whole of the
// value must be a date as read() reads it (the program's ISO text, or
// month/day/year as files made by other programs may hold it), perhaps
// followed by a time of day after a blank or a "T" ("2024-03-14T08:00:00",
// "3/14/2024 9:30 PM"). A value that only begins as a date
// ("2024-03-14junk", "2024-03-145") stands for no day.
QDate readStored(const QVariant& stored, const QDate& today = QDate::currentDate());

} // namespace DateText
