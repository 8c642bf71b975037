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
// columns and the function that stores an edit (setEditable, or
// setEditableByRow to store a row's edits together): edits go to the base
// table by key, never through a view. A grid shows the dates of a date
// column (Schema::isDateColumn) as DateText shows them.
#include "data/HeldRows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <vector>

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
    // Stores the changed values of a row together (field -> new value);
    // false when they were not stored.
    using RowWriter = std::function<bool(int row, const QVariantMap& changes)>;

    explicit Recordset(QObject* parent = nullptr);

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
    // Reads rows as they are needed, `pageSize` at a time, instead of all
    // at once: requery() counts the rows and reads the first page; a row
    // asked for later (by a grid that scrolls, value(), field()) reads its
    // page then. For long read-only lists. 0 reads everything at once.
    void setPageSize(int pageSize) { m_pageSize = pageSize; }
    // Reads rows as they are needed, like setPageSize, but by key: requery()
    // reads the values of the key column `keyField` alone, in the query's
    // order, and a page is read by its keys from the query's rows without
    // any order (Schema::rowsOf), so that a page anywhere in a list of any
    // length costs the same. Needs setFields (the key among them); the key
    // is a whole number (PartID). For the lists of every person.
    void setLazyKey(const QString& keyField) { m_lazyKey = keyField; }
    // A list read by key also reads this column with the keys, so that a
    // search through it (findPrefix) reads nothing more. A column of MBTI
    // in qryAllData; ignored otherwise.
    void setKeptField(const QString& field) { m_keptField = field; }
    // Reads every row not read yet, in one pass (a search through the
    // whole list calls this first). False when the list could not be read.
    bool fetchAll() const;

    // Reads the rows afresh; the first row becomes current (none when the
    // list is empty). On failure the list is empty and error() says why.
    bool requery();
    QString error() const { return m_error; }

    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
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
    void moveFirst() { setCurrentRow(m_rows.empty() ? -1 : 0); }
    // A value of the current row.
    QVariant field(const QString& name) const { return value(m_current, name); }
    // The first row whose `field` equals `v`, or -1.
    int findRow(const QString& field, const QVariant& v) const;
    // The first row, in list order, whose `field` begins with `text`
    // (literally, letter case not counting); an empty column never matches,
    // an empty text matches any other. A list read by key does not read its
    // rows for this: the database names the rows that may match, and only
    // those are tested. -1 when no row matches.
    int findPrefix(const QString& field, const QString& text) const;

    // Rows held only here until their window stores them (a group being
    // added); appendRow gives the new row's index.
    int appendRow(const QVariantMap& values);
    void removeRowAt(int row);

    // Lets a grid edit the named columns; each edit goes to `writer`.
    void setEditable(const QStringList& fields, Writer writer);
    // Lets a grid edit the named columns, a row at a time: what is typed
    // into a row is held (and shown) until the row is finished, then its
    // changes go to `writer` together. A row is finished by commitRow() and
    // before another row becomes current; while its changes can't be
    // stored, that row stays current. requery() drops them.
    void setEditableByRow(const QStringList& fields, RowWriter writer);
    // The row whose edits are held, or -1.
    int editedRow() const { return m_editedRow; }
    // Stores the held edits; true when they are stored, or none are held.
    // When they can't be stored they stay held, and shown as typed.
    bool commitRow();
    // A Yes/No column shown as a tick box: a click stores the new value at
    // once through `writer` (1 ticked, 0 not); when it cannot be stored the
    // tick keeps the stored value.
    void setTickField(const QString& field, Writer writer);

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
    bool isTickColumn(int column) const;
    QString selectSql() const;
    // A paged list's SELECT of its rows, or of their count.
    QString pagedSql(bool count, bool reversed = false) const;
    // Whether a page can be read from the end of the list (its order is
    // known and can be turned round).
    bool canReadBackwards() const;
    // Reads the rows [first, first + n) of a paged list (all rows from
    // `first` when n < 0) into the held rows.
    bool readRows(int first, int n) const;
    // The same for a list read by key.
    bool readRowsByKey(int first, int n) const;
    int pageSize() const { return m_pageSize > 0 ? m_pageSize : 256; }
    // Forgets the held edits (the values stay as they are).
    void dropEdits();
    // The held row, read first when it has not been.
    const QVariantList* heldRow(int row) const;

    QList<Column> m_columns;
    QString m_query;
    QString m_where;
    QVariantList m_values;
    QString m_tickField;
    Writer m_tickWriter;
    QStringList m_select;
    QString m_error;
    // Rows of a paged list are read on demand, from const readers too.
    mutable QStringList m_fields;
    mutable HeldRows m_rows;
    int m_pageSize = 0;
    QString m_lazyKey;
    std::vector<qint64> m_keys; // by key: every row's key, in order
    QString m_keptField;
    std::vector<QString> m_kept; // by key: the kept column of every row read with the keys
    int m_current = -1;
    QStringList m_editable;
    Writer m_writer;
    RowWriter m_rowWriter;
    int m_editedRow = -1;
    QVariantMap m_editedBefore; // field -> its value before the held edits
};
