#pragma once
// The data entry window's record layer: the people of one group, the row
// the window stands on, a pending new row, and one edit buffer.
//
// - Rows: the group's saved people in the stable order of the saved query
//   (the keys are read once; a row's columns are read when it becomes
//   current). The group number is bound, so only that group's people are
//   ever shown or written. Another copy of the program may delete people or
//   move them away meanwhile: a move that meets such a person, on the row
//   it comes to or the one it leaves, reads the keys again, and reread()
//   does so at once.
// - Current row: an index into the saved rows, or none (an empty group).
// - Pending new row (addNew): a row that is not in the file yet. The saved
//   row that was current stays remembered; moving off the pending row drops
//   it and moves relative to that row.
// - Buffer: one value per column (QVariant; null = no value). It holds the
//   current row's stored values after every move or reread; setValue
//   changes it and tells every listener, so boxes bound to one column show
//   one value. update() writes what differs from the stored row.
//
// Writes go through the data layer by key with bound values. Every failing
// operation returns false with the reason in words; nothing is written then.
#include "data/Database.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class RecordSet : public QObject {
    Q_OBJECT
public:
    explicit RecordSet(QObject* parent = nullptr);
    ~RecordSet() override;

    // Opens the current database and reads the group's rows; the first row
    // is current. On failure the set holds no rows and is not open.
    bool open(int groupId, QString* error = nullptr);
    void close();
    bool isOpen() const { return m_connection.isOpen(); }
    int groupId() const { return m_groupId; }

    // The number of saved rows; a pending new row does not count.
    int recordCount() const { return static_cast<int>(m_keys.size()); }
    // Index of the current saved row (-1 when there is none). While a new
    // row is pending, the row that was current before addNew.
    int position() const { return m_pos; }
    bool hasCurrent() const { return m_pos >= 0; }
    // A new row is pending (started by addNew, not yet written).
    bool isAdding() const { return m_adding; }
    // The key of the current saved row (0 when none).
    qint64 currentKey() const;

    // Moves. Each drops a pending new row; they return whether another row
    // became current (false at either end, or with no rows). A person no
    // longer in the group (deleted, or moved away, by another copy of the
    // program) is passed over: the keys are read again, and the move goes
    // on to the nearest person still in the group, in its direction (Last
    // and Previous backwards), or the other way when there is none; also
    // when the person it leaves is no longer in the group, so that the
    // count is the group's as stored. Such a move returns true.
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();

    // The stored value of a column of the current row (null when none, and
    // for a pending new row).
    QVariant stored(const QString& column) const;
    // The buffer.
    QVariant value(const QString& column) const;
    void setValue(const QString& column, const QVariant& v);
    // Columns whose buffer value differs from the stored one.
    QStringList changedColumns() const;

    // Starts a pending new row with an empty buffer (a row already pending
    // is dropped).
    void addNew();
    // Writes the buffer: a pending new row is inserted into the group (it
    // becomes the last row and current); the current row is updated by key,
    // in the columns whose buffer value differs from the stored one (only
    // what was changed). Afterwards the buffer holds the values as stored.
    // An edit is refused as deleteCurrent is when the person is no longer in
    // the group, and when a column it changes was changed in the file since
    // the set read it (another copy of the program wrote it), to other than
    // the buffer holds: then nothing is written, *changed (when given) names
    // those entries (changedEntries), the buffer keeps its values, and the
    // set takes those columns' stored values as read, so that update()
    // again writes the buffer over them.
    bool update(QString* error = nullptr, QStringList* changed = nullptr);
    // Removes the current saved row from the file and from the set; the row
    // after it (or the new last row) becomes current. Refused as update() is
    // when the person is no longer in the group (GroupMembers::refusal), and
    // when their stored row is no longer the one the set read (another copy
    // of the program changed it since): then *changed (when given) names the
    // entries that differ (changedEntries), and the set holds the row as it
    // is stored now, still current.
    bool deleteCurrent(QString* error = nullptr, QStringList* changed = nullptr);
    // Reads the group's rows again: a pending row is dropped, the first row
    // becomes current. False when the file can't be read: the rows and the
    // current one are held as they were read (but a pending row).
    bool refresh(QString* error = nullptr);
    // Reads the group's rows again, keeping the place: a pending row is
    // dropped, and the person current (before addNew) stays current while
    // still in the group; otherwise the next of them still in it, or the
    // previous at the end. The buffer holds the stored values. When the keys
    // can't be read the set keeps them and only reads the row again.
    bool reread(QString* error = nullptr);
    // Why the current saved person is no longer a person of the group, in
    // GroupMembers::refusal's words (deleted, moved with their group to
    // another data file, or moved to another group meanwhile); empty while
    // they are, with no current saved person, and when the file can't tell.
    QString whyGone() const;

    // Several writes as one: after begin(), the writes land in the file
    // only with commit(); rollback() undoes them and the set is as it was
    // at begin() (its rows and current row; a pending new row is dropped).
    bool begin(QString* error = nullptr);
    bool commit(QString* error = nullptr);
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // The names the user knows a person's entries by, in the order they
    // are to be listed: (column, name) of every column the window shows a
    // box for, named as the window names that box.
    using EntryNames = QList<std::pair<QString, QString>>;
    void setEntryNames(const EntryNames& names) { m_entryNames = names; }

    // The entries of a person's row that differ between `held` (read
    // before, by column) and `now` (read again), as the messages name them:
    // by the entry names, in their order; then a column without one by the
    // heading the advanced grid shows, or by a plain word where that heading
    // is a column name ("Answer to item 5", "Spare field 9"), in the order of
    // the file's columns; then a column of a file made elsewhere by its own
    // name. A column one of them lacks counts as empty there.
    QStringList changedEntries(const QHash<QString, QVariant>& held, const QHash<QString, QVariant>& now) const;

    // Two values of a column are the same: both empty (null), or neither and
    // alike as text (7 and "7").
    static bool sameValue(const QVariant& a, const QVariant& b);

signals:
    // The buffer was replaced as a whole (a move, reread, addNew, refresh,
    // update): every bound box shows the buffer again.
    void rowLoaded();
    // One column of the buffer changed through setValue.
    void valueChanged(const QString& column);

private:
    QString columnName(const QString& column) const;
    // Reads the current row into the buffer; false when the person is no
    // longer in the group (the buffer is then empty).
    bool load();
    // `direction`: 1 from the first row on, -1 from the last row back.
    bool moveTo(int index, int direction);
    bool readKeys(QString* error);
    // Reads the keys again and makes current the person current before,
    // when still in the group, or else the nearest of the old order still
    // in it, looking in `direction` first; false (the set as it was) when
    // the keys can't be read. The buffer is not read.
    bool settle(int direction, QString* error = nullptr);
    // Runs `work` as one write: in the running transaction, or in one of its
    // own that takes the write lock first.
    bool inWrite(const std::function<bool()>& work, QString* why);

    Database::Connection m_connection;
    int m_groupId = 0;
    QList<qint64> m_keys;
    int m_pos = -1;
    bool m_adding = false;
    bool m_inTransaction = false;
    QList<qint64> m_keysAtBegin;
    int m_posAtBegin = -1;
    QHash<QString, QVariant> m_stored; // by schema column name
    QHash<QString, QVariant> m_buffer;
    EntryNames m_entryNames;
};
