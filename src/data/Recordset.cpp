#include "data/Recordset.h"

#include "data/Database.h"
#include "data/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

constexpr int kBlock = 256;
constexpr int kMaxBlocks = 64;

} // namespace

Recordset::Recordset(QObject* parent)
    : QAbstractTableModel(parent)
{
}

Recordset::~Recordset() = default;

void Recordset::setLazyKey(const QString& keyField)
{
    m_lazyKey = keyField;
}

bool Recordset::requeryLazy(QString* error)
{
    m_conn.reset();
    auto conn = std::make_unique<Database::Connection>(Database::open());
    if (!conn->isOpen()) {
        *error = conn->error();
        return false;
    }
    QString sql = m_where.isEmpty() ? Schema::keysOf(m_query) : QString();
    if (sql.isEmpty()) {
        sql = Database::selectFrom(m_query, m_where);
        sql.replace(0, int(qstrlen("SELECT *")), QStringLiteral("SELECT ") + Schema::quoted(m_lazyKey));
    }
    std::vector<QVariant> keys;
    {
        QSqlQuery q(conn->db());
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            *error = q.lastError().text();
            return false;
        }
        for (const QVariant& v : m_values)
            q.addBindValue(v);
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
        while (q.next())
            keys.push_back(q.value(0));
    }
    m_keys = std::move(keys);
    m_fields = m_select;
    m_conn = std::move(conn);
    return true;
}

const QVariantList* Recordset::rowAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    if (!isLazy())
        return &m_rows[size_t(row)];
    const int block = row / kBlock;
    auto it = m_blocks.find(block);
    if (it == m_blocks.end()) {
        const int first = block * kBlock;
        const int n = std::min(kBlock, count() - first);
        std::vector<QVariantList> rows(size_t(n), QVariantList(m_fields.size()));
        if (m_conn && m_conn->isOpen()) {
            const QString rowsSql = Schema::rowsOf(m_query);
            const QString source = rowsSql.isEmpty() ? m_query : QStringLiteral("(%1)").arg(rowsSql);
            QStringList cols, marks;
            for (const QString& f : m_fields)
                cols << QStringLiteral("R.") + Schema::quoted(f);
            for (int i = 0; i < n; ++i)
                marks << QStringLiteral("?");
            QSqlQuery q(m_conn->db());
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT R.%1, %2 FROM %3 AS R WHERE R.%1 IN (%4)")
                          .arg(Schema::quoted(m_lazyKey), cols.join(QStringLiteral(", ")), source,
                               marks.join(QStringLiteral(", "))));
            QHash<QString, int> where;
            for (int i = 0; i < n; ++i) {
                const QVariant& k = m_keys[size_t(first + i)];
                q.addBindValue(k);
                where.insert(k.toString(), i);
            }
            // A row that can't be read shows empty.
            if (q.exec()) {
                while (q.next()) {
                    const auto w = where.constFind(q.value(0).toString());
                    if (w == where.constEnd())
                        continue;
                    QVariantList& r = rows[size_t(*w)];
                    for (int f = 0; f < int(m_fields.size()); ++f)
                        r[f] = q.value(f + 1);
                }
            }
        }
        if (m_blockOrder.size() >= kMaxBlocks)
            m_blocks.remove(m_blockOrder.takeFirst());
        m_blockOrder << block;
        it = m_blocks.insert(block, std::move(rows));
    }
    return &(*it)[size_t(row % kBlock)];
}

QVariantList Recordset::columnValues(const QString& field) const
{
    const int f = fieldIndex(field);
    QVariantList out;
    if (f < 0)
        return out;
    out.reserve(count());
    if (!isLazy() || !m_conn || !m_conn->isOpen()) {
        for (int r = 0; r < count(); ++r)
            out << value(r, field);
        return out;
    }
    const QString rowsSql = Schema::rowsOf(m_query);
    const QString source = rowsSql.isEmpty() ? m_query : QStringLiteral("(%1)").arg(rowsSql);
    QHash<QString, QVariant> byKey;
    byKey.reserve(count());
    {
        QSqlQuery q(m_conn->db());
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT R.%1, R.%2 FROM %3 AS R")
                       .arg(Schema::quoted(m_lazyKey), Schema::quoted(m_fields[f]), source)))
            while (q.next())
                byKey.insert(q.value(0).toString(), q.value(1));
    }
    for (const QVariant& k : m_keys)
        out << byKey.value(k.toString());
    return out;
}

void Recordset::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void Recordset::setRecordSource(const QString& query, const QString& where, const QVariantList& values)
{
    m_query = query;
    m_where = where;
    m_values = values;
}

