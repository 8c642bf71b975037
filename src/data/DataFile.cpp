#include "data/DataFile.h"

#include "data/Database.h"
#include "data/FileProblem.h"
#include "data/Schema.h"
#include "platform/Leftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace DataFile {

Check check(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        return Check::Missing;
    if (isWorkingName(fi.fileName()))
        return Check::Unfinished;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return Check::NotSqlite;
        const QByteArray head = f.read(16);
        // An empty file is an empty database to SQLite, but holds no tables.
        if (head.isEmpty())
            return Check::NoTables;
        if (head != QByteArray("SQLite format 3\0", 16))
            return Check::NotSqlite;
    }
    Database::Connection c = Database::openFile(path, true);
    if (!c.isOpen())
        return Check::NotSqlite;
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table' "
                               "AND lower(name) IN ('groups', 'mbti')")))
        return FileProblem::causeOf(q.lastError()) == FileProblem::Cause::Locked ? Check::Busy : Check::NotSqlite;
    int found = 0;
    while (q.next())
        ++found;
    if (found != 2)
        return Check::NoTables;
    // The keys every query and window relies on.
    for (const auto& [table, key] : {std::pair{QStringLiteral("Groups"), QStringLiteral("groupid")},
                                     std::pair{QStringLiteral("MBTI"), QStringLiteral("partid")}}) {
        QSqlQuery cols(c.db());
        if (!cols.exec(QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1')").arg(table)))
            return Check::NotSqlite;
        bool has = false;
        while (cols.next())
            has = has || cols.value(0).toString() == key;
        if (!has)
            return Check::NoTables;
    }
    return Check::Ok;
}

QString problemText(const QString& path, Check c)
{
    switch (c) {
    case Check::Ok:
        return {};
    case Check::Missing:
        return QStringLiteral("The file %1 can't be found.").arg(path);
    case Check::NotSqlite:
        return QStringLiteral("%1 is not a data file of this program (it is not a database this program can "
                              "read).")
            .arg(path);
    case Check::NoTables:
        return QStringLiteral("%1 is not a data file of this program (it has no tables Groups and MBTI).")
            .arg(path);
    case Check::Busy:
        return FileProblem::text(FileProblem::Cause::Locked, path);
    case Check::Unfinished:
        return QStringLiteral("%1 is not a data file of this program (it was left behind by a copy or import "
                              "that did not finish).")
            .arg(path);
    }
    return {};
}

QString copyFile(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        return QStringLiteral("the file already exists");
    const QString folder = QFileInfo(to).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("the folder %1 does not exist").arg(folder);
    QFile src(from);
    if (!src.copy(to)) {
        QFile::remove(to);
        return src.errorString();
    }
    QFile(to).setPermissions(QFile(to).permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return {};
}

namespace {

// "<name>.mdb.<tag>-<mark>", with what SQLite keeps beside it while the
// file is written when `journals` is set.
QString workingPattern(const QString& tag, bool journals)
{
    return QStringLiteral("^.+\\.[mM][dD][bB]\\.%1-%2%3$")
        .arg(tag, Leftovers::markPattern(), journals ? QStringLiteral("(?:-journal|-wal|-shm)?") : QString());
}

} // namespace

QString workingName(const QString& path, const QString& tag)
{
    return path + QStringLiteral(".%1-%2").arg(tag, Leftovers::mark());
}

bool isWorkingName(const QString& fileName)
{
    static const QRegularExpression rx(workingPattern(QStringLiteral("[a-z]+"), false));
    return rx.match(fileName).hasMatch();
}

void removeStaleWorkingFiles(const QString& folder, const QString& tag)
{
    Leftovers::remove(folder, QRegularExpression(workingPattern(QRegularExpression::escape(tag), true)));
}

QString createEmpty(const QString& path)
{
    return Database::createFile(path, Schema::dataFileStatements());
}

QString createFromTemplate(const QString& path)
{
    const QString tpl = Database::templatePath();
    if (!QFileInfo::exists(tpl)) {
        const QString e = createEmpty(tpl);
        if (!e.isEmpty())
            return e;
    }
    const QString e = copyFile(tpl, path);
    return e.isEmpty() ? e : QStringLiteral("%1 could not be made: %2").arg(path, e);
}

} // namespace DataFile
