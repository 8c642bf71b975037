// The databases the program makes, the data files, the saved queries and
// the connection to the current data.
#include "DataFixture.h"

#include "data/DataFile.h"
#include "data/Database.h"
#include "data/FileProblem.h"
#include "data/GroupList.h"
#include "data/PersonNumbers.h"
#include "data/ProgramFiles.h"
#include "data/Schema.h"
#include "data/SyntheticData.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFile.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DataFixture;

namespace {

QStringList column(const QSqlDatabase& db, const QString& sql, const QString& col, const QVariantList& binds = {})
{
    const auto rows = Database::readAll(db, sql, binds);
    if (!rows)
        return {QStringLiteral("<failed>")};
    QStringList out;
    for (const QSqlRecord& r : *rows)
        out << r.value(col).toString();
    return out;
}

qint64 insertPerson(const QSqlDatabase& db, int group, const QString& first, const QString& last,
                    const QVariant& partId = {})
{
    QVariantMap v{{QStringLiteral("GroupID"), group},
                  {QStringLiteral("FIRST_NAME"), first},
                  {QStringLiteral("LAST_NAME"), last}};
    if (partId.isValid())
        v.insert(QStringLiteral("PartID"), partId);
    QString err;
    const auto id = Database::insertRow(db, QStringLiteral("MBTI"), v, &err);
    if (!id)
        qWarning("%s", qPrintable(err));
    return id.value_or(-1);
}

QString programFile(ProgramFiles::Kind kind)
{
    switch (kind) {
    case ProgramFiles::Kind::FrontEnd: return Database::frontEndPath();
    case ProgramFiles::Kind::Pair: return Database::pairDatabasePath();
    case ProgramFiles::Kind::Template: return Database::templatePath();
    }
    return {};
}

const QByteArray kIdleJournal("\0journal", 8);

// Spoils a program file as spoil() does, or puts what is no ordinary file
// in its place: a "folder", a "pipe", a "link" to a copy of it at `other`,
// a "broken link" to `other`, where nothing is.
void putInPlace(const QString& path, const QString& how, const QString& other)
{
    const QByteArray name = QFile::encodeName(path);
    if (how == QLatin1String("folder") || how == QLatin1String("pipe") || how.endsWith(QLatin1String("link"))) {
        if (how == QLatin1String("link") && !QFile::copy(path, other))
            qFatal("can't copy %s", name.constData());
        if (!QFile::remove(path))
            qFatal("can't remove %s", name.constData());
        const bool made = how == QLatin1String("folder") ? QDir().mkdir(path)
            : how == QLatin1String("pipe")               ? ::mkfifo(name.constData(), 0600) == 0
                                                         : ::symlink(QFile::encodeName(other).constData(), name.constData()) == 0;
        if (!made)
            qFatal("can't put a %s in place of %s", qPrintable(how), name.constData());
        return;
    }
    spoil(path, how);
}

// What a start says when the file-size limit stops any of the program's
// files: the system's reason, once, and what to do.
QString sizeLimitText()
{
    return QStringLiteral("The program folder %1 could not be prepared: File too large. The system limits the size of "
                          "the files the program may write (ulimit -f): start the program again without that limit.")
        .arg(Paths::programFolder());
}

// The child's side of killedStartLeavesNoHalfMadeFile: a start in the
// program folder argv[2] (settings argv[3]) that stops itself (SIGSTOP)
// when the file named argv[4] is made whole, before it takes its name.
int startChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 5)
        return 2;
    Paths::setProgramFolder(a[2]);
    SettingsStore::setFilePath(a[3]);
    Database::setMadeHook([name = a[4]](const QString& path) {
        if (QFileInfo(path).fileName() == name)
            ::raise(SIGSTOP);
    });
    return Database::ensureProgramDatabases().isEmpty() ? 0 : 1;
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void firstStartMakesTheDatabases();
    void killedStartLeavesNoHalfMadeFile_data();
    void killedStartLeavesNoHalfMadeFile();
    void laterStartsKeepLinksAndRenewOldQueries();
    void programFileCheck_data();
    void programFileCheck();
    void damagedProgramFilesAreMadeAnew_data();
    void damagedProgramFilesAreMadeAnew();
    void whatIsNoFileIsSetAside_data();
    void whatIsNoFileIsSetAside();
    void columnLists();
    void dataFileCheck_data();
    void dataFileCheck();
    void keysGivenAndKept();
    void personNumbersHandedOut_data();
    void personNumbersHandedOut();
    void newFileFromTemplate();
    void syntheticDataFile();
    void computedColumns_data();
    void computedColumns();
    void rowOrders();
    void sortIndexesKeepTheOrders();
    void listsSortNamesAsRead_data();
    void listsSortNamesAsRead();
    void filesStayPlainSqlite();
    void alikeRowsComeTogether();
    void viewsAreReadOnlyAndEditsGoByKey();
    void transactionRollsBack();
    void openIsFreshAndLeavesNoConnection();
    void openForMakesTheViewsNamed_data();
    void openForMakesTheViewsNamed();
    void openFailures();
    void failureCauses_data();
    void failureCauses();
    void failedWritesGiveTheSystemsReason();
    void readOnlyFolderIsNamed_data();
    void readOnlyFolderIsNamed();
    void writesPastTheSizeLimit_data();
    void writesPastTheSizeLimit();
    void damagedProgramFileInAReadOnlyFolder();
};

void TestDatabase::firstStartMakesTheDatabases()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString pf = env.programFolder();
    for (const char* name : {"ZOZU32.MDB", "SAMPLE.MDB", "Morvane.mdb", "Demo.mdb"})
        QVERIFY2(QFileInfo::exists(pf + u'/' + QLatin1String(name)), name);

    // The template and, with the default data folder, the default file are
    // one empty data file.
    QCOMPARE(Database::defaultFilePath(), Database::templatePath());
    QVERIFY(DataFile::isDataFile(Database::templatePath()));
    QCOMPARE(scalar(Database::templatePath(), QStringLiteral("SELECT COUNT(*) FROM MBTI")), QStringLiteral("0"));
    QCOMPARE(scalar(Database::templatePath(), QStringLiteral("SELECT COUNT(*) FROM Groups")), QStringLiteral("0"));

    // The pair database ships with its one row.
    QCOMPARE(scalar(Database::pairDatabasePath(), QStringLiteral("SELECT COUNT(*) FROM YouPartner")),
             QStringLiteral("1"));
    {
        Database::Connection pair = Database::openPair();
        QVERIFY(pair.isOpen());
        const auto rows = Database::readAll(pair.db(), QStringLiteral("SELECT * FROM YouPartner"));
        QVERIFY(rows);
        QStringList cols;
        for (int i = 0; i < rows->front().count(); ++i)
            cols << rows->front().fieldName(i);
        QCOMPARE(cols, Schema::youPartnerColumns());
    }

    // The front end points at the demonstration file: groups and people
    // with valid results.
    QCOMPARE(Database::currentDataFilePath(), Database::demoFilePath());
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    QCOMPARE(c.dataFilePath(), Database::demoFilePath());
    const auto people = Database::readAll(c.db(), Database::selectFrom(QStringLiteral("qryAllData")));
    QVERIFY(people);
    QCOMPARE(int(people->size()), 40);
    QCOMPARE(column(c.db(), QStringLiteral("SELECT * FROM qryCompanyGroup"), QStringLiteral("GroupID")).size(), 4);
    for (const QSqlRecord& r : *people) {
        QVERIFY(!r.value("LAST_NAME").toString().isEmpty());
        const QString type = r.value("EI").toString() + r.value("SN").toString() + r.value("TF").toString()
                             + r.value("JP").toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^[EI][SN][TF][JP]$")).match(type).hasMatch(), qPrintable(type));
        for (const char* s : {"EISCORE", "SNSCORE", "TFSCORE", "JPSCORE"}) {
            const int score = r.value(s).toInt();
            QVERIFY(score % 2 == 1 && score >= 1 && score <= 59);
        }
        QVERIFY(r.value("PartID").toInt() > 0);
    }
}

void TestDatabase::killedStartLeavesNoHalfMadeFile_data()
{
    QTest::addColumn<QString>("name");        // the file being made when the start is killed
    QTest::addColumn<QStringList>("before");  // the files made before it
    QTest::addColumn<bool>("mending");        // a later start, making a damaged front end anew
    QTest::newRow("template") << "SAMPLE.MDB" << QStringList{} << false;
    QTest::newRow("pair database") << "Morvane.mdb" << QStringList{"SAMPLE.MDB"} << false;
    QTest::newRow("demonstration file") << "Demo.mdb" << QStringList{"Morvane.mdb", "SAMPLE.MDB"} << false;
    QTest::newRow("front end") << "ZOZU32.MDB" << QStringList{"Demo.mdb", "Morvane.mdb", "SAMPLE.MDB"} << false;
    QTest::newRow("front end made anew") << "ZOZU32.MDB" << QStringList{"Demo.mdb", "Morvane.mdb", "SAMPLE.MDB"}
                                         << true;
}

