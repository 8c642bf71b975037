/*
 * Builds SQLite data files for report tests and opens connections onto them. createDataFile and
 * createLargeDataFile both go through fill, which recreates the file, creates the Groups and MBTI
 * tables and runs the inserts in one transaction, returning false on the first failed step.
 * sampleGroups and samplePeople give a small fixed set of rows, while createLargeDataFile makes a
 * seeded random set, so repeated runs get the same rows. open adds a named connection, registers
 * the data layer's name collation and creates the temporary views the reports query, so a file
 * must be built before open reads it.
 */
#include "ReportFixture.h"

#include "data/Database.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace ReportFixture {
namespace {

// MBTI.GroupID is REAL, so insertPerson binds group ids as doubles. "Group" is quoted because it
// is an SQL keyword.
const char* kSchema[] = {
    R"(CREATE TABLE Groups (GroupID INTEGER PRIMARY KEY, Company TEXT, "Group" TEXT, PrintGroup INTEGER DEFAULT 0, Form TEXT))",
    R"(CREATE TABLE MBTI (PartID INTEGER PRIMARY KEY AUTOINCREMENT, GroupID REAL, FIRST_NAME TEXT, LAST_NAME TEXT,
        GENDER TEXT, BIRTH_DATE TEXT, TAKE_DATE TEXT, RACE TEXT, POSITION TEXT, EDUCATION TEXT, NOTES TEXT,
        EI TEXT, SN TEXT, TF TEXT, JP TEXT, EISCORE REAL, SNSCORE REAL, TFSCORE REAL, JPSCORE REAL,
        EIDISCREP REAL, SNDISCREP REAL, TFDISCREP REAL, JPDISCREP REAL, Form TEXT, CPPScoring TEXT,
        Field6 TEXT, Field7 TEXT, PrintIndividual INTEGER DEFAULT 0))",
};

// The saved queries, as the data layer makes them.
const char* kViews[] = {
    R"(CREATE TEMP VIEW qryAllData AS SELECT MBTI.*, Groups.Company || ' - ' || Groups."Group" AS CompanyGroup,
        Groups.PrintGroup AS PrintGroup, MBTI.LAST_NAME || ', ' || MBTI.FIRST_NAME AS Name
        FROM MBTI LEFT JOIN Groups ON Groups.GroupID = MBTI.GroupID)",
    R"(CREATE TEMP VIEW COMPANYG AS SELECT GroupID, Company, "Group", Company || ' - ' || "Group" AS CompanyGroup,
        (SELECT COUNT(*) FROM MBTI WHERE MBTI.GroupID = Groups.GroupID) AS Counter, PrintGroup, Form, Company || ' - ' || "Group" || ' (' || Form || ')' AS CGForm FROM Groups)",
    R"(CREATE TEMP VIEW qryCompanyGroup AS SELECT GroupID, Company, "Group", Form,
        Company || ' - ' || "Group" AS CompanyGroup, PrintGroup FROM Groups)",
};

// Logs the failing statement together with the driver's error, so a broken fixture shows which SQL
// failed.
bool exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning("fixture: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

bool fill(const QString& path, const std::function<bool(QSqlDatabase&)>& body)
{
    // Removing the file first means each build starts empty instead of adding to an older file's
    // tables.
    QFile::remove(path);
    // A fixed connection name, which is removed again before returning, so a later build can add
    // it anew.
    const QString name = QStringLiteral("fixture-build");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const char* s : kSchema)
            ok = ok && exec(db, QString::fromUtf8(s));
        // ok short-circuits, so once any step fails the later ones are skipped; a failed body
        // leaves the transaction uncommitted.
        ok = ok && db.transaction() && body(db) && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The five binds follow the column order of kInsertGroup.
bool insertGroup(QSqlQuery& q, const Group& g)
{
    q.addBindValue(g.id);
    q.addBindValue(g.company);
    q.addBindValue(g.group);
    q.addBindValue(g.printGroup);
    q.addBindValue(g.form);
    return q.exec();
}

// The nineteen binds follow kInsertPerson's order. The type is split one letter per pole, so ENFP
// gives E, N, F and P, and a shorter type leaves the missing poles as empty strings. Scores and
// discrepancies are bound as doubles to match the REAL columns.
bool insertPerson(QSqlQuery& q, const Person& p)
{
    q.addBindValue(p.partId);
    q.addBindValue(double(p.groupId));
    q.addBindValue(p.first);
    q.addBindValue(p.last);
    q.addBindValue(p.gender);
    for (int i = 0; i < 4; ++i)
        q.addBindValue(p.type.mid(i, 1));
    for (int i = 0; i < 4; ++i)
        q.addBindValue(double(p.scores[i]));
    for (int i = 0; i < 4; ++i)
        q.addBindValue(double(p.discrep[i]));
    q.addBindValue(p.form);
    q.addBindValue(p.printIndividual);
    return q.exec();
}

const char* kInsertGroup = R"(INSERT INTO Groups (GroupID, Company, "Group", PrintGroup, Form) VALUES (?, ?, ?, ?, ?))";
const char* kInsertPerson = "INSERT INTO MBTI (PartID, GroupID, FIRST_NAME, LAST_NAME, GENDER, EI, SN, TF, JP, "
                            "EISCORE, SNSCORE, TFSCORE, JPSCORE, EIDISCREP, SNDISCREP, TFDISCREP, JPDISCREP, Form, PrintIndividual) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

} // namespace

