// Files changed underneath the program by another copy of it or by another
// program: every write that names a group refuses a group that was
// removed after the window read it, and says so; a data file moved,
// deleted, read-only or locked, and a settings file that can't be written,
// are told in words of their own, never in the database's.
#include "RecordsFixture.h"

#include "data/AllDataModel.h"
#include "data/DataFile.h"
#include "data/DataWindows.h"
#include "data/GroupCopy.h"
#include "data/Database.h"
#include "data/LinkedTables.h"
#include "data/PrintTicks.h"
#include "data/frmAddGroup.h"
#include "data/frmAllData.h"
#include "data/frmChooseGroup.h"
#include "data/frmCopyGroup.h"
#include "data/frmGroupChange.h"
#include "platform/Navigator.h"
#include "platform/RecordNavigator.h"
#include "platform/SettingsStore.h"
#include "records/RecordSet.h"
#include "records/frmDataEntry.h"
#include "shared/Global.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/FullDisk.h"
#include "support/ReadOnlyFile.h"
#include "support/WithoutRootRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// %1 the person as typed, %2 why.
const QString kNotSaved = QStringLiteral("%1 could not be saved in the data file.\n\n%2\n\n"
                                         "To give up these entries, press Restore.");
const QString kGroupGone = QStringLiteral("The group was deleted, or moved to another data file, meanwhile.");

// The current data file with "Acme - Sales" (Ann Lee) and "Empty Co - E1"
// (Bob Ray when asked for), and every window of the program's data part.
struct World {
    RecordsFixture f;
    int kept = 0;
    int gone = 0;
    qint64 ann = 0;
    qint64 bob = 0;

    explicit World(bool bobInGone)
    {
        DataWindows::install();
        kept = f.addGroup("Acme", "Sales", "G");
        ann = f.addValidPerson(kept, "Ann", "Lee");
        gone = f.addGroup("Empty Co", "E1", "G");
        if (bobInGone)
            bob = f.addValidPerson(gone, "Bob", "Ray");
    }

    // Another copy of the program, on a connection of its own, deletes the
    // group, or moves it (with its people) to another data file.
    void removeGroup() const
    {
        another({QStringLiteral("DELETE FROM MBTI WHERE GroupID = %1").arg(gone),
                 QStringLiteral("DELETE FROM Groups WHERE GroupID = %1").arg(gone)});
    }
    void another(const QStringList& statements) const
    {
        const QString name = QStringLiteral("another copy");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(f.dataFile);
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const QString& s : statements)
                QVERIFY2(q.exec(s), qPrintable(s));
        }
        QSqlDatabase::removeDatabase(name);
    }
    // People of the file whose group is not in it.
    int peopleWithoutGroup() const
    {
        Database::Connection c = Database::openFile(f.dataFile, true);
        const auto rows = Database::readAll(
            c.db(), "SELECT COUNT(*) FROM MBTI WHERE GroupID IS NULL OR GroupID NOT IN (SELECT GroupID FROM Groups)");
        return rows ? rows->front().value(0).toInt() : -1;
    }
    Navigator& nav() { return Navigator::instance(); }
    template <class T> T* loaded(const char* name) { return qobject_cast<T*>(nav().loaded(name)); }
    frmDataEntry* entry() { return loaded<frmDataEntry>("frmDataEntry"); }
};

void typeValid(frmDataEntry* w, const QString& first, const QString& last)
{
    w->txtFirstName->setText(first);
    w->txtLastName->setText(last);
    w->txtGender->setText("M");
    for (QLineEdit* b : {w->txtEI, w->txtSN, w->txtTF, w->txtJP})
        b->setText(b == w->txtEI ? "I" : b == w->txtSN ? "N" : b == w->txtTF ? "T" : "P");
    for (QLineEdit* b : {w->txtEIScore, w->txtSNScore, w->txtTFScore, w->txtJPScore})
        b->setText("15");
}

QModelIndex gridCell(const frmAllData* w, int row, const QString& heading)
{
    const auto& cols = AllDataModel::columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].heading == heading)
            return w->model()->index(row, c);
    return {};
}

// Every page of a data file but its first written over, as a failing
// disk might; the first page's change counter moved on, so that a
// connection holding the file open reads the pages again.
void damagePages(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
    QVERIFY(pageSize >= 512 && bytes.size() > pageSize);
    bytes[27] = char(bytes[27] + 1);
    for (qsizetype i = pageSize; i < bytes.size(); ++i)
        bytes[i] = char(0xA5);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Texts of the database itself, which no message may show.
bool rawDatabaseText(const QString& text)
{
    for (const char* raw : {"readonly database", "database is locked", "Unable to", "no such", "disk image",
                            "SQLITE", "No row of"})
        if (text.contains(QLatin1String(raw), Qt::CaseInsensitive))
            return true;
    return false;
}

// Typed as the user types: the box's text selected and typed over (the
// digits of a date fill its mask).
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// A person's row as stored, by column.
QVariantMap rowOf(const RecordsFixture& f, qint64 partId)
{
    Database::Connection c = Database::openFile(f.dataFile, true);
    const auto rows = Database::readAll(c.db(), QStringLiteral("SELECT * FROM MBTI WHERE PartID = ?"), {partId});
    QVariantMap row;
    if (rows && !rows->empty())
        for (int i = 0; i < rows->front().count(); ++i)
            row.insert(rows->front().fieldName(i), rows->front().value(i));
    return row;
}

const QString kChangedMeanwhile = QStringLiteral(
    "%1 was not deleted: another copy of the program, or another program, changed this person meanwhile "
    "(%2).\n\nThe window now shows the person as stored. To delete them as they are now, press Delete again.");
const QString kNotSavedMeanwhile = QStringLiteral(
    "%1 was not saved: another copy of the program, or another program, changed these entries meanwhile: "
    "%2.\n\nWhat you typed is still shown; press Save again to store it over theirs, or Restore to see theirs.");

} // namespace

class TestUnderneath : public QObject {
    Q_OBJECT
private slots:
    void writeIntoAGroupRemovedMeanwhile_data();
    void writeIntoAGroupRemovedMeanwhile();
    void fileTroubles_data();
    void fileTroubles();
    void deleteOnlyThePersonShown_data();
    void deleteOnlyThePersonShown();
    void saveWritesOnlyWhatWasTyped_data();
    void saveWritesOnlyWhatWasTyped();
    void personGoneMeanwhile_data();
    void personGoneMeanwhile();
    void changedEntriesAreNamedAsTheWindowNamesThem_data();
    void changedEntriesAreNamedAsTheWindowNamesThem();
    void typedEntriesWaitForAWritableFile_data();
    void typedEntriesWaitForAWritableFile();
    void fileTheSystemRefusesIsToldAsItIs_data();
    void fileTheSystemRefusesIsToldAsItIs();
    void advancedGridSavesOnceWritable();
    void personNumbersAreNeverHandedOutTwice_data();
    void personNumbersAreNeverHandedOutTwice();
    void peopleAreBrowsedByNumber_data();
    void peopleAreBrowsedByNumber();
};

void TestUnderneath::writeIntoAGroupRemovedMeanwhile_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("message");
    QTest::newRow("data entry: Save of a new person, the empty group deleted")
        << "new person" << kNotSaved.arg("Nia Cho", kGroupGone);
    QTest::newRow("data entry: Save of a new person, the group moved to another file")
        << "new person, group moved" << kNotSaved.arg("Nia Cho", kGroupGone);
    QTest::newRow("data entry: Save of an edited person, the group moved to another file")
        << "edited person, group moved"
        << kNotSaved.arg("Bob Ray", "This person was deleted, or moved with their group to another data file, meanwhile.");
    QTest::newRow("data entry: Save of an edited person moved to another group")
        << "edited person moved" << kNotSaved.arg("Bob Ray", "This person was moved to another group meanwhile.");
    QTest::newRow("data entry: a copied person placed into it") << "copied person" << kNotSaved.arg("Ann Lee", kGroupGone);
    QTest::newRow("move/copy people: Change Group into it")
        << "change group" << "This person could not be moved to the new group.\n\n" + kGroupGone;
    QTest::newRow("group list: its name changed") << "group name" << "The change could not be stored: " + kGroupGone;
    QTest::newRow("group copied to another file")
        << "group copy"
        << "The group could not be copied to %1.\n\n" + kGroupGone
               + "\n\nNothing was changed; the unfinished new file was removed.";
    QTest::newRow("group moved to another file")
        << "group move" << "The group could not be moved to %1.\n\n" + kGroupGone + "\n\nNothing was changed in either file.";
    QTest::newRow("advanced data editing: a person put into it")
        << "grid" << "The changes to Ann Lee (ID %1) could not be saved: " + kGroupGone
                         + "\n\nThe row shows what the data file holds.";
    QTest::newRow("chosen groups: its tick") << "tick" << kGroupGone;
}

