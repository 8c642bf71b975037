// Data entry activation: the copy chain from the move/copy window through
// the group picker into data entry and back, one new record per copy
// whichever way the chain is left, and a waiting scoring result taken into
// the boxes of the row on screen.
#include "RecordsFixture.h"

#include "data/DataGrid.h"
#include "data/GroupChangeWindows.h"
#include "data/GroupWindows.h"
#include "data/frmChooseGroup.h"
#include "data/frmGroupChange.h"
#include "platform/Navigator.h"
#include "platform/RecordNavigator.h"
#include "records/RecordSet.h"
#include "records/frmDataEntry.h"
#include "shared/Global.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// A valid person in Form G and Form M alike.
QVariantMap anyForm()
{
    // The four scores (13, 15, 17, 19) are odd, and SNDISCREP is 0 to show that a zero survives
    // the copy. Field6, Field7, Field1, the raw points, Q01, Q97, CPPScoring and PrintIndividual
    // are set so the tests can check that they do not travel.
    return {{"EI", "I"},         {"EISCORE", 13},    {"EIDISCREP", 3},          {"SN", "N"},
            {"SNSCORE", 15},     {"SNDISCREP", 0},   {"TF", "F"},               {"TFSCORE", 17},
            {"TFDISCREP", 1},    {"JP", "P"},        {"JPSCORE", 19},           {"JPDISCREP", 5},
            {"GENDER", "F"},     {"POSITION", "Pilot"}, {"RACE", "Other"},      {"NOTES", "Left-handed"},
            {"EDUCATION", "College"}, {"TAKE_DATE", "2023-05-17"}, {"BIRTH_DATE", "1980-02-29"},
            {"Form", "G"},       {"Field6", "Dr"},   {"Field7", "Jr"},          {"Field1", "spare"},
            {"ERaw", 12},        {"IRaw", 18},       {"ERawDiscrep", 2},        {"PRawDiscrep", 4},
            {"Q01", "a"},        {"Q97", "b"},       {"CPPScoring", 1},         {"PrintIndividual", 1}};
}

// Each test builds its own Chain, so every row starts with a new fixture, the group windows
// registered, and a source group.
struct Chain {
    RecordsFixture f;
    int source = 0; // "Acme - Sales", Form G, with the person to copy
    Chain()
    {
        GroupWindows::registerAll();
        GroupChangeWindows::registerAll();
        // Made before any target group, so its GroupID is the lower one.
        source = f.addGroup("Acme", "Sales", "G");
    }
    Navigator& nav() { return Navigator::instance(); }
    // Null when the window is not loaded or is of another type, which the tests use to check that
    // a window is gone.
    template <class T> T* loaded(const char* name) { return qobject_cast<T*>(nav().loaded(name)); }
    frmDataEntry* entry() { return loaded<frmDataEntry>("frmDataEntry"); }
    frmGroupChange* groupChange() { return loaded<frmGroupChange>("frmGroupChange"); }

    // Move/Copy People (already shown, or shown now) → select the person →
    // Copy → the picker in copy mode → the target group → OK.
    frmDataEntry* copy(qint64 partId, int target)
    {
        // Reuses the move/copy window if it is already shown, and shows it otherwise.
        if (!groupChange())
            nav().showModal("frmGroupChange");
        frmGroupChange* g = groupChange();
        // Index 1 is the Copy tab, which the tests expect again after "&OK".
        g->SSTab1->setCurrentIndex(1);
        const int row = g->adoIndividuals.findRow("PartID", partId);
        if (row < 0)
            qFatal("person not listed");
        // A plain selector click selects just this person's row before Command1, the Copy button,
        // is pressed.
        g->TDBGridAllData_SelectorClick(row, Qt::NoModifier);
        g->Command1->click();
        auto* picker = loaded<frmChooseGroup>("frmChooseGroup");
        // qFatal rather than QVERIFY, because QVERIFY can only return from a function that returns
        // void, and this helper returns a pointer.
        if (!picker || !Global::copy.gCopyPersonMode)
            qFatal("no picker in copy mode");
        picker->adoCompanyGroup.setCurrentRow(picker->adoCompanyGroup.findRow("GroupID", target));
        // OK in the picker leads into data entry for the chosen group.
        picker->SSCommand2->click();
        return entry();
    }
    // The PartIDs of a group, in key order.
    QList<qint64> people(int groupId) const
    {
        Database::Connection c = Database::openFile(f.dataFile, true);
        const auto rows =
            Database::readAll(c.db(), "SELECT PartID FROM MBTI WHERE GroupID = ? ORDER BY PartID", {groupId});
        QList<qint64> out;
        for (const QSqlRecord& r : *rows)
            out << r.value(0).toLongLong();
        return out;
    }
};

} // namespace

