/*
 * Creates throwaway files for tests: data files seeded with group rows, plain text files, foreign
 * SQLite files and damaged copies of existing files. It also reads a file's raw bytes or one query
 * value. spoil reuses makeTextFile and makeSqliteFile to replace a file outright. Every failure
 * aborts through qFatal instead of returning an error.
 */
#include "DataFixture.h"

#include "data/DataFile.h"
#include "data/Database.h"

#include <QFile>
#include <QSqlQuery>
#include <QtGlobal>

namespace DataFixture {

// Each group string is "Company|Group|Form", and value() fills missing fields with default
// strings. IDs start at 2 and rise by one, so {"A|B|C", "D|E"} gives rows 2 and 3, the second with
// an empty Form.
QString makeDataFile(const QString& path, const QStringList& groups)
{
    const QString err = DataFile::createEmpty(path);
    if (!err.isEmpty())
        qFatal("%s", qPrintable(err));
    Database::Connection c = Database::openFile(path);
    int id = 2;
    for (const QString& g : groups) {
        const QStringList f = g.split(QLatin1Char('|'));
        QSqlQuery q(c.db());
        q.prepare(QStringLiteral("INSERT INTO Groups (GroupID, Company, \"Group\", Form) VALUES (?, ?, ?, ?)"));
        q.addBindValue(id++);
        q.addBindValue(f.value(0));
        q.addBindValue(f.value(1));
        q.addBindValue(f.value(2));
        if (!q.exec())
            qFatal("group insert failed");
    }
    return path;
}

QString makeTextFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("can't write %s", qPrintable(path));
    f.write("This is a letter, not a database.\n");
    return path;
}

QString makeSqliteFile(const QString& path, const QStringList& tables)
{
    Database::Connection c = Database::openFile(path);
    QSqlQuery q(c.db());
    for (const QString& t : tables)
        if (!q.exec(QStringLiteral("CREATE TABLE \"%1\" (x)").arg(t)))
            qFatal("can't make table");
    // With no tables given, a table named Other is made so the file holds a schema.
    if (tables.isEmpty() && !q.exec(QStringLiteral("CREATE TABLE Other (x)")))
        qFatal("can't make table");
    return path;
}

void spoil(const QString& path, const QString& how)
{
    // Read before any change, because "cut short" and "malformed" are sized from the original
    // length.
    const QByteArray bytes = bytesOf(path);
    QFile f(path);
    if (how == QLatin1String("text") || how == QLatin1String("another program's")) {
        QFile::remove(path);
        if (how == QLatin1String("text"))
            makeTextFile(path);
        else
            makeSqliteFile(path, {});
        return;
    }
    if (!f.open(QIODevice::ReadWrite))
        qFatal("can't write %s", qPrintable(path));
    if (how == QLatin1String("empty"))
        f.resize(0);
    else if (how == QLatin1String("cut short"))
        f.resize(bytes.size() / 2);
    else if (how == QLatin1String("header only"))
        f.resize(50);
    else if (how == QLatin1String("malformed")) {
        // The SQLite page size sits big-endian in bytes 16–17; 0x10 0x00 gives 4096, so bytes
        // 4096–8191, the second page, become 0xff.
        const int page = bytes.size() >= 18 ? (quint8(bytes[16]) << 8) | quint8(bytes[17]) : 0;
        if (page < 512 || bytes.size() < 2 * page)
            qFatal("%s has no second page", qPrintable(path));
        f.seek(page);
        f.write(QByteArray(page, '\xff'));
    } else
        qFatal("no such spoiling: %s", qPrintable(how));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString scalar(const QString& path, const QString& sql)
{
    Database::Connection c = Database::openFile(path, true);
    QSqlQuery q(c.db());
    // A failed query and an empty result both return a null string.
    if (!q.exec(sql) || !q.next())
        return QString();
    return q.value(0).toString();
}

} // namespace DataFixture
