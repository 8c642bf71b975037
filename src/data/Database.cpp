#include "data/Database.h"

#include <sqlite3.h>

#include "data/DataFile.h"
#include "data/DataFileColumns.h"
#include "data/DateText.h"
#include "data/FileProblem.h"
#include "data/ProgramFiles.h"
#include "data/RawSqlite.h"
#include "data/RecentFiles.h"
#include "data/Schema.h"
#include "data/SyntheticData.h"
#include "platform/NameOrder.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>
#include <string>
#include <unordered_map>

namespace Database {
namespace {

const QString kLinkPrefix = QStringLiteral(";DATABASE=");
// How long a statement waits for a file that another program holds locked.
int& busyTimeoutMs()
{
    static int ms = 5000;
    return ms;
}

QString newConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("zivirez-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString errorOf(const QSqlQuery& q)
{
    return FileProblem::describe(q);
}

bool exec(QSqlQuery& q, const QString& sql, const QVariantList& values, QString* error)
{
    if (!q.prepare(sql)) {
        if (error)
            *error = errorOf(q);
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = errorOf(q);
        return false;
    }
    return true;
}

// The path a link's connect string names, or empty.
QString pathOfConnect(const QString& connect)
{
    const int at = connect.indexOf(kLinkPrefix, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : connect.mid(at + kLinkPrefix.size());
}

QString linkedPath(const QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("SELECT Connect FROM TableDefs WHERE Connect <> '' ORDER BY rowid"), {}, error))
        return {};
    while (q.next()) {
        const QString p = pathOfConnect(q.value(0).toString());
        if (!p.isEmpty())
            return p;
    }
    return {};
}

QString writeQueryDefs(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    QString err;
    if (!exec(q, QStringLiteral("DELETE FROM QueryDefs"), {}, &err))
        return err;
    for (const Schema::SavedQuery& s : Schema::savedQueries())
        if (!exec(q, QStringLiteral("INSERT INTO QueryDefs (Name, SQL, OrderBy) VALUES (?, ?, ?)"),
                  {s.name, s.sql, s.presorted ? QStringLiteral("") : s.orderBy}, &err))
            return err;
    if (!exec(q, QStringLiteral("PRAGMA user_version = %1").arg(Schema::kFrontEndVersion), {}, &err))
        return err;
    return {};
}

// Gives a data file the indexes its long lists read their names from
// (Schema::sortIndexStatements), when it lacks them. They are made in the
// file itself, once: other readers of the file are not affected, and the
// lists read the same rows in the same order without them, only slower.
// A file that can't take them now (read-only, busy with another program)
// opens at once without them and is not tried again in this run. The
// template is left as it is, so that files made from it fill fast.
void addSortIndexes(const QSqlDatabase& db, const QString& path)
{
    static QMutex lock;
    static QSet<QString> refused;
    QSqlQuery q(db);
    QStringList names;
    for (const QString& n : Schema::sortIndexNames())
        names << QLatin1Char('\'') + n + QLatin1Char('\'');
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'index' AND name IN (%2)")
                    .arg(kDataSchema, names.join(QStringLiteral(", "))))
        || !q.next() || q.value(0).toInt() == names.size())
        return;
    q.finish();
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file == QFileInfo(templatePath()).canonicalFilePath())
        return;
    {
        QMutexLocker held(&lock);
        if (refused.contains(file))
            return;
    }
    // Never wait for another program's lock: the lists then read the
    // names from the people's rows instead.
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    bool made = true;
    for (const QString& sql : Schema::sortIndexStatements(kDataSchema))
        if (!(made = q.exec(sql)))
            break;
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs()));
    if (!made) {
        QMutexLocker held(&lock);
        refused.insert(file);
    }
}

std::function<void(const QString&)>& madeHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

} // namespace

