// A save killed in the middle of its commit (a crash, kill -9, a power cut)
// leaves its journal beside the file, and the file itself may be shorter
// than its header says until SQLite rolls the journal back at the next
// opening. Such a file is whole: the next opening finds it so, without the
// killed transaction, and says nothing. Only when the journal can't be
// rolled back (the file or its folder read-only) is the user told, and then
// as that, never as damage.
#include "DataFixture.h"

#include "data/DataFile.h"
#include "data/Database.h"
#include "data/FileProblem.h"
#include "data/GroupList.h"
#include "data/ProgramFiles.h"
#include "data/RawSqlite.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "support/ReadOnlyFile.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DataFixture;

namespace {

// --- the child: a run of the program killed at its N-th write ---

// Every file SQLite opens goes through the system's own file layer, but
// that the N-th write to any of them kills the process before it is made.
sqlite3_vfs* g_system = nullptr;
sqlite3_vfs g_killer;
const sqlite3_io_methods* g_systemMethods = nullptr;
sqlite3_io_methods g_killingMethods;
int g_writesLeft = 0;

int killingWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset)
{
    if (--g_writesLeft == 0)
        ::raise(SIGKILL);
    return g_systemMethods->xWrite(f, data, n, offset);
}

int killingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    const int rc = g_system->xOpen(g_system, name, f, flags, outFlags);
    if (rc == SQLITE_OK && f->pMethods) {
        if (!g_systemMethods) {
            g_systemMethods = f->pMethods;
            g_killingMethods = *f->pMethods;
            g_killingMethods.xWrite = killingWrite;
        }
        if (f->pMethods == g_systemMethods)
            f->pMethods = &g_killingMethods;
    }
    return rc;
}

void killAtWrite(int n)
{
    g_writesLeft = n;
    g_system = sqlite3_vfs_find(nullptr);
    g_killer = *g_system;
    g_killer.zName = "killer";
    g_killer.xOpen = killingOpen;
    sqlite3_vfs_register(&g_killer, 1);
}

// A large save into the file: a few hundred pages more.
bool growBy400Rows(const QString& path)
{
    Database::Connection c = Database::openFile(path);
    QSqlQuery q(c.db());
    bool ok = q.exec(QStringLiteral("BEGIN")) && q.exec(QStringLiteral("CREATE TABLE Killed (x)"));
    for (int i = 0; ok && i < 400; ++i)
        ok = q.exec(QStringLiteral("INSERT INTO Killed VALUES (randomblob(3000))"));
    return ok && q.exec(QStringLiteral("COMMIT"));
}

// argv: --save-child <program folder> <settings file> <work> <file> <N>
int saveChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 7)
        return 2;
    Paths::setProgramFolder(a[2]);
    SettingsStore::setFilePath(a[3]);
    const QString work = a[4];
    killAtWrite(a[6].toInt());
    if (work == QLatin1String("large save"))
        return growBy400Rows(a[5]) ? 0 : 1;
    if (work == QLatin1String("mending start")) {
        QString told;
        Database::ensureProgramDatabases(&told); // and never shown: killed before
        return 0;
    }
    Database::Connection c = Database::open(); // the first opening adds the sort indexes
    if (!c.isOpen())
        return 1;
    if (work == QLatin1String("first group"))
        return GroupList::addGroup(c.db(), QStringLiteral("Killed"), QStringLiteral("Lager Süd"), QStringLiteral("G"))
            ? 0 : 1;
    return work == QLatin1String("first opening") ? 0 : 2;
}

// --- the parent ---

enum class Run { Killed, Finished, Failed };

Run runChild(const TestEnv& env, const QString& work, const QString& file, int n)
{
    const QList<QByteArray> args{QFile::encodeName(QCoreApplication::applicationFilePath()),
                                 QByteArrayLiteral("--save-child"), QFile::encodeName(env.programFolder()),
                                 QFile::encodeName(env.settingsFile()), work.toUtf8(), QFile::encodeName(file),
                                 QByteArray::number(n)};
    std::vector<char*> argv;
    for (const QByteArray& arg : args)
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return Run::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return Run::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Run::Finished : Run::Failed;
}

// Whether the file is as a killed commit leaves it at its worst: shorter
// than its header says, with a hot journal beside it.
bool cutShortWithJournal(const QString& path)
{
    const QByteArray journal = bytesOf(path + QStringLiteral("-journal"));
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return RawSqlite::headOf(path) == RawSqlite::Head::CutShort && journal.startsWith(magic);
}

