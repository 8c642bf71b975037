// Copying or moving a group to another data file (frmCopyGroup) and the
// advanced data grid (frmAllData).
#include "app/AppWindows.h"
#include "platform/SystemDialogs.h"
#include "app/frmReports.h"
#include "data/AllDataModel.h"
#include "data/DataFile.h"
#include "data/DataWindows.h"
#include "data/Database.h"
#include "data/DbaseTable.h"
#include "data/GroupCopy.h"
#include "data/LinkedTables.h"
#include "data/Schema.h"
#include "data/frmAllData.h"
#include "platform/RecordNavigator.h"
#include "data/frmCopyGroup.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "shared/Global.h"
#include "support/FileSizeLimit.h"
#include "support/FullDisk.h"
#include "support/ReadOnlyFile.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeView>
#include <QWheelEvent>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using SystemDialogs::ScriptedDialogs;

namespace {

// The three messages are compared with the shown box text by plain equality in nameRules, so each
// must match the window's text character for character, punctuation included.
const QString kInvalid = QStringLiteral("Invalid character in filename. You may not use /*?<>|");
const QString kNoName = QStringLiteral("You have not typed a file name yet. Try again.");
const QString kExists = QStringLiteral("This file aleady exists. Please choose another file name.");

// Runs statements on a database file.
void run(const QString& path, const QStringList& statements)
{
    // Each statement runs in turn on one query object over this file's connection. The first one
    // that fails stops the whole test program through qFatal, naming the statement and the
    // database error, so the later statements never run. An empty list only opens the file.
    Database::Connection c = Database::openFile(path);
    QSqlQuery q(c.db());
    for (const QString& s : statements)
        if (!q.exec(s))
            qFatal("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
}

// A data file whose groups have the given numbers ("Co<n>" / "Grp<n>").
QString makeFile(const QString& path, const QList<int>& groups = {})
{
    // createEmpty returns an error text, empty on success. Any other text aborts the test program,
    // so callers never receive a half-made file.
    const QString err = DataFile::createEmpty(path);
    if (!err.isEmpty())
        qFatal("%s", qPrintable(err));
    // Each group number n becomes one Groups row with Company "Co<n>", Group "Grp<n>", PrintGroup
    // 1, Form 'M' and PrintMe 1. For example, {5, 6} gives rows 5|Co5|Grp5 and 6|Co6|Grp6. "Group"
    // is double-quoted because GROUP is an SQL keyword.
    QStringList s;
    for (int g : groups)
        s << QStringLiteral("INSERT INTO Groups (GroupID, Company, \"Group\", PrintGroup, Form, PrintMe) "
                            "VALUES (%1, 'Co%1', 'Grp%1', 1, 'M', 1)")
                 .arg(g);
    // With no groups the list is empty and the file keeps no group rows. The path is returned so a
    // call can build and name a target in one expression.
    run(path, s);
    return path;
}

// A participant with values in every kind of column, the ones the old
// copy left behind among them.
void addPerson(const QString& path, int partId, int groupId, const QString& last)
{
    // Every person gets the same values apart from PartID, GroupID and LAST_NAME. Later checks
    // rely on some of them: EISCORE 21 and ERaw 12 must survive refused edits in the grid, and
    // BIRTH_DATE stored as 1970-05-31 must be shown as 05/31/1970.
    Database::Connection c = Database::openFile(path);
    QVariantMap v{{"PartID", partId},        {"GroupID", groupId},     {"FIRST_NAME", "Ann"},
                  {"LAST_NAME", last},       {"EI", "E"},             {"EISCORE", 21},
                  {"BIRTH_DATE", "1970-05-31"}, {"Field1", "f1"},      {"Field6", "X"},
                  {"PrintIndividual", 1},    {"PrintMe", 1},          {"Q01", "A"},
                  {"Q126", "B"},             {"CPPScoring", "c"},      {"ERaw", 12}};
    QString err;
    // insertRow takes a map from column name to value. A failed insert reports through err and
    // aborts the test program.
    if (!Database::insertRow(c.db(), QStringLiteral("MBTI"), v, &err))
        qFatal("%s", qPrintable(err));
}

// Everything a data file holds, as text (to show that it did not change).
QString dump(const QString& path)
{
    // Groups and MBTI are read ordered by their keys, so two dumps of an unchanged file are equal
    // whatever the physical row order. Each value is followed by '|' and each row by a newline.
    Database::Connection c = Database::openFile(path, true);
    QString out;
    for (const QString& sql : {QStringLiteral("SELECT * FROM Groups ORDER BY GroupID"),
                               QStringLiteral("SELECT * FROM MBTI ORDER BY PartID")}) {
        QSqlQuery q(c.db());
        // A failed read gives only the marker and drops what was already gathered, so it never
        // equals a real dump taken earlier.
        if (!q.exec(sql))
            return QStringLiteral("<unreadable>");
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + u'|';
            out += u'\n';
        }
    }
    return out;
}

// Each result row becomes one string of its values joined by '|'. For example, "SELECT PartID,
// GroupID" on the current file gives "10|5", "11|5", "12|5" and "20|6". A failed query yields one
// entry naming the SQL, which makes a failed QCOMPARE show which query broke.
QStringList column(const QString& path, const QString& sql)
{
    Database::Connection c = Database::openFile(path, true);
    QSqlQuery q(c.db());
    QStringList out;
    // The marker keeps the failing statement in the list, so the comparison fails visibly instead
    // of matching an empty expected list.
    if (!q.exec(sql))
        return {QStringLiteral("<failed: %1>").arg(sql)};
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        out << row.join(u'|');
    }
    return out;
}

// The run of a copy in a child process: this test program, started again
// with "--copy-child" and these arguments, copies or moves group 5 of the
// current data file of `programFolder` and stops itself (SIGSTOP) when it
// reaches `step` (-1: never). The child's process id, or -1.
pid_t startCopyChild(const QString& programFolder, const QString& target, bool newFile, bool move, int step)
{
    // The order of these arguments is the contract with copyChild, which reads them as a[2]
    // through a[6]. The program's own path comes first and is also the file execv runs.
    const QList<QByteArray> args{QFile::encodeName(QCoreApplication::applicationFilePath()),
                                 QByteArrayLiteral("--copy-child"),
                                 QFile::encodeName(programFolder),
                                 QFile::encodeName(target),
                                 newFile ? QByteArrayLiteral("new") : QByteArrayLiteral("existing"),
                                 move ? QByteArrayLiteral("move") : QByteArrayLiteral("copy"),
                                 QByteArray::number(step)};
    // argv points into the byte arrays held by args, so args must stay alive until execv. The
    // child gets its own copy of this memory through fork.
    std::vector<char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    // execv requires the argument array to end with a null pointer.
    argv.push_back(nullptr);
    // In the child, execv replaces the process image. If it fails, _exit(127) ends the child at
    // once, without running this test's destructors or exit handlers. fork returns -1 on failure,
    // which the caller's pid > 0 check catches.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent gets the child's id and waits on it with waitpid.
    return pid;
}

// The child's side of startCopyChild(): 0 when the run succeeded.
int copyChild(int argc, char** argv)
{
    // A QCoreApplication is enough here because the child runs the copy without any window. The
    // --copy-child switch is checked in main before any QApplication exists.
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // Seven arguments are expected: program, switch, folder, target, new/existing, move/copy and
    // step. Exit code 2 means wrong arguments, 1 a failed copy and 0 success, and WEXITSTATUS
    // checks for 0 only.
    if (a.size() != 7)
        return 2;
    Paths::setProgramFolder(a[2]);
    const int stopAt = a[6].toInt();
    // The hook compares the step's integer value with the number given on the command line. On a
    // match the process stops itself with SIGSTOP, so the parent's waitpid with WUNTRACED sees it
    // as stopped at exactly that step.
    GroupCopy::setStepHook([stopAt](GroupCopy::Step s) {
        if (int(s) == stopAt)
            ::raise(SIGSTOP);
    });
    // Group 5 is fixed because World always puts people 10, 11 and 12 into group 5 of the current
    // file.
    const GroupCopy::Outcome o =
        GroupCopy::run(5, a[3], a[4] == QLatin1String("new") ? GroupCopy::Target::NewFile : GroupCopy::Target::ExistingFile,
                       a[5] == QLatin1String("move") ? GroupCopy::Kind::Move : GroupCopy::Kind::Copy);
    return o.ok ? 0 : 1;
}

// The program with the data layer installed and a current data file that
// holds group 5 (people 10, 11, 12) and group 6 (person 20).
struct World {
    // Owns the test environment, including the program folder and the recorder of shown boxes
    // (env.ui), for the life of one test.
    TestEnv env;
    // Points at the scripted dialogs after install has taken ownership of them. It stays valid
    // until the destructor installs nullptr.
    ScriptedDialogs* dialogs = nullptr;
    // Path of Current.mdb, the data file the windows work on.
    QString current;

    World()
    {
        auto d = std::make_unique<ScriptedDialogs>();
        dialogs = d.get();
        // From here on, file choosers and similar dialogs answer from the script instead of asking
        // a user.
        SystemDialogs::install(std::move(d));
        DataWindows::install();
        current = makeFile(inFolder(QStringLiteral("Current.mdb")), {5, 6});
        addPerson(current, 10, 5, QStringLiteral("Adams"));
        addPerson(current, 11, 5, QStringLiteral("Baker"));
        addPerson(current, 12, 5, QStringLiteral("Clark"));
        addPerson(current, 20, 6, QStringLiteral("Zorn"));
        // writeLinks returns an empty text on success and makes Current.mdb the program's current
        // data file. targetGroupId later checks this through currentDataFilePath.
        if (!Database::writeLinks(current).isEmpty())
            qFatal("links");
        // The copy window acts on this current group. Some tests set 9 or 77 before opening it.
        Global::group.gGroupId = 5;
    }
    // Installing nullptr removes the scripted dialogs, so the next World starts with a fresh set
    // and no queued answers.
    ~World() { SystemDialogs::install(nullptr); }

    QString inFolder(const QString& name) const { return env.programFolder() + u'/' + name; }

    // Returns null when the window did not load, because qobject_cast of a null pointer is null.
    frmCopyGroup* openCopy()
    {
        Navigator::instance().showModal(QStringLiteral("frmCopyGroup"));
        return qobject_cast<frmCopyGroup*>(Navigator::instance().loaded(QStringLiteral("frmCopyGroup")));
    }
    bool copyOpen() const { return Navigator::instance().isLoaded(QStringLiteral("frmCopyGroup")); }

    // A new file named by typing `name` after the folder.
    void copyToNew(frmCopyGroup* w, const QString& name, bool move = false)
    {
        // Move is chosen before typing, since typing only appends to the folder path already in
        // the box. Folder "/p/" plus "Team" gives "/p/Team", which the window turns into Team.mdb.
        if (move)
            w->optMove->click();
        QTest::keyClicks(w->sitxEdit1, name);
        w->cmdOK->click();
    }
    void copyToExisting(frmCopyGroup* w, const QString& path, bool move = false)
    {
        if (move)
            w->optMove->click();
        // Existing-file mode comes first because it clears the box and enables Browse. The path is
        // queued before Browse is clicked, so the scripted chooser returns it into the box.
        w->optOldFile->click();
        dialogs->chooseNext(path);
        w->cmdBrowse->click();
        w->cmdOK->click();
    }
};

} // namespace

