/*
 * Sets up a print test world from the sample groups and people, or from lists the test passes in.
 * It makes sure the program databases exist, creates Print.mdb from the template, fills its Groups
 * and MBTI tables, writes the links, and then installs the group and selection windows. Any failed
 * step ends the test program through qFatal.
 */
#include "PrintFixture.h"

#include "data/DataFile.h"
#include "data/Database.h"
#include "data/GroupWindows.h"
#include "selection/SelectionWindows.h"

#include <QtTest>

namespace PrintFixture {

QList<Group> sampleGroups()
{
    // Fields are ID, company, group, form and PrintGroup. The IDs include 40000 and a negative
    // number, one form is lower-case "m", one form is missing, and one group has PrintGroup set.
    return {{2, "Harbourline", "Leadership", "G", 0},
            {40000, "O'Brien", "Sales", "M", 0},
            {-3, "Corvel", "Night", "C", 1},
            {5, "Riverside", "Ward", "m", 0},
            {6, "Lakeside", "Day", QVariant(), 0}};
}

QList<Person> samplePeople()
{
    // Fields are PartID, GroupID, last name, first name, form, PrintIndividual and a four-letter
    // type. One part ID equals a group ID, and one person has no form.
    return {{12, 2, "Adams", "Ann", "G", 0, "ENFJ"},       {13, 2, "Baker", "Bea", "M", 0, "ISTJ"},
            {40000, 40000, "Clark", "Cy", "M", 0, "ESTP"}, {40001, 40000, "Dunn", "Di", "m", 1, "INFP"},
            {-7, -3, "Evans", "Eve", QVariant(), 0, "ENTJ"}, {14, -3, "Fox", "Flo", "C", 0, "ISFP"}};
}

World::World(const QList<Group>& groups, const QList<Person>& people)
{
    // Every setup call reports success with an empty string, and anything else stops the program.
    if (!Database::ensureProgramDatabases().isEmpty())
        qFatal("program databases");
    file = env.path(QStringLiteral("Print.mdb"));
    if (!DataFile::createFromTemplate(file).isEmpty())
        qFatal("data file");
    {
        // The connection lives only inside this block, so it has ended before writeLinks runs.
        Database::Connection c = Database::openFile(file);
        for (const Group& g : groups) {
            QString why;
            // A missing form is written as a null value of string type rather than as an untyped
            // invalid QVariant.
            if (!Database::insertRow(c.db(), QStringLiteral("Groups"),
                                     {{"GroupID", g.id},
                                      {"Company", g.company},
                                      {"Group", g.group},
                                      {"Form", g.form.isValid() ? g.form : QVariant(QMetaType(QMetaType::QString))},
                                      {"PrintGroup", g.printGroup}},
                                     &why))
                qFatal("group: %s", qPrintable(why));
        }
        for (const Person& p : people) {
            QString why;
            if (!Database::insertRow(c.db(), QStringLiteral("MBTI"),
                                     {{"PartID", p.partId},
                                      {"GroupID", p.groupId},
                                      {"LAST_NAME", p.last},
                                      {"FIRST_NAME", p.first},
                                      {"Form", p.form.isValid() ? p.form : QVariant(QMetaType(QMetaType::QString))},
                                      {"PrintIndividual", p.printIndividual},
                                      {"EI", p.type.mid(0, 1)},
                                      {"SN", p.type.mid(1, 1)},
                                      {"TF", p.type.mid(2, 1)},
                                      {"JP", p.type.mid(3, 1)}},
                                     &why))
                qFatal("person: %s", qPrintable(why));
        }
    }
    if (!Database::writeLinks(file).isEmpty())
        qFatal("links");
    // The windows are installed only after the data file is complete.
    GroupWindows::registerAll();
    SelectionWindows::install();
}

} // namespace PrintFixture
