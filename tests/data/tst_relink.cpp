// Choosing the current data file, relinking, the default-file copy, the
// existence test and the recent-file list with its menu items.
#include "DataFixture.h"

#include "app/AppWindows.h"
#include "app/frmReports.h"
#include "data/DataFile.h"
#include "data/DataWindows.h"
#include "data/Database.h"
#include "platform/SystemDialogs.h"
#include "data/LinkedTables.h"
#include "data/RecentFiles.h"
#include "data/Schema.h"
#include "data/SyntheticData.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "platform/WriteFailure.h"
#include "shared/Global.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/FullDisk.h"
#include "support/ReadOnlyFile.h"
#include "support/TestEnv.h"
#include "support/WithoutRootRights.h"

#include <QAction>
#include <functional>
#include <tuple>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DataFixture;

namespace {

// Marks a recent-file key that is absent from the settings: Program skips writing any entry equal
// to it, and stored() reports it for a key that does not exist, so a row can tell a key never
// written from one written empty.
const QString kUnset = QStringLiteral("<unset>");
// In an answers list this marks pressing Cancel at the name prompt; defaultFileNamePrompt queues
// an empty optional for it instead of a typed name.
const QString kCancel = QStringLiteral("<cancel>");

// A started program: databases made, the data layer installed, the main
// window shown (its activation has run once).
struct Program {
    // Declared first and built before the constructor body, so it already exists when the
    // recent-file keys are written and when `before` is handed to the hook; its ui records every
    // message box and holds the queued answers for input prompts.
    TestEnv env;
    // The main window as Navigator loaded it; qobject_cast gives null if the loaded window is no
    // frmReports, and every helper below dereferences it.
    frmReports* main = nullptr;

    // `before` runs just before the start's own work (the program folder is
    // still empty).
    explicit Program(const QStringList& mru = {}, const std::function<void(TestEnv&)>& before = {})
    {
        // Writes MRU0 to MRU3 from the list in order, skipping any entry equal to kUnset so that
        // key stays absent; {"X", "", "", ""} writes MRU0 as X and the other three as empty
        // strings, while the default empty list writes nothing.
        for (int k = 0; k < mru.size(); ++k)
            if (mru[k] != kUnset)
                SettingsStore::write(QStringLiteral("MRU%1").arg(k), mru[k]);
        // The hook runs after the settings are written but before the windows are registered and
        // the data layer installed, so anything it makes or damages in the program folder is what
        // the start then finds.
        if (before)
            before(env);
        AppWindows::registerAll();
        DataWindows::install();
        // With no chooser set, Choose Database goes through the system dialogs; a test that wants
        // its own chooser sets it after construction.
        LinkedTables::setFileChooser({});
        // Showing the main window runs its activation once, which is when the recent-file menu
        // items are filled from the settings.
        Navigator::instance().showModeless(QStringLiteral("frmReports"));
        main = qobject_cast<frmReports*>(Navigator::instance().loaded(QStringLiteral("frmReports")));
    }
    // Clearing the chooser again keeps a chooser set by a finished test, which may capture that
    // test's locals by reference, from being called by a later one.
    ~Program() { LinkedTables::setFileChooser({}); }

    QString folder() const { return env.programFolder(); }
    QString inFolder(const QString& name) const { return folder() + u'/' + name; }
    // The k-th action of the recent-file menu group mnuMRU, counted from 0.
    QAction* item(int k) const { return main->menuItem(QStringLiteral("mnuMRU"), k); }
    // Reads the four recent-file slots as the menu shows them: an item's text when visible,
    // otherwise the marker "<hidden>", in the form recentListRepair's rows expect.
    QStringList shownItems() const
    {
        QStringList out;
        for (int k = 0; k < 4; ++k)
            out << (item(k)->isVisible() ? item(k)->text() : QStringLiteral("<hidden>"));
        return out;
    }
    bool separatorShown() const { return main->menuItem(QStringLiteral("mnuSepc"))->isVisible(); }
    // Calls the main window's activation directly; the recent-file items change only when it runs,
    // so tests call this after pushing or relinking and before reading the menu.
    void activate() { main->Form_Activate(); }
};

// Reads the four recent-file keys as the settings hold them, giving kUnset for a key that does not
// exist and the stored text, possibly empty, otherwise.
QStringList stored()
{
    QStringList out;
    for (int k = 0; k < 4; ++k) {
        const QString key = QStringLiteral("MRU%1").arg(k);
        out << (SettingsStore::exists(key) ? SettingsStore::read(key) : kUnset);
    }
    return out;
}

} // namespace

// Each slot with a _data partner runs once per row that partner adds, its columns read with
// QFETCH.
class TestRelink : public QObject {
    Q_OBJECT
private slots:
    void recentListRepair_data();
    void recentListRepair();
    void chooseFromTheMenu();
    void chooseCancelled();
    void recentItemRelinks();
    void refusals_data();
    void refusals();
    void notADataFile_data();
    void notADataFile();
    void startMendsTheProgramFilesAndTellsOnce();
    void startInAFolderItCantFill_data();
    void startInAFolderItCantFill();
    void startUnderAFileSizeLimit_data();
    void startUnderAFileSizeLimit();
    void demoFileMadeOnlyWhenMissing_data();
    void demoFileMadeOnlyWhenMissing();
    void damagedTemplateMadeAnew_data();
    void damagedTemplateMadeAnew();
    void whatIsNoFileChosen_data();
    void whatIsNoFileChosen();
    void defaultFileNamePrompt_data();
    void defaultFileNamePrompt();
    void templateWithTheDataFolderElsewhere_data();
    void templateWithTheDataFolderElsewhere();
    void copyThatFails_data();
    void copyThatFails();
    void fileExists_data();
    void fileExists();
    void dialogFilter();
    void missingFileNotLinked_data();
    void missingFileNotLinked();
    void missingColumns_data();
    void missingColumns();
};

// before is what the settings hold at the start, pushed the path pushed afterwards (a null string:
// nothing pushed), after what the settings hold at the end, and items the four menu slots after
// activation.
void TestRelink::recentListRepair_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("items");
    const QString h = QStringLiteral("<hidden>");
    // With no keys at all, the start alone writes MRU1 to MRU3 as empty but leaves MRU0 absent,
    // and every item is hidden.
    QTest::newRow("first run") << QStringList{kUnset, kUnset, kUnset, kUnset} << QString()
                               << QStringList{kUnset, "", "", ""} << QStringList{h, h, h, h};
    QTest::newRow("first file chosen") << QStringList{kUnset, "", "", ""} << "/d/A.mdb"
                                       << QStringList{"/d/A.mdb", "", "", ""} << QStringList{"/d/A.mdb", h, h, h};
    // Pushing a path already in the list puts it first, and the list comes out as A, B, C with the
    // fourth slot empty, both here and in the next row where A stood second.
    QTest::newRow("A,B,C,D then A") << QStringList{"A", "B", "C", "D"} << "A" << QStringList{"A", "B", "C", ""}
                                    << QStringList{"A", "B", "C", h};
    QTest::newRow("B,A,C,D then A") << QStringList{"B", "A", "C", "D"} << "A" << QStringList{"A", "B", "C", ""}
                                    << QStringList{"A", "B", "C", h};
    // A new path goes first and the others move down one slot, so D, the last, drops out.
    QTest::newRow("A,B,C,D then E") << QStringList{"A", "B", "C", "D"} << "E" << QStringList{"E", "A", "B", "C"}
                                    << QStringList{"E", "A", "B", "C"};
    // Paths are compared with case: A is new beside a, so a and B move down and both stay.
    QTest::newRow("case counts") << QStringList{"a", "B", "", ""} << "A" << QStringList{"A", "a", "B", ""}
                                 << QStringList{"A", "a", "B", h};
    // The stored path keeps its single ampersand while the menu text doubles it, since a single
    // ampersand in a Qt menu text marks a shortcut key.
    QTest::newRow("ampersand in a path") << QStringList{"", "", "", ""} << "/d/R&D.mdb"
                                         << QStringList{"/d/R&D.mdb", "", "", ""}
                                         << QStringList{"/d/R&&D.mdb", h, h, h};
}

void TestRelink::recentListRepair()
{
    QFETCH(QStringList, before);
    QFETCH(QString, pushed);
    QFETCH(QStringList, after);
    QFETCH(QStringList, items);
    // Building the program runs the start, which repairs the stored list before anything is
    // pushed.
    Program p(before);
    // The push changes only the settings; the activation after it refreshes the menu from them.
    if (!pushed.isNull()) {
        RecentFileList::push(pushed);
        p.activate();
    }
    QCOMPARE(stored(), after);
    QCOMPARE(p.shownItems(), items);
    // The separator is shown exactly when the first stored entry is a set, non-empty path: hidden
    // for the first run, shown for every row with a push.
    QCOMPARE(p.separatorShown(), !after.value(0).isEmpty() && after.value(0) != kUnset);
    // The first item maps back to the pushed path, so the doubled ampersand of the menu text is
    // not part of the path the item relinks to.
    if (!pushed.isNull())
        QCOMPARE(RecentFileList::pathOfItem(p.item(0)), pushed);
}