sqlite3* handleOf(const QSqlDriver* driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

sqlite3* handleOf(const QSqlDatabase& db)
{
    return handleOf(db.driver());
}

bool execute(const QSqlDatabase& db, const QString& sql, const QVariantList& values, QString* error)
{
    QSqlQuery q(db);
    return exec(q, sql, values, error);
}

void setMadeHook(std::function<void(const QString& path)> hook)
{
    madeHook() = std::move(hook);
}

QString createFile(const QString& path, const QStringList& statements,
                   const std::function<QString(const QSqlDatabase&)>& fill, int* systemError)
{
    if (systemError)
        *systemError = 0;
    if (QFileInfo::exists(path))
        return QStringLiteral("The file %1 already exists.").arg(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("The folder of %1 can't be made.").arg(path);
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    QString err;
    {
        Connection c = openFile(temp, false);
        if (!c.isOpen())
            err = c.error();
        else {
            QSqlDatabase db = c.db();
            QSqlQuery q(db);
            for (const QString& s : statements)
                if (err.isEmpty() && !exec(q, s, {}, &err))
                    break;
            q.finish();
            if (err.isEmpty() && fill)
                err = fill(db);
            if (!err.isEmpty() && systemError)
                *systemError = FileProblem::refusedWrite(db);
        }
    }
    if (err.isEmpty() && madeHook())
        madeHook()(path);
    if (err.isEmpty() && !QFile::rename(temp, path))
        err = QStringLiteral("The file %1 can't be written.").arg(path);
    QFile::remove(temp);
    return err.isEmpty() ? QString() : QStringLiteral("%1 could not be made: %2").arg(path, err);
}

namespace {

QString createFrontEnd(const QString& path, const QString& linkTo, int* systemError)
{
    return createFile(
        path, Schema::frontEndStatements(),
        [&](const QSqlDatabase& db) {
            QSqlQuery q(db);
            QString e;
            for (const QString& t : {QStringLiteral("Groups"), QStringLiteral("MBTI")})
                if (!exec(q, QStringLiteral("INSERT INTO TableDefs (Name, Connect) VALUES (?, ?)"),
                          {t, kLinkPrefix + linkTo}, &e))
                    return e;
            return writeQueryDefs(db);
        },
        systemError);
}

QString renewQueriesIfOld(const QString& frontEnd)
{
    Connection c = openFile(frontEnd, false);
    if (!c.isOpen())
        return c.error();
    QSqlDatabase db = c.db();
    QString err;
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("PRAGMA user_version"), {}, &err) || !q.next())
        return QStringLiteral("%1 can't be read: %2").arg(frontEnd, err);
    const int version = q.value(0).toInt();
    q.finish();
    if (version >= Schema::kFrontEndVersion)
        return {};
    inTransaction(db, [&] { err = writeQueryDefs(db); return err.isEmpty(); });
    return err.isEmpty() ? QString() : QStringLiteral("%1 can't be updated: %2").arg(frontEnd, err);
}

} // namespace

QString frontEndPath() { return Paths::inProgramFolder(kFrontEndName); }
QString templatePath() { return Paths::inProgramFolder(kTemplateName); }
QString pairDatabasePath() { return Paths::inProgramFolder(kPairName); }
QString demoFilePath() { return Paths::inProgramFolder(kDemoName); }

QString dataFolder()
{
    const QString d = Global::defaults.gDataPath;
    return Paths::withTrailingSlash(d.isEmpty() ? Paths::programFolder() : d);
}

QString defaultFilePath()
{
    return Paths::resolve(dataFolder(), kDefaultFileName);
}

