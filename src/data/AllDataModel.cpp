/*
 * Presents every participant as a table whose rows are read lazily from MBTI by PartID. load()
 * reads only the ordered keys and the group ticks. rowAt() then reads blocks of 256 rows on demand
 * into a bounded cache, and stored() and current() lay the one row of waiting edits over that
 * cache. setData() checks each value through convert() and keeps the edits of a single row in
 * m_pending, writing the earlier row first when another row is edited. writePending() sends those
 * edits in one call and updates the cache only on success.
 */
#include "data/AllDataModel.h"

#include "data/Database.h"
#include "data/DateText.h"
#include "data/GroupMembers.h"
#include "data/Schema.h"

#include <QColor>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

// Rows per block: row r lives in block r / 256 at slot r % 256, so row 600 is slot 88 of block 2.
constexpr int kBlock = 256;
// At most this many blocks stay cached, which bounds the cache at 16384 rows; the block read
// earliest is evicted, however recently it was viewed.
constexpr int kMaxBlocks = 64;

using Kind = AllDataModel::Kind;

} // namespace

const QList<AllDataModel::Column>& AllDataModel::columns()
{
    // Built once on first call and shared by every model: 52 columns, with the first and last name
    // at positions 3 and 4, which writePending() relies on for its message.
    static const QList<Column> c = [] {
        QList<Column> l = {
            {QStringLiteral("ID"), QStringLiteral("PartID"), Kind::Key},
            {QStringLiteral("Group ID"), QStringLiteral("GroupID"), Kind::GroupKey},
            {QStringLiteral("ID"), QStringLiteral("PartID"), Kind::Key},
            {QStringLiteral("First Name"), QStringLiteral("FIRST_NAME"), Kind::Text},
            {QStringLiteral("Last Name"), QStringLiteral("LAST_NAME"), Kind::Text},
        };
        // Per scale, the letter column, its score and its inconsistency value, e.g. EI, EISCORE
        // and EIDISCREP.
        for (const char* s : {"EI", "SN", "TF", "JP"}) {
            const QString scale = QString::fromLatin1(s);
            l << Column{scale, scale, Kind::Text}
              << Column{scale + QStringLiteral(" Score"), scale + QStringLiteral("SCORE"), Kind::Number}
              << Column{scale + QStringLiteral(" Inc."), scale + QStringLiteral("DISCREP"), Kind::Number};
        }
        l << Column{QStringLiteral("Gender"), QStringLiteral("GENDER"), Kind::Text}
          << Column{QStringLiteral("Position"), QStringLiteral("POSITION"), Kind::Text}
          << Column{QStringLiteral("Race"), QStringLiteral("RACE"), Kind::Text}
          << Column{QStringLiteral("Birth Date"), QStringLiteral("BIRTH_DATE"), Kind::Date}
          << Column{QStringLiteral("Date Taken"), QStringLiteral("TAKE_DATE"), Kind::Date}
          << Column{QStringLiteral("Education"), QStringLiteral("EDUCATION"), Kind::Text}
          << Column{QStringLiteral("Notes"), QStringLiteral("NOTES"), Kind::Text};
        // Raw and RawDiscrep for each of the eight poles: ERaw to PRaw, then ERawDiscrep to
        // PRawDiscrep.
        for (const QString& suffix : {QStringLiteral("Raw"), QStringLiteral("RawDiscrep")})
            for (const char* p : {"E", "I", "S", "N", "T", "F", "J", "P"}) {
                const QString name = QString::fromLatin1(p) + suffix;
                l << Column{name, name, Kind::Number};
            }
        // Both PrintMe columns name the field PrintMe, but only the MBTI one is read from MBTI;
        // the Groups one is looked up in m_groupTicks.
        l << Column{QStringLiteral("Form"), QStringLiteral("Form"), Kind::Text}
          << Column{QStringLiteral("Groups.PrintMe"), QStringLiteral("PrintMe"), Kind::GroupYesNo}
          << Column{QStringLiteral("MBTI.PrintMe"), QStringLiteral("PrintMe"), Kind::YesNo};
        for (int i = 1; i <= 9; ++i)
            l << Column{QStringLiteral("Field%1").arg(i), QStringLiteral("Field%1").arg(i), Kind::Text};
        return l;
    }();
    return c;
}