// A start killed while it makes a file leaves nothing of that file under
// its name; the next start makes what is missing and has nothing to tell.
// A damaged front end stays kept beside, and the new one still points at
// the last data file.
void TestDatabase::killedStartLeavesNoHalfMadeFile()
{
    QFETCH(QString, name);
    QFETCH(QStringList, before);
    QFETCH(bool, mending);
    TestEnv env;
    const QDir folder(env.programFolder());
    QString lastFile;
    QByteArray spoiled;
    if (mending) {
        QCOMPARE(Database::ensureProgramDatabases(), QString());
        lastFile = makeDataFile(env.path(QStringLiteral("Clients.mdb")), {QStringLiteral("Acme|Sales|G")});
        SettingsStore::write(QStringLiteral("MRU0"), lastFile);
        spoil(Database::frontEndPath(), QStringLiteral("cut short"));
        spoiled = bytesOf(Database::frontEndPath());
    }
    const QList<QByteArray> args{QFile::encodeName(QCoreApplication::applicationFilePath()),
                                 QByteArrayLiteral("--start-child"), QFile::encodeName(env.programFolder()),
                                 QFile::encodeName(env.settingsFile()), name.toUtf8()};
    std::vector<char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    QVERIFY(pid > 0);
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, WUNTRACED), pid);
    QVERIFY2(WIFSTOPPED(status), "the start did not reach the file");
    // Whole, but not yet under its name.
    QVERIFY(!QFileInfo::exists(folder.filePath(name)));
    QVERIFY(QFileInfo::exists(folder.filePath(name + QStringLiteral(".new"))));
    QCOMPARE(::kill(pid, SIGKILL), 0);
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFSIGNALED(status));
    const auto madeFiles = [&] {
        return folder.entryList(QDir::Files, QDir::Name).filter(QRegularExpression(QStringLiteral("^[^.]+\\.(mdb|MDB)$")));
    };
    QCOMPARE(madeFiles(), before);

    if (mending)
        QCOMPARE(bytesOf(folder.filePath(QStringLiteral("ZOZU32.MDB.damaged"))), spoiled);

    // A mend the killed start could not tell of is told now.
    QString told;
    QCOMPARE(Database::ensureProgramDatabases(&told), QString());
    QCOMPARE(told, mending ? QStringLiteral("The program's file %1 was cut short. It holds no one's data and was "
                                            "made anew, linked to the data file %2. The damaged file is kept as %1.damaged.")
                                 .arg(Database::frontEndPath(), lastFile)
                           : QString());
    Database::mendsTold();
    QStringList files{"Demo.mdb", "Morvane.mdb", "SAMPLE.MDB", "ZOZU32.MDB"};
    if (mending)
        files << QStringLiteral("ZOZU32.MDB.damaged");
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), files);
    for (const auto kind : {ProgramFiles::Kind::FrontEnd, ProgramFiles::Kind::Pair, ProgramFiles::Kind::Template})
        QCOMPARE(ProgramFiles::check(programFile(kind), kind), ProgramFiles::Verdict::Sound);
    QVERIFY(DataFile::isDataFile(Database::demoFilePath()));
    QCOMPARE(Database::currentDataFilePath(), mending ? lastFile : Database::demoFilePath());
}

void TestDatabase::laterStartsKeepLinksAndRenewOldQueries()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString other = makeDataFile(env.path(QStringLiteral("Other.mdb")), {QStringLiteral("A|B|G")});
    QCOMPARE(Database::writeLinks(other), QString());

    // An older front end: its queries are stale, its links are the user's.
    {
        Database::Connection fe = Database::openFile(Database::frontEndPath());
        QSqlQuery q(fe.db());
        QVERIFY(q.exec(QStringLiteral("UPDATE QueryDefs SET SQL = 'SELECT 1 AS Stale' WHERE Name = 'qryGroups'")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 0")));
    }
    QFile::remove(Database::demoFilePath());
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    QCOMPARE(Database::currentDataFilePath(), other);
    QVERIFY(!QFileInfo::exists(Database::demoFilePath())); // a user's front end gets no new demo file
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    QCOMPARE(column(c.db(), QStringLiteral("SELECT * FROM qryGroups"), QStringLiteral("CompanyGroup")),
             QStringList{QStringLiteral("A - B")});
}

void TestDatabase::programFileCheck_data()
{
    using K = ProgramFiles::Kind;
    using V = ProgramFiles::Verdict;
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("verdict");
    const auto row = [](const QString& name, K kind, const char* how, V verdict) {
        QTest::newRow(qPrintable(name)) << int(kind) << QString::fromLatin1(how) << int(verdict);
    };
    for (const auto& [kind, file] : {std::pair{K::FrontEnd, "front end"}, std::pair{K::Pair, "pair database"},
                                     std::pair{K::Template, "template"}}) {
        const QString f = QString::fromLatin1(file) + QStringLiteral(": ");
        row(f + "as made", kind, "", V::Sound);
        row(f + "missing", kind, "missing", V::Missing);
        row(f + "empty", kind, "empty", V::Empty);
        row(f + "a letter", kind, "text", V::NotADatabase);
        row(f + "cut short", kind, "cut short", V::CutShort);
        row(f + "cut short in its header", kind, "header only", V::CutShort);
        row(f + "malformed", kind, "malformed", V::Malformed);
        row(f + "another program's database", kind, "another program's", V::Foreign);
    }
    row("front end: a data file in its place", K::FrontEnd, "data file", V::Foreign);
    row("front end: without its links", K::FrontEnd, "no links", V::Foreign);
    row("front end: locked by another program", K::FrontEnd, "locked", V::InUse);
    row("pair database: the front end in its place", K::Pair, "front end", V::Foreign);
    row("pair database: without its row", K::Pair, "no row", V::Foreign);
    row("template: the pair database in its place", K::Template, "pair database", V::Foreign);
    row("template: a column missing", K::Template, "no column", V::Foreign);
    row("front end: a folder in its place", K::FrontEnd, "folder", V::Folder);
    row("pair database: a pipe in its place", K::Pair, "pipe", V::Special);
    row("template: a link to a sound template", K::Template, "link", V::Link);
    row("template: a link to nothing", K::Template, "broken link", V::Link);
}

// Whether a program file is a sound database of its kind; judging changes
// nothing and makes nothing.
void TestDatabase::programFileCheck()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    QFETCH(int, verdict);
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const auto k = ProgramFiles::Kind(kind);
    const QString path = programFile(k);
    const auto run = [&](const QString& sql) {
        Database::Connection c = Database::openFile(path);
        QSqlQuery q(c.db());
        return q.exec(sql);
    };
    const auto replaceBy = [&](const QString& other) { return QFile::remove(path) && QFile::copy(other, path); };
    Database::Connection holder;
    std::optional<QSqlQuery> lock;
    if (how == QLatin1String("missing"))
        QVERIFY(QFile::remove(path));
    else if (how == QLatin1String("data file"))
        QVERIFY(replaceBy(Database::demoFilePath()));
    else if (how == QLatin1String("front end"))
        QVERIFY(replaceBy(Database::frontEndPath()));
    else if (how == QLatin1String("pair database"))
        QVERIFY(replaceBy(Database::pairDatabasePath()));
    else if (how == QLatin1String("no links"))
        QVERIFY(run(QStringLiteral("DELETE FROM TableDefs")));
    else if (how == QLatin1String("no row"))
        QVERIFY(run(QStringLiteral("DELETE FROM YouPartner")));
    else if (how == QLatin1String("no column"))
        QVERIFY(run(QStringLiteral("ALTER TABLE MBTI DROP COLUMN NOTES")));
    else if (how == QLatin1String("locked")) {
        holder = Database::openFile(path);
        lock.emplace(holder.db());
        QVERIFY(lock->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    } else if (!how.isEmpty())
        putInPlace(path, how, env.path(QStringLiteral("elsewhere.mdb")));
    // (A pipe is never read: reading it would wait for a writer.)
    const bool pipe = how == QLatin1String("pipe");
    const QByteArray before = pipe ? QByteArray() : bytesOf(path);

    QCOMPARE(int(ProgramFiles::check(path, k)), verdict);
    if (!pipe)
        QCOMPARE(bytesOf(path), before);
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), how != QLatin1String("missing"));
}

void TestDatabase::damagedProgramFilesAreMadeAnew_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("last");   // the last data file chosen: readable, gone, or none
    QTest::addColumn<bool>("crowded");   // an earlier damaged copy and a journal beside it
    QTest::addColumn<QString>("told");   // {file}, {kept}, {last} and {demo} stand for the paths
    using K = ProgramFiles::Kind;
    const QString made = QStringLiteral("The program's file {file} was %1. It holds no one's data and was made anew. "
                                        "The damaged file is kept as {kept}.");
    const QString linked = QStringLiteral("The program's file {file} was %1. It holds no one's data and was made "
                                          "anew, linked to %2. The damaged file is kept as {kept}.");
    QTest::newRow("front end emptied") << int(K::FrontEnd) << "empty" << "readable" << false
                                       << linked.arg("empty", "the data file {last}");
    QTest::newRow("front end cut short, the last data file gone")
        << int(K::FrontEnd) << "cut short" << "gone" << false
        << linked.arg("cut short", "the demonstration file {demo}, as the last data file {last} can't be read");
    QTest::newRow("front end replaced by another database, no data file chosen yet")
        << int(K::FrontEnd) << "another program's" << "" << false
        << linked.arg("another database", "the demonstration file {demo}");
    QTest::newRow("front end cut short, with a journal and an earlier copy beside it")
        << int(K::FrontEnd) << "cut short" << "readable" << true << linked.arg("cut short", "the data file {last}");
    QTest::newRow("pair database emptied") << int(K::Pair) << "empty" << "readable" << false << made.arg("empty");
    QTest::newRow("pair database cut short") << int(K::Pair) << "cut short" << "readable" << false
                                             << made.arg("cut short");
    QTest::newRow("pair database replaced by another database")
        << int(K::Pair) << "another program's" << "readable" << false << made.arg("another database");
    QTest::newRow("template emptied") << int(K::Template) << "empty" << "readable" << false << made.arg("empty");
    QTest::newRow("template cut short") << int(K::Template) << "cut short" << "readable" << false
                                        << made.arg("cut short");
    QTest::newRow("template replaced by another database")
        << int(K::Template) << "another program's" << "readable" << false << made.arg("another database");
}

