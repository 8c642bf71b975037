/*
 * Serves the rows of a saved query or other record source to Qt item views as a table model,
 * reading them in one of three ways chosen by requery: every row at once through Qt SQL, a row
 * count and then pages by LIMIT and OFFSET, or every row's key first and the row values later by
 * key. m_rows holds one slot per row that heldRow fills on demand, so the number of rows is known
 * before their values are read. Edits go to writers the caller gives: one per cell, one per tick,
 * or one per row that receives a row's collected changes from commitRow when another row becomes
 * current.
 */
#include "data/Recordset.h"

#include "data/Database.h"
#include "data/FileProblem.h"
#include "data/DateText.h"
#include "data/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

Recordset::Recordset(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// The model is reset because the columns shown change; the rows already read are kept.
void Recordset::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

// Only stored: nothing is read until requery, and `values` are bound in order to the ? marks of
// `where` for every read, counts and pages included.
void Recordset::setRecordSource(const QString& query, const QString& where, const QVariantList& values)
{
    m_query = query;
    m_where = where;
    m_values = values;
}

QString Recordset::selectSql() const
{
    return Database::selectColumns(m_query, m_select, m_where);
}

namespace {

// An ORDER BY list turned round: every term the other way.
QString reversedOrder(const QString& orderBy)
{
    // Example: "Name, Born DESC" becomes "Name DESC, Born", and "Born ASC" becomes "Born DESC".
    QStringList terms;
    for (QString t : orderBy.split(u',')) {
        t = t.trimmed();
        if (t.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive))
            t.chop(5);
        else if (t.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive))
            t.chop(4), t += QStringLiteral(" DESC");
        else
            t += QStringLiteral(" DESC");
        terms << t;
    }
    return terms.join(QStringLiteral(", "));
}

} // namespace

