/*
 * Writes dBASE tables through shapelib and loads them into SQLite. Writer checks the field list,
 * creates the table under a hidden temporary name beside the target, adds records one at a time
 * and, in finish(), renames the code-page file and then the table into place; any failure discards
 * the temporary files. shapelib is given file hooks that record the first I/O failure in one state
 * shared by every Writer, which open() resets and add() and finish() read after each library call.
 * loadInto reads a table's fields and records and replaces a SQLite table with them inside one
 * transaction.
 */
#include "data/DbaseTable.h"

#include "data/Database.h"
#include "platform/Leftovers.h"
#include "platform/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <shapefil.h>
#include <unistd.h>

namespace DbaseTable {
namespace {

// ---- File access for shapelib: every failure is noticed ----
//
// shapelib writes most of a table when it moves on to the next record or
// closes it, and tells no caller when such a write fails. Its file hooks
// see every write, seek, flush and close (a buffered write reaches the disk
// at any of them), so they note the first failure here, in the words every
// file the program writes is told with, for the writer to read after each
// step. The library's own account ("Failure writing DBF record 578.") is
// kept only when no call of ours failed.
struct IoState {
    // Reset only by Writer::open, so that after any later library call it tells whether something
    // failed since the table was started.
    bool failed = false;
    QString why;
    // Set by failWritesAfter; while it is 0 or more, hookOpen opens files through openWithBudget
    // instead of fopen.
    qint64 budget = -1; // tests: bytes left before writes fail; -1 none
};

// The hook functions get no pointer back to a writer, so what they find is kept in this one state.
IoState& io()
{
    static IoState s;
    return s;
}

// Only the first failure is kept: a flush that fails usually drags later writes and the close down
// with it, and the first reason is the one worth telling.
void noteFailure(const QString& why)
{
    if (!io().failed) {
        io().failed = true;
        io().why = why;
    }
}

void noteFailure(int error)
{
    noteFailure(WriteFailure::reason(error));
}

// hookOpen always puts a FILE* into the library's opaque SAFile, so the cast back gives the same
// stream.
FILE* fileOf(SAFile f)
{
    return reinterpret_cast<FILE*>(f);
}

// For tests: a file whose writes reach the disk through the budget, failing
// as a full disk does, when the stream's buffer goes out.
struct BudgetFile {
    int fd;
};

ssize_t budgetRead(void* cookie, char* buffer, size_t size)
{
    return ::read(static_cast<BudgetFile*>(cookie)->fd, buffer, size);
}

// A write larger than what is left fails as a whole: the budget drops to 0 and errno becomes
// ENOSPC, so every later write fails as well. For example, with 100 bytes left, a 4096-byte buffer
// flush writes nothing and the stream reports an error.
ssize_t budgetWrite(void* cookie, const char* buffer, size_t size)
{
    qint64& budget = io().budget;
    if (budget >= 0 && qint64(size) > budget) {
        budget = 0;
        errno = ENOSPC;
        return 0;
    }
    const ssize_t written = ::write(static_cast<BudgetFile*>(cookie)->fd, buffer, size);
    if (written > 0 && budget >= 0)
        budget -= written;
    // fopencookie takes 0 as an error, so a negative result from write is handed back as 0.
    return written < 0 ? 0 : written;
}

// fopencookie expects the new position back through *offset and 0 for success.
int budgetSeek(void* cookie, off64_t* offset, int whence)
{
    const off64_t at = ::lseek64(static_cast<BudgetFile*>(cookie)->fd, *offset, whence);
    if (at < 0)
        return -1;
    *offset = at;
    return 0;
}

// Frees the cookie that openWithBudget allocated for this stream.
int budgetClose(void* cookie)
{
    auto* file = static_cast<BudgetFile*>(cookie);
    const int closed = ::close(file->fd);
    delete file;
    return closed;
}

FILE* openWithBudget(const char* name, const char* access)
{
    // Maps the fopen access text to open flags: "rb" gives O_RDONLY, "rb+" O_RDWR, "wb"
    // O_WRONLY|O_CREAT|O_TRUNC, and an "a" mode appends.
    const bool update = std::strchr(access, '+');
    int flags = update ? O_RDWR : O_WRONLY;
    if (access[0] == 'r')
        flags = update ? O_RDWR : O_RDONLY;
    else if (access[0] == 'w')
        flags |= O_CREAT | O_TRUNC;
    else
        flags |= O_CREAT | O_APPEND;
    const int fd = ::open(name, flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    // The cookie's functions take over every read, write, seek and close of the returned stream.
    FILE* f = fopencookie(new BudgetFile{fd}, access, {budgetRead, budgetWrite, budgetSeek, budgetClose});
    if (!f)
        ::close(fd);
    return f;
}

SAFile hookOpen(const char* name, const char* access)
{
    FILE* f = io().budget >= 0 ? openWithBudget(name, access) : std::fopen(name, access);
    // Only an open for writing counts as a failure; a failed open for reading alone is left to the
    // library.
    if (!f && std::strpbrk(access, "wa+"))
        noteFailure(errno);
    return reinterpret_cast<SAFile>(f);
}

SAOffset hookRead(void* p, SAOffset size, SAOffset n, SAFile f)
{
    return std::fread(p, size, n, fileOf(f));
}

SAOffset hookWrite(void* p, SAOffset size, SAOffset n, SAFile f)
{
    const SAOffset written = std::fwrite(p, size, n, fileOf(f));
    // A short fwrite means the stream hit an error, and errno says why.
    if (written != n)
        noteFailure(errno);
    return written;
}

SAOffset hookSeek(SAFile f, SAOffset offset, int whence)
{
    // A seek first writes out what the stream holds.
    const int r = std::fseek(fileOf(f), long(offset), whence);
    // A nonzero result, including a failed write-out of buffered data, is noted as a write
    // failure.
    if (r != 0)
        noteFailure(errno);
    return SAOffset(r);
}

SAOffset hookTell(SAFile f)
{
    return SAOffset(std::ftell(fileOf(f)));
}

int hookFlush(SAFile f)
{
    const int r = std::fflush(fileOf(f));
    if (r != 0)
        noteFailure(errno);
    return r;
}

int hookClose(SAFile f)
{
    // Flush, fsync and fclose are each tried even after an earlier one failed, but only the first
    // error number is kept. EINVAL from fsync, as for a file that cannot be synced, is not
    // counted.
    FILE* file = fileOf(f);
    // On the disk before it replaces the old table.
    bool ok = std::fflush(file) == 0;
    int error = ok ? 0 : errno;
    const int fd = ::fileno(file);
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL && ok) {
        ok = false;
        error = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        noteFailure(error);
    return ok ? 0 : -1;
}

int hookRemove(const char* name)
{
    return std::remove(name);
}

void hookError(const char* message)
{
    // Its words go inside a sentence of ours: without its full stop.
    QString words = QString::fromLocal8Bit(message).trimmed();
    while (words.endsWith(u'.'))
        words.chop(1);
    noteFailure(words);
}

SAHooks writeHooks()
{
    // Starts from the library's defaults, so any hook not set here keeps the default behaviour.
    SAHooks h;
    SASetupDefaultHooks(&h);
    h.FOpen = hookOpen;
    h.FRead = hookRead;
    h.FWrite = hookWrite;
    h.FSeek = hookSeek;
    h.FTell = hookTell;
    h.FFlush = hookFlush;
    h.FClose = hookClose;
    h.Remove = hookRemove;
    h.Error = hookError;
    return h;
}

DBFHandle handleOf(void* h)
{
    return static_cast<DBFHandle>(h);
}

QString quoted(const QString& identifier)
{
    // Field names reach it only after isName, so they contain no quote that would need doubling.
    return u'"' + identifier + u'"';
}

bool isName(const QString& n)
{
    // Accepts ASCII only: "_id" passes, while "2nd", "Größe" and the empty name fail.
    if (n.isEmpty() || n[0].isDigit())
        return false;
    for (QChar c : n)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

} // namespace

bool isValidField(const Field& f, QString* why)
{
    const auto fail = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!isName(f.name) || f.name.size() > kMaxNameLength)
        return fail(QStringLiteral("the field name \"%1\" is not 1 to %2 letters, digits or \"_\", starting with a letter")
                        .arg(f.name)
                        .arg(kMaxNameLength));
    // There are no decimals, so a number's width counts every character written, a minus sign
    // included.
    const int most = f.number ? kMaxNumberWidth : kMaxTextWidth;
    if (f.width < 1 || f.width > most)
        return fail(QStringLiteral("the field \"%1\" needs a width from 1 to %2").arg(f.name).arg(most));
    return true;
}

bool areValidFields(const QList<Field>& fields, QString* why)
{
    if (fields.isEmpty()) {
        if (why)
            *why = QStringLiteral("the table has no fields");
        return false;
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!isValidField(fields[i], why))
            return false;
        // Names are compared as dBASE keeps them, cut to kMaxNameLength and without regard to
        // case. Exact repeats and clashes of case alone get different messages.
        const QString name = fields[i].name.left(kMaxNameLength);
        for (qsizetype j = 0; j < i; ++j) {
            const QString earlier = fields[j].name.left(kMaxNameLength);
            if (earlier.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (why)
                *why = earlier == name
                    ? QStringLiteral("the field name \"%1\" is given twice").arg(name)
                    : QStringLiteral("the field names \"%1\" and \"%2\" are one name to dBASE, which does not tell "
                                     "capital from small letters")
                          .arg(earlier, name);
            return false;
        }
    }
    return true;
}

QByteArray fitted(const QString& text, int bytes)
{
    // Cuts to at most `bytes` UTF-8 bytes without splitting a grapheme. Example: "Café" is 5
    // bytes; with 4 allowed, C, a and f take 3, and é would reach 5, so "Caf" is kept.
    QByteArray all = text.toUtf8();
    if (all.size() <= bytes)
        return all;
    // The longest run of whole characters (a letter with its accents is
    // one) that fits.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype best = 0;
    qsizetype at = 0;
    qsizetype atBytes = 0;
    while (true) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        // Bytes are counted one grapheme at a time; the loop stops at the first grapheme that
        // would go past the limit.
        atBytes += QStringView(text).mid(at, next - at).toUtf8().size();
        at = next;
        if (atBytes > bytes)
            break;
        best = at;
    }
    return QStringView(text).left(best).toUtf8();
}

Writer::Writer(const QString& path, const QList<Field>& fields, const QDate& date)
    : m_path(path)
    , m_fields(fields)
    , m_date(date)
{
}

Writer::~Writer()
{
    // An unfinished writer removes its temporary files and leaves the target as it was.
    discard();
}

void Writer::discard()
{
    // Closes the handle before removing the files; afterwards both members are empty, so a second
    // call does nothing.
    if (m_handle) {
        DBFClose(handleOf(m_handle));
        m_handle = nullptr;
    }
    if (!m_tempBase.isEmpty()) {
        QFile::remove(m_tempBase + QStringLiteral(".dbf"));
        QFile::remove(m_tempBase + QStringLiteral(".cpg"));
        m_tempBase.clear();
    }
}

bool Writer::open()
{
    // open() may be called again: it drops an earlier attempt and restarts the record count. The
    // shared failure state is reset below, so any failure found later belongs to this table.
    discard();
    m_records = 0;
    m_error.clear();
    if (!areValidFields(m_fields, &m_error))
        return false;
    const QFileInfo target(m_path);
    if (target.suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) != 0) {
        m_error = QStringLiteral("a dBASE table's name ends with \".dbf\"");
        return false;
    }
    // Beside the target, so that the rename stays within one file system.
    // A name without further dots: the library takes the part before the
    // last one as the name of the table's code-page file.
    const QString base = target.completeBaseName().replace(u'.', u'_');
    // What exports of this table that were killed left behind.
    Leftovers::remove(target.absolutePath(),
                      QRegularExpression(QStringLiteral("^\\.%1-%2\\.(?:dbf|cpg)$")
                                             .arg(QRegularExpression::escape(base), Leftovers::markPattern())));
    // The leading dot and the Leftovers mark give a name that the removal pattern above matches on
    // a later export of the same table.
    m_tempBase = target.absoluteDir().filePath(QStringLiteral(".%1-%2").arg(base, Leftovers::mark()));
    io().failed = false;
    io().why.clear();
    SAHooks hooks = writeHooks();
    DBFHandle h = DBFCreateLL(QFile::encodeName(m_tempBase + QStringLiteral(".dbf")).constData(), "UTF-8", &hooks);
    if (!h) {
        m_error = io().why.isEmpty() ? QStringLiteral("it cannot be made") : io().why;
        discard();
        return false;
    }
    m_handle = h;
    for (const Field& f : std::as_const(m_fields)) {
        // Latin-1 loses nothing here, because isName has already limited the name to ASCII.
        const QByteArray name = f.name.toLatin1();
        if (DBFAddField(h, name.constData(), f.number ? FTDouble : FTString, f.width, 0) < 0) {
            m_error = QStringLiteral("the field \"%1\" cannot be added").arg(f.name);
            discard();
            return false;
        }
    }
    // dBASE keeps the year as an offset from 1900 in one byte, hence the clamp to 0..255: 2024 is
    // stored as 124.
    if (m_date.isValid())
        DBFSetLastModifiedDate(h, std::clamp(m_date.year() - 1900, 0, 255), m_date.month(), m_date.day());
    // A header write can fail inside the library even though each call above returned success.
    if (io().failed) {
        m_error = io().why;
        discard();
        return false;
    }
    return true;
}