// Each slot ending in _data feeds rows to the slot of the same name, and QtTest runs that slot
// once per row.
class TestGroupFile : public QObject {
    Q_OBJECT
private slots:
    // frmCopyGroup
    void copyWindowAtLoad();
    void modesAndFolders();
    void folderTreeOpensAtTheFolderShown();
    void folderTreeKeys_data();
    void folderTreeKeys();
    void browse();
    void nameRules_data();
    void nameRules();
    void targetGroupId_data();
    void targetGroupId();
    void everyColumnTravels();
    void takenPartIdGetsNewNumber_data();
    void takenPartIdGetsNewNumber();
    void moveRemovesTheGroup();
    void newFileAppearsAfterCommit_data();
    void newFileAppearsAfterCommit();
    void killedRunLosesNothing_data();
    void killedRunLosesNothing();
    void leftoversOfGoneRuns_data();
    void leftoversOfGoneRuns();
    void groupWithoutParticipants();
    void injectedFailureChangesNothing_data();
    void injectedFailureChangesNothing();
    void newFileTheSystemRefuses_data();
    void newFileTheSystemRefuses();
    void refusedTargets_data();
    void refusedTargets();
    void groupMissing();
    void copiedFileCanBeChosen();
    // frmAllData
    void gridShowsEveryone();
    void gridFromTheFileMenu();
    void gridOnEmptyFile();
    void gridWritesOnRowChange();
    void gridWritesWhenAnotherRowIsClicked_data();
    void gridWritesWhenAnotherRowIsClicked();
    void gridWritesOnClose_data();
    void gridWritesOnClose();
    void gridEditsDatesAsShown();
    void gridWritesOnFocusLoss();
    void gridRefusesValues_data();
    void gridRefusesValues();
    void gridKeysReadOnly();
    void gridGroupId_data();
    void gridGroupId();
    void gridWriteFails();
    void gridWithoutDataFile();
};

// --- frmCopyGroup ---

void TestGroupFile::copyWindowAtLoad()
{
    World wd;
    frmCopyGroup* w = wd.openCopy();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Copy/Move Group to Another File"));
    QCOMPARE(w->Frame1->title(), QStringLiteral("Copy or Move?"));
    QCOMPARE(w->Frame2->title(), QStringLiteral("Copy/Move to..."));
    QVERIFY(w->optCopy->isChecked());
    QVERIFY(w->optNewFile->isChecked());
    QCOMPARE(w->optMove->text(), QStringLiteral("Move Group"));
    QCOMPARE(w->optOldFile->text(), QStringLiteral("An existing file"));
    QCOMPARE(w->Label1->text(), QStringLiteral("File name:"));
    QCOMPARE(w->lblDirections->text(), frmCopyGroup::kNewFileDirections);
    // The name box starts as the program folder plus '/', with the caret at the end, so a typed
    // name lands after the folder.
    QCOMPARE(w->sitxEdit1->text(), wd.env.programFolder() + u'/');
    QCOMPARE(w->sitxEdit1->cursorPosition(), w->sitxEdit1->text().size());
    // OK stays disabled until a name is typed or the mode changes. Browse is only for an existing
    // file.
    QVERIFY(!w->cmdOK->isEnabled());
    QVERIFY(!w->cmdBrowse->isEnabled());
    QVERIFY(w->Dir1->isEnabled());
    QCOMPARE(w->Dir1Path(), wd.env.programFolder());
    QCOMPARE(w->SSCommand2->text(), QStringLiteral("&Cancel"));
    QCOMPARE(w->cmdOK->text(), QStringLiteral("&OK"));
    // Cancel closes and changes nothing.
    const QString before = dump(wd.current);
    // Cancel must close the window without any box and leave the current file's dump as it was.
    w->SSCommand2->click();
    QVERIFY(!wd.copyOpen());
    QCOMPARE(dump(wd.current), before);
    // env.ui->boxes records every message box shown. Empty means Cancel showed nothing.
    QVERIFY(wd.env.ui->boxes.isEmpty());
}

void TestGroupFile::modesAndFolders()
{
    World wd;
    const QString sub = wd.inFolder(QStringLiteral("Teams"));
    QDir().mkpath(sub);
    frmCopyGroup* w = wd.openCopy();
    // Any typed text enables OK.
    QTest::keyClicks(w->sitxEdit1, QStringLiteral("Typed"));
    QVERIFY(w->cmdOK->isEnabled());
    w->sitxEdit1->selectAll();
    // Selecting all and erasing leaves the box empty, which disables OK again.
    QTest::keyClick(w->sitxEdit1, Qt::Key_Backspace); // an edit that leaves it empty
    QVERIFY(!w->cmdOK->isEnabled());
    QTest::keyClicks(w->sitxEdit1, QStringLiteral("x"));

    // Existing-file mode empties and disables the box, enables Browse and disables OK until a file
    // is chosen. The folder tree stays visible but disabled.
    w->optOldFile->click();
    QCOMPARE(w->lblDirections->text(), frmCopyGroup::kOldFileDirections);
    QCOMPARE(w->sitxEdit1->text(), QString());
    QVERIFY(!w->sitxEdit1->isEnabled());
    QVERIFY(w->cmdBrowse->isEnabled());
    QVERIFY(!w->cmdOK->isEnabled());
    QVERIFY(!w->Dir1->isEnabled());
    QVERIFY(w->Dir1->isVisible());

    // Back to a new file: the typed name is gone, the folder's path stands.
    w->optNewFile->click();
    // Switching back restores the folder path in the box and enables OK even with no name typed.
    // nameRules relies on this to press OK with the folder alone.
    QCOMPARE(w->lblDirections->text(), frmCopyGroup::kNewFileDirections);
    QCOMPARE(w->sitxEdit1->text(), wd.env.programFolder() + u'/');
    QVERIFY(w->sitxEdit1->isEnabled());
    QVERIFY(!w->cmdBrowse->isEnabled());
    QVERIFY(w->cmdOK->isEnabled());
    QVERIFY(w->Dir1->isEnabled());

    // Choosing a folder puts its path plus '/' into the box, with the caret at the end. For
    // example, <folder>/Teams becomes "<folder>/Teams/".
    w->chooseFolder(sub);
    QCOMPARE(w->sitxEdit1->text(), sub + u'/');
    QCOMPARE(w->sitxEdit1->cursorPosition(), w->sitxEdit1->text().size());
    // The root keeps its single "/".
    w->chooseFolder(QStringLiteral("/"));
    // Choosing the root gives "/" and not "//".
    QCOMPARE(w->sitxEdit1->text(), QStringLiteral("/"));
}