class TestActivation : public QObject {
    Q_OBJECT
private slots:
    void copyChain_data();
    void copyChain();
    void copiedTextsAndDates_data();
    void copiedTextsAndDates();
    void oneRecordPerCopy_data();
    void oneRecordPerCopy();
    void refusedCopyStaysUnsaved_data();
    void refusedCopyStaysUnsaved();
    void scoringResultFillsTheBoxes_data();
    void scoringResultFillsTheBoxes();
    void scoringResultIntoANewRow();
};

void TestActivation::copyChain_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("peopleThere");
    // peopleThere valid people are placed in the target before the copy; the Form M row checks
    // that the copy takes the target's form.
    QTest::newRow("into a Form G group with people") << "G" << 2;
    QTest::newRow("into an empty group") << "G" << 0;
    QTest::newRow("into a Form M group") << "M" << 1;
}

void TestActivation::copyChain()
{
    QFETCH(QString, form);
    QFETCH(int, peopleThere);
    Chain c;
    const qint64 ann = c.f.addPerson(c.source, "Ann", "Cole", anyForm());
    const int target = c.f.addGroup("Birch", "Pilots", form);
    for (int i = 0; i < peopleThere; ++i)
        c.f.addValidPerson(target, "Someone", QStringLiteral("Z%1").arg(i));
    const QList<qint64> before = c.people(target);

    // After the chain only data entry remains: the move/copy window and the picker are unloaded
    // and no message box has appeared.
    frmDataEntry* w = c.copy(ann, target);
    QVERIFY(w && w->isVisible());
    QVERIFY(!c.groupChange());
    QVERIFY(!c.nav().isLoaded("frmChooseGroup"));
    QCOMPARE(c.f.env.ui->texts(), QStringList());

    // Exactly one new, saved person in the picked group; the window shows
    // it saved, with Exit reading "&OK".
    const QList<qint64> after = c.people(target);
    QCOMPARE(after.size(), before.size() + 1);
    // The copy is taken as the last PartID; the next line makes sure it was not there before.
    const qint64 copied = after.constLast();
    QVERIFY(!before.contains(copied));
    QCOMPARE(w->datMBTI->currentKey(), copied);
    QVERIFY(!w->datMBTI->isAdding());
    QCOMPARE(w->cmdEdit->text(), QString("&Edit"));
    QCOMPARE(w->SSCommand2->text(), QString("&OK"));
    QVERIFY(w->SSCommand2->isEnabled());
    // The count includes the copy; for example, 2 people before give "Count = 3".
    QCOMPARE(w->lblCount->text(), QStringLiteral("Count = %1").arg(peopleThere + 1));
    QCOMPARE(w->SSDBData1->caption(), QString("Cole"));
    QCOMPARE(w->txtNumber->text(), QString("1"));

    // What travels, and what the target group gives.
    const QVariantMap src = anyForm();
    for (const char* col : {"EI", "EISCORE", "EIDISCREP", "SN", "SNSCORE", "SNDISCREP", "TF", "TFSCORE", "TFDISCREP",
                            "JP", "JPSCORE", "JPDISCREP", "GENDER", "POSITION", "RACE", "EDUCATION", "TAKE_DATE",
                            "BIRTH_DATE"})
        QCOMPARE(c.f.stored(copied, col).toString(), src.value(col).toString());
    QCOMPARE(c.f.stored(copied, "FIRST_NAME").toString(), QString("Ann"));
    QCOMPARE(c.f.stored(copied, "LAST_NAME").toString(), QString("Cole"));
    // The copy's notes gain a "Copied " prefix.
    QCOMPARE(c.f.stored(copied, "NOTES").toString(), QString("Copied Left-handed"));
    // Compared as a QVariant so that a stored null or empty text does not pass where 0 is
    // expected.
    QCOMPARE(c.f.stored(copied, "SNDISCREP"), QVariant(0)); // 0 stays 0
    QCOMPARE(c.f.stored(copied, "GroupID").toInt(), target);
    QCOMPARE(c.f.stored(copied, "Form").toString(), form);
    // What does not travel.
    for (const char* col : {"Field6", "Field7", "Field1", "ERaw", "IRaw", "ERawDiscrep", "PRawDiscrep", "Q01", "Q97"})
        QVERIFY2(c.f.stored(copied, col).isNull(), col);
    // A null converts to 0, so these pass whenever the stored value is anything but 1.
    QVERIFY(c.f.stored(copied, "CPPScoring").toInt() != 1);
    QVERIFY(c.f.stored(copied, "PrintIndividual").toInt() != 1);
    // The person copied is as before.
    QCOMPARE(c.people(c.source), QList<qint64>{ann});
    // Every column given to Ann is checked again on her own row.
    for (auto it = src.cbegin(); it != src.cend(); ++it)
        QCOMPARE(c.f.stored(ann, it.key()).toString(), it.value().toString());

    // "&OK": back on the Copy tab of the move/copy window, copy mode over.
    c.nav().clearRequests();
    w->SSCommand2->click();
    QVERIFY(!c.entry());
    // Exactly one request, to show the move/copy window modally.
    QCOMPARE(c.nav().requests(), (QList<Navigator::Request>{{"frmGroupChange", Navigator::Mode::Modal}}));
    frmGroupChange* g = c.groupChange();
    QVERIFY(g && g->isVisible());
    QCOMPARE(g->SSTab1->currentIndex(), 1);
    QVERIFY(g->selectedRows().isEmpty());
    QVERIFY(!Global::copy.gCopyPersonMode);
    QCOMPARE(g->adoIndividuals.count(), before.size() + 2);
    // Closing the move/copy window must not remove the saved copy.
    g->Command2->click();
    QVERIFY(!c.groupChange());
    QCOMPARE(c.people(target).size(), before.size() + 1);
}

