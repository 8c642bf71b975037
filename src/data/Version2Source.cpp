/*
 * Opens a version-2 data file by its first bytes. An SQLite file becomes an SqliteSource here, a
 * Jet or ACE file goes to openAccessSource, and anything else is refused with a sentence for the
 * user. An SqliteSource and every SqliteTable it opens share one connection through a shared_ptr,
 * so a table reader stays usable after its source is gone. A table name is first looked up without
 * regard to case in sqlite_master, then read with SELECT * one step at a time.
 */
#include "data/Version2Source.h"

#include "data/RawSqlite.h"
#include "data/Schema.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace Version2 {
namespace {

// Every error out-parameter here is optional: with a null pointer the text is dropped, and only
// the null result tells of the failure.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A table (or view) of an SQLite file, read front to back.
class SqliteTable : public TableReader {
public:
    SqliteTable(std::shared_ptr<RawSqlite::Connection> conn, const QString& table)
        : m_conn(std::move(conn)),
          // The name is the one the file itself gave (see table()), quoted.
          m_stmt(*m_conn, QStringLiteral("SELECT * FROM %1").arg(Schema::quoted(table)))
    {
        // A statement that can't be prepared leaves the reader with the connection's error and no
        // columns; opened() then reports false and table() gives nothing.
        if (!m_stmt.isPrepared()) {
            m_error = m_conn->lastError();
            return;
        }
        for (int i = 0; i < m_stmt.columnCount(); ++i)
            m_columns << m_stmt.columnName(i);
    }

    bool opened() const { return m_error.isEmpty(); }
    QStringList columns() const override { return m_columns; }
    bool next() override
    {
        // Once an error is kept, every later next() returns false without stepping again, and
        // error() keeps the first cause.
        if (!m_error.isEmpty())
            return false;
        switch (m_stmt.step()) {
        case RawSqlite::Statement::Step::Row: return true;
        case RawSqlite::Statement::Step::Done: return false;
        // Failed falls through to keep the statement's error, so a caller tells a broken-off table
        // from its normal end only by error() being non-empty.
        case RawSqlite::Statement::Step::Failed: break;
        }
        m_error = m_stmt.error();
        return false;
    }
    QVariant value(int column) const override { return m_stmt.value(column); }
    QString error() const override { return m_error; }

private:
    std::shared_ptr<RawSqlite::Connection> m_conn; // outlives m_stmt
    RawSqlite::Statement m_stmt;
    QStringList m_columns;
    QString m_error;
};

class SqliteSource : public Source {
public:
    SqliteSource(std::shared_ptr<RawSqlite::Connection> conn, QString path)
        : m_conn(std::move(conn)), m_path(std::move(path))
    {
    }
    QString kind() const override { return QStringLiteral("SQLite"); }
    QString sqliteFile() const override { return m_path; }

    std::unique_ptr<TableReader> table(const QString& name, QString* error) override
    {
        QString actual;
        {
            // Matches tables and views without regard to case. ORDER BY type puts 'table' before
            // 'view', and only the first row is read, so a table wins over a view of the same
            // name; asking for "groups" in a file that has "Groups" reads "Groups".
            RawSqlite::Statement q(*m_conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN "
                                                           "('table', 'view') AND lower(name) = lower(?) "
                                                           "ORDER BY type"));
            q.bind(0, name);
            switch (q.step()) {
            case RawSqlite::Statement::Step::Row:
                actual = q.value(0).toString();
                break;
            case RawSqlite::Statement::Step::Done:
                setError(error, QStringLiteral("there is no table %1").arg(name));
                return nullptr;
            case RawSqlite::Statement::Step::Failed:
                setError(error, q.error());
                return nullptr;
            }
        }
        // The reader takes its own share of the connection, so its statement stays valid however
        // long the caller keeps it.
        auto t = std::make_unique<SqliteTable>(m_conn, actual);
        if (!t->opened()) {
            setError(error, t->error());
            return nullptr;
        }
        return t;
    }

private:
    std::shared_ptr<RawSqlite::Connection> m_conn;
    QString m_path;
};