bool Writer::add(const QVariantList& values)
{
    if (!m_handle) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the table is not open");
        return false;
    }
    DBFHandle h = handleOf(m_handle);
    // Records are numbered from 0 in the order added. Missing trailing values are written as null;
    // a failure discards the whole table, so the writer must be opened again.
    const int record = m_records;
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        const QVariant v = i < values.size() ? values[i] : QVariant();
        int ok = 1;
        if (f.number) {
            bool isNumber = false;
            // A null and a value that is not a number both end as a dBASE null. Numbers are
            // rounded to whole numbers: 12.6 is written as 13, and with width 2, 123 is refused
            // while -5 fits.
            const double d = v.isNull() ? 0 : v.toDouble(&isNumber);
            if (!isNumber) {
                ok = DBFWriteNULLAttribute(h, record, i);
            } else {
                const QByteArray digits = QByteArray::number(qint64(std::llround(d)));
                if (digits.size() > f.width) {
                    m_error = QStringLiteral("the number %1 does not fit the %2 digits of the field \"%3\"")
                                  .arg(QString::fromLatin1(digits))
                                  .arg(f.width)
                                  .arg(f.name);
                    discard();
                    return false;
                }
                ok = DBFWriteDoubleAttribute(h, record, i, std::round(d));
            }
        } else {
            // Text is cut to the field width in bytes, not characters, by fitted.
            ok = DBFWriteStringAttribute(h, record, i, fitted(v.isNull() ? QString() : v.toString(), f.width).constData());
        }
        if (!ok || io().failed) {
            m_error = io().failed ? io().why : QStringLiteral("record %1 cannot be written").arg(record + 1);
            discard();
            return false;
        }
    }
    ++m_records;
    return true;
}