// Group 1 alone has PrintGroup 1; group 3 uses form M and a company name containing an apostrophe
// and an ampersand.
QList<Group> sampleGroups()
{
    return {
        {1, QStringLiteral("Acme Corp"), QStringLiteral("Managers"), 1, QStringLiteral("G")},
        {2, QStringLiteral("Acme Corp"), QStringLiteral("Sales"), 0, QStringLiteral("G")},
        {3, QStringLiteral("O'Brien & Sons"), QStringLiteral("Board"), 0, QStringLiteral("M")},
    };
}

// Two people per group. Bob and Dan are the only ones with PrintIndividual 1, and Carla and Dan
// share the last name Brown.
QList<Person> samplePeople()
{
    return {
        {1, 1, QStringLiteral("Anna"), QStringLiteral("Zimmer"), QStringLiteral("F"), QStringLiteral("ENFP"), {21, 15, 9, 7}, {0, 1, 0, 2}, QStringLiteral("G"), 0},
        {2, 1, QStringLiteral("Bob"), QStringLiteral("Adams"), QStringLiteral("M"), QStringLiteral("ISTJ"), {31, 25, 19, 27}, {0, 0, 0, 0}, QStringLiteral("G"), 1},
        {3, 2, QStringLiteral("Carla"), QStringLiteral("Brown"), QStringLiteral("F"), QStringLiteral("ESTJ"), {5, 11, 3, 41}, {1, 0, 2, 0}, QStringLiteral("G"), 0},
        {4, 2, QStringLiteral("Dan"), QStringLiteral("Brown"), QStringLiteral("M"), QStringLiteral("INTP"), {9, 21, 13, 15}, {0, 0, 0, 0}, QStringLiteral("G"), 1},
        {5, 3, QStringLiteral("Eve"), QStringLiteral("O'Neil"), QStringLiteral("F"), QStringLiteral("INFJ"), {17, 33, 25, 11}, {0, 0, 0, 0}, QStringLiteral("M"), 0},
        {6, 3, QStringLiteral("Finn"), QStringLiteral("Young"), QStringLiteral("M"), QStringLiteral("ENTJ"), {13, 1, 29, 5}, {0, 0, 0, 0}, QStringLiteral("M"), 0},
    };
}

bool createDataFile(const QString& path, const QList<Group>& groups, const QList<Person>& people)
{
    return fill(path, [&](QSqlDatabase& db) {
        QSqlQuery g(db), p(db);
        // Both inserts are prepared once and reused for every row; a failed prepare or insert
        // makes the whole build return false.
        bool ok = g.prepare(QString::fromUtf8(kInsertGroup)) && p.prepare(QString::fromUtf8(kInsertPerson));
        for (const Group& x : groups)
            ok = ok && insertGroup(g, x);
        for (const Person& x : people)
            ok = ok && insertPerson(p, x);
        return ok;
    });
}

bool createLargeDataFile(const QString& path, int groups, int perGroup)
{
    static const QStringList firsts = {"Anna", "Bob", "Carla", "Dan", "Eve", "Finn", "Grace", "Hugo", "Ines", "Jon", "Kim", "Lars"};
    static const QStringList lasts = {"Adams", "Brown", "Clark", "Diaz", "Evans", "Fischer", "Garcia", "Hughes", "Ito", "Jones",
                                      "Keller", "Lopez", "Meyer", "Novak", "Olsen", "Price", "Quinn", "Roth", "Smith", "Young"};
    return fill(path, [&](QSqlDatabase& db) {
        QSqlQuery g(db), p(db);
        bool ok = g.prepare(QString::fromUtf8(kInsertGroup)) && p.prepare(QString::fromUtf8(kInsertPerson));
        // The fixed seed means the same groups and perGroup always produce the same rows.
        QRandomGenerator rng(20261214);
        int id = 0;
        for (int gi = 1; ok && gi <= groups; ++gi) {
            // (gi + 9) / 10 rounds up, so groups 1–10 get Company 1 and 11–20 get Company 2. Odd
            // groups get PrintGroup 1, and every third group uses form M.
            ok = insertGroup(g, {gi, QStringLiteral("Company %1").arg((gi + 9) / 10), QStringLiteral("Group %1").arg(gi), gi % 2,
                                 gi % 3 ? QStringLiteral("G") : QStringLiteral("M")});
            for (int k = 0; ok && k < perGroup; ++k) {
                // PartIDs run 1, 2, 3… across all groups. Last names get a number from 0 to 999
                // appended, so duplicate names are rare but possible.
                Person x{++id, gi, firsts[rng.bounded(firsts.size())], lasts[rng.bounded(lasts.size())] + QString::number(rng.bounded(1000)),
                         rng.bounded(2) ? QStringLiteral("M") : QStringLiteral("F"), QString(), {}, {}, QStringLiteral("G"), int(rng.bounded(2))};
                static const char* poles[4][2] = {{"E", "I"}, {"S", "N"}, {"T", "F"}, {"J", "P"}};
                for (int i = 0; i < 4; ++i) {
                    x.type += QLatin1String(poles[i][rng.bounded(2)]);
                    // Scores are odd values from 1 to 59 (1 + 2·29 at most), and discrepancies run
                    // from 0 to 3.
                    x.scores[i] = 1 + 2 * int(rng.bounded(30));
                    x.discrep[i] = int(rng.bounded(4));
                }
                ok = insertPerson(p, x);
            }
        }
        return ok;
    });
}

QSqlDatabase open(const QString& name, const QString& dataFile)
{
    // Replaces any earlier connection of the same name before adding the new one.
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(dataFile);
    // The engine sorts names by the data layer's collation, which every
    // connection of the program knows.
    if (db.open() && Database::addNameOrder(db))
        for (const char* v : kViews)
            exec(db, QString::fromUtf8(v));
    // The handle is returned even if opening or the collation failed, in which case no views
    // exist; failed view statements are only logged.
    return db;
}

} // namespace ReportFixture