enum class FileKind { Missing, Unreadable, Sqlite, Access, Other };

// Missing covers any path that is no regular file, a folder included. At most 32 bytes are read,
// and a file shorter than a signature can't match it.
FileKind kindOf(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return FileKind::Missing;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FileKind::Unreadable;
    const QByteArray head = f.read(32);
    // The 16-byte SQLite signature ends in a zero byte; giving the length explicitly keeps that
    // byte in the comparison.
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FileKind::Sqlite;
    // Page 0 of a Jet file: a 4-byte page type, then the format's name.
    const QByteArray name = head.mid(4, 15);
    if (name == "Standard Jet DB" || name == "Standard ACE DB")
        return FileKind::Access;
    return FileKind::Other;
}

} // namespace

// Nulls keep the default Null type. Text and blob bytes go into m_cellTexts, one slot per column
// grown on demand, and the Cell points into that slot. Asking for the same column again replaces
// the bytes, so an earlier Cell's text for it no longer holds.
Cell TableReader::cell(int column) const
{
    const QVariant v = value(column);
    Cell c;
    auto keep = [&](QByteArray bytes, Cell::Type t) {
        if (m_cellTexts.size() <= size_t(std::max(column, 0)))
            m_cellTexts.resize(size_t(std::max(column, 0)) + 1);
        QByteArray& b = m_cellTexts[size_t(std::max(column, 0))];
        b = std::move(bytes);
        c.type = t;
        c.text = b.constData();
        c.size = b.size();
    };
    if (v.isNull())
        return c;
    switch (v.typeId()) {
    case QMetaType::Bool:
        c.type = Cell::Type::Bool;
        c.integer = v.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        c.type = Cell::Type::Integer;
        c.integer = v.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        c.type = Cell::Type::Real;
        c.real = v.toDouble();
        break;
    case QMetaType::QDate:
    // A QDate variant also goes through toDateTime, but only the variant's own type chooses Date
    // or DateTime. A date Qt finds invalid is passed on as its text.
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const bool timed = v.typeId() == QMetaType::QDateTime;
        if (!dt.isValid()) {
            keep(v.toString().toUtf8(), Cell::Type::Text);
            break;
        }
        c.type = timed ? Cell::Type::DateTime : Cell::Type::Date;
        c.year = dt.date().year();
        c.month = dt.date().month();
        c.day = dt.date().day();
        c.hour = dt.time().hour();
        c.minute = dt.time().minute();
        c.second = dt.time().second();
        break;
    }
    case QMetaType::QByteArray:
        keep(v.toByteArray(), Cell::Type::Blob);
        break;
    default:
        keep(v.toString().toUtf8(), Cell::Type::Text);
        break;
    }
    return c;
}

std::unique_ptr<Source> openSqliteSource(const QString& path, QString* error)
{
    auto conn = std::make_shared<RawSqlite::Connection>(path, true);
    if (!conn->isOpen()) {
        setError(error, conn->error());
        return nullptr;
    }
    // Opening is lazy: make SQLite read the file now, so that a damaged
    // file is told here.
    {
        RawSqlite::Statement q(*conn, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (q.step() != RawSqlite::Statement::Step::Row) {
            setError(error, conn->lastError());
            return nullptr;
        }
    }
    return std::make_unique<SqliteSource>(std::move(conn), QFileInfo(path).absoluteFilePath());
}

std::unique_ptr<Source> openSource(const QString& path, QString* error)
{
    // The checks run in order: existence, then whether the file opens, then its signature. Only an
    // SQLite or Access file reaches a reader.
    switch (kindOf(path)) {
    case FileKind::Missing:
        setError(error, QStringLiteral("the file can't be found"));
        return nullptr;
    case FileKind::Unreadable:
        setError(error, QStringLiteral("the file can't be opened"));
        return nullptr;
    case FileKind::Sqlite:
        return openSqliteSource(path, error);
    case FileKind::Access:
        return openAccessSource(path, error);
    case FileKind::Other:
        break;
    }
    setError(error, QStringLiteral("it is neither an Access database nor a data file of this program"));
    return nullptr;
}

} // namespace Version2
