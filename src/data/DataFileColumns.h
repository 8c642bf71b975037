#pragma once
// The columns of a data file against the program's schema. A data file
// made elsewhere (by hand, by another program) may lack columns the
// program reads and writes; choosing it gives it those columns, empty,
// when they may be empty, so that every window and save works on it.
// Only a person's group and the two keys can't be added so: a file
// without them is refused, naming them.
#include <QString>
#include <QStringList>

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

// Gives the data file at `path` the columns it lacks, empty, in one
// transaction. Empty text when it has every column afterwards; otherwise
// what the user is told: the columns it lacks, and why they can't be added
// (a column that can't be empty, a read-only file, another program using
// it). Files with every column are only read.
QString complete(const QString& path);

} // namespace DataFileColumns
