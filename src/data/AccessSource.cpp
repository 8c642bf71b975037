// The Access (Jet) reader of version-2 data files, over mdbtools' libmdb.
// The file is opened read only; libmdb gives every value as text, which is
// turned back into a typed value here by the column's Access type.
#include "data/Version2Source.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cstring>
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

    // The value read straight from libmdb's text: numbers parsed in place,
    // dates read by position ("yyyy-MM-dd HH:mm:ss"), texts handed on as
    // they stand in the buffer.
    Cell cell(int column) const override
    {
        Cell c;
        if (column < 0 || column >= int(m_buffers.size()))
            return c;
        const char* s = m_buffers[size_t(column)].data();
        const int n = std::clamp(m_lengths[size_t(column)], 0, int(kBindSize));
        const int type = m_types[size_t(column)];
        if (type == MDB_BOOL) {
            c.type = Cell::Type::Bool;
            c.integer = (n > 0 && !(n == 1 && s[0] == '0')) ? 1 : 0;
            return c;
        }
        if (n == 0)
            return c;
        c.type = Cell::Type::Text;
        c.text = s;
        c.size = n;
        switch (type) {
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT: {
            qint64 v = 0;
            const auto r = std::from_chars(s, s + n, v);
            if (r.ec == std::errc() && r.ptr == s + n) {
                c.type = Cell::Type::Integer;
                c.integer = v;
                return c;
            }
            [[fallthrough]];
        }
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC: {
            // In the C locale, or with the decimal comma of the user's.
            char buf[64];
            if (n >= int(sizeof buf))
                return c;
            std::memcpy(buf, s, size_t(n));
            std::replace(buf, buf + n, ',', '.');
            double d = 0;
            const char* from = buf[0] == '+' ? buf + 1 : buf;
            const auto r = std::from_chars(from, buf + n, d);
            if (r.ec == std::errc() && r.ptr == buf + n) {
                c.type = Cell::Type::Real;
                c.real = d;
            }
            return c;
        }
        case MDB_DATETIME: {
            auto digits = [&](int at, int count, int* out) {
                int v = 0;
                for (int i = at; i < at + count; ++i) {
                    if (i >= n || s[i] < '0' || s[i] > '9')
                        return false;
                    v = v * 10 + (s[i] - '0');
                }
                *out = v;
                return true;
            };
            if (n >= 10 && s[4] == '-' && s[7] == '-' && digits(0, 4, &c.year) && digits(5, 2, &c.month)
                && digits(8, 2, &c.day) && QDate::isValid(c.year, c.month, c.day)) {
                c.type = Cell::Type::DateTime;
                if (!(n >= 19 && s[10] == ' ' && s[13] == ':' && s[16] == ':' && digits(11, 2, &c.hour)
                      && digits(14, 2, &c.minute) && digits(17, 2, &c.second) && c.hour < 24 && c.minute < 60
                      && c.second < 60))
                    c.hour = c.minute = c.second = 0;
            }
            return c;
        }
        default:
            return c;
        }
    }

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