void TestUnderneath::writeIntoAGroupRemovedMeanwhile()
{
    QFETCH(QString, write);
    QFETCH(QString, message);
    const bool bobInGone = write.contains("group moved") || write.contains("edited") || write.startsWith("group ");
    World wd(bobInGone);
    RecordsFixture& f = wd.f;
    frmDataEntry* w = nullptr;
    QStringList told;

    if (write.startsWith("new person") || write.startsWith("edited")) {
        f.pick(wd.gone, "G", "Empty Co", "E1");
        w = f.open();
        QVERIFY(w);
        if (write == "new person, group moved")
            w->SSCommand1->click();
        if (write.startsWith("edited")) {
            w->cmdEdit->click();
            w->txtNotes->setText("Changed");
        } else {
            typeValid(w, "Nia", "Cho");
        }
        if (write == "edited person moved")
            wd.another({QStringLiteral("UPDATE MBTI SET GroupID = %1 WHERE PartID = %2").arg(wd.kept).arg(wd.bob)});
        else
            wd.removeGroup();
        w->cmdEdit->click();
    } else if (write == "copied person") {
        wd.nav().showModal("frmGroupChange");
        frmGroupChange* g = wd.loaded<frmGroupChange>("frmGroupChange");
        g->SSTab1->setCurrentIndex(1);
        g->TDBGridAllData_SelectorClick(g->adoIndividuals.findRow("PartID", wd.ann), Qt::NoModifier);
        g->Command1->click();
        auto* picker = wd.loaded<frmChooseGroup>("frmChooseGroup");
        QVERIFY(picker && Global::copy.gCopyPersonMode);
        picker->adoCompanyGroup.setCurrentRow(picker->adoCompanyGroup.findRow("GroupID", wd.gone));
        wd.removeGroup();
        picker->SSCommand2->click();
        w = wd.entry();
        QVERIFY(w);
    } else if (write == "change group") {
        wd.nav().showModal("frmGroupChange");
        frmGroupChange* g = wd.loaded<frmGroupChange>("frmGroupChange");
        g->adoMBTI.setCurrentRow(g->adoMBTI.findRow("PartID", wd.ann));
        g->adoGroups.setCurrentRow(g->adoGroups.findRow("GroupID", wd.gone));
        wd.removeGroup();
        g->SSCommand3->click();
        QVERIFY(wd.nav().isLoaded("frmGroupChange"));
    } else if (write == "group name") {
        wd.nav().showModal("frmAddGroup");
        frmAddGroup* a = wd.loaded<frmAddGroup>("frmAddGroup");
        const int row = a->adoGroups.findRow("GroupID", wd.gone);
        wd.removeGroup();
        // Held with its row until OK stores it; then refused, and the
        // window stays with the name as typed.
        QVERIFY(a->adoGroups.setData(a->adoGroups.index(row, 0), QStringLiteral("Renamed Co")));
        a->SSCommand2->click();
        QVERIFY(wd.nav().isLoaded("frmAddGroup"));
        QCOMPARE(a->adoGroups.value(row, "Company").toString(), QStringLiteral("Renamed Co"));
    } else if (write.startsWith("group ")) {
        Global::group.gGroupId = wd.gone;
        wd.nav().showModal("frmCopyGroup");
        frmCopyGroup* c = wd.loaded<frmCopyGroup>("frmCopyGroup");
        QTest::keyClicks(c->sitxEdit1, "Elsewhere");
        const QString target = c->sitxEdit1->text() + ".mdb";
        if (write == "group move") {
            c->optMove->click();
            wd.removeGroup();
        } else {
            // Removed while the copy runs: after the new file was made,
            // before the copy's own transaction.
            GroupCopy::setStepHook([&](GroupCopy::Step s) {
                if (s == GroupCopy::Step::FileMade)
                    wd.removeGroup();
            });
        }
        c->cmdOK->click();
        GroupCopy::setStepHook({});
        message = message.arg(target);
        QVERIFY(!QFileInfo::exists(target));
    } else if (write == "grid") {
        wd.nav().showModal("frmAllData");
        frmAllData* g = wd.loaded<frmAllData>("frmAllData");
        QVERIFY(g->model()->setData(gridCell(g, 0, "Group ID"), QString::number(wd.gone)));
        wd.removeGroup();
        g->SSCommand2->click();
        message = message.arg(wd.ann);
    } else if (write == "tick") {
        Database::Connection c = Database::open();
        wd.removeGroup();
        QString why;
        QVERIFY(!PrintTicks::store(c.db(), PrintTicks::Kind::Groups, wd.gone, true, &why));
        told << why;
    }

    QCOMPARE(told + f.env.ui->texts(), QStringList{message});
    // Nobody was stored into a group that is not there, and nobody left
    // the group they were in.
    QCOMPARE(wd.peopleWithoutGroup(), 0);
    QCOMPARE(f.stored(wd.ann, "GroupID").toInt(), wd.kept);
    if (w) {
        // The person stays on screen, unsaved, for Save again or Restore.
        QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Save"));
        QVERIFY(!w->SSCommand2->isEnabled());
        QVERIFY(w->SSCommand3->isEnabled());
        QCOMPARE(w->txtLastName->text(), QString(write.startsWith("edited") ? "Ray"
                                                 : write == "copied person" ? "Lee"
                                                                            : "Cho"));
        if (write.startsWith("edited"))
            QCOMPARE(w->txtNotes->text(), QStringLiteral("Changed"));
    }
    if (write == "edited person moved") {
        // Where the other copy put them, as it left them.
        QCOMPARE(f.stored(wd.bob, "GroupID").toInt(), wd.kept);
        QCOMPARE(f.stored(wd.bob, "NOTES").toString(), QString());
    }
}

void TestUnderneath::fileTroubles_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("message"); // %1: the file
    const QString moved = kNotSaved.arg(
        "Nia Cho",
        "The data file %1 was moved, renamed or deleted after the program opened it. Put it back where it was, under "
        "the same name, or choose it again with File > Choose Database.");
    const QString locked = QStringLiteral("Another program is using the data file %1. Try again when it has finished "
                                          "with it.");
    QTest::newRow("the data file renamed while a person is typed in; Save") << "renamed" << moved;
    QTest::newRow("the data file deleted while a person is typed in; Save") << "deleted" << moved;
    QTest::newRow("the data file damaged inside while a person is typed in; Save")
        << "damaged" << kNotSaved.arg("Nia Cho", "%1 is damaged and can't be read; use a backup copy.");
    QTest::newRow("a read-only data file chosen")
        << "read-only, chosen"
        << "You are now using %1\n\nThis data file is read-only: its groups and people can be looked at and printed, "
           "but changes cannot be saved.";
    QTest::newRow("a read-only data file; Save")
        << "read-only, saved" << kNotSaved.arg("Nia Cho", "The data file %1 is read-only; changes cannot be saved.");
    // The file itself writable: a save keeps its journal beside the file,
    // so the folder is what must be made writable. (%2: the folder)
    const QString folder = QStringLiteral(
        "The data file %1 can't be changed while its folder %2 is read-only: every change writes a journal beside "
        "the file first. Make the folder writable, then try again.");
    QTest::newRow("the data file's folder read-only; Save") << "folder read-only, saved" << kNotSaved.arg("Nia Cho", folder);
    QTest::newRow("the data file's folder read-only; Delete")
        << "folder read-only, Delete"
        << "Are you sure you want to delete Ann Lee?|This person could not be deleted from the data file.\n\n"
               + folder;
    QTest::newRow("the data file locked by another program; Save") << "locked, saved" << kNotSaved.arg("Nia Cho", locked);
    QTest::newRow("the data file locked by another program; chosen")
        << "locked, chosen" << locked + " Nothing was changed.";
    QTest::newRow("a settings file that can't be written; two changes")
        << "settings"
        << "The settings file %1 can't be written, so changes to the program defaults and to the list of recent "
           "files are not kept.";
}