// A saved query named as m_query (case ignored) gets its own SELECT with the WHERE, plus its ORDER
// BY unless counting or presorted, turned round when `reversed`; any other source falls back to
// selectSql, wrapped in COUNT(*) when counting.
QString Recordset::pagedSql(bool count, bool reversed) const
{
    // The saved query's own SELECT, not its view: the view sorts every row
    // even when only the count or one page is wanted.
    for (const Schema::SavedQuery& q : Schema::savedQueries()) {
        if (q.name.compare(m_query, Qt::CaseInsensitive) != 0)
            continue;
        const QString cols = m_select.isEmpty() ? QStringLiteral("*") : Schema::quotedList(m_select);
        // With no WHERE the count may come from a ready-made counting statement; an empty text
        // from countOf means there is none.
        if (count && m_where.isEmpty())
            if (QString countSql = Schema::countOf(m_query); !countSql.isEmpty())
                return countSql;
        // A count needs no order: the query's rows without one, when it
        // has such a form (a presorted query sorts in its SELECT).
        const QString rows = Schema::rowsOf(m_query);
        QString sql = QStringLiteral("SELECT %1 FROM (%2) AS Q")
                          .arg(count ? QStringLiteral("COUNT(*)") : cols, count && !rows.isEmpty() ? rows : q.sql);
        if (!m_where.isEmpty())
            sql += QStringLiteral(" WHERE ") + m_where;
        // This order is what LIMIT and OFFSET page by, so pages stay consistent; a presorted query
        // orders its rows inside its own SELECT.
        if (!count && !q.presorted && !q.orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + (reversed ? reversedOrder(q.orderBy) : q.orderBy);
        return sql;
    }
    const QString sql = selectSql();
    return count ? QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(sql) : sql;
}

namespace {

// Runs `sql` with `values` on the current database; each row goes to
// `row`, the column names to `fields`. An empty text, or what went wrong.
QString readQuery(const QString& sql, const QVariantList& values, QStringList* fields,
                  const std::function<void(const QSqlQuery&, int columns)>& row)
{
    Database::Connection c = Database::openFor({sql});
    if (!c.isOpen())
        return c.error();
    QSqlQuery q(c.db());
    // Rows are read once, in order, so Qt need not keep the earlier ones.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return FileProblem::describe(q);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return FileProblem::describe(q);
    const QSqlRecord r = q.record();
    if (fields) {
        fields->clear();
        for (int i = 0; i < r.count(); ++i)
            *fields << r.fieldName(i);
    }
    while (q.next())
        row(q, r.count());
    // A failure part way through only shows once next() stops, so it is checked after the loop;
    // rows already handed to `row` stay with the caller.
    return q.lastError().isValid() ? FileProblem::describe(q) : QString();
}

QVariantList rowOf(const QSqlQuery& q, int columns)
{
    QVariantList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row << q.value(i);
    return row;
}

// A value straight from SQLite as Qt's driver makes it (a null as a null
// text), so that rows read either way hold the same values.
QVariant valueOf(const Database::RowCursor& r, int i)
{
    return r.kind(i) == Database::RowCursor::Kind::Null ? QVariant(QMetaType::fromType<QString>()) : r.value(i);
}

QVariantList rowOf(const Database::RowCursor& r)
{
    const int columns = r.columnCount();
    QVariantList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row << valueOf(r, i);
    return row;
}

// Runs `sql` with `values` on an open database through SQLite's own
// interface, for the pages of long lists; each row goes to `row`, the
// column names to `fields`. An empty text, or what went wrong.
QString readPage(const QSqlDatabase& db, const QString& sql, const QVariantList& values, QStringList* fields,
                 const std::function<void(const Database::RowCursor&)>& row)
{
    QString error;
    // The callback always returns true, so every row is read.
    Database::forEachRow(db, sql, values, [&](const Database::RowCursor& r) {
        row(r);
        return true;
    }, &error, fields);
    return error;
}

} // namespace

// On success, fields, rows, keys and kept texts are replaced together; on failure the rows, keys
// and kept texts are emptied and m_error holds the text. Either way the current row is cleared and
// row edits not yet stored are dropped unwritten before moveFirst.
bool Recordset::requery()
{
    HeldRows rows;
    QStringList fields;
    QString error;
    std::vector<qint64> keys;
    std::vector<QString> kept;
    if (!m_lazyKey.isEmpty()) {
        // Every key in the list's order; the rows come by key later.
        QString sql;
        // A column kept beside the keys, for prefix searches, is used only with no WHERE and when
        // Schema gives a key query for it; otherwise the keys alone come from Schema or, with a
        // WHERE, from the source filtered by it.
        if (m_where.isEmpty() && !m_keptField.isEmpty())
            sql = Schema::keysOf(m_query, {m_keptField});
        const bool keeping = !sql.isEmpty();
        if (sql.isEmpty() && m_where.isEmpty())
            sql = Schema::keysOf(m_query);
        if (sql.isEmpty())
            sql = Database::selectColumns(m_query, {m_lazyKey}, m_where);
        // The keys straight from SQLite as numbers; only a kept column is
        // made a value.
        Database::Connection c = Database::openFor({sql});
        if (!c.isOpen())
            error = c.error();
        else
            Database::forEachRow(c.db(), sql, m_values, [&](const Database::RowCursor& r) {
                // A key not stored as an integer is converted, so a text that is no number becomes
                // 0.
                keys.push_back(r.kind(0) == Database::RowCursor::Kind::Integer ? r.integer(0) : r.value(0).toLongLong());
                if (keeping)
                    kept.push_back(r.value(1).toString());
                return true;
            }, &error);
        if (error.isEmpty()) {
            // Each row gets its values when its page is read.
            rows.reset(keys.size());
            // The key query names no row values, so the fields are taken from the columns
            // selected.
            fields = m_select;
        }
    } else if (m_pageSize > 0) {
        // How many rows, then the first page, on one connection.
        qint64 total = 0;
        const QString sql = pagedSql(false);
        const QString countSql = pagedSql(true);
        // The count and the first page run on one connection, one after the other.
        Database::Connection c = Database::openFor({countSql, sql});
        error = c.isOpen() ? readPage(c.db(), countSql, m_values, nullptr,
                                      [&](const Database::RowCursor& r) { total = r.integer(0); })
                           : c.error();
        if (error.isEmpty()) {
            // Every slot is made now, still unheld, so the counted total sets the row count before
            // any values are read.
            rows.reset(static_cast<size_t>(total));
            int at = 0;
            error = readPage(c.db(), sql + QStringLiteral(" LIMIT ? OFFSET 0"), m_values + QVariantList{m_pageSize}, &fields,
                             [&](const Database::RowCursor& r) {
                                 // A row beyond the counted total, added between the two reads, is
                                 // dropped so that no slot past the end is touched.
                                 if (at < total)
                                     rows.hold(static_cast<size_t>(at)) = rowOf(r);
                                 ++at;
                             });
        }
    } else {
        error = readQuery(selectSql(), m_values, &fields,
                          [&](const QSqlQuery& q, int columns) { rows.append(rowOf(q, columns)); });
    }
    beginResetModel();
    m_error = error;
    if (error.isEmpty()) {
        m_fields = fields;
        m_rows = std::move(rows);
        m_keys = std::move(keys);
        m_kept = std::move(kept);
    } else {
        m_rows.clear();
        m_keys.clear();
        m_kept.clear();
    }
    m_current = -1;
    dropEdits();
    endResetModel();
    moveFirst();
    return m_error.isEmpty();
}

// Only a saved query with its own ORDER BY can be read backwards, since reversing needs an order
// in pagedSql to turn round.
bool Recordset::canReadBackwards() const
{
    for (const Schema::SavedQuery& q : Schema::savedQueries())
        if (q.name.compare(m_query, Qt::CaseInsensitive) == 0)
            return !q.presorted && !q.orderBy.isEmpty();
    return false;
}

// Fills the unheld rows from `first` on by their keys; n below zero, or running past the end,
// means up to the last row. Up to 1000 rows ask for their keys through an IN list of ? marks; more
// are found in one pass over the whole source, each result row matched to its slot through the
// hash of keys.
bool Recordset::readRowsByKey(int first, int n) const
{
    const int total = count();
    if (n < 0 || first + n > total)
        n = total - first;
    if (n <= 0)
        return true;
    const QString rowsSql = Schema::rowsOf(m_query);
    const QString source = rowsSql.isEmpty() ? Schema::quoted(m_query) : QStringLiteral("(%1)").arg(rowsSql);
    QStringList cols;
    for (const QString& f : m_fields)
        cols << QStringLiteral("R.") + Schema::quoted(f);
    QString sql = QStringLiteral("SELECT R.%1, %2 FROM %3 AS R").arg(Schema::quoted(m_lazyKey), cols.join(QStringLiteral(", ")), source);
    // A page by its keys; many rows in one pass over the query.
    const bool page = n <= 1000;
    QVariantList values;
    QHash<qint64, int> where; // key -> row
    where.reserve(n);
    for (int r = first; r < first + n; ++r) {
        if (m_rows.isHeld(static_cast<size_t>(r)))
            continue;
        where.insert(m_keys[static_cast<size_t>(r)], r);
        if (page)
            values << QVariant(qlonglong(m_keys[static_cast<size_t>(r)]));
    }
    // Every row in the range was already held, so nothing is read.
    if (where.isEmpty())
        return true;
    if (page) {
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        sql += QStringLiteral(" WHERE R.%1 IN (%2)").arg(Schema::quoted(m_lazyKey), marks.join(QStringLiteral(", ")));
    }
    Database::Connection c = Database::openFor({sql});
    const QString error = !c.isOpen() ? c.error() : readPage(c.db(), sql, values, nullptr, [&](const Database::RowCursor& r) {
        // In the unfiltered pass, rows whose key was not asked for are skipped.
        const auto w = where.constFind(valueOf(r, 0).toLongLong());
        if (w == where.constEnd())
            return;
        QVariantList& row = m_rows.hold(static_cast<size_t>(*w));
        // The row is sized to the fields first, so a result with fewer columns leaves the rest
        // empty.
        row.resize(m_fields.size());
        const int columns = r.columnCount();
        for (int i = 1; i < columns && i - 1 < row.size(); ++i)
            row[i - 1] = valueOf(r, i);
    });
    // A row gone meanwhile shows empty; it is not read again.
    for (const int r : where)
        m_rows.hold(static_cast<size_t>(r)).resize(m_fields.size());
    return error.isEmpty();
}

// Fills unheld rows from `first` for n rows (below zero: to the end) by LIMIT and OFFSET, or by
// key when the list has a key column.
bool Recordset::readRows(int first, int n) const
{
    if (!m_lazyKey.isEmpty())
        return readRowsByKey(first, n);
    const int total = count();
    if (n < 0 || first + n > total)
        n = total - first;
    if (n <= 0)
        return true;
    // A page in the second half is read from the end, in the reverse
    // order: the database then skips fewer rows.
    const bool backwards = first > total / 2 && canReadBackwards();
    // Example: with 100 rows and the page 80 to 99 read backwards, OFFSET is 100 - 80 - 20 = 0 and
    // the first row returned fills row 99, `at` counting down; forwards the OFFSET is simply
    // `first`.
    QVariantList values = m_values;
    values << n << (backwards ? total - first - n : first);
    int at = backwards ? first + n - 1 : first;
    const QString sql = pagedSql(false, backwards) + QStringLiteral(" LIMIT ? OFFSET ?");
    Database::Connection c = Database::openFor({sql});
    // A connection that can't be opened leaves the rows unheld.
    if (!c.isOpen())
        return false;
    const QString error = readPage(c.db(), sql, values,
                                   nullptr, [&](const Database::RowCursor& r) {
                                       // Rows already held, perhaps changed here, are not
                                       // overwritten, and rows outside the list are skipped.
                                       if (at >= 0 && at < total && !m_rows.isHeld(static_cast<size_t>(at)))
                                           m_rows.hold(static_cast<size_t>(at)) = rowOf(r);
                                       at += backwards ? -1 : 1;
                                   });
    return error.isEmpty();
}

// Null only for a row out of range. An unheld row reads the whole page containing it: with a page
// size of 50, row 123 reads rows 100 to 149. The slot is returned even when that read failed.
const QVariantList* Recordset::heldRow(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    if (!m_rows.isHeld(static_cast<size_t>(row))) {
        const int first = row - row % pageSize();
        readRows(first, pageSize());
    }
    return &m_rows.row(static_cast<size_t>(row));
}

// Makes every row held: one read from the first unheld row to the end, then page by page for any
// still unheld. True when nothing was left and requery had succeeded, or when the first read
// succeeded; failures while filling gaps are not reported.
bool Recordset::fetchAll() const
{
    const size_t first = m_rows.firstNotHeld();
    if (first == m_rows.size())
        return m_error.isEmpty();
    if (!readRows(static_cast<int>(first), -1))
        return false;
    // A list that changed meanwhile would leave gaps: those rows read by page.
    for (size_t r = m_rows.firstNotHeld(first); r < m_rows.size(); r = m_rows.firstNotHeld(r + 1))
        heldRow(static_cast<int>(r));
    return true;
}

// The first field whose name matches with case ignored, or -1.
int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An invalid value for an unknown field or a row out of range; reading may fetch the row's whole
// page.
QVariant Recordset::value(int row, const QString& field) const
{
    const int f = fieldIndex(field);
    const QVariantList* held = f < 0 ? nullptr : heldRow(row);
    return held ? held->value(f) : QVariant();
}

// Changes only the held copy, never the database, and tells every view column showing that field;
// unknown fields and rows out of range are ignored.
void Recordset::setValue(int row, const QString& field, const QVariant& v)
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= count() || f < 0 || !heldRow(row))
        return;
    m_rows.hold(static_cast<size_t>(row))[f] = v;
    for (int c = 0; c < m_columns.size(); ++c)
        if (columnField(c) == f)
            emit dataChanged(index(row, c), index(row, c));
}

