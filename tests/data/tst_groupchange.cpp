// The move/copy people window: which tab it opens on, moving a person to
// another group by key, filling the copy buffer from the selected person
// and handing on to the group picker, the find buttons and the exits.
#include "DataFixture.h"

#include "data/DataGrid.h"
#include "data/Database.h"
#include "data/FindHandOver.h"
#include "data/GroupChangeWindows.h"
#include "data/GroupWindows.h"
#include "data/frmChooseGroup.h"
#include "data/frmFind3.h"
#include "data/frmGroupChange.h"
#include "platform/Navigator.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <optional>

namespace {

// A data file of three groups (2 Acme - Sales G, 3 Birch - Pilots M,
// 4 Corvel - Team G) and the people given, linked as the current file.
struct World {
    // Owns the temporary directory that holds the data file; its ui member records the message
    // boxes and beeps that the tests expect to stay empty.
    TestEnv env;
    QString file;

    // The order matters: program databases first, then the data file, then the links to it, then
    // the window registrations the navigator needs to load windows by name. A failing QVERIFY
    // returns from the constructor early and leaves the later steps undone.
    World()
    {
        QVERIFY2(Database::ensureProgramDatabases().isEmpty(), "program databases");
        file = DataFixture::makeDataFile(env.path(QStringLiteral("People.mdb")),
                                         {"Acme|Sales|G", "Birch|Pilots|M", "Corvel|Team|G"});
        QVERIFY(Database::writeLinks(file).isEmpty());
        GroupWindows::registerAll();
        GroupChangeWindows::registerAll();
    }

    // The fixed columns are inserted after `more`, so a GroupID or name passed in `more` is
    // overwritten. qFatal stands in for QVERIFY because QVERIFY can only return from a void
    // function.
    qint64 addPerson(int groupId, const QString& first, const QString& last, const QVariantMap& more = {})
    {
        QVariantMap v = more;
        v.insert(QStringLiteral("GroupID"), groupId);
        v.insert(QStringLiteral("FIRST_NAME"), first);
        v.insert(QStringLiteral("LAST_NAME"), last);
        Database::Connection c = Database::openFile(file);
        const auto id = Database::insertRow(c.db(), QStringLiteral("MBTI"), v);
        if (!id)
            qFatal("person insert failed");
        return *id;
    }
    // A missing row yields the "<no row>" marker, so it fails comparisons instead of passing as an
    // empty or zero value.
    QVariant stored(qint64 partId, const QString& column) const
    {
        Database::Connection c = Database::openFile(file, true);
        const auto rows = Database::readAll(c.db(), QStringLiteral("SELECT * FROM MBTI WHERE PartID = ?"), {partId});
        return rows && !rows->empty() ? rows->front().value(column) : QVariant(QStringLiteral("<no row>"));
    }
    // Runs setup SQL such as deleting groups or adding a trigger; the connection opened here
    // closes when the function returns.
    void exec(const QString& sql)
    {
        Database::Connection c = Database::openFile(file);
        QSqlQuery q(c.db());
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }

    Navigator& nav() { return Navigator::instance(); }
    // Null when the window is not loaded or is of another type; tests use this to check that the
    // window closed.
    frmGroupChange* window() { return qobject_cast<frmGroupChange*>(nav().loaded(QStringLiteral("frmGroupChange"))); }
    frmGroupChange* show()
    {
        // The test goes on after this call, and the window is then fetched from the navigator by
        // name.
        nav().showModal(QStringLiteral("frmGroupChange"));
        return window();
    }
};

// The column captions in column order, as the grid's header shows them.
QStringList headings(const Recordset& rs)
{
    QStringList out;
    for (int c = 0; c < rs.columnCount(); ++c)
        out << rs.headerData(c, Qt::Horizontal).toString();
    return out;
}

// A click on the record selector of `row` of the "Copy" list.
void clickSelector(frmGroupChange* w, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The "Copy" list lives on the second tab, which has to be current for its header to be laid
    // out; switching to it also reads the list the first time.
    w->SSTab1->setCurrentIndex(1);
    QHeaderView* h = w->TDBGridAllData->view()->verticalHeader();
    // The point is the middle of the row's section, in viewport coordinates: with 30-pixel
    // sections, row 1 starts at 30 and is clicked at y = 45.
    const int y = h->sectionViewportPosition(row) + h->sectionSize(row) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, QPoint(h->width() / 2, y));
}

