// The Access (Jet) reader of version-2 data files, over mdbtools' libmdb.
// The file is opened read only; libmdb gives every value as text, which is
// turned back into a typed value here by the column's Access type.
#include "data/Version2Source.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <vector>

extern "C" {
#include <mdbtools.h>
}

namespace Version2 {
namespace {

// Room for one value: long enough for any memo the program ever wrote.
constexpr size_t kBindSize = 1 << 16;
// Dates come as text in this form, with their time of day.
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The open file; tables keep it alive while they are read.
struct Handle {
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

// A number as libmdb prints it (in the C locale, or with the decimal comma
// of the user's locale).
QVariant number(const QString& s, bool whole)
{
    bool ok = false;
    if (whole) {
        const qint64 v = s.toLongLong(&ok);
        if (ok)
            return v;
    }
    double d = QLocale::c().toDouble(s, &ok);
    if (!ok)
        d = QLocale::c().toDouble(QString(s).replace(u',', u'.'), &ok);
    return ok ? QVariant(d) : QVariant(s);
}

class AccessTable : public TableReader {
public:
    AccessTable(std::shared_ptr<Handle> handle, MdbTableDef* table) : m_handle(std::move(handle)), m_table(table)
    {
        if (!mdb_read_columns(m_table) || !m_table->columns) {
            m_error = QStringLiteral("its columns can't be read");
            return;
        }
        mdb_rewind_table(m_table);
        const unsigned n = m_table->num_cols;
        m_buffers.resize(n);
        m_lengths.assign(n, 0);
        for (unsigned i = 0; i < n; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i));
            m_columns << QString::fromUtf8(col->name);
            m_types.push_back(col->col_type);
            m_buffers[i].assign(kBindSize, '\0');
            mdb_bind_column(m_table, int(i) + 1, m_buffers[i].data(), &m_lengths[i]);
        }
    }
    ~AccessTable() override { mdb_free_tabledef(m_table); }

    QStringList columns() const override { return m_columns; }
    // libmdb tells a page it can't read from the end of the table only by
    // its messages; the table then ends there.
    bool next() override { return m_error.isEmpty() && mdb_fetch_row(m_table) != 0; }
    QString error() const override { return m_error; }

    QVariant value(int column) const override
    {
        if (column < 0 || column >= int(m_buffers.size()))
            return {};
        const int type = m_types[size_t(column)];
        const QString s = QString::fromUtf8(m_buffers[size_t(column)].data(), m_lengths[size_t(column)]);
        if (type == MDB_BOOL)
            return s != QLatin1String("0") && !s.isEmpty();
        // libmdb gives a missing value as empty text.
        if (s.isEmpty())
            return {};
        switch (type) {
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
            return number(s, true);
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC:
            return number(s, false);
        case MDB_DATETIME: {
            // Access dates carry no time zone; read by hand, since parsing
            // local times would look up the zone for every value.
            const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
            const QTime t = QTime::fromString(s.mid(11), QStringLiteral("HH:mm:ss"));
            return d.isValid() ? QVariant(QDateTime(d, t.isValid() ? t : QTime(0, 0), Qt::UTC)) : QVariant(s);
        }
        default:
            return s;
        }
    }

private:
    std::shared_ptr<Handle> m_handle; // outlives m_table
    MdbTableDef* m_table;
    QStringList m_columns;
    std::vector<int> m_types;
    std::vector<std::vector<char>> m_buffers;
    std::vector<int> m_lengths;
    QString m_error;
};

class AccessSource : public Source {
public:
    explicit AccessSource(std::shared_ptr<Handle> handle) : m_handle(std::move(handle)) {}
    QString kind() const override { return QStringLiteral("Access"); }

    std::unique_ptr<TableReader> table(const QString& name, QString* error) override
    {
        MdbHandle* mdb = m_handle->mdb;
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type != MDB_TABLE
                || QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            MdbTableDef* t = mdb_read_table(entry);
            if (!t) {
                setError(error, QStringLiteral("the table %1 can't be read").arg(name));
                return nullptr;
            }
            auto reader = std::make_unique<AccessTable>(m_handle, t);
            if (!reader->error().isEmpty()) {
                setError(error, reader->error());
                return nullptr;
            }
            return reader;
        }
        setError(error, QStringLiteral("there is no table %1").arg(name));
        return nullptr;
    }

private:
    std::shared_ptr<Handle> m_handle;
};

} // namespace

std::unique_ptr<Source> openAccessSource(const QString& path, QString* error)
{
    auto handle = std::make_shared<Handle>();
    handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle->mdb) {
        setError(error, QStringLiteral("it can't be read as an Access database"));
        return nullptr;
    }
    mdb_set_bind_size(handle->mdb, kBindSize);
    mdb_set_date_fmt(handle->mdb, kDateFormat);
    mdb_set_shortdate_fmt(handle->mdb, kDateFormat);
    mdb_set_boolean_fmt_numbers(handle->mdb);
    if (!mdb_read_catalog(handle->mdb, MDB_TABLE)) {
        setError(error, QStringLiteral("its list of tables can't be read"));
        return nullptr;
    }
    return std::make_unique<AccessSource>(std::move(handle));
}

} // namespace Version2