AllDataModel::AllDataModel(const QString& connectionName, QObject* parent)
    : QAbstractTableModel(parent)
    , m_connection(connectionName)
{
    // Gives each distinct field one index, so repeated fields share a slot: both ID columns map to
    // field 0 (PartID), and the Groups tick column maps to -1 because MBTI is not asked for it.
    for (const Column& c : columns()) {
        if (c.kind == Kind::GroupYesNo) {
            m_fieldOfColumn.push_back(-1);
            continue;
        }
        int at = int(m_fields.indexOf(c.field));
        if (at < 0) {
            at = int(m_fields.size());
            m_fields << c.field;
        }
        m_fieldOfColumn.push_back(at);
    }
    // Index of GroupID among the read fields; it finds a row's group for its tick and shows
    // whether a write changes the group.
    m_groupField = int(m_fields.indexOf(QStringLiteral("GroupID")));
}

QSqlDatabase AllDataModel::db() const
{
    // With false the named connection is looked up but not opened, so it must already be open.
    return QSqlDatabase::database(m_connection, false);
}

QString AllDataModel::load()
{
    // Everything cached or waiting belongs to the previous keys; edits still waiting are dropped
    // here without being written.
    beginResetModel();
    m_keys.clear();
    m_groupTicks.clear();
    m_blocks.clear();
    m_blockOrder.clear();
    m_pending.clear();
    m_pendingRow = -1;
    QString err;
    {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        // Only the keys are read here, which fixes the row order and count; the row values come
        // later through rowAt().
        if (q.exec(QStringLiteral("SELECT PartID FROM qryAllData"))) {
            while (q.next())
                m_keys.push_back(q.value(0).toLongLong());
        } else {
            err = q.lastError().text();
        }
    }
    if (err.isEmpty()) {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        // GroupID to PrintMe for every group, for the read-only Groups tick column.
        if (q.exec(QStringLiteral("SELECT GroupID, PrintMe FROM qryCompanyGroup"))) {
            while (q.next())
                m_groupTicks.insert(q.value(0).toLongLong(), q.value(1));
        } else {
            err = q.lastError().text();
        }
    }
    // On either failure the model shows no rows, and the text goes back to the caller.
    if (!err.isEmpty())
        m_keys.clear();
    endResetModel();
    return err;
}

int AllDataModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int AllDataModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

