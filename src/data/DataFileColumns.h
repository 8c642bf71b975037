#pragma once
// The columns of a data file against the program's schema. A data file
// made elsewhere (by hand, by another program) may lack columns the
// program reads and writes; choosing it gives it those columns, empty,
// when they may be empty, so that every window and save works on it.
// Only a person's group and the two keys can't be added so: a file
// without them is refused, naming them.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace DataFileColumns {

// Columns of the schema's Groups and MBTI that a file lacks, in the
// schema's spelling and order.
struct Missing {
    QStringList groups;
    QStringList mbti;
    bool isEmpty() const { return groups.isEmpty() && mbti.isEmpty(); }
};

// What a file with the columns `groupsHas` and `mbtiHas` (any letter case)
// lacks.
Missing missing(const QStringList& groupsHas, const QStringList& mbtiHas);
// Of those, the ones that can't be added empty: GroupID of Groups, PartID
// and GroupID of MBTI.
Missing required(const Missing& m);
// The columns named for the user: "the column NOTES of the table MBTI",
// "the columns NOTES, POSITION of the table MBTI and the column Form of the
// table Groups"; past eight names, the count of the rest ("and 120 more").
QString named(const Missing& m);

// What the file at `path` is told for lacking the columns `required` names
// (those that can't be added): "<path> is not a data file of this program:
// it lacks the column PartID of the table MBTI."
QString notADataFileText(const QString& path, const Missing& required);

// What the file attached as `schema` of `db` ("main" for a file opened by
// itself) lacks; nothing when its columns can't be read (*error says why).
std::optional<Missing> missingIn(const QSqlDatabase& db, const QString& schema, QString* error = nullptr);

// Gives the data file at `path` the columns it lacks, empty, in one
// transaction, then checks its person numbers (PersonNumbers::refusal).
// Empty text when it has every column afterwards and its people have a
// number of their own each; otherwise what the user is told: the columns it
// lacks, and why they can't be added (a column that can't be empty, a
// read-only file, another program using it), or what its person numbers
// lack. Files with every column are only read.
QString complete(const QString& path);
// The same for the data file attached as `schema` of `db`, at `path`: the
// check every use of the current data file passes, so that a file linked
// before it was checked so (by an earlier version, or by hand) is never used
// as it is.
QString complete(const QSqlDatabase& db, const QString& schema, const QString& path);

} // namespace DataFileColumns