// A start sets a damaged program file aside, its bytes kept beside it, and
// makes it anew; the front end points at the last data file when that one
// can be read. What was mended is told once.
void TestDatabase::damagedProgramFilesAreMadeAnew()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    QFETCH(QString, last);
    QFETCH(bool, crowded);
    QFETCH(QString, told);
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    QString lastFile;
    if (last == QLatin1String("readable"))
        lastFile = makeDataFile(env.path(QStringLiteral("Clients.mdb")), {QStringLiteral("Acme|Sales|G")});
    else if (last == QLatin1String("gone"))
        lastFile = env.path(QStringLiteral("Gone.mdb"));
    if (!lastFile.isEmpty())
        SettingsStore::write(QStringLiteral("MRU0"), lastFile);
    const auto k = ProgramFiles::Kind(kind);
    const QString path = programFile(k);
    spoil(path, how);
    const QByteArray spoiled = bytesOf(path);
    QString kept = path + QStringLiteral(".damaged");
    if (crowded) {
        QFile earlier(kept);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
        // A journal that holds nothing to undo (its first byte 0), which
        // SQLite leaves as it is.
        QFile journal(path + QStringLiteral("-journal"));
        QVERIFY(journal.open(QIODevice::WriteOnly) && journal.write(kIdleJournal) == kIdleJournal.size());
        kept = path + QStringLiteral(".damaged-2");
    }
    const QStringList filesBefore = QDir(env.programFolder()).entryList(QDir::Files, QDir::Name);

    QString shown;
    QCOMPARE(Database::ensureProgramDatabases(&shown), QString());
    told.replace(QStringLiteral("{file}"), path)
        .replace(QStringLiteral("{kept}"), kept)
        .replace(QStringLiteral("{last}"), lastFile)
        .replace(QStringLiteral("{demo}"), Database::demoFilePath());
    QCOMPARE(shown, told);
    // It is told again until the user has been shown it.
    QString again;
    QCOMPARE(Database::ensureProgramDatabases(&again), QString());
    QCOMPARE(again, told);
    Database::mendsTold();
    // The old bytes beside it, nothing else of it under its name, and a
    // sound file in its place.
    QCOMPARE(bytesOf(kept), spoiled);
    QCOMPARE(ProgramFiles::check(path, k), ProgramFiles::Verdict::Sound);
    QStringList expected = filesBefore;
    expected << QFileInfo(kept).fileName();
    if (crowded) {
        QCOMPARE(bytesOf(path + QStringLiteral(".damaged")), QByteArray("earlier"));
        QCOMPARE(bytesOf(kept + QStringLiteral("-journal")), kIdleJournal);
        expected.removeOne(QFileInfo(path).fileName() + QStringLiteral("-journal"));
        expected << QFileInfo(kept).fileName() + QStringLiteral("-journal");
    }
    expected.sort();
    QCOMPARE(QDir(env.programFolder()).entryList(QDir::Files, QDir::Name), expected);
    // The program goes on: the current data is there, and the next start
    // has nothing more to tell.
    QCOMPARE(Database::currentDataFilePath(), k == ProgramFiles::Kind::FrontEnd && last == QLatin1String("readable")
                                                  ? lastFile
                                                  : Database::demoFilePath());
    {
        Database::Connection c = Database::open();
        QVERIFY2(c.isOpen(), qPrintable(c.error()));
    }
    QCOMPARE(Database::ensureProgramDatabases(&shown), QString());
    QCOMPARE(shown, QString());
}

void TestDatabase::whatIsNoFileIsSetAside_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("told"); // {file} and {kept} stand for the paths
    using K = ProgramFiles::Kind;
    const QString made = QStringLiteral("The program's file {file} was %1. It holds no one's data and was made anew. "
                                        "%2 is kept as {kept}.");
    QTest::newRow("front end: a folder") << int(K::FrontEnd) << "folder"
                                         << QStringLiteral("The program's file {file} was a folder. It holds no one's "
                                                           "data and was made anew, linked to the demonstration file "
                                                           "{demo}. The folder is kept as {kept}.");
    QTest::newRow("pair database: a pipe")
        << int(K::Pair) << "pipe" << made.arg("not an ordinary file (a pipe or a device)", "It");
    QTest::newRow("template: a link to a template") << int(K::Template) << "link" << made.arg("a link", "The link");
    QTest::newRow("template: a link to nothing") << int(K::Template) << "broken link"
                                                 << made.arg("a link", "The link");
}

// A folder, a pipe or a link under the name of a program file is never
// read or written through: it is set aside as a damaged file is, and the
// file made anew in the program folder.
void TestDatabase::whatIsNoFileIsSetAside()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    QFETCH(QString, told);
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const auto k = ProgramFiles::Kind(kind);
    const QString path = programFile(k);
    const QString elsewhere = env.path(QStringLiteral("elsewhere.mdb"));
    putInPlace(path, how, elsewhere);
    const QByteArray target = bytesOf(elsewhere);
    const auto entryType = [](const QString& p) {
        struct stat st {};
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & S_IFMT) : -1;
    };
    const int type = entryType(path);

    QString shown;
    QCOMPARE(Database::ensureProgramDatabases(&shown), QString());
    const QString kept = path + QStringLiteral(".damaged");
    QCOMPARE(shown, told.replace(QStringLiteral("{file}"), path)
                        .replace(QStringLiteral("{kept}"), kept)
                        .replace(QStringLiteral("{demo}"), Database::demoFilePath()));
    Database::mendsTold();
    QCOMPARE(entryType(kept), type);
    QCOMPARE(entryType(path), int(S_IFREG));
    QCOMPARE(ProgramFiles::check(path, k), ProgramFiles::Verdict::Sound);
    // What a link points at is left as it was, and nothing is made there.
    QCOMPARE(bytesOf(elsewhere), target);
    QCOMPARE(QFileInfo::exists(elsewhere), how == QLatin1String("link"));
    QCOMPARE(Database::ensureProgramDatabases(&shown), QString());
    QCOMPARE(shown, QString());
    // New data files are made from the template the program made.
    QCOMPARE(DataFile::createFromTemplate(env.path(QStringLiteral("New.mdb"))), QString());
    QVERIFY(DataFile::isDataFile(env.path(QStringLiteral("New.mdb"))));
}

void TestDatabase::columnLists()
{
    const QStringList& copy = Schema::mbtiCopyColumns();
    QCOMPARE(copy.size(), 142);
    QCOMPARE(copy.mid(0, 4), (QStringList{"GroupID", "FIRST_NAME", "PartID", "LAST_NAME"}));
    QCOMPARE(copy.mid(11, 3), (QStringList{"EI", "EISCORE", "EIDISCREP"}));
    QCOMPARE(copy.mid(39, 7), (QStringList{"Form", "CPPScoring", "Field6", "Field7", "Field8", "Field9",
                                           "PrintIndividual"}));
    QCOMPARE(copy.at(46), QStringLiteral("Q01"));
    QCOMPARE(copy.last(), QStringLiteral("Q96"));
    for (const QString& c : copy)
        QVERIFY2(!Schema::columnOf(QStringLiteral("MBTI"), c).isEmpty(), qPrintable(c));
    for (const char* c : {"Q126", "Q17b", "Field1", "ERawDiscrep", "PrintMe", "partid", "eiscore"})
        QVERIFY2(!Schema::columnOf(QStringLiteral("mbti"), QLatin1String(c)).isEmpty(), c);
    QCOMPARE(Schema::groupsCopyColumns(), (QStringList{"GroupID", "Company", "Group", "PrintGroup", "Form"}));
    QCOMPARE(Schema::columnOf(QStringLiteral("Groups"), QStringLiteral("group")), QStringLiteral("Group"));
    QVERIFY(Schema::columnOf(QStringLiteral("Groups"), QStringLiteral("x; DROP TABLE MBTI")).isEmpty());
}

void TestDatabase::dataFileCheck_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expected");
    QTest::newRow("data file") << "data" << int(DataFile::Check::Ok);
    QTest::newRow("lower-case table names") << "lowercase" << int(DataFile::Check::Ok);
    QTest::newRow("missing") << "missing" << int(DataFile::Check::Missing);
    QTest::newRow("folder") << "folder" << int(DataFile::Check::Missing);
    QTest::newRow("text file") << "text" << int(DataFile::Check::NotSqlite);
    QTest::newRow("emptied") << "empty" << int(DataFile::Check::Damaged);
    QTest::newRow("cut short") << "cut short" << int(DataFile::Check::Damaged);
    QTest::newRow("malformed header") << "bad header" << int(DataFile::Check::Damaged);
    QTest::newRow("a write left half done") << "half done" << int(DataFile::Check::Ok);
    QTest::newRow("other database") << "other" << int(DataFile::Check::NoTables);
    QTest::newRow("only Groups") << "groups" << int(DataFile::Check::NoTables);
    QTest::newRow("tables without keys") << "nokeys" << int(DataFile::Check::NoKeys);
}