// The folder tree opens at the folder of the path in the name box, and
// keeps it in view while the folders around it are still being read (rows
// that come in above it move it down), until the user works the tree.
void TestGroupFile::folderTreeOpensAtTheFolderShown()
{
    World wd;
    // The data folder lies three levels down (.local/share/Data), so the tree has to expand
    // several parents to show it.
    const QString data = wd.env.path(QStringLiteral(".local/share/Data"));
    QVERIFY(QDir().mkpath(data));
    // With gDataPath set, the name box starts at that folder instead of the program folder.
    Global::defaults.gDataPath = data + u'/';
    frmCopyGroup* w = wd.openCopy();
    QVERIFY(w);
    QCOMPARE(w->sitxEdit1->text(), data + u'/');
    // Reads the full path of a tree row through the file system model's path role.
    const auto pathOf = [](const QModelIndex& i) { return i.data(QFileSystemModel::FilePathRole).toString(); };
    // True when the current row's rectangle lies inside the visible part of the tree.
    const auto inView = [w] { return w->Dir1->viewport()->rect().contains(w->Dir1->visualRect(w->Dir1->currentIndex())); };
    // QTRY waits because QFileSystemModel reads folders in the background, so the current index
    // arrives after the window opens.
    QTRY_COMPARE(pathOf(w->Dir1->currentIndex()), data);
    QTRY_VERIFY(inView());
    QVERIFY(w->Dir1->isExpanded(w->Dir1->currentIndex().parent()));

    // Folders come in above it, more than the tree shows at once.
    const int rows = w->Dir1->viewport()->height() / std::max(1, w->Dir1->visualRect(w->Dir1->currentIndex()).height());
    // Three parents up from Data (share, .local, then the environment folder) is the folder where
    // env.path creates the new a### folders.
    const QModelIndex top = w->Dir1->currentIndex().parent().parent().parent();
    // Scans the rows of that folder for a name. Rows appear only once the model has read them.
    const auto listed = [&](const QString& name) {
        for (int r = 0; r < w->Dir1->model()->rowCount(top); ++r)
            if (w->Dir1->model()->index(r, 0, top).data().toString() == name)
                return true;
        return false;
    };
    // The loop makes rows + 1 folders, a000 through a<rows>, zero-padded to three digits. That is
    // one more than the tree shows at once, so unless the tree keeps following the current row,
    // the new rows push it out of view.
    for (int i = 0; i <= rows; ++i)
        QVERIFY(QDir().mkpath(wd.env.path(QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0')))));
    // Waiting for the last folder ensures every row has come in before inView is checked.
    QTRY_VERIFY(listed(QStringLiteral("a%1").arg(rows, 3, 10, QLatin1Char('0'))));
    QTRY_VERIFY(inView());
    QCOMPARE(pathOf(w->Dir1->currentIndex()), data);

    // Once the user scrolls the tree, it stays where the user put it.
    w->Dir1->scrollToTop();
    // A wheel event of one notch (angle delta 120) at the viewport counts as the user working the
    // tree. After it, new rows must not scroll the tree back to the data folder.
    QWheelEvent wheel(QPointF(5, 5), w->Dir1->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event goes straight to the viewport, so no real mouse or pointer position is needed.
    QApplication::sendEvent(w->Dir1->viewport(), &wheel);
    // The new folder makes the model insert a row, and then the scroll bar must still be at the
    // top where scrollToTop put it.
    QVERIFY(QDir().mkpath(wd.env.path(QStringLiteral("a-later"))));
    QTRY_VERIFY(listed(QStringLiteral("a-later")));
    QCOMPARE(w->Dir1->verticalScrollBar()->value(), 0);
}

// The arrow keys move in the folder tree, the path box following; a folder
// opened with Enter sends the focus on to the path box, its end.
void TestGroupFile::folderTreeKeys_data()
{
    // Each row is a key sequence sent after Alpha has been clicked.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("folder"); // where the path box stands then
    QTest::addColumn<bool>("inPathBox"); // the focus in the path box, or still in the tree
    // Down from Alpha lands on Beta, its sorted neighbour, and the focus stays in the tree.
    QTest::newRow("down") << QList<int>{Qt::Key_Down} << "Beta" << false;
    QTest::newRow("down, down, up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << "Beta" << false;
    QTest::newRow("down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << "Beta" << true;
    // Enter on the clicked Alpha keeps Alpha in the box and moves the focus to the box.
    QTest::newRow("Enter") << QList<int>{Qt::Key_Return} << "Alpha" << true;
}

void TestGroupFile::folderTreeKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, folder);
    QFETCH(bool, inPathBox);
    World wd;
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        QVERIFY(QDir().mkpath(wd.inFolder(QString::fromLatin1(name))));
    frmCopyGroup* w = wd.openCopy();
    QVERIFY(w);
    // The tree's model is the folder model. The cast gives access to index(path) and filePath.
    const auto* folders = static_cast<const QFileSystemModel*>(w->Dir1->model());
    // Gamma is waited for because it is the last of the three folders made.
    QTRY_VERIFY(folders->index(wd.inFolder(QStringLiteral("Gamma"))).isValid());
    // The window must be active for the click and the key presses to reach the tree and move the
    // keyboard focus.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The user clicks Alpha first, once the tree shows the three in order
    // (the folders are read and sorted in the background).
    const auto alpha = [&] { return folders->index(wd.inFolder(QStringLiteral("Alpha"))); };
    // Expanding Alpha's parent makes the three folders into visible rows.
    w->Dir1->expand(alpha().parent());
    // Waiting until Beta is the row directly below Alpha means the background sort has finished,
    // so Down lands on Beta.
    QTRY_COMPARE(folders->filePath(w->Dir1->indexBelow(alpha())), wd.inFolder(QStringLiteral("Beta")));
    w->Dir1->scrollTo(alpha());
    // The click must put Alpha plus '/' into the box while the keyboard focus stays in the tree.
    QTest::mouseClick(w->Dir1->viewport(), Qt::LeftButton, {}, w->Dir1->visualRect(alpha()).center());
    QCOMPARE(w->sitxEdit1->text(), wd.inFolder(QStringLiteral("Alpha/")));
    QCOMPARE(QApplication::focusWidget(), w->Dir1);
    // Each key goes to whatever has the focus at that moment. After Enter has moved the focus, any
    // later key would go to the path box.
    for (int key : std::as_const(keys))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(w->sitxEdit1->text(), wd.inFolder(folder) + u'/');
    // The static_cast makes both branches QWidget pointers so the comparison compiles.
    QCOMPARE(QApplication::focusWidget(), inPathBox ? static_cast<QWidget*>(w->sitxEdit1) : w->Dir1);
    if (inPathBox)
        QCOMPARE(w->sitxEdit1->cursorPosition(), w->sitxEdit1->text().size());
}

void TestGroupFile::browse()
{
    World wd;
    frmCopyGroup* w = wd.openCopy();
    w->optOldFile->click();
    const QString file = makeFile(wd.inFolder(QStringLiteral("Other.mdb")));
    // The queued path is what the scripted chooser returns on the next file request.
    wd.dialogs->chooseNext(file);
    w->cmdBrowse->click();
    // Exactly one file request must have been made, and it is inspected below.
    QCOMPARE(wd.dialogs->fileRequests.size(), 1);
    const SystemDialogs::FileRequest& r = wd.dialogs->fileRequests.first();
    QVERIFY(!r.save);
    // cleanPath drops a trailing '/', so the initial folder compares equal to the program folder.
    QCOMPARE(QDir::cleanPath(r.initialDir), wd.env.programFolder());
    QVERIFY(r.flags & 0x1000);
    // The chooser offers two name filters.
    QCOMPARE(r.nameFilters.size(), 2);
    QCOMPARE(w->sitxEdit1->text(), file);
    QVERIFY(w->cmdOK->isEnabled());

    // Cancelled: the box is left as it was, OK is enabled all the same, and
    // OK on an empty box closes the window and does nothing else.
    w->optNewFile->click();
    // Leaving and re-entering existing-file mode clears the box, and the Browse click that follows
    // has no path queued, so the chooser answers as cancelled.
    w->optOldFile->click();
    w->cmdBrowse->click();
    QCOMPARE(w->sitxEdit1->text(), QString());
    QVERIFY(w->cmdOK->isEnabled());
    const QString before = dump(wd.current);
    // OK with an empty box must close the window, show no box and write nothing to either file.
    w->cmdOK->click();
    QVERIFY(!wd.copyOpen());
    QVERIFY(wd.env.ui->boxes.isEmpty());
    QCOMPARE(dump(wd.current), before);
    // The file that was browsed to earlier still holds no groups, because nothing was copied into
    // it.
    QCOMPARE(column(file, "SELECT COUNT(*) FROM Groups"), QStringList{"0"});
}

void TestGroupFile::nameRules_data()
{
    QTest::addColumn<QString>("typed");   // after the folder path
    QTest::addColumn<QString>("message"); // empty: the copy's success
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("made");    // the file made, in the folder
    // A name without an ending gets ".mdb" appended.
    QTest::newRow("plain name") << "Team" << "" << false << "Team.mdb";
    QTest::newRow("ending kept") << "Team.MDB" << "" << false << "Team.MDB";
    // An ending other than .mdb gets ".mdb" added after it, so "Team.mdb.old" becomes
    // "Team.mdb.old.mdb".
    QTest::newRow("longer ending") << "Team.mdb.old" << "" << false << "Team.mdb.old.mdb";
    QTest::newRow("blank inside") << "Sales Team" << "" << false << "Sales Team.mdb";
    // Forbidden characters close the window after the message, so staysOpen is false. The
    // empty-name and existing-file cases keep it open for another try.
    QTest::newRow("asterisk") << "Te*am" << kInvalid << false << "";
    QTest::newRow("question mark") << "Te?am" << kInvalid << false << "";
    QTest::newRow("less than") << "a<b" << kInvalid << false << "";
    QTest::newRow("greater than") << "a>b" << kInvalid << false << "";
    QTest::newRow("bar") << "a|b" << kInvalid << false << "";
    QTest::newRow("only the folder") << "" << kNoName << true << "";
    // "Sub/" names a folder that exists and no file, so it counts as no name typed.
    QTest::newRow("a subfolder only") << "Sub/" << kNoName << true << "";
    QTest::newRow("existing file") << "Old" << kExists << true << "";
    // "OLD.mdb" is refused beside Old.mdb, so the name check ignores letter case.
    QTest::newRow("existing, other case") << "OLD.mdb" << kExists << true << "";
    QTest::newRow("the template's name") << "sample" << kExists << true << "";
}

void TestGroupFile::nameRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    QFETCH(QString, made);
    World wd;
    // Sub exists so that the "Sub/" row names a real folder.
    QDir().mkpath(wd.inFolder(QStringLiteral("Sub")));
    // Old.mdb, with group 1, is what the "Old" and "OLD.mdb" rows collide with. Its dump shows
    // that a refused name leaves it untouched.
    const QString old = makeFile(wd.inFolder(QStringLiteral("Old.mdb")), {1});
    const QString oldBefore = dump(old);
    // The file list taken before the copy shows later that a refused name made no file.
    const QStringList filesBefore = QDir(wd.env.programFolder()).entryList(QDir::Files);
    frmCopyGroup* w = wd.openCopy();
    if (typed.isEmpty()) {
        // A change of mode enables OK for the folder's path alone.
        w->optOldFile->click();
        // Typing nothing leaves OK disabled, so the mode switch enables it for the folder path
        // alone.
        w->optNewFile->click();
        w->cmdOK->click();
    } else {
        wd.copyToNew(w, typed);
    }
    QCOMPARE(wd.copyOpen(), staysOpen);
    // Every row shows exactly one box, untitled and with only an OK button.
    QCOMPARE(wd.env.ui->boxes.size(), 1);
    const ShownBox box = wd.env.ui->boxes.first();
    QCOMPARE(box.title, QString());
    QCOMPARE(box.buttons, Ui::Buttons::Ok);
    if (message.isEmpty()) {
        // "3 participants" because group 5 holds people 10, 11 and 12. In a new file the group
        // becomes number 1, keeping its company Co5.
        QVERIFY2(box.text.startsWith(QStringLiteral("The group and its 3 participants were copied to ")), qPrintable(box.text));
        const QString path = wd.inFolder(made);
        QVERIFY(box.text.contains(path));
        QCOMPARE(column(path, "SELECT GroupID, Company FROM Groups"), QStringList{"1|Co5"});
    } else {
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, Ui::Icon::None);
        QStringList filesAfter = QDir(wd.env.programFolder()).entryList(QDir::Files);
        // A refused name must leave the folder's files exactly as they were.
        QCOMPARE(filesAfter, filesBefore);
        QCOMPARE(dump(old), oldBefore);
        if (staysOpen) {
            // When the window stays open, the focus returns to the name box with the caret at the
            // end for another try.
            QCOMPARE(w->focusWidget(), w->sitxEdit1);
            QCOMPARE(w->sitxEdit1->cursorPosition(), w->sitxEdit1->text().size());
        }
    }
}

void TestGroupFile::targetGroupId_data()
{
    QTest::addColumn<bool>("newFile");
    QTest::addColumn<QList<int>>("groups"); // of the existing target
    QTest::addColumn<QStringList>("statements"); // run on the existing target
    QTest::addColumn<int>("expected");
    // A new file has used no group numbers, so the group becomes 1.
    QTest::newRow("new file") << true << QList<int>{} << QStringList{} << 1;
    QTest::newRow("existing, no groups") << false << QList<int>{} << QStringList{} << 1;
    // The new number is one above the highest used. With groups 1, 2 and 7 that gives 8, not the
    // gap 3.
    QTest::newRow("existing, 1 2 7") << false << QList<int>{1, 2, 7} << QStringList{} << 8;
    QTest::newRow("existing, only 5") << false << QList<int>{5} << QStringList{} << 6;
    // A GroupNumbers table that records 9 counts 9 as used even though no group 9 is left, so the
    // group becomes 10.
    QTest::newRow("existing, 1 2 and 9 deleted there")
        << false << QList<int>{1, 2}
        << QStringList{"CREATE TABLE GroupNumbers (HighestUsed INTEGER NOT NULL)", "INSERT INTO GroupNumbers VALUES (9)"}
        << 10;
    // A person whose GroupID is 4 makes 4 count as used even with no group 4 row. The highest used
    // number is then 4, not 1, so the group becomes 5.
    QTest::newRow("existing, people of a group 4 that is gone")
        << false << QList<int>{1} << QStringList{"INSERT INTO MBTI (PartID, GroupID, LAST_NAME) VALUES (9, 4, 'Lost')"}
        << 5;
}

void TestGroupFile::targetGroupId()
{
    QFETCH(bool, newFile);
    QFETCH(QList<int>, groups);
    QFETCH(QStringList, statements);
    QFETCH(int, expected);
    World wd;
    const QString target = wd.inFolder(QStringLiteral("Target.mdb"));
    // The existing target is built before the window opens. Statements that add GroupNumbers or a
    // stray person run after its groups are made.
    if (!newFile) {
        makeFile(target, groups);
        run(target, statements);
    }
    const QString before = dump(wd.current);
    frmCopyGroup* w = wd.openCopy();
    // A new file is named "Target", which the window turns into the same Target.mdb path as the
    // existing-file rows.
    if (newFile)
        wd.copyToNew(w, QStringLiteral("Target"));
    else
        wd.copyToExisting(w, target);
    QVERIFY(!wd.copyOpen());
    // texts() lists the text of every box shown. Exactly one success message is expected, naming
    // the target and the new number.
    QCOMPARE(wd.env.ui->texts(),
             QStringList{QStringLiteral("The group and its 3 participants were copied to %1, where it is group number %2.")
                             .arg(target)
                             .arg(expected)});
    // The group's Company, Group, PrintGroup and Form arrive under the new number.
    QCOMPARE(column(target, QStringLiteral("SELECT Company, \"Group\", PrintGroup, Form FROM Groups WHERE GroupID = %1")
                                .arg(expected)),
             QStringList{"Co5|Grp5|1|M"});
    // People 10, 11 and 12 keep their numbers because no target in these rows uses them.
    QCOMPARE(column(target, QStringLiteral("SELECT PartID, LAST_NAME FROM MBTI WHERE GroupID = %1 ORDER BY PartID")
                                .arg(expected)),
             (QStringList{"10|Adams", "11|Baker", "12|Clark"}));
    // The target keeps the number as used.
    QCOMPARE(column(target, "SELECT MAX(HighestUsed) FROM GroupNumbers"), QStringList{QString::number(expected)});
    // A copy leaves the current data file and the current group alone.
    QCOMPARE(dump(wd.current), before);
    // A copy must not switch the current group or the current data file.
    QCOMPARE(Global::group.gGroupId, 5);
    QCOMPARE(Database::currentDataFilePath(), wd.current);
}

void TestGroupFile::everyColumnTravels()
{
    World wd;
    frmCopyGroup* w = wd.openCopy();
    wd.copyToNew(w, QStringLiteral("All"));
    const QString target = wd.inFolder(QStringLiteral("All.mdb"));
    // Every column but the group number arrives as it was.
    QStringList cols;
    // GroupID is left out because it is the one column that changes, from 5 to the target's new
    // number.
    for (const QString& c : Schema::mbtiColumns())
        if (c != QLatin1String("GroupID"))
            cols << Schema::quoted(c);
    // The same column list, in the same order, is read from both files so the rows compare column
    // by column.
    const QString sql = QStringLiteral("SELECT %1 FROM MBTI ORDER BY PartID").arg(cols.join(u','));
    QString fromGroup = sql;
    // The source query is narrowed to group 5, so person 20 of group 6 does not appear in it.
    fromGroup.replace(QStringLiteral("FROM MBTI"), QStringLiteral("FROM MBTI WHERE GroupID = 5"));
    QCOMPARE(column(target, sql), column(wd.current, fromGroup));
    // A spot check of columns of different kinds for person 10, with the values addPerson wrote.
    QCOMPARE(column(target, "SELECT Field1, Q126, PrintMe, CPPScoring FROM MBTI WHERE PartID = 10"),
             QStringList{"f1|B|1|c"});
    // The group row's PrintMe of 1 is carried over as well.
    QCOMPARE(column(target, "SELECT PrintMe FROM Groups"), QStringList{"1"});
}

// MBTI made again as a file made elsewhere has it: every column of the
// program's, PartID declared `partId` and the others `others`, the people
// kept.
static QStringList rebuiltMbti(const QString& partId, const QString& others)
{
    // Every program column is declared with the given type, except PartID, which gets its own
    // declaration. For example, ("INTEGER", "NUMERIC") makes PartID a plain column with no key.
    QStringList defs;
    for (const QString& c : Schema::mbtiColumns())
        defs << Schema::quoted(c) + u' ' + (c == QLatin1String("PartID") ? partId : others);
    // The same quoted list serves for both the INSERT and the SELECT, so the values land in
    // matching columns.
    const QString all = Schema::quotedList(Schema::mbtiColumns());
    // The old table is renamed, a new MBTI is created with the new declarations, the people are
    // copied across, and the renamed table is dropped.
    return {"ALTER TABLE MBTI RENAME TO Kept",
            QStringLiteral("CREATE TABLE MBTI (%1)").arg(defs.join(QStringLiteral(", "))),
            QStringLiteral("INSERT INTO MBTI (%1) SELECT %1 FROM Kept").arg(all), "DROP TABLE Kept"};
}

void TestGroupFile::takenPartIdGetsNewNumber_data()
{
    QTest::addColumn<QStringList>("statements"); // run on the target after its people 4 and 11 came
    QTest::addColumn<QStringList>("numbers");    // Adams', Baker's and Clark's numbers there (10, 11, 12 before)
    // In SQLite, INTEGER PRIMARY KEY without AUTOINCREMENT keeps no record of deleted numbers.
    // These rows therefore supply 40 through a PersonNumbers table.
    const QStringList keyNoAutoincrement = rebuiltMbti("INTEGER PRIMARY KEY", "NUMERIC");
    const QStringList plainColumn = rebuiltMbti("INTEGER", "NUMERIC");
    // A person 40 inserted and deleted again leaves 40 as a number the program's own file has
    // used.
    const QStringList deleted40{"INSERT INTO MBTI (PartID, GroupID, LAST_NAME) VALUES (40, 1, 'Gone')",
                                "DELETE FROM MBTI WHERE PartID = 40"};
    const QString keep40 = QStringLiteral("INSERT INTO PersonNumbers VALUES (40)");
    const QString personNumbers = QStringLiteral("CREATE TABLE PersonNumbers (HighestUsed INTEGER NOT NULL)");
    // Only a number the target has never used is kept: 11 is taken there,
    // and a number below the highest it gave (to a person deleted since, or
    // not) may have been used; the others come after every number used.
    QTest::newRow("made by the program, a person 40 there") << QStringList{"INSERT INTO MBTI (PartID, GroupID, "
                                                                           "LAST_NAME) VALUES (40, 1, 'Other')"}
                                                            << QStringList{"41", "42", "43"};
    // Even with 40 deleted, 41, 42 and 43 follow, because 40 was once given out.
    QTest::newRow("made by the program, a person 40 deleted there") << deleted40 << QStringList{"41", "42", "43"};
    // Worked through in last-name order for 10, 11 and 12: the highest number used is 11, so 12 is
    // kept. Then 10 and 11 get the next numbers after 12, which are 13 and 14.
    QTest::newRow("made by the program, nothing above 11 used") << QStringList{} << QStringList{"13", "14", "12"};
    // With the key redeclared, the PersonNumbers row holding 40 still pushes all three past 40.
    QTest::newRow("a key without AUTOINCREMENT, 40 kept as used")
        << keyNoAutoincrement + QStringList{personNumbers, keep40} << QStringList{"41", "42", "43"};
    QTest::newRow("a plain PartID, 40 kept as used")
        << plainColumn + QStringList{personNumbers, keep40} << QStringList{"41", "42", "43"};
    QTest::newRow("a plain PartID, nothing above 11 used") << plainColumn << QStringList{"13", "14", "12"};
    // With PartID held as text, '40' still counts as the number 40, so the new numbers are again
    // 41, 42 and 43.
    QTest::newRow("a CSV import, numbers held as text, '40' there")
        << rebuiltMbti("TEXT", "TEXT")
               + QStringList{"INSERT INTO MBTI (PartID, GroupID, LAST_NAME) VALUES ('40', '1', 'Other')"}
        << QStringList{"41", "42", "43"};
}

void TestGroupFile::takenPartIdGetsNewNumber()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, numbers);
    World wd;
    // The target Busy.mdb has group 1 with people 4 and 11. Person 11 collides with the incoming
    // number 11.
    const QString target = makeFile(wd.inFolder(QStringLiteral("Busy.mdb")), {1});
    addPerson(target, 4, 1, QStringLiteral("Resident"));
    addPerson(target, 11, 1, QStringLiteral("Neighbour"));
    run(target, statements);
    frmCopyGroup* w = wd.openCopy();
    // A move into an existing file. The group becomes number 2, one above the target's only group.
    wd.copyToExisting(w, target, true);
    // Counts the numbers that changed, compared with 10, 11 and 12 in that order. For {"13", "14",
    // "12"} that is 2, which picks the plural message.
    const int renumbered = int(numbers[0] != "10") + int(numbers[1] != "11") + int(numbers[2] != "12");
    const QString moved = QStringLiteral("The group and its 3 participants were moved to %1, where it is group number 2. ")
                              .arg(target);
    // The message is the move sentence followed by either the singular or the plural note, chosen
    // by that count.
    QCOMPARE(wd.env.ui->texts(),
             QStringList{moved + (renumbered == 1 ? QStringLiteral("One participant got a new person number there, "
                                                                   "because that file has already used numbers as "
                                                                   "high as the old one.")
                                                  : QStringLiteral("%1 participants got new person numbers there, "
                                                                   "because that file has already used numbers as high "
                                                                   "as their old ones.")
                                                        .arg(renumbered))});
    // Ordering by last name lines the numbers up with the persons who had 10, 11 and 12.
    QCOMPARE(column(target, "SELECT PartID FROM MBTI WHERE GroupID = 2 ORDER BY LAST_NAME"), numbers);
    // The residents 4 and 11 keep their numbers. CAST sorts text-held numbers as numbers, and the
    // 'Other' row that some rows add is left out.
    QCOMPARE(column(target, "SELECT PartID, LAST_NAME FROM MBTI WHERE GroupID = 1 AND LAST_NAME <> 'Other' "
                            "ORDER BY CAST(PartID AS INTEGER)"),
             (QStringList{"4|Resident", "11|Neighbour"}));
    // A move leaves only person 20 of group 6 in the current file.
    QCOMPARE(column(wd.current, "SELECT PartID FROM MBTI"), QStringList{"20"});
}