void TestActivation::copiedTextsAndDates_data()
{
    QTest::addColumn<QVariant>("notes");
    QTest::addColumn<QVariant>("takeDate");
    QTest::addColumn<QString>("storedNotes");
    QTest::addColumn<QVariant>("storedTakeDate");
    QTest::addColumn<QString>("shownTakeDate");
    QTest::newRow("text, ISO date") << QVariant("abc") << QVariant("2023-05-17") << "Copied abc"
                                    << QVariant("2023-05-17") << "05/17/2023";
    // NOTES always get the "Copied " prefix, even when empty, null, or a single blank (which then
    // gives two blanks). TAKE_DATE is stored as it was, shown as MM/DD/YYYY when it is an ISO
    // date, as the empty mask when null, and as its raw text otherwise.
    QTest::newRow("empty notes, no date") << QVariant("") << QVariant() << "Copied " << QVariant() << "__/__/____";
    QTest::newRow("null notes") << QVariant() << QVariant("2020-01-02") << "Copied " << QVariant("2020-01-02")
                                << "01/02/2020";
    QTest::newRow("a single blank, a date that is no date")
        << QVariant(" ") << QVariant("spring 1999") << "Copied  " << QVariant("spring 1999") << "spring 1999";
}

void TestActivation::copiedTextsAndDates()
{
    QFETCH(QVariant, notes);
    QFETCH(QVariant, takeDate);
    QFETCH(QString, storedNotes);
    QFETCH(QVariant, storedTakeDate);
    QFETCH(QString, shownTakeDate);
    Chain c;
    QVariantMap v = anyForm();
    v.insert("NOTES", notes);
    v.insert("TAKE_DATE", takeDate);
    const qint64 ann = c.f.addPerson(c.source, "Ann", "Cole", v);
    const int target = c.f.addGroup("Birch", "Pilots", "G");
    frmDataEntry* w = c.copy(ann, target);
    QCOMPARE(c.people(target).size(), 1);
    const qint64 copied = c.people(target).constFirst();
    QCOMPARE(c.f.stored(copied, "NOTES").toString(), storedNotes);
    // Checked apart from the text, since a null and an empty value both give "" from toString.
    QCOMPARE(c.f.stored(copied, "TAKE_DATE").isNull(), storedTakeDate.isNull());
    QCOMPARE(c.f.stored(copied, "TAKE_DATE").toString(), storedTakeDate.toString());
    QCOMPARE(w->txtTakeDate->displayText(), shownTakeDate);
    QCOMPARE(w->txtNotes->text(), storedNotes);
}