void TestDatabase::dataFileCheck()
{
    QFETCH(QString, kind);
    QFETCH(int, expected);
    TestEnv env;
    const QString path = env.path(QStringLiteral("file.mdb"));
    if (kind == QLatin1String("data"))
        makeDataFile(path);
    else if (kind == QLatin1String("lowercase")) {
        Database::Connection c = Database::openFile(path);
        QSqlQuery q(c.db());
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE groups (groupid INTEGER PRIMARY KEY, company, \"group\")")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE mbti (partid INTEGER PRIMARY KEY, groupid)")));
    } else if (kind == QLatin1String("folder"))
        QDir().mkpath(path);
    else if (kind == QLatin1String("text"))
        makeTextFile(path);
    else if (kind == QLatin1String("empty") || kind == QLatin1String("cut short"))
        spoil(makeDataFile(path, {QStringLiteral("Acme|Sales|G")}), kind);
    else if (kind == QLatin1String("bad header")) {
        // A page size SQLite does not take.
        QFile f(makeDataFile(path));
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(16) && f.write("\x01\x23", 2) == 2);
    } else if (kind == QLatin1String("half done")) {
        // A copy taken while a write has changed the file and not finished:
        // the file with its journal, as a killed run leaves them.
        const QString source = makeDataFile(env.path(QStringLiteral("source.mdb")));
        Database::Connection c = Database::openFile(source);
        QSqlQuery q(c.db());
        QVERIFY(q.exec(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 2000) "
                                      "INSERT INTO Groups (GroupID, Company) SELECT i, 'Company ' || i FROM k")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA cache_size = 1")));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QVERIFY(q.exec(QStringLiteral("UPDATE Groups SET Company = 'Changed'")));
        QVERIFY(QFile::copy(source, path));
        QVERIFY(QFile::copy(source + QStringLiteral("-journal"), path + QStringLiteral("-journal")));
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    } else if (kind == QLatin1String("other"))
        makeSqliteFile(path, {});
    else if (kind == QLatin1String("groups"))
        makeSqliteFile(path, {QStringLiteral("Groups")});
    else if (kind == QLatin1String("nokeys"))
        makeSqliteFile(path, {QStringLiteral("Groups"), QStringLiteral("MBTI")});
    QCOMPARE(int(DataFile::check(path)), expected);
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFileInfo::exists(path)); // checking never creates the file
    if (kind == QLatin1String("half done"))
        QCOMPARE(scalar(path, QStringLiteral("SELECT COUNT(*) FROM Groups WHERE Company = 'Changed'")),
                 QStringLiteral("0"));
}

void TestDatabase::keysGivenAndKept()
{
    TestEnv env;
    const QString file = makeDataFile(env.path(QStringLiteral("keys.mdb")));
    Database::Connection c = Database::openFile(file);
    QSqlDatabase db = c.db();

    // A group's "Group" column and an id above the 16-bit range.
    QString err;
    const auto gid = Database::insertRow(db, QStringLiteral("Groups"),
                                         {{"GroupID", 40000}, {"Company", "Acme"}, {"Group", "Order; Sales"}}, &err);
    QVERIFY2(gid, qPrintable(err));
    QCOMPARE(*gid, 40000);
    QCOMPARE(column(db, QStringLiteral("SELECT \"Group\" FROM Groups WHERE GroupID = ?"), QStringLiteral("Group"),
                    {40000}),
             QStringList{QStringLiteral("Order; Sales")});

    // PartID: given by the file when none is written, kept when written.
    QCOMPARE(insertPerson(db, 40000, "Ann", "Lee"), 1);
    QCOMPARE(insertPerson(db, 40000, "Bo", "Kim"), 2);
    QCOMPARE(insertPerson(db, 40000, "Cy", "Ode", 70000), 70000);
    QCOMPARE(insertPerson(db, 40000, "Di", "Paz"), 70001);
    // A deleted number is not given out again.
    QVERIFY(Database::deleteByKey(db, QStringLiteral("MBTI"), 70001));
    QCOMPARE(insertPerson(db, 40000, "Ed", "Quy"), 70002);
    // A number that is taken is refused.
    QCOMPARE(insertPerson(db, 40000, "Fay", "Ray", 2), -1);
}

void TestDatabase::personNumbersHandedOut_data()
{
    QTest::addColumn<QString>("highest"); // the largest PartID a file made elsewhere holds, as SQL
    QTest::addColumn<int>("count");       // people to number
    QTest::addColumn<qint64>("first");    // their first number; 0: refused
    QTest::newRow("a few") << "12" << 3 << qint64(13);
    QTest::newRow("the last number there is") << "2147483646" << 1 << qint64(2147483647);
    QTest::newRow("one past the last") << "2147483646" << 2 << qint64(0);
    QTest::newRow("none left") << "2147483647" << 1 << qint64(0);
    QTest::newRow("the largest 64-bit number") << "9223372036854775807" << 2 << qint64(0);
    QTest::newRow("the same as text") << "'9223372036854775807'" << 1000 << qint64(0);
    QTest::newRow("beyond every 64-bit number") << "1e30" << 2 << qint64(0);
}

// A file that leaves the numbering to the program gets new people numbered
// after every number it holds, as far as a person number goes; past that
// it is refused, and keeps no number as used.
void TestDatabase::personNumbersHandedOut()
{
    QFETCH(QString, highest);
    QFETCH(int, count);
    QFETCH(qint64, first);
    TestEnv env;
    const QString file = env.path(QStringLiteral("Elsewhere.mdb"));
    Database::Connection c = Database::openFile(file, false);
    QSqlDatabase db = c.db();
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE MBTI (PartID, GroupID INTEGER)")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO MBTI VALUES (1, 1), (%1, 1)").arg(highest)));
    QVERIFY(db.transaction());
    QString err;
    const std::optional<qint64> given = PersonNumbers::handOut(db, QStringLiteral("main"), count, &err);
    QVERIFY(db.commit());
    if (first == 0) {
        QVERIFY(!given);
        QCOMPARE(err, QStringLiteral("This data file already holds the largest person number there can be; no "
                                     "further person can be added."));
        QCOMPARE(column(db, QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE name = 'PersonNumbers'"),
                        QStringLiteral("n")),
                 QStringList{"0"});
    } else {
        QVERIFY2(given, qPrintable(err));
        QCOMPARE(*given, first);
        QCOMPARE(column(db, QStringLiteral("SELECT HighestUsed FROM PersonNumbers"), QStringLiteral("HighestUsed")),
                 QStringList{QString::number(first + count - 1)});
    }
}

void TestDatabase::newFileFromTemplate()
{
    TestEnv env;
    // Without a template yet, one is made from the schema first.
    const QString made = env.path(QStringLiteral("New.mdb"));
    QCOMPARE(DataFile::createFromTemplate(made), QString());
    QVERIFY(QFileInfo::exists(Database::templatePath()));
    QVERIFY(DataFile::isDataFile(made));
    QCOMPARE(scalar(made, QStringLiteral("SELECT COUNT(*) FROM Groups")), QStringLiteral("0"));
    // Never over an existing file.
    {
        Database::Connection c = Database::openFile(made);
        QVERIFY(Database::insertRow(c.db(), "Groups", {{"GroupID", 2}, {"Company", "Kept"}}));
    }
    QVERIFY(!DataFile::createFromTemplate(made).isEmpty());
    QVERIFY(!DataFile::createEmpty(made).isEmpty());
    QCOMPARE(scalar(made, QStringLiteral("SELECT Company FROM Groups")), QStringLiteral("Kept"));
    QCOMPARE(env.ui->texts(), QStringList());
    // A template damaged meanwhile is made anew first, and the user told.
    spoil(Database::templatePath(), QStringLiteral("empty"));
    const QString another = env.path(QStringLiteral("Another.mdb"));
    QCOMPARE(DataFile::createFromTemplate(another), QString());
    QVERIFY(DataFile::isDataFile(another));
    QCOMPARE(env.ui->texts(), QStringList{QStringLiteral("The program's file %1 was empty. It holds no one's data and "
                                                         "was made anew. The damaged file is kept as %1.damaged.")
                                              .arg(Database::templatePath())});
    QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::Information);
}

void TestDatabase::syntheticDataFile()
{
    TestEnv env;
    const QString path = env.path(QStringLiteral("Synthetic.mdb"));
    QCOMPARE(SyntheticData::createDataFile(path, 3, 5, 7), QString());
    QVERIFY(DataFile::isDataFile(path));
    QCOMPARE(scalar(path, QStringLiteral("SELECT group_concat(GroupID || Form, ' ') FROM Groups")),
             QStringLiteral("2G 3M 4G"));
    QCOMPARE(scalar(path, QStringLiteral("SELECT COUNT(*) FROM MBTI WHERE GroupID = 3 AND Form = 'M'")),
             QStringLiteral("5"));
    QCOMPARE(scalar(path, QStringLiteral("SELECT COUNT(*) FROM MBTI WHERE EI IN ('E','I') AND SN IN ('S','N') "
                                         "AND TF IN ('T','F') AND JP IN ('J','P') AND EISCORE % 2 = 1")),
             QStringLiteral("15"));
    // The same seed gives the same people.
    const QString again = env.path(QStringLiteral("Again.mdb"));
    QCOMPARE(SyntheticData::createDataFile(again, 3, 5, 7), QString());
    const QString who = QStringLiteral("SELECT group_concat(FIRST_NAME || LAST_NAME || EI || EISCORE) FROM MBTI");
    QCOMPARE(scalar(again, who), scalar(path, who));
    QVERIFY(!SyntheticData::createDataFile(path, 1, 1).isEmpty()); // never over an existing file
}

