#pragma once
// Numbers a data file hands out once only (a group's, a person's): a new
// one is above every number of its kind the file has used. Those are the
// numbers its rows carry, compared as numbers (a file made elsewhere may
// hold them as text, where "9" would sort after "12"), and the highest one
// handed out or taken away in it, which the file keeps in a one-row table of
// its own (column HighestUsed), made the first time it is needed, so that
// files of earlier versions and files made by hand take part as they are.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

namespace UsedNumbers {

struct Kind {
    QString keptTable;                            // the one-row table of the highest number
    QList<std::pair<QString, QString>> columns;   // (table, column) pairs whose rows carry the numbers
};

// The largest number in `column` of `table` of the file attached as
// `schema`, compared as numbers; 0 when it holds none. Nothing when the file
// can't be read (*error says why).
std::optional<qint64> largest(const QSqlDatabase& db, const QString& schema, const QString& table,
                              const QString& column, QString* error = nullptr);

// The highest number of `kind` the file attached as `schema` ("main" for a
// file opened by itself) has used; 0 when it has used none.
std::optional<qint64> highestUsed(const QSqlDatabase& db, const QString& schema, const Kind& kind,
                                  QString* error = nullptr);

// The first of `count` numbers, one after the other, after `highest`: one
// more, and never less than `lowest` + 1. Nothing when the last of them
// would be past the largest number a group or person can carry, however
// large `highest` is.
std::optional<int> next(qint64 highest, int lowest, int count = 1);

// Keeps `number` as used in the file (the kept number rises to it, never
// falls); the table is made when the file has none. Meant to run inside the
// write transaction that hands the number out or takes it away.
bool keep(const QSqlDatabase& db, const QString& schema, const Kind& kind, qint64 number, QString* error = nullptr);

} // namespace UsedNumbers