namespace {

// Sets the program file `path` of `kind` aside when it is there but not
// sound, then makes it with `make` when it is not there (any more); `make`
// may add to what the user is told. A file made anew in place of a damaged
// one goes to *mended.
QString mendOrMake(ProgramFiles::Kind kind, const QString& path,
                   const std::function<QString(ProgramFiles::Mended&)>& make, QList<ProgramFiles::Mended>* mended)
{
    ProgramFiles::Mended m;
    m.path = path;
    m.why = ProgramFiles::check(path, kind);
    if (m.why == ProgramFiles::Verdict::HalfWritten)
        return FileProblem::text(FileProblem::Cause::HalfWritten, path, false);
    if (ProgramFiles::damaged(m.why)) {
        QString err;
        m.keptAs = ProgramFiles::setAside(path, m.why, &err);
        if (m.keptAs.isEmpty())
            return err;
    }
    if (QFileInfo::exists(path))
        return {};
    const QString err = make(m);
    if (err.isEmpty() && !m.keptAs.isEmpty()) {
        ProgramFiles::recordMade(m);
        *mended << m;
    }
    return err;
}

// The files a start could not make because the program folder refused
// them (by their cleaned absolute paths), with what the user was told of
// why: a window that finds one of them missing later in the same run says
// that, not merely that it is missing.
QHash<QString, QString>& notMadeAtStart()
{
    static QHash<QString, QString> files;
    return files;
}

QString keyOf(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// What the user is told when the program's file `path` (`what`: "The
// front end", "The data file") is not there: out of this user's reach, not
// made by the start and why, or not to be found.
QString notThere(const QString& what, const QString& path, bool dataFile)
{
    if (FileProblem::isOutOfReach(path))
        return FileProblem::text(FileProblem::Cause::NoAccess, path, dataFile);
    if (const QString why = notMadeAtStart().value(keyOf(path)); !why.isEmpty())
        return QStringLiteral("%1 %2 could not be made when the program started. %3").arg(what, path, why);
    return QStringLiteral("%1 %2 can't be found.").arg(what, path);
}

// What a start could not do to the program's files, to be told once. The
// files it could not make because the program folder refused them (the
// system refused to write them, past the file-size limit, or the folder
// can't be written) are told together, as a start that can't fill the
// folder tells it, with what to do (Paths::programFolderProblem); anything
// else as it is.
class StartTroubles {
public:
    void note(const QString& text)
    {
        if (!text.isEmpty() && !m_refusedTexts.contains(text))
            m_texts << text;
    }
    // The outcome of making the program file `path`, handed on: empty when
    // it was made. `error` is the system's error number of a write it
    // refused (0 when none).
    QString made(const QString& path, const QString& text, int error)
    {
        notMadeAtStart().remove(keyOf(path));
        if (!text.isEmpty() && (error != 0 || !QFileInfo(Paths::programFolder()).isWritable())) {
            if (m_refusedTexts.isEmpty())
                m_refusal = error;
            m_refusedTexts << text;
            m_refusedFiles << keyOf(path);
        }
        return text;
    }
    QString text() const
    {
        QStringList out;
        if (!m_refusedTexts.isEmpty())
            out << Paths::programFolderProblem(m_refusal);
        return (out + m_texts).join(QLatin1Char('\n'));
    }
    // Kept for the rest of the run: the files refused, with why.
    void remember() const
    {
        for (const QString& file : m_refusedFiles)
            notMadeAtStart().insert(file, Paths::programFolderProblem(m_refusal));
    }

private:
    QStringList m_texts;
    QSet<QString> m_refusedTexts;
    QStringList m_refusedFiles;
    int m_refusal = 0;
};

QString mendOrMakeTemplate(QList<ProgramFiles::Mended>* mended, StartTroubles* troubles = nullptr)
{
    return mendOrMake(
        ProgramFiles::Kind::Template, templatePath(),
        [troubles](ProgramFiles::Mended& m) {
            int error = 0;
            const QString made = DataFile::createEmpty(m.path, &error);
            return troubles ? troubles->made(m.path, made, error) : made;
        },
        mended);
}

// Makes the demonstration data file when nothing at all stands under its
// name. Once made it is a data file like any other, which the user may
// have changed: one that is there is never replaced, whatever it holds. (A
// start killed while it made the file left at most a half-made one under
// the name it is made under, which making it removes first.)
QString makeDemoFileIfMissing(StartTroubles& troubles)
{
    const QFileInfo demo(demoFilePath());
    if (demo.exists() || demo.isSymLink())
        return {};
    int error = 0;
    const QString made = SyntheticData::createDemoFile(demo.filePath(), &error);
    return troubles.made(demo.filePath(), made, error);
}

const QString kToldBetween = QStringLiteral("\n\n");

// The program files set aside and made anew that the user has not been
// told of: by this run (`now`, with what it knows of them) or by one that
// was killed before it could tell. One whose new file could not be made
// yet waits until it is.
QList<ProgramFiles::Mended> untoldMends(const QList<ProgramFiles::Mended>& now = {})
{
    QList<ProgramFiles::Mended> out;
    for (ProgramFiles::Mended m : ProgramFiles::untold({templatePath(), pairDatabasePath(), frontEndPath()})) {
        if (!QFileInfo::exists(m.path))
            continue;
        const auto same = std::find_if(now.cbegin(), now.cend(), [&](const auto& n) { return n.keptAs == m.keptAs; });
        if (same != now.cend())
            m = *same;
        else if (m.told.isEmpty() && QFileInfo(m.path).fileName().compare(kFrontEndName, Qt::CaseInsensitive) == 0) {
            m.linkedTo = currentDataFilePath();
            m.demo = !m.linkedTo.isEmpty() && QFileInfo(m.linkedTo) == QFileInfo(demoFilePath());
        }
        out << m;
    }
    return out;
}

QString toldText(const QList<ProgramFiles::Mended>& mended)
{
    QStringList texts;
    for (const ProgramFiles::Mended& m : mended)
        texts << ProgramFiles::toldText(m);
    return texts.join(kToldBetween);
}

} // namespace

QString ensureProgramDatabases(QString* told)
{
    StartTroubles troubles;
    QList<ProgramFiles::Mended> mended;
    troubles.note(mendOrMakeTemplate(&mended, &troubles));
    troubles.note(mendOrMake(
        ProgramFiles::Kind::Pair, pairDatabasePath(),
        [&](ProgramFiles::Mended& m) {
            int error = 0;
            const QString pair = createFile(m.path, Schema::pairDatabaseStatements(), {}, &error);
            return troubles.made(m.path, pair, error);
        },
        &mended));
    bool made = false;
    troubles.note(mendOrMake(
        ProgramFiles::Kind::FrontEnd, frontEndPath(),
        [&](ProgramFiles::Mended& m) {
            made = true;
            // The user goes on where the last choice left off; the
            // demonstration file is there for a first start, or when that
            // file is gone.
            const QString last = RecentFileList::read().value(0);
            if (!last.isEmpty() && DataFile::check(last) == DataFile::Check::Ok) {
                m.linkedTo = last;
            } else {
                m.linkedTo = demoFilePath();
                m.demo = true;
                m.lastDataFile = last;
                // Without it the front end is still made, so that another
                // data file can be chosen; the next start makes it.
                troubles.note(makeDemoFileIfMissing(troubles));
            }
            int error = 0;
            const QString frontEnd = createFrontEnd(m.path, m.linkedTo, &error);
            return troubles.made(m.path, frontEnd, error);
        },
        &mended));
    if (!made && QFileInfo::exists(frontEndPath())) {
        troubles.note(renewQueriesIfOld(frontEndPath()));
        // A start that made the front end but not the demonstration file
        // it links to (the file-size limit or a full disk stopped it) is
        // finished now: the demonstration file is made when it is missing,
        // as the program's own files are.
        if (QFileInfo(currentDataFilePath()) == QFileInfo(demoFilePath()))
            troubles.note(makeDemoFileIfMissing(troubles));
    }
    troubles.remember();
    if (told)
        *told = toldText(untoldMends(mended));
    return troubles.text();
}

void mendsTold()
{
    ProgramFiles::markTold(untoldMends());
}

void tellMends(const QString& told)
{
    if (told.isEmpty())
        return;
    Ui::message(told, Ui::Buttons::Ok, Ui::Icon::Information);
    mendsTold();
}

QString readyTemplate()
{
    QList<ProgramFiles::Mended> mended;
    const QString err = mendOrMakeTemplate(&mended);
    tellMends(toldText(untoldMends(mended)));
    return err;
}

QString currentDataFilePath()
{
    const QString fe = frontEndPath();
    if (!QFileInfo(fe).isFile())
        return {};
    Connection c = openFile(fe, true);
    if (!c.isOpen())
        return {};
    return linkedPath(c.db(), nullptr);
}

QString writeLinks(const QString& path)
{
    const QString fe = frontEndPath();
    if (!QFileInfo(fe).isFile())
        return notThere(QStringLiteral("The front end"), fe, false);
    Connection c = openFile(fe, false);
    if (!c.isOpen())
        return c.error();
    QSqlDatabase db = c.db();
    QString err;
    const bool ok = inTransaction(
        db,
        [&] {
            QSqlQuery q(db);
            return exec(q, QStringLiteral("UPDATE TableDefs SET Connect = ? WHERE Connect <> ''"),
                        {kLinkPrefix + path}, &err);
        },
        &err);
    if (ok)
        return {};
    return QStringLiteral("The links of %1 could not be changed: %2").arg(fe, err.isEmpty() ? db.lastError().text() : err);
}

// --- Connection ---

Connection::Connection(Connection&& other) noexcept
    : m_name(std::move(other.m_name))
    , m_error(std::move(other.m_error))
    , m_dataFile(std::move(other.m_dataFile))
{
    other.m_name.clear();
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        close();
        m_name = std::move(other.m_name);
        m_error = std::move(other.m_error);
        m_dataFile = std::move(other.m_dataFile);
        other.m_name.clear();
    }
    return *this;
}

