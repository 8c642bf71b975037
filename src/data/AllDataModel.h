#pragma once
// Every participant of the current data file (qryAllData's rows, in its
// order) with the advanced grid's columns, editable in place. Edits of a
// row wait until writePending() writes them to MBTI by the row's PartID
// (the window does so when the current row changes, when the grid loses
// the focus and when the window closes).
//
// Only the row keys are read at load; the rows themselves are read in
// blocks as the view asks for them, so a file of any size opens at once.
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

class QSqlDatabase;

class AllDataModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind {
        Key,       // PartID: shown, never edited
        GroupKey,  // GroupID: only to the number of an existing group
        Number,    // whole numbers (scores, inconsistency values, points)
        Date,      // ISO text yyyy-MM-dd, shown and typed as month/day/year (DateText)
        Text,
        YesNo,     // 0/1, a tick box
        GroupYesNo // Groups.PrintMe of the person's group: shown only
    };
    struct Column {
        QString heading;
        QString field; // the MBTI column (Groups.PrintMe: "PrintMe" of Groups)
        Kind kind;
    };
    // The grid's columns, in order.
    static const QList<Column>& columns();
    static bool editable(Kind k) { return k != Kind::Key && k != Kind::GroupYesNo; }

    // `connectionName`: an open Database::Connection that outlives the model.
    explicit AllDataModel(const QString& connectionName, QObject* parent = nullptr);

    // Reads the row keys (qryAllData's order) and the groups' ticks. Empty
    // text on success, otherwise what went wrong.
    QString load();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A value the column cannot hold is refused (refused() tells why) and
    // the cell keeps its value. An edit in another row than the one with
    // pending edits writes those first.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    qint64 partIdOf(int row) const { return row >= 0 && row < int(m_keys.size()) ? m_keys[size_t(row)] : -1; }
    // The row whose edits wait to be written, or -1.
    int pendingRow() const { return m_pendingRow; }
    // Writes the waiting edits. Empty text when written (or nothing
    // waited); otherwise what the user is told: the edits are dropped and
    // the row shows what the file holds.
    QString writePending();

signals:
    // A value was refused, or edits could not be written: the text for the
    // user.
    void refused(const QString& message);

private:
    using Row = std::vector<QVariant>; // by field index
    const Row* rowAt(int row) const;
    QVariant stored(int row, int column) const;
    QVariant current(int row, int column) const;
    // The value to store for `typed` in `column`; false when the column
    // can't hold it (*why tells the user).
    bool convert(int column, const QVariant& typed, QVariant* out, QString* why) const;
    QSqlDatabase db() const;
    bool groupExists(qint64 groupId) const;

    QString m_connection;
    std::vector<qint64> m_keys;
    QHash<qint64, QVariant> m_groupTicks; // GroupID -> Groups.PrintMe
    QStringList m_fields;                 // the MBTI columns read
    std::vector<int> m_fieldOfColumn;     // column -> field index (-1: none)
    int m_groupField = -1;
    // Rows read so far, by block of kBlock rows; the oldest blocks are let go.
    mutable QHash<int, std::vector<Row>> m_blocks;
    mutable QList<int> m_blockOrder;
    int m_pendingRow = -1;
    QHash<int, QVariant> m_pending; // field index -> value to write
};
