#include "data/ProgramFiles.h"

#include "data/RawSqlite.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QVariantList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace ProgramFiles {
namespace {

struct Table {
    QString name;
    QStringList columns;
};

// What a sound file of a kind holds: its tables with their columns, and a
// SELECT that gives a number other than 0 when the rows the program relies
// on are there (empty: no such rows).
struct Rule {
    QList<Table> tables;
    QString holds;
};

Rule ruleOf(Kind kind)
{
    switch (kind) {
    case Kind::FrontEnd:
        // Without its links to the data file a front end can't be relinked:
        // relinking rewrites the links that are there.
        return {{{QStringLiteral("TableDefs"), {QStringLiteral("Name"), QStringLiteral("Connect")}},
                 {QStringLiteral("QueryDefs"), {QStringLiteral("Name"), QStringLiteral("SQL"), QStringLiteral("OrderBy")}}},
                QStringLiteral("SELECT COUNT(DISTINCT lower(Name)) = 2 FROM TableDefs "
                               "WHERE Connect <> '' AND lower(Name) IN ('groups', 'mbti')")};
    case Kind::Pair:
        // The pair's choosers and reports only ever change its one row.
        return {{{QStringLiteral("YouPartner"), Schema::youPartnerColumns()}},
                QStringLiteral("SELECT COUNT(*) > 0 FROM YouPartner")};
    case Kind::Template:
        return {{{QStringLiteral("Groups"), Schema::groupsColumns()}, {QStringLiteral("MBTI"), Schema::mbtiColumns()}},
                {}};
    }
    return {};
}

// The first column of every row of a statement, or the primary code of its
// failure.
struct Answer {
    QVariantList values;
    int failed = SQLITE_OK;
};

Answer ask(RawSqlite::Connection& c, const QString& sql, const QVariant& value = {})
{
    Answer a;
    RawSqlite::Statement st(c, sql);
    if (!st.isPrepared()) {
        a.failed = st.errorCode() != SQLITE_OK ? st.errorCode() : SQLITE_ERROR;
        return a;
    }
    if (value.isValid())
        st.bind(0, value);
    for (;;) {
        switch (st.step()) {
        case RawSqlite::Statement::Step::Row: a.values << st.value(0); break;
        case RawSqlite::Statement::Step::Done: return a;
        case RawSqlite::Statement::Step::Failed: a.failed = st.errorCode(); return a;
        }
    }
}

// A file another program keeps locked is not judged by what it can't read.
Verdict failure(int code)
{
    if (code == SQLITE_READONLY)
        return Verdict::HalfWritten;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? Verdict::InUse : Verdict::Malformed;
}

const QStringList& sideFiles()
{
    static const QStringList s{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return s;
}

// What stands under a name itself, a link not followed.
Verdict entryAt(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Verdict::Missing;
    if (S_ISLNK(st.st_mode))
        return Verdict::Link;
    if (S_ISDIR(st.st_mode))
        return Verdict::Folder;
    if (!S_ISREG(st.st_mode))
        return Verdict::Special;
    return Verdict::Sound;
}

bool anythingAt(const QString& path)
{
    return entryAt(path) != Verdict::Missing;
}

// What was wrong with a program file, as the user is told.
QString whatItIs(Verdict v)
{
    switch (v) {
    case Verdict::Empty: return QStringLiteral("empty");
    case Verdict::NotADatabase: return QStringLiteral("not a database");
    case Verdict::CutShort: return QStringLiteral("cut short");
    case Verdict::Foreign: return QStringLiteral("another database");
    case Verdict::Folder: return QStringLiteral("a folder");
    case Verdict::Link: return QStringLiteral("a link");
    case Verdict::Special: return QStringLiteral("not an ordinary file (a pipe or a device)");
    default: return QStringLiteral("damaged");
    }
}

// Beside a file set aside and not yet told of: what was wrong with it.
const QString kUntold = QStringLiteral(".untold");

// Writes what the user is yet to be told of the file kept as `kept`.
void writeNote(const QString& kept, const QByteArray& note)
{
    QSaveFile f(kept + kUntold);
    if (f.open(QIODevice::WriteOnly))
        f.write(note);
    f.commit();
}

} // namespace

Verdict check(const QString& path, Kind kind)
{
    // A folder, a pipe or a link is never opened: a pipe would hold the
    // program up, a link would have it write wherever it points.
    if (const Verdict entry = entryAt(path); entry != Verdict::Sound)
        return entry;
    switch (RawSqlite::recoveredHeadOf(path)) {
    case RawSqlite::Head::Missing: return Verdict::Missing;
    case RawSqlite::Head::Empty: return Verdict::Empty;
    case RawSqlite::Head::NotSqlite: return Verdict::NotADatabase;
    case RawSqlite::Head::CutShort: return Verdict::CutShort;
    case RawSqlite::Head::Unrecovered: return Verdict::HalfWritten;
    case RawSqlite::Head::Busy: return Verdict::InUse;
    case RawSqlite::Head::Whole: break;
    }
    RawSqlite::Connection c(path, false);
    if (!c.isOpen())
        return QFileInfo(path).isFile() ? Verdict::Malformed : Verdict::Missing;
    const Rule rule = ruleOf(kind);
    // The tables first: a large file of another kind is not read through.
    for (const Table& t : rule.tables) {
        const Answer a = ask(c, QStringLiteral("SELECT lower(name) FROM pragma_table_info(?)"), t.name);
        if (a.failed != SQLITE_OK)
            return failure(a.failed);
        QSet<QString> has;
        for (const QVariant& v : a.values)
            has.insert(v.toString());
        for (const QString& column : t.columns)
            if (!has.contains(column.toLower()))
                return Verdict::Foreign;
    }
    const Answer whole = ask(c, QStringLiteral("PRAGMA quick_check(1)"));
    if (whole.failed != SQLITE_OK)
        return failure(whole.failed);
    if (whole.values != QVariantList{QStringLiteral("ok")})
        return Verdict::Malformed;
    if (!rule.holds.isEmpty()) {
        const Answer rows = ask(c, rule.holds);
        if (rows.failed != SQLITE_OK)
            return failure(rows.failed);
        if (rows.values.value(0).toLongLong() == 0)
            return Verdict::Foreign;
    }
    return Verdict::Sound;
}

QString setAside(const QString& path, Verdict why, QString* error)
{
    const auto taken = [](const QString& name) {
        if (anythingAt(name))
            return true;
        for (const QString& side : sideFiles())
            if (anythingAt(name + side))
                return true;
        return false;
    };
    QString kept;
    for (int n = 1; kept.isEmpty() && n <= 999; ++n) {
        const QString name = path + QStringLiteral(".damaged") + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
        if (!taken(name))
            kept = name;
    }
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("The program's file %1 is %2 and can't be made anew: it can't be set aside (%3). "
                                    "Make the folder %4 writable, or move %1 out of it, then start the program again.")
                         .arg(path, whatItIs(why), reason, QFileInfo(path).absolutePath());
        return QString();
    };
    if (kept.isEmpty())
        return fail(QStringLiteral("every name for it is taken"));
    // Written first, so that a run killed once the file is set aside still
    // leaves the user to be told of it.
    writeNote(kept, QByteArray::number(int(why)));
    // The entry itself is renamed: a link is never followed, a folder is
    // moved whole.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) != 0) {
        const int err = errno;
        QFile::remove(kept + kUntold);
        return fail(QString::fromLocal8Bit(std::strerror(err)));
    }
    // A journal left under the old name would be played into the new file.
    for (const QString& side : sideFiles()) {
        const QString from = path + side;
        if (anythingAt(from) && ::rename(QFile::encodeName(from).constData(), QFile::encodeName(kept + side).constData()) != 0
            && !QFile::remove(from)) {
            if (error)
                *error = QStringLiteral("The damaged file %1 was set aside as %2, but %3 can't be: %4. Move %3 out of "
                                        "the folder, then start the program again.")
                             .arg(path, kept, from, QString::fromLocal8Bit(std::strerror(errno)));
            return {};
        }
    }
    return kept;
}

