#include "data/Schema.h"

#include <QHash>

namespace Schema {
namespace {

const QStringList kPoles = {QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("S"), QStringLiteral("N"),
                            QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("J"), QStringLiteral("P")};
const QStringList kScales = {QStringLiteral("EI"), QStringLiteral("SN"), QStringLiteral("TF"), QStringLiteral("JP")};

QString answerColumn(int item)
{
    return QStringLiteral("Q%1").arg(item, 2, 10, QLatin1Char('0'));
}

enum class Kind { Key, Integer, Text, YesNo };

struct Column {
    QString name;
    Kind kind;
};

QList<Column> mbtiTable()
{
    QList<Column> c;
    c << Column{QStringLiteral("PartID"), Kind::Key} << Column{QStringLiteral("GroupID"), Kind::Integer};
    for (const char* n : {"FIRST_NAME", "LAST_NAME", "GENDER", "BIRTH_DATE", "TAKE_DATE", "RACE", "POSITION",
                          "EDUCATION", "NOTES"})
        c << Column{QString::fromLatin1(n), Kind::Text};
    for (const QString& s : kScales)
        c << Column{s, Kind::Text};
    for (const QString& s : kScales)
        c << Column{s + QStringLiteral("SCORE"), Kind::Integer};
    for (const QString& s : kScales)
        c << Column{s + QStringLiteral("DISCREP"), Kind::Integer};
    for (const QString& p : kPoles)
        c << Column{p + QStringLiteral("Raw"), Kind::Integer};
    for (const QString& p : kPoles)
        c << Column{p + QStringLiteral("RawDiscrep"), Kind::Integer};
    c << Column{QStringLiteral("Form"), Kind::Text} << Column{QStringLiteral("CPPScoring"), Kind::Text};
    for (int i = 1; i <= 9; ++i)
        c << Column{QStringLiteral("Field%1").arg(i), Kind::Text};
    c << Column{QStringLiteral("PrintIndividual"), Kind::YesNo} << Column{QStringLiteral("PrintMe"), Kind::YesNo};
    for (int i = 1; i <= 126; ++i) {
        c << Column{answerColumn(i), Kind::Text};
        if (i == 17)
            c << Column{QStringLiteral("Q17b"), Kind::Text};
    }
    return c;
}

QList<Column> groupsTable()
{
    return {Column{QStringLiteral("GroupID"), Kind::Key}, Column{QStringLiteral("Company"), Kind::Text},
            Column{QStringLiteral("Group"), Kind::Text}, Column{QStringLiteral("PrintGroup"), Kind::YesNo},
            Column{QStringLiteral("Form"), Kind::Text}, Column{QStringLiteral("PrintMe"), Kind::YesNo}};
}

QStringList namesOf(const QList<Column>& cols)
{
    QStringList n;
    for (const Column& c : cols)
        n << c.name;
    return n;
}

// A column's definition: its quoted name and type.
QString definition(const Column& c, const QString& keyClause)
{
    QString d = quoted(c.name);
    switch (c.kind) {
    case Kind::Key: d += QLatin1Char(' ') + keyClause; break;
    case Kind::Integer: d += QStringLiteral(" INTEGER"); break;
    case Kind::Text: d += QStringLiteral(" TEXT"); break;
    case Kind::YesNo: d += QStringLiteral(" INTEGER NOT NULL DEFAULT 0"); break;
    }
    return d;
}

QString createTable(const QString& table, const QList<Column>& cols, const QString& keyClause)
{
    QStringList defs;
    for (const Column& c : cols)
        defs << definition(c, keyClause);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), defs.join(QStringLiteral(", ")));
}

// "Company - Group"; one of them alone when the other is empty.
const QString kCompanyGroup = QStringLiteral(
    "CASE WHEN IFNULL(G.\"Group\", '') = '' THEN IFNULL(G.Company, '') "
    "WHEN IFNULL(G.Company, '') = '' THEN G.\"Group\" "
    "ELSE G.Company || ' - ' || G.\"Group\" END");

const QString kFormLabel = QStringLiteral(
    "CASE WHEN G.Form = 'G' THEN 'Form G' WHEN G.Form = 'M' THEN 'Form M' ELSE 'PCI' END");

// qryAllData's columns over MBTI AS M and Groups AS G.
QString allDataColumns()
{
    return QStringLiteral("M.*, G.Company AS Company, G.\"Group\" AS \"Group\", G.PrintGroup AS PrintGroup, "
                          "%1 AS CompanyGroup, "
                          "TRIM(IFNULL(M.FIRST_NAME, '') || ' ' || IFNULL(M.LAST_NAME, '')) AS Name")
        .arg(kCompanyGroup);
}

