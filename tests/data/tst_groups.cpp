// The group picker, group list editing and the find dialogs, driven as the
// user drives them, with what they store and hand on.
#include "DataFixture.h"

#include "data/DataFile.h"
#include "data/DataGrid.h"
#include "data/Database.h"
#include "data/FindHandOver.h"
#include "data/GroupList.h"
#include "data/GroupWindows.h"
#include "data/LinkedTables.h"
#include "data/frmAddGroup.h"
#include "data/frmChooseGroup.h"
#include "data/frmFind3.h"
#include "platform/Navigator.h"
#include "shared/Global.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/FullDisk.h"
#include "support/ReadOnlyFile.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>
#include <optional>

namespace {

// One group to put into a fresh data file: World::makeFile binds the four fields in order into the
// Groups table's GroupID, Company, "Group" and Form columns.
struct GroupRow {
    int id;
    QString company;
    QString group;
    // An empty string is a valid QVariant and is stored as empty text, not NULL;
    // pickSetsTheGroupContext keeps the two apart with its "empty" and "no value" rows.
    QVariant form; // invalid: no value (NULL)
};

// The exact text shown when a group that still has people is deleted. deleteGroup and
// deleteTheClickedGroup compare it whole, so any change to the message must be made here too.
const QString kHasMembers = QStringLiteral(
    "This group has members in it. You must first delete all individual participants before you can delete the "
    "group.");

// A started program with a data file of the given groups linked as the
// current data file, and the group windows registered.
struct World {
    // Constructed before the constructor body runs, so makeFile can already use env.path. Its ui
    // member records the beeps, message boxes and pointer that tests check afterwards.
    TestEnv env;
    // Path of the data file linked as current. aNewGroupTheFileRefusesStaysAsTyped points it at a
    // copy on another disk, so exec and the checks that follow read the copy.
    QString file;

    // With no arguments it gives a data file named Groups.mdb with no groups.
    // emptyListPicksNothing and findDialogs rely on that.
    explicit World(const QList<GroupRow>& groups = {}, const QString& name = QStringLiteral("Groups.mdb"))
    {
        // The program's own databases must exist before links to a data file can be written. Each
        // of these calls returns an error text, empty on success.
        QVERIFY2(Database::ensureProgramDatabases().isEmpty(), "program databases");
        // The file is made first because the links written next must point at an existing file.
        file = makeFile(name, groups);
        // Linking makes the new file the current data file. A second World in the same test, as in
        // deleteGroup, relinks to its own file.
        QVERIFY(Database::writeLinks(file).isEmpty());
        // Registering the group windows lets Navigator show and look them up by name, as in
        // "frmChooseGroup" or "frmFindGroup".
        GroupWindows::registerAll();
        // The file chooser is global state that outlives a World, so a chooser set by an earlier
        // test is dropped here.
        LinkedTables::setFileChooser({});
    }
    // Also cleared on destruction, because changeDatabaseFile's chooser captures the World and a
    // local by reference and must not be called once they are gone.
    ~World() { LinkedTables::setFileChooser({}); }

    // A fresh data file from the fixture, filled with the given rows. It also serves for second
    // files, such as the other file in changeDatabaseFile.
    QString makeFile(const QString& name, const QList<GroupRow>& groups) const
    {
        const QString path = env.path(name);
        DataFixture::makeDataFile(path);
        // One connection serves all inserts. Bound values let text with '&' or quotes go in
        // without escaping.
        Database::Connection c = Database::openFile(path);
        for (const GroupRow& g : groups) {
            QSqlQuery q(c.db());
            // Group is quoted because GROUP is an SQL keyword.
            q.prepare(QStringLiteral("INSERT INTO Groups (GroupID, Company, \"Group\", Form) VALUES (?, ?, ?, ?)"));
            q.addBindValue(g.id);
            q.addBindValue(g.company);
            q.addBindValue(g.group);
            // An invalid form is bound as a null QVariant of string type, so the column gets NULL.
            // For example, a row with form QVariant() is read back by stored() as "<null>", while
            // "" is read back as an empty last field.
            q.addBindValue(g.form.isValid() ? g.form : QVariant(QMetaType(QMetaType::QString)));
            // qFatal ends the whole run. QVERIFY can't be used here because it expands to a bare
            // return, which a function returning a QString can't use.
            if (!q.exec())
                qFatal("group insert failed");
        }
        return path;
    }

    // A person in a group of the current data file.
    void addPerson(int groupId, const QString& last = QStringLiteral("Adams"))
    {
        // Opened with no path, unlike exec, which opens w.file directly. Rows in MBTI with a
        // GroupID are what make a group "have members" for Delete.
        Database::Connection c = Database::open();
        // Only the group, last name and first name are set. The first name is the same for every
        // person added this way.
        QVERIFY(Database::insertRow(c.db(), QStringLiteral("MBTI"),
                                    {{"GroupID", groupId}, {"LAST_NAME", last}, {"FIRST_NAME", "Pat"}}));
    }
    // A statement on the current data file (for triggers that make a
    // change fail).
    void exec(const QString& sql)
    {
        // Opens w.file by its path. Tests use it for triggers that make an update or delete fail,
        // for GroupNumbers rows, and for replacing the Groups table.
        Database::Connection c = Database::openFile(file);
        QSqlQuery q(c.db());
        // The statement itself is the failure message, so a bad statement is named in the log.
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    // The stored groups as "id|company|group|form", in id order.
    QStringList stored() const
    {
        // Built from the file, not from any window's list. Comparing it with listed() tells what
        // was stored apart from what is only shown.
        QStringList out;
        // Reads whichever file is current, so after a second World or a database change it follows
        // the newly linked file.
        Database::Connection c = Database::openFile(Database::currentDataFilePath(), true);
        QSqlQuery q(c.db());
        // The numeric cast keeps id order when GroupID is held as text. With '9' and '12' it gives
        // 9 then 12, where text order would put '12' first. IFNULL makes a NULL form show as
        // "<null>".
        q.exec(QStringLiteral("SELECT GroupID, Company, \"Group\", IFNULL(Form, '<null>') FROM Groups "
                              "ORDER BY CAST(GroupID AS INTEGER)"));
        // If the query fails, for example on a deleted file, the loop never runs and the result is
        // empty.
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        return out;
    }

    // Navigator is a single shared instance, so its windows and requests carry across the helpers
    // below.
    Navigator& nav() { return Navigator::instance(); }
    // loaded() gives the live window of that name. The cast turns "not loaded" into a null
    // pointer, which tests use to check that a window closed.
    frmChooseGroup* picker() { return qobject_cast<frmChooseGroup*>(nav().loaded(QStringLiteral("frmChooseGroup"))); }
    frmAddGroup* addGroup() { return qobject_cast<frmAddGroup*>(nav().loaded(QStringLiteral("frmAddGroup"))); }
    frmFind3* find(const QString& name) { return qobject_cast<frmFind3*>(nav().loaded(name)); }

    // Shows the picker and returns it as it is after showing. The result is null if the window
    // closed itself while being shown.
    frmChooseGroup* showPicker()
    {
        // Shown through Navigator, the way the program shows it, so the showing is also recorded
        // in requests().
        nav().showModal(QStringLiteral("frmChooseGroup"));
        return picker();
    }
    // unreadableListStillOpens relies on a null result here: the group editor tells the user and
    // unloads when it can't read its list.
    frmAddGroup* showAddGroup()
    {
        nav().showModal(QStringLiteral("frmAddGroup"));
        return addGroup();
    }
    // Window names in the order they were requested since the last clearRequests. Tests clear
    // first so that only the requests of one action are compared.
    QStringList requested() const
    {
        QStringList out;
        for (const auto& r : Navigator::instance().requests())
            out << r.name;
        return out;
    }
};

// The labels a list shows in its first column, in order.
QStringList shown(const Recordset& rs)
{
    // One "label|form" string per row, read through the model interface the grid uses.
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.data(rs.index(r, 0)).toString() + u'|' + rs.data(rs.index(r, rs.columnCount() - 1)).toString();
    return out;
}

// The rows of the group list as "id|company|group|form", in id order, as
// World::stored gives the file's.
QStringList listed(const Recordset& rs)
{
    // Reads by field name, so it doesn't depend on the grid's column order. Unlike stored(), a
    // NULL form comes out empty, not "<null>".
    QStringList out;
    // Walks the rows in the recordset's own order, which is by name, so the result is sorted
    // below.
    for (int r = 0; r < rs.count(); ++r)
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(rs.value(r, "GroupID").toString(), rs.value(r, "Company").toString(),
                        rs.value(r, "Group").toString(), rs.value(r, "Form").toString());
    // Sorted by the numeric id in the first field, so 9 comes before 12, matching the order
    // stored() gives.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.section(u'|', 0, 0).toInt() < b.section(u'|', 0, 0).toInt();
    });
    return out;
}

// Keys as a user presses them on the focused control: "<Tab>", "<Backtab>",
// "<Esc>", "<Down>", "<Up>", "<Enter>", "<Backspace>", "Alt+X", or text
// typed.
void press(const QStringList& keys)
{
    // The focus is read again for every key, because a key such as Tab or Alt+A can move it to
    // another widget. Each key goes where the focus is at that moment.
    const auto focus = [] { return QApplication::focusWidget(); };
    // Each entry is one key or one run of text. A space inside an entry is typed, not treated as a
    // separator, so "Grp X" types five characters.
    for (const QString& k : keys) {
        if (k.startsWith(QLatin1String("Alt+"))) {
            // The character after "Alt+" is sent as the key code. That matches Qt::Key only for
            // upper-case letters and digits, so callers write "Alt+S", not "Alt+s".
            QTest::keyClick(focus(), Qt::Key(k.at(4).unicode()), Qt::AltModifier);
        } else if (k.startsWith(QLatin1Char('<'))) {
            // Any bracketed name not listed falls through to Escape. That is how "<Esc>" works,
            // and a misspelt name also becomes Escape.
            const Qt::Key key = k == QLatin1String("<Tab>")         ? Qt::Key_Tab
                                : k == QLatin1String("<Backtab>")   ? Qt::Key_Backtab
                                : k == QLatin1String("<Down>")      ? Qt::Key_Down
                                : k == QLatin1String("<Up>")        ? Qt::Key_Up
                                : k == QLatin1String("<Enter>")     ? Qt::Key_Return
                                : k == QLatin1String("<Backspace>") ? Qt::Key_Backspace
                                                                    : Qt::Key_Escape;
            QTest::keyClick(focus(), key);
        } else {
            // Each character is sent with its upper-cased code and its own text, so a line edit
            // receives the character as typed. A space is sent as Qt::Key_Space, whose code is the
            // same.
            for (const QChar c : k)
                QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }
}

// Ids 2, 3, 5 and 7 leave gaps, so a new group gets 8 (largest plus one), not a gap. The forms G,
// M, C and lower-case m let OK's upper-casing be seen on the new group only.
QList<GroupRow> fourGroups()
{
    // The names sort in id order, so row r of the picker and editor lists is the r-th entry here.
    // Row 2 is group 5 and row 3 is group 7.
    return {{2, "Harbourline", "Leadership", "G"},
            {3, "Meadowbank", "Advisors", "M"},
            {5, "Northwind", "Engineering", "C"},
            {7, "Riverside", "Ward", "m"}};
}

// fourGroups as World::stored gives them.
QStringList fourStored()
{
    // Must be kept in step with fourGroups. Tests build expected results from it by replacing or
    // removing entries, or by appending one new group.
    return {"2|Harbourline|Leadership|G", "3|Meadowbank|Advisors|M", "5|Northwind|Engineering|C", "7|Riverside|Ward|m"};
}

} // namespace