void TestUnderneath::fileTroubles()
{
    QFETCH(QString, cause);
    QFETCH(QString, message);
    World wd(false);
    RecordsFixture& f = wd.f;
    // Another program holds the file no longer than this before it is told.
    Database::setBusyTimeout(100);
    const QString other = f.env.path("Other.mdb");
    QVERIFY(DataFile::createEmpty(other).isEmpty());
    if (cause.startsWith("folder")) {
        // In a folder of its own, which alone is made read-only.
        const QString shared = f.env.path("Shared");
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(QFile::rename(f.dataFile, shared + "/People.mdb"));
        f.dataFile = shared + "/People.mdb";
        QCOMPARE(Database::writeLinks(f.dataFile), QString());
    }
    const QString file = cause == "settings" ? SettingsStore::filePath() : cause.endsWith("chosen") ? other : f.dataFile;
    const QString folder = QFileInfo(file).absolutePath();
    if (cause == "settings")
        SettingsStore::write("WhoAmI", "First");
    std::unique_ptr<ReadOnlyFile> readOnly;
    if (cause.startsWith("read-only") || cause == "settings" || cause.startsWith("folder")) {
        readOnly = std::make_unique<ReadOnlyFile>(cause.startsWith("folder") ? folder : file);
        if (!readOnly->isReadOnly() || (cause.startsWith("folder") && QFileInfo(folder).isWritable()))
            QSKIP("No file can be made read-only for this process here.");
        if (cause.startsWith("folder"))
            QVERIFY(QFileInfo(file).isWritable());
    }
    QSqlDatabase lock;
    const auto holdLock = [&] {
        lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another program"));
        lock.setDatabaseName(file);
        QVERIFY(lock.open());
        QVERIFY(QSqlQuery(lock).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    };

    frmDataEntry* w = nullptr;
    if (cause.endsWith("chosen")) {
        if (cause.startsWith("locked"))
            holdLock();
        const bool linked = LinkedTables::RelinkTables(other);
        QCOMPARE(linked, cause.startsWith("read-only"));
    } else if (cause == "settings") {
        SettingsStore::write("WhoAmI", "Second");
        SettingsStore::write("CutOff", "20");
        // The file as the next start reads it.
        QFile ini(file);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray held = ini.readAll();
        QVERIFY(held.contains("WhoAmI=First") && !held.contains("CutOff"));
    } else if (cause.endsWith("Delete")) {
        f.pick(wd.kept, "G", "Acme", "Sales");
        w = f.open();
        w->SSCommand4->click(); // Delete; "Are you sure ...?" answers Yes
    } else {
        f.pick(wd.kept, "G", "Acme", "Sales");
        w = f.open();
        w->SSCommand1->click();
        typeValid(w, "Nia", "Cho");
        if (cause == "renamed")
            QVERIFY(QFile::rename(file, f.env.path("Renamed.mdb")));
        else if (cause == "deleted")
            QVERIFY(QFile::remove(file));
        else if (cause.startsWith("locked"))
            holdLock();
        else if (cause == "damaged")
            damagePages(file);
        w->cmdEdit->click();
    }

    const QStringList texts = f.env.ui->texts();
    QCOMPARE(texts, message.replace("%1", file).replace("%2", folder).split(u'|'));
    QVERIFY2(!rawDatabaseText(texts.constLast()), qPrintable(texts.constLast()));

    if (cause.endsWith("Delete")) {
        // Kept, and shown; once the folder is writable, Delete deletes.
        QCOMPARE(w->txtLastName->text(), QStringLiteral("Lee"));
        readOnly.reset();
        w->SSCommand4->click();
        QCOMPARE(f.env.ui->texts().mid(2), (QStringList{"Are you sure you want to delete Ann Lee?",
                                                         "No people in this group. Add new person?"}));
        QCOMPARE(f.stored(wd.ann, "LAST_NAME").toString(), QStringLiteral("<no row>"));
    } else if (w) {
        // Unsaved and on screen; once the file is back, or free again, Save
        // stores the person.
        QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Save"));
        QCOMPARE(w->txtLastName->text(), QStringLiteral("Cho"));
        if (cause == "renamed")
            QVERIFY(QFile::rename(f.env.path("Renamed.mdb"), file));
        if (cause.startsWith("locked")) {
            QVERIFY(QSqlQuery(lock).exec(QStringLiteral("ROLLBACK")));
            lock.close();
        }
        if (cause.startsWith("folder"))
            readOnly.reset();
        if (cause == "renamed" || cause.startsWith("locked") || cause.startsWith("folder")) {
            w->cmdEdit->click();
            QCOMPARE(f.env.ui->texts().size(), 1);
            QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Edit"));
            QCOMPARE(f.peopleIn(wd.kept), 2);
        }
    }
    lock = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("another program"));
    Database::setBusyTimeout(0);
}

void TestUnderneath::deleteOnlyThePersonShown_data()
{
    // What another copy of the program does to Bob while this window shows
    // him: %1 Bob, %2 the other group; empty: nothing, or what this window
    // does itself first ("saved here").
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("refusal"); // empty: Bob is deleted
    QTest::addColumn<QString>("shownAfter"); // the last name the window shows afterwards
    const QString changed = kChangedMeanwhile.arg(QStringLiteral("Bob Ray"), QStringLiteral("%1"));
    QTest::newRow("renamed: not deleted, shown renamed")
        << "UPDATE MBTI SET FIRST_NAME = 'Renata', LAST_NAME = 'Newperson' WHERE PartID = %1"
        << changed.arg("First name, Last name") << "Newperson";
    QTest::newRow("only the position changed: not deleted")
        << "UPDATE MBTI SET POSITION = 'Director' WHERE PartID = %1" << changed.arg("Position") << "Ray";
    QTest::newRow("only entries the window keeps hidden changed: not deleted")
        << "UPDATE MBTI SET ERaw = 7, Q05 = 'A' WHERE PartID = %1" << changed.arg("E raw points, Answer to item 5")
        << "Ray";
    QTest::newRow("many entries changed: the first five named, in the window's order")
        << "UPDATE MBTI SET Q01 = 'A', NOTES = 'x', SNSCORE = 5, SN = 'N', EISCORE = 3, EI = 'I', FIRST_NAME = 'B' "
           "WHERE PartID = %1"
        << changed.arg("First name, E/I scale, E/I score, S/N scale, S/N score and 2 other entries") << "Ray";
    QTest::newRow("moved to another group and changed there: kept there as changed")
        << "UPDATE MBTI SET GroupID = %2, NOTES = 'Moved' WHERE PartID = %1"
        << "This person could not be deleted from the data file.\n\nThis person was moved to another group meanwhile."
        << "Zeta";
    QTest::newRow("deleted meanwhile")
        << "DELETE FROM MBTI WHERE PartID = %1"
        << "This person could not be deleted from the data file.\n\nThis person was deleted, or moved with their "
           "group to another data file, meanwhile."
        << "Zeta";
    QTest::newRow("nothing changed: deleted") << QString() << QString() << "Zeta";
    QTest::newRow("changed and saved by this window: deleted") << "saved here" << QString() << "Zeta";
}

