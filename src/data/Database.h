#pragma once
// The program's databases and the one way to reach the current data.
//
// Files (SQLite 3 inside, under the system's names; found without regard
// to case):
//   program folder / ZOZU32.MDB    the front end: links and saved queries
//   program folder / SAMPLE.MDB    the template every new data file copies
//   data folder / Sample.mdb       the default file (with the default data
//                                  folder, the template itself)
//   program folder / Morvane.mdb   the pair database, one row YouPartner
//   program folder / Demo.mdb      our demonstration data file, which a new
//                                  front end points at
//   any *.mdb with Groups and MBTI a data file
//
// The current data file is recorded only in the front end's links.
//
// Reading and writing the current data:
//
//   Database::Connection c = Database::open();
//   if (!c.isOpen()) { Ui::message(c.error()); return; }
//   QSqlQuery q(c.db());
//   q.prepare(Database::selectFrom("qryMBTI", "GroupID = ?"));
//   q.addBindValue(groupId);
//   q.exec(); ...
//
// open() opens the front end fresh at each call under a connection name of
// its own, attaches the linked data file (schema name "datafile"; the
// tables are reached unqualified as Groups and MBTI) and creates the saved
// queries as TEMP views. Every connection made here (open, openFor,
// openFile, openPair) knows the collation of the name order
// (Schema::kNameOrder), which the saved queries sort names by. Nothing is
// cached: a window opens a Connection when it loads (or for one task) and
// drops it when it closes, so it always sees the file the links point at
// now. Every QSqlQuery / QSqlQueryModel on
// c.db() must be destroyed before the Connection, which closes and removes
// its connection name.
//
// Rules for callers: values always go in as bound parameters; the views are
// read-only (an edit writes its base table by key: updateByKey, insertRow,
// deleteByKey); rows that must change together change inside one
// transaction (inTransaction).
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3;
class QSqlDriver;

namespace Database {

inline const QString kFrontEndName = QStringLiteral("ZOZU32.MDB");
inline const QString kTemplateName = QStringLiteral("SAMPLE.MDB");
inline const QString kDefaultFileName = QStringLiteral("Sample.mdb");
inline const QString kPairName = QStringLiteral("Morvane.mdb");
inline const QString kDemographicsName = QStringLiteral("Demographics.mdb");
inline const QString kDemoName = QStringLiteral("Demo.mdb");
// The schema name under which a Connection attaches the data file.
inline const QString kDataSchema = QStringLiteral("datafile");

// Paths of the program's files, resolved without regard to case (the name
// as given when the file does not exist yet).
QString frontEndPath();
QString templatePath();
QString pairDatabasePath();
QString demoFilePath();
// The data folder: the setting DataPath (Global::defaults.gDataPath) with a
// trailing "/", or the program folder when the setting is empty.
QString dataFolder();
// The default file: the data folder's Sample.mdb.
QString defaultFilePath();

// Makes what the program folder lacks, from the program's own schema: the
// template (no rows), the pair database (its one empty row), and, when there
// is no front end, a front end linked to the last data file chosen (the
// recent-file list's first) when that one can be read, otherwise to the
// demonstration data file, made when nothing stands under its name (also
// by a later start, while the front end links to it). An existing front end
// keeps its links; its saved queries are renewed when they are older than
// the program's. Never overwrites a data file.
// Each of these three that is there but not a sound database of its kind
// (ProgramFiles::check) is first set aside beside it and then made anew;
// what the user is to be told of that goes to *told (one paragraph a file),
// together with what an earlier run mended and could not tell before it
// was ended: it is told again until mendsTold says it was.
// Returns an empty text on success, otherwise what went wrong: the files
// the program folder refused (the system refused to write them, or the
// folder can't be written) once for all, as Paths::programFolderProblem
// tells it, with what to do.
QString ensureProgramDatabases(QString* told = nullptr);
// Shows the user what ensureProgramDatabases had to tell (nothing when it
// is empty), then mendsTold.
void tellMends(const QString& told);
// The user has been shown what ensureProgramDatabases had to tell.
void mendsTold();

// Makes the template ready to make a new data file from: made when it is
// missing, and when it is not a sound data file of the program set aside and
// made anew, which the user is told (with any other mend not told yet).
// Empty text on success, otherwise what went wrong.
QString readyTemplate();

// Makes a new database file at `path` by running `statements`, then
// `fill`, under a temporary name that is renamed into place only when all of
// it worked: a failure, or a run killed meanwhile, never leaves a half-made
// file under the real name. Refuses to overwrite. Empty text on success,
// otherwise what went wrong; where the system refused to write the file
// (the file-size limit), its error number goes to *systemError (when given;
// 0 otherwise: FileProblem::refusedWrite), for a caller that says what to
// do about it.
QString createFile(const QString& path, const QStringList& statements,
                   const std::function<QString(const QSqlDatabase&)>& fill = {}, int* systemError = nullptr);
// For tests: called with the real name when createFile has written a file
// whole under its temporary name, just before it is renamed into place. An
// empty function removes the hook.
void setMadeHook(std::function<void(const QString& path)> hook);

// The data file the front end's links point at (the path after
// ";DATABASE="), or empty when the front end can't be read or has no link.
QString currentDataFilePath();

// Points every link of the front end (every TableDefs row with a non-empty
// Connect) at `path`, in one transaction. Checks nothing about the file.
// Returns an empty text on success, otherwise what went wrong (the links
// are then as they were).
QString writeLinks(const QString& path);

// One open connection to the current database: the front end with the
// linked data file attached and the saved queries as TEMP views.
class Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    bool isOpen() const { return !m_name.isEmpty() && m_error.isEmpty(); }
    // What went wrong, in words for the user; empty when open.
    QString error() const { return m_error; }
    // The connection; valid while this object lives.
    QSqlDatabase db() const;
    QString connectionName() const { return m_name; }
    // The attached data file.
    QString dataFilePath() const { return m_dataFile; }
    // Closes the connection and removes its name (also done on destruction).
    void close();

private:
    friend Connection openCurrent(const std::optional<QStringList>& statements);
    friend Connection openFile(const QString& path, bool readOnly);
    QString m_name;
    QString m_error;
    QString m_dataFile;
};