// Each slot paired with a _data slot runs once per data row. Every test builds its own World, so
// each row starts from a fresh data file.
class TestGroups : public QObject {
    Q_OBJECT
private slots:
    // Picker
    void pickSetsTheGroupContext_data();
    void pickSetsTheGroupContext();
    void pickerModes_data();
    void pickerModes();
    void copyModeEnds_data();
    void copyModeEnds();
    void pickerHandOvers_data();
    void pickerHandOvers();
    void emptyListPicksNothing();
    void changeDatabaseFile_data();
    void changeDatabaseFile();
    void unreadableListStillOpens();
    // Group list editing
    void newGroupIds_data();
    void newGroupIds();
    void numbersAreNeverHandedOutAgain_data();
    void numbersAreNeverHandedOutAgain();
    void okNormalisesTheNewGroupOnly_data();
    void okNormalisesTheNewGroupOnly();
    void leavingTheNewRowStoresIt();
    void restoreGivesUpAnUnstoredRow();
    void editsWriteByKey();
    void escapeDropsTheRowBeingTyped_data();
    void escapeDropsTheRowBeingTyped();
    void aChangedRowIsStoredWhole_data();
    void aChangedRowIsStoredWhole();
    void aRowTheFileRefusesStaysAsTyped_data();
    void aRowTheFileRefusesStaysAsTyped();
    void closingKeepsATypedNewGroup_data();
    void closingKeepsATypedNewGroup();
    void tabOutOfTheNewRowGoesToSave_data();
    void tabOutOfTheNewRowGoesToSave();
    void aNewGroupTheFileRefusesStaysAsTyped_data();
    void aNewGroupTheFileRefusesStaysAsTyped();
    void deleteGroup();
    void deleteTheClickedGroup_data();
    void deleteTheClickedGroup();
    void addGroupHandOvers_data();
    void addGroupHandOvers();
    // Find dialogs
    void findGroup_data();
    void findGroup();
    void findAfterAMiss();
    void findCancelAndClear();
    void findPerson();
    void findInAListReadByKey_data();
    void findInAListReadByKey();
    void findDialogs_data();
    void findDialogs();
    // The whole road
    void fromAnEmptyFileToDataEntry();
};

// --- Picker ---

void TestGroups::pickSetsTheGroupContext_data()
{
    QTest::addColumn<QVariant>("form");
    QTest::addColumn<bool>("formMPeople");
    QTest::addColumn<bool>("thirdFormGroup");
    // Only an exact upper-case M or G is special when a group is picked. M sets formMPeople and
    // clears thirdFormGroup; G clears both. Every other value, including lower-case letters, an
    // empty form and NULL, sets both.
    QTest::newRow("M") << QVariant("M") << true << false;
    QTest::newRow("G") << QVariant("G") << false << false;
    QTest::newRow("C") << QVariant("C") << true << true;
    QTest::newRow("empty") << QVariant("") << true << true;
    QTest::newRow("no value") << QVariant() << true << true;
    QTest::newRow("m") << QVariant("m") << true << true;
    QTest::newRow("g") << QVariant("g") << true << true;
}

void TestGroups::pickSetsTheGroupContext()
{
    QFETCH(QVariant, form);
    QFETCH(bool, formMPeople);
    QFETCH(bool, thirdFormGroup);
    // Id 40000 is beyond 16 bits, and the company has an '&', to show both reach the globals
    // unchanged. The other group makes the list hold more than one row.
    World w({{2, "First Co", "One", "G"}, {40000, "Acme & Sons", "Sales", form}});
    // Batch counts are set to non-zero values to see OK reset them.
    Global::scan.gBatchCount = 7;
    Global::scan.gBatchTotal = 9;
    // Both flags start as the opposite of the expected result, so a pick that leaves them alone
    // fails the checks below.
    Global::group.gFormMPeople = !formMPeople;
    Global::group.gThirdFormGroup = !thirdFormGroup;
    Global::defaults.gSoundOn = 1;

    frmChooseGroup* p = w.showPicker();
    QVERIFY(p);
    // The row is found by GroupID, not by position, so the pick doesn't depend on how the names
    // sort.
    p->adoCompanyGroup.setCurrentRow(p->adoCompanyGroup.findRow(QStringLiteral("GroupID"), 40000));
    // SSCommand2 is the picker's OK, as pickerHandOvers_data names it.
    p->SSCommand2_Click();

    QCOMPARE(Global::group.gGroupId, 40000);
    QCOMPARE(Global::group.gCompany, QStringLiteral("Acme & Sons"));
    QCOMPARE(Global::group.gGroupName, QStringLiteral("Sales"));
    QCOMPARE(Global::group.gFormMPeople, formMPeople);
    QCOMPARE(Global::group.gThirdFormGroup, thirdFormGroup);
    // Picking a group resets both batch counters to zero.
    QCOMPARE(Global::scan.gBatchCount, 0);
    QCOMPARE(Global::scan.gBatchTotal, 0);
    QCOMPARE(w.env.ui->beeps, 1);
    QVERIFY(!w.picker());
    // The picker's own showing comes first, then OK asks for data entry; OK also unloaded the
    // picker.
    QCOMPARE(w.requested(), (QStringList{"frmChooseGroup", "frmDataEntry"}));
}

void TestGroups::pickerModes_data()
{
    QTest::addColumn<bool>("copyMode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("gridCaption");
    // The normal captions don't use the names at all; the copy captions put the first and last
    // name in, with a space between.
    QTest::newRow("normal") << false << "Ann" << "Lee" << "Pick a Group" << "Pick a Group:";
    QTest::newRow("copy") << true << "Ann" << "Lee" << "What Will be Ann Lee's New Group?"
                          << "Pick the Group to Copy Ann Lee Into:";
    // An empty first name still leaves its space, so the caption has two spaces before the last
    // name.
    QTest::newRow("copy, no first name") << true << "" << "Lee" << "What Will be  Lee's New Group?"
                                         << "Pick the Group to Copy  Lee Into:";
}

void TestGroups::pickerModes()
{
    QFETCH(bool, copyMode);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, caption);
    QFETCH(QString, gridCaption);
    World w(fourGroups());
    Global::copy.gCopyPersonMode = copyMode;
    Global::copy.gFirstName = first;
    Global::copy.gLastName = last;

    frmChooseGroup* p = w.showPicker();
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), caption);
    QCOMPARE(p->TDBGridCompanyGroup->caption(), gridCaption);
    // The list is ordered by its label, "Company - Group", and the form is shown as stored,
    // lower-case m included.
    QCOMPARE(shown(p->adoCompanyGroup), (QStringList{"Harbourline - Leadership|G", "Meadowbank - Advisors|M",
                                                      "Northwind - Engineering|C", "Riverside - Ward|m"}));
    QCOMPARE(p->adoCompanyGroup.headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Company/Organization and Group"));
    QCOMPARE(p->adoCompanyGroup.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Form"));
    // The list opens on its first row, and the grid shows it.
    QCOMPARE(p->adoCompanyGroup.currentRow(), 0);
    // The grid's current index follows the recordset's current row.
    QCOMPARE(p->TDBGridCompanyGroup->view()->currentIndex().row(), 0);

    // Only enabled buttons are collected, and their texts are sorted, so the order of children and
    // the layout don't matter.
    QStringList enabled;
    for (QPushButton* b : p->findChildren<QPushButton*>())
        if (b->isEnabled())
            enabled << b->text();
    enabled.sort();
    QStringList expected{"&Cancel", "&Find Group", "&OK"};
    // In copy mode the four list-changing buttons are disabled, leaving only Cancel, Find Group
    // and OK.
    if (!copyMode)
        expected << "Add/Delete/Modify &Groups" << "Change &Database File"
                 << "&Move/Copy Selected Group to Another File" << "Mo&ve/Copy People to Another Group";
    expected.sort();
    QCOMPARE(enabled, expected);
}

void TestGroups::copyModeEnds_data()
{
    // Every way out but OK ends copy mode. OK keeps it, because data entry needs it to copy the
    // person.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("copyModeAfter");
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("OK keeps it for data entry") << "ok" << true;
}

void TestGroups::copyModeEnds()
{
    QFETCH(QString, how);
    QFETCH(bool, copyModeAfter);
    World w(fourGroups());
    Global::copy.gCopyPersonMode = true;
    Global::copy.gLastName = QStringLiteral("Lee");
    // 99 is not the id of any group, so a change to the group id shows that a pick happened.
    Global::group.gGroupId = 99;
    frmChooseGroup* p = w.showPicker();
    // Row 2 in the name order is group 5, which OK must set.
    p->adoCompanyGroup.setCurrentRow(2);
    if (how == "cancel")
        p->SSCommand3_Click();
    else if (how == "close")
        p->close();
    else if (how == "escape")
        QTest::keyClick(p, Qt::Key_Escape);
    else
        p->SSCommand2_Click();

    QVERIFY(!w.picker());
    QCOMPARE(Global::copy.gCopyPersonMode, copyModeAfter);
    QCOMPARE(Global::group.gGroupId, copyModeAfter ? 5 : 99);
    // When nothing follows, the last request is the picker's own showing.
    QCOMPARE(w.requested().last(), QString(copyModeAfter ? "frmDataEntry" : "frmChooseGroup"));
    QCOMPARE(w.env.ui->beeps, 0); // sound off

    // The next picker opens in the mode that is left.
    frmChooseGroup* next = w.showPicker();
    // Change Database File is enabled only outside copy mode, so it shows which mode the next
    // picker opened in.
    QCOMPARE(next->cmdChangeDatabase->isEnabled(), !copyModeAfter);
}

void TestGroups::pickerHandOvers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("pickerStays");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("groupId");
    // For each button: the window it asks for, whether the picker stays, how many beeps, and the
    // group id afterwards. Only OK and Move/Copy Selected Group set id 5, from row 2.
    QTest::newRow("OK") << "SSCommand2" << "frmDataEntry" << false << 1 << 5;
    QTest::newRow("Cancel") << "SSCommand3" << "" << false << 0 << 99;
    // Find Group leaves the picker open under the find dialog.
    QTest::newRow("Find Group") << "cmdFind" << "frmFindGroup" << true << 0 << 99;
    QTest::newRow("Add/Delete/Modify Groups") << "SSCommand1" << "frmAddGroup" << false << 1 << 99;
    // A chooser that returns nothing makes Change Database File act as cancelled, so the picker is
    // shown afresh on the same file.
    QTest::newRow("Change Database File") << "cmdChangeDatabase" << "frmChooseGroup" << false << 0 << 99;
    QTest::newRow("Move/Copy Selected Group") << "cmdCopyGroup" << "frmCopyGroup" << false << 0 << 5;
    QTest::newRow("Move/Copy People") << "cmdMoveCopy" << "frmGroupChange" << false << 1 << 99;
}