void TestUnderneath::deleteOnlyThePersonShown()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, refusal);
    QFETCH(QString, shownAfter);
    World wd(true);
    RecordsFixture& f = wd.f;
    const qint64 cy = f.addValidPerson(wd.gone, "Cy", "Zeta");
    f.pick(wd.gone, "G", "Empty Co", "E1");
    frmDataEntry* w = f.open();
    QVERIFY(w);
    QCOMPARE(w->txtLastName->text(), QStringLiteral("Ray"));
    if (meanwhile == "saved here") {
        w->cmdEdit->click();
        w->txtNotes->setText("Typed here");
        w->txtBirthDate->setText("03/04/1990");
        w->cmdEdit->click();
        QCOMPARE(f.stored(wd.bob, "NOTES").toString(), QStringLiteral("Typed here"));
    } else if (!meanwhile.isEmpty()) {
        wd.another({meanwhile.arg(wd.bob).arg(wd.kept)});
    }
    const QStringList before = f.env.ui->texts();
    w->SSCommand4->click(); // Delete; "Are you sure ...?" answers Yes

    QStringList expected = before;
    expected << QStringLiteral("Are you sure you want to delete Bob Ray?");
    if (!refusal.isEmpty())
        expected << refusal;
    QCOMPARE(f.env.ui->texts(), expected);
    QCOMPARE(f.stored(wd.ann, "LAST_NAME").toString(), QStringLiteral("Lee"));
    QCOMPARE(f.stored(cy, "LAST_NAME").toString(), QStringLiteral("Zeta"));
    // The window shows the person as stored now, or the group's first.
    QCOMPARE(w->txtLastName->text(), shownAfter);
    QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Edit"));
    if (refusal.isEmpty() || meanwhile.startsWith("DELETE")) {
        QCOMPARE(f.stored(wd.bob, "LAST_NAME").toString(), QStringLiteral("<no row>"));
        QCOMPARE(w->lblCount->text(), QStringLiteral("Count = 1"));
        return;
    }
    if (meanwhile.contains("GroupID")) {
        QCOMPARE(f.stored(wd.bob, "NOTES").toString(), QStringLiteral("Moved"));
        QCOMPARE(w->lblCount->text(), QStringLiteral("Count = 1"));
        return;
    }
    // Changed in the group: kept as the other copy left him, and shown so;
    // a second Delete asks by the name now stored and deletes him.
    QCOMPARE(f.stored(wd.bob, "GroupID").toInt(), wd.gone);
    QCOMPARE(w->lblCount->text(), QStringLiteral("Count = 2"));
    QCOMPARE(w->txtLastName->text(), f.stored(wd.bob, "LAST_NAME").toString());
    QCOMPARE(w->txtFirstName->text(), f.stored(wd.bob, "FIRST_NAME").toString());
    QCOMPARE(w->txtPosition->text(), f.stored(wd.bob, "POSITION").toString());
    QCOMPARE(w->SSDBData1->caption(), shownAfter);
    f.env.ui->boxes.clear();
    const QString name = f.stored(wd.bob, "FIRST_NAME").toString() + " " + shownAfter;
    w->SSCommand4->click();
    QCOMPARE(f.env.ui->texts(), QStringList{"Are you sure you want to delete " + name + "?"});
    QCOMPARE(f.stored(wd.bob, "LAST_NAME").toString(), QStringLiteral("<no row>"));
    QCOMPARE(w->txtLastName->text(), QStringLiteral("Zeta"));
}

void TestUnderneath::saveWritesOnlyWhatWasTyped_data()
{
    // Bob as the window reads him: valid, his gender stored in small
    // letters, his date taken with a time of day, no title, suffix, notes,
    // position, education or race. Edit, then the boxes typed in, the focus
    // through every box; another connection changes his row; Save.
    QTest::addColumn<QStringList>("typed");  // box=text, in this order
    QTest::addColumn<QString>("theirs");     // what the other connection sets
    QTest::addColumn<QString>("refused");    // the entries named; empty: saved at once
    QTest::newRow("the same entry: refused, kept as typed; Save again stores it over theirs")
        << QStringList{"txtNotes=Needs parking"} << "NOTES = 'Vegan (office)'" << "Notes";
    QTest::newRow("the same entry and another one: nothing is written")
        << QStringList{"txtNotes=Needs parking", "txtPosition=Chief"} << "NOTES = 'Vegan (office)'" << "Notes";
    QTest::newRow("several of the same entries: named in the window's order")
        << QStringList{"txtBirthDate=03/04/1990", "txtEIScore=19", "txtLastName=Rayne"}
        << "LAST_NAME = 'Raymond', EISCORE = 23, BIRTH_DATE = '1991-01-01'" << "Last name, E/I score, Birth Date";
    QTest::newRow("different entries: both kept")
        << QStringList{"txtNotes=Needs parking"} << "POSITION = 'Director'" << QString();
    QTest::newRow("entries of boxes passed untouched: theirs kept")
        << QStringList{"txtNotes=Needs parking"}
        << "Field6 = 'Dr', Field7 = 'Jr.', POSITION = 'Director', EDUCATION = 'PhD', RACE = 'Other', GENDER = 'M', "
           "TAKE_DATE = '2024-01-02', EIDISCREP = 3, ERaw = 5, Q100 = 'A'"
        << QString();
    QTest::newRow("typed what they stored: saved") << QStringList{"txtNotes=Vegan (office)"}
                                                   << "NOTES = 'Vegan (office)'" << QString();
    QTest::newRow("typed and typed away again: nothing to write, theirs kept")
        << QStringList{"txtNotes=Needs parking", "txtNotes="} << "NOTES = 'Vegan (office)'" << QString();
}

void TestUnderneath::saveWritesOnlyWhatWasTyped()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, theirs);
    QFETCH(QString, refused);
    World wd(true);
    RecordsFixture& f = wd.f;
    f.exec(QStringLiteral("UPDATE MBTI SET GENDER = 'f', TAKE_DATE = '2023-05-17 09:30' WHERE PartID = %1")
               .arg(wd.bob));
    f.pick(wd.gone, "G", "Empty Co", "E1");
    frmDataEntry* w = f.open();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->cmdEdit->click();
    QHash<QLineEdit*, QString> shown; // what each typed box shows last
    for (const QString& t : typed) {
        auto* box = w->findChild<QLineEdit*>(t.section('=', 0, 0));
        QVERIFY(box);
        typeInto(box, t.section('=', 1));
        QCOMPARE(box->text(), t.section('=', 1));
        shown.insert(box, box->text());
    }
    for (QLineEdit* b : w->personBoxes())
        if (b->isVisible())
            b->setFocus(Qt::TabFocusReason);
    wd.another({QStringLiteral("UPDATE MBTI SET %1 WHERE PartID = %2").arg(theirs).arg(wd.bob)});
    const QVariantMap before = rowOf(f, wd.bob);
    QTest::mouseClick(w->cmdEdit, Qt::LeftButton); // Save

    if (!refused.isEmpty()) {
        // Nothing written; what was typed still shown, for Save again.
        const QString name = w->txtFirstName->text() + " " + w->txtLastName->text();
        QCOMPARE(f.env.ui->texts(), QStringList{kNotSavedMeanwhile.arg(name, refused)});
        QCOMPARE(f.env.ui->boxes.constFirst().icon, Ui::Icon::Exclamation);
        QCOMPARE(rowOf(f, wd.bob), before);
        QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Save"));
        QVERIFY(!w->SSCommand2->isEnabled());
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            QCOMPARE(it.key()->text(), it.value());
        f.env.ui->boxes.clear();
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
    }
    // Stored: what was typed, and of the rest only what they stored.
    QCOMPARE(f.env.ui->texts(), QStringList());
    QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Edit"));
    const QVariantMap after = rowOf(f, wd.bob);
    QVariantMap expected = before;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (it.value().isEmpty())
            continue; // typed away again: as before
        QCOMPARE(it.key()->text(), it.value()); // as stored now, shown again
        expected.insert(w->columnOf(it.key()), after.value(w->columnOf(it.key())));
    }
    QCOMPARE(after, expected);
}

