#include "data/Version2Import.h"

#include "platform/MenuCommands.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/LinkedTables.h"
#include "data/RawSqlite.h"
#include "data/Schema.h"
#include "data/Version2Source.h"
#include "data/Version2Values.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <sqlite3.h>
#include <limits>
#include <string>
#include <vector>

namespace Version2Import {
namespace {

const QString kSupportAddress = QStringLiteral("support@velsmark.example");
const QString kForbidden = QStringLiteral("\\/:*?<>|");

using Version2Values::Conv;

// ---- Copying ------------------------------------------------------------

// The schema name under which the SQL copy attaches an SQLite source.
const QString kOld = QStringLiteral("v2old");

// A refused row (a key used twice, a key that is no number) rather than a
// file that can't be written.
bool rowRefused(int code)
{
    return code == SQLITE_CONSTRAINT || code == SQLITE_MISMATCH;
}

// A failure of the new file rather than of the old one.
bool writeFailed(int code)
{
    return code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_READONLY || code == SQLITE_CANTOPEN
        || code == SQLITE_NOMEM || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

struct Target {
    QString column; // the new table's spelling
    int source;     // index among the old table's columns
    Conv conv;
};

// The new table's columns with their declared types.
QList<QPair<QString, QString>> columnsOf(RawSqlite::Connection& db, const QString& table, QString* error)
{
    QList<QPair<QString, QString>> out;
    RawSqlite::Statement q(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?, 'main')"));
    q.bind(0, table);
    for (;;) {
        switch (q.step()) {
        case RawSqlite::Statement::Step::Row:
            out << qMakePair(q.value(0).toString(), q.value(1).toString());
            continue;
        case RawSqlite::Statement::Step::Done:
            return out;
        case RawSqlite::Statement::Step::Failed:
            *error = q.error();
            return {};
        }
    }
}

// The listed columns, in their order, that both tables have; the others
// keep what the template gives a new row. `key` gets the place of the
// table's key in the plan, or -1.
std::vector<Target> planOf(const QStringList& copyColumns, const QList<QPair<QString, QString>>& newColumns,
                           const QStringList& old, const QString& keyColumn, int* key)
{
    std::vector<Target> plan;
    *key = -1;
    for (const QString& c : copyColumns) {
        const auto nc = std::find_if(newColumns.cbegin(), newColumns.cend(),
                                     [&](const auto& p) { return p.first.compare(c, Qt::CaseInsensitive) == 0; });
        const auto oc = std::find_if(old.cbegin(), old.cend(),
                                     [&](const QString& o) { return o.compare(c, Qt::CaseInsensitive) == 0; });
        if (nc == newColumns.cend() || oc == old.cend())
            continue;
        if (nc->first.compare(keyColumn, Qt::CaseInsensitive) == 0)
            *key = int(plan.size());
        plan.push_back({nc->first, int(oc - old.cbegin()), Version2Values::convOf(nc->first, nc->second)});
    }
    return plan;
}

QString insertSql(const QString& table, const std::vector<Target>& plan, const QString& verb = QStringLiteral("INSERT"))
{
    QStringList names;
    for (const Target& t : plan)
        names << Schema::quoted(t.column);
    return QStringLiteral("%1 INTO main.%2 (%3)").arg(verb, Schema::quoted(table), names.join(QStringLiteral(", ")));
}

// ---- SQL functions of the SQL copy ----------------------------------------

// What the functions share: the values left empty so far.
struct FunctionState {
    qint64 leftEmpty = 0;
};

Version2::Cell cellOf(sqlite3_value* v)
{
    Version2::Cell c;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        c.type = Version2::Cell::Type::Integer;
        c.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        c.type = Version2::Cell::Type::Real;
        c.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
        c.type = Version2::Cell::Type::Text;
        c.text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        c.size = sqlite3_value_bytes(v);
        break;
    case SQLITE_BLOB:
        c.type = Version2::Cell::Type::Blob;
        c.text = static_cast<const char*>(sqlite3_value_blob(v));
        c.size = sqlite3_value_bytes(v);
        break;
    default:
        break;
    }
    return c;
}

// v2_<conv>(value): the conversion of one value; `counted` adds a value
// left empty to the count (the key's test in a WHERE does not).
template <Conv conv, bool counted>
void convertFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::string buffer;
    const Version2Values::Value out = Version2Values::convert(conv, cellOf(argv[0]), buffer);
    if (counted && out.leftEmpty)
        ++static_cast<FunctionState*>(sqlite3_user_data(ctx))->leftEmpty;
    switch (out.type) {
    case Version2Values::Value::Type::Null: sqlite3_result_null(ctx); return;
    case Version2Values::Value::Type::Integer: sqlite3_result_int64(ctx, out.integer); return;
    case Version2Values::Value::Type::Real: sqlite3_result_double(ctx, out.real); return;
    case Version2Values::Value::Type::Text:
        sqlite3_result_text64(ctx, out.text ? out.text : "", sqlite3_uint64(out.size), SQLITE_TRANSIENT,
                              SQLITE_UTF8);
        return;
    }
}

bool registerFunctions(RawSqlite::Connection& db, FunctionState* state)
{
    struct F {
        const char* name;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const F fs[] = {
        {"v2_integer", convertFunction<Conv::Integer, true>},
        {"v2_key", convertFunction<Conv::Integer, false>},
        {"v2_text", convertFunction<Conv::Text, true>},
        {"v2_yesno", convertFunction<Conv::YesNo, true>},
        {"v2_date", convertFunction<Conv::Date, true>},
    };
    for (const F& f : fs)
        if (sqlite3_create_function_v2(db.handle(), f.name, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, state, f.fn, nullptr,
                                       nullptr, nullptr)
            != SQLITE_OK)
            return false;
    return true;
}

// Whether a column declared so has text affinity: SQLite then stores
// every number given to it as text, so it holds only text, blobs and
// nothing.
bool textAffinity(const QString& declared)
{
    if (declared.contains(QLatin1String("INT"), Qt::CaseInsensitive))
        return false;
    return declared.contains(QLatin1String("CHAR"), Qt::CaseInsensitive)
        || declared.contains(QLatin1String("CLOB"), Qt::CaseInsensitive)
        || declared.contains(QLatin1String("TEXT"), Qt::CaseInsensitive);
}

// The SQL of one converted value: the common cases in SQL itself, the
// rest through the conversion functions above. `fromText`: the old column
// has text affinity.
QString convertedSql(Conv conv, const QString& x, bool counted = true, bool fromText = false)
{
    // Text from text: a blob becomes the text of its bytes, the rest stays.
    if (conv == Conv::Text && fromText)
        return QStringLiteral("CAST(%1 AS TEXT)").arg(x);
    switch (conv) {
    case Conv::Integer:
        return QStringLiteral("CASE typeof(%1) WHEN 'integer' THEN %1 WHEN 'null' THEN NULL ELSE %2(%1) END")
            .arg(x, counted ? QStringLiteral("v2_integer") : QStringLiteral("v2_key"));
    case Conv::Text:
        return QStringLiteral("CASE typeof(%1) WHEN 'text' THEN %1 WHEN 'null' THEN NULL ELSE v2_text(%1) END").arg(x);
    case Conv::YesNo:
        return QStringLiteral("CASE typeof(%1) WHEN 'integer' THEN %1 <> 0 WHEN 'null' THEN 0 ELSE v2_yesno(%1) END")
            .arg(x);
    case Conv::Date:
        return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE v2_date(%1) END").arg(x);
    }
    return QStringLiteral("NULL");
}

class Copier {
public:
    Copier(Version2::Source& source, RawSqlite::Connection& db) : m_source(source), m_db(db) {}

    // Attaches an SQLite source, so that tables are copied by SQL alone.
    // False (and the row by row copy) when the source is of another kind
    // or can't be attached.
    bool attach()
    {
        const QString path = m_source.sqliteFile();
        if (path.isEmpty() || !registerFunctions(m_db, &m_functions))
            return false;
        RawSqlite::Statement a(m_db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(kOld));
        a.bind(0, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
        m_attached = a.step() == RawSqlite::Statement::Step::Done;
        if (m_attached) {
            // Texts of another encoding than the new file's are not copied
            // by SQL: the row by row copy reads them.
            RawSqlite::Statement enc(m_db, QStringLiteral("SELECT (SELECT encoding FROM main.pragma_encoding) = "
                                                          "(SELECT encoding FROM %1.pragma_encoding)")
                                               .arg(kOld));
            if (enc.step() != RawSqlite::Statement::Step::Row || enc.value(0).toLongLong() != 1) {
                detach();
                return false;
            }
        }
        return m_attached;
    }
    void detach()
    {
        if (m_attached)
            m_db.exec(QStringLiteral("DETACH DATABASE %1").arg(kOld));
        m_attached = false;
    }

    // Copies one table; false with `error` set when the import has to end.
    bool copy(const QString& table, const QStringList& copyColumns, int* written, int* leftOut)
    {
        QString e;
        const auto newColumns = columnsOf(m_db, table, &e);
        if (newColumns.isEmpty()) {
            error = QStringLiteral("The new file has no table %1 (%2).").arg(table, e);
            return false;
        }
        return m_attached ? copyBySql(table, copyColumns, newColumns, written, leftOut)
                          : copyByRows(table, copyColumns, newColumns, written, leftOut);
    }

    qint64 leftEmpty() const { return m_leftEmpty + m_functions.leftEmpty; }
    QString error;

private:
    QString cantRead(const QString& table, const QString& why) const
    {
        return QStringLiteral("The table %1 of your old data file can't be read (%2).").arg(table, why);
    }
    QString noColumns(const QString& table) const
    {
        return QStringLiteral("The table %1 of your old data file has none of the columns this program reads.")
            .arg(table);
    }

    // INSERT ... SELECT from the attached file: first the rows whose key
    // is a number (they keep it), then those without one, which the new
    // file numbers after all others. A row whose key is taken, or no whole
    // number, is left out.
    bool copyBySql(const QString& table, const QStringList& copyColumns, const QList<QPair<QString, QString>>& newColumns,
                   int* written, int* leftOut)
    {
        QString actual;
        {
            RawSqlite::Statement q(m_db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN "
                                                        "('table', 'view') AND lower(name) = lower(?) ORDER BY type")
                                             .arg(kOld));
            q.bind(0, table);
            switch (q.step()) {
            case RawSqlite::Statement::Step::Row: actual = q.value(0).toString(); break;
            case RawSqlite::Statement::Step::Done: error = cantRead(table, QStringLiteral("there is no table %1").arg(table)); return false;
            case RawSqlite::Statement::Step::Failed: error = cantRead(table, q.error()); return false;
            }
        }
        const QString from = QStringLiteral("%1.%2").arg(kOld, Schema::quoted(actual));
        QStringList old;
        {
            RawSqlite::Statement q(m_db, QStringLiteral("SELECT * FROM %1").arg(from));
            if (!q.isPrepared()) {
                error = cantRead(table, m_db.lastError());
                return false;
            }
            for (int i = 0; i < q.columnCount(); ++i)
                old << q.columnName(i);
        }
        QSet<QString> textColumns; // lower case
        QStringList keyColumns;     // the old table's primary key
        QString keyType;
        {
            RawSqlite::Statement q(m_db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?, '%1')").arg(kOld));
            q.bind(0, actual);
            while (q.step() == RawSqlite::Statement::Step::Row) {
                if (textAffinity(q.value(1).toString()))
                    textColumns.insert(q.value(0).toString().toLower());
                if (q.value(2).toLongLong() > 0) {
                    keyColumns << q.value(0).toString();
                    keyType = q.value(1).toString();
                }
            }
        }
        int key = -1;
        const std::vector<Target> plan = planOf(copyColumns, newColumns, old, Schema::keyOf(table), &key);
        if (plan.empty()) {
            error = noColumns(table);
            return false;
        }
        QStringList values;
        for (const Target& t : plan)
            values << convertedSql(t.conv, QStringLiteral("o.") + Schema::quoted(old[t.source]), true,
                                   textColumns.contains(old[t.source].toLower()));
        const QString select = QStringLiteral("%1 SELECT %2 FROM %3 AS o")
                                   .arg(insertSql(table, plan, QStringLiteral("INSERT OR IGNORE")),
                                        values.join(QStringLiteral(", ")), from);
        // An old key that is the table's INTEGER PRIMARY KEY always holds a
        // whole number: one pass does.
        const bool rowidKey = key >= 0 && keyColumns.size() == 1
            && keyColumns.first().compare(old[plan[size_t(key)].source], Qt::CaseInsensitive) == 0
            && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        QStringList passes;
        if (key < 0 || rowidKey) {
            passes << select;
        } else {
            const QString k = convertedSql(Conv::Integer, QStringLiteral("o.") + Schema::quoted(old[plan[size_t(key)].source]),
                                           false);
            passes << select + QStringLiteral(" WHERE typeof(%1) = 'integer'").arg(k)
                   << select + QStringLiteral(" WHERE (%1) IS NULL").arg(k);
        }
        qint64 in = 0;
        for (const QString& sql : passes) {
            RawSqlite::Statement q(m_db, sql);
            if (!q.isPrepared()) {
                error = cantRead(table, m_db.lastError());
                return false;
            }
            if (q.step() != RawSqlite::Statement::Step::Done) {
                error = writeFailed(q.errorCode())
                    ? QStringLiteral("The new file can't be written (%1).").arg(q.error())
                    : cantRead(table, q.error());
                return false;
            }
            in += m_db.changes();
        }
        RawSqlite::Statement count(m_db, QStringLiteral("SELECT count(*) FROM %1").arg(from));
        if (count.step() != RawSqlite::Statement::Step::Row) {
            error = cantRead(table, count.error());
            return false;
        }
        *written = int(in);
        *leftOut = int(count.value(0).toLongLong() - in);
        return true;
    }

    // Row by row through the source's reader (an Access file): values are
    // bound as they come, without a copy where they need no conversion.
    // Rows without a key number wait for a second reading.
    bool copyByRows(const QString& table, const QStringList& copyColumns, const QList<QPair<QString, QString>>& newColumns,
                    int* written, int* leftOut)
    {
        bool unnumbered = false;
        for (int pass = 0; pass < 2; ++pass) {
            QString e;
            std::unique_ptr<Version2::TableReader> reader = m_source.table(table, &e);
            if (!reader) {
                error = cantRead(table, e);
                return false;
            }
            int key = -1;
            const std::vector<Target> plan = planOf(copyColumns, newColumns, reader->columns(), Schema::keyOf(table), &key);
            if (plan.empty()) {
                error = noColumns(table);
                return false;
            }
            QStringList marks;
            for (size_t i = 0; i < plan.size(); ++i)
                marks << QStringLiteral("?");
            RawSqlite::Statement ins(m_db, insertSql(table, plan)
                                               + QStringLiteral(" VALUES (%1)").arg(marks.join(QStringLiteral(", "))));
            if (!ins.isPrepared()) {
                error = QStringLiteral("The new file can't be written (%1).").arg(m_db.lastError());
                return false;
            }
            std::vector<std::string> buffers(plan.size());
            while (reader->next()) {
                bool numbered = true;
                if (key >= 0) {
                    std::string b;
                    const Version2::Cell kc = reader->cell(plan[size_t(key)].source);
                    numbered = Version2Values::convert(Conv::Integer, kc, b).type != Version2Values::Value::Type::Null;
                }
                unnumbered = unnumbered || !numbered;
                if (numbered != (pass == 0))
                    continue;
                for (size_t i = 0; i < plan.size(); ++i) {
                    const Version2Values::Value v =
                        Version2Values::convert(plan[i].conv, reader->cell(plan[i].source), buffers[i]);
                    m_leftEmpty += v.leftEmpty ? 1 : 0;
                    switch (v.type) {
                    case Version2Values::Value::Type::Null: ins.bindNull(int(i)); break;
                    case Version2Values::Value::Type::Integer: ins.bindInteger(int(i), v.integer); break;
                    case Version2Values::Value::Type::Real: ins.bindReal(int(i), v.real); break;
                    case Version2Values::Value::Type::Text: ins.bindText(int(i), v.text, v.size, false); break;
                    }
                }
                const RawSqlite::Statement::Step done = ins.step();
                if (done == RawSqlite::Statement::Step::Done) {
                    ++*written;
                } else if (rowRefused(ins.errorCode())) {
                    ++*leftOut;
                } else {
                    error = QStringLiteral("The new file can't be written (%1).").arg(ins.error());
                    return false;
                }
                ins.reset();
            }
            if (!reader->error().isEmpty()) {
                error = cantRead(table, reader->error());
                return false;
            }
            if (!unnumbered)
                break;
        }
        return true;
    }

    Version2::Source& m_source;
    RawSqlite::Connection& m_db;
    FunctionState m_functions;
    qint64 m_leftEmpty = 0;
    bool m_attached = false;
};

// The file is written under a working name and renamed into place when
// done.
const QString kWorkingTag = QStringLiteral("import");

// ---- Texts --------------------------------------------------------------

QString counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString closingText(const QString& fileName, const Result& r)
{
    QString counts = QStringLiteral("%1 and %2 were imported. ")
                         .arg(counted(r.groups, "group", "groups"), counted(r.people, "person", "people"));
    QStringList left;
    if (r.groupsLeftOut > 0)
        left << counted(r.groupsLeftOut, "group", "groups");
    if (r.peopleLeftOut > 0)
        left << counted(r.peopleLeftOut, "person", "people");
    if (!left.isEmpty()) {
        const bool single = left.size() == 1 && (r.groupsLeftOut + r.peopleLeftOut) == 1;
        counts += QStringLiteral("%1 of the old file %2 left out because their numbers could not be kept. ")
                      .arg(left.join(QStringLiteral(" and ")), single ? QStringLiteral("was") : QStringLiteral("were"));
    }
    if (r.valuesLeftEmpty > 0)
        counts += QStringLiteral("%1 could not be kept and %2 left empty. ")
                      .arg(counted(r.valuesLeftEmpty, "value", "values"),
                           r.valuesLeftEmpty == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    return QStringLiteral("Your Version 2 data is now available for your use. It is called ") + fileName
        + QStringLiteral(". ") + counts
        + QStringLiteral("To use this file, click on Data Entry, choose Change Database File, and select ") + fileName
        + QStringLiteral(". When you are sure that your data is properly imported, you can delete the Vlmk20 folder.");
}

void tellFailure(const QString& why)
{
    Ui::message(QStringLiteral("Your Version 2 data could not be imported. ") + why
                    + QStringLiteral(" No new file was made."),
                Ui::Buttons::Ok, Ui::Icon::Critical);
}

// The folder as typed, completed: "~" is the home folder, a relative
// folder lies in the home folder (the program has no current folder of
// its own), and it ends with "/".
QString completedFolder(const QString& answer)
{
    QString f = answer;
    if (f == QLatin1String("~") || f.startsWith(QLatin1String("~/")))
        f = QDir::homePath() + f.mid(1);
    else if (QDir::isRelativePath(f))
        f = QDir::home().filePath(f);
    return Paths::withTrailingSlash(f);
}

struct PointerBack {
    ~PointerBack() { Ui::setPointer(Ui::Pointer::Default); }
};

} // namespace

Result importInto(Version2::Source& source, const QString& newPath)
{
    Result r;
    if (QFileInfo::exists(newPath)) {
        r.error = QStringLiteral("The file %1 already exists.").arg(newPath);
        return r;
    }
    // What a killed import left behind is of no use to anyone.
    DataFile::removeStaleWorkingFiles(QFileInfo(newPath).absolutePath(), kWorkingTag);
    const QString work = DataFile::workingName(newPath, kWorkingTag);
    QFile::remove(work);

    QString e = Database::readyTemplate();
    const QString tpl = Database::templatePath();
    if (e.isEmpty())
        e = DataFile::copyFile(tpl, work);
    if (!e.isEmpty()) {
        QFile::remove(work);
        r.error = QStringLiteral("The new file %1 can't be made from the template %2 (%3).")
                      .arg(newPath, tpl, e);
        return r;
    }

    {
        RawSqlite::Connection c(work, false, true);
        Copier copier(source, c);
        // One transaction; groups always go before people. The file is
        // thrown away when anything fails, so it needs no journal, and a
        // large cache keeps SQLite from writing pages out twice.
        const auto cantWrite = [&] { return QStringLiteral("The new file %1 can't be written (%2).").arg(newPath, c.error()); };
        if (!c.isOpen() || !c.exec(QStringLiteral("PRAGMA journal_mode = OFF"))
            || !c.exec(QStringLiteral("PRAGMA cache_size = -65536"))) {
            e = cantWrite();
        } else {
            // Before the transaction: ATTACH can't run inside one.
            copier.attach();
            if (!c.exec(QStringLiteral("BEGIN")))
                e = cantWrite();
            else if (!copier.copy(QStringLiteral("Groups"), Schema::groupsCopyColumns(), &r.groups, &r.groupsLeftOut)
                     || !copier.copy(QStringLiteral("MBTI"), Schema::mbtiCopyColumns(), &r.people, &r.peopleLeftOut))
                e = copier.error;
            else if (!c.exec(QStringLiteral("COMMIT")))
                e = cantWrite();
        }
        if (!e.isEmpty() && c.isOpen())
            c.exec(QStringLiteral("ROLLBACK"));
        copier.detach();
        r.valuesLeftEmpty = int(std::min<qint64>(copier.leftEmpty(), std::numeric_limits<int>::max()));
    }
    if (e.isEmpty() && !QFile::rename(work, newPath))
        e = QStringLiteral("The new file %1 can't be written.").arg(newPath);
    QFile::remove(work);
    if (!e.isEmpty()) {
        r = Result{};
        r.error = e;
    }
    return r;
}

void mnuImportVersion2Data_Click()
{
    Ui::setPointer(Ui::Pointer::Hourglass);
    PointerBack back;

    // The version question and the old folder, asked again while the folder
    // holds no old data file.
    for (;;) {
        const Ui::Answer a = Ui::message(
            QStringLiteral("This only works with data from Version 2 of The Velsmark ZiviRez. The background of the "
                           "main screen was yellow and dark blue. If you have only used Version 1 of the ZiviRez up "
                           "to now, please click on Cancel and contact ")
                + kSupportAddress
                + QStringLiteral(" for further instructions. If you are sure that you want to continue, click 'OK'. "
                                 "Otherwise, click 'Cancel'."),
            Ui::Buttons::OkCancel, Ui::Icon::None, QStringLiteral("Version Check"));
        if (a != Ui::Answer::Ok)
            return;
        const std::optional<QString> folder =
            Ui::input(QStringLiteral("In what folder is your old ZiviRez data stored?"),
                      QStringLiteral("Where is your old data?"), QDir::home().filePath(QStringLiteral("VLMK20")));
        if (!folder || folder->isEmpty())
            return;
        Global::gOldDataFolder = completedFolder(*folder);
        if (LinkedTables::FileExists(Global::gOldDataFolder + kOldFileName))
            break;
        Ui::message(QStringLiteral("I could not find your old data file in that folder. Please try again."));
    }

    // The new file's name, asked again while a file of that name exists.
    const QString dataFolder = Database::dataFolder();
    QString fileName;
    for (;;) {
        const std::optional<QString> answer =
            Ui::input(QStringLiteral("What would you like to call your old data file?"),
                      QStringLiteral("Choose File Name:"), QStringLiteral("Existing Data"));
        if (!answer || answer->isEmpty())
            return;
        fileName = *answer;
        if (!fileName.endsWith(QLatin1String(".mdb"), Qt::CaseSensitive))
            fileName += QStringLiteral(".mdb");
        // The characters are tested first, so that a name is never taken as
        // a pattern or a path.
        if (std::any_of(kForbidden.cbegin(), kForbidden.cend(), [&](QChar c) { return fileName.contains(c); })) {
            Ui::message(QStringLiteral("Invalid character in filename. You may not use ") + kForbidden);
            return;
        }
        if (!QFileInfo::exists(Paths::resolve(dataFolder, fileName)))
            break;
        Ui::message(QStringLiteral("This file aleady exists. Please choose another file name."));
    }

    const QString oldPath = Paths::resolve(QString(), Global::gOldDataFolder + kOldFileName);
    QString e;
    std::unique_ptr<Version2::Source> source = Version2::openSource(oldPath, &e);
    if (!source) {
        tellFailure(QStringLiteral("The file %1 can't be read (%2).").arg(oldPath, e));
        return;
    }
    const Result r = importInto(*source, dataFolder + fileName);
    source.reset();
    if (!r.error.isEmpty()) {
        tellFailure(r.error);
        return;
    }
    Ui::message(closingText(fileName, r));
}

void install()
{
    MenuCommands::setHandler(QStringLiteral("mnuImportVersion2Data"), [](int) { mnuImportVersion2Data_Click(); });
}

} // namespace Version2Import