void TestGroups::pickerHandOvers()
{
    QFETCH(QString, button);
    QFETCH(QString, next);
    QFETCH(bool, pickerStays);
    QFETCH(int, beeps);
    QFETCH(int, groupId);
    World w(fourGroups());
    // The chooser is replaced so no real file dialog opens. Returning no file is the user
    // cancelling.
    LinkedTables::setFileChooser([](const QString&, const QString&) { return std::optional<QString>(); });
    Global::defaults.gSoundOn = 1;
    // The fields are set in order: id, company, group name, then both form flags true, so the
    // later checks can see which fields a button changed.
    Global::group = {99, "Old Co", "Old Group", true, true};
    frmChooseGroup* p = w.showPicker();
    p->adoCompanyGroup.setCurrentRow(2);
    // The picker's own showing is cleared, so only the click's requests are compared.
    w.nav().clearRequests();

    // Buttons are found by object name. The QVERIFY stops the test with a clear failure if a
    // button is renamed.
    QPushButton* b = p->findChild<QPushButton*>(button);
    QVERIFY(b);
    b->click();

    QCOMPARE(w.requested(), next.isEmpty() ? QStringList() : QStringList{next});
    QCOMPARE(w.env.ui->beeps, beeps);
    QCOMPARE(Global::group.gGroupId, groupId);
    if (button == "cmdCopyGroup") {
        // Only the group number changes.
        QCOMPARE(Global::group.gCompany, QStringLiteral("Old Co"));
        QCOMPARE(Global::group.gGroupName, QStringLiteral("Old Group"));
        QVERIFY(Global::group.gFormMPeople && Global::group.gThirdFormGroup);
    }
    if (pickerStays) {
        QCOMPARE(w.picker(), p);
        QVERIFY(p->isVisible());
    } else if (next == "frmChooseGroup") {
        // The picker is unloaded and a new one loaded, so the pointer differs.
        QVERIFY(w.picker() && w.picker() != p); // a fresh picker
    } else {
        QVERIFY(!w.picker());
    }
}

void TestGroups::emptyListPicksNothing()
{
    World w;
    Global::group.gGroupId = 99;
    frmChooseGroup* p = w.showPicker();
    // An empty list has no current row, which is -1.
    QCOMPARE(p->adoCompanyGroup.currentRow(), -1);
    w.nav().clearRequests();
    // Neither OK nor Move/Copy Selected Group acts without a current row. The picker stays,
    // nothing is requested, the id stays 99 and no message is shown.
    p->SSCommand2_Click();
    p->cmdCopyGroup_Click();
    QCOMPARE(w.picker(), p);
    QVERIFY(w.requested().isEmpty());
    QCOMPARE(Global::group.gGroupId, 99);
    QVERIFY(w.env.ui->boxes.isEmpty());

    // Finding in an empty list ends in the no-match message.
    p->cmdFind_Click();
    // The find dialog is looked up by name after cmdFind_Click shows it.
    frmFind3* f = w.find(QStringLiteral("frmFindGroup"));
    f->SSCommand1_Click();
    // texts() holds the text of each message shown so far, in order.
    QCOMPARE(w.env.ui->texts(), QStringList{"No Records Found!"});
    // After a miss the find dialog stays loaded, so the user can change the text.
    QCOMPARE(w.find(QStringLiteral("frmFindGroup")), f);
}

void TestGroups::changeDatabaseFile_data()
{
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QStringList>("listed");
    // Choosing the other file lists its one group. Cancelling lists the four groups again from the
    // same file.
    QTest::newRow("another file") << true << QStringList{"Other Co - Team|M"};
    QTest::newRow("cancelled") << false << QStringList{"Harbourline - Leadership|G", "Meadowbank - Advisors|M",
                                                        "Northwind - Engineering|C", "Riverside - Ward|m"};
}

void TestGroups::changeDatabaseFile()
{
    QFETCH(bool, choose);
    QFETCH(QStringList, listed);
    World w(fourGroups());
    // Made with makeFile, not with a second World, so only the chooser's answer makes it current.
    const QString other = w.makeFile(QStringLiteral("Other.mdb"), {{4, "Other Co", "Team", "M"}});
    bool pickerHiddenDuringDialog = false;
    // The chooser records whether the picker was hidden while it ran. It captures w, choose and
    // other by reference, which is valid only during this test; World's destructor resets it.
    LinkedTables::setFileChooser([&](const QString&, const QString&) -> std::optional<QString> {
        pickerHiddenDuringDialog = w.picker() && !w.picker()->isVisible();
        return choose ? std::optional<QString>(other) : std::nullopt;
    });
    frmChooseGroup* p = w.showPicker();
    p->cmdChangeDatabase_Click();

    QVERIFY(pickerHiddenDuringDialog);
    // A message naming the new file's path is shown only when a file was chosen.
    QCOMPARE(w.env.ui->texts(), choose ? QStringList{QStringLiteral("You are now using ") + other} : QStringList());
    frmChooseGroup* fresh = w.picker();
    // Either way the old picker is replaced by a new, visible one showing the current file's
    // groups.
    QVERIFY(fresh && fresh != p);
    QVERIFY(fresh->isVisible());
    QCOMPARE(shown(fresh->adoCompanyGroup), listed);
}

void TestGroups::unreadableListStillOpens()
{
    World w(fourGroups());
    // Removing the file after its links are written leaves the current data file unreadable.
    QVERIFY(QFile::remove(w.file));
    frmChooseGroup* p = w.showPicker();
    // The picker still opens, with an empty list and one message that starts with the fixed prefix
    // followed by the reason.
    QVERIFY(p && p->isVisible());
    QCOMPARE(p->adoCompanyGroup.count(), 0);
    QCOMPARE(w.env.ui->boxes.size(), 1);
    QVERIFY(w.env.ui->boxes[0].text.startsWith(QStringLiteral("The groups could not be read: ")));
    // Another data file can still be chosen.
    QVERIFY(p->cmdChangeDatabase->isEnabled());
    // Group list editing can't work without its list: it says so and closes.
    w.env.ui->boxes.clear();
    // The group editor gives one message and unloads while being shown, so showAddGroup returns
    // null.
    QVERIFY(!w.showAddGroup());
    QCOMPARE(w.env.ui->boxes.size(), 1);
    QVERIFY(!QFile::exists(w.file)); // nothing made in its place
}

// --- Group list editing ---

void TestGroups::newGroupIds_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("next");
    // A new id is one more than the largest id present, and never below 2, so an empty file and a
    // file holding only id 1 both give 2.
    QTest::newRow("empty file") << QList<int>{} << 2;
    QTest::newRow("only id 1") << QList<int>{1} << 2;
    QTest::newRow("largest plus one") << QList<int>{2, 3, 4} << 5;
    // The gap 3 to 8 is not used: with 2 and 9 present the next id is 10.
    QTest::newRow("gaps are not reused") << QList<int>{2, 9} << 10;
    QTest::newRow("beyond 16 bits") << QList<int>{32767} << 32768;
    // The largest id is found whatever order the groups are listed in: 12 and 3 give 13.
    QTest::newRow("order of the list does not matter") << QList<int>{12, 3} << 13;
}

void TestGroups::newGroupIds()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, next);
    QList<GroupRow> rows;
    // Each group gets its own company name, so the list's name order differs from id order in some
    // rows.
    for (int id : ids)
        rows << GroupRow{id, QStringLiteral("Co %1").arg(id), "G", "G"};
    World w(rows);
    // The default form is what Add puts into the new row's Form field.
    Global::defaults.gDefaultForm = QStringLiteral("C");
    frmAddGroup* a = w.showAddGroup();
    QVERIFY(a);
    // Before Add the window is browsing, and its main button reads "&OK".
    QVERIFY(!a->adding());
    QCOMPARE(a->SSCommand2->text(), QStringLiteral("&OK"));

    // SSCommand6 is Add. The new row goes last and becomes current, with empty company and group
    // fields.
    a->SSCommand6_Click();
    const Recordset& rs = a->adoGroups;
    QCOMPARE(rs.count(), ids.size() + 1);
    QCOMPARE(rs.currentRow(), rs.count() - 1);
    QCOMPARE(rs.field("GroupID").toInt(), next);
    QCOMPARE(rs.field("Form").toString(), QStringLiteral("C"));
    QCOMPARE(rs.field("Company").toString(), QString());
    QCOMPARE(rs.field("Group").toString(), QString());
    // The adding state.
    QVERIFY(a->adding());
    QCOMPARE(a->SSCommand2->text(), QStringLiteral("&Save"));
    // While adding, Move/Copy People, Delete, Print This List and Add are disabled; Restore and
    // Save stay enabled.
    for (QPushButton* b : {a->SSCommand1, a->SSCommand3, a->SSCommand5, a->SSCommand6})
        QVERIFY(!b->isEnabled());
    QVERIFY(a->SSCommand4->isEnabled() && a->SSCommand2->isEnabled());
    // Not in the file until it is stored.
    QCOMPARE(w.stored().size(), ids.size());
}

void TestGroups::numbersAreNeverHandedOutAgain_data()
{
    // Existing comment aside: 0 means no group is deleted before Add.
    QTest::addColumn<int>("deleted");            // deleted in this window before Add (0: none)
    QTest::addColumn<QStringList>("statements"); // run on the file before the window opens
    QTest::addColumn<int>("next");
    // The next id is one above the largest of three sources. Deleting group 7 still gives 8.
    QTest::newRow("the highest group deleted") << 7 << QStringList{} << 8;
    // A person naming a group that no longer exists (12) gives 13.
    QTest::newRow("people naming a group that is gone")
        << 0 << QStringList{"INSERT INTO MBTI (GroupID, LAST_NAME) VALUES (12, 'Lost')"} << 13;
    // The file's GroupNumbers table can raise the next id (20 gives 21) but can't lower it: 4
    // against the groups' 7 still gives 8.
    QTest::newRow("the highest number the file keeps")
        << 0 << QStringList{"CREATE TABLE GroupNumbers (HighestUsed INTEGER NOT NULL)",
                            "INSERT INTO GroupNumbers VALUES (20)"}
        << 21;
    QTest::newRow("a kept number below the groups'")
        << 0 << QStringList{"CREATE TABLE GroupNumbers (HighestUsed INTEGER NOT NULL)",
                            "INSERT INTO GroupNumbers VALUES (4)"}
        << 8;
    // The Groups table is replaced by one with text columns. The insert fills its six columns by
    // position, and ids '9' and '12' are compared as numbers, giving 13.
    QTest::newRow("numbers held as text (a CSV import): compared as numbers")
        << 0 << QStringList{"DROP TABLE Groups",
                            "CREATE TABLE Groups (GroupID TEXT, Company TEXT, \"Group\" TEXT, PrintGroup TEXT, Form TEXT, "
                            "PrintMe TEXT)",
                            "INSERT INTO Groups VALUES ('9', 'Acme', 'Sales', '0', 'G', '0'), "
                            "('12', 'Bolt', 'Ops', '0', 'G', '0')"}
        << 13;
}

