#pragma once
// Small data files for the report engine's tests: the tables
// Groups and MBTI with the columns the reports read, and the saved queries
// the data layer provides, made as temporary views of the connection.
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace ReportFixture {

struct Group {
    int id;
    QString company;
    QString group;
    int printGroup;
    QString form;
};

struct Person {
    int partId;
    int groupId;
    QString first;
    QString last;
    QString gender;
    QString type; // four letters
    int scores[4];
    int discrep[4];
    QString form;
    int printIndividual;
};

// The six people in three groups that the tests know by heart.
QList<Group> sampleGroups();
QList<Person> samplePeople();

// Creates (replaces) a data file holding the given rows. False on failure.
bool createDataFile(const QString& path, const QList<Group>& groups, const QList<Person>& people);
// A data file of `groups` groups with `perGroup` made-up people each.
bool createLargeDataFile(const QString& path, int groups, int perGroup);

// Opens the connection `name` on a data file with the saved queries as
// temporary views, replacing an earlier connection of that name.
QSqlDatabase open(const QString& name, const QString& dataFile);

} // namespace ReportFixture