void TestGroupFile::moveRemovesTheGroup()
{
    World wd;
    frmCopyGroup* w = wd.openCopy();
    // A move to a new file, named Moved, which becomes Moved.mdb.
    wd.copyToNew(w, QStringLiteral("Moved"), true);
    const QString target = wd.inFolder(QStringLiteral("Moved.mdb"));
    QCOMPARE(wd.env.ui->texts(),
             QStringList{QStringLiteral("The group and its 3 participants were moved to %1, where it is group number 1.")
                             .arg(target)});
    // The group row of 5 is gone from the current file, leaving 6.
    QCOMPARE(column(wd.current, "SELECT GroupID FROM Groups"), QStringList{"6"});
    QCOMPARE(column(wd.current, "SELECT PartID, GroupID FROM MBTI"), QStringList{"20|6"});
    QCOMPARE(column(target, "SELECT COUNT(*) FROM MBTI WHERE GroupID = 1"), QStringList{"3"});
    // The current group number stays 5 even though the group has left this file.
    QCOMPARE(Global::group.gGroupId, 5);
    // Its number is not handed out again here.
    QCOMPARE(column(wd.current, "SELECT HighestUsed FROM GroupNumbers"), QStringList{"5"});
}

// A new file appears under its name only once the group is committed in
// it, and what a killed run left in the folder is gone.
void TestGroupFile::newFileAppearsAfterCommit_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

void TestGroupFile::newFileAppearsAfterCommit()
{
    QFETCH(bool, move);
    World wd;
    const QString target = wd.inFolder(QStringLiteral("Fresh.mdb"));
    // This leftover name has the form <target>.copy-<process id>-<16 hex digits>. The process id
    // is one that is not running.
    const QString leftover = target + QStringLiteral(".copy-999999999-0123456789abcdef"); // of a run that was killed
    // A copy of the template, plus a journal beside it, stands in for what a killed run would
    // leave in the folder.
    QVERIFY(QFile::copy(Database::templatePath(), leftover));
    QVERIFY(QFile::copy(Database::templatePath(), leftover + QStringLiteral("-journal")));
    // The leftover's name alone makes it count as an unfinished data file.
    QCOMPARE(DataFile::check(leftover), DataFile::Check::Unfinished);
    QStringList duringCommit;
    // At the Arrived step, the hook lists the Fresh* files in the folder. The regex's negative
    // lookahead drops names ending in -journal.
    GroupCopy::setStepHook([&](GroupCopy::Step s) {
        if (s == GroupCopy::Step::Arrived)
            duringCommit = QDir(wd.env.programFolder())
                               .entryList({QStringLiteral("Fresh*")}, QDir::Files)
                               .filter(QRegularExpression(QStringLiteral("^(?!.*-journal$)")));
    });
    // The run is called directly in this process, so the working name must carry this process's
    // id.
    const GroupCopy::Outcome o = GroupCopy::run(5, target, GroupCopy::Target::NewFile,
                                                move ? GroupCopy::Kind::Move : GroupCopy::Kind::Copy);
    // The hook is cleared so that later runs in this test program do not record anything.
    GroupCopy::setStepHook({});
    QVERIFY2(o.ok, qPrintable(o.error));
    // Exactly one Fresh* file exists at Arrived. The leftover is already gone and Fresh.mdb does
    // not exist yet, so the file must be this run's working file.
    QCOMPARE(duringCommit.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Fresh\\.mdb\\.copy-%1-[0-9a-f]{16}$").arg(QCoreApplication::applicationPid()))
                 .match(duringCommit.value(0))
                 .hasMatch(),
             qPrintable(duringCommit.value(0)));
    // The working name must also count as one of the program's working names.
    QVERIFY(DataFile::isWorkingName(duringCommit.value(0)));
    // After the run only Fresh.mdb remains. The working file was renamed into place, and the
    // leftover with its journal is gone.
    QCOMPARE(QDir(wd.env.programFolder()).entryList({QStringLiteral("Fresh*")}, QDir::Files),
             QStringList{QStringLiteral("Fresh.mdb")});
    // The people keep their numbers and sit in group 1 of the new file.
    QCOMPARE(column(target, "SELECT PartID, GroupID FROM MBTI ORDER BY PartID"), (QStringList{"10|1", "11|1", "12|1"}));
    QCOMPARE(DataFile::check(target), DataFile::Check::Ok);
}

// A run killed at any step leaves the group whole in the current data
// file, the target untouched or complete, and nothing that the next run
// does not clear away. The run is this test program started again (see
// main()) and stopped where it reaches the step; while it is stopped, a run
// beside it leaves its files alone; then it is killed.
void TestGroupFile::killedRunLosesNothing_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("newFile");
    // The step is passed to the child as an integer and compared as an integer there.
    QTest::addColumn<int>("step"); // GroupCopy::Step; -1: the run ends by itself
    using S = GroupCopy::Step;
    // Each kind gets four new-file steps, one existing-file step and two finished runs, which
    // makes seven rows. With the extra move row below, there are fifteen rows in all.
    for (const bool move : {false, true}) {
        const char* kind = move ? "move" : "copy";
        // The steps are listed in the order a new-file run reaches them: file made, arrived,
        // committed, renamed into place.
        for (const auto& [step, name] : {std::pair{S::FileMade, "file made"}, std::pair{S::Arrived, "before commit"},
                                         std::pair{S::Committed, "committed"}, std::pair{S::Placed, "renamed"}})
            QTest::addRow("%s to a new file, %s", kind, name) << move << true << int(step);
        QTest::addRow("%s to an existing file, before commit", kind) << move << false << int(S::Arrived);
        QTest::addRow("%s to a new file, done", kind) << move << true << -1;
        QTest::addRow("%s to an existing file, done", kind) << move << false << -1;
    }
    // Only a move has a Deleted step, where the group is removed from the current file.
    QTest::newRow("move to a new file, deleted before commit") << true << true << int(S::Deleted);
}