void TestGroups::numbersAreNeverHandedOutAgain()
{
    QFETCH(int, deleted);
    QFETCH(QStringList, statements);
    QFETCH(int, next);
    World w(fourGroups());
    Global::defaults.gDefaultForm = QStringLiteral("M");
    // The statements run before the window opens, so the window reads their effect when it loads
    // its list.
    for (const QString& sql : statements)
        w.exec(sql);
    frmAddGroup* a = w.showAddGroup();
    QVERIFY(a);
    Recordset& rs = a->adoGroups;
    // A delete is stored at once: the file holds three groups before Add is pressed.
    if (deleted) {
        rs.setCurrentRow(rs.findRow("GroupID", deleted));
        a->SSCommand3_Click();
        QCOMPARE(w.stored().size(), 3);
    }
    a->SSCommand6_Click();
    QCOMPARE(rs.field("GroupID").toInt(), next);
    // Columns 0 and 1 are Company and Group, the header order editsWriteByKey checks.
    QVERIFY(rs.setData(rs.index(rs.currentRow(), 0), QStringLiteral("New Client")));
    QVERIFY(rs.setData(rs.index(rs.currentRow(), 1), QStringLiteral("Team N")));
    // Save stores the new group without any message, with the default form M.
    a->SSCommand2_Click();
    QCOMPARE(w.env.ui->texts(), QStringList());
    QCOMPARE(w.stored().constLast(), QStringLiteral("%1|New Client|Team N|M").arg(next));
    // The file keeps the number for the next copy of the program, and stays
    // a plain SQLite file.
    QCOMPARE(DataFixture::scalar(w.file, "SELECT MAX(HighestUsed) FROM GroupNumbers"), QString::number(next));
    // SQLite answers "ok" for a file with no damage.
    QCOMPARE(DataFixture::scalar(w.file, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

void TestGroups::okNormalisesTheNewGroupOnly_data()
{
    QTest::addColumn<QString>("defaultForm");
    // Existing comment aside: a null QString means the Form field is not touched. "" is a
    // different case, the field emptied.
    QTest::addColumn<QString>("typed"); // null: left as Add made it
    QTest::addColumn<QString>("stored");
    QTest::newRow("default form kept") << "C" << QString() << "C";
    // OK upper-cases the new group's form, and not just M and G: "x" becomes "X".
    QTest::newRow("lower-case m") << "C" << "m" << "M";
    QTest::newRow("lower-case g") << "G" << "g" << "G";
    // An emptied form gets the default form, which is upper-cased too: a default of "c" is stored
    // as "C".
    QTest::newRow("emptied: the default form") << "C" << "" << "C";
    QTest::newRow("emptied, lower-case default") << "c" << "" << "C";
    QTest::newRow("another letter") << "G" << "x" << "X";
}

void TestGroups::okNormalisesTheNewGroupOnly()
{
    QFETCH(QString, defaultForm);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The existing groups hold a lower-case m and an empty form. OK must leave both as they are.
    World w({{2, "Old", "Lower", "m"}, {3, "Older", "Empty", ""}});
    Global::defaults.gDefaultForm = defaultForm;
    Global::defaults.gSoundOn = 1;
    frmAddGroup* a = w.showAddGroup();
    a->SSCommand6_Click();
    Recordset& rs = a->adoGroups;
    const int row = rs.currentRow();
    QVERIFY(rs.setData(rs.index(row, 0), QStringLiteral("New Co")));
    QVERIFY(rs.setData(rs.index(row, 1), QStringLiteral("New Group")));
    // isNull tells "left alone" apart from "emptied", because "" is an empty but not a null
    // QString.
    if (!typed.isNull())
        QVERIFY(rs.setData(rs.index(row, 2), typed));
    // Requests from opening the editor are cleared, so the picker that OK asks for is the only
    // request left.
    w.nav().clearRequests();
    a->SSCommand2_Click();

    // The groups that were there keep their letters as typed.
    QCOMPARE(w.stored(), (QStringList{"2|Old|Lower|m", "3|Older|Empty|", "4|New Co|New Group|" + stored}));
    // OK beeps once and unloads the editor, and the picker is asked for next.
    QCOMPARE(w.env.ui->beeps, 1);
    QVERIFY(!w.addGroup());
    QCOMPARE(w.requested(), QStringList{"frmChooseGroup"});
    // The picker lists it among the others by name.
    QCOMPARE(shown(w.picker()->adoCompanyGroup),
             (QStringList{"New Co - New Group|" + stored, "Old - Lower|m", "Older - Empty|"}));
}

void TestGroups::leavingTheNewRowStoresIt()
{
    World w(fourGroups());
    Global::defaults.gDefaultForm = QStringLiteral("G");
    frmAddGroup* a = w.showAddGroup();
    // With groups 2, 3, 5 and 7 present, Add gives id 8 and the default form G.
    a->SSCommand6_Click();
    Recordset& rs = a->adoGroups;
    const int row = rs.currentRow();
    QVERIFY(rs.setData(rs.index(row, 0), QStringLiteral("Acme")));
    // The group field is left empty and the form is typed in lower case, to see both stored as
    // typed.
    QVERIFY(rs.setData(rs.index(row, 2), QStringLiteral("m")));
    QCOMPARE(w.stored().size(), 4);

    // Moving to another row stores the group as typed.
    a->TDBGridGroups->view()->setCurrentIndex(rs.index(0, 0));
    QCOMPARE(rs.currentRow(), 0);
    // Stored exactly as typed: the form stays lower-case and the group stays empty.
    QCOMPARE(w.stored().last(), QStringLiteral("8|Acme||m"));
    // Once stored, the window no longer holds an unstored row.
    QCOMPARE(a->unstoredRow(), -1);

    // Restore keeps it, and ends the adding state.
    a->SSCommand4_Click();
    QCOMPARE(w.stored().size(), 5);
    QCOMPARE(rs.count(), 5);
    QVERIFY(!a->adding());
    for (QPushButton* b : a->findChildren<QPushButton*>())
        QVERIFY(b->isEnabled());

    // OK upper-cases the letter of the group added here, and of no other.
    a->SSCommand2_Click();
    QCOMPARE(w.stored(), (QStringList{"2|Harbourline|Leadership|G", "3|Meadowbank|Advisors|M",
                                      "5|Northwind|Engineering|C", "7|Riverside|Ward|m", "8|Acme||M"}));
}

void TestGroups::restoreGivesUpAnUnstoredRow()
{
    World w(fourGroups());
    const QStringList before = w.stored();
    frmAddGroup* a = w.showAddGroup();
    // Row 2 is made current first, to show that Add and Restore don't touch that row.
    a->adoGroups.setCurrentRow(2);
    a->SSCommand6_Click();
    Recordset& rs = a->adoGroups;
    QVERIFY(rs.setData(rs.index(rs.currentRow(), 0), QStringLiteral("Never Stored")));
    // Restore drops the new row, which was never in the file, and leaves four rows.
    a->SSCommand4_Click();

    QCOMPARE(w.stored(), before);
    QCOMPARE(rs.count(), 4);
    QCOMPARE(a->unstoredRow(), -1);
    QVERIFY(!a->adding());
    // The window is back to browsing: the main button reads "&OK" again and every button is
    // enabled.
    QCOMPARE(a->SSCommand2->text(), QStringLiteral("&OK"));
    for (QPushButton* b : a->findChildren<QPushButton*>())
        QVERIFY(b->isEnabled());
    // OK now changes nothing: no group was added.
    a->SSCommand2_Click();
    QCOMPARE(w.stored(), before);
}

void TestGroups::editsWriteByKey()
{
    World w(fourGroups());
    frmAddGroup* a = w.showAddGroup();
    Recordset& rs = a->adoGroups;
    // The editor's grid has exactly these columns in this order; other tests use 0, 1 and 2 by
    // position.
    QCOMPARE(rs.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Company"));
    QCOMPARE(rs.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Group"));
    QCOMPARE(rs.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Form"));
    QCOMPARE(a->TDBGridGroups->caption(), QStringLiteral("Available Groups"));

    // Typed into the grid: held while the row is current, then stored in
    // that group's row only.
    QTableView* view = a->TDBGridGroups->view();
    // Row 1 is group 3 in the name order.
    view->setCurrentIndex(rs.index(1, 1));
    view->edit(rs.index(1, 1));
    // The cell editor is the line edit the view placed on that cell. QVERIFY stops the test if
    // none is open.
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(rs.index(1, 1)));
    QVERIFY(editor);
    // Text that looks like SQL must be stored as plain data.
    editor->setText(QStringLiteral("Tutors; DROP TABLE Groups"));
    // The commit puts the text into the recordset only; the file is unchanged until the row is
    // left.
    a->TDBGridGroups->commitEdit();
    QCOMPARE(w.stored(), fourStored());
    // Moving to row 0 stores row 1. Only group 3's row changes, the file keeps four groups, and no
    // message is shown.
    view->setCurrentIndex(rs.index(0, 1));
    QCOMPARE(w.stored()[1], QStringLiteral("3|Meadowbank|Tutors; DROP TABLE Groups|M"));
    QCOMPARE(w.stored().size(), 4);
    QVERIFY(w.env.ui->boxes.isEmpty());
}

namespace {

// Group 5's company and group name typed with Tab between them; the row
// is held until it is finished.
frmAddGroup* typeIntoGroup5(World& w)
{
    // Key events go to the focused widget, so the window must be active. A null result on timeout
    // lets callers stop with QVERIFY.
    frmAddGroup* a = w.showAddGroup();
    a->activateWindow();
    if (!QTest::qWaitForWindowActive(a))
        return nullptr;
    QTableView* view = a->TDBGridGroups->view();
    // Row 2 is group 5. The view gets focus, so typing starts an edit in its company cell.
    view->setCurrentIndex(a->adoGroups.index(2, 0));
    view->setFocus(Qt::TabFocusReason);
    // Tab commits each cell and moves to the next. After the last Tab the row is still current and
    // not yet stored.
    press({"Changed", "<Tab>", "Grp X", "<Tab>"});
    return a;
}

// A click on the record selector of a row of the groups grid.
void clickSelector(frmAddGroup* a, int row)
{
    // The record selectors are the grid's vertical header.
    QHeaderView* h = a->TDBGridGroups->view()->verticalHeader();
    // sectionViewportPosition gives the top of the row's section, so adding half its height aims
    // at the middle of the row.
    const int y = h->sectionViewportPosition(row) + h->sectionSize(row) / 2;
    // The click goes to the header's viewport, the widget that receives mouse events for its
    // sections.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->width() / 2, y));
}

// How the user finishes the row: keys, a click on the first row (in a
// cell, or on its record selector), the close box, or the window unloaded
// by the program.
void finishRow(World& w, frmAddGroup* a, const QString& finish)
{
    // "click" hits the centre of the first row's group cell. Anything not named here is taken as
    // one key for press, such as "<Down>" or "Alt+O".
    QTableView* view = a->TDBGridGroups->view();
    // Because the last branch passes finish as a single key, a string like "<Tab> <Enter>" can't
    // be used here; aNewGroupTheFileRefusesStaysAsTyped splits it itself.
    if (finish == QLatin1String("click"))
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(a->adoGroups.index(0, 1)).center());
    else if (finish == QLatin1String("selector"))
        clickSelector(a, 0);
    else if (finish == QLatin1String("close box"))
        a->close();
    else if (finish == QLatin1String("unload"))
        w.nav().unload(a);
    else
        press({finish});
}

} // namespace

void TestGroups::aChangedRowIsStoredWhole_data()
{
    QTest::addColumn<QString>("finish");
    QTest::addColumn<bool>("stored");
    // Every way of leaving the row stores it, including actions that close or leave the window.
    // Only Restore and Escape give up the typed values.
    QTest::newRow("another row, Down") << "<Down>" << true;
    QTest::newRow("another row, clicked") << "click" << true;
    QTest::newRow("another row, its record selector clicked") << "selector" << true;
    // Alt+A is Add, Alt+P Print This List, Alt+M Move/Copy People and Alt+O OK, pressed by their
    // access keys while the cell has focus.
    QTest::newRow("Add") << "Alt+A" << true;
    QTest::newRow("Print This List") << "Alt+P" << true;
    QTest::newRow("Move/Copy People") << "Alt+M" << true;
    QTest::newRow("OK") << "Alt+O" << true;
    QTest::newRow("close box") << "close box" << true;
    QTest::newRow("unloaded") << "unload" << true;
    QTest::newRow("Restore") << "Alt+R" << false;
    QTest::newRow("Escape") << "<Esc>" << false;
}

void TestGroups::aChangedRowIsStoredWhole()
{
    QFETCH(QString, finish);
    QFETCH(bool, stored);
    World w(fourGroups());
    frmAddGroup* a = typeIntoGroup5(w);
    QVERIFY(a);
    // Shown as typed; nothing stored yet.
    QCOMPARE(a->adoGroups.value(2, "Company").toString(), QStringLiteral("Changed"));
    QCOMPARE(a->adoGroups.value(2, "Group").toString(), QStringLiteral("Grp X"));
    QCOMPARE(w.stored(), fourStored());

    finishRow(w, a, finish);
    QStringList expected = fourStored();
    if (stored)
        expected[2] = QStringLiteral("5|Changed|Grp X|C");
    QCOMPARE(w.stored(), expected);
    // No message about a failed store may appear. Other messages, such as Print's, are allowed.
    for (const QString& t : w.env.ui->texts())
        QVERIFY2(!t.contains(QLatin1String("could not be stored")), qPrintable(t));
    // If the window is still open, group 5 is found by id, because storing may have changed the
    // row order.
    if (w.addGroup()) {
        const int row = a->adoGroups.findRow("GroupID", 5);
        QCOMPARE(a->adoGroups.value(row, "Company").toString(), expected[2].section(u'|', 1, 1));
    }
}

void TestGroups::aRowTheFileRefusesStaysAsTyped_data()
{
    QTest::addColumn<QString>("finish");
    // The same ways of leaving the row, with Delete added, each against a file that refuses every
    // change to a group.
    QTest::newRow("another row, Down") << "<Down>";
    QTest::newRow("another row, clicked") << "click";
    QTest::newRow("another row, its record selector clicked") << "selector";
    QTest::newRow("Add") << "Alt+A";
    QTest::newRow("Delete") << "Alt+D";
    QTest::newRow("OK") << "Alt+O";
    QTest::newRow("close box") << "close box";
}

void TestGroups::aRowTheFileRefusesStaysAsTyped()
{
    QFETCH(QString, finish);
    World w(fourGroups());
    // The trigger aborts any UPDATE on Groups. Its text is carried into the message the user sees.
    w.exec(QStringLiteral("CREATE TRIGGER NoRenames BEFORE UPDATE ON Groups BEGIN SELECT RAISE(ABORT, 'renames are "
                          "locked'); END"));
    frmAddGroup* a = typeIntoGroup5(w);
    QVERIFY(a);
    finishRow(w, a, finish);

    // Told; the window stays on the row, shown as typed, and does nothing
    // else.
    QCOMPARE(w.env.ui->texts().size(), 1);
    QVERIFY(w.env.ui->texts()[0].startsWith(QStringLiteral("The change could not be stored: ")));
    QVERIFY(w.env.ui->texts()[0].contains(QStringLiteral("renames are locked")));
    QCOMPARE(w.addGroup(), a);
    QVERIFY(!a->adding());
    QCOMPARE(a->adoGroups.currentRow(), 2);
    QTableView* view = a->TDBGridGroups->view();
    QCOMPARE(view->currentIndex().row(), 2);
    // The selected rows of the grid, as row numbers.
    const auto selectedRows = [view] {
        QList<int> rows;
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
            rows << i.row();
        return rows;
    };
    // QTRY_COMPARE processes events and retries until the selection is back on row 2 or the wait
    // runs out.
    QTRY_COMPARE(selectedRows(), QList<int>{2});
    QStringList typed = fourStored();
    typed[2] = QStringLiteral("5|Changed|Grp X|C");
    // The list shows the typed values for group 5, while the file keeps the old ones.
    QCOMPARE(listed(a->adoGroups), typed);
    QCOMPARE(w.stored(), fourStored());

    // Escape gives the row up, and the next one closes the window.
    press({"<Esc>"});
    QCOMPARE(listed(a->adoGroups), fourStored());
    press({"<Esc>"});
    QVERIFY(!w.addGroup());
    QCOMPARE(w.env.ui->texts().size(), 1);
    QCOMPARE(w.stored(), fourStored());
}

namespace {

// The window open and active, Add pressed by its access key, and `keys`
// typed into the new group's row from its company cell, which Add opens.
frmAddGroup* addAndType(World& w, const QStringList& keys)
{
    // The window must be active so the access key and the typed text reach it.
    frmAddGroup* a = w.showAddGroup();
    a->activateWindow();
    if (!QTest::qWaitForWindowActive(a))
        return nullptr;
    // Alt+A presses Add, which opens the new row's company cell. The keys that follow are typed
    // into it.
    press(QStringList{"Alt+A"} + keys);
    return a;
}

} // namespace

// However the window is closed, a group being added that has anything in
// it is stored as Save stores it (its form letter in upper case, an empty
// one the default form), and only an untouched one goes unstored; Restore
// gives it up.
void TestGroups::closingKeepsATypedNewGroup_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("finish"); // "close box", "unload" or keys
    QTest::addColumn<QString>("stored"); // the new group as stored; empty: none
    QTest::addColumn<bool>("open");
    const QStringList typed{"Acme", "<Tab>", "Team"};
    // With a default form of G, a typed group closed by the close box is stored as id 8 with form
    // G.
    QTest::newRow("close box") << typed << "close box" << "8|Acme|Team|G" << false;
    QTest::newRow("close box, form typed in lower case")
        << typed + QStringList{"<Tab>", "m"} << "close box" << "8|Acme|Team|M" << false;
    // Backspace in the form cell empties it, and the default G is stored.
    QTest::newRow("close box, form emptied: the default form")
        << typed + QStringList{"<Tab>", "<Backspace>"} << "close box" << "8|Acme|Team|G" << false;
    // A group with only its form typed still counts as typed, and is stored with empty company and
    // group.
    QTest::newRow("close box, only the form typed")
        << QStringList{"<Tab>", "<Tab>", "m"} << "close box" << "8|||M" << false;
    QTest::newRow("close box, nothing typed") << QStringList{} << "close box" << "" << false;
    // Typing a letter and rubbing it out leaves nothing, so nothing is stored.
    QTest::newRow("close box, typed and rubbed out")
        << QStringList{"A", "<Backspace>"} << "close box" << "" << false;
    QTest::newRow("unloaded") << typed << "unload" << "8|Acme|Team|G" << false;
    QTest::newRow("unloaded, nothing typed") << QStringList{} << "unload" << "" << false;
    QTest::newRow("Save") << typed + QStringList{"<Tab>", "m"} << "Alt+S" << "8|Acme|Team|M" << false;
    // Restore drops the typed group and leaves the window open.
    QTest::newRow("Restore") << typed << "Alt+R" << "" << true;
}

void TestGroups::closingKeepsATypedNewGroup()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, finish);
    QFETCH(QString, stored);
    QFETCH(bool, open);
    World w(fourGroups());
    Global::defaults.gDefaultForm = QStringLiteral("G");
    frmAddGroup* a = addAndType(w, keys);
    QVERIFY(a);
    QCOMPARE(w.stored(), fourStored());
    // Requests from showing the editor are cleared, so only those from finishing the row are
    // compared.
    w.nav().clearRequests();
    finishRow(w, a, finish);

    // The << appends to a temporary copy of fourStored.
    QCOMPARE(w.stored(), stored.isEmpty() ? fourStored() : fourStored() << stored);
    QCOMPARE(w.addGroup() != nullptr, open);
    QVERIFY(w.env.ui->texts().isEmpty());
    // Only Save goes on to the picker; the close box shows none.
    QCOMPARE(w.requested(), finish == QLatin1String("Alt+S") ? QStringList{"frmChooseGroup"} : QStringList());
}

// After typing a new group, Tab out of its row goes to Save, the window's
// way on, so that Enter then stores it; Restore gives it up only when the
// user goes there.
void TestGroups::tabOutOfTheNewRowGoesToSave_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("focus"); // the button the keys lead to, that Enter then presses
    QTest::addColumn<QString>("stored"); // the new group as stored; empty: none
    const QStringList typed{"Acme", "<Tab>", "Team"};
    // After typing, Tab out of the last cell lands on Save, so Enter stores the group with the
    // default form G.
    QTest::newRow("Tab out of the last cell") << typed + QStringList{"<Tab>", "<Tab>"} << "SSCommand2"
                                              << "8|Acme|Team|G";
    QTest::newRow("form typed, Tab out") << typed + QStringList{"<Tab>", "m", "<Tab>"} << "SSCommand2"
                                         << "8|Acme|Team|M";
    // Two more Tabs after leaving the grid still end on Save.
    QTest::newRow("Tab out, round through the grid and out again")
        << typed + QStringList{"<Tab>", "<Tab>", "<Tab>", "<Tab>"} << "SSCommand2" << "8|Acme|Team|G";
    // Shift+Tab out of the first cell also lands on Save; the group field stays empty.
    QTest::newRow("Shift+Tab out of the first cell") << QStringList{"Acme", "<Backtab>"} << "SSCommand2"
                                                     << "8|Acme||G";
    // A Shift+Tab after leaving the grid reaches Restore, which Enter presses, so nothing is
    // stored.
    QTest::newRow("Tab out, then back to Restore")
        << typed + QStringList{"<Tab>", "<Tab>", "<Backtab>"} << "SSCommand4" << "";
}