// Opens the current database (see above). Check isOpen(); error() says why
// not (no front end, no link, the data file is missing or not a database).
Connection open();
// The same for a task whose statements are known when it starts: of the
// saved queries, only those the statements name (letter case aside) are
// made views, so that a task that reads the tables alone (a saved query's
// own SELECT, Schema::keysOf, rowsOf, countOf) does not wait for views it
// never reads. A statement run later on the connection may name only those.
Connection openFor(const QStringList& statements);
// Opens one database file by itself (a data file to copy into, the pair
// database), nothing attached, no views. A missing file is not created.
Connection openFile(const QString& path, bool readOnly = false);
// The pair database Morvane.mdb with its table YouPartner.
Connection openPair();
// Teaches a connection opened elsewhere the collation of the name order
// (Schema::kNameOrder) and the SQL functions that go with it
// (Schema::kNameKey, ...), which the connections opened here know already;
// false when it is no open SQLite connection. The same for a connection
// of SQLite's own interface.
bool addNameOrder(const QSqlDatabase& db);
bool addNameOrder(sqlite3* handle);
// SQLite's own handle of a connection, or null when it is no open SQLite
// connection.
sqlite3* handleOf(const QSqlDriver* driver);
sqlite3* handleOf(const QSqlDatabase& db);

// "SELECT * FROM <query> [WHERE <where>] ORDER BY <the query's row order>"
// (without the ORDER BY for a whole query that yields its order itself;
// a filtered qryAllData reads its rows without the view: Schema::rowsOf).
// `query` is one of the saved queries (Schema::savedQueries); `where` is a
// fixed condition of the caller's code with ? placeholders, never user
// text. Use this, not a bare SELECT, wherever row order matters: it gives
// the same stable order as the view.
QString selectFrom(const QString& query, const QString& where = {});
// The same, reading only `columns` of the query (every one when empty), in
// that order; for wide queries of which a reader needs a few columns.
QString selectColumns(const QString& query, const QStringList& columns, const QString& where = {});

// Runs a statement with its values bound in order; every row as a record.
// On failure returns nothing and sets *error when given.
std::optional<std::vector<QSqlRecord>> readAll(const QSqlDatabase& db, const QString& sql,
                                                const QVariantList& values = {}, QString* error = nullptr);

// A row of forEachRow: values are made only for the columns asked for.
class RowCursor {
public:
    // How a column of the current row is stored; value() makes of it a
    // null QVariant, a qlonglong, a double, a QString or a QByteArray.
    enum class Kind { Null, Integer, Real, Text, Blob };

