#pragma once
// A started program for print-job tests: a temporary program folder with
// its databases, a data file of the given groups and people linked as the
// current data file, and the windows of a print job registered.
#include "support/TestEnv.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace PrintFixture {

struct Group {
    int id;
    QString company;
    QString group;
    QVariant form; // invalid: NULL
    int printGroup = 0;
};

struct Person {
    int partId;
    int groupId;
    QString last;
    QString first;
    QVariant form;
    int printIndividual = 0;
    QString type = QStringLiteral("ENFJ");
};

// Three groups and six people the tests know by heart:
//   group 2 "Harbourline - Leadership" (G): Adams (12), Baker (13)
//   group 40000 "O'Brien - Sales" (M): Clark (40000), Dunn (40001, ticked)
//   group -3 "Corvel - Night" (C, ticked): Evans (-7), Fox (14)
//   groups 5 "Riverside - Ward" ("m") and 6 "Lakeside - Day" (no form):
//   nobody
QList<Group> sampleGroups();
QList<Person> samplePeople();

struct World {
    explicit World(const QList<Group>& groups = sampleGroups(), const QList<Person>& people = samplePeople());
    TestEnv env{true};
    QString file;
};

} // namespace PrintFixture