void TestGroups::tabOutOfTheNewRowGoesToSave()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, focus);
    QFETCH(QString, stored);
    World w(fourGroups());
    Global::defaults.gDefaultForm = QStringLiteral("G");
    frmAddGroup* a = addAndType(w, keys);
    QVERIFY(a);
    QVERIFY(QApplication::focusWidget());
    // The focused widget is checked by object name before Enter is pressed.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    w.nav().clearRequests();
    press({"<Enter>"});

    QCOMPARE(w.stored(), stored.isEmpty() ? fourStored() : fourStored() << stored);
    // The window stays open exactly when nothing was stored, that is, after Restore. Only Save
    // asks for the picker.
    QCOMPARE(w.addGroup() != nullptr, stored.isEmpty());
    QCOMPARE(w.requested(), stored.isEmpty() ? QStringList() : QStringList{"frmChooseGroup"});
    QVERIFY(w.env.ui->texts().isEmpty());
}

// A new group the data file refuses (past the file-size limit, on a full
// disk, or a file made read-only) is told with why and what helps, and the
// window stays on it as typed, whichever way stored it, as often as it is
// tried; once the file takes it, Save stores it. A save the limit stopped
// half way (the file larger than the limit) is told as that, never as
// damage: the file is whole with its journal, which the first opening
// without the limit rolls back without a word.
void TestGroups::aNewGroupTheFileRefusesStaysAsTyped_data()
{
    QTest::addColumn<QString>("refusal"); // "size limit" (at the file's size), "size limit below the file",
                                          // "full disk" or "read-only"
    QTest::addColumn<QString>("finish");  // "close box", "click" or "selector" (another row) or keys
    // 4 refusals times 6 ways to finish make 24 rows, each named "refusal, finish".
    for (const char* refusal : {"size limit", "size limit below the file", "full disk", "read-only"})
        for (const char* finish : {"Alt+S", "<Tab> <Enter>", "close box", "<Up>", "click", "selector"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(refusal, finish))) << refusal << finish;
}

