#pragma once
// dBASE III tables (".dbf"), written and read through shapelib's DBF
// interface. Text is UTF-8 and the table says so in its code-page file
// beside it (Groups.dbf, Groups.cpg).
//
//   DbaseTable::Writer w(path, fields, QDate::currentDate());
//   if (!w.open()) ...w.errorString();
//   for (...) if (!w.add(values)) ...;
//   if (!w.finish()) ...;                  // the old file is kept whole
//
// The table is written under a temporary name in the same folder and put in
// place, with its code-page file, only when every record was written; a
// failure at any step leaves the file that was there before untouched. The
// temporary name is hidden and carries the process id and a random part
// (".Groups-<pid>-<16 hex digits>.dbf", Leftovers::mark()); making a table
// removes the temporary files of that table whose process is gone (an
// export that was killed), and no other file.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

namespace DbaseTable {

// The limits of the format: a field name has at most 10 characters (ASCII
// letters, digits and "_", not starting with a digit); a text field holds
// at most 254 bytes, a number at most 19 digits.
constexpr int kMaxNameLength = 10;
constexpr int kMaxTextWidth = 254;
constexpr int kMaxNumberWidth = 19;

struct Field {
    QString name;
    bool number = false; // a whole number; otherwise text
    int width = 0;       // bytes
};

// Whether the field can be written (name and width within the limits);
// otherwise false, with the reason in *why.
bool isValidField(const Field& f, QString* why = nullptr);

// Whether a table can have these fields: at least one, each valid, and no
// two of one name as dBASE compares them (without regard to case, on the
// first kMaxNameLength characters); otherwise false, with the reason in
// *why.
bool areValidFields(const QList<Field>& fields, QString* why = nullptr);

// The text as UTF-8, cut to at most `bytes` bytes at a character boundary:
// never inside a character, nor between a letter and its accents.
QByteArray fitted(const QString& text, int bytes);

class Writer {
public:
    // `date`: the table's date of last change, kept in its header.
    Writer(const QString& path, const QList<Field>& fields, const QDate& date);
    ~Writer(); // a table not finished is removed, the old file kept
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Makes the temporary table with its fields; false, with
    // errorString(), when it cannot be made (areValidFields()).
    bool open();
    // One record: a value per field, in order (text cut to its field; an
    // empty value is an empty field). False when it cannot be written or
    // a number does not fit its field.
    bool add(const QVariantList& values);
    // Closes the table and puts it in place; false on failure.
    bool finish();
    QString errorString() const { return m_error; }
    int records() const { return m_records; }

private:
    void discard();

    QString m_path;
    QList<Field> m_fields;
    QDate m_date;
    QString m_tempBase; // the temporary table's path without ".dbf"
    void* m_handle = nullptr;
    int m_records = 0;
    QString m_error;
};

// Reads the table at `path` into a new table `table` of `db` (dropped
// first when it exists): a column per field, under the field's name, text
// or number; deleted records are left out. Empty text on success, else what
// went wrong in words for the user.
QString loadInto(const QSqlDatabase& db, const QString& path, const QString& table);

// For tests: the tables written from now on fail once `bytes` bytes have
// reached the disk, as on a full disk (when the buffered writes go out),
// and go on failing until this is called with -1, which switches it off.
void failWritesAfter(qint64 bytes);

} // namespace DbaseTable