void TestGroupFile::killedRunLosesNothing()
{
    QFETCH(bool, move);
    QFETCH(bool, newFile);
    QFETCH(int, step);
    World wd;
    // The existing target Old.mdb holds group 1 with person 3, so the group arrives there as
    // number 2.
    const QString target = wd.inFolder(newFile ? QStringLiteral("Fresh.mdb") : QStringLiteral("Old.mdb"));
    if (!newFile) {
        makeFile(target, {1});
        addPerson(target, 3, 1, QStringLiteral("Resident"));
    }
    // Files beside it that are no leftovers of a copy.
    const QStringList others{wd.inFolder(QStringLiteral("Fresh.mdb.import-999999999-0123456789abcdef")),
                             wd.inFolder(QStringLiteral("notes.copy-1"))};
    // These two files only look like leftovers. They are real copies of the template and must both
    // survive the cleanup at the end.
    for (const QString& f : others)
        QVERIFY(QFile::copy(Database::templatePath(), f));
    // Dumps taken before the child starts, to compare with after the kill.
    const QString sourceBefore = dump(wd.current);
    const QString targetBefore = newFile ? QString() : dump(target);

    // The child works in this program folder on the same current file, because it gets the folder
    // on its command line.
    const pid_t pid = startCopyChild(wd.env.programFolder(), target, newFile, move, step);
    QVERIFY(pid > 0);
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops at its step, as well as when it exits.
    QCOMPARE(::waitpid(pid, &status, WUNTRACED), pid);
    if (step < 0) {
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    } else {
        // WIFSTOPPED is true only if the SIGSTOP from the step hook was reached.
        QVERIFY2(WIFSTOPPED(status), "the run did not reach its step");
        // The child's working files are named <target>.copy-<child id>-*. The filter keeps names
        // ending in 16 hex digits, which drops the journal.
        const QStringList workingFiles = QDir(wd.env.programFolder())
                                             .entryList({QFileInfo(target).fileName() + QStringLiteral(".copy-%1-*").arg(pid)},
                                                        QDir::Files)
                                             .filter(QRegularExpression(QStringLiteral("[0-9a-f]{16}$")));
        // value(0) gives an empty name when the list is empty, so this line is safe to reach in
        // every row.
        const QString working = QDir(wd.env.programFolder()).filePath(workingFiles.value(0));
        // While a new-file run is stopped at or before Committed, its single working file exists.
        // The run beside it is a second run in this process, and it must leave that file alone
        // because the child's process is still alive.
        if (newFile && step <= int(GroupCopy::Step::Committed)) {
            QCOMPARE(workingFiles.size(), 1);
            const GroupCopy::Outcome beside = GroupCopy::run(6, wd.inFolder(QStringLiteral("Beside.mdb")),
                                                             GroupCopy::Target::NewFile, GroupCopy::Kind::Copy);
            QVERIFY2(beside.ok, qPrintable(beside.error));
            QVERIFY(QFileInfo::exists(working));
        }
        // SIGKILL ends the stopped child without any cleanup of its own. The second waitpid reaps
        // it and confirms that a signal ended it.
        QCOMPARE(::kill(pid, SIGKILL), 0);
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFSIGNALED(status));
    }

    // The group is whole in the current data file, or for a finished move
    // whole in the target alone.
    const bool done = step < 0;
    // The target holds the group only when the run finished, or when a new-file run was killed at
    // or after the Placed step. For example, a kill at Committed leaves no Fresh.mdb at all.
    const bool arrived = done || (newFile && step >= int(GroupCopy::Step::Placed));
    // A finished move empties group 5 from the current file. Every other case, including a move
    // killed after Placed, leaves the current file as it was.
    if (move && done) {
        QCOMPARE(column(wd.current, "SELECT GroupID FROM Groups"), QStringList{"6"});
        QCOMPARE(column(wd.current, "SELECT PartID FROM MBTI"), QStringList{"20"});
    } else {
        QCOMPARE(dump(wd.current), sourceBefore);
    }
    // A new file exists only if the group arrived. An existing target that did not get the group
    // must be byte-for-byte the same in its dump.
    if (newFile)
        QCOMPARE(QFileInfo::exists(target), arrived);
    else if (!arrived)
        QCOMPARE(dump(target), targetBefore);
    if (arrived) {
        QCOMPARE(DataFile::check(target), DataFile::Check::Ok);
        // The group arrives as 1 in a new file, and as 2 in Old.mdb beside its group 1.
        const int number = newFile ? 1 : 2;
        QCOMPARE(column(target, QStringLiteral("SELECT Company FROM Groups WHERE GroupID = %1").arg(number)),
                 QStringList{"Co5"});
        QCOMPARE(column(target, QStringLiteral("SELECT PartID, LAST_NAME FROM MBTI WHERE GroupID = %1 ORDER BY PartID")
                                    .arg(number)),
                 (QStringList{"10|Adams", "11|Baker", "12|Clark"}));
    }

    // The next run (of another group) clears what the killed one left.
    const GroupCopy::Outcome next =
        GroupCopy::run(6, wd.inFolder(QStringLiteral("Next.mdb")), GroupCopy::Target::NewFile, GroupCopy::Kind::Copy);
    // The run of group 6 into Next.mdb must clear every leftover of the killed child. Of the
    // *.copy-* names, hidden ones included, only notes.copy-1 may remain.
    QVERIFY2(next.ok, qPrintable(next.error));
    QCOMPARE(QDir(wd.env.programFolder()).entryList({QStringLiteral("*.copy-*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("notes.copy-1")});
    for (const QString& f : others)
        QVERIFY2(QFileInfo::exists(f), qPrintable(f));
}

// What killed runs left beside a group's new file and beside an exported
// table goes: names the program makes, with a process id and a random
// part, whose process is gone or whose number now belongs to another
// program. The user's files that only look like them stay, whatever their
// number, and so do those of this process and other kinds of working file;
// of the data files only the program's own working names are refused as
// unfinished. In a name, <gone>, <self> and <other> stand for such process
// ids and <r> for a random part.
void TestGroupFile::leftoversOfGoneRuns_data()
{
    QTest::addColumn<QString>("cleaner"); // "copy" a group into the folder, "export" a table there
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("goes");
    QTest::addColumn<bool>("unfinished"); // a data file left by a copy or import
    // Each row names a cleaner, a file name with placeholders, whether the file goes, and whether
    // check() calls it unfinished.
    const auto row = [](const char* cleaner, const char* name, bool goes, bool unfinished) {
        QTest::addRow("%s: %s", cleaner, name) << QString::fromLatin1(cleaner) << QString::fromLatin1(name) << goes
                                               << unfinished;
    };
    // The copy leftover of a process that is gone is removed, and as a data file it counts as
    // unfinished.
    row("copy", "Old.mdb.copy-<gone>-<r>", true, true);
    // The journal of such a leftover goes too. It is not a data file, so it is not unfinished.
    row("copy", "Old.mdb.copy-<gone>-<r>-journal", true, false);
    // A process id now used by another program, the sleep started below, still marks the file as a
    // leftover.
    row("copy", "Old.mdb.copy-<other>-<r>", true, true);
    // A working file of this very process stays, because the process is still running.
    row("copy", "Other.mdb.copy-<self>-<r>", false, true);
    // An import working name is unfinished, but a group copy does not clear it.
    row("copy", "Old.mdb.import-<gone>-<r>", false, true);
    row("copy", "Clients.mdb.copy-2024", false, false);
    // Without the random part, or with a random part shorter than sixteen hex digits as in "cafe",
    // the name is not one the program makes.
    row("copy", "Old.mdb.copy-<gone>", false, false);
    row("copy", "Old.mdb.copy-<gone>-cafe", false, false);
    // A suffix after the random part, or a seventeenth hex digit as in "<r>0", makes the name no
    // longer match.
    row("copy", "Old.mdb.copy-<gone>-<r>.bak", false, false);
    row("copy", "Old.mdb.copy-<gone>-<r>0", false, false);
    // The test expects this file to stay.
    row("copy", "notes.copy-<gone>-<r>", false, false);
    // An export leftover is a hidden name, .<table>-<id>-<16 hex>, with the table's own endings
    // .dbf and .cpg.
    row("export", ".Groups-<gone>-<r>.dbf", true, false);
    row("export", ".Groups-<gone>-<r>.cpg", true, false);
    row("export", ".Groups-<other>-<r>.dbf", true, false);
    // As with copies, this process's own export working files stay.
    row("export", ".Groups-<self>-<r>.dbf", false, false);
    // Without a process id and a random part of sixteen hex digits, the name is left alone. That
    // covers "cafe", "2024" and the sixteen hex digits with no id.
    row("export", ".Groups-cafe.dbf", false, false);
    row("export", ".Groups-2024.dbf", false, false);
    row("export", ".Groups-1f3a9c0b7d2e4a65.dbf", false, false);
    row("export", ".Groups-<gone>-c0ffee.dbf", false, false);
    row("export", ".Groups-<gone>-<r>.dbf.bak", false, false);
    // A leftover of another table, .Other, and a name without the leading dot are not leftovers of
    // exporting Groups.
    row("export", ".Other-<gone>-<r>.dbf", false, false);
    row("export", "Groups-<gone>-<r>.dbf", false, false);
}

void TestGroupFile::leftoversOfGoneRuns()
{
    QFETCH(QString, cleaner);
    QFETCH(QString, name);
    QFETCH(bool, goes);
    QFETCH(bool, unfinished);
    World wd;
    // The sleep process supplies <other>, a running process id that belongs to another program and
    // not to a run of this one.
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(other.waitForStarted());
    // The placeholders become a process id that is not running, this process's id, the sleep's id,
    // and sixteen hex digits.
    const QString file = wd.inFolder(QString(name)
                                         .replace(QStringLiteral("<gone>"), QStringLiteral("999999999"))
                                         .replace(QStringLiteral("<self>"), QString::number(QCoreApplication::applicationPid()))
                                         .replace(QStringLiteral("<other>"), QString::number(other.processId()))
                                         .replace(QStringLiteral("<r>"), QStringLiteral("0c1f9a7b3e5d2468")));
    // A real database file, so that check() can judge it by its name.
    QVERIFY(QFile::copy(Database::templatePath(), file));
    // The name alone decides whether the file counts as unfinished, as the row's unfinished column
    // says.
    QCOMPARE(DataFile::check(file) == DataFile::Check::Unfinished, unfinished);
    // A group copy into a new Old.mdb clears leftovers beside that file.
    if (cleaner == QLatin1String("copy")) {
        const GroupCopy::Outcome o =
            GroupCopy::run(5, wd.inFolder(QStringLiteral("Old.mdb")), GroupCopy::Target::NewFile, GroupCopy::Kind::Copy);
        QVERIFY2(o.ok, qPrintable(o.error));
    } else {
        // Writing Groups.dbf in the folder clears export leftovers beside it.
        DbaseTable::Writer table(wd.inFolder(QStringLiteral("Groups.dbf")), {{QStringLiteral("BOX"), false, 1}}, QDate());
        // Opening, adding one row and finishing must all succeed. errorString explains a failure.
        QVERIFY2(table.open() && table.add({QStringLiteral("E")}) && table.finish(), qPrintable(table.errorString()));
    }
    // The sleep is killed only after the cleaning, so its id belonged to a running program while
    // the cleaner looked at it.
    other.kill();
    other.waitForFinished();
    QCOMPARE(QFileInfo::exists(file), !goes);
}

void TestGroupFile::groupWithoutParticipants()
{
    World wd;
    // Group 9 has a row in Groups but no people in MBTI.
    run(wd.current, {"INSERT INTO Groups (GroupID, Company, \"Group\", Form) VALUES (9, 'Empty', 'E', 'G')"});
    Global::group.gGroupId = 9;
    // The target has group 3, so the moved group becomes 4.
    const QString target = makeFile(wd.inFolder(QStringLiteral("T.mdb")), {3});
    frmCopyGroup* w = wd.openCopy();
    // A move, so group 9 must also leave the current file.
    wd.copyToExisting(w, target, true);
    QCOMPARE(wd.env.ui->texts(),
             QStringList{QStringLiteral("The group, which has no participants, was moved to %1, where it is group "
                                        "number 4.")
                             .arg(target)});
    QCOMPARE(column(target, "SELECT GroupID, Company FROM Groups ORDER BY GroupID"), (QStringList{"3|Co3", "4|Empty"}));
    // Only groups 5 and 6 remain, and they are untouched.
    QCOMPARE(column(wd.current, "SELECT GroupID FROM Groups ORDER BY GroupID"), (QStringList{"5", "6"}));
}

void TestGroupFile::injectedFailureChangesNothing_data()
{
    QTest::addColumn<bool>("newFile");
    QTest::addColumn<QString>("where"); // "source": the last step of the move fails; "target": a person is refused
    QTest::newRow("existing file, group row can't be deleted") << false << "source";
    QTest::newRow("existing file, third person refused") << false << "target";
    QTest::newRow("new file, group row can't be deleted") << true << "source";
    QTest::newRow("new file, third person refused") << true << "target";
}

void TestGroupFile::injectedFailureChangesNothing()
{
    QFETCH(bool, newFile);
    QFETCH(QString, where);
    World wd;
    // The same path serves both new-file and existing-file rows. A new file named "Target" becomes
    // this path.
    const QString target = wd.inFolder(QStringLiteral("Target.mdb"));
    // RAISE(ABORT, ...) inside a SQLite trigger makes the inserting statement fail with that text.
    // The trigger fires only for the third person.
    const QString refuseClark = QStringLiteral(
        "CREATE TRIGGER boom BEFORE INSERT ON MBTI WHEN NEW.LAST_NAME = 'Clark' "
        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    // The existing target gets group 1 and person 3, so its dump has content to compare after the
    // failure.
    if (!newFile) {
        makeFile(target, {1});
        addPerson(target, 3, 1, QStringLiteral("Resident"));
        if (where == QLatin1String("target"))
            run(target, {refuseClark});
    } else if (where == QLatin1String("target")) {
        // The trigger goes into the template. A new file fails the same way, so the new file must
        // carry the template's trigger.
        run(Database::templatePath(), {refuseClark});
    }
    // A trigger on deleting from Groups makes the move's removal of the group in the current file
    // fail, after the target has already received it.
    if (where == QLatin1String("source"))
        run(wd.current, {"CREATE TRIGGER boom BEFORE DELETE ON Groups "
                         "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"});
    // Dumps taken after the triggers exist, so the triggers are part of the state that must stay.
    const QString sourceBefore = dump(wd.current);
    const QString targetBefore = newFile ? QString() : dump(target);

    frmCopyGroup* w = wd.openCopy();
    if (newFile)
        wd.copyToNew(w, QStringLiteral("Target"), true);
    else
        wd.copyToExisting(w, target, true);

    // The window closes after the failure as it does after success, with exactly one box.
    QVERIFY(!wd.copyOpen());
    QCOMPARE(wd.env.ui->boxes.size(), 1);
    const QString text = wd.env.ui->boxes.first().text;
    // The message names the target, then carries the database's own error text, then says what was
    // undone.
    QVERIFY2(text.startsWith(QStringLiteral("The group could not be moved to %1.\n\n").arg(target)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("injected failure")), qPrintable(text));
    // For a new file the unfinished file is removed, so no Target.mdb may be left. For an existing
    // file both files must read as before.
    QVERIFY(text.endsWith(newFile ? QStringLiteral("Nothing was changed; the unfinished new file was removed.")
                                  : QStringLiteral("Nothing was changed in either file.")));
    QCOMPARE(dump(wd.current), sourceBefore);
    if (newFile)
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(dump(target), targetBefore);
}

// A new file the system refuses (its folder read-only, the file-size
// limit, a full disk) is told with why and what helps: nothing changes in
// the current data file, and nothing is left in the folder.
void TestGroupFile::newFileTheSystemRefuses_data()
{
    QTest::addColumn<QString>("cause");
    // %1 and %2 are replaced with QString::replace in the test, not with arg. The texts contain
    // other characters that arg would not leave alone.
    QTest::addColumn<QString>("why"); // %1 the new file, %2 its folder
    // Only the file-size limit lets the new file start. A read-only folder or a full disk refuses
    // it before it exists.
    QTest::addColumn<bool>("begun");  // the new file was begun, and is removed again
    QTest::newRow("its folder read-only")
        << "read-only"
        << "The new data file %1 can't be made while its folder %2 is read-only. Make the folder writable, then try "
           "again."
        << false;
    // The limit is met only when the people are added, which is why this row is the one where the
    // file was begun.
    QTest::newRow("the file-size limit, met by the people")
        << "limit"
        << "The new data file %1 could not be made: the file would be larger than this computer allows for one file. "
           "Start the program again without the limit on the size of files (ulimit -f)."
        << true;
    QTest::newRow("a full disk")
        << "full disk" << "The new data file %1 could not be made: the disk is full. Make room on the disk, then try again."
        << false;
}

void TestGroupFile::newFileTheSystemRefuses()
{
    QFETCH(QString, cause);
    QFETCH(QString, why);
    QFETCH(bool, begun);
    World wd;
    const QString folder = wd.inFolder(QStringLiteral("Stick"));
    // The full disk is made on the Stick folder before that folder is created. The optional object
    // lives to the end of the test.
    std::optional<FullDisk> disk;
    if (cause == QLatin1String("full disk")) {
        disk.emplace(folder);
        // A small mounted disk needs root, so without it this row is skipped.
        if (!disk->isMounted())
            QSKIP("A small disk can be made only by root.");
        QVERIFY(disk->fill());
    }
    // mkpath comes after mounting, so the folder lies on the full disk.
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/Target.mdb");
    const QString before = dump(wd.current);
    frmCopyGroup* w = wd.openCopy();
    // Choosing Stick in the tree makes the typed name land inside it.
    w->chooseFolder(folder);
    {
        // Both guards are scoped to the block. The read-only folder and the file-size limit last
        // only for the copy, and the checks afterward run without them.
        std::optional<ReadOnlyFile> locked;
        std::optional<FileSizeLimit> limit;
        if (cause == QLatin1String("read-only")) {
            locked.emplace(folder);
            // Root can write even to a read-only folder on some file systems, so this row is
            // skipped when the folder stays writable.
            if (QFileInfo(folder).isWritable())
                QSKIP("This file system can't make a folder read-only for a process run as root.");
        } else if (cause == QLatin1String("limit")) {
            // The limit equals the template's size. A new file begun from the template fits, but
            // adding the people makes it too large.
            limit.emplace(rlim_t(QFileInfo(Database::templatePath()).size()));
        }
        // A move, so the message says "moved", and the group must still be whole in the current
        // file.
        wd.copyToNew(w, QStringLiteral("Target"), true);
    }
    // The expected text has three parts: the headline, the reason with %1 and %2 filled in, and
    // the undo sentence chosen by begun.
    QCOMPARE(wd.env.ui->texts(),
             QStringList{QStringLiteral("The group could not be moved to %1.\n\n%2\n\n%3")
                             .arg(target,
                                  QString(why).replace(QStringLiteral("%1"), target).replace(QStringLiteral("%2"), folder),
                                  begun ? QStringLiteral("Nothing was changed; the unfinished new file was removed.")
                                        : QStringLiteral("Nothing was changed in either file."))});
    QCOMPARE(dump(wd.current), before);
    // Nothing may be left in the folder, neither the target nor a working file or journal.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

void TestGroupFile::refusedTargets_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("current data file") << "current";
    QTest::newRow("front end") << "front";
    QTest::newRow("template") << "template";
    QTest::newRow("pair database") << "pair";
    QTest::newRow("current, through a link") << "link";
    QTest::newRow("current, under a second name (a hard link)") << "hard link";
    QTest::newRow("template, under a second name (a hard link)") << "template hard link";
    QTest::newRow("not a data file") << "text";
    QTest::newRow("a data file whose people share a number") << "shared numbers";
}

void TestGroupFile::refusedTargets()
{
    QFETCH(QString, which);
    World wd;
    QString target;
    QString expected;
    // The message used for all of the program's own files. %1 is the path as chosen.
    const QString own = QStringLiteral("You can't copy or move a group into %1: it is one of the program's own files.");
    // The current and link rows start from the current file. The three link rows then replace the
    // target with an alias, Alias.mdb, made in the way each row names.
    if (which == QLatin1String("current") || which.endsWith(QLatin1String("link"))) {
        target = wd.current;
        const QString alias = wd.inFolder(QStringLiteral("Alias.mdb"));
        if (which == QLatin1String("link")) {
            target = alias;
            // QFile::link makes a symbolic link, so the chosen path only points at the current
            // file.
            QVERIFY(QFile::link(wd.current, target));
        } else if (which == QLatin1String("hard link")) {
            target = alias;
            // ::link makes a second name for the same file and returns 0 on success. Only a
            // comparison of the file itself, not of its path, can see that it is the current file.
            QCOMPARE(::link(QFile::encodeName(wd.current).constData(), QFile::encodeName(target).constData()), 0);
        } else if (which == QLatin1String("template hard link")) {
            target = alias;
            QCOMPARE(::link(QFile::encodeName(Database::templatePath()).constData(), QFile::encodeName(target).constData()), 0);
        }
        // The template hard link gets the own-file message. Every other alias of the current file
        // gets the message about the file in use.
        expected = which.startsWith(QLatin1String("template"))
            ? own.arg(target)
            : QStringLiteral("You can't copy or move a group into %1: it is the data file you are using now.").arg(target);
    } else if (which == QLatin1String("front")) {
        target = Database::frontEndPath();
        expected = own.arg(target);
    } else if (which == QLatin1String("template")) {
        target = Database::templatePath();
        expected = own.arg(target);
    } else if (which == QLatin1String("pair")) {
        target = Database::pairDatabasePath();
        expected = own.arg(target);
    } else if (which == QLatin1String("shared numbers")) {
        target = makeFile(wd.inFolder(QStringLiteral("Shared.mdb")), {1});
        // MBTI is recreated without any key, so two people can share number 3. The message counts
        // one person as sharing another's number.
        run(target, {"DROP TABLE MBTI", "CREATE TABLE MBTI (PartID INTEGER, GroupID INTEGER, LAST_NAME TEXT)",
                     "INSERT INTO MBTI VALUES (3, 1, 'Lee'), (3, 1, 'Kim')"});
        expected = QStringLiteral("%1 can't be used: every person in it needs a number of their own, a whole number in "
                                  "the column PartID of the table MBTI, and 1 person has the same number as another "
                                  "person.")
                       .arg(target);
    } else {
        target = wd.inFolder(QStringLiteral("Letter.mdb"));
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database");
        f.close();
        // The expected text comes from the same problemText the program uses for a file that is
        // not SQLite.
        expected = DataFile::problemText(target, DataFile::Check::NotSqlite);
    }
    QStringList before;
    // Each of the four program files is dumped. A '?' in front marks a file that could not be
    // opened for reading, so a missing file compares the same before and after.
    for (const QString& f : {wd.current, Database::frontEndPath(), Database::templatePath(),
                             Database::pairDatabasePath()})
        before << QString::fromLatin1(QFile(f).open(QIODevice::ReadOnly) ? "" : "?") + dump(f);
    frmCopyGroup* w = wd.openCopy();
    // A move is asked for, so even the step that would delete from the current file must not
    // happen.
    wd.copyToExisting(w, target, true);
    QCOMPARE(wd.env.ui->boxes.size(), 1);
    QCOMPARE(wd.env.ui->boxes.first().text, expected);
    // A refused choice is titled "File Choice Error" and leaves the window open for another file.
    QCOMPARE(wd.env.ui->boxes.first().title, QStringLiteral("File Choice Error"));
    // Another file can be chosen.
    QVERIFY(wd.copyOpen());
    QStringList after;
    for (const QString& f : {wd.current, Database::frontEndPath(), Database::templatePath(),
                             Database::pairDatabasePath()})
        after << QString::fromLatin1(QFile(f).open(QIODevice::ReadOnly) ? "" : "?") + dump(f);
    // No refused target, and no program file, changed.
    QCOMPARE(after, before);
}

void TestGroupFile::groupMissing()
{
    World wd;
    // No group 77 exists in the current file.
    Global::group.gGroupId = 77;
    frmCopyGroup* w = wd.openCopy();
    // The copy is to a new file, Nothing.mdb.
    wd.copyToNew(w, QStringLiteral("Nothing"));
    QCOMPARE(wd.env.ui->boxes.size(), 1);
    // The message explains that the group is missing. The test expects no file to be left behind.
    QVERIFY(wd.env.ui->boxes.first().text.contains(
        QStringLiteral("\n\nThe group was deleted, or moved to another data file, meanwhile.\n\n")));
    QVERIFY(!QFileInfo::exists(wd.inFolder(QStringLiteral("Nothing.mdb"))));
}

void TestGroupFile::copiedFileCanBeChosen()
{
    World wd;
    frmCopyGroup* w = wd.openCopy();
    // A copy to a new file, Fresh.mdb, which then becomes the file the program works on.
    wd.copyToNew(w, QStringLiteral("Fresh"));
    const QString target = wd.inFolder(QStringLiteral("Fresh.mdb"));
    // RelinkTables points the program at Fresh.mdb.
    QVERIFY(LinkedTables::RelinkTables(target));
    // Database::open then opens that file as the current data file.
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    // qryCompanyGroup yields one row. Its CompanyGroup joins the company and the group with " - ",
    // which gives "Co5 - Grp5".
    const auto groups = Database::readAll(c.db(), Database::selectFrom("qryCompanyGroup"));
    QVERIFY(groups && groups->size() == 1);
    QCOMPARE(groups->front().value("CompanyGroup").toString(), QStringLiteral("Co5 - Grp5"));
    // qryMBTI with the parameter 1 finds the three people under their new group number.
    const auto people = Database::readAll(c.db(), Database::selectFrom("qryMBTI", "GroupID = ?"), {1});
    QVERIFY(people);
    QCOMPARE(int(people->size()), 3);
}

// --- frmAllData ---

namespace {

frmAllData* openGrid()
{
    // Returns null when the window refused to load, as gridWithoutDataFile expects.
    Navigator::instance().showModal(QStringLiteral("frmAllData"));
    return qobject_cast<frmAllData*>(Navigator::instance().loaded(QStringLiteral("frmAllData")));
}

// A cell's index by heading (the first column with it).
QModelIndex cell(const frmAllData* w, int row, const QString& heading)
{
    // The heading list comes from AllDataModel, so the lookup follows the model's own column
    // order.
    const auto& cols = AllDataModel::columns();
    // "ID" appears twice, at columns 0 and 2. Only the first one is found here, and
    // gridKeysReadOnly reaches the second by its index.
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].heading == heading)
            return w->model()->index(row, c);
    // An unknown heading gives an invalid index, which setData and data treat as no cell.
    return {};
}

// The value of one column of one person in the current data file.
QString stored(const World& wd, int partId, const QString& col)
{
    // IFNULL turns NULL into "<null>", so an emptied value is told apart from an empty string. The
    // column name is quoted because some names need it.
    const QStringList v = column(wd.current, QStringLiteral("SELECT IFNULL(%1, '<null>') FROM MBTI WHERE PartID = %2")
                                                 .arg(Schema::quoted(col))
                                                 .arg(partId));
    // No such person gives an empty string, because value(0) on an empty list returns a default.
    return v.value(0);
}

// Types `text` into a cell through its editor.
QLineEdit* typeInto(frmAllData* w, const QModelIndex& i, const QString& text)
{
    // The table behind the grid, through which current cells and editors are reached.
    AllDataTable* t = w->grdAllData->table();
    // The cell becomes current before edit opens its editor, so the row holding the edit is the
    // current row.
    t->setCurrentIndex(i);
    t->edit(i);
    // The editor is the line edit inside the viewport. If the delegate made none, the caller gets
    // null and its QVERIFY fails.
    auto* ed = t->viewport()->findChild<QLineEdit*>();
    if (!ed)
        return nullptr;
    // setText does not commit. The text stays in the editor until a row change, a click or a close
    // writes it.
    ed->setText(text);
    return ed;
}

} // namespace

void TestGroupFile::gridShowsEveryone()
{
    World wd;
    frmAllData* w = openGrid();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Advanced Data Entry"));
    QCOMPARE(w->grdAllData->caption(), QStringLiteral("Proceed With Extreme Caution! "));
    QCOMPARE(w->datMBTI->caption(), QStringLiteral("Scroll for Participants"));
    QStringList headings;
    for (int c = 0; c < w->model()->columnCount(); ++c)
        headings << w->model()->headerData(c, Qt::Horizontal).toString();
    // The grid shows 52 columns, in the model's order.
    QCOMPARE(headings.size(), 52);
    // Both "ID" headings appear, at positions 0 and 2.
    QCOMPARE(headings.mid(0, 8), (QStringList{"ID", "Group ID", "ID", "First Name", "Last Name", "EI", "EI Score",
                                              "EI Inc."}));
    QCOMPARE(headings.mid(17, 7),
             (QStringList{"Gender", "Position", "Race", "Birth Date", "Date Taken", "Education", "Notes"}));
    // The two PrintMe columns are told apart by their table prefixes.
    QCOMPARE(headings.mid(39, 5), (QStringList{"PRawDiscrep", "Form", "Groups.PrintMe", "MBTI.PrintMe", "Field1"}));
    QCOMPARE(headings.last(), QStringLiteral("Field9"));
    // Everyone, in qryAllData's order (company, group, last name).
    QCOMPARE(w->model()->rowCount(), 4);
    // Rows follow qryAllData's order. Co5 comes before Co6, then the last names within each group,
    // which gives PartIDs 10, 11, 12 and then 20.
    QStringList rows;
    for (int r = 0; r < 4; ++r)
        rows << w->model()->data(cell(w, r, "ID")).toString() + u'|' + w->model()->data(cell(w, r, "Last Name")).toString();
    QCOMPARE(rows, (QStringList{"10|Adams", "11|Baker", "12|Clark", "20|Zorn"}));
    QCOMPARE(w->model()->data(cell(w, 0, "EI Score")).toString(), QStringLiteral("21"));
    // Dates as data entry shows them, to look at and to edit.
    QCOMPARE(w->model()->data(cell(w, 0, "Birth Date")).toString(), QStringLiteral("05/31/1970"));
    // The stored 1970-05-31 appears as 05/31/1970 both for display and in the editor.
    QCOMPARE(w->model()->data(cell(w, 0, "Birth Date"), Qt::EditRole).toString(), QStringLiteral("05/31/1970"));
    // Groups.PrintMe of 1 shows as a checked box.
    QCOMPARE(w->model()->data(cell(w, 0, "Groups.PrintMe"), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(w->model()->data(cell(w, 0, "Field1")).toString(), QStringLiteral("f1"));
    // The navigator's Last, Previous and First buttons move the grid's current row to 3, 2 and 0.
    w->datMBTI->button(RecordNavigator::Last)->click();
    QCOMPARE(w->grdAllData->table()->currentIndex().row(), 3);
    w->datMBTI->button(RecordNavigator::Previous)->click();
    QCOMPARE(w->grdAllData->table()->currentIndex().row(), 2);
    w->datMBTI->button(RecordNavigator::First)->click();
    QCOMPARE(w->grdAllData->table()->currentIndex().row(), 0);
}

void TestGroupFile::gridFromTheFileMenu()
{
    World wd;
    // registerAll registers the main windows, so frmReports can be opened by name.
    AppWindows::registerAll();
    // The data windows are installed again after registerAll.
    DataWindows::install();
    Navigator::instance().showModeless(QStringLiteral("frmReports"));
    auto* main = qobject_cast<frmReports*>(Navigator::instance().loaded(QStringLiteral("frmReports")));
    QVERIFY(main);
    // Triggering the Advanced item must open the grid without any message box.
    main->menuItem(QStringLiteral("mnuAdvanced"))->trigger();
    QVERIFY(Navigator::instance().isLoaded(QStringLiteral("frmAllData")));
    QVERIFY(wd.env.ui->boxes.isEmpty());
}

void TestGroupFile::gridOnEmptyFile()
{
    World wd;
    // Empty.mdb has no groups and no people, and writeLinks makes it the current file.
    const QString empty = makeFile(wd.inFolder(QStringLiteral("Empty.mdb")));
    QVERIFY(Database::writeLinks(empty).isEmpty());
    frmAllData* w = openGrid();
    QVERIFY(w);
    QCOMPARE(w->model()->rowCount(), 0);
    // Next on a grid with no rows must show nothing.
    w->datMBTI->button(RecordNavigator::Next)->click();
    // Closing with no rows must also show nothing.
    w->SSCommand2->click();
    QVERIFY(!Navigator::instance().isLoaded(QStringLiteral("frmAllData")));
    QVERIFY(wd.env.ui->boxes.isEmpty());
}

void TestGroupFile::gridWritesOnRowChange()
{
    World wd;
    frmAllData* w = openGrid();
    AllDataModel* m = w->model();
    // setData keeps the values on the row without writing them to the file.
    QVERIFY(m->setData(cell(w, 1, "Notes"), QStringLiteral("moved desks")));
    QVERIFY(m->setData(cell(w, 1, "TF Score"), QStringLiteral("17")));
    // Nothing is written while the row is current.
    QCOMPARE(stored(wd, 11, "NOTES"), QStringLiteral("<null>"));
    // The model shows the pending value while the file still holds NULL.
    QCOMPARE(m->data(cell(w, 1, "Notes")).toString(), QStringLiteral("moved desks"));
    // Row 1 is made current first, so the move to row 2 is a row change away from the edited row.
    w->grdAllData->table()->setCurrentIndex(cell(w, 1, "Notes"));
    w->grdAllData->table()->setCurrentIndex(cell(w, 2, "Notes"));
    QCOMPARE(stored(wd, 11, "NOTES"), QStringLiteral("moved desks"));
    QCOMPARE(stored(wd, 11, "TFSCORE"), QStringLiteral("17"));
    // pendingRow of -1 means no row holds unwritten edits.
    QCOMPARE(m->pendingRow(), -1);
    // The tick of the person's own column.
    QVERIFY(m->setData(cell(w, 2, "MBTI.PrintMe"), Qt::Unchecked, Qt::CheckStateRole));
    // Moving on with Next counts as a row change, which writes row 2's unticked PrintMe as 0.
    w->datMBTI->button(RecordNavigator::Next)->click();
    QCOMPARE(stored(wd, 12, "PrintMe"), QStringLiteral("0"));
    // Other people are untouched.
    QCOMPARE(stored(wd, 10, "NOTES"), QStringLiteral("<null>"));
    QVERIFY(wd.env.ui->boxes.isEmpty());
}

// A row's edits, the last one still in its cell's editor, are written when
// the user clicks another row, in one of its cells or on its record
// selector; the clicked row is then current, in the column that was.
void TestGroupFile::gridWritesWhenAnotherRowIsClicked_data()
{
    QTest::addColumn<QString>("click");
    QTest::newRow("a cell of another row") << "cell";
    QTest::newRow("the record selector of another row") << "selector";
}

void TestGroupFile::gridWritesWhenAnotherRowIsClicked()
{
    QFETCH(QString, click);
    World wd;
    frmAllData* w = openGrid();
    // The window must be active for the mouse clicks on the table to arrive.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    AllDataTable* t = w->grdAllData->table();
    // Position is set through the model. Notes is then typed into an editor, so row 1 holds one
    // pending value and one still uncommitted.
    QVERIFY(w->model()->setData(cell(w, 1, "Position"), QStringLiteral("Chief")));
    QVERIFY(typeInto(w, cell(w, 1, "Notes"), QStringLiteral("moved desks")));
    // The click lands in the middle of row 3's Notes cell.
    if (click == QLatin1String("cell")) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(cell(w, 3, "Notes")).center());
    } else {
        QHeaderView* h = t->verticalHeader();
        // The middle of section 3 is its viewport position plus half its height. The click lands
        // on row 3's record selector, in the vertical header.
        const int y = h->sectionViewportPosition(3) + h->sectionSize(3) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->width() / 2, y));
    }

    // Either click leaves row 3 current, in the Notes column that was current before.
    QCOMPARE(t->currentIndex(), cell(w, 3, "Notes"));
    QCOMPARE(stored(wd, 11, "NOTES"), QStringLiteral("moved desks"));
    QCOMPARE(stored(wd, 11, "POSITION"), QStringLiteral("Chief"));
    QCOMPARE(w->model()->pendingRow(), -1);
    // Row 3 is person 20, who had no edits, so Notes stays NULL.
    QCOMPARE(stored(wd, 20, "NOTES"), QStringLiteral("<null>"));
    QVERIFY(wd.env.ui->boxes.isEmpty());
}