void TestGroups::aNewGroupTheFileRefusesStaysAsTyped()
{
    QFETCH(QString, refusal);
    QFETCH(QString, finish);
    World w(fourGroups());
    // Made only for the full-disk rows. It is declared outside the inner block, so the disk stays
    // after the limit and read-only guards end.
    std::optional<FullDisk> disk;
    if (refusal == QLatin1String("full disk")) {
        // The data file on a small disk of its own.
        const QString folder = w.env.path(QStringLiteral("stick"));
        disk.emplace(folder);
        // If the small disk couldn't be mounted, the case is skipped rather than failed.
        if (!disk->isMounted())
            QSKIP("A small disk can be made only by root.");
        // The data file is copied onto the small disk and relinked as current. w.file follows it,
        // so the later checks read the copy.
        QVERIFY(QFile::copy(w.file, folder + QStringLiteral("/Groups.mdb")));
        w.file = folder + QStringLiteral("/Groups.mdb");
        QCOMPARE(Database::writeLinks(w.file), QString());
    }
    Global::defaults.gDefaultForm = QStringLiteral("G");
    // The form is typed in lower case: the list keeps "m" as typed, and a successful Save stores
    // "M".
    frmAddGroup* a = addAndType(w, {"Acme", "<Tab>", "Team", "<Tab>", "m"});
    QVERIFY(a);
    // The file's bytes before any attempt; after both refusals the file must match them.
    const QByteArray before = FileBytes::read(w.file);
    // Finishes the row by one of the three named ways, or by keys split on spaces, so "<Tab>
    // <Enter>" is two keys.
    const auto finishRowAs = [&](const QString& how) {
        if (how == QLatin1String("close box") || how == QLatin1String("click") || how == QLatin1String("selector"))
            finishRow(w, a, how);
        else
            press(how.split(u' '));
    };
    {
        // Held in optionals inside the block, so the size limit and the read-only state end when
        // the block does, before the checks below.
        std::optional<FileSizeLimit> limit;
        std::optional<ReadOnlyFile> readOnly;
        if (refusal == QLatin1String("size limit")) {
            // At the file's size, any growth is refused. In the next branch the limit is the byte
            // offset of the Groups_Name index's root page, pages counting from 1: with root page 5
            // and 4096-byte pages it is 16384, so writes to that page and beyond are refused.
            limit.emplace(rlim_t(QFileInfo(w.file).size()));
        } else if (refusal == QLatin1String("size limit below the file")) {
            // The pages from the groups' index on lie past the limit.
            limit.emplace(rlim_t(DataFixture::scalar(w.file, QStringLiteral("SELECT (rootpage - 1) * "
                                                                            "(SELECT page_size FROM pragma_page_size) "
                                                                            "FROM sqlite_master WHERE name = "
                                                                            "'Groups_Name'"))
                                     .toLongLong()));
        } else if (disk) {
            // fill uses up the rest of the disk.
            QVERIFY(disk->fill());
        } else {
            // On file systems where root can still write through open handles, the case is
            // skipped.
            readOnly.emplace(w.file);
            if (!readOnly->stopsOpenHandles())
                QSKIP("This file system can't make the data file read-only for a process run as root.");
        }
        // The first attempt, by the way this row names.
        finishRowAs(finish);
        // With the limit inside the file, the save must have been stopped half way, leaving a
        // journal. An empty journal would mean the group fit below the limit and the case tests
        // nothing.
        if (refusal == QLatin1String("size limit below the file"))
            QVERIFY2(QFileInfo(w.file + QStringLiteral("-journal")).size() > 0,
                     "no journal left: the group went into pages below the limit");
        // Saved again, the same.
        finishRowAs(finish == QLatin1String("close box") ? finish : QStringLiteral("Alt+S"));
    }

    // Told each time; the window stays on the new group, as typed, still
    // adding.
    const QString why = refusal == QLatin1String("size limit")
        ? QStringLiteral("The data file %1 could not be changed: the file would be larger than this computer allows "
                         "for one file. It is as it was before the change. Start the program again without the limit "
                         "on the size of files (ulimit -f).")
        : refusal == QLatin1String("size limit below the file")
        ? QStringLiteral("The data file %1 was left half written: the system refused a save into it (the file would be "
                         "larger than this computer allows for one file), and refuses to undo it for the same reason. "
                         "Nothing saved in it is lost: its journal %1-journal holds what undoes the unfinished save, "
                         "and the program undoes it when it opens the file without that limit. Keep the journal beside "
                         "the file. Start the program again without the limit on the size of files (ulimit -f).")
        : disk ? QStringLiteral("The data file %1 could not be changed: the disk is full. It is as it was before the "
                                "change. Make room on the disk, then try again.")
               : QStringLiteral("The data file %1 is read-only; changes cannot be saved.");
    // The file path is put into every %1 of the reason, twice in the journal text, and the reason
    // then goes into the one message shown.
    const QString told = QStringLiteral("The new group could not be stored: %1\n\nTo give up the new group, press "
                                        "Restore.")
                             .arg(QString(why).replace(QStringLiteral("%1"), w.file));
    // The same message twice, once for each attempt.
    QCOMPARE(w.env.ui->texts(), QStringList(2, told));
    QCOMPARE(w.addGroup(), a);
    QVERIFY(a->adding());
    // Row 4 is the new fifth row after the four groups. It is still unstored, current and adding.
    QCOMPARE(a->unstoredRow(), 4);
    QCOMPARE(a->adoGroups.currentRow(), 4);
    QTableView* view = a->TDBGridGroups->view();
    const auto selectedRows = [view] {
        QList<int> rows;
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
            rows << i.row();
        return rows;
    };
    QTRY_COMPARE(selectedRows(), QList<int>{4});
    QCOMPARE(view->currentIndex().row(), 4);
    // The list keeps the lower-case "m" as typed.
    QCOMPARE(listed(a->adoGroups), fourStored() << "8|Acme|Team|m");

    // The file is as it was: a save cut short is rolled back by the first
    // opening, without a word.
    if (disk)
        QVERIFY(disk->makeRoom());
    // Opened without the size limit, the file checks Ok. Its bytes match those from before the
    // attempts and no journal is left.
    QCOMPARE(DataFile::check(w.file), DataFile::Check::Ok);
    QCOMPARE(FileBytes::read(w.file), before);
    QVERIFY(!QFileInfo::exists(w.file + QStringLiteral("-journal")));
    QCOMPARE(w.stored(), fourStored());

    // The file takes it now.
    press({"Alt+S"});
    QCOMPARE(w.stored(), fourStored() << "8|Acme|Team|M");
    QVERIFY(!w.addGroup());
    QCOMPARE(w.env.ui->texts().size(), 2);
}

void TestGroups::escapeDropsTheRowBeingTyped_data()
{
    // "add" means Add is clicked. Any other value, including "" in the last row, starts by typing
    // into group 5's company cell.
    QTest::addColumn<QString>("start"); // "add" (Add pressed) or a group's company cell typed into
    QTest::addColumn<QStringList>("keys"); // "<Tab>", "<Backtab>", "<Esc>" or text typed
    QTest::addColumn<bool>("open"); // the window still there afterwards
    QTest::addColumn<QStringList>("stored"); // once the user has then pressed OK
    const QStringList unchanged = fourStored();
    // With Add, one Escape gives up the new row and leaves the window browsing. A second Escape
    // then closes the window.
    QTest::newRow("add, one Escape") << "add" << QStringList{"Abandon AS", "<Esc>"} << true << unchanged;
    QTest::newRow("add, two Escapes") << "add" << QStringList{"Abandon AS", "<Esc>", "<Esc>"} << false << unchanged;
    // After Tab and Shift+Tab back, no cell is open, so one Escape gives up the whole row.
    QTest::newRow("add, after Tab")
        << "add" << QStringList{"Fjord AS", "<Tab>", "Grp X", "<Backtab>", "<Esc>"} << true << unchanged;
    QTest::newRow("add, nothing typed") << "add" << QStringList{"<Esc>"} << true << unchanged;
    QTest::newRow("change, one Escape") << "change" << QStringList{"Changed", "<Esc>"} << true << unchanged;
    QTest::newRow("change, two Escapes") << "change" << QStringList{"Changed", "<Esc>", "<Esc>"} << false << unchanged;
    QTest::newRow("change, after Tab")
        << "change" << QStringList{"Changed", "<Tab>", "Grp X", "<Backtab>", "<Esc>"} << true << unchanged;
    // The first Escape gives up the open cell, the second the rest of the
    // row, the third closes the window.
    QTest::newRow("change, after Tab, cell open")
        << "change" << QStringList{"Changed", "<Tab>", "Grp X", "<Esc>", "<Esc>"} << true << unchanged;
    QTest::newRow("change, after Tab, three Escapes")
        << "change" << QStringList{"Changed", "<Tab>", "Grp X", "<Esc>", "<Esc>", "<Esc>"} << false << unchanged;
    // With nothing being typed, Escape is OK's.
    QTest::newRow("nothing typed") << "" << QStringList{"<Esc>"} << false << unchanged;
}

void TestGroups::escapeDropsTheRowBeingTyped()
{
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    QFETCH(bool, open);
    QFETCH(QStringList, stored);
    World w(fourGroups());
    Global::defaults.gDefaultForm = QStringLiteral("G");
    frmAddGroup* a = w.showAddGroup();
    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a));
    QTableView* view = a->TDBGridGroups->view();
    if (start == QLatin1String("add")) {
        // Add is clicked here, not pressed by its access key.
        a->SSCommand6->click();
    } else {
        // Row 2 is group 5. Focus on the view lets the first text typed open its company cell.
        view->setCurrentIndex(a->adoGroups.index(2, 0));
        view->setFocus(Qt::TabFocusReason);
    }
    press(keys);

    QCOMPARE(w.addGroup() != nullptr, open);
    if (open) {
        // Back to browsing, as Restore leaves it, the rows shown as stored.
        QVERIFY(!a->adding());
        QCOMPARE(a->unstoredRow(), -1);
        QCOMPARE(listed(a->adoGroups), stored);
        // OK stores whatever is left, so the check on the file below shows that the given-up
        // values never reached it.
        a->SSCommand2->click();
    }
    QCOMPARE(w.stored(), stored);
}