bool Writer::finish()
{
    if (!m_handle) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the table is not open");
        return false;
    }
    // Closing writes the header and the last buffered data, so the failure state is read only
    // afterwards.
    DBFClose(handleOf(m_handle));
    m_handle = nullptr;
    if (io().failed) {
        m_error = io().why;
        discard();
        return false;
    }
    // The code page first: it says the same of the old table as of the new.
    const QByteArray tmpDbf = QFile::encodeName(m_tempBase + QStringLiteral(".dbf"));
    const QByteArray tmpCpg = QFile::encodeName(m_tempBase + QStringLiteral(".cpg"));
    const QFileInfo target(m_path);
    const QByteArray cpg = QFile::encodeName(target.absoluteDir().filePath(target.completeBaseName() + QStringLiteral(".cpg")));
    const QByteArray dbf = QFile::encodeName(target.absoluteFilePath());
    // The message comes from errno of whichever rename failed; a file already under the target's
    // name is replaced.
    if (std::rename(tmpCpg.constData(), cpg.constData()) != 0 || std::rename(tmpDbf.constData(), dbf.constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        discard();
        return false;
    }
    // The files now live under the target's names, so discard has nothing left to remove.
    m_tempBase.clear();
    return true;
}

QString loadInto(const QSqlDatabase& db, const QString& path, const QString& table)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("The table %1 can't be found.").arg(path);
    // Deleted records are skipped and the rest are copied in order. Dropping and recreating
    // `table` happen inside the same transaction as the inserts, so a failure keeps the old table.
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!h)
        return QStringLiteral("The table %1 can't be read: it is not a dBASE table.").arg(path);
    const struct Closer {
        DBFHandle h;
        ~Closer() { DBFClose(h); }
    } closer{h};

    const char* codePage = DBFGetCodePage(h);
    // Text is decoded as UTF-8 only when the code page says so; any other code page, or none, is
    // read as Latin-1.
    const bool utf8 = codePage && (qstricmp(codePage, "UTF-8") == 0 || qstricmp(codePage, "UTF8") == 0);
    const auto text = [utf8](const char* s) { return utf8 ? QString::fromUtf8(s) : QString::fromLatin1(s); };

    struct Column {
        QString name;
        char type;
        int decimals;
    };
    QList<Column> columns;
    QStringList definitions;
    const int fieldCount = DBFGetFieldCount(h);
    for (int i = 0; i < fieldCount; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h, i, name, &width, &decimals);
        const QString n = QString::fromLatin1(name);
        // Field names become column names: only plain names are taken.
        if (!isName(n))
            return QStringLiteral("The table %1 can't be read: the field name \"%2\" is not a plain name.").arg(path, n);
        for (const Column& c : std::as_const(columns))
            if (c.name.compare(n, Qt::CaseInsensitive) == 0)
                return QStringLiteral("The table %1 can't be read: the field \"%2\" is there twice.").arg(path, n);
        const char type = DBFGetNativeFieldType(h, i);
        columns << Column{n, type, decimals};
        const bool numeric = type == 'N' || type == 'F';
        // Numeric fields with no decimals become INTEGER and those with decimals REAL; every other
        // field type, dates and logicals included, becomes TEXT.
        definitions << quoted(n) + (numeric ? (decimals == 0 ? QStringLiteral(" INTEGER") : QStringLiteral(" REAL")) : QStringLiteral(" TEXT"));
    }
    if (columns.isEmpty())
        return QStringLiteral("The table %1 can't be read: it has no fields.").arg(path);

    QString why;
    const bool loaded = Database::inTransaction(db, [&] {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(table))
            || !q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), definitions.join(QStringLiteral(", "))))) {
            why = q.lastError().text();
            return false;
        }
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table), marks.join(QStringLiteral(", "))))) {
            why = q.lastError().text();
            return false;
        }
        const int records = DBFGetRecordCount(h);
        for (int r = 0; r < records; ++r) {
            if (DBFIsRecordDeleted(h, r))
                continue;
            for (int i = 0; i < columns.size(); ++i) {
                const Column& c = columns[i];
                QVariant v;
                if (DBFIsAttributeNULL(h, r, i)) {
                    v = QVariant();
                } else if (c.type == 'N' || c.type == 'F') {
                    const double d = DBFReadDoubleAttribute(h, r, i);
                    // A whole-number field is rounded back, so 41.9999 read from the file becomes
                    // 42.
                    v = c.decimals == 0 ? QVariant(qint64(std::llround(d))) : QVariant(d);
                } else {
                    // The library hands back one buffer for every read:
                    // copied before the next.
                    const char* s = DBFReadStringAttribute(h, r, i);
                    QString value = s ? text(s) : QString();
                    // dBASE pads text with blanks to the field width; trailing blanks are removed,
                    // leading ones kept.
                    while (value.endsWith(u' '))
                        value.chop(1);
                    v = value;
                }
                q.bindValue(i, v);
            }
            if (!q.exec()) {
                why = q.lastError().text();
                return false;
            }
        }
        return true;
    }, &why);
    if (!loaded)
        return QStringLiteral("The table %1 can't be read: %2").arg(path, why.isEmpty() ? db.lastError().text() : why);
    return {};
}

// Only files opened after this call are affected, because hookOpen picks the budget stream when it
// opens a file; a negative value returns to plain files.
void failWritesAfter(qint64 bytes)
{
    io().budget = bytes;
}

} // namespace DbaseTable