// The window stands on a person of Acme - Sales (Lee, Baker, Cole, Dunn,
// Eads, in this order) when another copy of the program deletes people of
// the group, or moves them to another group; then the user acts. Nobody
// gone is shown or counted again, what was typed goes nowhere, and the
// person the window then shows is saved as usual.
void TestUnderneath::personGoneMeanwhile_data()
{
    QTest::addColumn<QString>("from");      // the last name shown when they go
    QTest::addColumn<QStringList>("gone");  // the last names of the people who go
    QTest::addColumn<bool>("moved");        // moved to another group, not deleted
    QTest::addColumn<QString>("way");       // what the user then does
    QTest::addColumn<QStringList>("told");  // the messages, in order
    QTest::addColumn<QString>("shown");     // the last name shown afterwards
    QTest::addColumn<int>("count");
    for (const bool moved : {false, true}) {
        const QString why = moved ? QStringLiteral("This person was moved to another group meanwhile.")
                                  : QStringLiteral("This person was deleted, or moved with their group to another "
                                                   "data file, meanwhile.");
        const auto row = [moved](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", moved ? "moved away" : "deleted", name);
        };
        const QStringList cole{"Cole"};
        row("Save, then Restore")
            << "Cole" << cole << moved << "Save, Restore"
            << QStringList{"Cyrus Cole could not be saved in the data file.\n\n" + why
                           + "\n\nTo give up these entries, press Restore."}
            << "Dunn" << 4;
        row("Restore while editing") << "Cole" << cole << moved << "Edit, Restore" << QStringList{} << "Dunn" << 4;
        row("Restore") << "Cole" << cole << moved << "Restore" << QStringList{} << "Dunn" << 4;
        row("Restore, the last person gone")
            << "Eads" << QStringList{"Eads"} << moved << "Restore" << QStringList{} << "Dunn" << 4;
        row("Restore, everyone gone") << "Cole" << QStringList{"Lee", "Baker", "Cole", "Dunn", "Eads"} << moved
                                      << "Restore" << QStringList{"No people in this group. Add new person?"} << ""
                                      << 0;
        row("Edit") << "Cole" << cole << moved << "Edit"
                    << QStringList{"Cy Cole can't be edited.\n\n" + why
                                   + "\n\nThe window now shows the group as it is stored."}
                    << "Dunn" << 4;
        row("Delete") << "Cole" << cole << moved << "Delete"
                      << QStringList{"Are you sure you want to delete Cy Cole?",
                                     "This person could not be deleted from the data file.\n\n" + why}
                      << "Lee" << 4;
        row("Next, from them") << "Cole" << cole << moved << "Next" << QStringList{} << "Dunn" << 4;
        row("Previous, from them") << "Cole" << cole << moved << "Previous" << QStringList{} << "Baker" << 4;
        row("Next, onto them") << "Baker" << cole << moved << "Next" << QStringList{} << "Dunn" << 4;
        row("Previous, onto them") << "Dunn" << cole << moved << "Previous" << QStringList{} << "Baker" << 4;
        row("Next, onto the last, gone")
            << "Dunn" << QStringList{"Eads"} << moved << "Next" << QStringList{} << "Dunn" << 4;
        row("Last, the last two gone")
            << "Lee" << QStringList{"Dunn", "Eads"} << moved << "Last" << QStringList{} << "Cole" << 3;
    }
}

void TestUnderneath::personGoneMeanwhile()
{
    QFETCH(QString, from);
    QFETCH(QStringList, gone);
    QFETCH(bool, moved);
    QFETCH(QString, way);
    QFETCH(QStringList, told);
    QFETCH(QString, shown);
    QFETCH(int, count);
    World wd(false);
    RecordsFixture& f = wd.f;
    QHash<QString, qint64> people{{"Lee", wd.ann}};
    const QList<QPair<QString, QString>> others{{"Bob", "Baker"}, {"Cy", "Cole"}, {"Di", "Dunn"}, {"Ed", "Eads"}};
    for (const auto& [first, last] : others)
        people.insert(last, f.addValidPerson(wd.kept, first, last));
    f.pick(wd.kept, "G", "Acme", "Sales");
    frmDataEntry* w = f.open();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    for (int i = 0; w->txtLastName->text() != from; ++i) {
        QVERIFY(i < 5);
        w->SSDBData1->button(RecordNavigator::Next)->click();
    }
    QCOMPARE(w->lblCount->text(), QStringLiteral("Count = 5"));
    if (way.startsWith("Save") || way.startsWith("Edit,")) {
        w->cmdEdit->click();
        if (way.startsWith("Save"))
            typeInto(w->txtFirstName, "Cyrus");
        typeInto(w->txtNotes, "Typed");
    }
    QStringList keys;
    for (const QString& last : gone)
        keys << QString::number(people.value(last));
    wd.another({(moved ? QStringLiteral("UPDATE MBTI SET GroupID = %1 WHERE PartID IN (%2)").arg(wd.gone)
                       : QStringLiteral("DELETE FROM MBTI WHERE PartID IN (%1)"))
                    .arg(keys.join(','))});

    const QHash<QString, QAbstractButton*> buttons = {
        {"Save", w->cmdEdit}, {"Edit", w->cmdEdit}, {"Restore", w->SSCommand3}, {"Delete", w->SSCommand4},
        {"Next", w->SSDBData1->button(RecordNavigator::Next)},
        {"Previous", w->SSDBData1->button(RecordNavigator::Previous)},
        {"Last", w->SSDBData1->button(RecordNavigator::Last)}};
    const QString last = way.section(", ", -1);
    if (way.startsWith("Save")) {
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        // Refused; what was typed is still there, to see and to give up.
        QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Save"));
        QCOMPARE(w->txtFirstName->text(), QStringLiteral("Cyrus"));
        QCOMPARE(w->txtNotes->text(), QStringLiteral("Typed"));
    }
    QTest::mouseClick(buttons.value(last), Qt::LeftButton);

    QCOMPARE(f.env.ui->texts(), told);
    QCOMPARE(w->txtLastName->text(), shown);
    QCOMPARE(w->SSDBData1->caption(), shown);
    QCOMPARE(w->lblCount->text(), QStringLiteral("Count = %1").arg(count));
    QCOMPARE(w->cmdEdit->text(), count > 0 ? QStringLiteral("&Edit") : QStringLiteral("&Save"));
    // The file: the group's people as the other copy left them, nothing
    // typed here written anywhere.
    QCOMPARE(f.peopleIn(wd.kept), count);
    for (auto it = people.cbegin(); it != people.cend(); ++it) {
        const bool went = gone.contains(it.key());
        if (went && !moved) {
            QCOMPARE(f.stored(it.value(), "GroupID").toString(), QStringLiteral("<no row>"));
            continue;
        }
        QCOMPARE(f.stored(it.value(), "GroupID").toInt(), went ? wd.gone : wd.kept);
        QCOMPARE(f.stored(it.value(), "NOTES").toString(), QString());
        QCOMPARE(f.stored(it.value(), "LAST_NAME").toString(), it.key());
    }
    if (moved || !gone.contains("Cole"))
        QCOMPARE(f.stored(people.value("Cole"), "FIRST_NAME").toString(), QStringLiteral("Cy"));
    if (count == 0)
        return;
    // The person shown is saved as any other.
    f.env.ui->boxes.clear();
    w->cmdEdit->click();
    typeInto(w->txtNotes, "After");
    QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
    QCOMPARE(f.env.ui->texts(), QStringList());
    QCOMPARE(f.stored(people.value(shown), "NOTES").toString(), QStringLiteral("After"));
    QCOMPARE(w->txtLastName->text(), shown);
    QCOMPARE(w->lblCount->text(), QStringLiteral("Count = %1").arg(count));
}

