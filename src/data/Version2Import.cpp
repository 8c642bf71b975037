#include "data/Version2Import.h"

#include "platform/MenuCommands.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/LinkedTables.h"
#include "data/RawSqlite.h"
#include "data/Schema.h"
#include "data/Version2Source.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <vector>

namespace Version2Import {
namespace {

const QString kSupportAddress = QStringLiteral("support@velsmark.example");
const QString kForbidden = QStringLiteral("\\/:*?<>|");

// ---- Values -------------------------------------------------------------

// How an old value is turned into the new column's value.
enum class Conv { Integer, Text, YesNo, Date };

Conv convOf(const QString& column, const QString& declaredType)
{
    if (column.compare(QLatin1String("PrintGroup"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("PrintIndividual"), Qt::CaseInsensitive) == 0)
        return Conv::YesNo;
    if (column.compare(QLatin1String("BIRTH_DATE"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("TAKE_DATE"), Qt::CaseInsensitive) == 0)
        return Conv::Date;
    return declaredType.contains(QLatin1String("INT"), Qt::CaseInsensitive) ? Conv::Integer : Conv::Text;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A whole number as an integer, any other number as it is.
QVariant tidyNumber(double d)
{
    if (d == double(qint64(d)) && d >= -9.0e18 && d <= 9.0e18)
        return qint64(d);
    return d;
}

// Text that holds a number, as that number; nothing otherwise.
QVariant numberIn(const QString& text)
{
    const QString s = text.trimmed();
    bool ok = false;
    const qint64 i = s.toLongLong(&ok);
    if (ok)
        return i;
    const double d = QLocale::c().toDouble(s, &ok);
    return ok ? tidyNumber(d) : QVariant();
}

QVariant toInteger(const QVariant& v)
{
    if (v.isNull() || v.typeId() == QMetaType::LongLong)
        return v;
    if (v.typeId() == QMetaType::Bool)
        return qint64(v.toBool() ? 1 : 0);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return tidyNumber(v.toDouble());
    if (isNumber(v))
        return v.toLongLong();
    // Anything else the column can't hold keeps the template's value.
    return numberIn(v.toString());
}

QVariant toYesNo(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isNumber(v))
        return v.toDouble() != 0 ? 1 : 0;
    const QString s = v.toString().trimmed().toLower();
    if (s.isEmpty() || s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("off"))
        return 0;
    const QVariant n = numberIn(s);
    return n.isValid() ? (n.toDouble() != 0 ? 1 : 0) : 1;
}

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// A date written as "yyyy-MM-dd" or "M/d/yyyy", with or without a time of
// day after it. (Read by hand: parsing it as a date and time would look up
// the time zone for every value.)
QDate dateIn(const QString& s)
{
    qsizetype end = 0;
    while (end < s.size() && s[end] != u' ' && s[end] != u'T')
        ++end;
    const QString day = s.left(end);
    if (day.size() == 10 && day[4] == u'-' && day[7] == u'-')
        return QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (day.count(u'/') == 2)
        return QDate::fromString(day, QStringLiteral("M/d/yyyy"));
    return {};
}

QVariant toDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return isoDate(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return isoDate(v.toDateTime().date());
    if (isNumber(v)) {
        // A date kept as its day number (days since 30 December 1899).
        return isoDate(QDate(1899, 12, 30).addDays(qint64(v.toDouble())));
    }
    const QDate d = dateIn(v.toString().trimmed());
    if (d.isValid())
        return isoDate(d);
    // Text that is no date stays as it was: nothing is lost.
    return v.toString();
}

QVariant toText(const QVariant& v)
{
    if (v.isNull() || v.typeId() == QMetaType::QString)
        return v;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const QVariant n = tidyNumber(v.toDouble());
        return n.typeId() == QMetaType::LongLong ? QString::number(n.toLongLong())
                                                 : QString::number(v.toDouble(), 'g', 15);
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDate)
        return isoDate(v.toDate());
    return v.toString();
}

QVariant convert(Conv c, const QVariant& v)
{
    switch (c) {
    case Conv::Integer: return toInteger(v);
    case Conv::Text: return toText(v);
    case Conv::YesNo: return toYesNo(v);
    case Conv::Date: return toDate(v);
    }
    return {};
}

// ---- Copying ------------------------------------------------------------

// A refused row (a key used twice, a key that is no number) rather than a
// file that can't be written.
bool rowRefused(int code)
{
    return code == 19 /* SQLITE_CONSTRAINT */ || code == 20 /* SQLITE_MISMATCH */;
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
    RawSqlite::Statement q(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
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

class Copier {
public:
    Copier(Version2::Source& source, RawSqlite::Connection& db) : m_source(source), m_db(db) {}

    // Copies one table; false with `error` set when the import has to end.
    bool copy(const QString& table, const QStringList& copyColumns, int* written, int* leftOut)
    {
        QString e;
        std::unique_ptr<Version2::TableReader> reader = m_source.table(table, &e);
        if (!reader) {
            error = QStringLiteral("The table %1 of your old data file can't be read (%2).").arg(table, e);
            return false;
        }
        const auto newColumns = columnsOf(m_db, table, &e);
        if (newColumns.isEmpty()) {
            error = QStringLiteral("The new file has no table %1 (%2).").arg(table, e);
            return false;
        }
        // The listed columns, in their order, that both tables have; the
        // others keep what the template gives a new row.
        const QStringList old = reader->columns();
        std::vector<Target> plan;
        for (const QString& c : copyColumns) {
            const auto nc = std::find_if(newColumns.cbegin(), newColumns.cend(), [&](const auto& p) {
                return p.first.compare(c, Qt::CaseInsensitive) == 0;
            });
            const auto oc = std::find_if(old.cbegin(), old.cend(),
                                         [&](const QString& o) { return o.compare(c, Qt::CaseInsensitive) == 0; });
            if (nc == newColumns.cend() || oc == old.cend())
                continue;
            plan.push_back({nc->first, int(oc - old.cbegin()), convOf(nc->first, nc->second)});
        }
        QStringList names, marks;
        for (const Target& t : plan) {
            names << Schema::quoted(t.column);
            marks << QStringLiteral("?");
        }
        const QString sql = plan.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Schema::quoted(table))
                                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(Schema::quoted(table), names.join(QStringLiteral(", ")),
                                                    marks.join(QStringLiteral(", ")));
        RawSqlite::Statement ins(m_db, sql);
        if (!ins.isPrepared()) {
            error = QStringLiteral("The new file can't be written (%1).").arg(m_db.lastError());
            return false;
        }
        while (reader->next()) {
            for (size_t i = 0; i < plan.size(); ++i)
                ins.bind(int(i), convert(plan[i].conv, reader->value(plan[i].source)));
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
            error = QStringLiteral("The table %1 of your old data file can't be read (%2).").arg(table, reader->error());
            return false;
        }
        return true;
    }

    QString error;

private:
    Version2::Source& m_source;
    RawSqlite::Connection& m_db;
};

// The file is written under this name and renamed into place when done.
QString workingName(const QString& newPath)
{
    return newPath + QStringLiteral(".import-%1").arg(QCoreApplication::applicationPid());
}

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
    const QString work = workingName(newPath);
    QFile::remove(work);

    const QString tpl = Database::templatePath();
    QString e;
    if (!QFileInfo::exists(tpl))
        e = DataFile::createEmpty(tpl);
    if (e.isEmpty())
        e = DataFile::copyFile(tpl, work);
    if (e.isEmpty() && !DataFile::isDataFile(work))
        e = QStringLiteral("it is not a data file");
    if (!e.isEmpty()) {
        QFile::remove(work);
        r.error = QStringLiteral("The new file %1 can't be made from the template %2 (%3).")
                      .arg(newPath, tpl, e);
        return r;
    }

    {
        RawSqlite::Connection c(work, false);
        Copier copier(source, c);
        // One transaction; groups always go before people. The file is
        // thrown away when anything fails, so it needs no journal, and a
        // large cache keeps SQLite from writing pages out twice.
        if (!c.isOpen() || !c.exec(QStringLiteral("PRAGMA journal_mode = OFF"))
            || !c.exec(QStringLiteral("PRAGMA cache_size = -65536")) || !c.exec(QStringLiteral("BEGIN")))
            e = QStringLiteral("The new file %1 can't be written (%2).").arg(newPath, c.error());
        else if (!copier.copy(QStringLiteral("Groups"), Schema::groupsCopyColumns(), &r.groups, &r.groupsLeftOut)
                 || !copier.copy(QStringLiteral("MBTI"), Schema::mbtiCopyColumns(), &r.people, &r.peopleLeftOut))
            e = copier.error;
        else if (!c.exec(QStringLiteral("COMMIT")))
            e = QStringLiteral("The new file %1 can't be written (%2).").arg(newPath, c.error());
        if (!e.isEmpty() && c.isOpen())
            c.exec(QStringLiteral("ROLLBACK"));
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