Connection::~Connection()
{
    close();
}

QSqlDatabase Connection::db() const
{
    return m_name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(m_name, false);
}

void Connection::close()
{
    if (m_name.isEmpty())
        return;
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

namespace {

int nameOrder(void*, int na, const void* a, int nb, const void* b)
{
    return NameOrder::compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

// The SQL functions of Schema: a text made from the argument's text by
// `rule`, NULL for NULL; with `keepNumbers`, a number stays as it is
// (the rule would give its text unchanged).
template <QString (*rule)(const QString&), bool keepNumbers>
void textFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (keepNumbers && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray out = rule(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    if (out.isNull())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

QString nameKey(const QString& s)
{
    return NameOrder::key(s);
}

QString caseKey(const QString& s)
{
    return NameOrder::caseKey(s);
}

QString storedDay(const QString& s)
{
    const QDate d = DateText::readStored(s);
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

} // namespace

bool addNameOrder(sqlite3* handle)
{
    // They live in the connection alone: nothing stored in a file names them.
    if (!handle
        || sqlite3_create_collation_v2(handle, qPrintable(Schema::kNameOrder), SQLITE_UTF8, nullptr, nameOrder, nullptr)
            != SQLITE_OK)
        return false;
    const struct {
        const QString& name;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
        int flags;
    } functions[] = {
        {Schema::kNameKey, textFunction<nameKey, true>, SQLITE_DETERMINISTIC},
        {Schema::kCaseKey, textFunction<caseKey, true>, SQLITE_DETERMINISTIC},
        // A two-digit year is read by today's date.
        {Schema::kStoredDay, textFunction<storedDay, false>, 0},
    };
    for (const auto& f : functions)
        if (sqlite3_create_function_v2(handle, qPrintable(f.name), 1, SQLITE_UTF8 | SQLITE_INNOCUOUS | f.flags, nullptr,
                                       f.function, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    return true;
}

bool addNameOrder(const QSqlDatabase& db)
{
    return addNameOrder(handleOf(db));
}

Connection openFile(const QString& path, bool readOnly)
{
    Connection c;
    c.m_name = newConnectionName();
    // A missing file would be created by SQLite; only the creation of a new
    // database (readOnly false, file absent, under a ".new" name) may do so.
    if (readOnly && !QFileInfo(path).isFile()) {
        c.m_error = QStringLiteral("The file %1 can't be found.").arg(path);
        return c;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c.m_name);
    db.setDatabaseName(path);
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs());
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") + busy : busy);
    if (!db.open())
        c.m_error = QStringLiteral("The file %1 can't be opened: %2").arg(path, db.lastError().text());
    else if (!addNameOrder(db))
        c.m_error = QStringLiteral("The file %1 can't be opened: the order of names can't be set up.").arg(path);
    return c;
}

Connection openPair()
{
    const QString p = pairDatabasePath();
    if (!QFileInfo(p).isFile()) {
        Connection c = openFile(p, true); // carries the "can't be found" text
        return c;
    }
    return openFile(p, false);
}

namespace {

// Whether the saved query `name` is named anywhere in `statements`, as a
// word of its own (letter case aside); all are when there are no
// statements to go by.
bool named(const QString& name, const std::optional<QStringList>& statements)
{
    if (!statements)
        return true;
    const auto partOfAName = [](const QString& s, qsizetype at) {
        return at >= 0 && at < s.size() && (s[at].isLetterOrNumber() || s[at] == u'_');
    };
    for (const QString& s : *statements)
        for (qsizetype at = s.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
             at = s.indexOf(name, at + 1, Qt::CaseInsensitive))
            if (!partOfAName(s, at - 1) && !partOfAName(s, at + name.size()))
                return true;
    return false;
}

} // namespace

// The current database, with the saved queries `statements` name as views
// (every saved query when not given).
Connection openCurrent(const std::optional<QStringList>& statements)
{
    const QString fe = frontEndPath();
    if (!QFileInfo(fe).isFile()) {
        Connection c = openFile(fe, true);
        c.m_error = notThere(QStringLiteral("The front end"), fe, false);
        return c;
    }
    Connection c = openFile(fe, false);
    if (!c.isOpen())
        return c;
    QSqlDatabase db = c.db();
    QString err;
    const QString path = linkedPath(db, &err);
    if (path.isEmpty()) {
        c.m_error = err.isEmpty() ? QStringLiteral("The front end %1 has no link to a data file.").arg(fe)
                                  : QStringLiteral("The front end %1 can't be read: %2").arg(fe, err);
        return c;
    }
    c.m_dataFile = path;
    if (!QFileInfo(path).isFile()) {
        c.m_error = notThere(QStringLiteral("The data file"), path, true);
        return c;
    }
    // A file cut short may still attach and list its tables, and then fail
    // at every read: it is found by its length before, once a save cut
    // short beside it is undone (which makes it whole again).
    if (RawSqlite::recoveredHeadOf(path) != RawSqlite::Head::Whole) {
        const DataFile::Check why = DataFile::check(path);
        c.m_error = DataFile::problemText(path, why == DataFile::Check::Ok ? DataFile::Check::Damaged : why);
        return c;
    }
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("ATTACH DATABASE ? AS %1").arg(kDataSchema), {path}, &err)) {
        const DataFile::Check why = DataFile::check(path);
        c.m_error = why != DataFile::Check::Ok ? DataFile::problemText(path, why)
                                               : QStringLiteral("The data file %1 can't be opened: %2").arg(path, err);
        return c;
    }
    if (!exec(q,
              QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'table' "
                             "AND lower(name) IN ('groups', 'mbti')")
                  .arg(kDataSchema),
              {}, &err)
        || !q.next() || q.value(0).toInt() != 2) {
        // A file another program holds locked is read once it lets go.
        c.m_error = FileProblem::causeOf(q.lastError()) == FileProblem::Cause::Locked ? err
            : DataFile::problemText(path, err.isEmpty() ? DataFile::Check::NoTables : DataFile::Check::Damaged);
        return c;
    }
    q.finish();
    // A file linked before it was checked so (by an earlier version, or by
    // hand) gets the columns the windows read and write, as a choice of it
    // gives them, or is refused with the reason; so is one whose person
    // numbers could come twice.
    c.m_error = DataFileColumns::complete(db, kDataSchema, path);
    if (!c.m_error.isEmpty())
        return c;
    addSortIndexes(db, path);
    QList<Schema::SavedQuery> defs;
    if (!exec(q, QStringLiteral("SELECT Name, SQL, OrderBy FROM QueryDefs ORDER BY rowid"), {}, &err)) {
        c.m_error = QStringLiteral("The front end %1 can't be read: %2").arg(fe, err);
        return c;
    }
    while (q.next())
        defs << Schema::SavedQuery{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    for (const Schema::SavedQuery& d : defs) {
        if (!named(d.name, statements))
            continue;
        QString sql = QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM (%2)").arg(Schema::quoted(d.name), d.sql);
        if (!d.orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + d.orderBy;
        if (!exec(q, sql, {}, &err)) {
            c.m_error = QStringLiteral("The saved query %1 can't be made: %2").arg(d.name, err);
            return c;
        }
    }
    return c;
}

Connection open()
{
    return openCurrent(std::nullopt);
}

Connection openFor(const QStringList& statements)
{
    return openCurrent(statements);
}

QString selectFrom(const QString& query, const QString& where)
{
    QString order;
    QString source = Schema::quoted(query);
    for (const Schema::SavedQuery& s : Schema::savedQueries())
        if (s.name.compare(query, Qt::CaseInsensitive) == 0) {
            // A presorted view already yields its order. A filter gets the
            // order spelled out, over the query's rows without an order
            // where it has such a form: the view would sort everyone before
            // the filter leaves a few.
            order = s.presorted && where.isEmpty() ? QString() : s.orderBy;
            source = Schema::quoted(s.name);
            if (const QString rows = Schema::rowsOf(s.name); s.presorted && !where.isEmpty() && !rows.isEmpty())
                source = QStringLiteral("(%1) AS %2").arg(rows, Schema::quoted(s.name));
        }
    QString sql = QStringLiteral("SELECT * FROM ") + source;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

QString selectColumns(const QString& query, const QStringList& columns, const QString& where)
{
    QString sql = selectFrom(query, where);
    if (!columns.isEmpty())
        sql.replace(0, int(qstrlen("SELECT *")), QStringLiteral("SELECT ") + Schema::quotedList(columns));
    return sql;
}

std::optional<std::vector<QSqlRecord>> readAll(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                                                QString* error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!exec(q, sql, values, error))
        return std::nullopt;
    std::vector<QSqlRecord> rows;
    while (q.next())
        rows.push_back(q.record());
    return rows;
}

namespace {

class SqliteRow final : public RowCursor {
public:
    explicit SqliteRow(sqlite3_stmt* st) : m_st(st) {}
    int columnCount() const override { return sqlite3_column_count(m_st); }
    QString columnName(int i) const override { return QString::fromUtf8(sqlite3_column_name(m_st, i)); }
    QVariant value(int i) const override
    {
        switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_st, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_st, i));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st, i)),
                                              sqlite3_column_bytes(m_st, i)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_st, i)),
                                       sqlite3_column_bytes(m_st, i)));
        default: return QVariant();
        }
    }
    Kind kind(int i) const override
    {
        switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_INTEGER: return Kind::Integer;
        case SQLITE_FLOAT: return Kind::Real;
        case SQLITE_TEXT: return Kind::Text;
        case SQLITE_BLOB: return Kind::Blob;
        default: return Kind::Null;
        }
    }
    qint64 integer(int i) const override { return sqlite3_column_int64(m_st, i); }
    QByteArrayView bytes(int i) const override
    {
        // A text read as a blob is not converted; a number becomes its
        // text. The pointer first, then the size, as SQLite asks.
        const char* p = static_cast<const char*>(sqlite3_column_blob(m_st, i));
        return QByteArrayView(p, sqlite3_column_bytes(m_st, i));
    }