void TestUnderneath::changedEntriesAreNamedAsTheWindowNamesThem_data()
{
    // Another connection changes one entry of Bob's; Delete is refused,
    // naming it. Then the window puts a value of its own into the entry:
    // typed into its box, or, where it has none to type in, as the
    // program's own parts put it in (the scoring of answers); the other
    // connection empties it; Save is refused, naming it.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("theirs"); // an SQL value
    QTest::addColumn<QString>("ours");   // empty: Delete alone (a tick is on or off)
    QTest::addColumn<QString>("name");
    const auto row = [](const char* column, const char* theirs, const char* ours, const char* name) {
        QTest::addRow("%s: %s", column, name) << column << theirs << ours << name;
    };
    // By the words beside their boxes.
    row("NOTES", "'Vegan (office)'", "Needs parking", "Notes");
    row("FIRST_NAME", "'Rob'", "Robert", "First name");
    row("GENDER", "'M'", "f", "Gender");
    row("EI", "'I'", "E", "E/I scale");
    row("EISCORE", "23", "19", "E/I score");
    row("EIDISCREP", "5", "3", "E/I inconsistency");
    row("TAKE_DATE", "'2024-03-03'", "01/02/2024", "Date Taken");
    row("BIRTH_DATE", "'1991-01-01'", "03/04/1990", "Birth Date");
    row("RACE", "'Mixed'", "Other", "Race/Ethnicity");
    row("EDUCATION", "'PhD'", "MBA", "Education");
    row("POSITION", "'Director'", "Chief", "Position");
    // By what the window's hidden boxes and the raw-points panel hold.
    row("Field6", "'Prof'", "Dr", "Title");
    row("Field7", "'Sr.'", "Jr.", "Suffix");
    row("Form", "'C'", "M", "Form");
    row("ERaw", "9", "7", "E raw points");
    row("PRawDiscrep", "4", "2", "P word-pair points");
    // Without a box: a plain word, never the column's name.
    row("Q05", "'A'", "B", "Answer to item 5");
    row("Q17b", "'A'", "B", "Answer to item 17b");
    row("Q100", "'A'", "B", "Answer to item 100");
    row("Field9", "'x'", "y", "Spare field 9");
    row("CPPScoring", "'Y'", "N", "CPP Scoring");
    row("PrintIndividual", "1", "", "Chosen for printing");
    row("PrintMe", "1", "", "Print mark");
}

void TestUnderneath::changedEntriesAreNamedAsTheWindowNamesThem()
{
    QFETCH(QString, column);
    QFETCH(QString, theirs);
    QFETCH(QString, ours);
    QFETCH(QString, name);
    World wd(true);
    RecordsFixture& f = wd.f;
    f.pick(wd.gone, "G", "Empty Co", "E1");
    frmDataEntry* w = f.open();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const auto set = [&](const QString& value) {
        wd.another({QStringLiteral("UPDATE MBTI SET \"%1\" = %2 WHERE PartID = %3").arg(column, value).arg(wd.bob)});
    };

    set(theirs);
    w->SSCommand4->click(); // Delete; "Are you sure ...?" answers Yes
    QCOMPARE(f.env.ui->texts(),
             QStringList({"Are you sure you want to delete Bob Ray?", kChangedMeanwhile.arg("Bob Ray", name)}));
    if (ours.isEmpty())
        return;

    f.env.ui->boxes.clear();
    w->cmdEdit->click();
    QLineEdit* box = nullptr;
    for (QLineEdit* b : w->personBoxes())
        if (b->isVisible() && w->columnOf(b) == column)
            box = b;
    if (box)
        typeInto(box, ours);
    else
        w->datMBTI->setValue(column, ours);
    set(QStringLiteral("NULL"));
    QTest::mouseClick(w->cmdEdit, Qt::LeftButton); // Save
    QCOMPARE(f.env.ui->texts(),
             QStringList{kNotSavedMeanwhile.arg(w->txtFirstName->text() + " " + w->txtLastName->text(), name)});
}

void TestUnderneath::typedEntriesWaitForAWritableFile_data()
{
    QTest::addColumn<QString>("when");  // the file became read-only: "before" the window opened, "while" typing
    QTest::addColumn<QString>("entry"); // "new" person or "edited" one
    QTest::addColumn<QString>("then");  // once writable again: "Save", or the "close" box answered Yes
    QTest::newRow("read-only before the window opened; a new person; writable again; Save")
        << "before" << "new" << "Save";
    QTest::newRow("read-only before the window opened; an edited person; writable again; close box, Yes")
        << "before" << "edited" << "close";
    QTest::newRow("made read-only while a new person is typed in; writable again; close box, Yes")
        << "while" << "new" << "close";
    QTest::newRow("made read-only while a person is edited; writable again; Save") << "while" << "edited" << "Save";
}

void TestUnderneath::typedEntriesWaitForAWritableFile()
{
    QFETCH(QString, when);
    QFETCH(QString, entry);
    QFETCH(QString, then);
    World wd(false);
    RecordsFixture& f = wd.f;
    const QString refused = kNotSaved.arg(
        entry == "new" ? "Nia Cho" : "Ann Lee",
        QStringLiteral("The data file %1 is read-only; changes cannot be saved.").arg(f.dataFile));
    std::unique_ptr<ReadOnlyFile> readOnly;
    if (when == "before") {
        readOnly = std::make_unique<ReadOnlyFile>(f.dataFile);
        if (!readOnly->isReadOnly())
            QSKIP("No file can be made read-only for this process here.");
    }
    f.pick(wd.kept, "G", "Acme", "Sales");
    frmDataEntry* w = f.open();
    QVERIFY(w);
    if (entry == "new") {
        w->SSCommand1->click();
        typeValid(w, "Nia", "Cho");
    } else {
        w->cmdEdit->click();
        w->txtNotes->setText("Typed");
    }
    if (when == "while") {
        readOnly = std::make_unique<ReadOnlyFile>(f.dataFile);
        if (!readOnly->stopsOpenHandles())
            QSKIP("A file open for writing can't be made read-only for this process here.");
    }
    const QString typedLast = entry == "new" ? "Cho" : "Lee";

    // Refused in plain words, twice; the entries stay on screen, unsaved.
    w->cmdEdit->click();
    f.env.ui->answers.enqueue(Ui::Answer::Yes);
    w->close();
    QCOMPARE(f.env.ui->texts(), QStringList({refused, frmDataEntry::kSaveOnCloseQuestion, refused}));
    QVERIFY(Navigator::instance().isLoaded("frmDataEntry"));
    QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Save"));
    QCOMPARE(w->txtLastName->text(), typedLast);
    // (A save refused half way leaves its journal beside the file, and the
    // file can't be read until the journal is rolled back, once writable.)
    if (when == "before") {
        QCOMPARE(f.peopleIn(wd.kept), 1);
        QVERIFY(f.stored(wd.ann, "NOTES").toString() != "Typed");
    }

    // Writable again: what was typed is stored.
    readOnly.reset();
    f.env.ui->boxes.clear();
    if (then == "Save") {
        w->cmdEdit->click();
        QCOMPARE(f.env.ui->texts(), QStringList());
        QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Edit"));
        QCOMPARE(w->txtLastName->text(), typedLast);
    } else {
        f.env.ui->answers.enqueue(Ui::Answer::Yes);
        w->close();
        QCOMPARE(f.env.ui->texts(), QStringList{frmDataEntry::kSaveOnCloseQuestion});
        QVERIFY(!Navigator::instance().isLoaded("frmDataEntry"));
    }
    if (entry == "new")
        QCOMPARE(f.peopleIn(wd.kept), 2);
    else
        QCOMPARE(f.stored(wd.ann, "NOTES").toString(), QStringLiteral("Typed"));
    Database::Connection c = Database::openFile(f.dataFile, true);
    const auto check = Database::readAll(c.db(), "PRAGMA integrity_check");
    QVERIFY(check && !check->empty());
    QCOMPARE(check->front().value(0).toString(), QStringLiteral("ok"));
}