void TestGroups::deleteGroup()
{
    World w(fourGroups());
    // Group 3 gets a person. In the name order it is row 1.
    w.addPerson(3);
    frmAddGroup* a = w.showAddGroup();
    Recordset& rs = a->adoGroups;

    // A group with people stays, with the message.
    rs.setCurrentRow(1);
    a->SSCommand3_Click();
    QCOMPARE(w.env.ui->boxes.size(), 1);
    QCOMPARE(w.env.ui->boxes[0].text, kHasMembers);
    QCOMPARE(w.env.ui->boxes[0].title, QStringLiteral("Problem Deleting Group"));
    QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::Critical);
    QCOMPARE(w.env.ui->boxes[0].buttons, Ui::Buttons::Ok);
    QCOMPARE(w.stored().size(), 4);
    QCOMPARE(rs.count(), 4);
    QCOMPARE(rs.currentRow(), 1);

    // An empty group goes at once, without a question.
    rs.setCurrentRow(2);
    a->SSCommand3_Click();
    QCOMPARE(w.env.ui->boxes.size(), 1);
    QCOMPARE(w.stored(), (QStringList{"2|Harbourline|Leadership|G", "3|Meadowbank|Advisors|M", "7|Riverside|Ward|m"}));
    QCOMPARE(rs.count(), 3);
    QCOMPARE(rs.field("GroupID").toInt(), 7);

    // Any other refusal is told as what it is.
    w.exec(QStringLiteral("CREATE TRIGGER Keep BEFORE DELETE ON Groups BEGIN SELECT RAISE(ABORT, 'groups are kept "
                          "here'); END"));
    rs.setCurrentRow(0);
    a->SSCommand3_Click();
    QCOMPARE(w.env.ui->boxes.size(), 2);
    QVERIFY(w.env.ui->boxes[1].text.startsWith(QStringLiteral("The group could not be deleted: ")));
    QVERIFY(w.env.ui->boxes[1].text.contains(QStringLiteral("groups are kept here")));
    QCOMPARE(w.env.ui->boxes[1].title, QStringLiteral("Problem Deleting Group"));
    QCOMPARE(w.stored().size(), 3);
    QCOMPARE(rs.count(), 3);

    // Deleting the last group, then Delete on the empty list does nothing.
    World e({{2, "Only", "One", "G"}});
    frmAddGroup* b = e.showAddGroup();
    // Deleting the only group empties the list. Delete on the empty list then does nothing and
    // shows no message.
    b->SSCommand3_Click();
    QCOMPARE(b->adoGroups.count(), 0);
    b->SSCommand3_Click();
    QVERIFY(e.env.ui->boxes.isEmpty());
    QVERIFY(e.stored().isEmpty());
}

// The group whose record selector was clicked is the one Delete deletes,
// whichever group has people.
void TestGroups::deleteTheClickedGroup_data()
{
    QTest::addColumn<int>("withPeople"); // the group that has people; 0: none
    QTest::addColumn<bool>("deleted");
    // People in another group (2) don't stop group 5 from being deleted. People in group 5 do.
    QTest::newRow("empty groups") << 0 << true;
    QTest::newRow("people in the first group") << 2 << true;
    QTest::newRow("people in the group clicked") << 5 << false;
}

void TestGroups::deleteTheClickedGroup()
{
    QFETCH(int, withPeople);
    QFETCH(bool, deleted);
    World w(fourGroups());
    if (withPeople)
        w.addPerson(withPeople);
    frmAddGroup* a = w.showAddGroup();
    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a));
    // The editor opens on row 0, so the click must move the current row.
    QCOMPARE(a->adoGroups.currentRow(), 0);

    // Clicking row 2's record selector makes group 5 current.
    clickSelector(a, 2);
    QCOMPARE(a->adoGroups.field("GroupID").toInt(), 5);
    // A real mouse click on Delete, as the user gives it.
    QTest::mouseClick(a->SSCommand3, Qt::LeftButton); // Delete

    QStringList expected = fourStored();
    if (deleted) {
        expected.removeAt(2);
        QVERIFY(w.env.ui->texts().isEmpty());
        // The group that took its place is current.
        QCOMPARE(a->adoGroups.field("GroupID").toInt(), 7);
    } else {
        QCOMPARE(w.env.ui->texts(), QStringList{kHasMembers});
        QCOMPARE(a->adoGroups.field("GroupID").toInt(), 5);
    }
    QCOMPARE(w.stored(), expected);
    QCOMPARE(listed(a->adoGroups), expected);
}

void TestGroups::addGroupHandOvers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<int>("beeps");
    // Only OK and Move/Copy People beep. Print This List and Restore leave the window open.
    QTest::newRow("OK") << "SSCommand2" << "frmChooseGroup" << false << 1;
    QTest::newRow("Move/Copy People") << "SSCommand1" << "frmGroupChange" << false << 1;
    QTest::newRow("Print This List") << "SSCommand5" << "frmHowManyPrint" << true << 0;
    QTest::newRow("Restore") << "SSCommand4" << "" << true << 0;
    // An empty button name means the window is closed by its close box.
    QTest::newRow("close box") << "" << "" << false << 0;
}

void TestGroups::addGroupHandOvers()
{
    QFETCH(QString, button);
    QFETCH(QString, next);
    QFETCH(bool, stays);
    QFETCH(int, beeps);
    World w(fourGroups());
    Global::defaults.gSoundOn = 1;
    frmAddGroup* a = w.showAddGroup();
    a->adoGroups.setCurrentRow(2);
    w.nav().clearRequests();
    // close() goes through the window's close event, as the close box does.
    if (button.isEmpty())
        a->close();
    else
        a->findChild<QPushButton*>(button)->click();

    QCOMPARE(w.requested(), next.isEmpty() ? QStringList() : QStringList{next});
    QCOMPARE(w.env.ui->beeps, beeps);
    QCOMPARE(w.addGroup() != nullptr, stays);
    // Print This List sets the two request values and asks for the print dialog. It then shows one
    // message saying the dialog is not available, and leaves the window with its row and all
    // buttons as they were.
    if (button == "SSCommand5") {
        QCOMPARE(Global::request.gChoiceCode, 107);
        QCOMPARE(Global::request.gAudience, 4);
        // The window is as it was: the print dialog is not there yet, and
        // the user is told so.
        QCOMPARE(w.env.ui->boxes.size(), 1);
        QVERIFY(w.env.ui->boxes[0].text.contains(QStringLiteral("not available")));
        QCOMPARE(a->adoGroups.currentRow(), 2);
        for (QPushButton* b : a->findChildren<QPushButton*>())
            QVERIFY(b->isEnabled());
    } else {
        QCOMPARE(Global::request.gChoiceCode, 0);
    }
    // None of these actions adds or removes a group.
    QCOMPARE(w.stored().size(), 4);
}

// --- Find dialogs ---

void TestGroups::findGroup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row"); // -1: not found
    // Find matches the start of the company name, ignoring letter case, and takes the first row in
    // list order: "Baker" stops at row 4 before Bakerson.
    QTest::newRow("whole name") << "Baker" << 4;
    QTest::newRow("longer prefix") << "Bakers" << 5;
    QTest::newRow("letter case does not count") << "bakerS" << 5;
    QTest::newRow("apostrophe") << "O'" << 6;
    // *, ?, % and _ are plain characters. "Sta*" finds nothing, since no company starts with those
    // four characters.
    QTest::newRow("asterisk is itself") << "Star*" << 7;
    QTest::newRow("asterisk matches nothing else") << "Sta*" << -1;
    QTest::newRow("question mark is itself") << "Star?" << -1;
    QTest::newRow("percent and underscore are themselves") << "S_a%" << -1;
    QTest::newRow("bracket") << "[Lab" << 2;
    QTest::newRow("hash") << "#1" << 1;
    // With empty text, the first row with a company is found; row 0's company is empty.
    QTest::newRow("empty text: first row with a company") << "" << 1;
    QTest::newRow("group name only is not searched") << "Dispatch" << -1;
    QTest::newRow("no such company") << "Zed" << -1;
}

namespace {

// In the order the list shows them: by company name.
QList<GroupRow> findGroups()
{
    // Listed in the picker's sort order, so the row numbers in findGroup_data are positions in
    // this list and index it directly.
    return {{2, "", "Nameless", "G"},    {10, "#1 Bakery", "Seven", "G"}, {9, "[Lab] Ltd", "Six", "G"},
            {3, "Adams", "Dispatch", "G"}, {4, "Baker", "One", "G"},        {5, "Bakerson", "Two", "G"},
            {6, "O'Brien", "Three", "G"},  {8, "Star*Co", "Five", "G"},     {7, "StarCo", "Four", "G"}};
}

} // namespace

void TestGroups::findGroup()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    World w(findGroups());
    frmChooseGroup* p = w.showPicker();
    // Row 5 is made current so the test can see Find move the list to row 0.
    p->adoCompanyGroup.setCurrentRow(5);
    p->cmdFind_Click();
    // The caller's list was moved to its first row and handed over.
    QCOMPARE(p->adoCompanyGroup.currentRow(), 0);
    // Both hand-over pointers name the picker's own recordset.
    QCOMPARE(FindHandOver::gFindRecordset.data(), &p->adoCompanyGroup);
    QCOMPARE(FindHandOver::gFindRecordsetCopy.data(), &p->adoCompanyGroup);
    frmFind3* f = w.find(QStringLiteral("frmFindGroup"));
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->txtField1->text(), QString());
    f->txtField1->setText(text);
    // SSCommand1 is the find dialog's OK.
    f->SSCommand1->click();

    if (row >= 0) {
        QVERIFY(w.env.ui->boxes.isEmpty());
        // A match unloads the dialog and moves both the list and the grid to the row found.
        QVERIFY(FindHandOver::gFindFound);
        QVERIFY(!w.find(QStringLiteral("frmFindGroup")));
        QCOMPARE(p->adoCompanyGroup.currentRow(), row);
        QCOMPARE(p->TDBGridCompanyGroup->view()->currentIndex().row(), row);
        // OK picks the group found.
        p->SSCommand2_Click();
        // OK then picks the group found, whose id is taken from findGroups by position.
        QCOMPARE(Global::group.gGroupId, findGroups()[row].id);
    } else {
        QCOMPARE(w.env.ui->boxes.size(), 1);
        QCOMPARE(w.env.ui->boxes[0].text, QStringLiteral("No Records Found!"));
        QCOMPARE(w.env.ui->boxes[0].title, QStringLiteral("Search Problem!"));
        QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::Critical);
        // A miss shows one critical box, keeps the dialog and its text, and leaves the list on row
        // 0.
        QVERIFY(!FindHandOver::gFindFound);
        QCOMPARE(w.find(QStringLiteral("frmFindGroup")), f);
        QCOMPARE(f->txtField1->text(), text);
        QCOMPARE(p->adoCompanyGroup.currentRow(), 0);
    }
    QCOMPARE(w.stored().size(), findGroups().size());
}

void TestGroups::findAfterAMiss()
{
    World w(findGroups());
    frmChooseGroup* p = w.showPicker();
    p->cmdFind_Click();
    frmFind3* f = w.find(QStringLiteral("frmFindGroup"));
    f->txtField1->setText(QStringLiteral("Bakerz"));
    // "Bakerz" is no company's prefix, so this is a miss.
    f->SSCommand1_Click();
    QCOMPARE(w.env.ui->texts(), QStringList{"No Records Found!"});
    // Searching again from the first row finds an earlier row too.
    f->txtField1->setText(QStringLiteral("Adam"));
    // Each search starts from row 0, so "Adam" finds row 3 even though the miss left no row after
    // it to search.
    f->SSCommand1_Click();
    QVERIFY(FindHandOver::gFindFound);
    QCOMPARE(p->adoCompanyGroup.currentRow(), 3);
    QVERIFY(!w.find(QStringLiteral("frmFindGroup")));
    // The next showing is fresh, with an empty text.
    p->cmdFind_Click();
    QCOMPARE(w.find(QStringLiteral("frmFindGroup"))->txtField1->text(), QString());
    QCOMPARE(p->adoCompanyGroup.currentRow(), 0);
}