// Any row outside the list means no current row (-1).
void Recordset::setCurrentRow(int row)
{
    if (row < 0 || row >= count())
        row = -1;
    if (row == m_current)
        return;
    // The row being typed is finished first; while it can't be stored it
    // stays current.
    if (m_editedRow >= 0 && row != m_editedRow && !commitRow())
        return;
    const int old = m_current;
    m_current = row;
    // The row selector shows the current row.
    if (old >= 0)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0)
        emit headerDataChanged(Qt::Vertical, row, row);
    emit currentRowChanged(row);
}

// Reads every row first, then compares values with QVariant equality; the first match wins.
int Recordset::findRow(const QString& field, const QVariant& v) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    fetchAll();
    for (int r = 0; r < count(); ++r)
        if (m_rows.row(static_cast<size_t>(r)).value(f) == v)
            return r;
    return -1;
}

namespace {

// An empty value never matches, not even an empty text; case is ignored.
bool beginsWith(const QString& s, const QString& text)
{
    return !s.isEmpty() && s.startsWith(text, Qt::CaseInsensitive);
}

bool beginsWith(const QVariant& v, const QString& text)
{
    return beginsWith(v.isNull() ? QString() : v.toString(), text);
}

} // namespace

// Without a key column every row is read and tested; with the kept column the kept texts are
// tested without reading rows; otherwise SQL narrows the rows first.
int Recordset::findPrefix(const QString& field, const QString& text) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    const auto byReading = [&] {
        fetchAll();
        for (int r = 0; r < count(); ++r)
            if (beginsWith(m_rows.row(static_cast<size_t>(r)).value(f), text))
                return r;
        return -1;
    };
    if (m_lazyKey.isEmpty())
        return byReading();
    if (!m_kept.empty() && m_keptField.compare(field, Qt::CaseInsensitive) == 0) {
        // The column kept with the keys; a row held here counts as held.
        for (size_t r = 0; r < m_keys.size(); ++r) {
            // A row with no kept text beyond the end of m_kept is no match unless it is held.
            if (m_rows.isHeld(r) ? beginsWith(m_rows.row(r).value(f), text) : r < m_kept.size() && beginsWith(m_kept[r], text))
                return static_cast<int>(r);
        }
        return -1;
    }

    // The key and the column of every row that may match. LIKE folds the
    // case of ASCII letters only, so with a text of ASCII characters every
    // row holding another character is a candidate too; any other text
    // tests every row. Each candidate is then tested as above.
    const QString rowsSql = Schema::rowsOf(m_query);
    const QString source = rowsSql.isEmpty() ? Schema::quoted(m_query) : QStringLiteral("(%1)").arg(rowsSql);
    const QString column = QStringLiteral("R.") + Schema::quoted(m_fields[f]);
    QString sql = QStringLiteral("SELECT R.%1, %2 FROM %3 AS R").arg(Schema::quoted(m_lazyKey), column, source);
    QVariantList values;
    // Example: the text "50%_" becomes the pattern "50\%\_%", so % and _ in the text match only
    // themselves and only the last % is a wildcard.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
    if (ascii) {
        QString pattern = text;
        pattern.replace(u'\\', QStringLiteral("\\\\"));
        pattern.replace(u'%', QStringLiteral("\\%"));
        pattern.replace(u'_', QStringLiteral("\\_"));
        // The GLOB takes any value holding a character outside space to tilde, which LIKE might
        // not fold.
        sql += QStringLiteral(" WHERE %1 LIKE ? ESCAPE '\\' OR %1 GLOB '*[^ -~]*'").arg(column);
        values << pattern + u'%';
    }
    QSet<qint64> hits;
    // If this query fails, every row is read and tested instead.
    if (!readQuery(sql, values, nullptr, [&](const QSqlQuery& q, int) {
             if (beginsWith(q.value(1), text))
                 hits.insert(q.value(0).toLongLong());
         }).isEmpty())
        return byReading();
    for (size_t r = 0; r < m_keys.size(); ++r) {
        // A row already held (perhaps added or changed here) is tested as
        // it is held.
        if (m_rows.isHeld(r) ? beginsWith(m_rows.row(r).value(f), text) : hits.contains(m_keys[r]))
            return static_cast<int>(r);
    }
    return -1;
}

