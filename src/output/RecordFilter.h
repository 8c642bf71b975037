#pragma once
// Record filters: the few filter texts the print dialog builds, read by a
// strict parser, and the conditions of the query builder. Both end as
// conditions whose values are bound to the statement, never pasted into it.
#include "output/ReportDefinition.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace Report {

struct Condition {
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, BeginsWith, Contains, IsTrue };
    ColumnRef column;
    Op op = Op::Equal;
    // Unused for IsTrue. A date (QDate, or for a date column a text that
    // is one) is compared with a stored date as a day: a stored value that
    // is no date meets no such comparison.
    QVariant value;
    // Other text compares as names sort (NameOrder: a letter with an accent
    // as its base letter, case not counting), so that the query builder's
    // "< B" holds for exactly the rows the lists show before the B's, and
    // "begins with O" finds Ó Briain and Ødegaard. Otherwise letter for
    // letter with the case of A to Z not counting: a record filter's
    // company, chosen from a list, is that company and not one spelled
    // with other letters.
    bool asNames = true;
};

// The conditions of a run, all of which (or any of which) a row meets.
struct Selection {
    QList<Condition> conditions;
    bool matchAll = true;
};

// Reads a record filter. Accepted, with any blanks around the parts and
// names in any letter case:
//   MBTI.PartID= 12          MBTI.GroupID=-3
//   CompanyG.Company='Smith''s Bakery'   (quotes inside written twice)
//   PrintGroup = .T.         PrintIndividual = .T.   (".T." is "not 0")
// An empty text selects every row. Anything else is refused with a reason.
std::optional<Selection> parseRecordFilter(const QString& text, QString* why);

// The text of a comparison as the query builder lists it.
QString opText(Condition::Op op);

} // namespace Report