void TestGroups::findCancelAndClear()
{
    World w(findGroups());
    frmChooseGroup* p = w.showPicker();
    p->adoCompanyGroup.setCurrentRow(4);
    p->cmdFind_Click();
    frmFind3* f = w.find(QStringLiteral("frmFindGroup"));
    f->txtField1->setText(QStringLiteral("Baker"));
    // SSCommand3 is Clear: it empties the text without searching and leaves the dialog open.
    f->SSCommand3->click();
    QCOMPARE(f->txtField1->text(), QString());
    QCOMPARE(w.find(QStringLiteral("frmFindGroup")), f);
    // SSCommand2 is Cancel: it unloads the dialog without a message.
    f->SSCommand2->click();
    QVERIFY(!w.find(QStringLiteral("frmFindGroup")));
    QVERIFY(w.env.ui->boxes.isEmpty());
    // The list stands on its first row, not on the row it was on before.
    QCOMPARE(p->adoCompanyGroup.currentRow(), 0);
    QCOMPARE(w.picker(), p);

    // The close box too.
    p->adoCompanyGroup.setCurrentRow(4);
    p->cmdFind_Click();
    // Closing by the close box also unloads the dialog and leaves the list on row 0.
    w.find(QStringLiteral("frmFindGroup"))->close();
    QVERIFY(!w.find(QStringLiteral("frmFindGroup")));
    QCOMPARE(p->adoCompanyGroup.currentRow(), 0);
}

void TestGroups::findPerson()
{
    World w({{2, "Acme", "Sales", "G"}});
    // The empty last name sorts first in qryAllNameSort, as the check on row 0 shows.
    for (const char* last : {"Adams", "Baker", "Bakerson", "O'Hara", ""})
        w.addPerson(2, QString::fromLatin1(last));
    // Any list with a last-name column can be searched, as the people
    // pickers will.
    Recordset people;
    // A recordset built in the test, showing only the last-name column.
    people.setRecordSource(QStringLiteral("qryAllNameSort"));
    people.setColumns({{"LAST_NAME", "Last Name"}});
    QVERIFY(people.requery());
    QCOMPARE(people.value(0, "LAST_NAME").toString(), QString());

    // Pairs of text and the name expected. Empty text skips the empty name and finds "Adams".
    const QList<QPair<QString, QString>> cases{
        {"Baker", "Baker"}, {"Bakers", "Bakerson"}, {"O'", "O'Hara"}, {"", "Adams"}};
    for (const auto& [text, found] : cases) {
        // Each search starts from row 3, to show it still looks from the top.
        people.setCurrentRow(3);
        // Any recordset can be handed to a find dialog by name. The dialog then searches its
        // LAST_NAME column.
        FindHandOver::show(&people, QStringLiteral("frmFind3"));
        frmFind3* f = w.find(QStringLiteral("frmFind3"));
        QVERIFY(f);
        QCOMPARE(f->searchedColumn(), QStringLiteral("LAST_NAME"));
        f->txtField1->setText(text);
        f->SSCommand1_Click();
        // A match unloads the dialog. The failure message names the text that was searched.
        QVERIFY2(!w.find(QStringLiteral("frmFind3")), qPrintable(text));
        QCOMPARE(people.field("LAST_NAME").toString(), found);
    }
    QVERIFY(w.env.ui->boxes.isEmpty());
}

void TestGroups::findInAListReadByKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // empty: none
    // Prefix matching ignores letter case, accented letters included: "öB" finds "Öberg".
    QTest::newRow("letter case does not count") << "bAKERS" << "Bakerson";
    QTest::newRow("apostrophe") << "o'h" << "O'Hara";
    QTest::newRow("percent is itself") << "10%" << "10% Club";
    QTest::newRow("underscore is itself") << "a_" << "A_Z";
    QTest::newRow("backslash is itself") << "B\\" << "B\\S";
    QTest::newRow("accented letters, either case") << QString::fromUtf8("öB") << QString::fromUtf8("Öberg");
    // An ASCII prefix finds a name that goes on with an accented letter.
    QTest::newRow("ASCII text, accented name") << "ze" << QString::fromUtf8("Zeë");
    QTest::newRow("empty text: first name there is") << "" << "10% Club";
    QTest::newRow("none") << "Zz" << "";
    QTest::newRow("percent matches nothing else") << "%" << "";
}

// A list of every person read by key is searched by asking the database
// which rows may match: the row found is the one a search through every
// row finds, in the list's order, and a row held with a change counts as
// it is held.
void TestGroups::findInAListReadByKey()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    World w({{2, "Acme", "Sales", "G"}});
    // "A-Z" sorts beside "A_Z", so a wildcard underscore would match the wrong row. The empty name
    // is first in the order.
    for (const QString& last : {QString(), QStringLiteral("Adams"), QStringLiteral("Bakerson"), QStringLiteral("O'Hara"),
                                QStringLiteral("10% Club"), QStringLiteral("A-Z"), QStringLiteral("A_Z"),
                                QStringLiteral("B\\S"), QString::fromUtf8("Öberg"), QString::fromUtf8("Zeë")})
        w.addPerson(2, last);
    // Three lists over the same query: read by key, the same with the searched column kept, and
    // whole. The whole list's search is the reference row.
    Recordset keyed;
    keyed.setRecordSource(QStringLiteral("qryAllData"));
    keyed.setLazyKey(QStringLiteral("PartID"));
    keyed.setFields({QStringLiteral("PartID"), QStringLiteral("LAST_NAME")});
    QVERIFY(keyed.requery());
    // The same list keeping the searched column with its keys.
    Recordset kept;
    kept.setRecordSource(QStringLiteral("qryAllData"));
    kept.setLazyKey(QStringLiteral("PartID"));
    // The kept field is named in lower case while searches name "LAST_NAME".
    kept.setKeptField(QStringLiteral("last_name"));
    kept.setFields({QStringLiteral("PartID"), QStringLiteral("LAST_NAME")});
    QVERIFY(kept.requery());
    Recordset whole;
    whole.setRecordSource(QStringLiteral("qryAllData"));
    QVERIFY(whole.requery());
    // findPrefix gives a row index, or below zero when nothing matches.
    const int row = whole.findPrefix(QStringLiteral("LAST_NAME"), text);
    QCOMPARE(row < 0 ? QString() : whole.value(row, QStringLiteral("LAST_NAME")).toString(), found);
    for (Recordset* rs : {&keyed, &kept}) {
        // Both keyed lists must find the same row as the whole list.
        QCOMPARE(rs->findPrefix(QStringLiteral("LAST_NAME"), text), row);
        // A held row changed in the list is found by its held value.
        rs->value(2, QStringLiteral("LAST_NAME"));
        rs->setValue(2, QStringLiteral("LAST_NAME"), QStringLiteral("Zzyzx"));
        // "zzy" matches only the held value, not what the database has, so finding row 2 shows
        // that held changes are searched.
        QCOMPARE(rs->findPrefix(QStringLiteral("LAST_NAME"), QStringLiteral("zzy")), 2);
    }
}

void TestGroups::findDialogs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("sizable");
    // Two dialog names share the frmFind3 class, with their own captions and labels. Only
    // frmFindGroup can be resized.
    QTest::newRow("frmFind3") << "frmFind3" << "Who do you want to find?" << "Last Name Starts With:" << false;
    QTest::newRow("frmFindGroup") << "frmFindGroup" << "Find Group" << "Organization Name Starts With:" << true;
}

void TestGroups::findDialogs()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(bool, sizable);
    World w;
    // The pointer is set to the hourglass to see the dialog put it back to the arrow when shown.
    w.env.ui->setPointer(Ui::Pointer::Hourglass);
    w.nav().showModal(name);
    frmFind3* f = w.find(name);
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), caption);
    QCOMPARE(f->Label1->text(), label);
    QVERIFY(f->Label1->font().bold());
    QCOMPARE(f->SSCommand1->text(), QStringLiteral("&OK"));
    QCOMPARE(f->SSCommand2->text(), QStringLiteral("&Cancel"));
    QCOMPARE(f->SSCommand3->text(), QStringLiteral("Clea&r"));
    // Left to right: Cancel, Clear, OK, below the text box.
    QVERIFY(f->SSCommand2->x() < f->SSCommand3->x() && f->SSCommand3->x() < f->SSCommand1->x());
    QVERIFY(f->SSCommand1->y() > f->txtField1->y());
    // Resizable means the minimum and maximum sizes differ and a maximize button is shown.
    QCOMPARE(f->minimumSize() != f->maximumSize(), sizable);
    QCOMPARE(bool(f->windowFlags() & Qt::WindowMaximizeButtonHint), sizable);
    QCOMPARE(w.env.ui->pointer(), Ui::Pointer::Arrow);
    // Nothing handed over: every search is a miss.
    FindHandOver::gFindRecordset.clear();
    f->txtField1->setText(QStringLiteral("A"));
    f->SSCommand1_Click();
    QCOMPARE(w.env.ui->texts(), QStringList{"No Records Found!"});
}

// --- The whole road ---

void TestGroups::fromAnEmptyFileToDataEntry()
{
    World w;
    Global::defaults.gDefaultForm = QStringLiteral("M");
    frmChooseGroup* p = w.showPicker();
    // The file has no groups, so the picker's list is empty.
    QCOMPARE(p->adoCompanyGroup.count(), 0);
    // SSCommand1 on the picker is Add/Delete/Modify Groups. It unloads the picker and shows the
    // editor.
    p->SSCommand1->click();
    frmAddGroup* a = w.addGroup();
    QVERIFY(a && a->isVisible());
    // Add on an empty file gives id 2 and the default form M in row 0.
    a->SSCommand6->click();

    // Typed into the grid, as the user types.
    QTableView* view = a->TDBGridGroups->view();
    QCOMPARE(view->currentIndex(), a->adoGroups.index(0, 0));
    // Add opens the new row's company cell for typing.
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    QVERIFY(editor);
    // Typed key by key into the open editor, then committed before moving to the group cell.
    QTest::keyClicks(editor, QStringLiteral("Zephyr Labs"));
    a->TDBGridGroups->commitEdit();
    view->setCurrentIndex(a->adoGroups.index(0, 1));
    // The group cell has no editor until edit() opens one.
    view->edit(view->currentIndex());
    editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Pilots"));
    // While adding, SSCommand2 is Save. It stores the group and shows a fresh picker.
    a->SSCommand2->click(); // "&Save"

    QCOMPARE(w.stored(), QStringList{"2|Zephyr Labs|Pilots|M"});
    frmChooseGroup* fresh = w.picker();
    QVERIFY(fresh && fresh->isVisible());
    QCOMPARE(shown(fresh->adoCompanyGroup), QStringList{"Zephyr Labs - Pilots|M"});

    fresh->cmdFind->click();
    frmFind3* f = w.find(QStringLiteral("frmFindGroup"));
    // Lower-case text still finds the company.
    f->txtField1->setText(QStringLiteral("zeph"));
    f->SSCommand1->click();
    QCOMPARE(fresh->adoCompanyGroup.currentRow(), 0);

    // OK with form M sets formMPeople and clears thirdFormGroup.
    fresh->SSCommand2->click();
    QCOMPARE(Global::group.gGroupId, 2);
    QCOMPARE(Global::group.gCompany, QStringLiteral("Zephyr Labs"));
    QCOMPARE(Global::group.gGroupName, QStringLiteral("Pilots"));
    QVERIFY(Global::group.gFormMPeople);
    QVERIFY(!Global::group.gThirdFormGroup);
    // Every window asked for, in order, from the first picker to data entry.
    QCOMPARE(w.requested(), (QStringList{"frmChooseGroup", "frmAddGroup", "frmChooseGroup", "frmFindGroup",
                                         "frmDataEntry"}));
    // Until data entry is there, the user is told plainly.
    QCOMPARE(w.env.ui->boxes.size(), 1);
    QVERIFY(w.env.ui->boxes[0].text.contains(QStringLiteral("is not available")));
}

// QTEST_MAIN creates the QApplication that widgets need. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGroups)
#include "tst_groups.moc"