// Adds a row to the model only, at the end, each field's value taken from `values` by name with
// case ignored (null when not given); with a key column its key is appended too, so keys and rows
// stay in step. Returns the new row's index.
int Recordset::appendRow(const QVariantMap& values)
{
    QVariantList row;
    for (const QString& f : m_fields) {
        QVariant v;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (it.key().compare(f, Qt::CaseInsensitive) == 0)
                v = it.value();
        row << v;
    }
    const int at = count();
    beginInsertRows({}, at, at);
    m_rows.append(row);
    if (!m_lazyKey.isEmpty())
        m_keys.push_back(row.value(fieldIndex(m_lazyKey)).toLongLong());
    endInsertRows();
    return at;
}

// Removes a row from the model only, keeping the edited row, keys, kept texts and current row in
// step.
void Recordset::removeRowAt(int row)
{
    if (row < 0 || row >= count())
        return;
    const bool wasCurrent = row == m_current;
    // Edits held for the removed row are dropped unwritten; an edited row further down moves up
    // one.
    if (row == m_editedRow)
        dropEdits();
    else if (row < m_editedRow)
        --m_editedRow;
    beginRemoveRows({}, row, row);
    m_rows.erase(static_cast<size_t>(row));
    if (static_cast<size_t>(row) < m_keys.size())
        m_keys.erase(m_keys.begin() + row);
    if (static_cast<size_t>(row) < m_kept.size())
        m_kept.erase(m_kept.begin() + row);
    if (m_current > row)
        --m_current;
    else if (wasCurrent)
        m_current = -1;
    endRemoveRows();
    // The current row was cleared above so that setCurrentRow sees a change: the next row becomes
    // current, or the last when the removed row was last, and none when no rows remain.
    if (wasCurrent)
        setCurrentRow(row < count() ? row : count() - 1);
}

