#pragma once
// A thin layer over SQLite's own C interface, for the places where Qt SQL
// stands in the way: copying a whole old data file (100,000 people of 142
// columns) in the version-2 import, where its per-value costs matter, and
// judging whether a file is whole, where its error codes matter. It opens
// its own connection to a file; everything else in the program goes through
// Qt SQL. Values always go in as bound parameters.
#include <QString>
#include <QByteArray>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace RawSqlite {

// What a file's first bytes and its length say about it as an SQLite
// database, without opening it as one.
enum class Head {
    Missing,   // no such file, or no ordinary file
    Empty,     // no bytes at all
    NotSqlite, // it does not begin as an SQLite database does (or can't be read)
    CutShort,  // it begins so, but ends before the pages its header counts
    Whole,     // as long as its header says (its pages may still be damaged)
    // Only from recoveredHeadOf:
    Unrecovered, // a write cut short beside it that can't be undone now: the
                 // file or its folder can't be written, or the system
                 // refuses the writes that undo it (past the file-size
                 // limit, a full disk)
    Busy         // another program held it locked past the wait
};
// By the bytes alone. A file whose write was cut short (a crash, a kill, a
// full disk in the middle of a commit) may look cut short by them while the
// journal beside it holds what makes it whole again.
Head headOf(const QString& path);
// The same, once SQLite has done what it does at every opening: a write
// that was cut short, with its journal (or WAL) beside the file, is undone
// first (rolled back, or a WAL played in), which needs the file and its
// folder writable; the bytes are then read while SQLite holds the file for
// reading, so that no other program's commit is half seen. A file with
// nothing beside it is read as headOf does. Changes nothing else.
// For Unrecovered, *refused (when given) is the system's error number of
// the write it refused while undoing (EFBIG past the file-size limit,
// ENOSPC a full disk), 0 when it is the file, its journal or its folder
// that can't be written.
Head recoveredHeadOf(const QString& path, int* refused = nullptr);

class Statement;

class Connection {
public:
    // Opens an existing file, read only or for reading and writing; never
    // creates one. Check error().
    // With `uris`, ATTACH takes "file:" names with their options
    // (mode=ro); the path itself is always a plain file name.
    Connection(const QString& path, bool readOnly, bool uris = false);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    QString error() const { return m_error; }
    // Runs a statement without values; false with error() set on failure.
    bool exec(const QString& sql);
    // SQLite's text for its last error on this connection.
    QString lastError() const;
    // Rows changed by the last statement that wrote.
    qint64 changes() const;
    // SQLite's own handle, for SQL functions of the program's own.
    sqlite3* handle() const { return m_db; }

private:
    friend class Statement;
    sqlite3* m_db = nullptr;
    QString m_error;
};

class Statement {
public:
    enum class Step { Row, Done, Failed };

    Statement(Connection& c, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isPrepared() const { return m_stmt != nullptr; }
    // Binds by position (0-based): null, whole numbers, numbers, text.
    void bind(int index, const QVariant& v);
    // The same without a QVariant. A text bound with copy = false must stay
    // as it is until the statement has stepped.
    void bindNull(int index);
    void bindInteger(int index, qint64 v);
    void bindReal(int index, double v);
    void bindText(int index, const char* utf8, qsizetype size, bool copy);
    // The next row (Row), the end (Done) or a failure (Failed; errorCode()
    // and error() say which).
    Step step();
    // Ready for new values after a step that wrote a row.
    void reset();
    int columnCount() const;
    QString columnName(int i) const;
    // The current row's value: null, qint64, double, QString or QByteArray.
    QVariant value(int i) const;
    // The primary result code of the last failure (SQLITE_CONSTRAINT, ...).
    int errorCode() const { return m_code & 0xff; }
    QString error() const;

private:
    Connection& m_conn;
    sqlite3_stmt* m_stmt = nullptr;
    int m_code = 0;
    std::vector<QByteArray> m_texts; // bound texts, alive until bound again
};

} // namespace RawSqlite
