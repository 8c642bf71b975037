#include "data/Recordset.h"

#include "data/Database.h"
#include "data/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

Recordset::Recordset(QObject* parent)
    : QAbstractTableModel(parent)
{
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
    if (row < 0 || row >= count() || f < 0)
        return {};
    return m_rows[static_cast<size_t>(row)].value(f);
}

void Recordset::setValue(int row, const QString& field, const QVariant& v)
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= count() || f < 0)
        return;
    m_rows[static_cast<size_t>(row)][f] = v;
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
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    for (int r = 0; r < count(); ++r)
        if (m_rows[static_cast<size_t>(r)].value(f) == v)
            return r;
    return -1;
}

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
    m_rows.push_back(row);
    endInsertRows();
    return at;
}

void Recordset::removeRowAt(int row)
{
    if (row < 0 || row >= count())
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
    if (f < 0 || index.row() >= count())
        return {};
    const QVariant& v = m_rows[static_cast<size_t>(index.row())].at(f);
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
