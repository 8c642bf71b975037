#include "data/ProgramFiles.h"

#include "data/RawSqlite.h"
#include "data/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVariantList>
#include <sqlite3.h>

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
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? Verdict::InUse : Verdict::Malformed;
}

const QStringList& sideFiles()
{
    static const QStringList s{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return s;
}

} // namespace

Verdict check(const QString& path, Kind kind)
{
    switch (RawSqlite::headOf(path)) {
    case RawSqlite::Head::Missing: return Verdict::Missing;
    case RawSqlite::Head::Empty: return Verdict::Empty;
    case RawSqlite::Head::NotSqlite: return Verdict::NotADatabase;
    case RawSqlite::Head::CutShort: return Verdict::CutShort;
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

QString setAside(const QString& path, QString* error)
{
    const auto taken = [](const QString& name) {
        if (QFileInfo::exists(name))
            return true;
        for (const QString& side : sideFiles())
            if (QFileInfo::exists(name + side))
                return true;
        return false;
    };
    QString kept;
    for (int n = 1; kept.isEmpty() && n <= 999; ++n) {
        const QString name = path + QStringLiteral(".damaged") + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
        if (!taken(name))
            kept = name;
    }
    QFile file(path);
    if (kept.isEmpty() || !file.rename(kept)) {
        if (error)
            *error = QStringLiteral("The damaged file %1 can't be set aside: %2")
                         .arg(path, kept.isEmpty() ? QStringLiteral("every name for it is taken") : file.errorString());
        return {};
    }
    // A journal left under the old name would be played into the new file.
    for (const QString& side : sideFiles()) {
        QFile s(path + side);
        if (s.exists() && !s.rename(kept + side) && !s.remove()) {
            if (error)
                *error = QStringLiteral("The damaged file %1 was set aside as %2, but %3 can't be: %4")
                             .arg(path, kept, path + side, s.errorString());
            return {};
        }
    }
    return kept;
}

QString toldText(const Mended& m)
{
    QString why;
    switch (m.why) {
    case Verdict::Empty: why = QStringLiteral("empty"); break;
    case Verdict::NotADatabase: why = QStringLiteral("not a database"); break;
    case Verdict::CutShort: why = QStringLiteral("cut short"); break;
    case Verdict::Foreign: why = QStringLiteral("another database"); break;
    default: why = QStringLiteral("damaged"); break;
    }
    QString linked;
    if (!m.linkedTo.isEmpty() && !m.demo)
        linked = QStringLiteral(", linked to the data file %1").arg(m.linkedTo);
    else if (!m.linkedTo.isEmpty() && m.lastDataFile.isEmpty())
        linked = QStringLiteral(", linked to the demonstration file %1").arg(m.linkedTo);
    else if (!m.linkedTo.isEmpty())
        linked = QStringLiteral(", linked to the demonstration file %1, as the last data file %2 can't be read")
                     .arg(m.linkedTo, m.lastDataFile);
    return QStringLiteral("The program's file %1 was %2. It holds no one's data and was made anew%3. The damaged "
                          "file is kept as %4.")
        .arg(m.path, why, linked, m.keptAs);
}

} // namespace ProgramFiles