// These are the rows the view shows selected, sorted. selectedRows() on the window instead keeps
// the order of the clicks.
QList<int> paintedSelection(frmGroupChange* w)
{
    QList<int> rows;
    for (const QModelIndex& i : w->TDBGridAllData->view()->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// The slots are defined out of line below, each data function feeding the slot of the same name.
class TestGroupChange : public QObject {
    Q_OBJECT
private slots:
    void opensOnItsTab_data();
    void opensOnItsTab();
    void listsInTheirOrders_data();
    void listsInTheirOrders();
    void changeGroupWritesByKey_data();
    void changeGroupWritesByKey();
    void changeGroupNeedsAPersonAndAGroup();
    void refusedMoveIsTold();
    void copyFillsTheBuffer();
    void copyConversions_data();
    void copyConversions();
    void copyTakesTheFirstSelected();
    void copyWithoutSelectionDoesNothing();
    void findOnEachTab();
    void exitsEndCopyMode_data();
    void exitsEndCopyMode();
};

void TestGroupChange::opensOnItsTab_data()
{
    QTest::addColumn<bool>("copyMode");
    QTest::addColumn<int>("tab");
    QTest::newRow("from the picker or group editing") << false << 0;
    QTest::newRow("back from a copy") << true << 1;
}

void TestGroupChange::opensOnItsTab()
{
    QFETCH(bool, copyMode);
    QFETCH(int, tab);
    World w;
    w.addPerson(2, "Pat", "Adams");
    w.addPerson(3, "Bo", "Baker");
    w.addPerson(2, "Ann", "Cole");
    // Copy mode is set before opening and must be cleared by the opening itself, while it decides
    // which tab comes first.
    Global::copy.gCopyPersonMode = copyMode;
    frmGroupChange* g = w.show();
    QVERIFY(g && g->isVisible());
    QVERIFY(!Global::copy.gCopyPersonMode);
    QCOMPARE(g->SSTab1->currentIndex(), tab);
    QCOMPARE(g->windowTitle(), QString("Move/Copy People to Different Groups"));
    QCOMPARE(g->SSTab1->tabText(0), QString("Move"));
    QCOMPARE(g->SSTab1->tabText(1), QString("Copy"));

    // "Move": read when its tab is first shown; people by name, groups by
    // label, both on their first rows.
    QCOMPARE(g->adoMBTI.count(), tab == 0 ? 3 : 0);
    QCOMPARE(g->adoGroups.count(), tab == 0 ? 3 : 0);
    g->SSTab1->setCurrentIndex(0);
    QCOMPARE(g->TDBGridMBTI->caption(), QString("Participant List"));
    QCOMPARE(headings(g->adoMBTI), QStringList({"Last Name", "First Name", "Company/Org. and Group"}));
    QCOMPARE(g->adoMBTI.count(), 3);
    QCOMPARE(g->adoMBTI.currentRow(), 0);
    QCOMPARE(g->adoMBTI.field("LAST_NAME").toString(), QString("Adams"));
    QCOMPARE(g->adoMBTI.value(1, "CompanyGroup").toString(), QString("Birch - Pilots"));
    QCOMPARE(g->TDBGridGroups->caption(), QString("Available Groups"));
    QCOMPARE(headings(g->adoGroups), QStringList({"Company/Organization and Group"}));
    QCOMPARE(g->adoGroups.count(), 3);
    // The hidden box holds the key of the first group row, Acme with key 2.
    QCOMPARE(g->txtNewGroupID->text(), QString("2"));
    QVERIFY(g->txtNewGroupID->isHidden());
    QCOMPARE(g->SSCommand3->text(), QString("&Change Group"));
    QCOMPARE(g->SSCommand2->text(), QString("&Find Person"));
    QCOMPARE(g->Command3->text(), QString("E&xit"));
    QCOMPARE(g->Label1->text(),
             QString("Instructions: Click on the person whose group you want to change in the list on the left. "
                     "Then click on their new group in the list on the right. Finally, clcik the Change Group "
                     "button."));

    // "Copy": read when its tab is first shown; every person with the
    // columns that travel, nobody selected.
    QCOMPARE(g->adoIndividuals.count(), tab == 1 ? 3 : 0);
    g->SSTab1->setCurrentIndex(1);
    QCOMPARE(g->TDBGridAllData->caption(),
             QString("Click in the Gray Box to the Left to Select a Person and Then Click on Copy"));
    QCOMPARE(headings(g->adoIndividuals),
             QStringList({"Last Name", "First Name", "Current Company/Org. and Group", "EI", "EISCORE",
                          "EIDISCREP", "SN", "SNSCORE", "SNDISCREP", "TF", "TFSCORE", "TFDISCREP", "JP", "JPSCORE",
                          "JPDISCREP", "GENDER", "POSITION", "RACE", "NOTES", "EDUCATION", "TAKE_DATE",
                          "BIRTH_DATE"}));
    QCOMPARE(g->adoIndividuals.count(), 3);
    // Acme's key 2 holds Adams and Cole; Birch's key 3 holds Baker, so Baker comes last, in row 2.
    QCOMPARE(g->adoIndividuals.value(2, "LAST_NAME").toString(), QString("Baker")); // by group, then name
    QVERIFY(g->selectedRows().isEmpty());
    QVERIFY(paintedSelection(g).isEmpty());
    QCOMPARE(g->Command1->text(), QString("&Copy"));
    QVERIFY(g->Command1->isDefault());
    QCOMPARE(g->SSCommand1->text(), QString("&Find"));
    QCOMPARE(g->Command2->text(), QString("E&xit"));
    // Opening and switching tabs raise no message box.
    QVERIFY(w.env.ui->boxes.isEmpty());
}

void TestGroupChange::listsInTheirOrders_data()
{
    QTest::addColumn<bool>("indexes");
    QTest::newRow("a file with the sort indexes") << true;
    QTest::newRow("a file busy at its first opening, without them") << false;
}

// "Move" lists everyone by last and first name without regard to case,
// "Copy" by group and then name, whether or not the file took the sort
// indexes when first opened; a list read a page at a time shows the same
// rows and values as one read at once.
void TestGroupChange::listsInTheirOrders()
{
    QFETCH(bool, indexes);
    World w;
    const qint64 smith = w.addPerson(2, "Ann", "smith");
    const qint64 jonesBea = w.addPerson(4, "Bea", "Jones");
    const qint64 adams = w.addPerson(3, "Cid", "Adams");
    const qint64 jonesAbe = w.addPerson(4, "Abe", "Jones");
    const qint64 jonesAbe2 = w.addPerson(4, "Abe", "jones");
    const qint64 orphan = w.addPerson(77, "Al", "Able");
    const qint64 nameless = w.addPerson(3, QString(), QString());
    const qint64 zorn = w.addPerson(2, "zed", "Zorn");
    // Without indexes, a second connection holds a SQLite write transaction (BEGIN IMMEDIATE)
    // while the window opens, so the file is busy at its first opening. The lists must still come
    // in the same orders.
    std::optional<Database::Connection> writer;
    std::optional<QSqlQuery> lock;
    if (!indexes) {
        writer.emplace(Database::openFile(w.file));
        lock.emplace(writer->db());
        QVERIFY(lock->exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    frmGroupChange* g = w.show();
    QVERIFY(g);
    const auto keys = [](const Recordset& rs) {
        QList<qint64> out;
        for (int r = 0; r < rs.count(); ++r)
            out << rs.value(r, QStringLiteral("PartID")).toLongLong();
        return out;
    };
    // Last names are compared without case, then first names. The nameless person comes first, and
    // Able, Adams, the two Abe Joneses (the earlier insert first), Bea Jones, smith and Zorn
    // follow.
    QCOMPARE(keys(g->adoMBTI), (QList<qint64>{nameless, orphan, adams, jonesAbe, jonesAbe2, jonesBea, smith, zorn}));
    // The orphan's group 77 has no row in Groups, so its label is empty.
    QCOMPARE(g->adoMBTI.value(1, QStringLiteral("CompanyGroup")).toString(), QString());
    QCOMPARE(g->adoMBTI.value(2, QStringLiteral("CompanyGroup")).toString(), QStringLiteral("Birch - Pilots"));
    QCOMPARE(g->adoMBTI.value(3, QStringLiteral("FIRST_NAME")).toString(), QStringLiteral("Abe"));
    g->SSTab1->setCurrentIndex(1);
    // The expected order follows the group's label, not its key. The orphan, whose label is empty,
    // comes first, then Acme (smith, zed Zorn), Birch (the nameless person, Adams) and Corvel (the
    // Joneses).
    QCOMPARE(keys(g->adoIndividuals), (QList<qint64>{orphan, smith, zorn, nameless, adams, jonesAbe, jonesAbe2, jonesBea}));
    QCOMPARE(g->adoIndividuals.value(2, QStringLiteral("FIRST_NAME")).toString(), QStringLiteral("zed"));
    // An empty name comes back null, not as an empty string.
    QVERIFY(g->adoIndividuals.value(3, QStringLiteral("LAST_NAME")).isNull());
    // Read by key, each list holds what a read of the whole query holds, the
    // values of the same kinds.
    for (Recordset* rs : {&g->adoMBTI, &g->adoIndividuals}) {
        Recordset whole;
        whole.setRecordSource(rs == &g->adoMBTI ? QStringLiteral("qryAllNameSort") : QStringLiteral("qryAllData"));
        whole.setFields(rs->fieldNames());
        QVERIFY(whole.requery());
        QCOMPARE(whole.count(), rs->count());
        for (int r = 0; r < rs->count(); ++r)
            for (const QString& f : rs->fieldNames()) {
                QCOMPARE(rs->value(r, f), whole.value(r, f));
                QCOMPARE(rs->value(r, f).metaType(), whole.value(r, f).metaType());
            }
    }
    // The rollback ends the writer's hold before the read of sqlite_master below.
    if (lock)
        QVERIFY(lock->exec(QStringLiteral("ROLLBACK")));
    Database::Connection c = Database::openFile(w.file, true);
    // The index on the name appears only when the first opening could write it: one row with
    // indexes, none while the file was busy.
    const auto made = Database::readAll(c.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'MBTI_GroupName'"));
    QVERIFY(made);
    QCOMPARE(made->size(), size_t(indexes ? 1 : 0));
    QVERIFY(w.env.ui->boxes.isEmpty());
}

void TestGroupChange::changeGroupWritesByKey_data()
{
    QTest::addColumn<int>("groupRow");
    QTest::addColumn<int>("groupId");
    QTest::addColumn<QString>("label");
    // Group row 2 is Corvel with key 4; row 0 is Acme, key 2, the group Cole is already in.
    QTest::newRow("to another group") << 2 << 4 << "Corvel - Team";
    QTest::newRow("to the group the person is in") << 0 << 2 << "Acme - Sales";
}

void TestGroupChange::changeGroupWritesByKey()
{
    QFETCH(int, groupRow);
    QFETCH(int, groupId);
    QFETCH(QString, label);
    World w;
    const qint64 adams = w.addPerson(2, "Pat", "Adams");
    const qint64 baker = w.addPerson(3, "Bo", "Baker");
    const qint64 cole = w.addPerson(2, "Ann", "Cole");
    frmGroupChange* g = w.show();
    // Setting the view's current index stands in for a click; the window is expected to follow it
    // into its boxes.
    g->TDBGridMBTI->view()->setCurrentIndex(g->adoMBTI.index(2, 0)); // Cole, clicked in the grid
    g->TDBGridGroups->view()->setCurrentIndex(g->adoGroups.index(groupRow, 0));
    QCOMPARE(g->txtOldGroup->text(), QString("2"));
    QCOMPARE(g->txtNewGroupID->text(), QString::number(groupId));
    // Clearing the requests first means only what the button asks for is compared.
    w.nav().clearRequests();
    g->SSCommand3->click();

    // Only Cole's group changes; her name and the other people's groups stay as stored.
    QCOMPARE(w.stored(cole, "GroupID").toInt(), groupId);
    QCOMPARE(w.stored(cole, "LAST_NAME").toString(), QString("Cole"));
    QCOMPARE(w.stored(adams, "GroupID").toInt(), 2);
    QCOMPARE(w.stored(baker, "GroupID").toInt(), 3);
    // The window opened afresh on "Move", showing the new group's label;
    // no question, message or beep.
    QCOMPARE(w.nav().requests(), (QList<Navigator::Request>{{"frmGroupChange", Navigator::Mode::Modal}}));
    frmGroupChange* again = w.window();
    QVERIFY(again && again != g && again->isVisible());
    QCOMPARE(again->SSTab1->currentIndex(), 0);
    QCOMPARE(again->adoMBTI.currentRow(), 0);
    // Cole is still row 2 in name order (Adams, Baker, Cole), now with her new group's label.
    QCOMPARE(again->adoMBTI.value(2, "CompanyGroup").toString(), label);
    QVERIFY(w.env.ui->boxes.isEmpty());
    QCOMPARE(w.env.ui->beeps, 0);
}

// Both cases lack a person or a group to move to, and the button must then do nothing: no reopen,
// no write and no message.
void TestGroupChange::changeGroupNeedsAPersonAndAGroup()
{
    {
        World w; // groups, nobody in them
        frmGroupChange* g = w.show();
        w.nav().clearRequests();
        g->SSCommand3->click();
        QVERIFY(w.nav().requests().isEmpty());
        QCOMPARE(w.window(), g);
    }
    {
        // Group 9 does not exist, and after the delete no groups remain.
        World w; // a person whose group is gone, and no groups
        const qint64 p = w.addPerson(9, "Lone", "Orphan");
        w.exec("DELETE FROM Groups");
        frmGroupChange* g = w.show();
        QCOMPARE(g->adoMBTI.count(), 1);
        QCOMPARE(g->adoGroups.count(), 0);
        w.nav().clearRequests();
        g->SSCommand3->click();
        QVERIFY(w.nav().requests().isEmpty());
        QCOMPARE(w.stored(p, "GroupID").toInt(), 9);
        QVERIFY(w.env.ui->boxes.isEmpty());
    }
}

void TestGroupChange::refusedMoveIsTold()
{
    World w;
    const qint64 p = w.addPerson(2, "Pat", "Adams");
    // The trigger aborts every update of MBTI, and its message must reach the critical box shown
    // to the user.
    w.exec("CREATE TRIGGER refuse BEFORE UPDATE ON MBTI BEGIN SELECT RAISE(ABORT, 'the file is locked'); END");
    frmGroupChange* g = w.show();
    // The person row is left at its first row; Birch, row 1, is the target.
    g->adoGroups.setCurrentRow(1);
    g->SSCommand3->click();
    QCOMPARE(w.env.ui->boxes.size(), 1);
    QVERIFY(w.env.ui->boxes[0].text.startsWith("This person could not be moved to the new group.\n\n"));
    QVERIFY(w.env.ui->boxes[0].text.contains("the file is locked"));
    QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::Critical);
    QCOMPARE(w.stored(p, "GroupID").toInt(), 2);
    // After the failure the window is not reopened and keeps the chosen group row.
    QCOMPARE(w.window(), g); // stays as it was
    QCOMPARE(g->adoGroups.currentRow(), 1);
}

void TestGroupChange::copyFillsTheBuffer()
{
    World w;
    w.addPerson(2, "Pat", "Adams", {{"TAKE_DATE", "spring 2023"}});
    const qint64 cole = w.addPerson(
        2, "Ann", "Cole",
        {{"EI", "I"}, {"EISCORE", 13}, {"EIDISCREP", 3}, {"SN", "N"}, {"SNSCORE", 15}, {"SNDISCREP", 0},
         {"TF", "F"}, {"TFSCORE", 17}, {"TFDISCREP", 1}, {"JP", "P"}, {"JPSCORE", 19}, {"JPDISCREP", 5},
         {"GENDER", "F"}, {"POSITION", "Pilot"}, {"RACE", "Other"}, {"NOTES", "Left-handed"},
         {"EDUCATION", "College"}, {"TAKE_DATE", "2023-05-17"}, {"BIRTH_DATE", "1980-02-29"}, {"Field6", "Dr"},
         {"Field7", "Jr"}, {"ERaw", 12}, {"Q01", "a"}});
    w.addPerson(3, "Bo", "Baker");
    // A copy does not carry a title or suffix, so these leftovers must be emptied even though
    // Cole's Field6 and Field7 hold values.
    Global::copy.gTitle = "stale";
    Global::copy.gSuffix = "stale";
    frmGroupChange* g = w.show();
    // The grid shows dates as data entry does (a value that is no date as
    // it stands); the copy takes them as stored.
    g->SSTab1->setCurrentIndex(1);
    // The lambda finds the column showing `field` and returns its display text, or "no column"
    // when none shows it.
    const auto shown = [g](int row, const QString& field) {
        for (int c = 0; c < g->adoIndividuals.columns().size(); ++c)
            if (g->adoIndividuals.columns()[c].field == field)
                return g->adoIndividuals.data(g->adoIndividuals.index(row, c)).toString();
        return QStringLiteral("no column");
    };
    // ISO dates are shown as month/day/year; "spring 2023" is no date and is shown as it stands.
    QCOMPARE(shown(1, "TAKE_DATE"), QString("05/17/2023"));
    QCOMPARE(shown(1, "BIRTH_DATE"), QString("02/29/1980"));
    QCOMPARE(shown(0, "TAKE_DATE"), QString("spring 2023"));
    QCOMPARE(shown(1, "EI"), QString("I"));
    // In group-then-name order the rows are Adams, Cole (both Acme) and Baker, so row 1 is Cole.
    clickSelector(g, 1); // Cole
    QCOMPARE(g->selectedRows(), QList<int>{1});
    QCOMPARE(paintedSelection(g), QList<int>{1});
    QCOMPARE(g->adoIndividuals.currentRow(), 1);
    w.nav().clearRequests();
    g->Command1->click();

    const Global::PersonCopyBuffer& c = Global::copy;
    QVERIFY(c.gCopyPersonMode);
    QCOMPARE(c.gFirstName, QString("Ann"));
    QCOMPARE(c.gLastName, QString("Cole"));
    QCOMPARE(QStringList({c.gEI, c.gSN, c.gTF, c.gJP}), QStringList({"I", "N", "F", "P"}));
    QCOMPARE(QList<int>({c.gEIScore, c.gSNScore, c.gTFScore, c.gJPScore}), QList<int>({13, 15, 17, 19}));
    QCOMPARE(QList<int>({c.gEIDiscrep, c.gSNDiscrep, c.gTFDiscrep, c.gJPDiscrep}), QList<int>({3, 0, 1, 5}));
    QCOMPARE(c.gGender, QString("F"));
    QCOMPARE(c.gPosition, QString("Pilot"));
    QCOMPARE(c.gRace, QString("Other"));
    QCOMPARE(c.gNotes, QString("Left-handed"));
    QCOMPARE(c.gEducation, QString("College"));
    // The buffer takes the dates as stored, in ISO form, not as the grid shows them.
    QCOMPARE(c.gTakeDate, QString("2023-05-17"));
    QCOMPARE(c.gBirthDate, QString("1980-02-29"));
    QCOMPARE(c.gTitle, QString());
    QCOMPARE(c.gSuffix, QString());

    // The move/copy window closed and the picker asks for the new group.
    QVERIFY(!w.window());
    QCOMPARE(w.nav().requests(), (QList<Navigator::Request>{{"frmChooseGroup", Navigator::Mode::Modal}}));
    auto* picker = qobject_cast<frmChooseGroup*>(w.nav().loaded("frmChooseGroup"));
    QVERIFY(picker && picker->isVisible());
    // The picker's title is built from the copied first and last name.
    QCOMPARE(picker->windowTitle(), QString("What Will be Ann Cole's New Group?"));
    // The person copied is not changed.
    QCOMPARE(w.stored(cole, "GroupID").toInt(), 2);
    QCOMPARE(w.stored(cole, "Field6").toString(), QString("Dr"));
}

void TestGroupChange::copyConversions_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("carried");
    QTest::newRow("score") << "EISCORE" << QVariant(21) << 21;
    QTest::newRow("empty score") << "SNSCORE" << QVariant() << 0;
    // Scores are rounded half to even (20.5 gives 20, 20.6 gives 21), and an empty score is
    // carried as 0.
    QTest::newRow("score with a fraction, half to even") << "TFSCORE" << QVariant(20.5) << 20;
    QTest::newRow("score with a fraction, up") << "JPSCORE" << QVariant(20.6) << 21;
    QTest::newRow("inconsistency") << "EIDISCREP" << QVariant(7) << 7;
    QTest::newRow("empty inconsistency") << "SNDISCREP" << QVariant() << 0;
    // Text with leading digits is carried as those digits ("5x" gives 5); other text ("n/a") is
    // carried as 0.
    QTest::newRow("inconsistency as text") << "TFDISCREP" << QVariant("5x") << 5;
    QTest::newRow("inconsistency not a number") << "JPDISCREP" << QVariant("n/a") << 0;
}

void TestGroupChange::copyConversions()
{
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(int, carried);
    World w;
    QVariantMap more;
    // An invalid variant means the column is left out of the insert, so the cell stays empty.
    if (stored.isValid())
        more.insert(column, stored);
    w.addPerson(2, "Ann", "Cole", more);
    // Leftovers of an earlier copy must not show through.
    Global::copy.gEIScore = Global::copy.gSNScore = Global::copy.gTFScore = Global::copy.gJPScore = 99;
    Global::copy.gEIDiscrep = Global::copy.gSNDiscrep = Global::copy.gTFDiscrep = Global::copy.gJPDiscrep = 99;
    frmGroupChange* g = w.show();
    g->SSTab1->setCurrentIndex(1);
    // The slots are called directly, without mouse events: selecting row 0 and then copying.
    g->TDBGridAllData_SelectorClick(0, Qt::NoModifier);
    g->Command1_Click();
    const Global::PersonCopyBuffer& c = Global::copy;
    const QHash<QString, int> got = {{"EISCORE", c.gEIScore},     {"SNSCORE", c.gSNScore},
                                     {"TFSCORE", c.gTFScore},     {"JPSCORE", c.gJPScore},
                                     {"EIDISCREP", c.gEIDiscrep}, {"SNDISCREP", c.gSNDiscrep},
                                     {"TFDISCREP", c.gTFDiscrep}, {"JPDISCREP", c.gJPDiscrep}};
    QCOMPARE(got.value(column), carried);
    // Every other number cell is empty and carried as 0.
    for (auto it = got.cbegin(); it != got.cend(); ++it)
        if (it.key() != column)
            QCOMPARE(it.value(), 0);
}

void TestGroupChange::copyTakesTheFirstSelected()
{
    World w;
    w.addPerson(2, "Pat", "Adams");
    w.addPerson(2, "Ann", "Cole");
    w.addPerson(3, "Bo", "Baker");
    frmGroupChange* g = w.show();
    // Baker first, then Adams (an earlier row) and Cole with Ctrl; Cole
    // taken out again with Ctrl.
    clickSelector(g, 2);
    clickSelector(g, 0, Qt::ControlModifier);
    clickSelector(g, 1, Qt::ControlModifier);
    clickSelector(g, 1, Qt::ControlModifier);
    QCOMPARE(g->selectedRows(), (QList<int>{2, 0}));
    QCOMPARE(paintedSelection(g), (QList<int>{0, 2}));
    // A plain click starts the selection afresh.
    clickSelector(g, 1);
    QCOMPARE(g->selectedRows(), QList<int>{1});
    clickSelector(g, 2, Qt::ControlModifier);
    g->Command1->click();
    QCOMPARE(Global::copy.gLastName, QString("Cole"));
}

void TestGroupChange::copyWithoutSelectionDoesNothing()
{
    World w;
    w.addPerson(2, "Pat", "Adams");
    frmGroupChange* g = w.show();
    g->SSTab1->setCurrentIndex(1);
    // A click into a cell makes the row current but selects nothing.
    QTableView* v = g->TDBGridAllData->view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->adoIndividuals.index(0, 1)).center());
    QCOMPARE(g->adoIndividuals.currentRow(), 0);
    QVERIFY(g->selectedRows().isEmpty());
    w.nav().clearRequests();
    g->Command1->click();
    QVERIFY(!Global::copy.gCopyPersonMode);
    QVERIFY(w.nav().requests().isEmpty());
    QCOMPARE(w.window(), g);
    QCOMPARE(Global::copy.gLastName, QString());
}

void TestGroupChange::findOnEachTab()
{
    World w;
    w.addPerson(2, "Pat", "Adams");
    w.addPerson(2, "Ann", "Cole");
    w.addPerson(3, "Bo", "Baker");
    frmGroupChange* g = w.show();

    // Cole is current before the search, so Baker becoming current shows the search moved the row.
    g->adoMBTI.setCurrentRow(2);
    g->SSCommand2->click();
    QCOMPARE(FindHandOver::gFindRecordset.data(), &g->adoMBTI);
    auto* find = qobject_cast<frmFind3*>(w.nav().loaded("frmFind3"));
    QVERIFY(find && find->isVisible());
    find->txtField1->setText("bak");
    find->SSCommand1->click();
    // In name order (Adams, Baker, Cole), "bak" finds Baker in row 1.
    QCOMPARE(g->adoMBTI.currentRow(), 1);
    QCOMPARE(g->TDBGridMBTI->view()->currentIndex().row(), 1);

    g->SSTab1->setCurrentIndex(1);
    g->SSCommand1->click();
    // On "Copy" the finder is handed the other list, where Cole is row 1 in group order.
    QCOMPARE(FindHandOver::gFindRecordset.data(), &g->adoIndividuals);
    find = qobject_cast<frmFind3*>(w.nav().loaded("frmFind3"));
    find->txtField1->setText("Col");
    find->SSCommand1->click();
    // Found and current, but not selected: Copy still needs the selector.
    QCOMPARE(g->adoIndividuals.currentRow(), 1);
    QCOMPARE(g->TDBGridAllData->view()->currentIndex().row(), 1);
    QVERIFY(g->selectedRows().isEmpty());
    QVERIFY(paintedSelection(g).isEmpty());
    g->Command1->click();
    QVERIFY(!Global::copy.gCopyPersonMode);
    QCOMPARE(w.window(), g);
}

void TestGroupChange::exitsEndCopyMode_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Exit on Move") << "Command3";
    QTest::newRow("Exit on Copy") << "Command2";
}

void TestGroupChange::exitsEndCopyMode()
{
    QFETCH(QString, button);
    World w;
    frmGroupChange* g = w.show();
    // Copy mode is set after opening, since opening clears it; so the exit button has to clear it
    // itself.
    Global::copy.gCopyPersonMode = true;
    w.nav().clearRequests();
    // The button is found by object name, which must match the data rows.
    g->findChild<QPushButton*>(button)->click();
    QVERIFY(!Global::copy.gCopyPersonMode);
    QVERIFY(!w.window());
    // An exit closes the window and opens no other.
    QVERIFY(w.nav().requests().isEmpty());
}

QTEST_MAIN(TestGroupChange)
#include "tst_groupchange.moc"