// qryAllData's keys in its order: a SELECT whose first column `as` is the
// person's key. The groups are put in order first (a few rows), each with
// its place; the people, read group by group through the index that holds
// their names (MBTI_GroupName, sortIndexStatements), then sort by that
// place before their names, so that most comparisons are of two numbers.
// A person whose group is missing (no group row, or no group number) has a
// place of that number among groups without a name. `also` adds columns of
// MBTI (as K) right after the key.
QString allDataKeys(const QString& as, const QString& also = {})
{
    return QStringLiteral(
               "SELECT K.PartID AS %1%2 "
               "FROM (SELECT GroupID, row_number() OVER (ORDER BY %3, %4, GroupID) AS Place FROM ("
               "SELECT GroupID, Company, \"Group\" FROM Groups "
               "UNION ALL SELECT DISTINCT GroupID, NULL, NULL FROM MBTI "
               "WHERE GroupID IS NULL OR GroupID NOT IN (SELECT GroupID FROM Groups))) AS KG "
               "CROSS JOIN MBTI AS K ON K.GroupID IS KG.GroupID "
               "ORDER BY KG.Place, %5, %6, K.PartID")
        .arg(as, also, byName(QStringLiteral("Company")), byName(QStringLiteral("\"Group\"")),
             byName(QStringLiteral("K.LAST_NAME")), byName(QStringLiteral("K.FIRST_NAME")));
}

} // namespace

QString byName(const QString& term)
{
    return term + QStringLiteral(" COLLATE ") + kNameOrder;
}

QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString quotedList(const QStringList& identifiers)
{
    QStringList names;
    names.reserve(identifiers.size());
    for (const QString& i : identifiers)
        names << quoted(i);
    return names.join(QStringLiteral(", "));
}

const QStringList& mbtiColumns()
{
    static const QStringList c = namesOf(mbtiTable());
    return c;
}

const QStringList& groupsColumns()
{
    static const QStringList c = namesOf(groupsTable());
    return c;
}

const QStringList& mbtiCopyColumns()
{
    static const QStringList c = [] {
        QStringList l = {QStringLiteral("GroupID"),  QStringLiteral("FIRST_NAME"), QStringLiteral("PartID"),
                         QStringLiteral("LAST_NAME"), QStringLiteral("GENDER"),     QStringLiteral("BIRTH_DATE"),
                         QStringLiteral("TAKE_DATE"), QStringLiteral("RACE"),       QStringLiteral("POSITION"),
                         QStringLiteral("EDUCATION"), QStringLiteral("NOTES")};
        for (const QString& s : kScales)
            l << s << s + QStringLiteral("SCORE") << s + QStringLiteral("DISCREP");
        for (const QString& p : kPoles)
            l << p + QStringLiteral("Raw");
        for (const QString& p : kPoles)
            l << p + QStringLiteral("RawDiscrep");
        l << QStringLiteral("Form") << QStringLiteral("CPPScoring") << QStringLiteral("Field6")
          << QStringLiteral("Field7") << QStringLiteral("Field8") << QStringLiteral("Field9")
          << QStringLiteral("PrintIndividual");
        for (int i = 1; i <= 96; ++i)
            l << answerColumn(i);
        return l;
    }();
    return c;
}

const QStringList& groupsCopyColumns()
{
    static const QStringList c = {QStringLiteral("GroupID"), QStringLiteral("Company"), QStringLiteral("Group"),
                                  QStringLiteral("PrintGroup"), QStringLiteral("Form")};
    return c;
}

const QStringList& youPartnerColumns()
{
    static const QStringList c = {QStringLiteral("You"),     QStringLiteral("YEI"), QStringLiteral("YSN"),
                                  QStringLiteral("YTF"),     QStringLiteral("YJP"), QStringLiteral("Partner"),
                                  QStringLiteral("PEI"),     QStringLiteral("PSN"), QStringLiteral("PTF"),
                                  QStringLiteral("PJP")};
    return c;
}