bool Recordset::requery()
{
    if (isLazy()) {
        QString error;
        beginResetModel();
        m_blocks.clear();
        m_blockOrder.clear();
        m_keys.clear();
        m_rows.clear();
        const bool ok = requeryLazy(&error);
        m_error = ok ? QString() : error;
        if (!ok)
            m_conn.reset();
        m_current = -1;
        endResetModel();
        moveFirst();
        return ok;
    }
    std::vector<QVariantList> rows;
    QStringList fields;
    QString error;
    {
        Database::Connection c = Database::open();
        if (!c.isOpen()) {
            error = c.error();
        } else {
            QSqlQuery q(c.db());
            q.setForwardOnly(true);
            QString sql = Database::selectFrom(m_query, m_where);
            if (!m_select.isEmpty()) {
                QStringList names;
                for (const QString& f : m_select)
                    names << Schema::quoted(f);
                sql.replace(0, int(qstrlen("SELECT *")), QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")));
            }
            if (!q.prepare(sql)) {
                error = q.lastError().text();
            } else {
                for (const QVariant& v : m_values)
                    q.addBindValue(v);
                if (!q.exec()) {
                    error = q.lastError().text();
                } else {
                    const QSqlRecord r = q.record();
                    for (int i = 0; i < r.count(); ++i)
                        fields << r.fieldName(i);
                    while (q.next()) {
                        QVariantList row;
                        row.reserve(fields.size());
                        for (int i = 0; i < fields.size(); ++i)
                            row << q.value(i);
                        rows.push_back(std::move(row));
                    }
                }
            }
        }
    }
    beginResetModel();
    m_error = error;
    if (error.isEmpty()) {
        m_fields = fields;
        m_rows = std::move(rows);
    } else {
        m_rows.clear();
    }
    m_current = -1;
    endResetModel();
    moveFirst();
    return m_error.isEmpty();
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(int row, const QString& field) const
{
    const int f = fieldIndex(field);
    const QVariantList* r = f < 0 ? nullptr : rowAt(row);
    return r ? r->value(f) : QVariant();
}

void Recordset::setValue(int row, const QString& field, const QVariant& v)
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= count() || f < 0)
        return;
    if (isLazy()) {
        rowAt(row); // the block is read, then changed
        m_blocks[row / kBlock][size_t(row % kBlock)][f] = v;
    } else {
        m_rows[static_cast<size_t>(row)][f] = v;
    }
    for (int c = 0; c < m_columns.size(); ++c)
        if (columnField(c) == f)
            emit dataChanged(index(row, c), index(row, c));
}

void Recordset::setCurrentRow(int row)
{
    if (row < 0 || row >= count())
        row = -1;
    if (row == m_current)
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

int Recordset::findRow(const QString& field, const QVariant& v) const
{
    if (fieldIndex(field) < 0)
        return -1;
    if (isLazy()) {
        const QVariantList all = columnValues(field);
        for (int r = 0; r < all.size(); ++r)
            if (all[r] == v)
                return r;
        return -1;
    }
    const int f = fieldIndex(field);
    for (int r = 0; r < count(); ++r)
        if (m_rows[static_cast<size_t>(r)].value(f) == v)
            return r;
    return -1;
}

int Recordset::appendRow(const QVariantMap& values)
{
    if (isLazy())
        return -1;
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
    m_rows.push_back(row);
    endInsertRows();
    return at;
}

void Recordset::removeRowAt(int row)
{
    if (isLazy() || row < 0 || row >= count())
        return;
    const bool wasCurrent = row == m_current;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    if (m_current > row)
        --m_current;
    else if (wasCurrent)
        m_current = -1;
    endRemoveRows();
    if (wasCurrent)
        setCurrentRow(row < count() ? row : count() - 1);
}

void Recordset::setEditable(const QStringList& fields, Writer writer)
{
    m_editable = fields;
    m_writer = std::move(writer);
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

QVariant Recordset::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int f = columnField(index.column());
    const QVariantList* r = f < 0 ? nullptr : rowAt(index.row());
    if (!r)
        return {};
    const QVariant& v = r->at(f);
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
    if (index.isValid() && m_writer && index.column() < m_columns.size()) {
        for (const QString& e : m_editable)
            if (e.compare(m_columns[index.column()].field, Qt::CaseInsensitive) == 0)
                f |= Qt::ItemIsEditable;
    }
    return f;
}

bool Recordset::setData(const QModelIndex& index, const QVariant& v, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int f = columnField(index.column());
    if (f < 0)
        return false;
    if (data(index, Qt::EditRole) == v)
        return true; // nothing changed, nothing to store
    const QString field = m_fields[f];
    if (!m_writer(index.row(), field, v))
        return false;
    setValue(index.row(), field, v);
    return true;
}
