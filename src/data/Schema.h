#pragma once
// The program's own schema: the tables of a data file, the front end's
// link and query tables, the pair database, and the saved queries.
//
// Every database file is an SQLite 3 file (under the system's .mdb names).
//
// A data file holds two tables:
//   Groups  one row per group; key GroupID (given by the program when a
//           group is added, kept by copies and imports); "Group" is an SQL
//           keyword and is always written quoted.
//   MBTI    one row per participant; key PartID, an INTEGER PRIMARY KEY
//           AUTOINCREMENT: a row inserted without a PartID gets the next
//           number from the file, a row inserted with one keeps it.
// Yes/No columns (PrintGroup, PrintIndividual, PrintMe) hold 0/1 and are read
// as "not 0"; dates (BIRTH_DATE, TAKE_DATE) are ISO text (yyyy-MM-dd);
// scores, inconsistency values and points are whole numbers; letters,
// answers and the spare fields are text.
//
// The front end (ZOZU32.MDB) holds no participant data; it records
//   TableDefs(Name, Connect)          the linked tables "Groups" and "MBTI",
//                                     Connect = ";DATABASE=" + data file path
//   QueryDefs(Name, SQL, OrderBy)     the saved queries: a SELECT over the
//                                     linked tables and the row order of the
//                                     query (terms over its own columns).
// Opening the database attaches the linked data file and creates each saved
// query as a TEMP view: SELECT * FROM (SQL) ORDER BY OrderBy.
#include <QString>
#include <QStringList>

namespace Schema {

// Version of the front end's saved queries; a front end of an older version
// gets the program's queries again when the program starts (its links stay).
constexpr int kFrontEndVersion = 5;
// Version written into new data files (PRAGMA user_version); not relied on.
constexpr int kDataFileVersion = 1;

// The statements that make an empty data file (tables and index).
QStringList dataFileStatements();
// Indexes that hold qryAllData's sort keys: each group with its company
// and group name, each group's people with their last and first names.
// The lists read the names they sort by from them instead of from the
// people's wide rows. They are SQLite's own (NOCASE, which every SQLite
// program knows), not the lists' order (kNameOrder), which the lists sort
// by themselves. Made in a data file when it is opened (Database::open),
// `schema` being the name it is attached under (empty: the main file);
// they change no result, only the speed.
QStringList sortIndexStatements(const QString& schema = {});
const QStringList& sortIndexNames();
// The statements that make an empty front end (no links, no queries).
QStringList frontEndStatements();
// The statements that make the pair database with its one empty row.
QStringList pairDatabaseStatements();

// Every column of MBTI, in table order.
const QStringList& mbtiColumns();
// The 142 MBTI columns the copy routines carry, in their order: GroupID,
// FIRST_NAME, PartID, LAST_NAME, ... PrintIndividual, Q01 .. Q96.
const QStringList& mbtiCopyColumns();
// The Groups columns the copy routines carry, in their order: GroupID,
// Company, Group, PrintGroup, Form.
const QStringList& groupsCopyColumns();
// Every column of Groups, in table order.
const QStringList& groupsColumns();
// The columns of YouPartner: You, YEI .. YJP, Partner, PEI .. PJP.
const QStringList& youPartnerColumns();

// The schema's spelling of a column of a table ("Groups", "MBTI",
// "YouPartner"), matched without regard to case; empty when the table has
// no such column. Used to check column names before they go into SQL.
QString columnOf(const QString& table, const QString& column);
// A column of Groups or MBTI as a file that lacks it gets it (ALTER TABLE
// ... ADD COLUMN): its quoted name and type, empty (null, or 0 for a
// Yes/No column) in every row. Empty for a key column, which can't be
// added so, and for an unknown one.
QString addedColumn(const QString& table, const QString& column);
// Whether a column holds dates (BIRTH_DATE, TAKE_DATE: ISO text, shown
// as DateText shows them), its name matched without regard to case.
bool isDateColumn(const QString& column);
// The key column of a table ("GroupID", "PartID"); empty for others.
QString keyOf(const QString& table);

// The collation of the order names are listed in (NameOrder: accented
// letters with their base letter, without regard to case), which every
// connection the program opens knows (Database): a list of names sorts
// "ORDER BY LAST_NAME COLLATE NAMEORDER". It stands only in a statement
// the program runs (an ORDER BY, a condition), never in what a file stores
// (an index, a view or a table of a data file), so that any SQLite program
// reads and writes the files as before.
inline const QString kNameOrder = QStringLiteral("NAMEORDER");
// A term of an ORDER BY sorted by that order ("LAST_NAME" ->
// "LAST_NAME COLLATE NAMEORDER"); numbers sort as numbers, before texts.
QString byName(const QString& term);
// SQL functions that every connection of the program knows beside that
// collation, for the conditions and the order of a statement the program
// runs, never for what a file stores. Each gives NULL for NULL and reads
// any other value as its text; NAMEKEY and CASEKEY give a number as it is.
//   NAMEKEY(x)    what x sorts by in that order (NameOrder::key):
//                 "Ødegaard" -> "odegaard"
//   CASEKEY(x)    x with its letter case folded, every letter kept
//                 (NameOrder::caseKey): "ØRSTED" -> "ørsted"
//   STOREDDAY(x)  the day a stored date stands for, as yyyy-MM-dd
//                 (DateText::readStored), NULL for a value that is no date
inline const QString kNameKey = QStringLiteral("NAMEKEY");
inline const QString kCaseKey = QStringLiteral("CASEKEY");
inline const QString kStoredDay = QStringLiteral("STOREDDAY");

// A name quoted as an SQL identifier ("Group" -> "\"Group\"").
QString quoted(const QString& identifier);
// Names quoted so, in order, separated by ", " (a SELECT's columns).
QString quotedList(const QStringList& identifiers);

struct SavedQuery {
    QString name;
    QString sql;     // SELECT without a final ORDER BY
    QString orderBy; // the row order: terms over the query's own result columns
    // The SELECT itself delivers the rows in that order (it sorts only the
    // keys and then reads the wide rows in key order, which is far cheaper
    // than sorting wide rows); the view then takes no ORDER BY of its own.
    bool presorted = false;
};
// The saved queries the program writes into a new front end: qryAllData,
// qryMBTI, qryCompanyGroup, qryGroups, qryAllNameSort, qryNames, COMPANYG.
const QList<SavedQuery>& savedQueries();
// For lists that read the keys first and the rows by key as they are
// shown (Recordset::setLazyKey), where the saved query itself would sort
// every row for each read: a SELECT of the keys in the query's order, the
// key the first column (qryAllData's sort keys after it; keysOf, for
// qryAllData and qryAllNameSort), and the query's rows without any order,
// which SQLite reads by key and counts without sorting (rowsOf, for
// qryAllData). Empty for a query that serves itself. `alsoMbti` adds
// columns of MBTI (checked against the schema) right after the key, for a
// list that keeps one column with its keys.
QString keysOf(const QString& query, const QStringList& alsoMbti = {});
QString rowsOf(const QString& query);
// A SELECT of the number of a query's rows that reads no more than it
// must (qryAllData: one row per person); empty for a query without one.
QString countOf(const QString& query);

} // namespace Schema
