#pragma once
// Reading the data file of version 2 ("Zozu32.mdb"), read only.
//
// Version 2 kept its groups and people in a Microsoft Access (Jet) file; a
// version-2 file may also already have been turned into an SQLite file of
// this program's layout. Both are read through the same small interface, so
// the import does not care which one it has:
//
//   QString err;
//   auto source = Version2::openSource(path, &err);
//   auto groups = source ? source->table("Groups", &err) : nullptr;
//   while (groups && groups->next()) ... groups->value(i) ...
//   if (groups && !groups->error().isEmpty()) ... the table broke off ...
//
// Values come as the file holds them, typed: null for a missing value,
// bool for Yes/No, qint64 for whole numbers, double for other numbers,
// QDateTime for Access dates, QString for text (an SQLite file's dates are
// its text). Turning them into the columns of a data file is the
// importer's business.
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QVariant>
#include <memory>
#include <vector>

namespace Version2 {

// One old value as the file holds it, without a copy: a text points into
// the reader's own buffer and stays valid until the reader moves on.
struct Cell {
    enum class Type { Null, Integer, Real, Bool, Text, Blob, Date, DateTime };
    Type type = Type::Null;
    qint64 integer = 0;         // Integer; Bool as 0 / 1
    double real = 0;            // Real
    const char* text = nullptr; // Text (UTF-8), Blob
    qsizetype size = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0; // Date, DateTime
};

// One table, read front to back in the order the file gives its rows.
class TableReader {
public:
    virtual ~TableReader() = default;
    // The table's column names as the file spells them.
    virtual QStringList columns() const = 0;
    // Moves to the next row: false at the end, and also when the table
    // can't be read further (error() then says why).
    virtual bool next() = 0;
    // The current row's value of columns()[column].
    virtual QVariant value(int column) const = 0;
    // The same value as a Cell. The default turns value() into one; a
    // reader of many rows gives its own without making a QVariant.
    virtual Cell cell(int column) const;
    // Empty unless reading broke off.
    virtual QString error() const = 0;

private:
    mutable std::vector<QByteArray> m_cellTexts; // texts of the default cell()
};

// An opened old data file.
class Source {
public:
    virtual ~Source() = default;
    // "Access" or "SQLite": what kind of file this is.
    virtual QString kind() const = 0;
    // Opens a table, its name matched without regard to case; nothing, with
    // *error set when given, when the file has no such table or it can't be
    // read.
    virtual std::unique_ptr<TableReader> table(const QString& name, QString* error = nullptr) = 0;
    // The path of an SQLite file, which can be copied from by SQL alone;
    // empty for every other kind.
    virtual QString sqliteFile() const { return {}; }
};

// Opens an old data file by looking at what it is: an SQLite database or
// an Access (Jet) database. Nothing, with *error set when given, when the
// file is missing, is neither, or can't be opened.
std::unique_ptr<Source> openSource(const QString& path, QString* error = nullptr);

// The two readers by themselves.
std::unique_ptr<Source> openSqliteSource(const QString& path, QString* error = nullptr);
std::unique_ptr<Source> openAccessSource(const QString& path, QString* error = nullptr);

} // namespace Version2