private:
    sqlite3_stmt* m_st;
};

bool bindValue(sqlite3_stmt* st, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, index) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return sqlite3_bind_int64(st, index, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, index, v.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

} // namespace

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// The select prepared on the connection's own handle, its values bound.
Statement prepared(const QSqlDatabase& db, const QString& sql, const QVariantList& values, QString* error)
{
    Statement none(nullptr, sqlite3_finalize);
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::move(none);
    };
    sqlite3* h = handleOf(db);
    if (!h)
        return fail(QStringLiteral("The database is not open."));
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        return fail(FileProblem::describe(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)), h));
    Statement guard(st, sqlite3_finalize);
    for (int i = 0; i < values.size(); ++i)
        if (!bindValue(st, i + 1, values[i]))
            return fail(QString::fromUtf8(sqlite3_errmsg(h)));
    return guard;
}

// Steps the statement, handing each row to `row` until it returns false;
// false, with *error set, when a step fails.
bool stepRows(sqlite3_stmt* st, const std::function<bool()>& row, QString* error)
{
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            return true;
        if (rc != SQLITE_ROW) {
            sqlite3* h = sqlite3_db_handle(st);
            if (error)
                *error = FileProblem::describe(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)), h);
            return false;
        }
        if (!row())
            return true;
    }
}