void TestDatabase::computedColumns_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("companyGroup");
    QTest::addColumn<QString>("cgForm");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fullName");
    QTest::newRow("both, Form G") << "Acme" << "Sales" << "G" << "Ann" << "Lee" << "Acme - Sales"
                                  << "Acme - Sales (Form G)" << "Ann Lee" << "Lee, Ann";
    QTest::newRow("company only, Form M") << "Acme" << "" << "M" << "" << "Lee" << "Acme" << "Acme (Form M)"
                                          << "Lee" << "Lee";
    QTest::newRow("group only, third kind") << "" << "Sales" << "C" << "Ann" << "" << "Sales" << "Sales (PCI)"
                                            << "Ann" << ", Ann";
    QTest::newRow("lower-case m is the third kind") << "Acme" << "Sales" << "m" << "Ann" << "Lee"
                                                    << "Acme - Sales" << "Acme - Sales (PCI)" << "Ann Lee"
                                                    << "Lee, Ann";
}

void TestDatabase::computedColumns()
{
    QFETCH(QString, company);
    QFETCH(QString, group);
    QFETCH(QString, form);
    QFETCH(QString, first);
    QFETCH(QString, last);
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString file = makeDataFile(env.path(QStringLiteral("views.mdb")), {company + u'|' + group + u'|' + form});
    QCOMPARE(Database::writeLinks(file), QString());
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    insertPerson(c.db(), 2, first, last);
    insertPerson(c.db(), 2, QStringLiteral("X"), QStringLiteral("Y"));

    const auto all = Database::readAll(c.db(), Database::selectFrom(QStringLiteral("qryAllData"), "PartID = ?"), {1});
    QVERIFY(all && all->size() == 1);
    const QSqlRecord& p = all->front();
    QTEST(p.value("CompanyGroup").toString(), "companyGroup");
    QTEST(p.value("Name").toString(), "name");
    QCOMPARE(p.value("Group").toString(), group);
    QCOMPARE(p.value("PrintGroup").toInt(), 0);
    QVERIFY(p.indexOf(QStringLiteral("Q126")) >= 0 && p.indexOf(QStringLiteral("Q17b")) >= 0);

    const auto names = Database::readAll(c.db(), Database::selectFrom(QStringLiteral("qryNames"), "Partid = ?"), {1});
    QVERIFY(names && names->size() == 1);
    QTEST(names->front().value("FullName").toString(), "fullName");
    QTEST(names->front().value("CompanyGroup").toString(), "companyGroup");

    const auto cg = Database::readAll(c.db(), Database::selectFrom(QStringLiteral("COMPANYG")));
    QVERIFY(cg && cg->size() == 1);
    QTEST(cg->front().value("CGForm").toString(), "cgForm");
    QCOMPARE(cg->front().value("Counter").toInt(), 2);
    QCOMPARE(cg->front().value("Form").toString(), form);
}

void TestDatabase::rowOrders()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    // Group ids out of name order; people out of name order, with a tie.
    const QString file = makeDataFile(env.path(QStringLiteral("order.mdb")),
                                      {QStringLiteral("Zeta|One|G"), QStringLiteral("alpha|Two|M"),
                                       QStringLiteral("Alpha|one|G")});
    QCOMPARE(Database::writeLinks(file), QString());
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    const QSqlDatabase db = c.db();
    insertPerson(db, 2, "Ann", "smith");  // 1
    insertPerson(db, 4, "Bea", "Jones");  // 2
    insertPerson(db, 3, "Cid", "Adams");  // 3
    insertPerson(db, 4, "Abe", "Jones");  // 4
    insertPerson(db, 4, "Abe", "jones");  // 5: same name as 4
    insertPerson(db, 2, "Dan", "Brown");  // 6

    // Company, group, then last and first name; ties by PartID. The same
    // order from the view itself and from a filtered selection.
    const QStringList expected = {"4", "5", "2", "3", "6", "1"};
    QCOMPARE(column(db, QStringLiteral("SELECT * FROM qryAllData"), "PartID"), expected);
    QCOMPARE(column(db, Database::selectFrom("qryAllData"), "PartID"), expected);
    QCOMPARE(column(db, Database::selectFrom("qryAllData", "GroupID = ?"), "PartID", {4}),
             (QStringList{"4", "5", "2"}));
    // Data entry: the group's people in the order they were added.
    QCOMPARE(column(db, Database::selectFrom("qryMBTI", "GroupID = ?"), "PartID", {4}),
             (QStringList{"2", "4", "5"}));
    // Groups by company and group name, ties by number.
    QVERIFY(Database::insertRow(db, "Groups", {{"GroupID", 5}, {"Company", "Aardvark"}}));
    QCOMPARE(column(db, Database::selectFrom("qryCompanyGroup"), "groupID"), (QStringList{"5", "4", "3", "2"}));
    QCOMPARE(column(db, Database::selectFrom("qryGroups"), "CompanyGroup"),
             (QStringList{"Aardvark", "Alpha - one", "alpha - Two", "Zeta - One"}));
    QCOMPARE(column(db, Database::selectFrom("qryAllNameSort"), "PartID"), (QStringList{"3", "6", "4", "5", "2", "1"}));
    QCOMPARE(column(db, Database::selectFrom("qryNames"), "FullName"),
             (QStringList{"Adams, Cid", "Brown, Dan", "Jones, Abe", "jones, Abe", "Jones, Bea", "smith, Ann"}));
    QCOMPARE(column(db, Database::selectFrom("COMPANYG"), "Counter"), (QStringList{"0", "3", "1", "2"}));

    // The row reader gives the same rows in the same order, with the
    // values of their columns, and stops when asked.
    QStringList ids, names;
    QVERIFY(Database::forEachRow(db, Database::selectFrom("qryAllData", "GroupID = ?"), {4},
                                 [&](const Database::RowCursor& r) {
                                     for (int i = 0; i < r.columnCount(); ++i) {
                                         if (r.columnName(i) == "PartID")
                                             ids << r.value(i).toString();
                                         if (r.columnName(i) == "FIRST_NAME")
                                             names << r.value(i).toString();
                                     }
                                     return true;
                                 }));
    QCOMPARE(ids, (QStringList{"4", "5", "2"}));
    QCOMPARE(names, (QStringList{"Abe", "Abe", "Bea"}));
    // Without making a value: a column's kind, a whole number, the bytes
    // of a text, a blob or a number, nothing for a null.
    using Kind = Database::RowCursor::Kind;
    int rows = 0;
    QVERIFY(Database::forEachRow(db, "SELECT NULL, 7, 2.5, 'Ünal', x'4d00', -42", {}, [&](const Database::RowCursor& r) {
        ++rows;
        [&] {
            QCOMPARE(r.kind(0), Kind::Null);
            QCOMPARE(r.kind(1), Kind::Integer);
            QCOMPARE(r.kind(2), Kind::Real);
            QCOMPARE(r.kind(3), Kind::Text);
            QCOMPARE(r.kind(4), Kind::Blob);
            QCOMPARE(r.integer(1), 7);
            QCOMPARE(r.integer(5), -42);
            QVERIFY(r.bytes(0).isEmpty());
            QCOMPARE(QString::fromUtf8(r.bytes(3)), QStringLiteral("Ünal"));
            QCOMPARE(r.bytes(4), QByteArrayView("M\0", 2));
            QCOMPARE(r.bytes(5), QByteArrayView("-42"));
        }();
        return true;
    }));
    QCOMPARE(rows, 1);
    int seen = 0;
    QVERIFY(Database::forEachRow(db, "SELECT PartID FROM qryAllData", {}, [&](const Database::RowCursor&) {
        return ++seen < 2;
    }));
    QCOMPARE(seen, 2);
    QString err;
    QVERIFY(!Database::forEachRow(db, "SELECT nothing FROM nowhere", {}, [](const Database::RowCursor&) { return true; },
                                  &err));
    QVERIFY(!err.isEmpty());
}

// Rows read for counting: rows of the very same values come as one with
// their number; a value of another type or letter case is another row.
// Past kDistinctRowsHeld different rows a row may come again, its numbers
// adding up.
void TestDatabase::alikeRowsComeTogether()
{
    TestEnv env;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alike"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    {
        QStringList rows;
        QVERIFY(Database::forEachDistinctRow(
            db,
            "SELECT * FROM (VALUES ('E', 1), ('e', 1), ('E', 1), ('E', 1.0), ('E', '1'), (NULL, 1), ('', 1), ('E', 1), "
            "(x'45', 1), ('E', 1.5))",
            {}, [&](const Database::RowCursor& r, qint64 n) {
                QStringList cells;
                for (int i = 0; i < r.columnCount(); ++i)
                    cells << QString::fromLatin1(r.value(i).metaType().name()) + u':' + r.value(i).toString();
                rows << cells.join(u' ') + QStringLiteral(" x%1").arg(n);
                return true;
            }));
        QCOMPARE(rows, (QStringList{"QString:E qlonglong:1 x3", "QString:e qlonglong:1 x1", "QString:E double:1 x1",
                                    "QString:E QString:1 x1", ": qlonglong:1 x1", "QString: qlonglong:1 x1",
                                    "QByteArray:E qlonglong:1 x1", "QString:E double:1.5 x1"}));
        // Bound values, and a reader that stops.
        int calls = 0;
        QVERIFY(Database::forEachDistinctRow(db, "SELECT * FROM (VALUES (1), (2), (1)) WHERE column1 >= ?", {1},
                                             [&](const Database::RowCursor&, qint64) { return ++calls < 1; }));
        QCOMPARE(calls, 1);
        // Many different rows: each value's numbers add up to its rows.
        const int n = Database::kDistinctRowsHeld + 100;
        QMap<qint64, qint64> counts;
        qint64 total = 0;
        QVERIFY(Database::forEachDistinctRow(
            db, "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) SELECT i % ? FROM k",
            {3 * n, n}, [&](const Database::RowCursor& r, qint64 c) {
                counts[r.value(0).toLongLong()] += c;
                total += c;
                return true;
            }));
        QCOMPARE(total, qint64(3 * n));
        QCOMPARE(counts.size(), n);
        QCOMPARE(counts.value(0), 3);
        QCOMPARE(counts.value(n - 1), 3);
        QString err;
        QVERIFY(!Database::forEachDistinctRow(db, "SELECT nothing FROM nowhere", {},
                                              [](const Database::RowCursor&, qint64) { return true; }, &err));
        QVERIFY(!err.isEmpty());
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("alike"));
}

