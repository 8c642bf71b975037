#pragma once
// A second database file attached to an open connection, so that one
// transaction can change the current data file and another file together.
#include <QSqlDatabase>
#include <QString>

namespace Database {

// Attaches the file at `path` to `db` under `schema` (the path goes in as a
// bound value). SQLite attaches only outside a transaction. A missing file
// is not created. Empty text on success, otherwise what went wrong.
QString attachFile(const QSqlDatabase& db, const QString& path, const QString& schema);

// Detaches `schema` again; false when it was not attached or is in use.
bool detachFile(const QSqlDatabase& db, const QString& schema);

// The names of a table's columns in an attached (or the main) schema, as
// the file spells them; empty when the table does not exist there.
QStringList columnsOf(const QSqlDatabase& db, const QString& schema, const QString& table);

} // namespace Database