void TestGroupFile::gridWritesOnClose_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("close button") << false;
    QTest::newRow("close box") << true;
}

void TestGroupFile::gridWritesOnClose()
{
    QFETCH(bool, closeBox);
    World wd;
    frmAllData* w = openGrid();
    // Position is pending on row 3 through the model before First Name is typed.
    QVERIFY(w->model()->setData(cell(w, 3, "Position"), QStringLiteral("Chief")));
    // The last edit is still in its cell editor when the window closes.
    QVERIFY(typeInto(w, cell(w, 3, "First Name"), QStringLiteral("Zelda")));
    // Closing through the window's close event and closing with the Cancel button must both write.
    if (closeBox)
        w->close();
    else
        w->SSCommand2->click();
    QVERIFY(!Navigator::instance().isLoaded(QStringLiteral("frmAllData")));
    // Both the committed Position and the First Name still in the editor are stored.
    QCOMPARE(stored(wd, 20, "FIRST_NAME"), QStringLiteral("Zelda"));
    QCOMPARE(stored(wd, 20, "POSITION"), QStringLiteral("Chief"));
    // Opened again, the grid shows what was kept.
    frmAllData* again = openGrid();
    // A freshly opened grid reads from the file, so it shows the stored name.
    QCOMPARE(again->model()->data(cell(again, 3, "First Name")).toString(), QStringLiteral("Zelda"));
}

