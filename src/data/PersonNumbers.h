#pragma once
// Person numbers (PartID) are never handed out twice in one data file: a
// copy of the program that still shows a deleted person must never reach
// another person under that person's number. The program's own files leave
// that to SQLite: their PartID is an INTEGER PRIMARY KEY AUTOINCREMENT,
// whose numbers SQLite never gives twice. A file made elsewhere may have
// PartID as a key without AUTOINCREMENT (SQLite gives the highest number
// again once its person is deleted) or as a column like any other (SQLite
// gives no number at all). In such a file the program numbers new people
// itself, above every number the file has used (UsedNumbers, kept in the
// table PersonNumbers), and keeps a deleted person's number as used. A
// PartID column of that kind must hold a whole number of their own for
// every person; a file where it does not can't be used.
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace PersonNumbers {

inline const QString kTable = QStringLiteral("PersonNumbers");

// Who gives a new person of a data file their number.
enum class Giver {
    File,   // PartID INTEGER PRIMARY KEY AUTOINCREMENT
    Program // any other PartID
};
// Who gives the numbers in the file attached as `schema` ("main" for a file
// opened by itself); nothing when it can't be read (*error says why).
std::optional<Giver> giver(const QSqlDatabase& db, const QString& schema, QString* error = nullptr);

// What a file's people hold in PartID that keeps it from being their key.
struct Faults {
    qint64 without = 0;  // people without a number
    qint64 notWhole = 0; // people whose number is not a whole number as the file compares it ("A7", "012")
    qint64 shared = 0;   // people whose number a person before them has already
    bool isEmpty() const { return without == 0 && notWhole == 0 && shared == 0; }
};
// What the user is told of a data file at `path` with these faults; empty
// when there are none.
QString refusalText(const QString& path, const Faults& faults);

// What keeps the file attached as `schema` (at `path`) from giving each
// person a number of their own (refusalText), or why that can't be read;
// empty when nothing does. Only a PartID that is not the table's key is
// read through: a key holds a whole number of its own in every row.
QString refusal(const QSqlDatabase& db, const QString& schema, const QString& path);

// The highest person number the file attached as `schema` has used, as far
// as it can be known: the highest its people carry, and the highest the file
// has handed out or taken away (where the file numbers people, the one
// SQLite keeps for MBTI; where the program does, the one kept in the table
// PersonNumbers); 0 when it has used none. A person arriving from another
// file keeps their number only above it: a lower number may have been given
// to someone deleted since. Nothing when the file can't be read.
std::optional<qint64> highestUsed(const QSqlDatabase& db, const QString& schema, QString* error = nullptr);

// Inside the write transaction that adds `count` people: the first of the
// numbers, one after the other, they are to be stored under, which the file
// keeps as used from then on; 0 when the file numbers them itself (the rows
// are then stored without a PartID). Nothing when the file has no number
// left for them or can't be read (*error says which).
std::optional<qint64> handOut(const QSqlDatabase& db, const QString& schema, int count, QString* error = nullptr);

// Inside the write transaction that deletes people: keeps `partId`, the
// highest of their numbers, as used where the program numbers people.
bool keepDeleted(const QSqlDatabase& db, const QString& schema, qint64 partId, QString* error = nullptr);

} // namespace PersonNumbers