// The writer stores each edited cell at once; m_editable names the fields a view may edit.
void Recordset::setEditable(const QStringList& fields, Writer writer)
{
    m_editable = fields;
    m_writer = std::move(writer);
}

// The row writer gets a row's changed fields together from commitRow.
void Recordset::setEditableByRow(const QStringList& fields, RowWriter writer)
{
    m_editable = fields;
    m_rowWriter = std::move(writer);
}

// Only fields whose value now differs from the one recorded before editing are written: a name
// changed from A to B and back to A writes nothing. When the writer fails the edits stay held and
// false is returned.
bool Recordset::commitRow()
{
    if (m_editedRow < 0)
        return true;
    QVariantMap changes;
    for (auto it = m_editedBefore.cbegin(); it != m_editedBefore.cend(); ++it) {
        const QVariant now = value(m_editedRow, it.key());
        if (now != it.value())
            changes.insert(it.key(), now);
    }
    if (!changes.isEmpty() && !m_rowWriter(m_editedRow, changes))
        return false;
    dropEdits();
    return true;
}

void Recordset::dropEdits()
{
    m_editedRow = -1;
    m_editedBefore.clear();
}

// The tick column shows the field as a check box, and the writer stores each tick at once.
void Recordset::setTickField(const QString& field, Writer writer)
{
    m_tickField = field;
    m_tickWriter = std::move(writer);
}

