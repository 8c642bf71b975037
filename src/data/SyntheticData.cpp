/*
 * Generates made-up groups and participants into an open data file, all inside one transaction,
 * and the same seed always gives the same rows. fillWith prepares one MBTI insert whose column
 * list comes from personColumns. For each group it adds a Groups row through insertGroup, then
 * that group's people through insertPerson, which must bind its values in exactly personColumns'
 * order. The three public functions differ only in where the connection comes from and in whether
 * demo mode is on (fixed company names, no repeated full names). Any failed insert returns its
 * description, and the transaction's function returns false.
 */
#include "data/SyntheticData.h"

#include "data/Database.h"
#include "data/FileProblem.h"
#include "data/Schema.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QStringList>
#include <random>

namespace SyntheticData {
namespace {

const char* const kFemale[] = {"Anna",  "Beatrice", "Carla",  "Dana",   "Elena",  "Fiona",  "Greta",
                               "Hanna", "Ines",     "Julia",  "Katrin", "Lena",   "Maren",  "Nora",
                               "Olga",  "Paula",    "Rita",   "Selma",  "Tessa",  "Ulla",   "Vera",
                               "Wanda", "Yvonne",   "Zoe",    "Alma",   "Britta", "Clara",  "Doris"};
const char* const kMale[] = {"Anton",  "Bruno",  "Carl",   "Daniel", "Emil",  "Felix",  "Georg",
                             "Hugo",   "Ivo",    "Jonas",  "Karl",   "Lars",  "Marek",  "Niklas",
                             "Oskar",  "Paul",   "Rafael", "Simon",  "Theo",  "Udo",    "Viktor",
                             "Walter", "Xaver",  "Yannick", "Arne",  "Bernd", "Colin",  "David"};
const char* const kLast[] = {"Albrecht", "Brandt",  "Castell", "Dorn",     "Eckhart", "Falk",    "Gerber",
                             "Hollis",   "Imhof",   "Jansen",  "Kessler",  "Lindqvist", "Marlow", "Nagel",
                             "Ostrander", "Pfister", "Quist",   "Rademann", "Sorell",  "Thalberg", "Ulmer",
                             "Vance",    "Wexler",  "Yardley", "Zander",   "Abernathy", "Bellamy", "Crane",
                             "Dunmore",  "Ellery",  "Fairbank", "Grady",   "Hartwell", "Ivers",   "Jessop",
                             "Kerridge", "Lockhart", "Merrow", "Northam",  "Orwin"};
const char* const kPositions[] = {"Manager", "Engineer", "Nurse",   "Teacher", "Analyst",
                                  "Director", "Advisor", "Designer", "Clerk",  "Supervisor"};
const char* const kEducation[] = {"High school", "Bachelor", "Master", "Doctorate", "Vocational"};

// A named group for the first groups of the demonstration file; form is "G" or "M" and is copied
// to each of the group's people.
struct DemoGroup {
    const char* company;
    const char* group;
    const char* form;
};
const DemoGroup kDemoGroupNames[] = {
    {"Harbourline Logistics", "Leadership Team", "G"},
    {"Meadowbank College", "Student Advisors", "M"},
    {"Corvel Software", "Product Engineering", "G"},
    {"Riverside Health Trust", "Ward Managers", "M"},
};

// N is deduced from the array, so each entry is equally likely; the distribution's range 0..N-1
// includes both ends.
template <typename T, size_t N>
const char* pick(std::mt19937& rng, const T (&list)[N])
{
    return list[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

// Both ends are included: between(rng, 1, 28) gives any of 1..28.
int between(std::mt19937& rng, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Prepares the statement on every call, so the same query object can be reused. PrintGroup is
// always 0. Returns empty text on success, otherwise FileProblem's description.
QString insertGroup(QSqlQuery& q, int id, const QString& company, const QString& group, const QString& form)
{
    q.prepare(QStringLiteral("INSERT INTO Groups (GroupID, Company, \"Group\", PrintGroup, Form) VALUES (?, ?, ?, 0, ?)"));
    q.addBindValue(id);
    q.addBindValue(company);
    q.addBindValue(group);
    q.addBindValue(form);
    return q.exec() ? QString() : FileProblem::describe(q);
}

// The columns a generated person fills, in bind order.
QStringList personColumns()
{
    // 13 plain columns, 3 per scale (12), and 8 + 8 per-pole columns make 41 bind slots;
    // insertPerson binds them in this order.
    QStringList c = {QStringLiteral("GroupID"), QStringLiteral("FIRST_NAME"), QStringLiteral("LAST_NAME"),
                     QStringLiteral("GENDER"), QStringLiteral("BIRTH_DATE"), QStringLiteral("TAKE_DATE"),
                     QStringLiteral("RACE"), QStringLiteral("POSITION"), QStringLiteral("EDUCATION"),
                     QStringLiteral("NOTES"), QStringLiteral("Form"), QStringLiteral("PrintIndividual"),
                     QStringLiteral("Field6")};
    // For each scale, e.g. "EI": the letter EI, then EISCORE, then EIDISCREP.
    for (const char* s : {"EI", "SN", "TF", "JP"})
        c << QString::fromLatin1(s) << QString::fromLatin1(s) + QStringLiteral("SCORE")
          << QString::fromLatin1(s) + QStringLiteral("DISCREP");
    for (const char* p : {"E", "I", "S", "N", "T", "F", "J", "P"})
        c << QString::fromLatin1(p) + QStringLiteral("Raw");
    for (const char* p : {"E", "I", "S", "N", "T", "F", "J", "P"})
        c << QString::fromLatin1(p) + QStringLiteral("RawDiscrep");
    return c;
}

// Binds positionally onto a statement fillWith prepared from personColumns, so the bind order here
// must not change without changing that list.
QString insertPerson(QSqlQuery& q, std::mt19937& rng, int groupId, const QString& form, const QString& first,
                     const QString& last, bool female)
{
    q.addBindValue(groupId);
    q.addBindValue(first);
    q.addBindValue(last);
    q.addBindValue(female ? QStringLiteral("F") : QStringLiteral("M"));
    // Days are capped at 28 so that every month gives a valid date.
    q.addBindValue(QDate(between(rng, 1950, 2000), between(rng, 1, 12), between(rng, 1, 28)).toString(Qt::ISODate));
    q.addBindValue(QDate(between(rng, 2018, 2024), between(rng, 1, 12), between(rng, 1, 28)).toString(Qt::ISODate));
    // RACE and NOTES get a single space, not null.
    q.addBindValue(QStringLiteral(" "));
    q.addBindValue(QString::fromLatin1(pick(rng, kPositions)));
    q.addBindValue(QString::fromLatin1(pick(rng, kEducation)));
    q.addBindValue(QStringLiteral(" "));
    // Any form other than "G" is stored as "M".
    q.addBindValue(form == QLatin1String("G") ? QStringLiteral("G") : QStringLiteral("M"));
    q.addBindValue(0);
    q.addBindValue(QStringLiteral("X"));
    // The four scales: a letter, an odd preference score, an inconsistency
    // value; the raw points of the two poles follow the letter.
    static const char* const poles[4][2] = {{"E", "I"}, {"S", "N"}, {"T", "F"}, {"J", "P"}};
    int raw[8];
    int pairs[8];
    for (int s = 0; s < 4; ++s) {
        // Scale 1 is S/N, where the first pole (S) is chosen 70% of the time; the other scales are
        // chosen 50/50.
        const bool first = between(rng, 0, 99) < (s == 1 ? 70 : 50); // more S than N, as in most groups
        const int half = std::min(between(rng, 0, 14) + between(rng, 0, 14), 29);
        // Always odd: half = 10 gives score 21.
        const int score = 2 * half + 1;
        q.addBindValue(QString::fromLatin1(poles[s][first ? 0 : 1]));
        q.addBindValue(score);
        // Zero in 8 of 10 cases, otherwise 1..3.
        q.addBindValue(between(rng, 0, 9) < 8 ? 0 : between(rng, 1, 3));
        const int loser = between(rng, 2, 9);
        // The chosen pole's raw points exceed the other's by (score+1)/2. For example, score 21
        // with loser 5 gives winner 16.
        const int winner = loser + (score + 1) / 2;
        // Stored in pole order (E, I, S, N, ...) to match ERaw, IRaw, SRaw and so on, whichever
        // pole won.
        raw[2 * s] = first ? winner : loser;
        raw[2 * s + 1] = first ? loser : winner;
        // The RawDiscrep columns get half the raw points, rounded down by integer division: 16
        // gives 8.
        pairs[2 * s] = raw[2 * s] / 2;
        pairs[2 * s + 1] = raw[2 * s + 1] / 2;
    }
    // Raw points are bound after all twelve scale values, then the halves, matching personColumns.
    for (int v : raw)
        q.addBindValue(v);
    for (int v : pairs)
        q.addBindValue(v);
    return q.exec() ? QString() : FileProblem::describe(q);
}

QString fillWith(const QSqlDatabase& db, int groups, int peoplePerGroup, quint32 seed, bool demo)
{
    // Every draw comes from this one generator, so the rows depend on both the seed and the exact
    // order of the calls below.
    std::mt19937 rng(seed);
    QString err;
    const bool ok = Database::inTransaction(db, [&] {
        QSqlQuery g(db);
        QSqlQuery p(db);
        const QStringList cols = personColumns();
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        QStringList quotedCols;
        for (const QString& c : cols)
            quotedCols << Schema::quoted(c);
        // Prepared once and reused for every person; insertPerson only binds and executes.
        if (!p.prepare(QStringLiteral("INSERT INTO MBTI (%1) VALUES (%2)")
                           .arg(quotedCols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
            err = FileProblem::describe(p);
            return false;
        }
        QSet<QString> used;
        for (int gi = 0; gi < groups; ++gi) {
            const int id = gi + 2; // the first group a data file gives out is 2
            QString company, group, form;
            if (demo && gi < int(std::size(kDemoGroupNames))) {
                company = QString::fromUtf8(kDemoGroupNames[gi].company);
                group = QString::fromUtf8(kDemoGroupNames[gi].group);
                form = QString::fromLatin1(kDemoGroupNames[gi].form);
            } else {
                // Company numbers change every four groups: gi 0..3 give "Company 1", gi 4 gives
                // "Company 2". Even gi get form "G".
                company = QStringLiteral("Company %1").arg(gi / 4 + 1);
                group = QStringLiteral("Group %1").arg(gi + 1);
                form = gi % 2 ? QStringLiteral("M") : QStringLiteral("G");
            }
            err = insertGroup(g, id, company, group, form);
            if (!err.isEmpty())
                return false;
            for (int pi = 0; pi < peoplePerGroup; ++pi) {
                bool female = false;
                QString first, last;
                // In demo mode, up to 20 draws look for a first+last pair not used yet; after 20
                // the last draw is kept even if it repeats. Outside demo mode the first draw is
                // kept.
                for (int attempt = 0; attempt < 20; ++attempt) {
                    female = between(rng, 0, 1) == 1;
                    first = QString::fromLatin1(female ? pick(rng, kFemale) : pick(rng, kMale));
                    last = QString::fromLatin1(pick(rng, kLast));
                    if (!demo || !used.contains(first + last))
                        break;
                }
                // The key is first and last name joined without a separator.
                used.insert(first + last);
                err = insertPerson(p, rng, id, form, first, last, female);
                if (!err.isEmpty())
                    return false;
            }
        }
        return true;
    }, &err);
    // If the transaction failed without a message from the steps above (for example at commit),
    // the connection's last error is used instead.
    if (!ok && err.isEmpty())
        err = db.lastError().text();
    return ok ? QString() : err;
}

} // namespace

// Plain generated names; repeated full names are allowed.
QString fill(const QSqlDatabase& db, int groups, int peoplePerGroup, quint32 seed)
{
    return fillWith(db, groups, peoplePerGroup, seed, false);
}

QString createDataFile(const QString& path, int groups, int peoplePerGroup, quint32 seed)
{
    // createFile makes the file from the data file statements, then fills it through the callback.
    return Database::createFile(path, Schema::dataFileStatements(), [&](const QSqlDatabase& db) {
        return fillWith(db, groups, peoplePerGroup, seed, false);
    });
}

QString createDemoFile(const QString& path, int* systemError)
{
    // The fixed seed makes the demonstration file identical each time. With kDemoGroups groups,
    // each group gets one of the four demo names.
    return Database::createFile(
        path, Schema::dataFileStatements(),
        [&](const QSqlDatabase& db) { return fillWith(db, kDemoGroups, kDemoPeoplePerGroup, 20240611u, true); },
        systemError);
}

} // namespace SyntheticData