void TestActivation::oneRecordPerCopy_data()
{
    QTest::addColumn<QString>("wayOut");
    QTest::addColumn<int>("left"); // people left in the target group
    // left is 1 for every way out except deleting the copy and declining a new person.
    QTest::newRow("OK") << "ok" << 1;
    QTest::newRow("close box") << "close" << 1;
    QTest::newRow("another window of ours over it, then OK") << "activate" << 1;
    QTest::newRow("Delete, empty-group question No") << "delete-no" << 0;
}

void TestActivation::oneRecordPerCopy()
{
    QFETCH(QString, wayOut);
    QFETCH(int, left);
    Chain c;
    const qint64 ann = c.f.addPerson(c.source, "Ann", "Cole", anyForm());
    const int target = c.f.addGroup("Birch", "Pilots", "G");
    frmDataEntry* w = c.copy(ann, target);
    QCOMPARE(c.people(target).size(), 1);
    c.nav().clearRequests();

    if (wayOut == "ok") {
        w->SSCommand2->click();
        QVERIFY(c.groupChange());
        c.groupChange()->Command2->click();
    } else if (wayOut == "close") {
        w->close();
        QVERIFY(c.nav().requests().isEmpty());
    } else if (wayOut == "activate") {
        // Another window of the program over data entry, then back: the
        // activation runs again and places nobody.
        c.nav().showModal("frmFind3");
        w->lblCount->setText("x");
        c.nav().unload("frmFind3");
        QCOMPARE(w->lblCount->text(), QString("Count = 1"));
        QCOMPARE(c.people(target).size(), 1);
        QCOMPARE(w->SSCommand2->text(), QString("&OK"));
        w->SSCommand2->click();
        c.groupChange()->Command2->click();
    } else {
        // Answers are queued in the order the two questions come: first confirm the delete, then
        // decline adding a new person.
        c.f.env.ui->answers.enqueue(Ui::Answer::Yes); // delete Ann Cole?
        c.f.env.ui->answers.enqueue(Ui::Answer::No);  // add new person?
        w->SSCommand4->click();
        QCOMPARE(c.f.env.ui->texts(),
                 QStringList({"Are you sure you want to delete Ann Cole?", "No people in this group. Add new person?"}));
        // Closed without Exit: the move/copy window is not shown.
        QVERIFY(c.nav().requests().isEmpty());
    }
    QVERIFY(!c.entry());
    QVERIFY(!Global::copy.gCopyPersonMode);
    QCOMPARE(c.people(target).size(), left);

    // The next data entry for the group, through the picker, adds nobody.
    c.nav().showModal("frmChooseGroup");
    auto* picker = c.loaded<frmChooseGroup>("frmChooseGroup");
    QCOMPARE(picker->windowTitle(), QString("Pick a Group"));
    picker->adoCompanyGroup.setCurrentRow(picker->adoCompanyGroup.findRow("GroupID", target));
    picker->SSCommand2->click();
    w = c.entry();
    QVERIFY(w);
    QCOMPARE(c.people(target).size(), left);
    QCOMPARE(w->SSCommand2->text(), QString("E&xit"));
    QCOMPARE(w->lblCount->text(), QStringLiteral("Count = %1").arg(left));
    // Only an empty group, left == 0 after the delete, opens on a new unsaved row.
    QCOMPARE(w->datMBTI->isAdding(), left == 0); // an empty group opens on a new, unsaved row
    // The source group still holds only Ann whichever way the chain was left.
    QCOMPARE(c.people(c.source).size(), 1);
}