bool Recordset::isTickColumn(int column) const
{
    return !m_tickField.isEmpty() && column >= 0 && column < m_columns.size()
        && m_columns[column].field.compare(m_tickField, Qt::CaseInsensitive) == 0;
}

int Recordset::columnField(int column) const
{
    return column < 0 || column >= m_columns.size() ? -1 : fieldIndex(m_columns[column].field);
}

int Recordset::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int Recordset::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// A tick column answers only the check state: ticked when the held value is a non-zero number.
// Other columns answer the display and edit roles with text, a null showing as an empty text.
QVariant Recordset::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && isTickColumn(index.column())) {
        if (role != Qt::CheckStateRole)
            return {};
        const int f = columnField(index.column());
        const QVariantList* held = f < 0 ? nullptr : heldRow(index.row());
        const bool ticked = held && f < held->size() && held->at(f).toInt() != 0;
        return ticked ? Qt::Checked : Qt::Unchecked;
    }
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int f = columnField(index.column());
    const QVariantList* held = f < 0 ? nullptr : heldRow(index.row());
    if (!held || f >= held->size())
        return {};
    const QVariant& v = held->at(f);
    // A date column shows its dates as every window does; value() and an
    // editor keep the stored text.
    if (role == Qt::DisplayRole && index.column() < m_columns.size() && Schema::isDateColumn(m_columns[index.column()].field))
        return DateText::showStored(v);
    return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}