// The long lists keep their orders, qryAllData read from indexes that
// opening adds to the data file: people whose group is missing, groups
// without names and ties of case keep their places, and a file that can't
// take the indexes now opens at once and lists the same order.
void TestDatabase::sortIndexesKeepTheOrders()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString file = makeDataFile(env.path(QStringLiteral("order.mdb")),
                                      {QStringLiteral("Zeta|One|G"), QStringLiteral("alpha|Two|M"),
                                       QStringLiteral("Alpha|one|G"), QStringLiteral("|Blank|G")});
    {
        Database::Connection c = Database::openFile(file);
        QSqlQuery q(c.db());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Groups (GroupID, Company, \"Group\") VALUES (9, NULL, NULL)")));
        // PartID, GroupID (77, 7, 1 and NULL: no such group), last, first.
        const QList<QVariantList> people = {
            {1, 2, "smith", "Ann"},  {2, 4, "Jones", "Bea"}, {3, 3, "Adams", "Cid"},
            {4, 4, "Jones", "Abe"},  {5, 4, "jones", "Abe"}, {6, 9, "Brown", "Dan"},
            {7, 77, "Able", "Al"},   {8, QVariant(QMetaType(QMetaType::Int)), "Zorn", "Zed"},
            {9, 7, "Cole", "Cy"},    {10, 5, "Moss", "Mo"},  {11, 1, "Drew", "Di"}};
        for (const QVariantList& p : people)
            QVERIFY(Database::insertRow(c.db(), "MBTI",
                                        {{"PartID", p[0]}, {"GroupID", p[1]}, {"LAST_NAME", p[2]}, {"FIRST_NAME", p[3]}}));
    }
    const QString busyCopy = env.path(QStringLiteral("busy.mdb"));
    QVERIFY(QFile::copy(file, busyCopy));

    const QStringList byGroup = {"8", "11", "9", "6", "7", "10", "4", "5", "2", "3", "1"};
    const QStringList byName = {"7", "3", "6", "9", "11", "4", "5", "2", "10", "1", "8"};
    const QString indexes = QStringLiteral("SELECT name FROM datafile.sqlite_master WHERE type = 'index' "
                                           "AND sql IS NOT NULL ORDER BY name");
    const auto checkOrders = [&](const QSqlDatabase& db) {
        QCOMPARE(column(db, QStringLiteral("SELECT * FROM qryAllData"), "PartID"), byGroup);
        QCOMPARE(column(db, Schema::keysOf("qryAllData"), "PartID"), byGroup);
        QCOMPARE(column(db, Database::selectFrom("qryAllData", "GroupID IS NULL OR GroupID > ?"), "PartID", {5}),
                 (QStringList{"8", "9", "6", "7"}));
        QCOMPARE(column(db, Database::selectFrom("qryAllNameSort"), "PartID"), byName);
        QCOMPARE(column(db, Schema::keysOf("qryAllNameSort"), "PartID"), byName);
        QCOMPARE(column(db, Database::selectFrom("qryNames"), "PartID"), byName);
        // Counted without reading the rows: as many as the query gives.
        QCOMPARE(column(db, Schema::countOf("qryAllData"), "COUNT(*)"), QStringList{QString::number(byGroup.size())});
    };

    QCOMPARE(Database::writeLinks(file), QString());
    {
        Database::Connection c = Database::open();
        QVERIFY2(c.isOpen(), qPrintable(c.error()));
        QCOMPARE(column(c.db(), indexes, "name"),
                 (QStringList{"Groups_Name", "MBTI_GroupID", "MBTI_GroupName"}));
        checkOrders(c.db());
    }

    // Another program is writing the copy: it opens without the indexes.
    Database::Connection writer = Database::openFile(busyCopy);
    QSqlQuery lock(writer.db());
    QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QCOMPARE(Database::writeLinks(busyCopy), QString());
    {
        Database::Connection c = Database::open();
        QVERIFY2(c.isOpen(), qPrintable(c.error()));
        QCOMPARE(column(c.db(), indexes, "name"), QStringList{"MBTI_GroupID"});
        checkOrders(c.db());
    }
    QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));

    // The template stays as new files are made from it.
    QCOMPARE(Database::writeLinks(Database::templatePath()), QString());
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    QCOMPARE(column(c.db(), indexes, "name"), QStringList{"MBTI_GroupID"});
}

// Every list of people or groups by name sorts them as a person reads
// them (NameOrder): accented letters with their base letter, case not
// counting, ties by the next name and then the number. A person of a
// missing group (10) comes first, as before.
void TestDatabase::listsSortNamesAsRead_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected");
    const QStringList byName = {"8", "9", "6", "2", "5", "3", "4", "10", "1", "7"};
    const QStringList byGroup = {"10", "8", "9", "7", "6", "5", "2", "3", "4", "1"};
    // A group without a company first, as its company sorts.
    const QStringList groups = {"6", "5", "4", "3", "2"};
    // The move tab's people and the person picker.
    QTest::newRow("qryAllNameSort") << Database::selectFrom("qryAllNameSort") << "PartID" << byName;
    QTest::newRow("qryAllNameSort's keys") << Schema::keysOf("qryAllNameSort") << "PartID" << byName;
    QTest::newRow("qryNames") << Database::selectFrom("qryNames") << "PartID" << byName;
    // The chosen people, the copy tab, the board, the advanced grid.
    QTest::newRow("qryAllData") << QStringLiteral("SELECT * FROM qryAllData") << "PartID" << byGroup;
    QTest::newRow("qryAllData filtered") << Database::selectFrom("qryAllData", "PartID <> ?") << "PartID" << byGroup;
    QTest::newRow("qryAllData's keys") << Schema::keysOf("qryAllData", {"LAST_NAME"}) << "PartID" << byGroup;
    // The group pickers, the chosen groups, the move tab's groups, the
    // company listing.
    QTest::newRow("qryCompanyGroup") << Database::selectFrom("qryCompanyGroup") << "GroupID" << groups;
    QTest::newRow("qryGroups") << Database::selectFrom("qryGroups") << "GroupID" << groups;
    QTest::newRow("COMPANYG") << Database::selectFrom("COMPANYG") << "GroupID" << groups;
}

void TestDatabase::listsSortNamesAsRead()
{
    QFETCH(QString, sql);
    QFETCH(QString, key);
    QFETCH(QStringList, expected);
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    // Groups 2 to 6; two companies spelled apart only by an accent and case,
    // and a group without a company.
    const QString file = makeDataFile(env.path(QStringLiteral("names.mdb")),
                                      {QStringLiteral("Zeta|One|G"), QStringLiteral("Ørsted|Wind|M"),
                                       QStringLiteral("orsted|Alpha|G"), QStringLiteral("Ålesund AS|Team|G"),
                                       QStringLiteral("|Visitors|G")});
    QCOMPARE(Database::writeLinks(file), QString());
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    // PartID, GroupID (99: no such group), last, first.
    const QList<QVariantList> people = {
        {1, 2, "Wąsowska", "Anna"}, {2, 2, "Ñúñez-García", "José"}, {3, 2, "Ó Briain", "Aoife"},
        {4, 2, "Ødegaard", "Ola"},  {5, 3, "Nunn", "Ben"},           {6, 3, "nuñez-garcia", "Ana"},
        {7, 4, "Zander", "Zoe"},    {8, 5, "Adams", "Émile"},        {9, 5, "ADAMS", "Eric"},
        {10, 99, "Olsen", "Olaf"}};
    for (const QVariantList& p : people)
        QVERIFY(insertPerson(c.db(), p[1].toInt(), p[3].toString(), p[2].toString(), p[0]) > 0);
    QCOMPARE(column(c.db(), sql, key, sql.contains(u'?') ? QVariantList{0} : QVariantList{}), expected);
}