void TestRelink::chooseFromTheMenu()
{
    Program p;
    // The single row "Acme|Sales|G" gives the new file one group, read back below through
    // qryCompanyGroup.
    const QString file = makeDataFile(p.inFolder(QStringLiteral("Team.mdb")), {QStringLiteral("Acme|Sales|G")});
    QString askedFolder, askedFilter;
    // The chooser records the folder and filter the program asks with and hands back the new file
    // as if the user had picked it.
    LinkedTables::setFileChooser([&](const QString& folder, const QString& filter) -> std::optional<QString> {
        askedFolder = folder;
        askedFilter = filter;
        return file;
    });
    p.main->menuItem(QStringLiteral("mnuChooseDatabase"))->trigger();

    // The request starts in the program folder with a trailing slash, and the filter is a list of
    // description and pattern pairs separated by vertical bars.
    QCOMPARE(askedFolder, Paths::withTrailingSlash(p.folder()));
    QCOMPARE(askedFilter, QStringLiteral("*.mdb files|*.mdb|All Files|*.*"));
    QCOMPARE(p.env.ui->boxes.size(), 1);
    QCOMPARE(p.env.ui->boxes[0].text, QStringLiteral("You are now using ") + file);
    QCOMPARE(p.env.ui->boxes[0].title, QStringLiteral("Database Selection"));
    QCOMPARE(p.env.ui->boxes[0].buttons, Ui::Buttons::Ok);
    QCOMPARE(Database::currentDataFilePath(), file);
    QCOMPARE(SettingsStore::read(QStringLiteral("MRU0")), file);

    // The menu shows the file once the main window is active again.
    QVERIFY(!p.item(0)->isVisible());
    // Until this activation the first item stays hidden even though MRU0 already holds the file.
    p.activate();
    QCOMPARE(p.shownItems(), (QStringList{file, "<hidden>", "<hidden>", "<hidden>"}));
    QVERIFY(p.separatorShown());

    // Every data window now reads the new file.
    Database::Connection c = Database::open();
    QVERIFY(c.isOpen());
    const auto groups = Database::readAll(c.db(), Database::selectFrom(QStringLiteral("qryCompanyGroup")));
    QVERIFY(groups && groups->size() == 1);
    QCOMPARE(groups->front().value("CompanyGroup").toString(), QStringLiteral("Acme - Sales"));
}

void TestRelink::chooseCancelled()
{
    Program p;
    const QString before = Database::currentDataFilePath();
    // A chooser returning an empty optional is a cancel: no message, the current data file kept,
    // and no recent entry written.
    LinkedTables::setFileChooser([](const QString&, const QString&) { return std::optional<QString>(); });
    LinkedTables::ChooseDataFile();
    QVERIFY(p.env.ui->boxes.isEmpty());
    QCOMPARE(Database::currentDataFilePath(), before);
    QVERIFY(SettingsStore::read(QStringLiteral("MRU0")).isEmpty());
}

void TestRelink::recentItemRelinks()
{
    Program p;
    const QString a = makeDataFile(p.inFolder(QStringLiteral("A.mdb")));
    const QString b = makeDataFile(p.inFolder(QStringLiteral("B.mdb")));
    // Relinking a and then b pushes each in turn, so b comes first in the list.
    QVERIFY(LinkedTables::RelinkTables(a));
    QVERIFY(LinkedTables::RelinkTables(b));
    p.activate();
    QCOMPARE(p.shownItems(), (QStringList{b, a, "<hidden>", "<hidden>"}));
    // Clearing the recorded boxes leaves only the message the menu item causes for the check
    // below.
    p.env.ui->boxes.clear();

    // Item 1 is a; triggering it relinks to a and reports it as a choice does.
    p.item(1)->trigger();
    QCOMPARE(Database::currentDataFilePath(), a);
    QCOMPARE(p.env.ui->texts(), QStringList{QStringLiteral("You are now using ") + a});
    // The stored list after the item's relink is a, b, a and an empty slot, while the menu after
    // activation shows only a and b with the other two hidden.
    QCOMPARE(stored(), (QStringList{a, b, a, ""}));
    p.activate();
    QCOMPARE(p.shownItems(), (QStringList{a, b, "<hidden>", "<hidden>"}));
}

void TestRelink::refusals_data()
{
    // name is placed in the program folder; a leading slash in it makes a doubled slash in the
    // path.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ownDataFolder"); // the data folder is not the program folder
    // The program's own databases are refused under any case of their names; the last row refuses
    // the front end even with the data folder elsewhere.
    QTest::newRow("front end") << "ZOZU32.MDB" << false;
    QTest::newRow("front end, lower case") << "zozu32.mdb" << false;
    QTest::newRow("front end, mixed case") << "Zozu32.Mdb" << false;
    QTest::newRow("pair database") << "MORVANE.MDB" << false;
    QTest::newRow("demographics") << "demographics.mdb" << false;
    QTest::newRow("doubled slash") << "/ZOZU32.MDB" << false;
    QTest::newRow("front end, own data folder") << "ZOZU32.MDB" << true;
}

void TestRelink::refusals()
{
    QFETCH(QString, name);
    QFETCH(bool, ownDataFolder);
    // Two recent entries are set so the check at the end shows a refusal leaves the list as it
    // was.
    Program p({"X", "Y", "", ""});
    // The data folder moves to a folder of its own holding a Sample.mdb, kept in gDataPath with a
    // trailing slash.
    if (ownDataFolder) {
        const QString data = p.env.path(QStringLiteral("data"));
        QDir().mkpath(data);
        makeDataFile(data + QStringLiteral("/Sample.mdb"));
        Global::defaults.gDataPath = data + u'/';
    }
    const QString before = Database::currentDataFilePath();
    const QString path = p.inFolder(name);
    // A refusal returns false and shows one Ok box titled "File Choice Error" naming the path as
    // given, leaving the current file and the list untouched.
    QVERIFY(!LinkedTables::RelinkTables(path));
    QCOMPARE(p.env.ui->boxes.size(), 1);
    QCOMPARE(p.env.ui->boxes[0].text, QStringLiteral("You can't choose ") + path);
    QCOMPARE(p.env.ui->boxes[0].title, QStringLiteral("File Choice Error"));
    QCOMPARE(p.env.ui->boxes[0].buttons, Ui::Buttons::Ok);
    QCOMPARE(Database::currentDataFilePath(), before);
    QCOMPARE(stored(), (QStringList{"X", "Y", "", ""}));
}

void TestRelink::notADataFile_data()
{
    // kind picks what stands under the chosen name; message carries %1 for the path.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("text file") << "text"
                               << "%1 is not a data file of this program (it is not a database this program can "
                                  "read). Nothing was changed.";
    QTest::newRow("database without the tables") << "other"
                                                 << "%1 is not a data file of this program (it has no tables Groups "
                                                    "and MBTI). Nothing was changed.";
    QTest::newRow("stale recent entry") << "missing" << "The file %1 can't be found. Nothing was changed.";
    const char* damaged = "%1 is damaged and can't be read; use a backup copy. Nothing was changed.";
    // An emptied data file and one cut short get the same message.
    QTest::newRow("data file emptied") << "empty" << damaged;
    QTest::newRow("data file cut short") << "cut short" << damaged;
}

void TestRelink::notADataFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Program p({"X", "", "", ""});
    const QString before = Database::currentDataFilePath();
    const QString path = p.inFolder(QStringLiteral("Letter.mdb"));
    // text makes a plain text file, other a database with only a Groups table, missing makes
    // nothing, and empty or cut short damage a real data file holding one group.
    if (kind == QLatin1String("text"))
        makeTextFile(path);
    else if (kind == QLatin1String("other"))
        makeSqliteFile(path, {QStringLiteral("Groups")});
    else if (kind != QLatin1String("missing"))
        spoil(makeDataFile(path, {QStringLiteral("Acme|Sales|G")}), kind);
    // The bytes are taken before the relink so the check below can show the file was not touched;
    // for the missing file both reads see no file.
    const QByteArray bytes = bytesOf(path);
    QVERIFY(!LinkedTables::RelinkTables(path));
    QCOMPARE(p.env.ui->texts(), QStringList{message.arg(path)});
    QCOMPARE(p.env.ui->boxes[0].title, QStringLiteral("File Choice Error"));
    QCOMPARE(Database::currentDataFilePath(), before);
    QCOMPARE(stored(), (QStringList{"X", "", "", ""}));
    // Only the missing row ends without a file under the name.
    QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
    // A user's file is left as it is, never mended.
    QCOMPARE(bytesOf(path), bytes);
    // A damaged user file is not set aside under a .damaged name as a damaged program file is.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".damaged")));
}