void copyOver(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-journal"));
    QVERIFY(QFile::copy(from, to));
}

QString firstValue(const QString& path, const QString& sql)
{
    return scalar(path, sql);
}

QString programFile(const QString& name)
{
    if (name == QLatin1String("front end"))
        return Database::frontEndPath();
    if (name == QLatin1String("pair database"))
        return Database::pairDatabasePath();
    return Database::templatePath();
}

} // namespace

class TestKilledSaves : public QObject {
    Q_OBJECT
private slots:
    void killedCommitIsRolledBack_data();
    void killedCommitIsRolledBack();
    void killedCommitOfAProgramFile_data();
    void killedCommitOfAProgramFile();
    void killedMendIsToldOnce();
    void readOnlyJournalIsToldAsThat_data();
    void readOnlyJournalIsToldAsThat();
};

void TestKilledSaves::killedCommitIsRolledBack_data()
{
    QTest::addColumn<QString>("work"); // what the killed run was saving
    QTest::addColumn<int>("step");     // kill positions tried: 1, 1 + step, ...
    QTest::addColumn<QString>("made"); // what the commit makes when it is not killed
    QTest::newRow("a large save") << "large save" << 7 << "Killed";
    QTest::newRow("the first group, which keeps its number") << "first group" << 1 << "GroupNumbers";
    QTest::newRow("the first opening, which adds the sort indexes") << "first opening" << 1 << "MBTI_GroupName";
}