// The program's order lives in its connections alone: a data file it has
// opened (and given its indexes) names no collation of the program's, and
// an SQLite program that knows nothing of it checks, writes and reads the
// file through those indexes.
void TestDatabase::filesStayPlainSqlite()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString file = makeDataFile(env.path(QStringLiteral("plain.mdb")), {QStringLiteral("Ørsted|Wind|M")});
    QCOMPARE(Database::writeLinks(file), QString());
    {
        Database::Connection c = Database::open();
        QVERIFY2(c.isOpen(), qPrintable(c.error()));
        QVERIFY(insertPerson(c.db(), 2, "Ola", "Ødegaard") > 0);
        QCOMPARE(column(c.db(), QStringLiteral("SELECT * FROM qryAllData"), "LAST_NAME"), QStringList{"Ødegaard"});
    }
    for (const QString& path : {file, Database::frontEndPath()}) {
        const QString name = QStringLiteral("plain");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QCOMPARE(column(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE sql LIKE '%NAMEORDER%' "
                                               "OR type IN ('view', 'trigger')"),
                            "sql"),
                     QStringList{});
            QCOMPARE(column(db, QStringLiteral("PRAGMA integrity_check"), "integrity_check"), QStringList{"ok"});
            if (path == file) {
                QSqlQuery q(db);
                QVERIFY(q.exec(QStringLiteral("INSERT INTO Groups (GroupID, Company, \"Group\") VALUES (3, 'Acme', 'B')")));
                QVERIFY(q.exec(QStringLiteral("INSERT INTO MBTI (GroupID, LAST_NAME, FIRST_NAME) VALUES (3, 'Nunn', 'Ben')")));
                QCOMPARE(column(db, QStringLiteral("SELECT LAST_NAME FROM MBTI INDEXED BY MBTI_GroupName "
                                                   "WHERE GroupID > 0 ORDER BY GroupID"),
                                "LAST_NAME"),
                         (QStringList{"Ødegaard", "Nunn"}));
                QCOMPARE(column(db, QStringLiteral("PRAGMA integrity_check"), "integrity_check"), QStringList{"ok"});
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
}

void TestDatabase::viewsAreReadOnlyAndEditsGoByKey()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    Database::Connection c = Database::open();
    QVERIFY(c.isOpen());
    const QSqlDatabase db = c.db();
    QSqlQuery q(db);
    QVERIFY(!q.exec(QStringLiteral("UPDATE qryAllData SET Field6 = 'E' WHERE PartID = 1")));

    QString err;
    QVERIFY2(Database::updateByKey(db, "MBTI", 1, {{"field6", "E"}, {"PrintIndividual", 1}}, &err), qPrintable(err));
    const auto row = Database::readAll(db, Database::selectFrom("qryAllData", "PartID = ?"), {1});
    QVERIFY(row && row->size() == 1);
    QCOMPARE(row->front().value("Field6").toString(), QStringLiteral("E"));
    QVERIFY(Database::yes(row->front().value("PrintIndividual")));

    // A row no longer there is told as what happened to it, not by its key.
    QVERIFY(!Database::updateByKey(db, "MBTI", 99999, {{"Field6", "E"}}, &err));
    QCOMPARE(err, QStringLiteral("This person was deleted, or moved with their group to another data file, meanwhile."));
    QVERIFY(!Database::deleteByKey(db, "Groups", 99999, &err));
    QCOMPARE(err, QStringLiteral("The group was deleted, or moved to another data file, meanwhile."));
    QVERIFY(!Database::updateByKey(db, "MBTI", 1, {{"Field6 = 'x', LAST_NAME", "E"}}, &err));
    QVERIFY(err.startsWith(QStringLiteral("Unknown column")));
    QVERIFY(!Database::updateByKey(db, "sqlite_master", 1, {{"name", "x"}}, &err));
    QVERIFY(!Database::insertRow(db, "MBTI", {{"NoSuchColumn", 1}}, &err));
}

void TestDatabase::transactionRollsBack()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    Database::Connection c = Database::open();
    QVERIFY(c.isOpen());
    const QSqlDatabase db = c.db();
    const QStringList before = column(db, Database::selectFrom("qryMBTI", "GroupID = ?"), "PartID", {2});
    // Moving a group's people: the second change fails, so none happens.
    const bool committed = Database::inTransaction(db, [&] {
        return Database::updateByKey(db, "MBTI", before.at(0).toInt(), {{"GroupID", 3}})
               && Database::updateByKey(db, "MBTI", 999999, {{"GroupID", 3}});
    });
    QVERIFY(!committed);
    QCOMPARE(column(db, Database::selectFrom("qryMBTI", "GroupID = ?"), "PartID", {2}), before);
    QVERIFY(Database::inTransaction(db, [&] {
        return Database::updateByKey(db, "MBTI", before.at(0).toInt(), {{"GroupID", 3}});
    }));
    QCOMPARE(column(db, Database::selectFrom("qryMBTI", "GroupID = ?"), "PartID", {2}).size(), before.size() - 1);
}

void TestDatabase::openIsFreshAndLeavesNoConnection()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QStringList namesBefore = QSqlDatabase::connectionNames();
    QString first;
    {
        Database::Connection c = Database::open();
        QVERIFY(c.isOpen());
        first = c.connectionName();
        Database::Connection moved = std::move(c);
        QVERIFY(!c.isOpen());
        QVERIFY(moved.isOpen());
        Database::Connection second = Database::open();
        QVERIFY(second.connectionName() != moved.connectionName());
    }
    QCOMPARE(QSqlDatabase::connectionNames(), namesBefore);

    // A relink is seen by the next opening.
    const QString other = makeDataFile(env.path(QStringLiteral("Second.mdb")), {QStringLiteral("Beta|Gamma|G")});
    QCOMPARE(Database::writeLinks(other), QString());
    Database::Connection c = Database::open();
    QVERIFY(c.isOpen());
    QCOMPARE(c.dataFilePath(), other);
    QCOMPARE(column(c.db(), Database::selectFrom("qryCompanyGroup"), "CompanyGroup"),
             QStringList{QStringLiteral("Beta - Gamma")});
    QCOMPARE(column(c.db(), Database::selectFrom("qryAllData"), "PartID"), QStringList());
}

void TestDatabase::openForMakesTheViewsNamed_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("views");
    QTest::newRow("tables only") << QStringList{QStringLiteral("SELECT COUNT(*) FROM MBTI"),
                                                Schema::keysOf(QStringLiteral("qryAllData"))}
                                 << QStringList();
    QTest::newRow("one view") << QStringList{Database::selectFrom(QStringLiteral("qryCompanyGroup"))}
                              << QStringList{QStringLiteral("qryCompanyGroup")};
    QTest::newRow("letter case aside, two statements")
        << QStringList{QStringLiteral("SELECT * FROM QRYNAMES"), QStringLiteral("SELECT * FROM \"qryGroups\"")}
        << QStringList{QStringLiteral("qryGroups"), QStringLiteral("qryNames")};
}

// Only the saved queries a task's statements name are made views; the
// tables are there all the same, and every named view reads as open()'s.
void TestDatabase::openForMakesTheViewsNamed()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, views);
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    QCOMPARE(Database::writeLinks(makeDataFile(env.path(QStringLiteral("Data.mdb")), {QStringLiteral("Alpha|One|G")})),
             QString());
    Database::Connection all = Database::open();
    Database::Connection c = Database::openFor(statements);
    QVERIFY(c.isOpen());
    QCOMPARE(column(c.db(), QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type = 'view' ORDER BY name"), "name"),
             views);
    QCOMPARE(column(c.db(), QStringLiteral("SELECT COUNT(*) AS n FROM Groups"), "n"), QStringList{QStringLiteral("1")});
    for (const QString& v : views)
        QCOMPARE(column(c.db(), Database::selectFrom(v), "GroupID"), column(all.db(), Database::selectFrom(v), "GroupID"));
}