QVariant Recordset::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns[section].heading) : QVariant();
    // The row selector: a pointer at the current row.
    return section == m_current ? QVariant(QStringLiteral("\u25B6")) : QVariant(QString());
}

Qt::ItemFlags Recordset::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A tick column is checkable only with a tick writer; other columns are editable only with a
    // writer and when listed in m_editable.
    if (index.isValid() && m_tickWriter && isTickColumn(index.column()))
        return f | Qt::ItemIsUserCheckable;
    if (index.isValid() && (m_writer || m_rowWriter) && index.column() < m_columns.size()) {
        for (const QString& e : m_editable)
            if (e.compare(m_columns[index.column()].field, Qt::CaseInsensitive) == 0)
                f |= Qt::ItemIsEditable;
    }
    return f;
}

bool Recordset::setData(const QModelIndex& index, const QVariant& v, int role)
{
    if (role == Qt::CheckStateRole && index.isValid() && m_tickWriter && isTickColumn(index.column())) {
        // A tick is stored as 1 or 0 whatever the view hands in.
        const int value = v.toInt() == Qt::Checked ? 1 : 0;
        const QString field = m_fields[columnField(index.column())];
        if (!m_tickWriter(index.row(), field, value)) {
            emit dataChanged(index, index, {Qt::CheckStateRole}); // shows the stored value again
            return false;
        }
        setValue(index.row(), field, value);
        return true;
    }
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int f = columnField(index.column());
    if (f < 0)
        return false;
    // The edit value is text, so an editor handing back the same text stores nothing.
    if (data(index, Qt::EditRole) == v)
        return true; // nothing changed, nothing to store
    const QString field = m_fields[f];
    if (m_rowWriter) {
        // Held with the row's other edits; another row's are stored first.
        if (m_editedRow >= 0 && m_editedRow != index.row() && !commitRow())
            return false;
        if (!m_editedBefore.contains(field))
            m_editedBefore.insert(field, value(index.row(), field));
        m_editedRow = index.row();
        setValue(index.row(), field, v);
        return true;
    }
    if (!m_writer(index.row(), field, v))
        return false;
    setValue(index.row(), field, v);
    return true;
}