QList<Mended> untold(const QStringList& paths)
{
    QList<Mended> out;
    for (const QString& path : paths) {
        const QFileInfo fi(path);
        QDir folder(fi.absolutePath());
        const QRegularExpression rx(QStringLiteral("^%1\\.damaged(?:-(\\d+))?%2$")
                                        .arg(QRegularExpression::escape(fi.fileName()),
                                             QRegularExpression::escape(kUntold)));
        QList<std::pair<int, Mended>> found;
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QRegularExpressionMatch m = rx.match(name);
            if (!m.hasMatch())
                continue;
            const QString note = folder.filePath(name);
            const QString kept = note.chopped(kUntold.size());
            // One the user has deleted meanwhile needs no word.
            if (!anythingAt(kept)) {
                QFile::remove(note);
                continue;
            }
            // What was wrong with it, or, once it was made anew, all that
            // the user is to be told.
            QFile f(note);
            const QString noted = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
            bool number = false;
            const int why = noted.trimmed().toInt(&number);
            Mended mended;
            mended.path = path;
            mended.why = why > int(Verdict::Sound) && why <= int(Verdict::Special) ? Verdict(why) : Verdict::Malformed;
            mended.keptAs = kept;
            if (!number && !noted.isEmpty())
                mended.told = noted;
            found.append({m.captured(1).isEmpty() ? 1 : m.captured(1).toInt(), mended});
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& f : found)
            out << f.second;
    }
    return out;
}

void recordMade(const Mended& m)
{
    writeNote(m.keptAs, toldText(m).toUtf8());
}

void markTold(const QList<Mended>& mended)
{
    for (const Mended& m : mended)
        QFile::remove(m.keptAs + kUntold);
}

QString toldText(const Mended& m)
{
    if (!m.told.isEmpty())
        return m.told;
    const QString why = whatItIs(m.why);
    QString linked;
    if (!m.linkedTo.isEmpty() && !m.demo)
        linked = QStringLiteral(", linked to the data file %1").arg(m.linkedTo);
    else if (!m.linkedTo.isEmpty() && m.lastDataFile.isEmpty())
        linked = QStringLiteral(", linked to the demonstration file %1").arg(m.linkedTo);
    else if (!m.linkedTo.isEmpty())
        linked = QStringLiteral(", linked to the demonstration file %1, as the last data file %2 can't be read")
                     .arg(m.linkedTo, m.lastDataFile);
    QString kept = QStringLiteral("The damaged file");
    switch (m.why) {
    case Verdict::Folder: kept = QStringLiteral("The folder"); break;
    case Verdict::Link: kept = QStringLiteral("The link"); break;
    case Verdict::Special: kept = QStringLiteral("It"); break;
    default: break;
    }
    return QStringLiteral("The program's file %1 was %2. It holds no one's data and was made anew%3. %5 is kept as "
                          "%4.")
        .arg(m.path, why, linked, m.keptAs, kept);
}

} // namespace ProgramFiles