// A row kept by forEachDistinctRow.
class DistinctRow final : public RowCursor {
public:
    DistinctRow(const std::vector<QVariant>& cells, const QStringList& names) : m_cells(cells), m_names(names) {}
    int columnCount() const override { return int(m_cells.size()); }
    QString columnName(int i) const override { return m_names.value(i); }
    QVariant value(int i) const override { return m_cells[size_t(i)]; }
    Kind kind(int i) const override
    {
        const QVariant& v = m_cells[size_t(i)];
        if (v.isNull())
            return Kind::Null;
        switch (v.typeId()) {
        case QMetaType::LongLong: return Kind::Integer;
        case QMetaType::Double: return Kind::Real;
        case QMetaType::QByteArray: return Kind::Blob;
        default: return Kind::Text;
        }
    }
    qint64 integer(int i) const override { return m_cells[size_t(i)].toLongLong(); }
    QByteArrayView bytes(int i) const override
    {
        const QVariant& v = m_cells[size_t(i)];
        if (v.isNull())
            return {};
        m_bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
        return m_bytes;
    }

private:
    const std::vector<QVariant>& m_cells;
    const QStringList& m_names;
    mutable QByteArray m_bytes; // the last bytes() asked for
};

// The current row's values, type by type, as bytes: rows of the same bytes
// hold the same values.
void appendRowKey(sqlite3_stmt* st, int columns, std::string& key)
{
    key.clear();
    for (int i = 0; i < columns; ++i) {
        const int type = sqlite3_column_type(st, i);
        key += char(type);
        switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(st, i);
            key.append(reinterpret_cast<const char*>(&v), sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(st, i);
            key.append(reinterpret_cast<const char*>(&v), sizeof v);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* v = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, i)) : sqlite3_column_blob(st, i);
            const int n = sqlite3_column_bytes(st, i);
            key.append(reinterpret_cast<const char*>(&n), sizeof n);
            key.append(static_cast<const char*>(v), size_t(n));
            break;
        }
        default: break;
        }
    }
}

} // namespace

