/*
 * Attaches, detaches and lists the columns of further SQLite schemas on an open connection, giving
 * text or a plain result instead of raising errors.
 */
#include "data/AttachedFile.h"

#include "data/Schema.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace Database {

QString attachFile(const QSqlDatabase& db, const QString& path, const QString& schema)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("The file %1 can't be found.").arg(path);
    QSqlQuery q(db);
    // A schema name can't be a bound parameter, so it is quoted into the statement and only the
    // path is bound.
    if (!q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(Schema::quoted(schema)))) {
        return QStringLiteral("The file %1 can't be opened: %2").arg(path, q.lastError().text());
    }
    q.addBindValue(path);
    if (!q.exec())
        return QStringLiteral("The file %1 can't be opened: %2").arg(path, q.lastError().text());
    return {};
}

bool detachFile(const QSqlDatabase& db, const QString& schema)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("DETACH DATABASE %1").arg(Schema::quoted(schema)));
}

QStringList columnsOf(const QSqlDatabase& db, const QString& schema, const QString& table)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QStringList out;
    if (!q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid")))
        return out;
    q.addBindValue(table);
    q.addBindValue(schema);
    if (!q.exec())
        return out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace Database
