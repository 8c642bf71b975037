#include "data/Version2Source.h"

#include "data/Database.h"
#include "data/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Version2 {
namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A table (or view) of an SQLite file, read by a forward-only query.
class SqliteTable : public TableReader {
public:
    SqliteTable(std::shared_ptr<Database::Connection> conn, const QString& table)
        : m_conn(std::move(conn)), m_query(m_conn->db())
    {
        m_query.setForwardOnly(true);
        // The name is the one the file itself gave (see findTable), quoted.
        if (!m_query.exec(QStringLiteral("SELECT * FROM %1").arg(Schema::quoted(table)))) {
            m_error = m_query.lastError().text();
            return;
        }
        const QSqlRecord r = m_query.record();
        for (int i = 0; i < r.count(); ++i)
            m_columns << r.fieldName(i);
    }

    bool opened() const { return m_error.isEmpty(); }
    QStringList columns() const override { return m_columns; }
    bool next() override
    {
        if (!m_error.isEmpty())
            return false;
        if (m_query.next())
            return true;
        // next() is false at the end and when a row can't be read.
        if (m_query.lastError().isValid())
            m_error = m_query.lastError().text();
        return false;
    }
    QVariant value(int column) const override { return m_query.value(column); }
    QString error() const override { return m_error; }

private:
    std::shared_ptr<Database::Connection> m_conn; // outlives m_query
    QSqlQuery m_query;
    QStringList m_columns;
    QString m_error;
};

class SqliteSource : public Source {
public:
    explicit SqliteSource(std::shared_ptr<Database::Connection> conn) : m_conn(std::move(conn)) {}
    QString kind() const override { return QStringLiteral("SQLite"); }

    std::unique_ptr<TableReader> table(const QString& name, QString* error) override
    {
        QString actual;
        {
            QSqlQuery q(m_conn->db());
            q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                     "AND lower(name) = lower(?) ORDER BY type"));
            q.addBindValue(name);
            if (!q.exec()) {
                setError(error, q.lastError().text());
                return nullptr;
            }
            if (!q.next()) {
                setError(error, QStringLiteral("there is no table %1").arg(name));
                return nullptr;
            }
            actual = q.value(0).toString();
        }
        auto t = std::make_unique<SqliteTable>(m_conn, actual);
        if (!t->opened()) {
            setError(error, t->error());
            return nullptr;
        }
        return t;
    }

private:
    std::shared_ptr<Database::Connection> m_conn;
};

enum class FileKind { Missing, Unreadable, Sqlite, Access, Other };

FileKind kindOf(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return FileKind::Missing;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FileKind::Unreadable;
    const QByteArray head = f.read(32);
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FileKind::Sqlite;
    // Page 0 of a Jet file: a 4-byte page type, then the format's name.
    const QByteArray name = head.mid(4, 15);
    if (name == "Standard Jet DB" || name == "Standard ACE DB")
        return FileKind::Access;
    return FileKind::Other;
}

} // namespace

std::unique_ptr<Source> openSqliteSource(const QString& path, QString* error)
{
    auto conn = std::make_shared<Database::Connection>(Database::openFile(path, true));
    if (!conn->isOpen()) {
        setError(error, conn->error());
        return nullptr;
    }
    // Opening is lazy: make SQLite read the file now, so that a damaged
    // file is told here.
    {
        QSqlQuery q(conn->db());
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
            setError(error, q.lastError().text());
            return nullptr;
        }
    }
    return std::make_unique<SqliteSource>(std::move(conn));
}

std::unique_ptr<Source> openSource(const QString& path, QString* error)
{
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