// The start sets every damaged program file aside and makes it anew, and
// tells the user so in one message, once; a front end damaged later is
// mended when a data file is chosen, so that the choice can be recorded.
// A first start that can't fill the program folder says once why, and what
// to do: the program's databases that could not be made there either are
// not told again.
void TestRelink::startInAFolderItCantFill_data()
{
    // why names the restriction; the two read-only rows share a message because in both the
    // program folder itself can't be written.
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("told"); // %1 the program folder, %2 the read-only folder
    QTest::newRow("the folder read-only")
        << QStringLiteral("read-only")
        << QStringLiteral("The program folder %1 could not be prepared: it is read-only, so the program can't keep its "
                          "files there. Make it writable, then start the program again.");
    // An earlier start filled the folder while it was still writable, so this start finds the
    // files and only its own writes fail.
    QTest::newRow("the folder read-only, filled by an earlier start")
        << QStringLiteral("read-only, filled")
        << QStringLiteral("The program folder %1 could not be prepared: it is read-only, so the program can't keep its "
                          "files there. Make it writable, then start the program again.");
    // The program folder is moved into a new folder that is then made read-only, so the program
    // folder does not exist yet and can't be made.
    QTest::newRow("the folder above read-only")
        << QStringLiteral("read-only above")
        << QStringLiteral("The program folder %1 could not be made: the folder %2 is read-only. Make it writable, then "
                          "start the program again.");
    // The file-size limit row's message carries the system's own text and names the ulimit -f
    // setting.
    QTest::newRow("the file-size limit")
        << QStringLiteral("limit")
        << QStringLiteral("The program folder %1 could not be prepared: File too large. The system limits the size of "
                          "the files the program may write (ulimit -f): start the program again without that limit.");
}

void TestRelink::startInAFolderItCantFill()
{
    QFETCH(QString, why);
    QFETCH(QString, told);
    TestEnv env;
    // By default the program folder itself is the one locked; the read-only above row locks its
    // parent instead.
    QString locked = env.programFolder();
    if (why == QLatin1String("read-only above")) {
        locked = env.path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(locked));
        Paths::setProgramFolder(locked + QStringLiteral("/program"));
    }
    // The earlier start runs unrestricted and must succeed, which fillProgramFolder reports with
    // an empty string.
    if (why == QLatin1String("read-only, filled"))
        QCOMPARE(Paths::fillProgramFolder(), QString());
    // Optionals so that only the restriction this row needs is applied, held until the test
    // returns.
    std::optional<ReadOnlyFile> readOnly;
    std::optional<FileSizeLimit> limit;
    // The limit row applies a file-size limit and locks no folder.
    if (why == QLatin1String("limit")) {
        limit.emplace(1024);
    } else {
        readOnly.emplace(locked);
        // Where the current user can still write to the locked folder, as root may, the row can
        // show nothing and is skipped.
        if (::access(QFile::encodeName(locked).constData(), W_OK) == 0)
            QSKIP("this file system does not make a folder read-only for this user");
    }

    // The start, as the program runs it.
    DataWindows::install(Paths::fillProgramFolder());

    // %2 appears only in the read-only above message; in the others its replace finds nothing.
    told.replace(QStringLiteral("%1"), Paths::programFolder()).replace(QStringLiteral("%2"), locked);
    // One message only: the databases that could not be made are not reported again after the
    // folder's message.
    QCOMPARE(env.ui->texts(), QStringList{told});
    QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::Critical);
    // No front end was left in the program folder.
    QVERIFY(!QFileInfo::exists(Database::frontEndPath()));
}

// A first start under a file-size limit (ulimit -f) that stops any of the
// program's files, in a process of its own as the program is started,
// says once why and what to do, and so does Data Entry in that run when
// the front end or the data file it links to is one of them (never only
// that it is missing); the next start without the limit makes what is
// missing, the demonstration file the front end links to too, and tells
// nothing: Data Entry opens the demonstration file.
void TestRelink::startUnderAFileSizeLimit_data()
{
    // One row for each limit from 4 to 64 KiB in steps of 4, sixteen in all, so the limit falls at
    // different points of the start.
    QTest::addColumn<int>("kib");
    for (int kib = 4; kib <= 64; kib += 4)
        QTest::addRow("%d KiB", kib) << kib;
}

