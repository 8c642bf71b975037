#pragma once
// The list behind a grid: the rows of a saved query of the current
// database, held in memory, with a current row, as the data controls of
// the windows hold them. A grid (DataGrid) shows the rows and follows the
// current row both ways, so whatever moves the current row (the user, a
// find dialog) is what the grid shows.
//
//   Recordset rs;
//   rs.setRecordSource(QStringLiteral("qryCompanyGroup"));
//   rs.setColumns({{"CompanyGroup", "Company/Organization and Group"}, {"Form", "Form"}});
//   if (!rs.requery()) Ui::message(rs.error());
//   int id = rs.field("GroupID").toInt();
//
// Reading opens the database for the read only (Database::open) and keeps
// no connection. The list is read-only unless a window names editable
// columns and the function that stores an edit (setEditable): edits go to
// the base table by key, never through a view.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

namespace Database {
class Connection;
}

class Recordset : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;   // the query's column
        QString heading; // the grid's column heading
    };
    // Stores one edited value of a row; false when it was not stored (the
    // list then keeps the old value).
    using Writer = std::function<bool(int row, const QString& field, const QVariant& value)>;

    explicit Recordset(QObject* parent = nullptr);
    ~Recordset() override;

    // For a list of every person: requery() reads only the values of the
    // key column `keyField` in the query's order, and rows are read in
    // blocks by key as they are asked for (the query's rows without an
    // order, Schema::SavedQuery::rowsSql), so that a list of any length
    // opens at once. Needs setFields; the list keeps one connection to the
    // database while it has rows. Rows can't be appended or removed.
    void setLazyKey(const QString& keyField);
    bool isLazy() const { return !m_lazyKey.isEmpty(); }

    // The columns a grid shows, in order. Every column of the query stays
    // readable by value()/field().
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_columns; }
    // The record source: a saved query (Schema::savedQueries), optionally
    // filtered by a fixed condition of the caller's code with ? placeholders
    // and the values for them.
    void setRecordSource(const QString& query, const QString& where = {}, const QVariantList& values = {});
    // Reads only these columns of the query (every column when empty), for
    // a wide query of which a window needs a few.
    void setFields(const QStringList& fields) { m_select = fields; }

    // Reads the rows afresh; the first row becomes current (none when the
    // list is empty). On failure the list is empty and error() says why.
    bool requery();
    QString error() const { return m_error; }

    int count() const { return static_cast<int>(isLazy() ? m_keys.size() : m_rows.size()); }
    bool isEmpty() const { return count() == 0; }
    // Every row's value of one column, in row order (one read for a lazy
    // list, however long).
    QVariantList columnValues(const QString& field) const;
    // The index of a query column, names matched without regard to case; -1
    // when there is none.
    int fieldIndex(const QString& name) const;
    QStringList fieldNames() const { return m_fields; }
    // A value of a row (invalid for a row or column that does not exist).
    QVariant value(int row, const QString& field) const;
    // Changes a held value without storing it anywhere.
    void setValue(int row, const QString& field, const QVariant& v);

    // The current row, -1 when there is none.
    int currentRow() const { return m_current; }
    // Makes `row` current (-1 for none; a row outside the list counts as
    // none).
    void setCurrentRow(int row);
    void moveFirst() { setCurrentRow(isEmpty() ? -1 : 0); }
    // A value of the current row.
    QVariant field(const QString& name) const { return value(m_current, name); }
    // The first row whose `field` equals `v`, or -1.
    int findRow(const QString& field, const QVariant& v) const;

    // Rows held only here until their window stores them (a group being
    // added); appendRow gives the new row's index.
    int appendRow(const QVariantMap& values);
    void removeRowAt(int row);

    // Lets a grid edit the named columns; each edit goes to `writer`.
    void setEditable(const QStringList& fields, Writer writer);

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);

private:
    int columnField(int column) const;
    bool requeryLazy(QString* error);
    // The held row (a lazy list reads its block first); null outside.
    const QVariantList* rowAt(int row) const;

    QList<Column> m_columns;
    QString m_query;
    QString m_where;
    QVariantList m_values;
    QStringList m_select;
    QString m_error;
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    int m_current = -1;
    QStringList m_editable;
    Writer m_writer;

    // Lazy lists.
    QString m_lazyKey;
    std::vector<QVariant> m_keys;
    std::unique_ptr<Database::Connection> m_conn;
    mutable QHash<int, std::vector<QVariantList>> m_blocks; // block -> rows
    mutable QList<int> m_blockOrder;                        // oldest first
};