bool forEachRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                const std::function<bool(const RowCursor&)>& row, QString* error, QStringList* columns)
{
    const Statement st = prepared(db, sql, values, error);
    if (!st)
        return false;
    const SqliteRow cursor(st.get());
    if (columns) {
        columns->clear();
        for (int i = 0; i < cursor.columnCount(); ++i)
            *columns << cursor.columnName(i);
    }
    return stepRows(st.get(), [&] { return row(cursor); }, error);
}

bool forEachDistinctRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                        const std::function<bool(const RowCursor&, qint64 count)>& row, QString* error)
{
    const Statement st = prepared(db, sql, values, error);
    if (!st)
        return false;
    const int columns = sqlite3_column_count(st.get());
    QStringList names;
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(st.get(), i));
    struct Held {
        std::vector<QVariant> cells;
        qint64 count = 0;
    };
    std::vector<Held> held;
    std::unordered_map<std::string, size_t> index;
    const auto handOver = [&] {
        bool more = true;
        for (const Held& h : held)
            if (more)
                more = row(DistinctRow(h.cells, names), h.count);
        held.clear();
        index.clear();
        return more;
    };
    const SqliteRow cursor(st.get());
    std::string key;
    bool more = true;
    const bool read = stepRows(
        st.get(),
        [&] {
            appendRowKey(st.get(), columns, key);
            const auto [at, added] = index.try_emplace(key, held.size());
            if (added) {
                Held h;
                h.cells.reserve(size_t(columns));
                for (int i = 0; i < columns; ++i)
                    h.cells.push_back(cursor.value(i));
                held.push_back(std::move(h));
            }
            ++held[at->second].count;
            if (held.size() >= size_t(kDistinctRowsHeld))
                more = handOver();
            return more;
        },
        error);
    if (!read)
        return false;
    if (more)
        handOver();
    return true;
}

namespace {

// The table's schema spelling and the columns in theirs; false with an
// error for an unknown table or column.
bool checkNames(const QString& table, const QVariantMap& values, QString* tableOut, QStringList* cols,
                QString* error)
{
    const QString key = Schema::keyOf(table);
    if (key.isEmpty()) {
        if (error)
            *error = QStringLiteral("Unknown table %1.").arg(table);
        return false;
    }
    *tableOut = table.compare(QLatin1String("Groups"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Groups")
                                                                                 : QStringLiteral("MBTI");
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString c = Schema::columnOf(*tableOut, it.key());
        if (c.isEmpty()) {
            if (error)
                *error = QStringLiteral("Unknown column %1 of %2.").arg(it.key(), *tableOut);
            return false;
        }
        *cols << c;
    }
    return true;
}

// What a write by key says when its row is no longer in the file.
QString goneText(const QString& table)
{
    return table == QLatin1String("Groups") ? kGroupGoneText : kPersonGoneText;
}

// SQLite attaches a file it can't write read-only, and the connection
// keeps it so: a window that opened while its data file could not be
// written (a read-only disk, an immutable file) could never save, not even
// once the file is writable again. So before a write (a write by key, a
// write transaction), between transactions, such a file that can be
// written now is attached anew. A file that still can't be written stays
// as it is, and the write is refused with the reason.
void attachWritableAgain(const QSqlDatabase& db, const QString& schema)
{
    sqlite3* h = handleOf(db);
    const QByteArray name = schema.toUtf8();
    if (!h || schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0
        || sqlite3_db_readonly(h, name.constData()) != 1 || !sqlite3_get_autocommit(h))
        return;
    const QString path = QString::fromUtf8(sqlite3_db_filename(h, name.constData()));
    // (A file no longer there is not attached: that would make an empty one.)
    if (path.isEmpty() || !QFileInfo(path).isFile() || FileProblem::isReadOnly(path))
        return;
    // Tried under a name of its own first, so that the connection is never
    // left without its data file.
    const QString probe = QStringLiteral("writable_again");
    const bool writable = execute(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(probe), {path})
        && sqlite3_db_readonly(h, probe.toUtf8().constData()) == 0;
    execute(db, QStringLiteral("DETACH DATABASE %1").arg(probe));
    const QString quoted = Schema::quoted(schema);
    if (writable && execute(db, QStringLiteral("DETACH DATABASE %1").arg(quoted)))
        execute(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoted), {path});
}

} // namespace