// The first start runs as a separate process of this same test program: main sends --first-start
// to firstStartChild, which gets the program folder and settings file of this test's environment.
void TestRelink::startUnderAFileSizeLimit()
{
    QFETCH(int, kib);
    TestEnv env;
    QProcess first;
    first.setProgram(QCoreApplication::applicationFilePath());
    first.setArguments({QStringLiteral("--first-start"), env.programFolder(), env.settingsFile()});
    // The modifier runs in the child after fork and before exec, so only the child gets the limit;
    // the soft limit becomes kib times 1024 bytes, 8192 for the 8 KiB row, and the hard limit read
    // by getrlimit is kept.
    first.setChildProcessModifier([kib] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(kib) * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    first.start();
    // Two minutes at most; the child must end normally with exit code 0, even where the limit
    // stopped its writes.
    QVERIFY(first.waitForFinished(120000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    // The child writes each message followed by a NUL, so splitting on NUL gives the messages in
    // order, and SkipEmptyParts drops the empty piece after the last NUL.
    const QStringList told = QString::fromUtf8(first.readAllStandardOutput()).split(QChar(0), Qt::SkipEmptyParts);

    // What the program folder lacks of the resources and the databases.
    const auto lacking = [] {
        // Collects, relative to the resource folder, each resource file with no copy in the
        // program folder, then the file name of each of the four databases that is not a regular
        // file there; after the next start it must come back empty.
        QStringList out;
        const QDir resources(Paths::resourceFolder());
        for (QDirIterator it(resources.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString name = resources.relativeFilePath(it.next());
            if (!QFileInfo::exists(Paths::inProgramFolder(name)))
                out << name;
        }
        for (const QString& file : {Database::templatePath(), Database::pairDatabasePath(), Database::frontEndPath(),
                                    Database::demoFilePath()})
            if (!QFileInfo(file).isFile())
                out << QFileInfo(file).fileName();
        return out;
    };
    const QString why = QStringLiteral("The program folder %1 could not be prepared: File too large. The system "
                                       "limits the size of the files the program may write (ulimit -f): start the "
                                       "program again without that limit.")
                            .arg(env.programFolder());
    // The folder message is expected exactly when the limited start left something missing; Data
    // Entry then adds one message if the front end is missing, or else if the demonstration file
    // is, naming that file and repeating the folder message, and none if both are there.
    QStringList expected;
    if (!lacking().isEmpty())
        expected << why;
    // Data Entry's first window, the group picker.
    if (lacking().contains(Database::kFrontEndName))
        expected << QStringLiteral("The groups could not be read: The front end %1 could not be made when the program "
                                   "started. %2")
                        .arg(Database::frontEndPath(), why);
    else if (lacking().contains(Database::kDemoName))
        expected << QStringLiteral("The groups could not be read: The data file %1 could not be made when the program "
                                   "started. %2")
                        .arg(Database::demoFilePath(), why);
    // The exact list of messages: nothing else may be told, neither a bare report that a file is
    // missing nor a repeat.
    QCOMPARE(told, expected);

    // The next start.
    DataWindows::install(Paths::fillProgramFolder());
    // The next start runs in this process without the limit: it tells nothing, fills everything
    // and leaves no *.new working file behind.
    QCOMPARE(env.ui->texts(), QStringList{});
    QCOMPARE(lacking(), QStringList{});
    QCOMPARE(QDir(env.programFolder()).entryList({QStringLiteral("*.new")}, QDir::AllEntries), QStringList{});
    // The front end links to the demonstration file, which opens and holds kDemoGroups times
    // kDemoPeoplePerGroup people.
    QCOMPARE(Database::currentDataFilePath(), Database::demoFilePath());
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    QCOMPARE(scalar(Database::demoFilePath(), QStringLiteral("SELECT COUNT(*) FROM MBTI")),
             QString::number(SyntheticData::kDemoGroups * SyntheticData::kDemoPeoplePerGroup));
}

// The demonstration file the front end links to is made by a start when
// nothing stands under its name, or only the file a killed start left half
// made under the name it is made under; once made it is a data file like
// any other, which a start never replaces, whatever it holds. One the user
// deleted after choosing another data file stays deleted.
void TestRelink::demoFileMadeOnlyWhenMissing_data()
{
    // before names what stands under the demonstration file's name before the start; made says
    // whether the start must make it.
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("made");
    // Only nothing at all, or a half-made file under the working name, leads to a new file.
    QTest::newRow("missing") << "missing" << true;
    QTest::newRow("left half made under its working name") << "half made" << true;
    QTest::newRow("there, holding the user's own group") << "changed" << false;
    QTest::newRow("there, cut short") << "cut short" << false;
    QTest::newRow("a folder under its name") << "folder" << false;
    QTest::newRow("a link to nothing under its name") << "link" << false;
    QTest::newRow("deleted, another data file chosen") << "another chosen" << false;
}

void TestRelink::demoFileMadeOnlyWhenMissing()
{
    QFETCH(QString, before);
    QFETCH(bool, made);
    TestEnv env;
    // Makes the program databases first; an empty string is success.
    QCOMPARE(Database::ensureProgramDatabases(), QString());
    const QString demo = Database::demoFilePath();
    // chosen is the data file that must be current after the start: the demonstration file, or
    // Mine.mdb in the last row.
    QString chosen = demo;
    // changed adds group 99 to the demonstration file, and cut short damages it after that insert,
    // so in both the file differs from a fresh one.
    if (before == QLatin1String("changed") || before == QLatin1String("cut short")) {
        QVERIFY(Database::execute(Database::openFile(demo).db(),
                                  QStringLiteral("INSERT INTO Groups (GroupID, Company, \"Group\", Form) "
                                                 "VALUES (99, 'Mine', 'Kept', 'G')")));
        if (before == QLatin1String("cut short"))
            spoil(demo, before);
    } else {
        // Every other row removes the demonstration file, then leaves nothing, or puts a cut-short
        // file under its name plus ".new", a folder, a link to a file that does not exist, or
        // links the front end to a new Mine.mdb instead.
        QVERIFY(QFile::remove(demo));
        if (before == QLatin1String("half made"))
            spoil(makeDataFile(demo + QStringLiteral(".new")), QStringLiteral("cut short"));
        else if (before == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(demo));
        else if (before == QLatin1String("link"))
            QVERIFY(QFile::link(env.path(QStringLiteral("gone.mdb")), demo));
        else if (before == QLatin1String("another chosen"))
            QCOMPARE(Database::writeLinks(chosen = makeDataFile(env.path(QStringLiteral("Mine.mdb")))), QString());
    }
    // Taken before the start so the rows where nothing may be made can show the bytes under the
    // name did not change.
    const QByteArray bytes = bytesOf(demo);

    // The start tells nothing, keeps chosen as the current data file and leaves no .new file in
    // any row.
    DataWindows::install();
    QCOMPARE(env.ui->texts(), QStringList{});
    QCOMPARE(Database::currentDataFilePath(), chosen);
    QVERIFY(!QFileInfo::exists(demo + QStringLiteral(".new")));
    if (made) {
        // A file made by the start holds the full demonstration data.
        QCOMPARE(scalar(demo, QStringLiteral("SELECT COUNT(*) FROM MBTI")),
                 QString::number(SyntheticData::kDemoGroups * SyntheticData::kDemoPeoplePerGroup));
        return;
    }
    // Otherwise nothing under the name is replaced.
    QCOMPARE(bytesOf(demo), bytes);
    QCOMPARE(QFileInfo(demo).isDir(), before == QLatin1String("folder"));
    QCOMPARE(QFileInfo(demo).isSymLink(), before == QLatin1String("link"));
    // QFileInfo::exists follows links, so a link to nothing does not count as existing, and the
    // deleted row stays deleted.
    QCOMPARE(QFileInfo(demo).exists(), before == QLatin1String("changed") || before == QLatin1String("cut short")
                                           || before == QLatin1String("folder"));
}

void TestRelink::startMendsTheProgramFilesAndTellsOnce()
{
    // Paths filled in the hook and used for the expected message.
    QString clients, frontEnd, pair, templateFile;
    // The hook runs before the start: it makes the program databases, links them to Clients.mdb,
    // clears that relink's message, then damages three program files in three different ways for
    // the start to find.
    Program p({}, [&](TestEnv& env) {
        QCOMPARE(Database::ensureProgramDatabases(), QString());
        clients = makeDataFile(env.path(QStringLiteral("Clients.mdb")), {QStringLiteral("Acme|Sales|G")});
        QVERIFY(LinkedTables::RelinkTables(clients));
        env.ui->boxes.clear();
        frontEnd = Database::frontEndPath();
        pair = Database::pairDatabasePath();
        templateFile = Database::templatePath();
        spoil(frontEnd, QStringLiteral("cut short"));
        spoil(pair, QStringLiteral("another program's"));
        spoil(templateFile, QStringLiteral("empty"));
    });
    // One message with three paragraphs separated by blank lines, template first, then the pair
    // database, then the front end; only the front end's paragraph names a data file, the one it
    // was made anew linked to, Clients.mdb as before.
    const QString told =
        QStringLiteral("The program's file %1 was empty. It holds no one's data and was made anew. The damaged file "
                       "is kept as %1.damaged.\n\n"
                       "The program's file %2 was another database. It holds no one's data and was made anew. The "
                       "damaged file is kept as %2.damaged.\n\n"
                       "The program's file %3 was cut short. It holds no one's data and was made anew, linked to the "
                       "data file %4. The damaged file is kept as %3.damaged.")
            .arg(templateFile, pair, frontEnd, clients);
    QCOMPARE(p.env.ui->texts(), QStringList{told});
    QCOMPARE(p.env.ui->boxes[0].icon, Ui::Icon::Information);
    QCOMPARE(p.env.ui->boxes[0].buttons, Ui::Buttons::Ok);
    // The remade front end still links to the chosen data file.
    QCOMPARE(Database::currentDataFilePath(), clients);

    // The next start has nothing to tell.
    DataWindows::install();
    // A second install finds nothing damaged: the box count stays at one.
    QCOMPARE(p.env.ui->boxes.size(), 1);

    // Damaged while the program runs: choosing a data file mends it.
    p.env.ui->boxes.clear();
    // The front end is emptied while the program runs; relinking to Other.mdb first mends it, then
    // records the choice.
    const QString other = makeDataFile(p.env.path(QStringLiteral("Other.mdb")));
    spoil(frontEnd, QStringLiteral("empty"));
    QVERIFY(LinkedTables::RelinkTables(other));
    // The mend message names Clients.mdb, the file linked before the choice, and the set-aside
    // copy gets .damaged-2 since .damaged is already taken by the first; the choice message
    // follows.
    QCOMPARE(p.env.ui->texts(),
             (QStringList{QStringLiteral("The program's file %1 was empty. It holds no one's data and was made anew, "
                                         "linked to the data file %2. The damaged file is kept as %1.damaged-2.")
                              .arg(frontEnd, clients),
                          QStringLiteral("You are now using ") + other}));
    QCOMPARE(Database::currentDataFilePath(), other);
}

void TestRelink::damagedTemplateMadeAnew_data()
{
    // how is the kind of damage given to spoil, why the word the message uses for it.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("why");
    QTest::newRow("empty") << "empty" << "empty";
    QTest::newRow("truncated") << "cut short" << "cut short";
    QTest::newRow("no data file") << "another program's" << "another database";
}

// An empty data file of one's own: Choose Database with the template. A
// template that is no sound data file is set aside and made anew first,
// and the user told once; the new file is then made from the new template.
void TestRelink::damagedTemplateMadeAnew()
{
    QFETCH(QString, how);
    QFETCH(QString, why);
    Program p;
    const QString templateFile = Database::templatePath();
    // The template is damaged after the start, so the start's own check has already passed it; its
    // bytes are kept to compare with the set-aside copy.
    spoil(templateFile, how);
    const QByteArray spoiled = bytesOf(templateFile);
    const QString folder = Paths::withTrailingSlash(p.folder());
    // The name the prompt will get.
    p.env.ui->inputs.enqueue(QStringLiteral("Team"));

    // Choosing SAMPLE.MDB in the program folder is choosing the default file, which leads to the
    // mend, the name prompt and a copy named Team.mdb.
    QVERIFY(LinkedTables::RelinkTables(p.inFolder(QStringLiteral("SAMPLE.MDB"))));
    // Three boxes in order: the mend notice, the name prompt, the choice message.
    QCOMPARE(p.env.ui->boxes.size(), 3);
    QCOMPARE(p.env.ui->boxes[0].text, QStringLiteral("The program's file %1 was %2. It holds no one's data and was "
                                                     "made anew. The damaged file is kept as %1.damaged.")
                                          .arg(templateFile, why));
    QCOMPARE(p.env.ui->boxes[0].icon, Ui::Icon::Information);
    QVERIFY(p.env.ui->boxes[1].isInput);
    QCOMPARE(p.env.ui->boxes[2].text, QStringLiteral("You are now using ") + folder + QStringLiteral("Team.mdb"));
    // The set-aside copy holds the damaged bytes and the template is a data file again, from which
    // Team.mdb was copied with no groups.
    QCOMPARE(bytesOf(templateFile + QStringLiteral(".damaged")), spoiled);
    QVERIFY(DataFile::isDataFile(templateFile));
    QCOMPARE(Database::currentDataFilePath(), folder + QStringLiteral("Team.mdb"));
    QCOMPARE(scalar(folder + QStringLiteral("Team.mdb"), QStringLiteral("SELECT COUNT(*) FROM Groups")),
             QStringLiteral("0"));

    // Told once: the next new file is made without a word about it.
    p.env.ui->boxes.clear();
    p.env.ui->inputs.enqueue(QStringLiteral("Team2"));
    QVERIFY(LinkedTables::RelinkTables(p.inFolder(QStringLiteral("SAMPLE.MDB"))));
    // Two boxes the second time, the prompt and the choice message, with no word about the
    // template.
    QCOMPARE(p.env.ui->boxes.size(), 2);
    QVERIFY(p.env.ui->boxes[0].isInput);
    QCOMPARE(p.env.ui->boxes[1].text, QStringLiteral("You are now using ") + folder + QStringLiteral("Team2.mdb"));
}

void TestRelink::whatIsNoFileChosen_data()
{
    QTest::addColumn<QString>("name"); // in the program folder, the data folder
    QTest::addColumn<QString>("how");  // what stands under it: "pipe", "broken link"
    QTest::addColumn<QStringList>("told"); // %1 the path chosen; empty: a new file Team.mdb is made and used
    // %1 is the path, %2 what stood there, %3 the subject of the last sentence; the three-argument
    // arg fills %1, %2 and %3 in one pass, so giving "%1" as the first leaves a marker for the
    // path filled in later.
    const QString made = QStringLiteral("The program's file %1 was %2. It holds no one's data and was made anew. %3 is "
                                        "kept as %1.damaged.");
    // A pipe or a link to nothing under the template's name makes the template be set aside and
    // made anew.
    QTest::newRow("the template, a pipe")
        << "SAMPLE.MDB" << "pipe" << QStringList{made.arg("%1", "not an ordinary file (a pipe or a device)", "It")};
    QTest::newRow("the template, a link to nothing")
        << "SAMPLE.MDB" << "broken link" << QStringList{made.arg("%1", "a link", "The link")};
    const QString nothingChanged = QStringLiteral(" Nothing was changed.");
    // Under any other name a pipe is refused as unreadable and a link to nothing as not found.
    QTest::newRow("another name, a pipe")
        << "Pipe.mdb" << "pipe"
        << QStringList{QStringLiteral("%1 is not a data file of this program (it is not a database this program can "
                                      "read).")
                       + nothingChanged};
    QTest::newRow("another name, a link to nothing")
        << "Gone.mdb" << "broken link" << QStringList{QStringLiteral("The file %1 can't be found.") + nothingChanged};
}

// File > Choose Database with a pipe or a link to nothing under the chosen
// name, as the open dialog hands it on: the template is set aside and made
// anew, as the start does, and a new file made from it; anything else is
// refused with what it is. Nothing is opened through it.
void TestRelink::whatIsNoFileChosen()
{
    QFETCH(QString, name);
    QFETCH(QString, how);
    QFETCH(QStringList, told);
    Program p({"X", "", "", ""});
    const QString path = p.inFolder(name);
    // Whatever stands under the name is removed, then a FIFO with owner read and write, or a link
    // to gone.mdb, which does not exist, is made there.
    QFile::remove(path);
    const QByteArray entry = QFile::encodeName(path);
    if (how == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(entry.constData(), 0600), 0);
    else
        QCOMPARE(::symlink(QFile::encodeName(p.inFolder(QStringLiteral("gone.mdb"))).constData(), entry.constData()),
                 0);
    const QString before = Database::currentDataFilePath();
    // The scripted dialogs hand the path back on the next file request, as the open dialog would;
    // installing null after the trigger removes them.
    auto scripted = std::make_unique<SystemDialogs::ScriptedDialogs>();
    scripted->chooseNext(path);
    SystemDialogs::install(std::move(scripted));
    // Queued for the name prompt; only the template rows use it.
    p.env.ui->inputs.enqueue(QStringLiteral("Team"));
    p.main->menuItem(QStringLiteral("mnuChooseDatabase"))->trigger();
    SystemDialogs::install(nullptr);

    const bool madeAnew = name == QLatin1String("SAMPLE.MDB");
    const QString team = Paths::withTrailingSlash(p.folder()) + QStringLiteral("Team.mdb");
    // Fills each row's path into its messages; the template rows then also expect the name prompt
    // and the choice of Team.mdb.
    for (QString& t : told)
        t = t.arg(path);
    if (madeAnew)
        told << QStringLiteral("You are using the default file. What would you like to call your new file?")
             << QStringLiteral("You are now using ") + team;
    QCOMPARE(p.env.ui->texts(), told);
    QCOMPARE(p.env.ui->boxes.last().title,
             madeAnew ? QStringLiteral("Database Selection") : QStringLiteral("File Choice Error"));
    QCOMPARE(Database::currentDataFilePath(), madeAnew ? team : before);
    // A regular file stands under the name only when the template was made anew there.
    QCOMPARE(QFileInfo(path).isFile(), madeAnew);
    // Nothing was written through the link: its target still does not exist.
    QVERIFY(!QFileInfo::exists(p.inFolder(QStringLiteral("gone.mdb"))));
}

void TestRelink::defaultFileNamePrompt_data()
{
    QTest::addColumn<QString>("chosen");       // the default file's name as chosen
    QTest::addColumn<QStringList>("answers");  // typed names; <cancel> for Cancel
    QTest::addColumn<QStringList>("messages"); // every message box, in order
    QTest::addColumn<QString>("linked");       // the new file's name; empty: nothing changed

    // Messages as the prompt loop collects them; the choice message gets its folder added in the
    // test.
    const QString again = QStringLiteral("Bad file name. Try again");
    const QString exists = QStringLiteral("This file aleady exists. Please choose another file name.");
    auto bad = [](const QString& c) { return QStringLiteral("Bad file name. Can't use a %1. Try again").arg(c); };
    const QString using_ = QStringLiteral("You are now using ");

    QTest::newRow("proposed name") << "Sample.mdb" << QStringList{"MyGroup"} << QStringList{using_ + "MyGroup.mdb"}
                                   << "MyGroup.mdb";
    QTest::newRow("chosen in upper case") << "SAMPLE.MDB" << QStringList{"MyGroup"}
                                          << QStringList{using_ + "MyGroup.mdb"} << "MyGroup.mdb";
    // Cancel at the first prompt shows no message at all.
    QTest::newRow("cancel") << "sample.mdb" << QStringList{kCancel} << QStringList{} << "";
    // An empty name, a bare .mdb and blanks alone are each refused with the same message, and the
    // prompt is asked again.
    QTest::newRow("empty, then cancel") << "Sample.mdb" << QStringList{"", kCancel} << QStringList{again} << "";
    QTest::newRow(".mdb, then a name") << "Sample.mdb" << QStringList{".mdb", "Team"}
                                       << QStringList{again, using_ + "Team.mdb"} << "Team.mdb";
    QTest::newRow("blanks alone, then cancel") << "Sample.mdb" << QStringList{"   ", kCancel} << QStringList{again} << "";
    // Blanks around the name and an ending .mdb in any case are dropped before the check, leaving
    // nothing, so it is refused.
    QTest::newRow("blanks and .mdb, then a name") << "Sample.mdb" << QStringList{" \t .MDB", "Team"}
                                                  << QStringList{again, using_ + "Team.mdb"} << "Team.mdb";
    // An ending .MDB is kept as typed; any other ending gets .mdb added, so Team.mdbx becomes
    // Team.mdbx.mdb.
    QTest::newRow(".MDB ending kept") << "Sample.mdb" << QStringList{"Team.MDB"} << QStringList{using_ + "Team.MDB"}
                                      << "Team.MDB";
    QTest::newRow("longer extension") << "Sample.mdb" << QStringList{"Team.mdbx"}
                                      << QStringList{using_ + "Team.mdbx.mdb"} << "Team.mdbx.mdb";
    // Each of these characters is refused on its own, named in the message; the cancel after it
    // ends the row without a file.
    const QString chars = QStringLiteral("/\\[]:;=,");
    for (const QChar c : chars)
        QTest::newRow(qPrintable(QStringLiteral("bad character %1").arg(c)))
            << "Sample.mdb" << QStringList{QStringLiteral("a%1b").arg(c), kCancel} << QStringList{bad(c)} << "";
    // With several bad characters the leftmost is named: in x,y[z the comma comes before the
    // bracket.
    QTest::newRow("leftmost bad character wins") << "Sample.mdb" << QStringList{"x,y[z", kCancel}
                                                 << QStringList{bad(",")} << "";
    // A name is taken if a file of that name exists in any case, so existing meets EXISTING.mdb; a
    // wildcard that matches a file, and the default file's own name, are taken too.
    QTest::newRow("existing file, other case") << "Sample.mdb" << QStringList{"existing", "Fresh"}
                                               << QStringList{exists, using_ + "Fresh.mdb"} << "Fresh.mdb";
    QTest::newRow("wildcard matching a file") << "Sample.mdb" << QStringList{"Exist*", kCancel}
                                              << QStringList{exists} << "";
    QTest::newRow("the default file itself") << "Sample.mdb" << QStringList{"sample", kCancel}
                                             << QStringList{exists} << "";
}

void TestRelink::defaultFileNamePrompt()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, linked);
    Program p;
    // The data folder is the program folder here, so the new file is made beside the program's
    // databases.
    Global::defaults.gDataPath = Paths::withTrailingSlash(p.folder());
    makeDataFile(p.inFolder(QStringLiteral("EXISTING.mdb")));
    const QString before = Database::currentDataFilePath();
    // Each answer is queued in order; kCancel becomes an empty optional, the way Cancel reaches
    // the prompt.
    for (const QString& a : answers)
        p.env.ui->inputs.enqueue(a == kCancel ? std::nullopt : std::optional<QString>(a));

    const QString folder = Paths::withTrailingSlash(p.folder());
    // Only the choice message gets the folder, to match the full path the program shows.
    for (QString& m : messages)
        m.replace(QStringLiteral("You are now using "), QStringLiteral("You are now using ") + folder);
    const bool ok = LinkedTables::RelinkTables(p.inFolder(chosen));

    QStringList shown;
    int prompts = 0;
    // Splits the recorded boxes: each prompt must carry the same text, title and proposed name
    // MyGroup; each message needs an Ok button, and all but the choice message expect an empty
    // recorded title.
    for (const ShownBox& b : p.env.ui->boxes) {
        if (b.isInput) {
            ++prompts;
            QCOMPARE(b.text, QStringLiteral("You are using the default file. What would you like to call your new file?"));
            QCOMPARE(b.title, QStringLiteral("Name New File"));
            QCOMPARE(b.defaultText, QStringLiteral("MyGroup"));
        } else {
            shown << b.text;
            QCOMPARE(b.buttons, Ui::Buttons::Ok);
            if (!b.text.startsWith(QStringLiteral("You are now using")))
                QCOMPARE(b.title, QString()); // the application title
        }
    }
    // Every queued answer is used by exactly one prompt, so a row's prompt count is its answer
    // count: two for "empty, then cancel".
    QCOMPARE(prompts, int(answers.size()));
    QCOMPARE(shown, messages);
    // RelinkTables reports success exactly when a new file was made and linked.
    QCOMPARE(ok, !linked.isEmpty());
    if (linked.isEmpty()) {
        // On cancel nothing changes: the current file, an empty MRU0 and no new .mdb in the
        // folder.
        QCOMPARE(Database::currentDataFilePath(), before);
        QVERIFY(SettingsStore::read(QStringLiteral("MRU0")).isEmpty());
        QCOMPARE(QDir(p.folder()).entryList({QStringLiteral("*.mdb"), QStringLiteral("*.MDB")}, QDir::Files).size(),
                 5); // the program's four and EXISTING.mdb, nothing new
    } else {
        // Otherwise the new file in the program folder is current, first in the list, and a data
        // file.
        const QString path = folder + linked;
        QCOMPARE(Database::currentDataFilePath(), path);
        QCOMPARE(SettingsStore::read(QStringLiteral("MRU0")), path);
        QVERIFY(DataFile::isDataFile(path));
        // The default file was copied, never linked.
        QCOMPARE(scalar(path, QStringLiteral("SELECT COUNT(*) FROM MBTI")), QStringLiteral("0"));
    }
}

// With the data folder elsewhere, the program folder's template is chosen
// as the default file is: the name prompt, then a copy of it made in the
// data folder, which is linked; the template itself is never linked.
void TestRelink::templateWithTheDataFolderElsewhere_data()
{
    // chosen is the template's name as picked in the program folder; an empty answer means Cancel
    // at the prompt.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("ownDefaultFile"); // the data folder has a Sample.mdb of its own
    QTest::addColumn<QString>("answer");      // empty: Cancel
    QTest::newRow("as named") << "SAMPLE.MDB" << false << "Team";
    QTest::newRow("lower case") << "sample.mdb" << false << "Team";
    QTest::newRow("doubled slash") << "/SAMPLE.MDB" << false << "Team";
    // A Sample.mdb already in the data folder doesn't stop the template being taken as the default
    // file.
    QTest::newRow("beside the data folder's own default file") << "Sample.Mdb" << true << "Team";
    QTest::newRow("cancel") << "SAMPLE.MDB" << false << "";
}

void TestRelink::templateWithTheDataFolderElsewhere()
{
    QFETCH(QString, chosen);
    QFETCH(bool, ownDefaultFile);
    QFETCH(QString, answer);
    Program p({"X", "", "", ""});
    const QString data = p.env.path(QStringLiteral("data"));
    QDir().mkpath(data);
    if (ownDefaultFile)
        makeDataFile(data + QStringLiteral("/Sample.mdb"));
    // The data folder moves away from the program folder, kept with a trailing slash.
    Global::defaults.gDataPath = data + u'/';
    const QString before = Database::currentDataFilePath();
    const QString templateFile = Database::templatePath();
    // The template's bytes before the choice; they must not be empty, or the check that the
    // template is unchanged would prove nothing.
    const QByteArray templateBytes = [&] {
        QFile f(templateFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(!templateBytes.isEmpty());
    p.env.ui->inputs.enqueue(answer.isEmpty() ? std::nullopt : std::optional<QString>(answer));

    // Success exactly when a name was given; the first box is always the name prompt.
    const bool ok = LinkedTables::RelinkTables(p.inFolder(chosen));
    QCOMPARE(ok, !answer.isEmpty());
    QVERIFY(!p.env.ui->boxes.isEmpty());
    QVERIFY(p.env.ui->boxes[0].isInput);
    QCOMPARE(p.env.ui->boxes[0].title, QStringLiteral("Name New File"));
    // The template is read again: its bytes are unchanged, so it was neither written nor linked.
    QFile t(templateFile);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), templateBytes); // never written, never linked
    if (answer.isEmpty()) {
        // Cancel: the prompt is the only box, and the current file and the list are as before.
        QCOMPARE(p.env.ui->boxes.size(), 1);
        QCOMPARE(Database::currentDataFilePath(), before);
        QCOMPARE(stored(), (QStringList{"X", "", "", ""}));
        return;
    }
    // The copy is made in the data folder under the typed name with .mdb, linked, recorded first
    // in the list, and holds no people.
    const QString made = data + QStringLiteral("/Team.mdb");
    QCOMPARE(p.env.ui->boxes.size(), 2);
    QCOMPARE(p.env.ui->boxes[1].text, QStringLiteral("You are now using ") + made);
    QCOMPARE(Database::currentDataFilePath(), made);
    QCOMPARE(SettingsStore::read(QStringLiteral("MRU0")), made);
    QVERIFY(DataFile::isDataFile(made));
    QCOMPARE(scalar(made, QStringLiteral("SELECT COUNT(*) FROM MBTI")), QStringLiteral("0"));
}

// A new data file that can't be made in the data folder (its folder
// read-only, for root too or for an ordinary user; the file-size limit; a
// full disk; a name the system takes for no file) is told with why and
// what helps; nothing is left in the folder, and nothing is changed.
void TestRelink::copyThatFails_data()
{
    // cause picks the restriction; an empty cause applies none, and the over-long name alone makes
    // the copy fail.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("name"); // typed into the name prompt
    QTest::addColumn<QString>("told"); // %1 the new file, %2 the data folder
    const QString readOnly = QStringLiteral("The new data file %1 can't be made while its folder %2 is read-only. Make "
                                            "the folder writable, then try again. Nothing was changed.");
    // Both read-only causes expect the same message.
    QTest::newRow("the data folder immutable") << "immutable" << "NewOne" << readOnly;
    QTest::newRow("the data folder read-only for this user") << "read-only" << "NewOne" << readOnly;
    QTest::newRow("the file-size limit")
        << "limit" << "NewOne"
        << "The new data file %1 could not be made: the file would be larger than this computer allows for one file. "
           "Start the program again without the limit on the size of files (ulimit -f). Nothing was changed.";
    QTest::newRow("a full disk") << "full disk" << "NewOne"
                                 << "The new data file %1 could not be made: the disk is full. Make room on the disk, "
                                    "then try again. Nothing was changed.";
    // 300 characters, more than a file name may have, so the system refuses the name as too long.
    QTest::newRow("a name longer than a file name may be")
        << "" << QString(300, QLatin1Char('n'))
        << "The new data file %1 could not be made: File name too long. Nothing was changed.";
}

void TestRelink::copyThatFails()
{
    QFETCH(QString, cause);
    QFETCH(QString, name);
    QFETCH(QString, told);
    Program p;
    // The data folder elsewhere: the template is chosen, the new file goes
    // there.
    const QString folder = p.env.path(QStringLiteral("Data"));
    // The full disk is mounted on the data folder before that folder is made; where it can't be
    // mounted the row is skipped.
    std::optional<FullDisk> disk;
    if (cause == QLatin1String("full disk")) {
        disk.emplace(folder);
        if (!disk->isMounted())
            QSKIP("A small disk can be made only by root.");
        QVERIFY(disk->fill());
    }
    // The folder becomes the data folder, kept with a trailing slash in gDataPath.
    QVERIFY(QDir().mkpath(folder));
    Global::defaults.gDataPath = Paths::withTrailingSlash(folder);
    const QString before = Database::currentDataFilePath();
    // Everything in the folder before the attempt, hidden entries too, to compare with what is
    // there after the failure.
    const QStringList there = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    p.env.ui->inputs.enqueue(name);
    // Set by the relink inside the block; it starts true so only a relink that really failed
    // passes the check below.
    bool linked = true;
    {
        // The restrictions live only in this block, so they end before the checks read the folder.
        std::optional<ReadOnlyFile> locked;
        std::optional<WithoutRootRights> ordinaryUser;
        std::optional<FileSizeLimit> limit;
        if (cause == QLatin1String("immutable")) {
            locked.emplace(folder);
            // Where the locked folder is still writable, as it may be for root, the copy can't be
            // made to fail and the row is skipped.
            if (QFileInfo(folder).isWritable())
                QSKIP("This file system can't make a folder read-only for a process run as root.");
        } else if (cause == QLatin1String("read-only")) {
            // The owner keeps read and enter rights but loses write, and root rights are dropped
            // so the permission holds.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            ordinaryUser.emplace();
        } else if (cause == QLatin1String("limit")) {
            // Half the template's size, so a copy of the template can't be written in full.
            limit.emplace(rlim_t(QFileInfo(Database::templatePath()).size() / 2));
        }
        // Choosing the template leads to the name prompt, then the copy into the data folder,
        // which fails.
        linked = LinkedTables::RelinkTables(Database::templatePath());
    }
    // Owner read, write and enter rights come back after the block in every row, since the
    // read-only row took write away.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!linked);
    // Only messages count; the single name prompt is left out.
    QStringList texts;
    for (const ShownBox& b : p.env.ui->boxes)
        if (!b.isInput)
            texts << b.text;
    // %1 is the new file as the program names it, the typed name with .mdb in the data folder; %2
    // the folder.
    told.replace(QStringLiteral("%1"), Paths::withTrailingSlash(folder) + name + QStringLiteral(".mdb"))
        .replace(QStringLiteral("%2"), folder);
    QCOMPARE(texts, QStringList{told});
    // The last box is the failure message, titled as other refusals are.
    QCOMPARE(p.env.ui->boxes.last().title, QStringLiteral("File Choice Error"));
    // Nothing was left in the folder, not even a partial copy.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), there);
    QCOMPARE(Database::currentDataFilePath(), before);
    QVERIFY(SettingsStore::read(QStringLiteral("MRU0")).isEmpty());
}

void TestRelink::fileExists_data()
{
    QTest::addColumn<QString>("pattern"); // below the test's folder, which holds Sub/
    QTest::addColumn<bool>("expected");
    // Names match in any case, the folder part too.
    QTest::newRow("exact") << "Sub/Team.mdb" << true;
    QTest::newRow("other case") << "Sub/TEAM.MDB" << true;
    QTest::newRow("folder in other case") << "SUB/team.mdb" << true;
    QTest::newRow("missing") << "Sub/Teams.mdb" << false;
    QTest::newRow("missing folder") << "Nowhere/Team.mdb" << false;
    // * and ? are wildcards, ? standing for exactly one character; a dot and square brackets match
    // only themselves.
    QTest::newRow("asterisk") << "Sub/T*.mdb" << true;
    QTest::newRow("question mark") << "Sub/T?am.mdb" << true;
    QTest::newRow("question mark needs a character") << "Sub/Team?.mdb" << false;
    QTest::newRow("dot is no wildcard") << "Sub/Team.m.b" << false;
    QTest::newRow("brackets are literal") << "Sub/[Tt]eam.mdb" << false;
    // A hidden file and a folder do not count as existing files, even where the pattern matches
    // only a folder.
    QTest::newRow("hidden file") << "Sub/.hidden.mdb" << false;
    QTest::newRow("folder") << "Sub/Folder.mdb" << false;
    QTest::newRow("only a folder matches") << "Sub/Fold*" << false;
}

void TestRelink::fileExists()
{
    QFETCH(QString, pattern);
    QFETCH(bool, expected);
    TestEnv env;
    const QString dir = env.path(QStringLiteral("Sub"));
    // mkpath makes Sub and the folder Folder.mdb inside it in one call; Team.mdb and .hidden.mdb
    // are text files, enough for a file to exist.
    QDir().mkpath(dir + QStringLiteral("/Folder.mdb"));
    makeTextFile(dir + QStringLiteral("/Team.mdb"));
    makeTextFile(dir + QStringLiteral("/.hidden.mdb"));
    // The pattern is given below the test's folder, so only what is in Sub can match.
    QCOMPARE(LinkedTables::FileExists(env.path(pattern)), expected);
}

// Without a chooser of the test's own, the program's open dialog asks,
// starting in the data folder with the data-file filter.
void TestRelink::dialogFilter()
{
    Program p;
    const QString file = makeDataFile(p.inFolder(QStringLiteral("Dialog.mdb")), {QStringLiteral("Acme|Sales|G")});
    auto scripted = std::make_unique<SystemDialogs::ScriptedDialogs>();
    // A raw pointer kept before ownership moves to install, to read the requests afterwards.
    SystemDialogs::ScriptedDialogs* dialogs = scripted.get();
    SystemDialogs::install(std::move(scripted));
    dialogs->chooseNext(file);
    p.main->menuItem(QStringLiteral("mnuChooseDatabase"))->trigger();
    const auto used = SystemDialogs::install(nullptr); // keeps the scripted dialogs alive for the checks
    // Exactly one file request, starting in the program folder with a trailing slash, with two
    // filters, the first the data-file filter.
    QCOMPARE(dialogs->fileRequests.size(), 1);
    QCOMPARE(dialogs->fileRequests[0].initialDir, Paths::withTrailingSlash(p.folder()));
    QCOMPARE(dialogs->fileRequests[0].nameFilters.size(), 2);
    QVERIFY2(dialogs->fileRequests[0].nameFilters[0].startsWith(QStringLiteral("*.mdb files")), qPrintable(dialogs->fileRequests[0].nameFilters.join("|")));
    constexpr std::uint32_t kFileMustExist = 0x1000; // the dialog flag "the file must exist"
    QCOMPARE(dialogs->fileRequests[0].flags & kFileMustExist, kFileMustExist);
    // The dialog's answer becomes the current data file.
    QCOMPARE(Database::currentDataFilePath(), file);
}

// A typed name of a file that does not exist is never linked, also where
// the dialog lets it through.
void TestRelink::missingFileNotLinked_data()
{
    // Each name is handed back by the dialog though no data file of that name exists: a new name,
    // a wildcard pattern, a folder.
    QTest::addColumn<QString>("name");
    QTest::newRow("new name") << "Typed.mdb";
    QTest::newRow("pattern") << "*.mdb";
    QTest::newRow("folder") << "sub";
}

void TestRelink::missingFileNotLinked()
{
    QFETCH(QString, name);
    Program p({"X", "", "", ""});
    // A folder named sub, so the folder row hands back something that exists but is no file.
    QDir().mkpath(p.inFolder(QStringLiteral("sub")));
    const QString before = Database::currentDataFilePath();
    auto scripted = std::make_unique<SystemDialogs::ScriptedDialogs>();
    SystemDialogs::ScriptedDialogs* dialogs = scripted.get();
    SystemDialogs::install(std::move(scripted));
    dialogs->chooseNext(p.inFolder(name));
    p.main->menuItem(QStringLiteral("mnuChooseDatabase"))->trigger();
    const auto used = SystemDialogs::install(nullptr);
    // Nothing is said and nothing changes: no message, the same current file, the same list, and
    // no Typed.mdb made.
    QCOMPARE(p.env.ui->texts(), QStringList());
    QCOMPARE(Database::currentDataFilePath(), before);
    QCOMPARE(stored(), (QStringList{"X", "", "", ""}));
    QVERIFY(!QFileInfo::exists(p.inFolder(QStringLiteral("Typed.mdb"))));
}

void TestRelink::missingColumns_data()
{
    QTest::addColumn<QStringList>("statements"); // made of a data file of the program
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("chosen");    // chosen with Choose Database, or linked before (by an earlier version)
    QTest::addColumn<QString>("refusal"); // %1: the file; empty: it is used
    // Replaces both tables with ones holding only a few columns, so almost every column the
    // program uses is missing.
    const QStringList handmade{"DROP TABLE MBTI", "DROP TABLE Groups",
                               "CREATE TABLE Groups (GroupID INTEGER PRIMARY KEY, Company TEXT, \"Group\" TEXT)",
                               "CREATE TABLE MBTI (PartID INTEGER PRIMARY KEY, GroupID INTEGER, FIRST_NAME TEXT, "
                               "LAST_NAME TEXT)"};
    // Appended to a refusal when the file is read-only and the missing columns can't be added.
    const QString readOnlyText = QStringLiteral(
        ", and the program could not add what is missing: The data file %1 is read-only; changes cannot be saved.");
    // Start of the refusal for unusable person numbers. In the plain PartID row the values 1,
    // NULL, 1 and 'A7' give one person with no number, one not a plain whole number and one
    // repeating 1; in the CSV row, '7' three times and '07' give one not plain and two repeating
    // another.
    const QString numbers = QStringLiteral("%1 can't be used: every person in it needs a number of their own, a whole "
                                           "number in the column PartID of the table MBTI, and ");
    // Each tuple holds the row name, the statements run on a new data file, whether the file is
    // made read-only, and the refusal with %1 for the path, empty when the file is used after its
    // columns are added.
    const QList<std::tuple<const char*, QStringList, bool, QString>> rows{
        {"people without NOTES and POSITION: added, empty",
         {"ALTER TABLE MBTI DROP COLUMN NOTES", "ALTER TABLE MBTI DROP COLUMN POSITION"}, false, {}},
        {"groups without Form: added, empty", {"ALTER TABLE Groups DROP COLUMN Form"}, false, {}},
        {"made by hand with a few columns: all added", handmade, false, {}},
        {"a CSV import, every column text: all added",
         {"DROP TABLE MBTI", "DROP TABLE Groups", "CREATE TABLE Groups (GroupID TEXT, Company TEXT, \"Group\" TEXT)",
          "CREATE TABLE MBTI (PartID TEXT, GroupID TEXT, LAST_NAME TEXT)",
          "INSERT INTO Groups VALUES ('2', 'Acme', 'Sales')",
          "INSERT INTO MBTI VALUES ('9', '2', 'Lee'), ('12', '2', 'Kim')"},
         false, {}},
        {"people without a group column: refused",
         {"DROP INDEX MBTI_GroupID", "ALTER TABLE MBTI DROP COLUMN GroupID"}, false,
         "%1 is not a data file of this program: it lacks the column GroupID of the table MBTI."},
        {"people without PartID: refused, naming it",
         {"DROP TABLE MBTI", "CREATE TABLE MBTI (GroupID INTEGER, FIRST_NAME TEXT, LAST_NAME TEXT)"}, false,
         "%1 is not a data file of this program: it lacks the column PartID of the table MBTI."},
        {"groups without GroupID: refused, naming it",
         {"DROP TABLE Groups", "CREATE TABLE Groups (Company TEXT, \"Group\" TEXT, Form TEXT)"}, false,
         "%1 is not a data file of this program: it lacks the column GroupID of the table Groups."},
        {"a plain PartID, one person without a number, one twice, one not a number: refused",
         {"DROP TABLE MBTI", "CREATE TABLE MBTI (PartID INTEGER, GroupID INTEGER, LAST_NAME TEXT)",
          "INSERT INTO MBTI VALUES (1, 2, 'Lee'), (NULL, 2, 'Kim'), (1, 2, 'Ray'), ('A7', 2, 'Cho')"},
         false,
         numbers + "1 person has no number, 1 person has a number that is not a plain whole number and 1 person has "
                   "the same number as another person."},
        {"a CSV import whose people share numbers: refused",
         {"DROP TABLE MBTI", "CREATE TABLE MBTI (PartID TEXT, GroupID TEXT, LAST_NAME TEXT)",
          "INSERT INTO MBTI VALUES ('7', '2', 'Lee'), ('7', '2', 'Kim'), ('7', '2', 'Ray'), ('07', '2', 'Cho')"},
         false,
         numbers + "1 person has a number that is not a plain whole number and 2 people have the same number as "
                   "other people."},
        {"read-only, without NOTES: refused", {"ALTER TABLE MBTI DROP COLUMN NOTES"}, true,
         "%1 lacks the column NOTES of the table MBTI" + readOnlyText},
        {"read-only, made by hand with a few columns: refused", handmade, true,
         "%1 lacks the columns GENDER, BIRTH_DATE, TAKE_DATE, RACE, POSITION, EDUCATION, NOTES, EI of the table "
         "MBTI and 170 more" + readOnlyText},
    };
    // Each row is added twice, once chosen with Choose Database and once linked before the start,
    // named with "; chosen" or "; linked before", so eleven rows make twenty-two.
    for (const auto& [name, statements, readOnly, refusal] : rows)
        for (const bool chosen : {true, false})
            QTest::addRow("%s; %s", name, chosen ? "chosen" : "linked before")
                << statements << readOnly << chosen << refusal;
}

void TestRelink::missingColumns()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, readOnly);
    QFETCH(bool, chosen);
    QFETCH(QString, refusal);
    Program p({"X", "", "", ""});
    const QString before = Database::currentDataFilePath();
    const QString path = p.inFolder(QStringLiteral("Handmade.mdb"));
    // A full data file with one group, then altered by the row's statements.
    makeDataFile(path, {"Acme|Sales|G"});
    {
        // The connection closes at the end of this block, before the file is locked or linked.
        Database::Connection c = Database::openFile(path);
        QSqlQuery q(c.db());
        for (const QString& sql : statements)
            QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    std::unique_ptr<ReadOnlyFile> locked;
    // Made read-only only for the read-only rows; where this process can't be kept from writing,
    // the row is skipped.
    if (readOnly) {
        locked = std::make_unique<ReadOnlyFile>(path);
        if (!locked->isReadOnly())
            QSKIP("No file can be made read-only for this process here.");
    }
    if (chosen) {
        // Chosen: RelinkTables succeeds exactly when there is no refusal, and the single message
        // is either the choice or the refusal with " Nothing was changed." added.
        QCOMPARE(LinkedTables::RelinkTables(path), refusal.isEmpty());
        QCOMPARE(p.env.ui->texts(), QStringList{refusal.isEmpty() ? QStringLiteral("You are now using %1").arg(path)
                                                                  : refusal.arg(path) + " Nothing was changed."});
        if (!refusal.isEmpty()) {
            QCOMPARE(Database::currentDataFilePath(), before);
            return;
        }
    } else {
        // Linked as an earlier version of the program left it: the next
        // start takes it as a choice would, and what opens it never uses it
        // as it is.
        QVERIFY(Database::writeLinks(path).isEmpty());
        // The start takes the file written into the links as a choice would: no message when it is
        // used, otherwise the refusal with advice on choosing another file.
        DataWindows::install();
        QCOMPARE(p.env.ui->texts(),
                 refusal.isEmpty() ? QStringList()
                                   : QStringList{refusal.arg(path) + "\n\nChoose another data file with File > Choose "
                                                                     "Database, or put this one right."});
        // Accepted: the missing columns were already added at the start, since the column count is
        // complete before any window opens the file.
        if (refusal.isEmpty()) {
            // Given at the start, before anything opened it.
            QCOMPARE(scalar(path, "SELECT COUNT(*) FROM pragma_table_info('MBTI')"),
                     QString::number(Schema::mbtiColumns().size()));
        } else {
            // Refused: opening the data reports the refusal itself, without the advice, so the
            // file is never used as it is.
            QCOMPARE(Database::open().error(), refusal.arg(path));
            return;
        }
    }
    // Every column is there now, and the windows' queries and writes work.
    QCOMPARE(scalar(path, "SELECT COUNT(*) FROM pragma_table_info('MBTI')"),
             QString::number(Schema::mbtiColumns().size()));
    QCOMPARE(scalar(path, "SELECT COUNT(*) FROM pragma_table_info('Groups')"),
             QString::number(Schema::groupsColumns().size()));
    // Every window query reads, and a row with NOTES and POSITION, the columns the first row
    // dropped, can be written.
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    QString error;
    for (const QString& query : {QStringLiteral("qryCompanyGroup"), QStringLiteral("qryAllData"),
                                 QStringLiteral("COMPANYG"), QStringLiteral("qryMBTI")})
        QVERIFY2(Database::readAll(c.db(), Database::selectFrom(query), {}, &error), qPrintable(error));
    QVERIFY2(Database::insertRow(c.db(), QStringLiteral("MBTI"),
                                 {{"PartID", 100}, {"GroupID", 2}, {"LAST_NAME", "Lee"}, {"NOTES", "new"},
                                  {"POSITION", "Pilot"}},
                                 &error),
             qPrintable(error));
    // The added columns leave the file sound as SQLite's own check sees it.
    QCOMPARE(scalar(path, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

// The child's side of startUnderAFileSizeLimit: a first start as the
// program makes it (the program folder filled, the data layer installed),
// in the program folder argv[2] with the settings file argv[3], under the
// file-size limit its parent set. What it tells the user goes to the
// standard output, each text followed by a NUL.
int firstStartChild(int argc, char** argv)
{
    // Called first of all in the child, before the application object; the parent expects a normal
    // exit with code 0 even when writes go past the limit.
    WriteFailure::failWritesPastSizeLimit();
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The arguments are the program, --first-start, the program folder and the settings file; any
    // other count ends with 2, and 3 follows if standard output can't be opened.
    if (a.size() != 4)
        return 2;
    Paths::setProgramFolder(a[2]);
    SettingsStore::setFilePath(a[3]);
    // The fake UI records the messages; a pointer is kept to read them after ownership moves to
    // Ui.
    auto ui = std::make_unique<FakeUi>();
    const FakeUi* shown = ui.get();
    Ui::install(std::move(ui));
    // Navigation is made non-blocking before the modal Data Entry window is shown, in a process
    // where no one can close it.
    Navigator::instance().setBlocking(false);
    DataWindows::install(Paths::fillProgramFolder());
    // Data Entry, in the same run.
    Navigator::instance().showModal(QStringLiteral("frmChooseGroup"));
    // Standard output opened as a QFile, so the messages reach the parent's readAllStandardOutput.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 3;
    // Each message as UTF-8 followed by a NUL, matching the parent's split.
    for (const QString& text : shown->texts())
        out.write(text.toUtf8() + '\0');
    out.close();
    // The fake UI is uninstalled before the application object goes.
    Ui::install(nullptr);
    return 0;
}

int main(int argc, char** argv)
{
    // The child dispatch comes before this process's own QApplication, since firstStartChild
    // builds its own.
    if (argc > 1 && qstrcmp(argv[1], "--first-start") == 0)
        return firstStartChild(argc, argv);
    QApplication app(argc, argv);
    // A fixed 96 DPI for the whole test run.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestRelink tc;
    // Lets QFINDTESTDATA look for files near this source.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_relink.moc"