// A date cell's editor holds the date as the cell shows it, and what is
// typed there in that form is stored as a date.
void TestGroupFile::gridEditsDatesAsShown()
{
    World wd;
    frmAllData* w = openGrid();
    AllDataTable* t = w->grdAllData->table();
    // Row 0 is person 10, whose birth date is 1970-05-31.
    t->setCurrentIndex(cell(w, 0, "Birth Date"));
    t->edit(t->currentIndex());
    auto* ed = t->viewport()->findChild<QLineEdit*>();
    QVERIFY(ed);
    // The editor opens with the date as shown, month first.
    QCOMPARE(ed->text(), QStringLiteral("05/31/1970"));
    // A date without leading zeros, month first, is accepted.
    ed->setText(QStringLiteral("6/1/1970"));
    // Cancel closes the grid, and closing writes the pending row.
    w->SSCommand2->click();
    // No box may appear, since the date was accepted.
    QVERIFY(wd.env.ui->texts().isEmpty());
    // The value is stored year first: 6/1/1970 becomes 1970-06-01.
    QCOMPARE(stored(wd, 10, "BIRTH_DATE"), QStringLiteral("1970-06-01"));
    frmAllData* again = openGrid();
    // Reopened, the grid shows the date padded as 06/01/1970.
    QCOMPARE(again->model()->data(cell(again, 0, "Birth Date")).toString(), QStringLiteral("06/01/1970"));
}