void TestActivation::refusedCopyStaysUnsaved_data()
{
    QTest::addColumn<bool>("emptyTarget");
    QTest::addColumn<bool>("addAnother"); // the empty-group question's answer
    QTest::newRow("group with people, Restore") << false << false;
    QTest::newRow("empty group, Restore, No") << true << false;
    QTest::newRow("empty group, Restore, Yes") << true << true;
}

void TestActivation::refusedCopyStaysUnsaved()
{
    QFETCH(bool, emptyTarget);
    QFETCH(bool, addAnother);
    Chain c;
    QVariantMap v = anyForm();
    // Missing, so the copy carries an E/I score of 0, which the check refuses as even.
    v.remove("EISCORE"); // carried as 0: refused by the record check
    const qint64 ann = c.f.addPerson(c.source, "Ann", "Cole", v);
    const int target = c.f.addGroup("Birch", "Pilots", "G");
    if (!emptyTarget)
        c.f.addValidPerson(target, "Bob", "Kay");
    const int before = c.people(target).size();

    frmDataEntry* w = c.copy(ann, target);
    // The refusal is the only message box, and it carries the title "Data Entry Problem".
    QCOMPARE(c.f.env.ui->texts(), QStringList{"E/I preference strength must be odd!"});
    QCOMPARE(c.f.env.ui->boxes[0].title, QString("Data Entry Problem"));
    QCOMPARE(c.people(target).size(), before);
    // The copy stays an unsaved new row in Save mode with OK disabled, first name editable and
    // focused, and the count unchanged.
    QVERIFY(w->datMBTI->isAdding());
    QCOMPARE(w->cmdEdit->text(), QString("&Save"));
    QCOMPARE(w->SSCommand2->text(), QString("&OK"));
    QVERIFY(!w->SSCommand2->isEnabled());
    QCOMPARE(w->txtLastName->text(), QString("Cole"));
    QVERIFY(!w->txtFirstName->isReadOnly());
    QCOMPARE(w->focusWidget(), w->txtFirstName);
    QCOMPARE(w->lblCount->text(), QStringLiteral("Count = %1").arg(before));

    c.nav().clearRequests();
    // Queued before Restore; it is only consumed when the empty-group question appears.
    c.f.env.ui->answers.enqueue(addAnother ? Ui::Answer::Yes : Ui::Answer::No);
    w->SSCommand3->click(); // Restore
    // With other people in the group, Restore raises no second box and moves to Bob Kay's saved
    // row.
    if (!emptyTarget) {
        QCOMPARE(c.f.env.ui->boxes.size(), 1);
        QVERIFY(!w->datMBTI->isAdding());
        QCOMPARE(w->txtLastName->text(), QString("Kay"));
        QVERIFY(w->SSCommand2->isEnabled());
        w->SSCommand2->click(); // "&OK"
    } else {
        // In an empty group, Restore leads to a second box asking whether to add a new person.
        QCOMPARE(c.f.env.ui->boxes.size(), 2);
        QCOMPARE(c.f.env.ui->boxes[1].text, QString("No people in this group. Add new person?"));
        if (addAnother) {
            // A new, empty row: the person is not placed again.
            QVERIFY(w->datMBTI->isAdding());
            QCOMPARE(w->txtLastName->text(), QString());
            QCOMPARE(w->SSCommand2->text(), QString("&OK"));
            // The close box asks first; No drops the empty row.
            c.f.env.ui->answers.enqueue(Ui::Answer::No);
            w->close();
            QCOMPARE(c.f.env.ui->boxes.last().text, frmDataEntry::kSaveOnCloseQuestion);
        }
    }
    QVERIFY(!c.entry());
    // No presses Exit, which in copy mode goes back to the Copy tab; the
    // close box goes nowhere.
    if (emptyTarget && addAnother) {
        QVERIFY(!c.groupChange());
    } else {
        QVERIFY(c.groupChange());
        QCOMPARE(c.groupChange()->SSTab1->currentIndex(), 1);
    }
    QVERIFY(!Global::copy.gCopyPersonMode);
    QCOMPARE(c.people(target).size(), before);
}

