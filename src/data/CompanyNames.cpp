/*
 * Opens its own connection on each call and asks Groups for one row whose company matches,
 * ignoring case; nullopt when opening or querying fails, with the reason written only when error
 * is given.
 */
#include "data/CompanyNames.h"

#include "data/Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace CompanyNames {

std::optional<bool> exists(const QString& name, QString* error)
{
    Database::Connection c = Database::open();
    if (!c.isOpen()) {
        if (error)
            *error = c.error();
        return std::nullopt;
    }
    bool found = false;
    {
        QSqlQuery q(c.db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT 1 FROM Groups WHERE Company = ? COLLATE NOCASE LIMIT 1"));
        q.addBindValue(name);
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return std::nullopt;
        }
        found = q.next();
    }
    return found;
}

} // namespace CompanyNames