// A run killed at every n-th write of a commit to the data file: the next
// opening finds the file whole, as it was before the commit, and tells the
// user nothing.
void TestKilledSaves::killedCommitIsRolledBack()
{
    QFETCH(QString, work);
    QFETCH(int, step);
    QFETCH(QString, made);
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString data = Database::demoFilePath();
    const QString before = env.path(QStringLiteral("before.mdb"));
    if (work == QLatin1String("first opening")) {
        QSqlQuery(Database::openFile(data).db()).exec(QStringLiteral("DROP INDEX IF EXISTS Groups_Name"));
        QSqlQuery(Database::openFile(data).db()).exec(QStringLiteral("DROP INDEX IF EXISTS MBTI_GroupName"));
    } else {
        QVERIFY(Database::open().isOpen()); // the sort indexes are there before
    }
    QCOMPARE(firstValue(data, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'GroupNumbers'")),
             QStringLiteral("0"));
    QVERIFY(QFile::copy(data, before));
    const QString people = firstValue(before, QStringLiteral("SELECT COUNT(*) FROM MBTI"));
    const QString groups = firstValue(before, QStringLiteral("SELECT group_concat(GroupID) FROM (SELECT GroupID FROM Groups ORDER BY GroupID)"));
    QVERIFY(people.toInt() > 0);

    int cutShort = 0;
    int n = 1;
    for (;; n += step) {
        copyOver(before, data);
        const Run run = runChild(env, work, data, n);
        QVERIFY2(run != Run::Failed, qPrintable(QStringLiteral("the run to kill at write %1 failed").arg(n)));
        if (run == Run::Finished)
            break;
        if (cutShortWithJournal(data))
            ++cutShort;
        const QString at = QStringLiteral("killed at write %1").arg(n);
        QCOMPARE(DataFile::check(data), DataFile::Check::Ok);
        {
            Database::Connection c = Database::open();
            QVERIFY2(c.isOpen(), qPrintable(at + QStringLiteral(": ") + c.error()));
        }
        QVERIFY2(env.ui->boxes.isEmpty(), qPrintable(at));
        QCOMPARE(firstValue(data, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(firstValue(data, QStringLiteral("SELECT COUNT(*) FROM MBTI")), people);
        // The killed transaction is gone.
        QCOMPARE(firstValue(data, QStringLiteral("SELECT group_concat(GroupID) FROM (SELECT GroupID FROM Groups ORDER BY GroupID)")), groups);
        QCOMPARE(firstValue(data, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('Killed', "
                                                 "'GroupNumbers')")),
                 QStringLiteral("0"));
        QVERIFY2(!QFileInfo::exists(data + QStringLiteral("-journal")), qPrintable(at));
    }
    // The table went through the commit, and through the moment the file
    // is shorter than its header says.
    QVERIFY(n > 3);
    QVERIFY(cutShort > 0);
    // Not killed, the commit is made.
    QCOMPARE(firstValue(data, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = '%1'").arg(made)),
             QStringLiteral("1"));
}

void TestKilledSaves::killedCommitOfAProgramFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("front end") << "front end";
    QTest::newRow("pair database") << "pair database";
    QTest::newRow("template") << "template";
}

// The program's own files are mended when damaged: one whose commit was
// killed is not damaged, and is neither set aside nor made anew.
void TestKilledSaves::killedCommitOfAProgramFile()
{
    QFETCH(QString, file);
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString path = programFile(file);
    const QString before = env.path(QStringLiteral("before.mdb"));
    QVERIFY(QFile::copy(path, before));
    int cutShort = 0;
    for (int n = 1;; n += 19) {
        copyOver(before, path);
        const Run run = runChild(env, QStringLiteral("large save"), path, n);
        QVERIFY(run != Run::Failed);
        if (run == Run::Finished)
            break;
        if (cutShortWithJournal(path))
            ++cutShort;
        QString told;
        QCOMPARE(Database::ensureProgramDatabases(&told), QString());
        QCOMPARE(told, QString());
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".damaged")));
        QCOMPARE(firstValue(path, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Killed'")),
                 QStringLiteral("0"));
        QCOMPARE(firstValue(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }
    QVERIFY(cutShort > 0);
    QVERIFY(env.ui->boxes.isEmpty());
}

// A start that mends the three program files, killed at every write it
// makes (and once it has mended them all, before the user was shown it):
// the next start tells of every file set aside, once each, and afterwards
// nothing.
void TestKilledSaves::killedMendIsToldOnce()
{
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QDir folder(env.programFolder());
    const QStringList own{Database::frontEndPath(), Database::pairDatabasePath(), Database::templatePath()};
    for (const QString& p : own)
        spoil(p, QStringLiteral("cut short"));
    QMap<QString, QByteArray> spoiled;
    for (const QString& name : folder.entryList(QDir::Files))
        spoiled.insert(name, bytesOf(folder.filePath(name)));
    const auto restore = [&] {
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            QVERIFY(QFile::remove(folder.filePath(name)));
        for (auto it = spoiled.cbegin(); it != spoiled.cend(); ++it) {
            QFile f(folder.filePath(it.key()));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(it.value()) == it.value().size());
        }
    };
    for (int n = 1;; ++n) {
        restore();
        const Run run = runChild(env, QStringLiteral("mending start"), QString(), n);
        QVERIFY(run != Run::Failed);
        const QString at = QStringLiteral("killed at write %1").arg(n);
        const QStringList kept = folder.entryList({QStringLiteral("*.damaged*")}, QDir::Files).filter(
            QRegularExpression(QStringLiteral("\\.damaged$")));
        QVERIFY2(!kept.isEmpty(), qPrintable(at)); // the first is set aside before anything is written
        QString told;
        QCOMPARE(Database::ensureProgramDatabases(&told), QString());
        const QStringList paragraphs = told.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
        QCOMPARE(paragraphs.size(), 3);
        for (const QString& p : own) {
            QCOMPARE(ProgramFiles::check(p, p == own[0]   ? ProgramFiles::Kind::FrontEnd
                                            : p == own[1] ? ProgramFiles::Kind::Pair
                                                          : ProgramFiles::Kind::Template),
                     ProgramFiles::Verdict::Sound);
            QVERIFY2(told.count(QStringLiteral(" is kept as %1.damaged.").arg(p)) == 1, qPrintable(at + ": " + told));
        }
        Database::mendsTold();
        QCOMPARE(Database::ensureProgramDatabases(&told), QString());
        QVERIFY2(told.isEmpty(), qPrintable(at + ": " + told));
        if (run == Run::Finished)
            break;
    }
    QVERIFY(env.ui->boxes.isEmpty());
}

void TestKilledSaves::readOnlyJournalIsToldAsThat_data()
{
    QTest::addColumn<QString>("readOnly"); // "file", "journal" or "folder"
    QTest::addColumn<QString>("told");     // %1 the file, %2 its journal, %3 its folder
    const QString head = QStringLiteral("The data file %1 was left half written when the program or the computer "
                                        "stopped during a save");
    QTest::newRow("the file read-only")
        << QStringLiteral("file")
        << head + QStringLiteral(", and that can't be undone while the file is read-only. Nothing saved in it is "
                                 "lost: make the file writable, then choose it again with File > Choose Database.");
    QTest::newRow("its journal read-only")
        << QStringLiteral("journal")
        << head + QStringLiteral(", and that can't be undone while its journal %2 is read-only. Nothing saved in it "
                                 "is lost: make the journal writable, then choose it again with File > Choose "
                                 "Database.");
    // SQLite undoes the save in the file, and can't remove the journal.
    QTest::newRow("its folder read-only")
        << QStringLiteral("folder")
        << head + QStringLiteral(". The unfinished save has been undone in the file, which is whole again, but it "
                                 "can't be opened while its journal %2 is there, and the journal can't be removed "
                                 "while the folder %3 is read-only. Nothing saved in it is lost: make the folder "
                                 "writable, then choose it again with File > Choose Database.");
    QTest::newRow("a program file, the program folder read-only")
        << QStringLiteral("program folder")
        << QStringLiteral("The file %1 was left half written when the program or the computer stopped. The "
                          "unfinished write has been undone in the file, which is whole again, but it can't be opened "
                          "while its journal %2 is there, and the journal can't be removed while the folder %3 is "
                          "read-only. Make the folder writable, then start the program again.");
}

// A journal that can't be rolled back, or removed, while the file, the
// journal or the folder is read-only is told as that, naming what is to be
// made writable, and the file is left whole or as it is; once it is
// writable again, the file is whole.
void TestKilledSaves::readOnlyJournalIsToldAsThat()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, told);
    TestEnv env;
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const bool programFile = readOnly == QLatin1String("program folder");
    const QString keep = programFile ? env.programFolder() : env.path(QStringLiteral("Clients"));
    QVERIFY(QDir().mkpath(keep));
    const QString data = programFile ? Database::pairDatabasePath() : keep + QStringLiteral("/Clients.mdb");
    const QString journalPath = data + QStringLiteral("-journal");
    if (!programFile) {
        QVERIFY(QFile::copy(Database::demoFilePath(), data));
        QCOMPARE(Database::writeLinks(data), QString());
        QVERIFY(Database::open().isOpen());
    }
    // What the file held before the killed save (a data file's people, a
    // program file's tables), and holds again afterwards.
    const QString rowsSql = programFile ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master")
                                        : QStringLiteral("SELECT COUNT(*) FROM MBTI");
    const QString rows = firstValue(data, rowsSql);
    const QString before = env.path(QStringLiteral("before.mdb"));
    QVERIFY(QFile::copy(data, before));
    for (int n = 7;; ++n) {
        copyOver(before, data);
        QCOMPARE(runChild(env, QStringLiteral("large save"), data, n), Run::Killed);
        if (cutShortWithJournal(data))
            break;
        QVERIFY(n < 40);
    }
    const QByteArray bytes = bytesOf(data);
    const QByteArray journal = bytesOf(journalPath);
    told = told.arg(data, journalPath, keep);
    {
        const QString path = readOnly == QLatin1String("file") ? data
            : readOnly == QLatin1String("journal")             ? journalPath
                                                               : keep;
        ReadOnlyFile locked(path);
        if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
            QSKIP("this file system does not make a file read-only for this user");
        QCOMPARE(FileProblem::text(FileProblem::Cause::HalfWritten, data, !programFile), told);
        if (programFile) {
            QCOMPARE(Database::ensureProgramDatabases(), told);
        } else {
            QCOMPARE(DataFile::check(data), DataFile::Check::HalfWritten);
            QCOMPARE(DataFile::problemText(data, DataFile::check(data)), told);
            Database::Connection c = Database::open();
            QVERIFY(!c.isOpen());
            QCOMPARE(c.error(), told);
        }
        // Undone in place where SQLite could write the file and read the
        // journal; left as it was where it could not.
        QCOMPARE(bytesOf(data), readOnly.endsWith(QLatin1String("folder")) ? bytesOf(before) : bytes);
        QCOMPARE(bytesOf(journalPath), journal);
    }
    QVERIFY(env.ui->boxes.isEmpty());
    if (programFile)
        QCOMPARE(Database::ensureProgramDatabases(), QString());
    else
        QCOMPARE(DataFile::check(data), DataFile::Check::Ok);
    QVERIFY(Database::open().isOpen());
    QVERIFY(!QFileInfo::exists(journalPath));
    QCOMPARE(firstValue(data, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(firstValue(data, rowsSql), rows);
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--save-child") == 0)
        return saveChild(argc, argv);
    QApplication app(argc, argv);
    TestKilledSaves tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_killedsaves.moc"
