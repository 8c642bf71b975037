#include "data/RawSqlite.h"

#include "data/FileProblem.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cerrno>

namespace RawSqlite {

namespace {

quint32 bigEndian(const QByteArray& b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// The file header: the magic text, then (big-endian) the page size at 16
// (1 for 65536), the change counter at 24, the number of pages at 28 and,
// at 92, the change the number of pages was written at: the number is only
// good when that is the change counter.
constexpr int kHeader = 100;

Head judge(const QByteArray& head, qint64 size)
{
    if (size == 0)
        return Head::Empty;
    static const QByteArray magic("SQLite format 3\0", 16);
    if (head.size() < magic.size())
        return magic.startsWith(head) && !head.isEmpty() ? Head::CutShort : Head::NotSqlite;
    if (!head.startsWith(magic))
        return Head::NotSqlite;
    if (head.size() < kHeader)
        return Head::CutShort;
    const quint32 rawPageSize = bigEndian(head, 16, 2);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const quint32 pages = bigEndian(head, 28, 4);
    const bool pagesKnown = pages > 0 && bigEndian(head, 92, 4) == bigEndian(head, 24, 4);
    const bool pageSizeValid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    // A page size SQLite would not take is its own to refuse.
    if (pageSizeValid && (size < pageSize || (pagesKnown && size < pageSize * pages)))
        return Head::CutShort;
    return Head::Whole;
}

// Whether this process may not write the file, the folder it stands in
// (where the journal is made and deleted) or a journal that is there.
bool readOnly(const QString& path)
{
    const QString journal = path + QStringLiteral("-journal");
    return FileProblem::isReadOnly(path) || (QFileInfo::exists(journal) && FileProblem::isReadOnly(journal));
}

// The head of the file of `db`, read through SQLite's own handle of it
// while a read transaction holds it; Whole when the length says nothing
// (with a WAL the newest pages may still be in it) or can't be read:
// SQLite's own reads judge it then.
Head headUnderLock(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        wal = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal") == 0;
    sqlite3_finalize(st);
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (wal || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return Head::Whole;
    QByteArray head(kHeader, '\0');
    const int read = file->pMethods->xRead(file, head.data(), kHeader, 0);
    if (read == SQLITE_IOERR_SHORT_READ)
        head.truncate(int(qMin<sqlite3_int64>(size, kHeader)));
    else if (read != SQLITE_OK)
        return Head::Whole;
    return judge(head, size);
}

} // namespace

Head headOf(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return Head::Missing;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Head::NotSqlite;
    const qint64 size = f.size();
    return judge(size == 0 ? QByteArray() : f.read(kHeader), size);
}

Head recoveredHeadOf(const QString& path, int* refused)
{
    if (refused)
        *refused = 0;
    const QFileInfo fi(path);
    if (!fi.isFile())
        return Head::Missing;
    if (fi.size() == 0)
        return Head::Empty;
    // Read through SQLite's own handle of the file: closing a handle of our
    // own would let go of the locks every connection of this process holds
    // on it.
    Connection c(path, false);
    if (!c.isOpen())
        return headOf(path);
    sqlite3* db = c.handle();
    // Reading the schema rolls a hot journal back (or plays a WAL in).
    if (sqlite3_exec(db, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        const Head h = headUnderLock(db);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return h;
    }
    const int code = sqlite3_extended_errcode(db);
    switch (code & 0xff) {
    case SQLITE_BUSY: return Head::Busy;
    case SQLITE_READONLY: return Head::Unrecovered;
    // A journal played back that can't be deleted (its folder can't be
    // written) is played back again at every opening, and fails as often.
    // So does one whose writes into the file the system refuses: past the
    // file-size limit (the journal holds pages beyond it), on a full disk.
    // The file is whole with its journal, and the journal stays.
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
        if (readOnly(path))
            return Head::Unrecovered;
        if (const int error = (code & 0xff) == SQLITE_FULL ? ENOSPC : sqlite3_system_errno(db);
            FileProblem::isNoRoom(error)) {
            if (refused)
                *refused = error;
            return Head::Unrecovered;
        }
        break;
    default: break;
    }
    return headOf(path);
}

Connection::Connection(const QString& path, bool readOnly, bool uris)
{
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("the file can't be found");
        return;
    }
    // One connection is only ever used by the thread that made it.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX
        | (uris ? SQLITE_OPEN_URI : 0);
    // An absolute path, so that the name is never read as a URI.
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, 5000);
}

Connection::~Connection()
{
    // Every statement is finalized by its owner before this point.
    if (m_db)
        sqlite3_close(m_db);
}

bool Connection::exec(const QString& sql)
{
    if (!m_db)
        return false;
    char* msg = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &msg) == SQLITE_OK)
        return true;
    m_error = msg ? QString::fromUtf8(msg) : lastError();
    sqlite3_free(msg);
    return false;
}

qint64 Connection::changes() const
{
    return m_db ? qint64(sqlite3_changes64(m_db)) : 0;
}

QString Connection::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : m_error;
}

Statement::Statement(Connection& c, const QString& sql) : m_conn(c)
{
    if (!c.m_db)
        return;
    const QByteArray text = sql.toUtf8();
    m_code = sqlite3_prepare_v2(c.m_db, text.constData(), int(text.size()), &m_stmt, nullptr);
    if (m_code != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int index, const QVariant& v)
{
    const int i = index + 1;
    if (v.isNull()) {
        sqlite3_bind_null(m_stmt, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(m_stmt, i, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_stmt, i, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob64(m_stmt, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        // The text is kept until the value is bound again, so SQLite need
        // not copy it.
        if (m_texts.size() <= size_t(index))
            m_texts.resize(size_t(index) + 1);
        QByteArray& text = m_texts[size_t(index)];
        text = v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData())->toUtf8()
                                                : v.toString().toUtf8();
        sqlite3_bind_text64(m_stmt, i, text.constData(), sqlite3_uint64(text.size()), SQLITE_STATIC, SQLITE_UTF8);
        return;
    }
    }
}

void Statement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index + 1);
}

void Statement::bindInteger(int index, qint64 v)
{
    sqlite3_bind_int64(m_stmt, index + 1, v);
}

void Statement::bindReal(int index, double v)
{
    sqlite3_bind_double(m_stmt, index + 1, v);
}

void Statement::bindText(int index, const char* utf8, qsizetype size, bool copy)
{
    sqlite3_bind_text64(m_stmt, index + 1, utf8 ? utf8 : "", sqlite3_uint64(size), copy ? SQLITE_TRANSIENT : SQLITE_STATIC,
                        SQLITE_UTF8);
}

Statement::Step Statement::step()
{
    if (!m_stmt)
        return Step::Failed;
    m_code = sqlite3_step(m_stmt);
    if (m_code == SQLITE_ROW)
        return Step::Row;
    if (m_code == SQLITE_DONE)
        return Step::Done;
    // The code of a failed step is the specific one; reset() would give it
    // again, so keep it now.
    m_code = sqlite3_extended_errcode(m_conn.m_db);
    return Step::Failed;
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QVariant Statement::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, i);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                 sqlite3_column_bytes(m_stmt, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
    default:
        return {};
    }
}

QString Statement::error() const
{
    return m_conn.lastError();
}

} // namespace RawSqlite