const AllDataModel::Row* AllDataModel::rowAt(int row) const
{
    // Outside the key range the result is nullptr, which stored() turns into an empty value.
    if (row < 0 || row >= int(m_keys.size()))
        return nullptr;
    const int block = row / kBlock;
    auto it = m_blocks.find(block);
    if (it == m_blocks.end()) {
        const int first = block * kBlock;
        // The last block may be short: with 700 keys, block 2 starts at 512 and holds 188 rows.
        const int count = std::min(kBlock, int(m_keys.size()) - first);
        // Every row starts with null values, so a key the query doesn't return shows as empty
        // cells.
        std::vector<Row> rows(size_t(count), Row(size_t(m_fields.size())));
        QStringList cols, marks;
        for (const QString& f : m_fields)
            cols << Schema::quoted(f);
        for (int i = 0; i < count; ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(db());
        q.setForwardOnly(true);
        // One query per block binds that block's keys; each field name is quoted, and the table is
        // taken from the schema Database::kDataSchema.
        q.prepare(QStringLiteral("SELECT PartID, %1 FROM %2.MBTI WHERE PartID IN (%3)")
                      .arg(cols.join(QStringLiteral(", ")), Database::kDataSchema, marks.join(QStringLiteral(", "))));
        // Maps each key to its slot, since the IN query gives its rows in no set order.
        QHash<qint64, int> where;
        for (int i = 0; i < count; ++i) {
            q.addBindValue(m_keys[size_t(first + i)]);
            where.insert(m_keys[size_t(first + i)], i);
        }
        // A row that can't be read shows empty; an edit of it then fails
        // with a message.
        if (q.exec()) {
            while (q.next()) {
                // A result whose key is not among this block's keys is skipped.
                const auto w = where.constFind(q.value(0).toLongLong());
                if (w == where.constEnd())
                    continue;
                Row& r = rows[size_t(*w)];
                for (int f = 0; f < int(m_fields.size()); ++f)
                    r[size_t(f)] = q.value(f + 1);
            }
        }
        // The oldest loaded block is evicted before the new one is added, so m_blocks and
        // m_blockOrder stay the same size.
        if (m_blockOrder.size() >= kMaxBlocks)
            m_blocks.remove(m_blockOrder.takeFirst());
        m_blockOrder << block;
        it = m_blocks.insert(block, std::move(rows));
    }
    return &(*it)[size_t(row % kBlock)];
}

QVariant AllDataModel::stored(int row, int column) const
{
    const Row* r = rowAt(row);
    if (!r)
        return {};
    const Column& c = columns()[column];
    if (c.kind == Kind::GroupYesNo) {
        // When the row's GroupID has been edited but not yet written, the tick follows the new
        // group instead of the stored one.
        const bool moved = row == m_pendingRow && m_pending.contains(m_groupField);
        return m_groupTicks.value((moved ? m_pending.value(m_groupField) : (*r)[size_t(m_groupField)]).toLongLong());
    }
    // The value as last read or written, ignoring waiting edits; current() adds those.
    return (*r)[size_t(m_fieldOfColumn[size_t(column)])];
}

QVariant AllDataModel::current(int row, int column) const
{
    const int f = m_fieldOfColumn[size_t(column)];
    // A waiting edit wins over the cached value for its field, and so for every column on that
    // field.
    if (row == m_pendingRow && f >= 0 && m_pending.contains(f))
        return m_pending.value(f);
    return stored(row, column);
}

QVariant AllDataModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Kind k = columns()[index.column()].kind;
    // Tick columns show no text; their value comes only through CheckStateRole.
    const bool tick = k == Kind::YesNo || k == Kind::GroupYesNo;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (tick)
            return {};
        const QVariant v = current(index.row(), index.column());
        if (v.isNull())
            return role == Qt::EditRole ? QVariant(QString()) : QVariant();
        if (k == Kind::Number || k == Kind::Key || k == Kind::GroupKey) {
            bool ok = false;
            // Numbers are shown through a whole-number conversion, so the stored text 0042 shows
            // as 42; a value that doesn't convert shows as stored.
            const qlonglong n = v.toLongLong(&ok);
            return ok ? QVariant(QString::number(n)) : QVariant(v.toString());
        }
        // A date is shown, and edited, as data entry shows it.
        if (k == Kind::Date)
            return DateText::showStored(v);
        return v.toString();
    }
    case Qt::CheckStateRole:
        if (tick)
            return Database::yes(current(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        // The columns that can't be changed here look so.
        if (!editable(k))
            return QColor(236, 236, 236);
        return {};
    case Qt::TextAlignmentRole:
        if (k == Kind::Number || k == Kind::Key || k == Kind::GroupKey)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant AllDataModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return section >= 0 && section < columns().size() ? columns()[section].heading : QString();
    // Vertical headers number the rows from 1.
    return section + 1;
}

Qt::ItemFlags AllDataModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Kind k = columns()[index.column()].kind;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!editable(k))
        return f;
    // Only the MBTI tick column toggles through a check box; every other editable column opens an
    // editor.
    return k == Kind::YesNo ? f | Qt::ItemIsUserCheckable : f | Qt::ItemIsEditable;
}

bool AllDataModel::groupExists(qint64 groupId) const
{
    // Asked of the file, not of the list read at load: it is what the
    // person will point at.
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT 1 FROM %1.Groups WHERE GroupID = ?").arg(Database::kDataSchema));
    q.addBindValue(groupId);
    // True only when the query runs and finds a row; a failed query counts as no such group.
    return q.exec() && q.next();
}

bool AllDataModel::convert(int column, const QVariant& typed, QVariant* out, QString* why) const
{
    const Column& c = columns()[column];
    // The checks use the trimmed text, but Text columns store the untrimmed original.
    const QString text = typed.toString().trimmed();
    switch (c.kind) {
    case Kind::Number: {
        if (text.isEmpty()) {
            *out = QVariant();
            return true;
        }
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (ok) {
            *out = n;
            return true;
        }
        const double d = text.toDouble(&ok);
        // Takes a number whose fractional part is zero, so 12.0 becomes 12 while 12.5 is refused;
        // the 9e15 limit keeps d below 2^53, where every whole number is exact in a double.
        if (ok && d == double(qlonglong(d)) && std::abs(d) < 9e15) {
            *out = qlonglong(d);
            return true;
        }
        *why = QStringLiteral("\"%1\" can't be stored under \"%2\": that column holds whole numbers only.")
                   .arg(typed.toString(), c.heading);
        return false;
    }
    case Kind::Date: {
        if (text.isEmpty()) {
            *out = QVariant();
            return true;
        }
        // What the cell shows (month/day/year), or year-month-day.
        const QDate d = DateText::read(text);
        if (d.isValid()) {
            *out = d.toString(Qt::ISODate);
            return true;
        }
        *why = QStringLiteral("\"%1\" can't be stored under \"%2\": that column holds dates, written as "
                              "month/day/year (for example 05/31/1970).")
                   .arg(typed.toString(), c.heading);
        return false;
    }
    case Kind::YesNo:
        *out = Database::yes(typed) ? 1 : 0;
        return true;
    case Kind::Text:
        *out = typed.toString();
        return true;
    case Kind::GroupKey: {
        // A person in no group would vanish from every window: only the
        // number of a group of the file is taken.
        bool ok = false;
        // Empty or non-numeric text fails here, so a group number can't be cleared.
        const qlonglong n = text.toLongLong(&ok);
        if (ok && groupExists(n)) {
            *out = n;
            return true;
        }
        *why = QStringLiteral("\"%1\" can't be stored under \"%2\": there is no group with that number.")
                   .arg(typed.toString(), c.heading);
        return false;
    }
    // setData() refuses these columns before calling here, so this message serves only a direct
    // call.
    case Kind::Key:
    case Kind::GroupYesNo:
        break;
    }
    *why = QStringLiteral("\"%1\" can't be changed here.").arg(c.heading);
    return false;
}