QString columnOf(const QString& table, const QString& column)
{
    static const QHash<QString, const QStringList*> tables = {
        {QStringLiteral("groups"), &groupsColumns()},
        {QStringLiteral("mbti"), &mbtiColumns()},
        {QStringLiteral("youpartner"), &youPartnerColumns()},
    };
    const QStringList* cols = tables.value(table.toLower());
    if (!cols)
        return {};
    for (const QString& c : *cols)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

QString addedColumn(const QString& table, const QString& column)
{
    const bool groups = table.compare(QLatin1String("Groups"), Qt::CaseInsensitive) == 0;
    if (!groups && table.compare(QLatin1String("MBTI"), Qt::CaseInsensitive) != 0)
        return {};
    for (const Column& c : groups ? groupsTable() : mbtiTable())
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.kind == Kind::Key ? QString() : definition(c, {});
    return {};
}

bool isDateColumn(const QString& column)
{
    return column.compare(QLatin1String("BIRTH_DATE"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("TAKE_DATE"), Qt::CaseInsensitive) == 0;
}

QString keyOf(const QString& table)
{
    if (table.compare(QLatin1String("Groups"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("GroupID");
    if (table.compare(QLatin1String("MBTI"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PartID");
    return {};
}

QStringList dataFileStatements()
{
    return {
        createTable(QStringLiteral("Groups"), groupsTable(), QStringLiteral("INTEGER PRIMARY KEY")),
        createTable(QStringLiteral("MBTI"), mbtiTable(), QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
        QStringLiteral("CREATE INDEX MBTI_GroupID ON MBTI (GroupID)"),
        QStringLiteral("PRAGMA user_version = %1").arg(kDataFileVersion),
    };
}

QStringList sortIndexStatements(const QString& schema)
{
    const QString in = schema.isEmpty() ? QString() : quoted(schema) + QLatin1Char('.');
    // No index of everyone by name: people copied or imported into a file
    // would then cost more the larger the file is; the group's people
    // (in the group index) arrive at its end.
    return {
        // qryAllData's keys: the groups with their names, then each group's
        // people with theirs.
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1Groups_Name ON Groups (Company COLLATE NOCASE, "
                       "\"Group\" COLLATE NOCASE)")
            .arg(in),
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1MBTI_GroupName ON MBTI (GroupID, LAST_NAME COLLATE NOCASE, "
                       "FIRST_NAME COLLATE NOCASE)")
            .arg(in),
    };
}

const QStringList& sortIndexNames()
{
    static const QStringList n = {QStringLiteral("Groups_Name"), QStringLiteral("MBTI_GroupName")};
    return n;
}

QStringList frontEndStatements()
{
    return {
        QStringLiteral("CREATE TABLE TableDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Connect TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL, "
                       "OrderBy TEXT NOT NULL DEFAULT '')"),
    };
}

QStringList pairDatabaseStatements()
{
    QStringList defs;
    for (const QString& c : youPartnerColumns())
        defs << quoted(c) + QStringLiteral(" TEXT");
    QStringList empties;
    for (int i = 0; i < youPartnerColumns().size(); ++i)
        empties << QStringLiteral("''");
    return {
        QStringLiteral("CREATE TABLE YouPartner (%1)").arg(defs.join(QStringLiteral(", "))),
        QStringLiteral("INSERT INTO YouPartner VALUES (%1)").arg(empties.join(QStringLiteral(", "))),
    };
}

QString keysOf(const QString& query, const QStringList& alsoMbti)
{
    const bool allData = query.compare(QLatin1String("qryAllData"), Qt::CaseInsensitive) == 0;
    const bool nameSort = query.compare(QLatin1String("qryAllNameSort"), Qt::CaseInsensitive) == 0;
    if (!allData && !nameSort)
        return {};
    QString also;
    for (const QString& c : alsoMbti) {
        const QString column = columnOf(QStringLiteral("MBTI"), c);
        if (column.isEmpty())
            return {};
        also += QStringLiteral(", K.") + quoted(column);
    }
    if (allData)
        return allDataKeys(QStringLiteral("PartID"), also);
    // qryAllNameSort's order over MBTI alone (its group is a label): SQLite
    // sorts the names from an index that holds them, not from every row.
    return QStringLiteral("SELECT K.PartID AS PartID%1 FROM MBTI AS K ORDER BY %2, %3, K.PartID")
        .arg(also, byName(QStringLiteral("K.LAST_NAME")), byName(QStringLiteral("K.FIRST_NAME")));
}

QString rowsOf(const QString& query)
{
    if (query.compare(QLatin1String("qryAllData"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SELECT %1 FROM MBTI AS M LEFT JOIN Groups AS G ON G.GroupID = M.GroupID")
            .arg(allDataColumns());
    return {};
}

QString countOf(const QString& query)
{
    // Every person once, with the columns of a group that may be missing.
    if (query.compare(QLatin1String("qryAllData"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SELECT COUNT(*) FROM MBTI");
    return {};
}

const QList<SavedQuery>& savedQueries()
{
    // Groups by company and group name, people by last and first name;
    // names that sort together are kept in a fixed order by the number of
    // the group or person.
    static const QString groupsByName = QStringLiteral("%1, %2, GroupID")
                                     .arg(byName(QStringLiteral("Company")), byName(QStringLiteral("\"Group\"")));
    static const QString peopleByName = QStringLiteral("%1, %2, PartID")
                                     .arg(byName(QStringLiteral("LAST_NAME")), byName(QStringLiteral("FIRST_NAME")));
    static const QList<SavedQuery> q = {
        // Every person with the group's columns. The keys are sorted first and
        // the rows read in that order: LIMIT -1 keeps the sorted keys a
        // subquery of their own (never flattened, its ORDER BY kept) and
        // CROSS JOIN keeps them the outer loop.
        {QStringLiteral("qryAllData"),
         QStringLiteral("SELECT %1 FROM (%2 LIMIT -1) AS S "
                        "CROSS JOIN MBTI AS M ON M.PartID = S.RowKey "
                        "LEFT JOIN Groups AS G ON G.GroupID = M.GroupID")
             .arg(allDataColumns(), allDataKeys(QStringLiteral("RowKey"))),
         groupsByName + QStringLiteral(", ") + peopleByName, true},
        // People by their numbers, as numbers: a file made elsewhere may hold
        // them as text, where "10" sorts before "9".
        {QStringLiteral("qryMBTI"), QStringLiteral("SELECT M.* FROM MBTI AS M"), QStringLiteral("CAST(PartID AS INTEGER)")},
        {QStringLiteral("qryCompanyGroup"),
         QStringLiteral("SELECT G.GroupID AS GroupID, G.Company AS Company, G.\"Group\" AS \"Group\", "
                        "G.Form AS Form, G.PrintGroup AS PrintGroup, G.PrintMe AS PrintMe, %1 AS CompanyGroup "
                        "FROM Groups AS G")
             .arg(kCompanyGroup),
         groupsByName},
        // Sorted as the other lists of groups are, by company and group
        // name, not by the two joined: a group without a company then
        // stands where it stands in every list.
        {QStringLiteral("qryGroups"),
         QStringLiteral("SELECT G.GroupID AS GroupID, %1 AS CompanyGroup, G.Company AS Company, "
                        "G.\"Group\" AS \"Group\" FROM Groups AS G")
             .arg(kCompanyGroup),
         groupsByName},
        {QStringLiteral("qryAllNameSort"),
         QStringLiteral("SELECT M.PartID AS PartID, M.LAST_NAME AS LAST_NAME, M.FIRST_NAME AS FIRST_NAME, "
                        "%1 AS CompanyGroup, M.GroupID AS GroupID "
                        "FROM MBTI AS M LEFT JOIN Groups AS G ON G.GroupID = M.GroupID")
             .arg(kCompanyGroup),
         peopleByName},
        {QStringLiteral("qryNames"),
         QStringLiteral("SELECT CASE WHEN IFNULL(M.FIRST_NAME, '') = '' THEN IFNULL(M.LAST_NAME, '') "
                        "ELSE IFNULL(M.LAST_NAME, '') || ', ' || M.FIRST_NAME END AS FullName, "
                        "%1 AS CompanyGroup, M.PartID AS PartID, M.Form AS Form, M.LAST_NAME AS LAST_NAME, "
                        "M.FIRST_NAME AS FIRST_NAME, M.GroupID AS GroupID "
                        "FROM MBTI AS M LEFT JOIN Groups AS G ON G.GroupID = M.GroupID")
             .arg(kCompanyGroup),
         peopleByName},
        {QStringLiteral("COMPANYG"),
         QStringLiteral("SELECT G.Company AS Company, G.\"Group\" AS \"Group\", G.GroupID AS GroupID, "
                        "%1 AS CompanyGroup, "
                        "(SELECT COUNT(*) FROM MBTI AS C WHERE C.GroupID = G.GroupID) AS Counter, "
                        "G.PrintGroup AS PrintGroup, G.Form AS Form, "
                        "%1 || ' (' || %2 || ')' AS CGForm "
                        "FROM Groups AS G")
             .arg(kCompanyGroup, kFormLabel),
         groupsByName},
    };
    return q;
}

} // namespace Schema