// A data file the system refuses to write (past the limit on the size of
// one file, on a full disk) or lets this user neither read nor reach is
// told as that, with what helps, never as damaged or missing. A save the
// limit stopped half way leaves the file whole with its journal, which
// the first opening without the limit rolls back without a word: the file
// is as before, and the change made again goes in.
void TestUnderneath::fileTheSystemRefusesIsToldAsItIs_data()
{
    QTest::addColumn<QString>("cause"); // "limit" (below the file's size), "tiny limit" (below its journal's),
                                        // "full disk", "read-only folder", "unreadable", "closed folder"
    QTest::addColumn<QString>("road");  // "Save", "Delete", "grid", "start" (the picker), "chosen"
    QTest::addColumn<QString>("told");  // %1 the file, %2 its folder, %3 Ann's number; "|" between messages
    const QString halfWritten = QStringLiteral(
        "The data file %1 was left half written: the system refused a save into it (the file would be larger than "
        "this computer allows for one file), and refuses to undo it for the same reason. Nothing saved in it is lost: "
        "its journal %1-journal holds what undoes the unfinished save, and the program undoes it when it opens the "
        "file without that limit. Keep the journal beside the file. Start the program again without the limit on the "
        "size of files (ulimit -f).");
    const QString pastLimit = QStringLiteral(
        "The data file %1 could not be changed: the file would be larger than this computer allows for one file. It "
        "is as it was before the change. Start the program again without the limit on the size of files (ulimit "
        "-f).");
    const QString fullDisk = QStringLiteral(
        "The data file %1 could not be changed: the disk is full. It is as it was before the change. Make room on the "
        "disk, then try again.");
    const QString notDeleted = QStringLiteral(
        "Are you sure you want to delete Ann Lee?|This person could not be deleted from the data file.\n\n");
    const QString grid = QStringLiteral("The changes to Ann Lee (ID %3) could not be saved: %4\n\nThe row shows what "
                                        "the data file holds.");
    const QString unread = QStringLiteral("The groups could not be read: ");
    const QString unreadable = QStringLiteral("The data file %1 can't be read: this user may not read it. Give this "
                                              "user the right to read and write it, then try again.");
    const QString closed = QStringLiteral("The data file %1 can't be reached: this user may not open the folder %2 "
                                          "on the way to it. Give this user the right to open that folder, then try "
                                          "again.");
    QTest::newRow("past the size limit, the file larger: Save")
        << "limit" << "Save" << kNotSaved.arg("Nia Cho", halfWritten);
    QTest::newRow("past the size limit, the file larger: Delete") << "limit" << "Delete" << notDeleted + halfWritten;
    QTest::newRow("past the size limit, the file larger: Save, then a start")
        << "limit" << "start" << kNotSaved.arg("Nia Cho", halfWritten) + u'|' + unread + halfWritten;
    QTest::newRow("past the size limit, the file larger: Save, then chosen")
        << "limit" << "chosen" << kNotSaved.arg("Nia Cho", halfWritten) + u'|' + halfWritten + " Nothing was changed.";
    QTest::newRow("past the size limit, its journal larger: Save")
        << "tiny limit" << "Save" << kNotSaved.arg("Nia Cho", pastLimit);
    QTest::newRow("past the size limit, its journal larger: Delete")
        << "tiny limit" << "Delete" << notDeleted + pastLimit;
    QTest::newRow("a full disk: Save") << "full disk" << "Save" << kNotSaved.arg("Nia Cho", fullDisk);
    QTest::newRow("a full disk: Delete") << "full disk" << "Delete" << notDeleted + fullDisk;
    QTest::newRow("a full disk: the advanced grid") << "full disk" << "grid" << QString(grid).replace("%4", fullDisk);
    QTest::newRow("its folder read-only for this user: Save")
        << "read-only folder" << "Save"
        << kNotSaved.arg("Nia Cho",
                         "The data file %1 can't be changed while its folder %2 is read-only: every change writes a "
                         "journal beside the file first. Make the folder writable, then try again.");
    QTest::newRow("unreadable for this user: a start") << "unreadable" << "start" << unread + unreadable;
    QTest::newRow("unreadable for this user: chosen") << "unreadable" << "chosen" << unreadable + " Nothing was changed.";
    QTest::newRow("its folder closed to this user: a start") << "closed folder" << "start" << unread + closed;
    QTest::newRow("its folder closed to this user: chosen")
        << "closed folder" << "chosen" << closed + " Nothing was changed.";
}