bool AllDataModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= int(m_keys.size()))
        return false;
    const int column = index.column();
    const Kind k = columns()[column].kind;
    if (!editable(k))
        return false;
    // Tick columns change only through CheckStateRole and every other column only through other
    // roles; a mismatched role is ignored without a message.
    if ((k == Kind::YesNo) != (role == Qt::CheckStateRole))
        return false;
    // A check state becomes 1 for Qt::Checked and 0 otherwise before conversion.
    const QVariant typed = role == Qt::CheckStateRole
        ? QVariant(value.toInt() == Qt::Checked ? 1 : 0)
        : value;
    QVariant v;
    QString why;
    if (!convert(column, typed, &v, &why)) {
        emit refused(why);
        return false;
    }
    const QVariant now = current(index.row(), column);
    // The values are compared as text, so a cached 5 and a typed 5 count as the same; an unchanged
    // value returns true without marking the row as waiting.
    const bool same = (now.isNull() && v.isNull())
        || (!now.isNull() && !v.isNull() && now.toString() == v.toString());
    if (same)
        return true;
    // Only one row may hold waiting edits, so editing another row writes the earlier one first; if
    // that write fails the user is told, and the new edit is still taken.
    if (m_pendingRow >= 0 && m_pendingRow != index.row()) {
        const QString e = writePending();
        if (!e.isEmpty())
            emit refused(e);
    }
    m_pendingRow = index.row();
    // A second edit of the same field replaces the first.
    m_pending.insert(m_fieldOfColumn[size_t(column)], v);
    // Both ID columns show one field; a changed field shows in every
    // column on it.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

QString AllDataModel::writePending()
{
    if (m_pendingRow < 0)
        return {};
    const int row = m_pendingRow;
    // Keyed by field name, as the write functions take them.
    QVariantMap values;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        values.insert(m_fields[it.key()], it.value());
    // The edits are taken out before the write, so a failed write drops them instead of leaving
    // the row waiting.
    const QHash<int, QVariant> written = m_pending;
    m_pending.clear();
    m_pendingRow = -1;
    QString err;
    const qint64 key = m_keys[size_t(row)];
    // A new group number is checked again in the transaction of the write:
    // the group may have been deleted, or moved to another data file,
    // since it was typed.
    const QVariant group = m_groupField >= 0 ? written.value(m_groupField) : QVariant();
    // A changed GroupID sends all the row's edits through GroupMembers::writeIntoGroup; otherwise
    // they update MBTI by the row's PartID.
    const bool ok = group.isValid() ? GroupMembers::writeIntoGroup(db(), key, group.toInt(), values, &err)
                                    : Database::updateByKey(db(), QStringLiteral("MBTI"), key, values, &err);
    if (ok) {
        // On success the cached row takes the written values if its block is still held; an
        // evicted block is read again when next needed.
        const auto it = m_blocks.find(row / kBlock);
        if (it != m_blocks.end()) {
            Row& r = (*it)[size_t(row % kBlock)];
            for (auto w = written.cbegin(); w != written.cend(); ++w)
                r[size_t(w.key())] = w.value();
        }
    }
    // Emitted on failure too, so the view redraws the row from the unchanged cache and stops
    // showing the dropped edits.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    if (ok)
        return {};
    // Columns 3 and 4 are the first and last name; when both are empty the message says "this
    // participant".
    const QString name =
        QStringLiteral("%1 %2")
            .arg(stored(row, 3).toString(), stored(row, 4).toString())
            .trimmed();
    return QStringLiteral("The changes to %1 (ID %2) could not be saved: %3\n\nThe row shows what the data file "
                          "holds.")
        .arg(name.isEmpty() ? QStringLiteral("this participant") : name)
        .arg(m_keys[size_t(row)])
        .arg(err);
}