void TestGroupFile::gridWritesOnFocusLoss()
{
    World wd;
    frmAllData* w = openGrid();
    // The window is made active so that focus can move between its widgets.
    QApplication::setActiveWindow(w);
    w->grdAllData->table()->setFocus();
    QVERIFY(w->model()->setData(cell(w, 0, "Race"), QStringLiteral("n/a")));
    // The Race edit is only pending while the table has the focus.
    QCOMPARE(stored(wd, 10, "RACE"), QStringLiteral("<null>"));
    w->SSCommand2->setFocus();
    // Without keyboard focus, the focus move that writes the row never happens, so the check below
    // would not mean anything.
    if (QApplication::focusWidget() != w->SSCommand2)
        QSKIP("this platform gives no keyboard focus to windows");
    // Moving the focus off the table to the button wrote the row.
    QCOMPARE(stored(wd, 10, "RACE"), QStringLiteral("n/a"));
}

void TestGroupFile::gridRefusesValues_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: taken
    QTest::addColumn<QString>("stored");
    QTest::newRow("number") << "JP Score" << "15" << "" << "15";
    // Blanks around a whole number are dropped, so " 7 " is stored as 7.
    QTest::newRow("number with blanks") << "ERaw" << " 7 " << "" << "7";
    // Emptying a number column stores NULL.
    QTest::newRow("number emptied") << "EI Score" << "" << "" << "<null>";
    // A refused value leaves the old one. Person 10's EISCORE stays 21 and ERaw stays 12, as
    // addPerson wrote them.
    QTest::newRow("word in a number") << "EI Score" << "abc"
                                      << "\"abc\" can't be stored under \"EI Score\": that column holds whole numbers "
                                         "only."
                                      << "21";
    QTest::newRow("fraction") << "ERaw" << "2.5"
                              << "\"2.5\" can't be stored under \"ERaw\": that column holds whole numbers only."
                              << "12";
    // Dates are taken month first or year first. 02/29/2024 is a real day and is stored as
    // 2024-02-29.
    QTest::newRow("date as shown") << "Date Taken" << "02/29/2024" << "" << "2024-02-29";
    QTest::newRow("date year first") << "Date Taken" << "2024-02-29" << "" << "2024-02-29";
    QTest::newRow("date emptied") << "Birth Date" << "" << "" << "<null>";
    // A day that does not exist is refused, and the old date stays.
    QTest::newRow("no such day") << "Birth Date" << "02/30/1970"
                                 << "\"02/30/1970\" can't be stored under \"Birth Date\": that column holds dates, "
                                    "written as month/day/year (for example 05/31/1970)."
                                 << "1970-05-31";
    // Day-first input is refused, because 31 is no month.
    QTest::newRow("day first") << "Birth Date" << "31/05/1970"
                               << "\"31/05/1970\" can't be stored under \"Birth Date\": that column holds "
                                  "dates, written as month/day/year (for example 05/31/1970)."
                               << "1970-05-31";
    // A text column stores what was typed.
    QTest::newRow("text") << "EI" << "x" << "" << "x";
}

void TestGroupFile::gridRefusesValues()
{
    QFETCH(QString, heading);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    World wd;
    frmAllData* w = openGrid();
    const QModelIndex i = cell(w, 0, heading);
    // The stored column name for the heading, from the same model column table. For example, "EI
    // Score" is read back as EISCORE.
    const QString field = AllDataModel::columns()[i.column()].field;
    // setData returns true exactly when the value is accepted, which is when no message is
    // expected.
    QCOMPARE(w->model()->setData(i, typed), message.isEmpty());
    // Pending events are run before the shown boxes are read.
    QCoreApplication::processEvents();
    QCOMPARE(wd.env.ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Closing writes the pending row, so a stored value can be checked after it.
    w->SSCommand2->click();
    // The global stored() is called through ::, because this function's QString parameter named
    // stored hides it.
    QCOMPARE(::stored(wd, 10, field), stored);
}

void TestGroupFile::gridKeysReadOnly()
{
    World wd;
    frmAllData* w = openGrid();
    // The person's ID and the group's PrintMe can be neither edited nor ticked in the grid.
    for (const QString& h : {QStringLiteral("ID"), QStringLiteral("Groups.PrintMe")}) {
        const QModelIndex i = cell(w, 0, h);
        QVERIFY2(!(w->model()->flags(i) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)), qPrintable(h));
        // setData is refused on them as well, whatever the flags say.
        QVERIFY(!w->model()->setData(i, QStringLiteral("99")));
    }
    // The second ID column, at index 2, is reached by its index because cell() finds only the
    // first "ID".
    QVERIFY(!(w->model()->flags(w->model()->index(0, 2)) & Qt::ItemIsEditable)); // the second ID column
    QVERIFY(!w->model()->setData(w->model()->index(0, 2), QStringLiteral("99")));
    w->SSCommand2->click();
    // The numbers and groups are unchanged after close.
    QCOMPARE(column(wd.current, "SELECT PartID, GroupID FROM MBTI ORDER BY PartID"),
             (QStringList{"10|5", "11|5", "12|5", "20|6"}));
}

// A person's group may change, but only to a group of the file: in no
// group the person would vanish from every window.
void TestGroupFile::gridGroupId_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: taken
    QTest::addColumn<QString>("stored");
    // Every refusal uses this one message, with the typed text in quotes. An empty entry gives "".
    const QString none = QStringLiteral("\"%1\" can't be stored under \"Group ID\": there is no group with that number.");
    QTest::newRow("another group") << "6" << "" << "6";
    // Blanks around the number are dropped, so " 6 " is stored as 6.
    QTest::newRow("with blanks") << " 6 " << "" << "6";
    // The person's own group is accepted as well.
    QTest::newRow("its own group") << "5" << "" << "5";
    // Only groups 5 and 6 exist, so 7 is refused.
    QTest::newRow("no such group") << "7" << none.arg("7") << "5";
    QTest::newRow("emptied") << "" << none.arg("") << "5";
    // Zero, an empty entry, words and fractions are not group numbers and are refused.
    QTest::newRow("zero") << "0" << none.arg("0") << "5";
    QTest::newRow("word") << "six" << none.arg("six") << "5";
    QTest::newRow("fraction") << "6.5" << none.arg("6.5") << "5";
    // Twenty nines is more than a 64-bit integer can hold (about 9.2 × 10^18), and it is refused
    // with the same message.
    QTest::newRow("beyond 64 bits") << "99999999999999999999" << none.arg("99999999999999999999") << "5";
}

void TestGroupFile::gridGroupId()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    World wd;
    frmAllData* w = openGrid();
    const QModelIndex i = cell(w, 0, "Group ID");
    // Group ID is editable, unlike the ID columns.
    QVERIFY(w->model()->flags(i) & Qt::ItemIsEditable);
    // As in gridRefusesValues, the result of setData tells acceptance from refusal.
    QCOMPARE(w->model()->setData(i, typed), message.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(wd.env.ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // After a refusal the cell shows the old value, 5.
    QCOMPARE(w->model()->data(i).toString(), stored);
    w->SSCommand2->click();
    QCOMPARE(::stored(wd, 10, "GroupID"), stored);
    // An accepted change only moves the person. No group row is made, so there are still two.
    QCOMPARE(column(wd.current, "SELECT COUNT(*) FROM Groups"), QStringList{"2"});
}

void TestGroupFile::gridWriteFails()
{
    World wd;
    frmAllData* w = openGrid();
    // Row 1 is person 11 while the grid is open.
    QCOMPARE(w->model()->data(cell(w, 1, "Last Name")).toString(), QStringLiteral("Baker"));
    // Someone else removed the person meanwhile.
    run(wd.current, {"DELETE FROM MBTI WHERE PartID = 11"});
    // The edit is accepted into the row even though the person is no longer in the file.
    QVERIFY(w->model()->setData(cell(w, 1, "Notes"), QStringLiteral("lost?")));
    // Closing tries to write, which fails because the row is gone.
    w->SSCommand2->click();
    QCOMPARE(wd.env.ui->boxes.size(), 1);
    // The failure names the person and the ID, then gives the reason.
    QVERIFY2(wd.env.ui->boxes.first().text.startsWith(
                 QStringLiteral("The changes to Ann Baker (ID 11) could not be saved: ")),
             qPrintable(wd.env.ui->boxes.first().text));
    // The window closes even after the failed write.
    QVERIFY(!Navigator::instance().isLoaded(QStringLiteral("frmAllData")));
}

void TestGroupFile::gridWithoutDataFile()
{
    World wd;
    // writeLinks accepts a path that does not exist and makes it the current file.
    QVERIFY(Database::writeLinks(wd.inFolder(QStringLiteral("Gone.mdb"))).isEmpty());
    frmAllData* w = openGrid();
    // The grid refuses to load, so openGrid returns null.
    QVERIFY(!w);
    QCOMPARE(wd.env.ui->boxes.size(), 1);
    // The message says why the people can't be shown and names the missing file.
    QVERIFY(wd.env.ui->boxes.first().text.startsWith(QStringLiteral("The participants can't be shown.")));
    QVERIFY(wd.env.ui->boxes.first().text.contains(QStringLiteral("Gone.mdb")));
}

int main(int argc, char** argv)
{
    // The child run is recognised before any QApplication is made, so it runs the copy alone and
    // none of the tests.
    if (argc > 1 && qstrcmp(argv[1], "--copy-child") == 0)
        return copyChild(argc, argv);
    QApplication app(argc, argv);
    // Fixed 96 DPI keeps the pixel sizes of rows and cells the same on every screen, and the tree
    // and grid tests depend on those sizes.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // All the test slots belong to this one object, which qExec runs.
    TestGroupFile tc;
    // QTEST_SET_MAIN_SOURCE_PATH records this source's folder for QtTest's test-data lookup.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_groupfile.moc"