void TestUnderneath::fileTheSystemRefusesIsToldAsItIs()
{
    QFETCH(QString, cause);
    QFETCH(QString, road);
    QFETCH(QString, told);
    World wd(false);
    RecordsFixture& f = wd.f;
    // The data file in a folder of its own, on a small disk of its own for
    // a full disk.
    const QString folder = f.env.path("Shared");
    std::optional<FullDisk> disk;
    if (cause == "full disk") {
        disk.emplace(folder);
        if (!disk->isMounted())
            QSKIP("A small disk can be made only by root.");
    }
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(f.dataFile, folder + "/People.mdb"));
    QVERIFY(QFile::remove(f.dataFile));
    f.dataFile = folder + "/People.mdb";
    QCOMPARE(Database::writeLinks(f.dataFile), QString());
    told.replace("%1", f.dataFile).replace("%2", folder).replace("%3", QString::number(wd.ann));

    f.pick(wd.kept, "G", "Acme", "Sales");
    frmDataEntry* w = nullptr;
    frmAllData* g = nullptr;
    // Past the limit, a start and a choice find the file as a Save the
    // limit stopped half way leaves it.
    const bool writes = road == "Save" || road == "Delete" || road == "grid" || cause == "limit";
    if (writes && road != "grid") {
        w = f.open();
        QVERIFY(w);
        if (road != "Delete") {
            w->SSCommand1->click();
            typeValid(w, "Nia", "Cho");
        }
    } else if (road == "grid") {
        wd.nav().showModal("frmAllData");
        g = wd.loaded<frmAllData>("frmAllData");
        QVERIFY(g);
    } else {
        QVERIFY(Database::open().isOpen()); // made ready as the program's first opening does
    }
    const QByteArray before = FileBytes::read(f.dataFile);
    // The size limit below the file: the pages from the people's index on
    // lie past it.
    rlim_t pagesBefore = 0;
    {
        Database::Connection c = Database::openFile(f.dataFile, true);
        const auto rows = Database::readAll(c.db(), "SELECT (rootpage - 1) * (SELECT page_size FROM pragma_page_size) "
                                                    "FROM sqlite_master WHERE name = 'MBTI_GroupName'");
        QVERIFY(rows && !rows->empty());
        pagesBefore = rlim_t(rows->front().value(0).toLongLong());
    }
    QStringList texts; // what the user was told
    const auto write = [&] {
        if (road == "Delete") {
            w->SSCommand4->click(); // "Are you sure ...?" answers Yes
        } else if (road == "grid") {
            QVERIFY(g->model()->setData(gridCell(g, 0, "Notes"), QStringLiteral("Changed")));
            texts << g->model()->writePending();
        } else {
            w->cmdEdit->click();
        }
    };
    const auto again = [&] {
        if (road == "start") {
            DataWindows::install();
            wd.nav().showModal("frmChooseGroup");
            frmChooseGroup* picker = wd.loaded<frmChooseGroup>("frmChooseGroup");
            QVERIFY(picker);
            wd.nav().unload(picker);
        } else if (road == "chosen") {
            LinkedTables::RelinkTables(f.dataFile);
        }
    };
    {
        std::optional<FileSizeLimit> limit;
        std::optional<WithoutRootRights> ordinaryUser;
        if (cause == "limit")
            limit.emplace(pagesBefore);
        else if (cause == "tiny limit")
            limit.emplace(1);
        else if (cause == "full disk")
            QVERIFY(disk->fill());
        else {
            if (cause == "unreadable")
                QVERIFY(QFile::setPermissions(f.dataFile, QFile::WriteOwner | QFile::WriteUser));
            else
                QVERIFY(QFile::setPermissions(folder, cause == "closed folder" ? QFile::WriteOwner | QFile::WriteUser
                                                                               : QFile::ReadOwner | QFile::ExeOwner
                                                                                     | QFile::ReadUser | QFile::ExeUser));
            ordinaryUser.emplace();
        }
        if (writes)
            write();
        // Past the limit the save went half way: the file is whole with its
        // journal.
        if (cause == "limit")
            QVERIFY2(QFileInfo(f.dataFile + "-journal").size() > 0,
                     "no journal left: the person went into pages below the limit");
        again();
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(f.dataFile, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(texts + f.env.ui->texts(), told.split(u'|'));

    // The cause gone, the file is as before (a save the limit stopped half
    // way rolled back, without a word), and the change goes in.
    if (disk)
        QVERIFY(disk->makeRoom());
    f.env.ui->boxes.clear();
    QCOMPARE(DataFile::check(f.dataFile), DataFile::Check::Ok);
    QCOMPARE(FileBytes::read(f.dataFile), before);
    QVERIFY(!QFileInfo::exists(f.dataFile + "-journal"));
    QStringList toldAfter;
    if (road == "Save") {
        w->cmdEdit->click();
        QCOMPARE(f.peopleIn(wd.kept), 2);
    } else if (road == "Delete") {
        w->SSCommand4->click();
        QCOMPARE(f.stored(wd.ann, "LAST_NAME").toString(), QStringLiteral("<no row>"));
        toldAfter = QStringList{"Are you sure you want to delete Ann Lee?", "No people in this group. Add new person?"};
    } else if (road == "grid") {
        QVERIFY(g->model()->setData(gridCell(g, 0, "Notes"), QStringLiteral("Changed")));
        QCOMPARE(g->model()->writePending(), QString());
        QCOMPARE(f.stored(wd.ann, "NOTES").toString(), QStringLiteral("Changed"));
    } else {
        again();
        if (road == "chosen")
            toldAfter << "You are now using " + f.dataFile;
    }
    QCOMPARE(f.env.ui->texts(), toldAfter);
}

void TestUnderneath::advancedGridSavesOnceWritable()
{
    World wd(false);
    RecordsFixture& f = wd.f;
    auto readOnly = std::make_unique<ReadOnlyFile>(f.dataFile);
    if (!readOnly->isReadOnly())
        QSKIP("No file can be made read-only for this process here.");
    wd.nav().showModal("frmAllData");
    frmAllData* g = wd.loaded<frmAllData>("frmAllData");
    QVERIFY(g);
    QVERIFY(g->model()->setData(gridCell(g, 0, "Notes"), QStringLiteral("While read-only")));
    QCOMPARE(g->model()->writePending(),
             QStringLiteral("The changes to Ann Lee (ID %1) could not be saved: The data file %2 is read-only; changes "
                            "cannot be saved.\n\nThe row shows what the data file holds.")
                 .arg(wd.ann)
                 .arg(f.dataFile));
    readOnly.reset();
    QVERIFY(g->model()->setData(gridCell(g, 0, "Notes"), QStringLiteral("Writable again")));
    QCOMPARE(g->model()->writePending(), QString());
    QCOMPARE(f.stored(wd.ann, "NOTES").toString(), QStringLiteral("Writable again"));
}

void TestUnderneath::personNumbersAreNeverHandedOutTwice_data()
{
    QTest::addColumn<QString>("partId");  // how the file declares PartID
    QTest::addColumn<QString>("groupId"); // and MBTI's GroupID
    QTest::addColumn<bool>("keptTable");  // whether the file keeps a PersonNumbers table afterwards
    QTest::newRow("made by the program: a key with AUTOINCREMENT")
        << "INTEGER PRIMARY KEY AUTOINCREMENT" << "INTEGER" << false;
    QTest::newRow("made by hand: a key without AUTOINCREMENT") << "INTEGER PRIMARY KEY" << "INTEGER" << true;
    QTest::newRow("made by hand: a plain column") << "INTEGER" << "INTEGER" << true;
    QTest::newRow("a CSV import: text columns, numbers compared as numbers") << "TEXT" << "TEXT" << true;
}

void TestUnderneath::personNumbersAreNeverHandedOutTwice()
{
    QFETCH(QString, partId);
    QFETCH(QString, groupId);
    QFETCH(bool, keptTable);
    RecordsFixture f;
    const int group = f.addGroup("Acme", "Sales", "G");
    // The people of a file made elsewhere: 9 and 12, in the file's own way
    // of holding numbers; the columns it lacks are given when it is used.
    f.exec("DROP TABLE MBTI");
    f.exec(QStringLiteral("CREATE TABLE MBTI (PartID %1, GroupID %2, FIRST_NAME TEXT, LAST_NAME TEXT)").arg(partId, groupId));
    f.exec(QStringLiteral("INSERT INTO MBTI VALUES ('9', '%1', 'Ann', 'Lee'), ('12', '%1', 'Bo', 'Kim')").arg(group));

    // Two copies of the program on the group, both showing Bo.
    RecordSet shows, works;
    QString why;
    const auto toKim = [](RecordSet& r) {
        r.moveFirst();
        while (r.value("LAST_NAME").toString() != "Kim" && r.moveNext()) {
        }
        return r.value("LAST_NAME").toString() == "Kim";
    };
    QVERIFY2(shows.open(group, &why), qPrintable(why));
    QVERIFY2(works.open(group, &why), qPrintable(why));
    QVERIFY(toKim(shows) && toKim(works));
    QCOMPARE(works.currentKey(), 12);

    // One copy deletes Bo and adds Nia: she gets a number never used.
    const auto add = [&](const QString& last) {
        works.addNew();
        works.setValue("FIRST_NAME", "Nia");
        works.setValue("LAST_NAME", last);
        if (!works.update(&why))
            return qint64(-1);
        // The window edits her, no one else.
        return works.value("LAST_NAME").toString() == last ? works.currentKey() : qint64(-2);
    };
    QVERIFY2(works.deleteCurrent(&why), qPrintable(why));
    const qint64 nia = add("Cho");
    QCOMPARE(nia, 13);

    // The other copy, still showing Bo, neither overwrites nor deletes her.
    const QString gone = QStringLiteral("This person was deleted, or moved with their group to another data file, meanwhile.");
    shows.setValue("NOTES", "Stale");
    QVERIFY(!shows.update(&why));
    QCOMPARE(why, gone);
    QVERIFY(!shows.deleteCurrent(&why));
    QCOMPARE(why, gone);
    QCOMPARE(f.stored(nia, "LAST_NAME").toString(), QStringLiteral("Cho"));
    QVERIFY(f.stored(nia, "NOTES").isNull());

    // A person another program added and the window deleted: that number
    // stays used too.
    f.exec(QStringLiteral("INSERT INTO MBTI (PartID, GroupID, LAST_NAME) VALUES (20, %1, 'Kim')").arg(group));
    QVERIFY(works.refresh(&why) && toKim(works));
    QCOMPARE(works.currentKey(), 20);
    QVERIFY2(works.deleteCurrent(&why), qPrintable(why));
    QCOMPARE(add("Dee"), 21);

    const auto scalar = [&](const QString& sql) {
        Database::Connection c = Database::openFile(f.dataFile, true);
        const auto rows = Database::readAll(c.db(), sql);
        return rows && !rows->empty() ? rows->front().value(0).toString() : QStringLiteral("<failed>");
    };
    QCOMPARE(scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'PersonNumbers'"),
             keptTable ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
}

void TestUnderneath::peopleAreBrowsedByNumber_data()
{
    QTest::addColumn<QString>("partId"); // how the file declares PartID
    QTest::addColumn<QString>("values"); // the people's numbers as the file holds them
    QTest::newRow("made by the program") << "INTEGER PRIMARY KEY AUTOINCREMENT" << "(1), (10), (2), (9)";
    QTest::newRow("a CSV import: text") << "TEXT" << "('1'), ('10'), ('2'), ('9')";
}

// Data entry goes through a group's people by their numbers, as numbers,
// however the file holds them.
void TestUnderneath::peopleAreBrowsedByNumber()
{
    QFETCH(QString, partId);
    QFETCH(QString, values);
    RecordsFixture f;
    const int group = f.addGroup("Acme", "Sales", "G");
    f.exec("DROP TABLE MBTI");
    f.exec(QStringLiteral("CREATE TABLE MBTI (PartID %1, GroupID INTEGER, FIRST_NAME TEXT, LAST_NAME TEXT)").arg(partId));
    f.exec(QStringLiteral("INSERT INTO MBTI (PartID) VALUES %1").arg(values));
    f.exec(QStringLiteral("UPDATE MBTI SET GroupID = %1, LAST_NAME = 'No ' || PartID").arg(group));
    f.pick(group, "G", "Acme", "Sales");
    frmDataEntry* w = f.open();
    QVERIFY(w);
    QStringList seen{w->txtLastName->text()};
    for (int i = 0; i < 3; ++i) {
        w->SSDBData1->button(RecordNavigator::Next)->click();
        seen << w->txtLastName->text();
    }
    QCOMPARE(seen, (QStringList{"No 1", "No 2", "No 9", "No 10"}));
    QCOMPARE(f.env.ui->texts(), QStringList{});
}

QTEST_MAIN(TestUnderneath)
#include "tst_underneath.moc"
