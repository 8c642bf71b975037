/*
 * Each function opens the pair database afresh through Database::openPair, runs one statement on
 * YouPartner and turns any failure into words for the user. write and swap return those words,
 * empty on success; read hands them back through its optional out-parameter. No statement picks a
 * row by key: the updates change every row and the select takes the first. An empty table
 * therefore shows up as zero rows changed or none read, and is reported with noRow.
 */
#include "data/PairRow.h"

#include "data/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace PairRow {
namespace {

// Prefers the driver's own message and falls back to Qt's combined text when the driver gave none.
QString reason(const QSqlError& e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

QString noRow()
{
    return QStringLiteral("The pair database %1 has no row for the two people.").arg(Database::pairDatabasePath());
}

QString text(const QVariant& v)
{
    // SQL NULL becomes an empty QString, so a letter never filled in reads as no text.
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString write(const Pair& pair)
{
    Database::Connection c = Database::openPair();
    if (!c.isOpen())
        return c.error();
    QSqlQuery q(c.db());
    if (!q.prepare(QStringLiteral("UPDATE YouPartner SET You = ?, YEI = ?, YSN = ?, YTF = ?, YJP = ?, "
                                  "Partner = ?, PEI = ?, PSN = ?, PTF = ?, PJP = ?")))
        return reason(q.lastError());
    // The binding order must match the ten placeholders: the you side's five values, then the
    // partner's, each as first, ei, sn, tf, jp.
    for (const Person* p : {&pair.you, &pair.partner})
        for (const QString* v : {&p->first, &p->ei, &p->sn, &p->tf, &p->jp})
            q.addBindValue(*v);
    if (!q.exec())
        return reason(q.lastError());
    // An update that changed no row means the table is empty, which the user is told as the
    // missing row.
    return q.numRowsAffected() > 0 ? QString() : noRow();
}

QString swap()
{
    Database::Connection c = Database::openPair();
    if (!c.isOpen())
        return c.error();
    QString why;
    const bool done = Database::inTransaction(c.db(), [&] {
        QSqlQuery q(c.db());
        // Every right-hand side reads the row as it was before the update,
        // so each pair trades its values in one step.
        if (!q.exec(QStringLiteral("UPDATE YouPartner SET You = Partner, Partner = You, YEI = PEI, PEI = YEI, "
                                   "YSN = PSN, PSN = YSN, YTF = PTF, PTF = YTF, YJP = PJP, PJP = YJP"))) {
            why = reason(q.lastError());
            return false;
        }
        // No row changed means there was no row to swap, so the lambda reports failure through
        // why.
        if (q.numRowsAffected() <= 0) {
            why = noRow();
            return false;
        }
        return true;
    }, &why);
    if (done)
        return {};
    // When why is still empty, the failure came from inTransaction itself rather than the update,
    // so the connection's last error explains it.
    return why.isEmpty() ? reason(c.db().lastError()) : why;
}

std::optional<Pair> read(QString* error)
{
    Database::Connection c = Database::openPair();
    // Sets *error only when the caller passed one; read(nullptr) just returns nothing.
    const auto fail = [&](const QString& why) -> std::optional<Pair> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!c.isOpen())
        return fail(c.error());
    QString why;
    const auto rows = Database::readAll(
        c.db(), QStringLiteral("SELECT You, YEI, YSN, YTF, YJP, Partner, PEI, PSN, PTF, PJP FROM YouPartner LIMIT 1"),
        {}, &why);
    if (!rows)
        return fail(why);
    if (rows->empty())
        return fail(noRow());
    const QSqlRecord& r = rows->front();
    // Reads five columns in a row from `at`: 0 gives You through YJP and 5 gives Partner through
    // PJP, matching the SELECT's order.
    const auto person = [&](int at) {
        return Person{text(r.value(at)), text(r.value(at + 1)), text(r.value(at + 2)), text(r.value(at + 3)),
                      text(r.value(at + 4))};
    };
    return Pair{person(0), person(5)};
}

} // namespace PairRow
