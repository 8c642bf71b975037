#pragma once
// The one row of YouPartner in the pair database (Morvane.mdb): the two
// people a relationship report is about. The pair choosers write it, the
// pair reports read it (data source "Morvane"), and the pair batches swap
// its two sides to print the same reports for the other person.
//
// The row is only ever rewritten: nothing here adds or deletes rows. Every
// call opens the file afresh (Database::openPair) and closes it again, so
// the next reader sees what was committed.
#include <QString>
#include <optional>

namespace PairRow {

// One side of the pair: a first name and four preference letters.
struct Person {
    QString first;
    QString ei, sn, tf, jp;
    bool operator==(const Person&) const = default;
};

struct Pair {
    Person you;     // You, YEI, YSN, YTF, YJP: the person the reports are for
    Person partner; // Partner, PEI, PSN, PTF, PJP: the other person
    bool operator==(const Pair&) const = default;
};

// Writes both sides in one statement, values bound. Empty text on success,
// otherwise what went wrong in words for the user (the file missing or not
// a database, the table without its row); nothing is written then.
QString write(const Pair& pair);

// Swaps the five column pairs (You and Partner, YEI and PEI, YSN and PSN,
// YTF and PTF, YJP and PJP) in one transaction. Empty text on success,
// otherwise what went wrong; the row is then as it was.
QString swap();

// The row as it stands; nothing, with *error set when given, when it can't
// be read.
std::optional<Pair> read(QString* error = nullptr);

} // namespace PairRow
