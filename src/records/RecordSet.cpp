#include "records/RecordSet.h"

#include "data/AllDataModel.h"
#include "data/FileProblem.h"
#include "data/GroupMembers.h"
#include "data/PersonNumbers.h"
#include "data/Schema.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

const QString kPartId = QStringLiteral("PartID");
const QString kGroupId = QStringLiteral("GroupID");

// The name of a column the window shows no box for: the advanced grid's
// heading, or a plain word for what the column holds where that heading is
// only the column's name (or there is none).
QString otherEntryName(const QString& column)
{
    static const QRegularExpression answer(QStringLiteral("^Q0*(\\d+b?)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression spare(QStringLiteral("^Field(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QHash<QString, QString> words = {
        {QStringLiteral("cppscoring"), QStringLiteral("CPP Scoring")},
        {QStringLiteral("printindividual"), QStringLiteral("Chosen for printing")},
        {QStringLiteral("printme"), QStringLiteral("Print mark")},
    };
    if (const auto m = answer.match(column); m.hasMatch())
        return QStringLiteral("Answer to item %1").arg(m.captured(1).toLower());
    if (const auto m = spare.match(column); m.hasMatch())
        return QStringLiteral("Spare field %1").arg(m.captured(1));
    if (const auto it = words.constFind(column.toLower()); it != words.cend())
        return *it;
    for (const AllDataModel::Column& c : AllDataModel::columns())
        if (c.kind != AllDataModel::Kind::GroupYesNo && c.field.compare(column, Qt::CaseInsensitive) == 0)
            return c.heading;
    return column;
}

} // namespace

bool RecordSet::sameValue(const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn;
    return a.toString() == b.toString();
}

RecordSet::RecordSet(QObject* parent)
    : QObject(parent)
{
}

RecordSet::~RecordSet() = default;

QString RecordSet::columnName(const QString& column) const
{
    // The schema's spelling, whatever case the caller wrote ("groupID").
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (const QString& c : Schema::mbtiColumns())
            h.insert(c.toLower(), c);
        return h;
    }();
    return names.value(column.toLower(), column);
}

bool RecordSet::open(int groupId, QString* error)
{
    close();
    m_groupId = groupId;
    m_connection = Database::open();
    if (!m_connection.isOpen()) {
        if (error)
            *error = m_connection.error();
        m_connection.close();
        load();
        return false;
    }
    if (!readKeys(error)) {
        m_connection.close();
        load();
        return false;
    }
    m_pos = m_keys.isEmpty() ? -1 : 0;
    load();
    return true;
}

void RecordSet::close()
{
    // Closing without commit() drops what a transaction wrote.
    if (m_inTransaction)
        m_connection.db().rollback();
    m_inTransaction = false;
    m_connection.close();
    m_keys.clear();
    m_pos = -1;
    m_adding = false;
    m_stored.clear();
    m_buffer.clear();
}

bool RecordSet::readKeys(QString* error)
{
    const auto keys = GroupMembers::keys(m_connection.db(), m_groupId, error);
    if (!keys)
        return false;
    m_keys = *keys;
    return true;
}

qint64 RecordSet::currentKey() const
{
    return m_pos >= 0 && m_pos < m_keys.size() ? m_keys.at(m_pos) : 0;
}

bool RecordSet::load()
{
    m_stored.clear();
    bool there = true;
    if (!m_adding && m_pos >= 0 && m_connection.isOpen()) {
        const auto rec = GroupMembers::row(m_connection.db(), currentKey(), m_groupId);
        if (rec) {
            there = !rec->isEmpty();
            for (int i = 0; i < rec->count(); ++i)
                m_stored.insert(columnName(rec->fieldName(i)), rec->value(i));
        }
    }
    m_buffer = m_stored;
    emit rowLoaded();
    return there;
}

bool RecordSet::moveTo(int index, int direction)
{
    const bool wasAdding = m_adding;
    m_adding = false;
    if (m_keys.isEmpty() || index < 0 || index >= m_keys.size() || (index == m_pos && !wasAdding)) {
        if (wasAdding)
            load();
        return false;
    }
    const bool leaving = !wasAdding && hasCurrent();
    const qint64 left = currentKey();
    m_pos = index;
    const bool there = load();
    // Someone another copy of the program deleted or moved away is not
    // stepped through, nor counted.
    const auto leftGone = [&] {
        const std::optional<bool> in = GroupMembers::inGroup(m_connection.db(), left, m_groupId);
        return in && !*in;
    };
    if ((!there || (leaving && leftGone())) && settle(direction) && !there)
        load();
    return true;
}

bool RecordSet::moveFirst() { return moveTo(0, 1); }
bool RecordSet::moveLast() { return moveTo(static_cast<int>(m_keys.size()) - 1, -1); }
bool RecordSet::moveNext() { return moveTo(m_pos + 1, 1); }
bool RecordSet::movePrevious() { return moveTo(m_pos - 1, -1); }

bool RecordSet::settle(int direction, QString* error)
{
    const QList<qint64> before = m_keys;
    const int from = m_pos;
    if (!readKeys(error))
        return false;
    QHash<qint64, int> now;
    for (int i = 0; i < m_keys.size(); ++i)
        now.insert(m_keys.at(i), i);
    // The first person of the old order, from `from` on in steps of `step`,
    // still in the group.
    const auto nearest = [&](int step) {
        for (int i = from; i >= 0 && i < before.size(); i += step)
            if (const auto it = now.constFind(before.at(i)); it != now.cend())
                return *it;
        return -1;
    };
    m_pos = nearest(direction);
    if (m_pos < 0)
        m_pos = nearest(-direction);
    if (m_pos < 0 && !m_keys.isEmpty())
        m_pos = direction < 0 ? static_cast<int>(m_keys.size()) - 1 : 0;
    return true;
}

QVariant RecordSet::stored(const QString& column) const
{
    return m_stored.value(columnName(column));
}

QVariant RecordSet::value(const QString& column) const
{
    return m_buffer.value(columnName(column));
}

void RecordSet::setValue(const QString& column, const QVariant& v)
{
    const QString c = columnName(column);
    const auto it = m_buffer.constFind(c);
    const QVariant old = it == m_buffer.constEnd() ? QVariant() : *it;
    if (it != m_buffer.constEnd() && sameValue(old, v) && old.typeId() == v.typeId())
        return;
    m_buffer.insert(c, v);
    emit valueChanged(c);
}

QStringList RecordSet::changedColumns() const
{
    QStringList out;
    for (auto it = m_buffer.cbegin(); it != m_buffer.cend(); ++it)
        if (!sameValue(it.value(), m_stored.value(it.key())))
            out << it.key();
    out.sort();
    return out;
}

void RecordSet::addNew()
{
    m_adding = true;
    load();
}

bool RecordSet::update(QString* error, QStringList* changed)
{
    if (changed)
        changed->clear();
    if (!m_connection.isOpen()) {
        if (error)
            *error = QStringLiteral("The data file is not open.");
        return false;
    }
    if (!m_adding && !hasCurrent()) {
        if (error)
            *error = QStringLiteral("There is no person to save.");
        return false;
    }
    const QSqlDatabase db = m_connection.db();
    std::optional<qint64> added;
    QString why;
    QHash<QString, QVariant> held, theirs;
    QStringList differ;
    // The group, and for an edit the person in it, is asked for in the
    // transaction of the write: another copy of the program may have
    // deleted it, or moved it to another data file, since it was read.
    const auto write = [&] {
        why = GroupMembers::refusal(db, m_groupId, m_adding ? 0 : currentKey());
        if (!why.isEmpty())
            return false;
        QVariantMap values;
        if (m_adding) {
            for (auto it = m_buffer.cbegin(); it != m_buffer.cend(); ++it)
                if (!it.value().isNull() && it.key() != kPartId && it.key() != kGroupId)
                    values.insert(it.key(), it.value());
            // The window's group, whatever the buffer says, and the number
            // the program gives where the file gives none of its own.
            values.insert(kGroupId, m_groupId);
            const std::optional<qint64> number = PersonNumbers::handOut(db, Database::kDataSchema, 1, &why);
            if (!number)
                return false;
            if (*number != 0)
                values.insert(kPartId, *number);
            added = Database::insertRow(db, QStringLiteral("MBTI"), values, &why);
            return added.has_value();
        }
        for (const QString& c : changedColumns())
            if (c != kPartId && c != kGroupId)
                values.insert(c, m_buffer.value(c));
        // An entry another copy of the program changed since the set read
        // it is not written over unseen: the user is told first. Asked after
        // the write lock is taken, so the row can't change again before the
        // write. Entries only they changed are not written at all.
        const auto now = GroupMembers::row(db, currentKey(), m_groupId, &why);
        if (!now)
            return false;
        for (int i = 0; i < now->count(); ++i) {
            const QString c = columnName(now->fieldName(i));
            if (values.contains(c) && !sameValue(now->value(i), m_stored.value(c))
                && !sameValue(now->value(i), m_buffer.value(c))) {
                held.insert(c, m_stored.value(c));
                theirs.insert(c, now->value(i));
            }
        }
        differ = changedEntries(held, theirs);
        if (!differ.isEmpty()) {
            why = QStringLiteral("These entries were changed meanwhile: %1.").arg(differ.join(QStringLiteral(", ")));
            return false;
        }
        return Database::updateByKey(db, QStringLiteral("MBTI"), currentKey(), values, &why);
    };
    if (!inWrite(write, &why)) {
        if (error)
            *error = why;
        if (!differ.isEmpty()) {
            if (changed)
                *changed = differ;
            // What they stored is what the set has read now; the buffer
            // keeps what was typed, so a second update() writes it.
            for (auto it = theirs.cbegin(); it != theirs.cend(); ++it)
                m_stored.insert(it.key(), it.value());
        }
        return false;
    }
    if (m_adding) {
        m_keys.append(*added);
        m_pos = static_cast<int>(m_keys.size()) - 1;
        m_adding = false;
    }
    load();
    return true;
}

QStringList RecordSet::changedEntries(const QHash<QString, QVariant>& held, const QHash<QString, QVariant>& now) const
{
    // By column, without regard to case: a file made elsewhere may spell
    // its columns its own way.
    QHash<QString, QString> changed; // lower case -> the column's name
    const auto compare = [&](const QHash<QString, QVariant>& a, const QHash<QString, QVariant>& b) {
        QHash<QString, QVariant> other;
        for (auto it = b.cbegin(); it != b.cend(); ++it)
            other.insert(it.key().toLower(), it.value());
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (!sameValue(it.value(), other.value(it.key().toLower())))
                changed.insert(it.key().toLower(), it.key());
    };
    compare(held, now);
    compare(now, held);
    QStringList out;
    const auto take = [&](const QString& column, const QString& name) {
        if (changed.remove(column.toLower()) > 0)
            out << name;
    };
    for (const auto& [column, name] : m_entryNames)
        take(column, name);
    for (const QString& c : Schema::mbtiColumns())
        take(c, otherEntryName(c));
    QStringList rest = changed.values();
    rest.sort(Qt::CaseInsensitive);
    return out + rest;
}

bool RecordSet::deleteCurrent(QString* error, QStringList* changed)
{
    if (changed)
        changed->clear();
    if (!m_connection.isOpen() || m_adding || !hasCurrent()) {
        if (error)
            *error = QStringLiteral("There is no saved person to delete.");
        return false;
    }
    const QSqlDatabase db = m_connection.db();
    const qint64 key = currentKey();
    QString why;
    // Checked as a save is: a person another copy of the program moved to
    // another group (or deleted) since it was read is not deleted from
    // there; a number the program gave stays used.
    // Nor is a person whose row another copy changed since it was read: the
    // user would delete someone they have not seen. Asked after the write
    // lock is taken, so the row can't change again before the delete.
    QStringList differ;
    const auto remove = [&] {
        why = GroupMembers::refusal(db, m_groupId, key);
        if (!why.isEmpty())
            return false;
        const auto now = GroupMembers::row(db, key, m_groupId, &why);
        if (!now)
            return false;
        QHash<QString, QVariant> values;
        for (int i = 0; i < now->count(); ++i)
            values.insert(now->fieldName(i), now->value(i));
        differ = changedEntries(m_stored, values);
        if (!differ.isEmpty()) {
            why = QStringLiteral("This person was changed meanwhile: %1.").arg(differ.join(QStringLiteral(", ")));
            return false;
        }
        return Database::deleteByKey(db, QStringLiteral("MBTI"), key, &why)
            && PersonNumbers::keepDeleted(db, Database::kDataSchema, key, &why);
    };
    if (!inWrite(remove, &why)) {
        if (error)
            *error = why;
        if (!differ.isEmpty()) {
            if (changed)
                *changed = differ;
            load();
        }
        return false;
    }
    m_keys.removeAt(m_pos);
    if (m_pos >= m_keys.size())
        m_pos = static_cast<int>(m_keys.size()) - 1;
    load();
    return true;
}

bool RecordSet::inWrite(const std::function<bool()>& work, QString* why)
{
    // Inside begin() the write lock is held already.
    return m_inTransaction ? work() : Database::inWriteTransaction(m_connection.db(), Database::kDataSchema, work, why);
}

bool RecordSet::refresh(QString* error)
{
    const bool wasAdding = m_adding;
    m_adding = false;
    if (!m_connection.isOpen()) {
        if (error)
            *error = QStringLiteral("The data file is not open.");
        m_keys.clear();
        m_pos = -1;
        load();
        return false;
    }
    if (!readKeys(error)) {
        // What can't be read again is held as it was read; only a pending
        // row goes.
        if (wasAdding)
            load();
        return false;
    }
    m_pos = m_keys.isEmpty() ? -1 : 0;
    load();
    return true;
}

bool RecordSet::reread(QString* error)
{
    if (!m_connection.isOpen())
        return refresh(error);
    m_adding = false;
    const bool ok = settle(1, error);
    load();
    return ok;
}

QString RecordSet::whyGone() const
{
    if (m_adding || !hasCurrent() || !m_connection.isOpen())
        return {};
    const QSqlDatabase db = m_connection.db();
    const std::optional<bool> in = GroupMembers::inGroup(db, currentKey(), m_groupId);
    if (!in || *in)
        return {};
    return GroupMembers::refusal(db, m_groupId, currentKey());
}

bool RecordSet::begin(QString* error)
{
    if (!m_connection.isOpen() || m_inTransaction) {
        if (error)
            *error = m_inTransaction ? QStringLiteral("A transaction is already running.")
                                     : QStringLiteral("The data file is not open.");
        return false;
    }
    // The write lock at once, as every write that checks the group takes it.
    if (!Database::beginWriting(m_connection.db(), Database::kDataSchema, error))
        return false;
    m_inTransaction = true;
    m_keysAtBegin = m_keys;
    m_posAtBegin = m_pos;
    return true;
}

bool RecordSet::commit(QString* error)
{
    if (!m_inTransaction) {
        if (error)
            *error = QStringLiteral("No transaction is running.");
        return false;
    }
    QSqlDatabase db = m_connection.db();
    if (!db.commit()) {
        if (error)
            *error = FileProblem::describe(db.lastError(), db);
        return false;
    }
    m_inTransaction = false;
    return true;
}

void RecordSet::rollback()
{
    if (!m_inTransaction)
        return;
    m_connection.db().rollback();
    m_inTransaction = false;
    m_keys = m_keysAtBegin;
    m_pos = m_posAtBegin;
    m_adding = false;
    load();
}