bool updateByKey(const QSqlDatabase& db, const QString& table, const QVariant& key, const QVariantMap& values,
                 QString* error)
{
    QString t;
    QStringList cols;
    if (!checkNames(table, values, &t, &cols, error))
        return false;
    attachWritableAgain(db, kDataSchema);
    const QString keyCol = Schema::keyOf(t);
    QSqlQuery q(db);
    if (cols.isEmpty()) {
        if (!exec(q, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(t, keyCol), {key}, error))
            return false;
        if (q.next())
            return true;
    } else {
        QStringList sets;
        for (const QString& c : cols)
            sets << Schema::quoted(c) + QStringLiteral(" = ?");
        QVariantList binds = values.values();
        binds << key;
        if (!exec(q, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(t, sets.join(QStringLiteral(", ")), keyCol),
                  binds, error))
            return false;
        if (q.numRowsAffected() > 0)
            return true;
    }
    if (error)
        *error = goneText(t);
    return false;
}

std::optional<qint64> insertRow(const QSqlDatabase& db, const QString& table, const QVariantMap& values, QString* error)
{
    QString t;
    QStringList cols;
    if (!checkNames(table, values, &t, &cols, error))
        return std::nullopt;
    attachWritableAgain(db, kDataSchema);
    QSqlQuery q(db);
    QString sql;
    if (cols.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t);
    } else {
        QStringList names, marks;
        for (const QString& c : cols) {
            names << Schema::quoted(c);
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(t, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    if (!exec(q, sql, values.values(), error))
        return std::nullopt;
    // A key written is the key: where it is not the row's own number (a
    // file made elsewhere), the row number SQLite gives is another one.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().compare(Schema::keyOf(t), Qt::CaseInsensitive) == 0 && !it.value().isNull())
            return it.value().toLongLong();
    return q.lastInsertId().toLongLong();
}

bool deleteByKey(const QSqlDatabase& db, const QString& table, const QVariant& key, QString* error)
{
    QString t;
    QStringList cols;
    if (!checkNames(table, {}, &t, &cols, error))
        return false;
    attachWritableAgain(db, kDataSchema);
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t, Schema::keyOf(t)), {key}, error))
        return false;
    if (q.numRowsAffected() > 0)
        return true;
    if (error)
        *error = goneText(t);
    return false;
}

bool inTransaction(QSqlDatabase db, const std::function<bool()>& work, QString* error)
{
    // Begun by a statement of its own, so that a refusal is told in the
    // file's words.
    if (!execute(db, QStringLiteral("BEGIN"), {}, error))
        return false;
    // Committed by a statement of its own as well: Qt's commit() keeps
    // SQLite's words of a refusal but not its code, and the code tells a
    // file made read-only meanwhile from other failures.
    if (work() && execute(db, QStringLiteral("COMMIT"), {}, error))
        return true;
    db.rollback();
    return false;
}

bool lockForWriting(const QSqlDatabase& db, const QString& schema, QString* error)
{
    // A statement that writes takes the file's write lock as it starts,
    // whether or not it changes a row.
    return execute(db, QStringLiteral("UPDATE %1.Groups SET GroupID = GroupID WHERE 0").arg(Schema::quoted(schema)),
                   {}, error);
}

bool beginWriting(QSqlDatabase db, const QString& schema, QString* error)
{
    attachWritableAgain(db, schema);
    if (!execute(db, QStringLiteral("BEGIN"), {}, error))
        return false;
    if (lockForWriting(db, schema, error))
        return true;
    db.rollback();
    return false;
}

bool inWriteTransaction(QSqlDatabase db, const QString& schema, const std::function<bool()>& work, QString* error)
{
    attachWritableAgain(db, schema);
    return inTransaction(db, [&] { return lockForWriting(db, schema, error) && work(); }, error);
}

void setBusyTimeout(int ms)
{
    busyTimeoutMs() = ms > 0 ? ms : 5000;
}

bool yes(const QVariant& v)
{
    if (v.isNull())
        return false;
    const QString s = v.toString().trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? d != 0 : true;
}

} // namespace Database