void TestActivation::scoringResultFillsTheBoxes_data()
{
    // Word-pair points E I S N T F J P.
    QTest::addColumn<QList<int>>("wordPairs");
    QTest::addColumn<QString>("letters");
    QTest::newRow("first poles ahead") << QList<int>{5, 1, 4, 3, 2, 0, 9, 8} << "ESTJ";
    QTest::newRow("ties") << QList<int>{0, 0, 3, 3, 1, 1, 7, 7} << "INFP";
    QTest::newRow("second poles ahead") << QList<int>{0, 2, 1, 6, 3, 4, 0, 1} << "INFP";
}

void TestActivation::scoringResultFillsTheBoxes()
{
    QFETCH(QList<int>, wordPairs);
    QFETCH(QString, letters);
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 ann = f.addValidPerson(g, "Ann", "Lee");
    f.pick(g, "G");
    // A reference, so every assignment below changes the global scoring result itself.
    Global::ScoringResult& r = Global::scoring;
    r.gEI = "I";
    r.gEIScore = 27;
    r.gSN = "N";
    r.gSNScore = 9;
    r.gTF = "F";
    r.gTFScore = 3;
    r.gJP = "P";
    r.gJPScore = 41;
    r.gEIDiscrep = 0;
    r.gSNDiscrep = 5;
    r.gTFDiscrep = 0;
    r.gJPDiscrep = 1;
    r.gERaw = 0;
    r.gIRaw = 14;
    r.gSRaw = 8;
    r.gNRaw = 20;
    r.gTRaw = 0;
    r.gFRaw = 11;
    r.gJRaw = 3;
    r.gPRaw = 24;
    // Pointers in the column order E, I, S, N, T, F, J, P, so wordPairs[i] lands on the matching
    // pole.
    int* wp[8] = {&r.gERawDiscrep, &r.gIRawDiscrep, &r.gSRawDiscrep, &r.gNRawDiscrep,
                  &r.gTRawDiscrep, &r.gFRawDiscrep, &r.gJRawDiscrep, &r.gPRawDiscrep};
    for (int i = 0; i < 8; ++i)
        *wp[i] = wordPairs[i];
    // The scorer hands over while data entry is open beneath it, then data
    // entry is active again.
    frmDataEntry* w = f.open();
    // Gender comes from Global::gGender, not from the scoring struct.
    Global::gGender = "M";
    r.gResultWaiting = 1;
    Navigator::instance().showModal("frmDataEntry");
    QCOMPARE(r.gResultWaiting, 0);
    QCOMPARE(w->txtGender->text(), QString("M"));
    QCOMPARE(QStringList({w->txtEI->text(), w->txtSN->text(), w->txtTF->text(), w->txtJP->text()}),
             QStringList({"I", "N", "F", "P"}));
    QCOMPARE(QStringList({w->txtEIScore->text(), w->txtSNScore->text(), w->txtTFScore->text(), w->txtJPScore->text()}),
             QStringList({"27", "9", "3", "41"}));
    // An inconsistency of 0 leaves its box empty.
    QCOMPARE(QStringList({w->txtEIDiscrep->text(), w->txtSNDiscrep->text(), w->txtTFDiscrep->text(),
                          w->txtJPDiscrep->text()}),
             QStringList({"", "5", "", "1"}));
    QStringList points;
    for (QLineEdit* b : w->Text1)
        points << b->text();
    // Text1 holds the eight raw points first, then the eight word-pair points.
    QStringList expected = {"0", "14", "8", "20", "0", "11", "3", "24"};
    for (int v : wordPairs)
        expected << QString::number(v);
    QCOMPARE(points, expected);
    // Boxes 0, 2, 4 and 6 of txtDiscrep show the letter chosen from each pair of word-pair points.
    QCOMPARE(w->txtDiscrep[0]->text() + w->txtDiscrep[2]->text() + w->txtDiscrep[4]->text() + w->txtDiscrep[6]->text(),
             letters);
    // The names are untouched; nothing is saved and the window still browses.
    QCOMPARE(w->txtFirstName->text(), QString("Ann"));
    QCOMPARE(w->txtLastName->text(), QString("Lee"));
    QCOMPARE(w->SSDBData1->caption(), QString("Lee"));
    QCOMPARE(w->cmdEdit->text(), QString("&Edit"));
    QVERIFY(!w->datMBTI->isAdding());
    // Still E and a null raw score in the file, because taking a result changes only the boxes.
    QCOMPARE(f.stored(ann, "EI").toString(), QString("E"));
    QVERIFY(f.stored(ann, "ERaw").isNull());
    QCOMPARE(f.peopleIn(g), 1);

    // Taken once: another activation leaves typed changes alone.
    w->txtEIScore->setText("25");
    Navigator::instance().showModal("frmDataEntry");
    QCOMPARE(w->txtEIScore->text(), QString("25"));

    // Saved only by the user: Edit, then Save.
    w->cmdEdit->click();
    w->cmdEdit->click();
    QCOMPARE(f.env.ui->texts(), QStringList());
    QCOMPARE(f.stored(ann, "EI").toString(), QString("I"));
    QCOMPARE(f.stored(ann, "EISCORE").toInt(), 25);
    // Null because the zero inconsistency left its box empty before the save.
    QVERIFY(f.stored(ann, "EIDISCREP").isNull());
    QCOMPARE(f.stored(ann, "IRaw").toInt(), 14);
    QCOMPARE(f.stored(ann, "PRawDiscrep").toInt(), wordPairs[7]);
    QCOMPARE(f.stored(ann, "GENDER").toString(), QString("M"));
}

void TestActivation::scoringResultIntoANewRow()
{
    // An empty group opens on a new row; a result waiting then goes into it,
    // still unsaved.
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.pick(g, "G");
    Global::scoring.gEI = "E";
    Global::scoring.gEIScore = 9;
    // The result is waiting before open, so the first activation already takes it into the new
    // row.
    Global::scoring.gResultWaiting = 1;
    frmDataEntry* w = f.open();
    QVERIFY(w->datMBTI->isAdding());
    QCOMPARE(w->txtEI->text(), QString("E"));
    QCOMPARE(w->txtEIScore->text(), QString("9"));
    // The filled row is still unsaved: nobody in the group and a count of 0.
    QCOMPARE(f.peopleIn(g), 0);
    QCOMPARE(w->lblCount->text(), QString("Count = 0"));
}

QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