    virtual ~RowCursor() = default;
    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    virtual QVariant value(int i) const = 0;
    // Without making a value, for readers of many rows:
    virtual Kind kind(int i) const = 0;
    // An Integer column's number.
    virtual qint64 integer(int i) const = 0;
    // A Text column's UTF-8, a Blob column's bytes, a number as SQLite
    // writes it, nothing for a null; valid until the next row.
    virtual QByteArrayView bytes(int i) const = 0;
};

// Runs a select with its values bound in order and hands every row to
// `row`, in order, until it returns false. Made for wide reads of many
// rows (reports, the grouping board): it reads the file directly instead
// of building a record per row. The names of the columns go to *columns
// when given, also when no row comes. Returns false, with *error set when
// given, when the statement fails.
bool forEachRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                const std::function<bool(const RowCursor&)>& row, QString* error = nullptr,
                QStringList* columns = nullptr);

// The same read for a reader that only counts rows: rows alike in every
// column (each value of the same type, and the very same value) come as
// one, with how many they are; in the order the first of each came. What
// it holds is handed over whenever it holds kDistinctRowsHeld different
// rows, so a row may come again in a later batch: the counts always add up
// to the statement's rows, and no more than that many rows are ever held.
inline constexpr int kDistinctRowsHeld = 4096;
bool forEachDistinctRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                        const std::function<bool(const RowCursor&, qint64 count)>& row, QString* error = nullptr);

// Base-table edits by key. `table` is "Groups" or "MBTI" (the key is
// GroupID or PartID); column names are checked against the schema (any
// letter case) and values are bound. They return false, with *error set
// when given, on an unknown column or a failed statement (a file moved,
// read-only or locked by another program in FileProblem's words), and
// with kGroupGoneText / kPersonGoneText when no row has the key.
// updateByKey: changes the row's columns.
bool updateByKey(const QSqlDatabase& db, const QString& table, const QVariant& key, const QVariantMap& values,
                 QString* error = nullptr);
// insertRow: adds a row; the new row's key (given by the file when the
// values hold none), or nothing on failure.
std::optional<qint64> insertRow(const QSqlDatabase& db, const QString& table, const QVariantMap& values,
                                QString* error = nullptr);
// deleteByKey: removes the row.
bool deleteByKey(const QSqlDatabase& db, const QString& table, const QVariant& key, QString* error = nullptr);

// Runs one statement that gives no rows (a write, a CREATE), with `values`
// bound to its ? placeholders in order. False with *error (a file moved,
// read-only or locked in FileProblem's words) when it failed.
bool execute(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}, QString* error = nullptr);

// Runs `work` in one transaction: committed when it returns true, rolled
// back when it returns false or the commit fails. Returns whether the
// changes were committed; when the transaction could not be started or
// committed, *error (when given) says why.
bool inTransaction(QSqlDatabase db, const std::function<bool()>& work, QString* error = nullptr);

// Inside a transaction, before the work reads what it checks: takes the
// write lock of the data file attached as `schema` ("main" for a file
// opened by itself), waiting for another program as long as any statement
// waits. What the work reads afterwards (a group it checks is there) stays
// so until the commit; a transaction that read first would be refused at
// once, without waiting, when another program is writing the file. Other
// files of the connection are not locked.
bool lockForWriting(const QSqlDatabase& db, const QString& schema, QString* error = nullptr);
// Begins a transaction and takes the write lock of `schema` in it, for a
// transaction its caller ends (commit or rollback). False with *error when
// it could not, with no transaction left open.
bool beginWriting(QSqlDatabase db, const QString& schema, QString* error = nullptr);
// inTransaction with the write lock of `schema` taken first: for work that
// checks what it reads before it writes.
bool inWriteTransaction(QSqlDatabase db, const QString& schema, const std::function<bool()>& work,
                        QString* error = nullptr);

// What a write by key (updateByKey, deleteByKey) says when its row is not
// in the file: another copy of the program, or another program, deleted
// it or moved it with its group to another data file after it was read.
inline const QString kGroupGoneText =
    QStringLiteral("The group was deleted, or moved to another data file, meanwhile.");
inline const QString kPersonGoneText =
    QStringLiteral("This person was deleted, or moved with their group to another data file, meanwhile.");

// How long a statement waits for a file that another program holds
// locked before it gives up: 5 seconds; tests shorten it. Connections
// opened afterwards wait that long (0 or less: the 5 seconds again).
void setBusyTimeout(int ms);

// A Yes/No column's value: true for anything but 0 / empty.
bool yes(const QVariant& v);

} // namespace Database