void TestDatabase::openFailures()
{
    TestEnv env;
    {
        Database::Connection c = Database::open();
        QVERIFY(!c.isOpen());
        QVERIFY(c.error().contains(QStringLiteral("ZOZU32.MDB")));
    }
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString gone = env.path(QStringLiteral("Gone.mdb"));
    QCOMPARE(Database::writeLinks(gone), QString());
    {
        Database::Connection c = Database::open();
        QVERIFY(!c.isOpen());
        QCOMPARE(c.error(), QStringLiteral("The data file %1 can't be found.").arg(gone));
    }
    QVERIFY(!QFileInfo::exists(gone)); // opening never makes an empty data file
    const QString text = makeTextFile(env.path(QStringLiteral("Letter.mdb")));
    QCOMPARE(Database::writeLinks(text), QString());
    {
        Database::Connection c = Database::open();
        QVERIFY(!c.isOpen());
        QVERIFY2(c.error().contains(QStringLiteral("is not a data file")), qPrintable(c.error()));
    }
    // A data file cut short still lists its tables, and would fail at
    // every read after.
    const QString cut = makeDataFile(env.path(QStringLiteral("Cut.mdb")), {QStringLiteral("Acme|Sales|G")});
    spoil(cut, QStringLiteral("cut short"));
    const QByteArray spoiled = bytesOf(cut);
    QCOMPARE(Database::writeLinks(cut), QString());
    Database::Connection c = Database::open();
    QVERIFY(!c.isOpen());
    QCOMPARE(c.error(), QStringLiteral("%1 is damaged and can't be read; use a backup copy.").arg(cut));
    QCOMPARE(bytesOf(cut), spoiled); // a user's file is never mended
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--start-child") == 0)
        return startChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDatabase tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

void TestDatabase::failureCauses_data()
{
    QTest::addColumn<int>("code"); // SQLite's extended result code
    QTest::addColumn<int>("cause");
    using C = FileProblem::Cause;
    QTest::newRow("moved, renamed or deleted while open") << (8 | (4 << 8)) << int(C::Moved);
    QTest::newRow("read-only") << 8 << int(C::ReadOnly);
    QTest::newRow("read-only: no journal in the folder") << (8 | (6 << 8)) << int(C::ReadOnly);
    QTest::newRow("read-only: can't lock") << (8 | (2 << 8)) << int(C::ReadOnly);
    QTest::newRow("busy past the wait") << 5 << int(C::Locked);
    QTest::newRow("busy: an older snapshot") << (5 | (2 << 8)) << int(C::Locked);
    QTest::newRow("locked inside the connection") << 6 << int(C::Other);
    QTest::newRow("damaged") << 11 << int(C::Damaged);
    QTest::newRow("damaged: a page of no table") << (11 | (2 << 8)) << int(C::Damaged);
    QTest::newRow("not a database") << 26 << int(C::Damaged);
    QTest::newRow("disk full") << 13 << int(C::Other);
    QTest::newRow("constraint") << (19 | (8 << 8)) << int(C::Other);
}

void TestDatabase::failureCauses()
{
    QFETCH(int, code);
    QFETCH(int, cause);
    QCOMPARE(int(FileProblem::causeOf(code)), cause);
    // Only the causes the user can act on have words of their own.
    QCOMPARE(FileProblem::text(FileProblem::causeOf(code), QStringLiteral("/d/People.mdb")).isEmpty(),
             cause == int(FileProblem::Cause::Other));
}

// A writable data file in a folder that can't be written can't be changed
// (every change writes its journal beside it): the folder is named as the
// one to make writable, however SQLite refused the journal (read-only where
// the system said "permission denied", else a journal it could not open).
void TestDatabase::readOnlyFolderIsNamed_data()
{
    QTest::addColumn<int>("code"); // SQLite's extended result code
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<QString>("told"); // %1 the file, %2 its folder
    const QString folder = QStringLiteral(
        "The data file %1 can't be changed while its folder %2 is read-only: every change writes a journal beside "
        "the file first. Make the folder writable, then try again.");
    QTest::newRow("no journal in the folder") << (8 | (6 << 8)) << false << folder;
    QTest::newRow("a journal that could not be opened") << 14 << false << folder;
    QTest::newRow("read-only") << 8 << false << folder;
    QTest::newRow("the file read-only as well")
        << 8 << true << QStringLiteral("The data file %1 is read-only; changes cannot be saved.");
}

void TestDatabase::readOnlyFolderIsNamed()
{
    QFETCH(int, code);
    QFETCH(bool, fileReadOnly);
    QFETCH(QString, told);
    TestEnv env;
    const QString shared = env.path(QStringLiteral("Shared"));
    QVERIFY(QDir().mkpath(shared));
    const QString file = makeDataFile(shared + QStringLiteral("/People.mdb"));
    Database::Connection c = Database::openFile(file);
    QVERIFY(Database::execute(c.db(), QStringLiteral("SELECT 1")));
    std::optional<ReadOnlyFile> readOnlyFile;
    if (fileReadOnly)
        readOnlyFile.emplace(file);
    const ReadOnlyFile readOnly(shared);
    if (QFileInfo(shared).isWritable() || QFileInfo(file).isWritable() == fileReadOnly)
        QSKIP("this file system does not make a folder read-only for this user");
    QCOMPARE(FileProblem::describe(code, QStringLiteral("SQLite's words"), Database::handleOf(c.db())),
             told.replace(QStringLiteral("%1"), file).replace(QStringLiteral("%2"), shared));
}

// A write the system refuses is told in the words of every other write
// of the program, never as SQLite's "disk I/O error".
void TestDatabase::failedWritesGiveTheSystemsReason()
{
    QCOMPARE(FileProblem::describe(13, QStringLiteral("database or disk is full"), nullptr),
             QStringLiteral("the disk is full"));
    QCOMPARE(FileProblem::describe(10, QStringLiteral("disk I/O error"), nullptr), QStringLiteral("disk I/O error"));
    TestEnv env;
    {
        // A file made read-only while it was open (a share remounted
        // read-only): its writes fail as the disk's, and are told as a
        // read-only file's.
        const QString file = makeDataFile(env.path(QStringLiteral("Shared.mdb")));
        Database::Connection c = Database::openFile(file);
        QVERIFY(Database::execute(c.db(), QStringLiteral("SELECT 1")));
        const ReadOnlyFile readOnly(file);
        if (readOnly.isReadOnly())
            QCOMPARE(FileProblem::describe(10 | (3 << 8), QStringLiteral("disk I/O error"), Database::handleOf(c.db())),
                     FileProblem::text(FileProblem::Cause::ReadOnly, file));
    }
    QString err;
    {
        const FileSizeLimit limit(8192);
        err = Database::ensureProgramDatabases();
    }
    QCOMPARE(err, sizeLimitText());
    // Nothing half made stays under a program file's name; the next start
    // makes them.
    QVERIFY(!QFileInfo::exists(Database::templatePath()));
    QCOMPARE(Database::ensureProgramDatabases(), QString());
}

// Every write the system refuses past the file-size limit is told so, with
// the file and what helps, wherever it fails: at the commit (which Qt
// reports without SQLite's code) or in a statement.
void TestDatabase::writesPastTheSizeLimit_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("limit"); // bytes; 0: the data file's size
    for (int kib : {20, 24, 28})
        QTest::newRow(qPrintable(QStringLiteral("first start, %1 KiB").arg(kib)))
            << QStringLiteral("first start") << kib * 1024;
    QTest::newRow("group added") << QStringLiteral("group") << 0;
    QTest::newRow("notes saved") << QStringLiteral("notes") << 0;
    QTest::newRow("notes saved, committed by the caller") << QStringLiteral("notes, own commit") << 0;
}

void TestDatabase::writesPastTheSizeLimit()
{
    QFETCH(QString, write);
    QFETCH(int, limit);
    TestEnv env;
    QString err;
    if (write == QLatin1String("first start")) {
        {
            const FileSizeLimit below{rlim_t(limit)};
            err = Database::ensureProgramDatabases();
        }
        QCOMPARE(err, sizeLimitText());
    } else {
        QCOMPARE(Database::ensureProgramDatabases(), QString());
        const QString file = makeDataFile(env.path(QStringLiteral("Full.mdb")), {QStringLiteral("Acme|Sales|G")});
        QCOMPARE(Database::writeLinks(file), QString());
        Database::Connection c = Database::open();
        QVERIFY(c.isOpen());
        QSqlDatabase db = c.db();
        QVERIFY(Database::execute(db, QStringLiteral("INSERT INTO MBTI (GroupID, LAST_NAME) VALUES (2, 'Brandt')")));
        // Whatever makes the file longer is refused.
        const FileSizeLimit atItsSize{rlim_t(QFileInfo(file).size())};
        const QString longText(6000, u'x');
        const auto saveNotes = [&] {
            return Database::updateByKey(db, QStringLiteral("MBTI"), 1, {{QStringLiteral("NOTES"), longText}}, &err);
        };
        if (write == QLatin1String("group")) {
            QVERIFY(!GroupList::addGroup(db, longText, QStringLiteral("Team"), QStringLiteral("G"), &err));
        } else if (write == QLatin1String("notes")) {
            QVERIFY(!Database::inWriteTransaction(db, Database::kDataSchema, saveNotes, &err));
        } else {
            QVERIFY(Database::beginWriting(db, Database::kDataSchema, &err));
            QVERIFY(saveNotes());
            QVERIFY(!db.commit());
            err = FileProblem::describe(db.lastError(), db);
            db.rollback();
        }
        QCOMPARE(err, QStringLiteral("The data file %1 could not be changed: the file would be larger than this "
                                     "computer allows for one file. It is as it was before the change. Start the "
                                     "program again without the limit on the size of files (ulimit -f).")
                          .arg(file));
    }
}

// A damaged program file is made anew at the next start only where the
// program may write: in a read-only folder the user is told what to do.
void TestDatabase::damagedProgramFileInAReadOnlyFolder()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString pair = Database::pairDatabasePath();
    QCOMPARE(FileProblem::text(FileProblem::Cause::Damaged, pair, false),
             QStringLiteral("The file %1 is damaged and can't be read; the program makes it anew at its next start.")
                 .arg(pair));
    spoil(pair, QStringLiteral("cut short"));
    const QByteArray spoiled = bytesOf(pair);
    const ReadOnlyFile readOnly(env.programFolder());
    if (::access(QFile::encodeName(env.programFolder()).constData(), W_OK) == 0)
        QSKIP("this file system does not make a folder read-only for this user");
    QCOMPARE(FileProblem::text(FileProblem::Cause::Damaged, pair, false),
             QStringLiteral("The file %1 is damaged and can't be read. The program makes it anew at its next start "
                            "only when it may write in the folder %2: make that folder writable, then start the "
                            "program again.")
                 .arg(pair, env.programFolder()));
    // A start says the same, and leaves the file as it is.
    const QString problem = Database::ensureProgramDatabases();
    QVERIFY2(problem.startsWith(QStringLiteral("The program's file %1 is cut short and can't be made anew: it can't be "
                                               "set aside (")
                                    .arg(pair)),
             qPrintable(problem));
    QVERIFY(problem.endsWith(QStringLiteral("). Make the folder %1 writable, or move %2 out of it, then start the "
                                            "program again.")
                                 .arg(env.programFolder(), pair)));
    QCOMPARE(bytesOf(pair), spoiled);
}

#include "tst_database.moc"
