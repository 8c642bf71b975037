// The data entry window: loading for a group, Add, Edit/Save, Save and Add,
// the hidden Save/Add, failures to write, the navigator, the gender box and
// the date boxes, driven offscreen through the navigator.
#include "RecordsFixture.h"

#include "data/Database.h"
#include "platform/Navigator.h"
#include "platform/RecordNavigator.h"
#include "records/BoxValues.h"
#include "records/RecordSet.h"
#include "records/frmDataEntry.h"
#include "scoring/RawPointsPanel.h"
#include "shared/Global.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPointer>
#include <QtTest>

namespace {

// The button states of the window in one line, as its state table has them.
QString state(frmDataEntry* w)
{
    int readOnly = 0;
    const auto boxes = w->personBoxes();
    for (QLineEdit* b : boxes)
        readOnly += b->isReadOnly();
    // Each person box adds 1 to readOnly when it is read-only. With, say, twenty boxes, a count of
    // 20 prints "1", a count of 0 prints "0", and a count of 7 prints "mixed". A test can then
    // tell a fully locked row from one that is only partly unlocked.
    const QString locked = readOnly == boxes.size() ? "1" : readOnly == 0 ? "0" : "mixed";
    // The bools print as 1 or 0, as the constants below show. The edit field carries cmdEdit's
    // text rather than its enabled state, so "&Edit" or "&Save" tells browsing apart from adding
    // or editing. Each arg fills the lowest remaining placeholder in turn.
    return QStringLiteral("raw=%1 saveadd=%2 add=%3 edit=%4 del=%5 restore=%6 exit=%7 sv6=%8 locked=%9")
        .arg(w->cmdRaw->isEnabled())
        .arg(w->cmdSaveAdd->isEnabled())
        .arg(w->SSCommand1->isEnabled())
        .arg(w->cmdEdit->text())
        .arg(w->SSCommand4->isEnabled())
        .arg(w->SSCommand3->isEnabled())
        .arg(w->SSCommand2->isEnabled())
        .arg(w->SSCommand6->isEnabled())
        .arg(locked);
}

// kLoaded is the state right after the window opens on stored people: every button is enabled,
// every person box is read-only and the Edit button reads "&Edit".
const QString kLoaded = "raw=1 saveadd=1 add=1 edit=&Edit del=1 restore=1 exit=1 sv6=1 locked=1";
// kAdding and kEditing differ only in sv6. Both disable Add and Exit, unlock every person box and
// turn the Edit button into "&Save".
const QString kAdding = "raw=1 saveadd=1 add=0 edit=&Save del=1 restore=1 exit=0 sv6=1 locked=0";
const QString kEditing = "raw=1 saveadd=1 add=0 edit=&Save del=1 restore=1 exit=0 sv6=0 locked=0";
// kSaved and kRestored differ only in restore. Both disable raw and saveadd and lock the boxes
// again, but only a save also disables Restore.
const QString kSaved = "raw=0 saveadd=0 add=1 edit=&Edit del=1 restore=0 exit=1 sv6=1 locked=1";
const QString kRestored = "raw=0 saveadd=0 add=1 edit=&Edit del=1 restore=1 exit=1 sv6=1 locked=1";

QString today()
{
    // This is the same month/day/year pattern the date boxes show, so a new row's txtTakeDate text
    // can be compared with it directly.
    return QDate::currentDate().toString("MM/dd/yyyy");
}

// Types a complete, valid Form G person into the boxes.
void typeValid(frmDataEntry* w, const QString& first, const QString& last)
{
    // The scale letters and gender are typed in capitals. These scores are the ones addAndSave
    // overrides with 15 on forms other than G.
    w->txtFirstName->setText(first);
    w->txtLastName->setText(last);
    w->txtGender->setText("M");
    w->txtEI->setText("I");
    w->txtEIScore->setText("31");
    w->txtSN->setText("N");
    w->txtSNScore->setText("7");
    w->txtTF->setText("T");
    w->txtTFScore->setText("25");
    w->txtJP->setText("P");
    w->txtJPScore->setText("3");
}

QString focusName(frmDataEntry* w)
{
    // Returns an empty name when nothing in the window has focus, so a comparison fails instead of
    // dereferencing null.
    return w->focusWidget() ? w->focusWidget()->objectName() : QString();
}

} // namespace

// Each private slot is one test. By the QtTest convention, a slot ending in _data supplies the
// rows for the slot of the same name without it, which then runs once per row. Each test builds
// its own RecordsFixture, so no file or window is shared between tests.
class TestDataEntry : public QObject {
    Q_OBJECT
private slots:
    void loadingByFormKind_data();
    void loadingByFormKind();
    void loadingShowsOnlyTheGroup();
    void groupThatCannotBeRead();
    void addAndSave_data();
    void addAndSave();
    void saveAndAdd();
    void editThenSave_data();
    void editThenSave();
    void refusedSaveLeavesTheRowUnsaved();
    void failingWriteIsReported_data();
    void failingWriteIsReported();
    void hiddenSaveAdd();
    void navigatorCodes();
    void navigatorMoveWhileChanging();
    void genderChangeAndLeave_data();
    void genderChangeAndLeave();
    void genderLeftByClickingSave();
    void dateBoxes();
    void dateBoxesWorkAsTheirMask_data();
    void dateBoxesWorkAsTheirMask();
    void twinBoxesShowOneValue();
    void boxShowsTheStoredValue_data();
    void boxShowsTheStoredValue();
    void restoreAndExit();
    void deleteAsksAndRemoves();
    void deleteQuestionNames_data();
    void deleteQuestionNames();
    void deleteTheOnlyPerson_data();
    void deleteTheOnlyPerson();
    void deletePendingRowKeepsStoredRows();
    void refusedDeleteIsTold();
    void restoreWhileEditing();
    void restoreWhileAddingInAnEmptyGroup_data();
    void restoreWhileAddingInAnEmptyGroup();
    void rawPanelClosedByRestoreAndDelete_data();
    void rawPanelClosedByRestoreAndDelete();
    void rawButtonHook();
    void missingPicturesKeepTheOldOne();
    void lettersBecomeCapitalsAsTyped();
    void waysOut_data();
    void waysOut();
};

void TestDataEntry::loadingByFormKind_data()
{
    // Columns: the group's form letter, the gUseWP setting, the caption expected on chkFormM,
    // whether the word-pair boxes show, and whether the Raw button shows.
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("useWP");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("wordPairs");
    QTest::addColumn<bool>("raw");
    // Only a gUseWP of exactly 1 shows word pairs. The values 0, 2 and -1 all hide them on Form M.
    QTest::newRow("M, word pairs") << "M" << 1 << "Form M" << true << true;
    QTest::newRow("M, word pairs off") << "M" << 0 << "Form M" << false << true;
    QTest::newRow("M, UseWP 2") << "M" << 2 << "Form M" << false << true;
    QTest::newRow("M, UseWP -1") << "M" << -1 << "Form M" << false << true;
    QTest::newRow("G, word pairs") << "G" << 1 << "Form G" << true << true;
    // The group kind "C" gets the caption "PCI" and neither word pairs nor Raw, even with gUseWP
    // at 1.
    QTest::newRow("third kind, word pairs") << "C" << 1 << "PCI" << false << false;
}

void TestDataEntry::loadingByFormKind()
{
    QFETCH(QString, form);
    QFETCH(int, useWP);
    QFETCH(QString, caption);
    QFETCH(bool, wordPairs);
    QFETCH(bool, raw);

    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", form);
    f.addValidPerson(g, "Ann", "Lee");
    f.pick(g, form);
    // The global is set after pick and before open, so every check below sees the window as loaded
    // under this value.
    Global::defaults.gUseWP = useWP;
    frmDataEntry* w = f.open();
    QVERIFY(w);

    QCOMPARE(w->windowTitle(), QString("Data Entry and Editing"));
    QCOMPARE(w->chkFormM->text(), caption);
    // These are four scale discrepancy boxes and eight raw discrepancy boxes. Each must be shown
    // exactly when wordPairs is true, and the objectName in the message names the box that failed.
    for (QLineEdit* b : {w->txtEIDiscrep, w->txtSNDiscrep, w->txtTFDiscrep, w->txtJPDiscrep, w->txtERawDiscrep,
                         w->txtIRawDiscrep, w->txtSRawDiscrep, w->txtNRawDiscrep, w->txtTRawDiscrep,
                         w->txtFRawDiscrep, w->txtJRawDiscrep, w->txtPRawDiscrep})
        QVERIFY2(!b->isHidden() == wordPairs, qPrintable(b->objectName()));
    // Label2[1] follows the same rule as the boxes, but its text stays "Incons." whether or not it
    // is shown.
    QCOMPARE(!w->Label2[1]->isHidden(), wordPairs);
    QCOMPARE(w->Label2[1]->text(), QString("Incons."));
    // The score heading gains "  WP" only with word pairs, and Label22 always repeats Label21.
    QCOMPARE(w->Label21->text(), QString(wordPairs ? "Score  WP" : "Score"));
    QCOMPARE(w->Label22->text(), w->Label21->text());
    // Raw follows the form kind, while the raw points frame starts hidden in every row.
    QCOMPARE(!w->cmdRaw->isHidden(), raw);
    QVERIFY(w->fraRawPoints->isHidden());
    // The first row, locked, in browsing; Add was not pressed.
    QCOMPARE(w->txtLastName->text(), QString("Lee"));
    QCOMPARE(state(w), kLoaded);
}

void TestDataEntry::loadingShowsOnlyTheGroup()
{
    RecordsFixture f;
    // The two groups' people are added interleaved, so both the filtering by group and the order
    // within the group are tested.
    const int other = f.addGroup("Other", "Crowd", "G");
    const int g = f.addGroup("Acme", "Sales", "G");
    f.addValidPerson(other, "Zed", "Outsider");
    const qint64 first = f.addValidPerson(g, "Ann", "Lee");
    f.addValidPerson(other, "Yan", "Stranger");
    f.addValidPerson(g, "Bob", "Kay");
    // Moe is added with only a NOTES value, which lets the walk below check that txtNotes shows
    // "late" on the third row.
    f.addPerson(g, "Cy", "Moe", {{"NOTES", "late"}});
    f.pick(g, "G", "Acme", "Sales");
    frmDataEntry* w = f.open();

    QCOMPARE(w->txtCompanyName->text(), QString("Acme"));
    QCOMPARE(w->txtGroupName->text(), QString("Sales"));
    // The count covers only the picked group's three people, not the two in "Other".
    QCOMPARE(w->lblCount->text(), QString("Count = 3"));
    // The window opens on the first row of the group, the one whose key was kept as first.
    QCOMPARE(w->datMBTI->currentKey(), first);
    QCOMPARE(w->txtFirstName->text(), QString("Ann"));
    QCOMPARE(w->txtTakeDate->text(), QString("05/17/2023"));
    QCOMPARE(w->txtEIScore->text(), QString("21"));
    // The navigator's caption shows the current row's last name.
    QCOMPARE(w->SSDBData1->caption(), QString("Lee"));
    QCOMPARE(focusName(w), QString("txtFirstName"));
    // The title and suffix boxes are hidden, while txtNumber shows "1".
    QVERIFY(w->txtTitle->isHidden() && w->txtSuffix->isHidden());
    QCOMPARE(w->txtNumber->text(), QString("1"));

    // Every row the navigator reaches is of the group, in the order added.
    QStringList seen{w->txtLastName->text()};
    // Five Next clicks from the first of three rows: the second click reaches Moe, and the last
    // three leave it there. This shows Next neither wraps around nor leaves the group.
    for (int i = 0; i < 5; ++i) {
        w->SSDBData1->button(RecordNavigator::Next)->click();
        seen << w->txtLastName->text();
    }
    // The six names seen are the start row plus one for each click.
    QCOMPARE(seen, QStringList({"Lee", "Kay", "Moe", "Moe", "Moe", "Moe"}));
    QCOMPARE(w->SSDBData1->caption(), QString("Moe"));
    QCOMPARE(w->txtNotes->text(), QString("late"));
    w->SSDBData1->button(RecordNavigator::First)->click();
    QCOMPARE(w->txtLastName->text(), QString("Lee"));
    // Last then Previous lands on the middle row, and browsing this way never changes the mode.
    w->SSDBData1->button(RecordNavigator::Last)->click();
    w->SSDBData1->button(RecordNavigator::Previous)->click();
    QCOMPARE(w->txtLastName->text(), QString("Kay"));
    QCOMPARE(state(w), kLoaded);
}

void TestDataEntry::groupThatCannotBeRead()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Sales", "G");
    f.addValidPerson(g, "Ann", "Lee");
    f.pick(g, "G");
    // The data file is removed after the group was picked and before the window opens, so reading
    // the group's people fails.
    QFile::remove(f.dataFile);
    frmDataEntry* w = f.open();
    QVERIFY(w);
    // Told once; nobody shown; the window opens on a new row.
    QCOMPARE(f.env.ui->boxes.size(), 1);
    QVERIFY(f.env.ui->boxes[0].text.startsWith("The people of this group could not be read."));
    QCOMPARE(f.env.ui->boxes[0].icon, Ui::Icon::Critical);
    // With no records read, the window goes straight into adding a new row.
    QCOMPARE(w->datMBTI->recordCount(), 0);
    QCOMPARE(state(w), kAdding);
    // A save that cannot reach the file is told, and the row stays.
    typeValid(w, "New", "Person");
    // The save handler is called directly. With the file gone, the write fails and is told in a
    // second box, while the row stays in adding with what was typed.
    w->cmdEdit_Click();
    QCOMPARE(f.env.ui->boxes.size(), 2);
    QVERIFY(f.env.ui->boxes[1].text.startsWith("New Person could not be saved in the data file."));
    QCOMPARE(state(w), kAdding);
    QCOMPARE(w->txtLastName->text(), QString("Person"));
}

void TestDataEntry::addAndSave_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("people");
    // formLetter is the letter the new row is expected to get: a "C" group's row gets "M".
    // rawFormM is the value gRawFormM is expected to hold after Add, 0 for Form G and 1 otherwise.
    QTest::addColumn<QString>("formLetter");
    // The "third kind" row has no people, so the loading starts the adding there too.
    QTest::addColumn<int>("rawFormM");
    QTest::newRow("Form G, empty group (Add pressed by the loading)") << "G" << 0 << "G" << 0;
    QTest::newRow("Form G, group with people") << "G" << 2 << "G" << 0;
    QTest::newRow("Form M") << "M" << 1 << "M" << 1;
    QTest::newRow("third kind") << "C" << 0 << "M" << 1;
}

void TestDataEntry::addAndSave()
{
    QFETCH(QString, form);
    QFETCH(int, people);
    QFETCH(QString, formLetter);
    QFETCH(int, rawFormM);

    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", form);
    for (int i = 0; i < people; ++i)
        f.addValidPerson(g, "Old", QString("Person%1").arg(i));
    f.pick(g, form);
    // gRawFormM is set to -5 first, so the check after Add shows that Add wrote the value rather
    // than leaving an old one.
    Global::scoring.gRawFormM = -5;
    frmDataEntry* w = f.open();
    // Only a group with people opens in browsing. Then Add (SSCommand1) has to be pressed, and the
    // state is checked before it.
    if (people > 0) {
        QCOMPARE(state(w), kLoaded);
        w->SSCommand1->click();
    }
    // The count shows the stored rows only; the pending new row is not counted yet.
    QCOMPARE(w->lblCount->text(), QString("Count = %1").arg(people));

    // Adding: defaults of a new person.
    QCOMPARE(state(w), kAdding);
    // The pending row already carries the group's form letter and GroupID before anything is
    // typed.
    QVERIFY(w->datMBTI->isAdding());
    QCOMPARE(Global::scoring.gRawFormM, rawFormM);
    QCOMPARE(w->txtFormM->text(), formLetter);
    QCOMPARE(w->datMBTI->value("Form").toString(), formLetter);
    QCOMPARE(w->datMBTI->value("GroupID").toInt(), g);
    QCOMPARE(w->txtTakeDate->text(), today());
    // Race, education, position and notes start with one blank, while the name, gender and score
    // boxes start empty.
    for (QLineEdit* b : {w->txtRace, w->txtEducation, w->txtPosition, w->txtNotes})
        QCOMPARE(b->text(), QString(" "));
    for (QLineEdit* b : {w->txtFirstName, w->txtLastName, w->txtTitle, w->txtSuffix, w->txtGender, w->txtEI,
                         w->txtEIScore, w->txtEIDiscrep, w->txtJP, w->txtJPScore, w->txtJPDiscrep})
        QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
    // displayText shows the mask's placeholders, because the birth date box is empty.
    QCOMPARE(w->txtBirthDate->displayText(), QString("__/__/____"));
    QCOMPARE(w->SSDBData1->caption(), QString());
    QCOMPARE(focusName(w), QString("txtFirstName"));
    QCOMPARE(w->cmdEdit->text(), QString("&Save"));

    // Typed and saved: the row reaches the file with the group and form.
    typeValid(w, "Nia", "Ray");
    // For forms other than G, all four scores are set to 15 in place of the Form G values.
    if (form != "G") {
        w->txtEIScore->setText("15");
        w->txtSNScore->setText("15");
        w->txtTFScore->setText("15");
        w->txtJPScore->setText("15");
    }
    // The discrepancy is typed so that the stored EIDISCREP can be checked.
    w->txtEIDiscrep->setText("3");
    w->cmdEdit->click();
    // No box at all means the save was not refused.
    QCOMPARE(f.env.ui->boxes.size(), 0);
    QCOMPARE(f.peopleIn(g), people + 1);
    const qint64 id = w->datMBTI->currentKey();
    // position is zero-based. With people stored rows at indexes 0 to people-1, the new row is at
    // index people; for example, 2 stored people put it at index 2, the third row.
    QCOMPARE(w->datMBTI->position(), people); // the new person is the last row
    QCOMPARE(f.stored(id, "GroupID").toInt(), g);
    QCOMPARE(f.stored(id, "Form").toString(), formLetter);
    QCOMPARE(f.stored(id, "FIRST_NAME").toString(), QString("Nia"));
    QCOMPARE(f.stored(id, "GENDER").toString(), QString("M"));
    QCOMPARE(f.stored(id, "EISCORE").toInt(), form == "G" ? 31 : 15);
    QCOMPARE(f.stored(id, "EIDISCREP").toInt(), 3);
    // The take date is stored in ISO form, although the box shows it as month/day/year.
    QCOMPARE(f.stored(id, "TAKE_DATE").toString(), QDate::currentDate().toString(Qt::ISODate));
    // The race keeps its one blank. The birth date, ERaw and Q97, which nobody typed, stay null.
    QCOMPARE(f.stored(id, "RACE").toString(), QString(" "));
    QVERIFY(f.stored(id, "BIRTH_DATE").isNull());
    QVERIFY(f.stored(id, "ERaw").isNull());
    QVERIFY(f.stored(id, "Q97").isNull());
    // No blanks for a new row's title and suffix.
    QVERIFY(f.stored(id, "Field6").isNull());
    // After the save, the boxes lock again, Raw, Save and Add, and Restore are disabled, and the
    // count includes the new row.
    QCOMPARE(state(w), kSaved);
    QCOMPARE(w->lblCount->text(), QString("Count = %1").arg(people + 1));
    QCOMPARE(w->SSDBData1->caption(), QString("Ray"));
    QCOMPARE(w->txtLastName->text(), QString("Ray"));
}

void TestDataEntry::saveAndAdd()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.addValidPerson(g, "Old", "One");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    // The test presses Add from browsing, types a valid person with a note, and then clicks Save
    // and Add.
    w->SSCommand1->click();
    typeValid(w, "Nia", "Ray");
    w->txtNotes->setText("keen");
    // Save and Add first saves the pending row, then starts a new one.
    w->cmdSaveAdd->click();

    QCOMPARE(f.peopleIn(g), 2);
    // Adding again, with fresh defaults; the saved row kept what was typed.
    QCOMPARE(state(w), kAdding);
    QVERIFY(w->datMBTI->isAdding());
    // The new row starts from the defaults again: an empty last name and a blank note.
    QCOMPARE(w->txtLastName->text(), QString());
    QCOMPARE(w->txtNotes->text(), QString(" "));
    QCOMPARE(w->lblCount->text(), QString("Count = 2"));
    w->SSCommand3->click(); // Restore: the new person is current again
    QCOMPARE(w->txtLastName->text(), QString("Ray"));
    QCOMPARE(w->txtNotes->text(), QString("keen"));
    QCOMPARE(f.stored(w->datMBTI->currentKey(), "TAKE_DATE").toString(), QDate::currentDate().toString(Qt::ISODate));

    // In browsing, Save and Add saves the row on screen as an edited one.
    w->cmdSaveAdd_Click();
    // Still two people: the shown row is written back to itself, not inserted again, and then
    // adding starts once more.
    QCOMPARE(f.peopleIn(g), 2);
    QCOMPARE(state(w), kAdding);
}

void TestDataEntry::editThenSave_data()
{
    QTest::addColumn<int>("row");
    // First, middle and last rows show that where the edited row sits does not matter.
    QTest::newRow("first row") << 0;
    QTest::newRow("middle row") << 1;
    QTest::newRow("last row") << 2;
}

void TestDataEntry::editThenSave()
{
    QFETCH(int, row);
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    QList<qint64> ids;
    // addPerson stores only the columns given here. Field6, Field7, POSITION, EDUCATION, RACE and
    // TAKE_DATE are therefore left null, which the checks after the save depend on.
    for (const char* n : {"Ash", "Birch", "Cedar"})
        ids << f.addPerson(g, "Pat", n, {{"GENDER", "F"}, {"EI", "E"}, {"EISCORE", 21}, {"SN", "S"},
                                         {"SNSCORE", 15}, {"TF", "T"}, {"TFSCORE", 9}, {"JP", "J"},
                                         {"JPSCORE", 11}, {"NOTES", "Old note"}});
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    // Next is clicked row times to reach the row under test.
    for (int i = 0; i < row; ++i)
        w->SSDBData1->button(RecordNavigator::Next)->click();

    w->cmdEdit->click();
    QCOMPARE(state(w), kEditing);
    QCOMPARE(focusName(w), QString("txtFirstName"));
    QCOMPARE(w->lblCount->text(), QString("Count = 3"));
    // Edit only unlocks the boxes: the stored first name is still the old one.
    QCOMPARE(f.stored(ids[row], "FIRST_NAME").toString(), QString("Pat")); // nothing stored by Edit
    w->txtFirstName->setText("Robin");
    // The birth date is typed with a one-digit month and day. It comes back padded to two digits
    // in the box and is stored in ISO form.
    w->txtBirthDate->setText("7/4/1980");
    // An emptied notes box is saved as a single blank.
    w->txtNotes->setText("");
    w->cmdEdit->click();

    QCOMPARE(f.env.ui->boxes.size(), 0);
    QCOMPARE(state(w), kSaved);
    QCOMPARE(w->datMBTI->currentKey(), ids[row]); // still the same person
    QCOMPARE(w->txtFirstName->text(), QString("Robin"));
    QCOMPARE(w->txtBirthDate->text(), QString("07/04/1980"));
    QCOMPARE(f.stored(ids[row], "FIRST_NAME").toString(), QString("Robin"));
    QCOMPARE(f.stored(ids[row], "BIRTH_DATE").toString(), QString("1980-07-04"));
    // Notes emptied get one blank. Only what was typed is written: the
    // empty title, suffix, position, education and race stay as stored.
    QCOMPARE(f.stored(ids[row], "NOTES").toString(), QString(" "));
    // TAKE_DATE belongs in this list too: addPerson stored none and the box was not typed in, so
    // it stays null.
    for (const char* c : {"Field6", "Field7", "POSITION", "EDUCATION", "RACE", "TAKE_DATE"})
        QVERIFY2(f.stored(ids[row], c).isNull(), c);
    QCOMPARE(f.peopleIn(g), 3);
    // After the save, the caption follows the last name now on screen.
    QCOMPARE(w->SSDBData1->caption(), w->txtLastName->text());
}

void TestDataEntry::refusedSaveLeavesTheRowUnsaved()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.addValidPerson(g, "Old", "One");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    w->SSCommand1->click();
    typeValid(w, "", "Ray");
    // The count label is spoiled on purpose. The check below shows it is written again even though
    // the save is refused.
    w->lblCount->setText("x");
    w->cmdEdit->click();
    // The missing first name is the only message, and the row stays pending with what was typed.
    QCOMPARE(f.env.ui->texts(), QStringList({"No first name entered!"}));
    QCOMPARE(state(w), kAdding);
    QVERIFY(w->datMBTI->isAdding());
    QCOMPARE(w->txtLastName->text(), QString("Ray"));
    QCOMPARE(w->lblCount->text(), QString("Count = 1"));
    QCOMPARE(f.peopleIn(g), 1);
    // Save and Add: no save, no new row.
    w->cmdSaveAdd->click();
    // The number of people is still 1, which confirms nothing was inserted.
    QCOMPARE(f.env.ui->boxes.size(), 2);
    QCOMPARE(w->txtLastName->text(), QString("Ray"));
    QCOMPARE(f.peopleIn(g), 1);
    // Mended and saved.
    w->txtFirstName->setText("Nia");
    w->cmdEdit->click();
    QCOMPARE(f.peopleIn(g), 2);
    QCOMPARE(state(w), kSaved);
}

void TestDataEntry::failingWriteIsReported_data()
{
    QTest::addColumn<bool>("adding");
    QTest::newRow("new row") << true;
    QTest::newRow("edited row") << false;
}

void TestDataEntry::failingWriteIsReported()
{
    QFETCH(bool, adding);
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 id = f.addValidPerson(g, "Old", "One");
    // These SQLite triggers make every insert and update on MBTI fail with the given text. They
    // exist before the window opens, so its own writes hit them.
    f.exec("CREATE TRIGGER refuseInsert BEFORE INSERT ON MBTI BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    f.exec("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON MBTI BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    if (adding) {
        w->SSCommand1->click();
        typeValid(w, "Nia", "Ray");
    } else {
        w->cmdEdit->click();
        w->txtLastName->setText("Changed");
    }
    // The state is captured just before Save, so the window must return to exactly this mode
    // whether it was adding or editing.
    const QString before = state(w);
    w->cmdEdit->click();

    QCOMPARE(f.env.ui->boxes.size(), 1);
    const ShownBox& b = f.env.ui->boxes[0];
    // The message starts with the person's first and last name as on screen. When editing, that is
    // the stored first name "Old" with the typed last name. A blank line follows, then the
    // database's text, which carries the trigger's reason.
    QVERIFY(b.text.startsWith(QString("%1 could not be saved in the data file.\n\n").arg(adding ? "Nia Ray" : "Old Changed")));
    QVERIFY(b.text.contains("the disk is full"));
    QCOMPARE(b.icon, Ui::Icon::Critical);
    // Still on screen, unsaved, in the same mode.
    QCOMPARE(state(w), before);
    QCOMPARE(w->cmdEdit->text(), QString("&Save"));
    QCOMPARE(w->txtLastName->text(), QString(adding ? "Ray" : "Changed"));
    QCOMPARE(w->datMBTI->isAdding(), adding);
    QCOMPARE(f.peopleIn(g), 1);
    QCOMPARE(f.stored(id, "LAST_NAME").toString(), QString("One"));
    // Save and Add starts no new row after a failed write either.
    w->cmdSaveAdd->click();
    QCOMPARE(w->txtLastName->text(), QString(adding ? "Ray" : "Changed"));
}

void TestDataEntry::hiddenSaveAdd()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.addValidPerson(g, "Old", "One");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    // SSCommand6 is hidden, yet kAdding expects it enabled. The test therefore calls its handler
    // directly instead of clicking it.
    QVERIFY(w->SSCommand6->isHidden());
    w->SSCommand1->click();
    // An empty last name makes the record check refuse the save.
    typeValid(w, "Nia", "");
    w->lblCount->setText("x");
    const QString before = state(w);
    w->SSCommand6_Click();
    // Refused: only the count was written.
    QCOMPARE(f.env.ui->texts(), QStringList({"No last name entered!"}));
    // Even when refused, the handler rewrites the count first; the state is otherwise unchanged.
    QCOMPARE(w->lblCount->text(), QString("Count = 1"));
    QCOMPARE(state(w), before);
    QCOMPARE(f.peopleIn(g), 1);

    w->txtLastName->setText("Ray");
    // The number box is set to 4 before the save that succeeds.
    w->txtNumber->setText("4");
    w->SSCommand6_Click();
    QCOMPARE(f.peopleIn(g), 2);
    // After a successful SSCommand6 save, gBatchCount holds the number typed in txtNumber, and the
    // window is adding again.
    QCOMPARE(Global::scan.gBatchCount, 4);
    QCOMPARE(state(w), kAdding);
    QCOMPARE(w->lblCount->text(), QString("Count = 1")); // written before the save only
}

void TestDataEntry::navigatorCodes()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.addValidPerson(g, "Ann", "Lee");
    f.addValidPerson(g, "Bob", "Kay");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    w->cmdEdit->click();
    w->txtLastName->setText("Typed");
    w->lblCount->setText("x");
    // Navigator codes 2 and 9 neither move nor save: the caption keeps the typed last name, the
    // spoiled count stays "x" and editing goes on.
    for (int code : {2, 9}) {
        w->SSDBData1_Click(code);
        QCOMPARE(w->SSDBData1->caption(), QString("Typed"));
        QCOMPARE(w->lblCount->text(), QString("x"));
        QCOMPARE(state(w), kEditing);
    }
    // Code 3 rewrites the count, which now counts the group's two people.
    w->SSDBData1_Click(3);
    QCOMPARE(w->lblCount->text(), QString("Count = 2"));
    // After code 3, these seven boxes are read-only while the five below stay editable. state()
    // would print that mix as locked=mixed.
    for (QLineEdit* b : {w->txtRace, w->txtPosition, w->txtEducation, w->txtNotes, w->txtGender, w->txtTakeDate,
                         w->txtBirthDate})
        QVERIFY2(b->isReadOnly(), qPrintable(b->objectName()));
    for (QLineEdit* b : {w->txtFirstName, w->txtLastName, w->txtEI, w->txtEIScore, w->txtJPDiscrep})
        QVERIFY2(!b->isReadOnly(), qPrintable(b->objectName()));
    QCOMPARE(w->cmdEdit->text(), QString("&Save"));
}

void TestDataEntry::navigatorMoveWhileChanging()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 ann = f.addValidPerson(g, "Ann", "Lee");
    f.addValidPerson(g, "Bob", "Kay");
    f.pick(g, "G");
    frmDataEntry* w = f.open();

    // Editing: a move saves the row through the check, then moves.
    w->cmdEdit->click();
    // In editing, Next saves the note to Ann's stored row first, then shows Kay, and the window is
    // back in the saved state.
    w->txtNotes->setText("moved on");
    w->SSDBData1->button(RecordNavigator::Next)->click();
    QCOMPARE(f.stored(ann, "NOTES").toString(), QString("moved on"));
    QCOMPARE(w->txtLastName->text(), QString("Kay"));
    QCOMPARE(state(w), kSaved);

    // A refused check keeps the window on the row, still editing.
    w->cmdEdit->click();
    // An emptied gender makes the record check refuse. First then neither saves nor moves, and
    // editing goes on.
    w->txtGender->setText("");
    w->SSDBData1->button(RecordNavigator::First)->click();
    QCOMPARE(f.env.ui->texts(), QStringList({"Gender (F/M) is required!"}));
    QCOMPARE(w->txtLastName->text(), QString("Kay"));
    QCOMPARE(state(w), kEditing);
    // Restore brings back the stored gender and the restored state, with Restore still enabled.
    w->SSCommand3->click(); // Restore
    QCOMPARE(w->txtGender->text(), QString("F"));
    QCOMPARE(state(w), kRestored);

    // Adding: the new person is saved, then the move goes from it.
    w->SSCommand1->click();
    typeValid(w, "Cy", "Moe");
    w->SSDBData1->button(RecordNavigator::Previous)->click();
    QCOMPARE(f.peopleIn(g), 3);
    QCOMPARE(w->txtLastName->text(), QString("Kay"));
    // The count is rewritten to include the inserted person.
    QCOMPARE(w->lblCount->text(), QString("Count = 3"));
    QVERIFY(!w->datMBTI->isAdding());
}

void TestDataEntry::genderChangeAndLeave_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("gender");  // after leaving
    QTest::addColumn<bool>("refused");    // the T/F score message
    // A lower-case f becomes F when the box is left. Anything else that is not a single F or M,
    // such as x, MF or an empty box, leaves the gender empty.
    QTest::newRow("f") << "G" << "f" << "T" << "9" << "F" << false;
    QTest::newRow("x") << "G" << "x" << "T" << "9" << "" << false;
    QTest::newRow("MF") << "G" << "MF" << "T" << "9" << "" << false;
    QTest::newRow("empty") << "G" << "" << "T" << "9" << "" << false;
    // Only Form G, a man, a capital F and a T/F score of 38 or 39 get the "Must be 1-37" refusal.
    // A score of 37, a lower-case f, a T, a woman, Form M and the third kind all pass.
    QTest::newRow("man F 39") << "G" << "m" << "F" << "39" << "M" << true;
    QTest::newRow("man F 38") << "G" << "M" << "F" << "38" << "M" << true;
    QTest::newRow("man F 37") << "G" << "m" << "F" << "37" << "M" << false;
    QTest::newRow("man f 39") << "G" << "m" << "f" << "39" << "M" << false;
    QTest::newRow("man T 39") << "G" << "m" << "T" << "39" << "M" << false;
    QTest::newRow("woman F 39") << "G" << "f" << "F" << "39" << "F" << false;
    QTest::newRow("Form M man F 39") << "M" << "m" << "F" << "39" << "M" << false;
    QTest::newRow("third kind man F 39") << "C" << "m" << "F" << "39" << "M" << false;
}

void TestDataEntry::genderChangeAndLeave()
{
    QFETCH(QString, form);
    QFETCH(QString, typed);
    QFETCH(QString, letter);
    QFETCH(QString, score);
    QFETCH(QString, gender);
    QFETCH(bool, refused);

    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", form);
    f.pick(g, form);
    // The group is empty, so the window opens in adding and the boxes are editable at once.
    frmDataEntry* w = f.open(); // empty group: adding
    w->txtTF->setText(letter);
    w->txtTFScore->setText(score);
    // gGender follows the text as typed, before the box is left and its text is checked.
    w->txtGender->setText(typed);
    QCOMPARE(Global::gGender, typed); // at once, unchanged
    // The focus moves to txtLastName, then the leave handler is called directly. Where the focus
    // ends up therefore shows whether the handler moved it.
    w->txtLastName->setFocus();
    w->txtGender_LostFocus();
    QCOMPARE(w->txtGender->text(), gender);
    QCOMPARE(Global::gGender, gender);
    // A refusal gives one box with no icon and only Ok, puts the focus in txtTFScore and empties
    // it. Otherwise there is no box, the score is kept and the focus stays on txtLastName.
    if (refused) {
        QCOMPARE(f.env.ui->boxes.size(), 1);
        QCOMPARE(f.env.ui->boxes[0].text, QString("Score out of bounds.  Must be 1-37"));
        QCOMPARE(f.env.ui->boxes[0].title, QString("TF Score Problem!"));
        QCOMPARE(f.env.ui->boxes[0].icon, Ui::Icon::None);
        QCOMPARE(f.env.ui->boxes[0].buttons, Ui::Buttons::Ok);
        QCOMPARE(focusName(w), QString("txtTFScore"));
        QCOMPARE(w->txtTFScore->text(), QString());
    } else {
        QCOMPARE(f.env.ui->boxes.size(), 0);
        QCOMPARE(w->txtTFScore->text(), score);
        QCOMPARE(focusName(w), QString("txtLastName"));
    }
}

void TestDataEntry::genderLeftByClickingSave()
{
    // A click on Save takes the focus, so the gender typed in lower case is
    // upper-cased before the check reads it.
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    // The window must really be active for the mouse click below to move the focus the way a
    // user's click does.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    typeValid(w, "Nia", "Ray");
    w->txtGender->setFocus();
    w->txtGender->setText("f");
    // A real mouse click, not click(), is used so that txtGender loses focus before the save's
    // check runs.
    QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
    QCOMPARE(f.env.ui->texts(), QStringList());
    QCOMPARE(f.peopleIn(g), 1);
    // The lower-case f typed was stored as F, and no message was told.
    QCOMPARE(f.stored(w->datMBTI->currentKey(), "GENDER").toString(), QString("F"));
}

// The date boxes show "__/__/____" and work as that mask: typed digits
// fill month, day and year around the slashes, a slash typed early moves
// on to the next part, anything else is not taken, and an empty box takes
// its first digit at the start wherever it was clicked.
void TestDataEntry::dateBoxesWorkAsTheirMask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // while typing
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownSaved");
    // Eight digits fill month, day and year in order, with the slashes supplied by the mask.
    QTest::newRow("eight digits") << "03151980" << "03/15/1980" << "1980-03-15" << "03/15/1980";
    // A slash typed after one digit skips to the next part, leaving that part's second place as an
    // underscore until the save pads it.
    QTest::newRow("slashes typed") << "3/5/1980" << "3_/5_/1980" << "1980-03-05" << "03/05/1980";
    // A two-digit year keeps two placeholders while typing. The save widens it to four digits.
    QTest::newRow("two-digit year") << "031580" << "03/15/80__" << "1980-03-15" << "03/15/1980";
    // Letters and dashes are dropped, so only the eight digits land.
    QTest::newRow("letters and dashes not taken") << "ab03-15x1980" << "03/15/1980" << "1980-03-15" << "03/15/1980";
}

void TestDataEntry::dateBoxesWorkAsTheirMask()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, shownSaved);
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 id = f.addValidPerson(g, "Ann", "Lee");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->cmdEdit->click();
    // Clearing first gives the bare mask, which is checked before typing.
    w->txtBirthDate->clear();
    QCOMPARE(w->txtBirthDate->displayText(), QString("__/__/____"));
    // Clicked towards its right end.
    QTest::mouseClick(w->txtBirthDate, Qt::LeftButton, {}, QPoint(w->txtBirthDate->width() - 8, w->txtBirthDate->height() / 2));
    // The click must have given the box the focus, or the key clicks below would go elsewhere.
    QCOMPARE(QApplication::focusWidget(), w->txtBirthDate);
    QTest::keyClicks(w->txtBirthDate, typed);
    // shown is the box's text while typing, before any save reformats it.
    QCOMPARE(w->txtBirthDate->displayText(), shown);
    w->cmdEdit->click();
    QCOMPARE(f.env.ui->texts(), QStringList());
    // Stored is in ISO form and shownSaved is the padded month/day/year form, both with no message
    // told.
    QCOMPARE(f.stored(id, "BIRTH_DATE").toString(), stored);
    QCOMPARE(w->txtBirthDate->displayText(), shownSaved);
}

void TestDataEntry::dateBoxes()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 id = f.addValidPerson(g, "Ann", "Lee");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->cmdEdit->click();

    // A bad take date is told when the box is left; a bad birth date is not.
    w->txtTakeDate->setFocus();
    // An impossible month and day in the take date are told as "Not a valid date!", with no title
    // and no icon, as soon as focus leaves the box.
    w->txtTakeDate->setText("13/45/2020");
    w->txtFirstName->setFocus();
    QCOMPARE(f.env.ui->texts(), QStringList({"Not a valid date!"}));
    // The message's box carries neither a title nor an icon.
    QCOMPARE(f.env.ui->boxes[0].title, QString());
    QCOMPARE(f.env.ui->boxes[0].icon, Ui::Icon::None);
    // A take date with a two-digit year is accepted on leaving. The bad birth date is not told
    // when its box is left, so the box count stays at 1.
    w->txtTakeDate->setText("2/3/21");
    w->txtBirthDate->setFocus();
    w->txtBirthDate->setText("31/31/1999");
    w->txtFirstName->setFocus();
    // Only the take date's message has been shown so far.
    QCOMPARE(f.env.ui->boxes.size(), 1);

    // A date that is no date is never stored: the save is refused and told.
    w->cmdEdit->click();
    QCOMPARE(f.env.ui->boxes.size(), 2);
    QCOMPARE(f.env.ui->boxes[1].text, QString("\"31/31/1999\" is not a valid date. This person was not saved."));
    QCOMPARE(w->cmdEdit->text(), QString("&Save"));
    // The whole save was refused, so even the valid new take date was not stored.
    QCOMPARE(f.stored(id, "TAKE_DATE").toString(), QString("2023-05-17"));

    // With the birth date emptied, the save passes. The take date is stored with its year widened,
    // shown padded, and the birth date stored as null.
    w->txtBirthDate->setText("");
    w->cmdEdit->click();
    QCOMPARE(f.env.ui->boxes.size(), 2);
    QCOMPARE(f.stored(id, "TAKE_DATE").toString(), QString("2021-02-03"));
    QVERIFY(f.stored(id, "BIRTH_DATE").isNull());
    QCOMPARE(w->txtTakeDate->text(), QString("02/03/2021"));
}

void TestDataEntry::twinBoxesShowOneValue()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    // Ann's stored ERaw of 12 appears in both txtERaw and Text1[0], while Text1[8] and
    // txtERawDiscrep start empty.
    const qint64 id = f.addPerson(g, "Ann", "Lee", {{"ERaw", 12}, {"GENDER", "F"}});
    f.addValidPerson(g, "Bob", "Kay");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    QCOMPARE(w->txtERaw->text(), QString("12"));
    // Text1[0] mirrors txtERaw, and Text1[8] mirrors txtERawDiscrep, as the checks below show in
    // both directions.
    QCOMPARE(w->Text1[0]->text(), QString("12"));
    QCOMPARE(w->Text1[8]->text(), QString());
    w->cmdEdit->click();
    // Typing in either twin updates the other and the pending value in datMBTI.
    w->txtERaw->setText("14");
    QCOMPARE(w->Text1[0]->text(), QString("14"));
    w->Text1[8]->setText("3");
    QCOMPARE(w->txtERawDiscrep->text(), QString("3"));
    QCOMPARE(w->datMBTI->value("ERaw").toInt(), 14);
    // Each column is listed once, although two boxes show it.
    QCOMPARE(w->datMBTI->changedColumns(), QStringList({"ERaw", "ERawDiscrep"}));
    // Stored once, whichever box was typed in last.
    w->SSCommand3->click(); // Restore drops both
    QCOMPARE(w->Text1[0]->text(), QString("12"));
    QCOMPARE(w->txtERawDiscrep->text(), QString());
    QCOMPARE(f.stored(id, "ERaw").toInt(), 12);
}

void TestDataEntry::boxShowsTheStoredValue_data()
{
    // Whether a box's text stands for the stored value as it is (nothing
    // typed over it), so that it is not written.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("shows");
    using K = BoxValues::Kind;
    // The kind travels as an int because the column is declared as int; boxShowsTheStoredValue
    // casts it back to BoxValues::Kind.
    const auto row = [](const char* name, K kind, const char* text, const QVariant& stored, bool shows) {
        QTest::newRow(name) << int(kind) << QString::fromUtf8(text) << stored << shows;
    };
    // Text compares exactly, case included: "vegan" over "Vegan" counts as typed over.
    row("text as stored", K::Text, "Vegan", QVariant("Vegan"), true);
    row("text typed over", K::Text, "Needs parking", QVariant("Vegan"), false);
    row("text in other letter case", K::Text, "vegan", QVariant("Vegan"), false);
    // A single blank and an empty box both stand for an empty stored entry (null or a blank), but
    // not for a real entry.
    row("the blank filled in for an empty entry", K::Text, " ", QVariant(), true);
    row("an empty box for a stored blank", K::Text, "", QVariant(" "), true);
    row("an emptied entry", K::Text, "", QVariant("Vegan"), false);
    row("a blank over an entry", K::Text, " ", QVariant("Vegan"), false);
    // Capitals compares without regard to letter case, so "M" shows a stored "m" while "F" does
    // not.
    row("gender in capitals", K::Capitals, "M", QVariant("m"), true);
    row("gender changed", K::Capitals, "F", QVariant("m"), false);
    row("the blank of a capitals box", K::Capitals, " ", QVariant(), true);
    // Number compares by value: "07" matches 7 and also "07" stored as text, and an emptied box
    // never matches.
    row("a number as stored", K::Number, "21", QVariant(21), true);
    row("a number with a nought before it", K::Number, "07", QVariant(7), true);
    row("a number stored as text with a nought", K::Number, "07", QVariant("07"), true);
    row("a number changed", K::Number, "19", QVariant(21), false);
    row("a number emptied", K::Number, "", QVariant(21), false);
    // Stored text that is no number is not shown by "0", even though a failed conversion would
    // also give 0.
    row("no number for something else stored", K::Number, "0", QVariant("abc"), false);
    // A date compares by its day: a stored time of day and a typed form without padding still
    // match, while another day does not.
    row("a date as shown", K::Date, "05/17/2023", QVariant("2023-05-17"), true);
    row("a date with a time of day as shown", K::Date, "05/17/2023", QVariant("2023-05-17 09:30"), true);
    row("a date typed in another form", K::Date, "5/17/2023", QVariant("2023-05-17"), true);
    row("a date changed", K::Date, "05/18/2023", QVariant("2023-05-17"), false);
    row("a text no date, as stored", K::Date, "summer 1990", QVariant("summer 1990"), true);
    // "//" is the text of a date box holding only its separators, and it matches only a null
    // stored date.
    row("an empty date box", K::Date, "//", QVariant(), true);
    row("a date emptied", K::Date, "//", QVariant("2023-05-17"), false);
    row("a blank is no date", K::Date, " ", QVariant("2023-05-17"), false);
}

void TestDataEntry::boxShowsTheStoredValue()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    QFETCH(bool, shows);
    // BoxValues::shows is called directly, so these rows need no fixture and no window.
    QCOMPARE(BoxValues::shows(BoxValues::Kind(kind), text, stored), shows);
}

void TestDataEntry::restoreAndExit()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.addValidPerson(g, "Ann", "Lee");
    f.addValidPerson(g, "Bob", "Kay");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    w->SSDBData1->button(RecordNavigator::Next)->click();
    // Add is pressed on Kay's row and a person typed, then Restore drops the pending row.
    w->SSCommand1->click();
    typeValid(w, "Nia", "Ray");
    // Restore returns to Kay, the row that was current before Add, and stores nothing.
    w->SSCommand3->click();
    QCOMPARE(w->txtLastName->text(), QString("Kay"));
    QVERIFY(!w->datMBTI->isAdding());
    QCOMPARE(f.peopleIn(g), 2);
    QCOMPARE(w->SSDBData1->caption(), QString("Kay"));
    QVERIFY(w->SSCommand2->isEnabled());
    // Exit is enabled again after the restore, and clicking it unloads the window.
    w->SSCommand2->click();
    QVERIFY(!Navigator::instance().isLoaded("frmDataEntry"));
}

void TestDataEntry::deleteAsksAndRemoves()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.addValidPerson(g, "Ann", "Lee");
    const qint64 bob = f.addValidPerson(g, "Bob", "Kay");
    f.addValidPerson(g, "Cy", "Moe");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    w->SSDBData1->button(RecordNavigator::Next)->click();
    w->cmdEdit->click();
    // The last name typed during editing must not appear in the delete question, which names the
    // stored person.
    w->txtLastName->setText("Typed");
    // Answers are taken from the queue in order as questions come up. The first is No, so nothing
    // is deleted and editing goes on.
    f.env.ui->answers.enqueue(Ui::Answer::No);
    w->SSCommand4->click();
    QCOMPARE(f.env.ui->boxes[0].text, QString("Are you sure you want to delete Bob Kay?"));
    QCOMPARE(f.env.ui->boxes[0].title, QString("Delete Bob Kay?"));
    QCOMPARE(f.env.ui->boxes[0].buttons, Ui::Buttons::YesNo);
    QCOMPARE(state(w), kEditing);
    f.env.ui->answers.enqueue(Ui::Answer::Yes);
    w->SSCommand4->click();
    QCOMPARE(f.peopleIn(g), 2);
    // "<no row>" is what the fixture's stored() gives for a key that no longer exists.
    QCOMPARE(f.stored(bob, "LAST_NAME").toString(), QString("<no row>"));
    // After the delete, the window shows the group's first person, not the row after Bob, and
    // leaves editing.
    QCOMPARE(w->txtLastName->text(), QString("Lee")); // the group's first person
    QCOMPARE(w->lblCount->text(), QString("Count = 2"));
    QCOMPARE(w->cmdEdit->text(), QString("&Edit"));
}

void TestDataEntry::rawButtonHook()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    // With no handler set, Raw only tells that scoring from raw points is not available.
    w->cmdRaw->click();
    QCOMPARE(f.env.ui->texts(),
             QStringList({"Scoring from raw points is not available in this version of the program yet."}));
    int calls = 0;
    // setHandler is called on the class, not on w. The handler receives the form, and clicking Raw
    // runs it once instead of telling the message, so the box count stays at 1.
    frmDataEntry::setHandler("cmdRaw", [&calls](frmDataEntry& form) {
        ++calls;
        form.fraRawPoints->show();
    });
    w->cmdRaw->click();
    // The handler is cleared right away, so later tests see the default Raw behaviour.
    frmDataEntry::setHandler("cmdRaw", {});
    QCOMPARE(calls, 1);
    QVERIFY(!w->fraRawPoints->isHidden());
    QCOMPARE(f.env.ui->boxes.size(), 1);
}

void TestDataEntry::missingPicturesKeepTheOldOne()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.addValidPerson(g, "Ann", "Lee");
    f.pick(g, "G");
    // No pencil picture: Edit shows none, Save's disk stays after Save.
    QVERIFY(QFile::remove(f.env.programFolder() + "/pencil09.ico"));
    frmDataEntry* w = f.open();
    QVERIFY(w->cmdEdit->icon().isNull());
    w->cmdEdit->click();
    QVERIFY(!w->cmdEdit->icon().isNull());
    // QIcon::cacheKey identifies an icon's contents. An equal key after Save shows the disk
    // picture was kept instead of being replaced by the missing pencil.
    const qint64 disk = w->cmdEdit->icon().cacheKey();
    w->cmdEdit->click();
    QCOMPARE(w->cmdEdit->text(), QString("&Edit"));
    QCOMPARE(w->cmdEdit->icon().cacheKey(), disk);

    // The pictures are read once per program run: the next window shows the
    // disk although its file has gone meanwhile.
    Navigator::instance().unload(w);
    QVERIFY(QFile::remove(f.env.programFolder() + "/disk06.ico"));
    w = f.open();
    w->cmdEdit->click();
    QCOMPARE(w->cmdEdit->icon().cacheKey(), disk);
}

void TestDataEntry::lettersBecomeCapitalsAsTyped()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.pick(g, "G");
    frmDataEntry* w = f.open(); // empty group: adding
    const QList<QLineEdit*> letters{w->txtEI, w->txtSN, w->txtTF, w->txtJP};
    const QStringList typed{"e", "s", "f", "p"};
    for (int i = 0; i < 4; ++i) {
        letters[i]->setFocus();
        // Real key events are used so the box's own handling of typed letters runs; each
        // lower-case letter appears as its capital.
        QTest::keyClicks(letters[i], typed[i]);
        QCOMPARE(letters[i]->text(), typed[i].toUpper());
    }
    // A letter outside the scale's two is still refused.
    w->txtEI->clear();
    QTest::keyClicks(w->txtEI, "x");
    QCOMPARE(w->txtEI->text(), QString());

    // Stored in capitals.
    const QMap<QString, QString> rest{{"txtFirstName", "Ann"}, {"txtLastName", "Lee"}, {"txtGender", "F"},
                                      {"txtEIScore", "21"},    {"txtSNScore", "15"},   {"txtTFScore", "9"},
                                      {"txtJPScore", "11"}};
    // The remaining boxes are found by objectName and filled with valid values for Form G.
    for (auto it = rest.cbegin(); it != rest.cend(); ++it)
        w->findChild<QLineEdit*>(it.key())->setText(it.value());
    // The E is retyped after the clear, so all four letters reach the save as typed keys.
    QTest::keyClicks(w->txtEI, "e");
    w->cmdEdit->click(); // Save
    QCOMPARE(w->cmdEdit->text(), QString("&Edit"));
    const qint64 id = w->datMBTI->currentKey();
    QCOMPARE(f.stored(id, "EI").toString() + f.stored(id, "SN").toString() + f.stored(id, "TF").toString() +
                 f.stored(id, "JP").toString(),
             QString("ESFP"));
}

// The ways out of data entry: Exit, Escape and the close box, browsing and
// while adding or editing. `answer` is the close box question's answer
// ("-" when none is asked); `valid` whether the typed person passes the
// record check.
void TestDataEntry::waysOut_data()
{
    QTest::addColumn<QString>("mode"); // browsing, adding, editing
    QTest::addColumn<QString>("way");  // exit, escape, enter, close
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("open");  // the window is still there
    QTest::addColumn<int>("people"); // in the group afterwards
    QTest::addColumn<QString>("last"); // the stored last name of the first person

    // While browsing, Exit, Escape and the close box all unload the window, while Enter leaves it
    // open.
    QTest::newRow("browsing, Exit") << "browsing" << "exit" << "-" << true << false << 1 << "Lee";
    QTest::newRow("browsing, Escape") << "browsing" << "escape" << "-" << true << false << 1 << "Lee";
    // Enter is expected to leave the browsing window open with no message told.
    QTest::newRow("browsing, Enter") << "browsing" << "enter" << "-" << true << true << 1 << "Lee";
    QTest::newRow("browsing, close box") << "browsing" << "close" << "-" << true << false << 1 << "Lee";
    // Exit is disabled while adding or editing: Escape keeps the person.
    QTest::newRow("adding, Exit disabled") << "adding" << "exit" << "-" << true << true << 1 << "Lee";
    // While adding or editing, Escape neither asks nor saves, and the typed person stays on
    // screen.
    QTest::newRow("adding, Escape") << "adding" << "escape" << "-" << true << true << 1 << "Lee";
    QTest::newRow("editing, Escape") << "editing" << "escape" << "-" << true << true << 1 << "Lee";
    // The close box asks whether to save. Yes saves a valid new person (two people) or the edited
    // last name (Moss), then closes.
    QTest::newRow("adding, close, Yes") << "adding" << "close" << "Yes" << true << false << 2 << "Lee";
    // Yes with an invalid person is refused by the record check, and the window stays open with
    // nothing stored.
    QTest::newRow("adding, close, Yes refused") << "adding" << "close" << "Yes" << false << true << 1 << "Lee";
    QTest::newRow("adding, close, No") << "adding" << "close" << "No" << true << false << 1 << "Lee";
    QTest::newRow("adding, close, Cancel") << "adding" << "close" << "Cancel" << true << true << 1 << "Lee";
    QTest::newRow("editing, close, Yes") << "editing" << "close" << "Yes" << true << false << 1 << "Moss";
    QTest::newRow("editing, close, No") << "editing" << "close" << "No" << true << false << 1 << "Lee";
}

void TestDataEntry::waysOut()
{
    QFETCH(QString, mode);
    QFETCH(QString, way);
    QFETCH(QString, answer);
    QFETCH(bool, valid);
    QFETCH(bool, open);
    QFETCH(int, people);
    QFETCH(QString, last);

    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 ann = f.addValidPerson(g, "Ann", "Lee");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    // QPointer becomes null if the window is destroyed, so the later check can tell it still
    // exists before w is used.
    QPointer<frmDataEntry> alive(w);
    if (mode == "adding") {
        w->SSCommand1->click();
        // A T/F score of 8 makes valid false, and the record check refuses that person.
        const QMap<QString, QString> person{{"txtFirstName", "Bo"}, {"txtLastName", "Moss"}, {"txtGender", "M"},
                                            {"txtEI", "E"},        {"txtSN", "S"},          {"txtTF", "T"},
                                            {"txtJP", "J"},        {"txtEIScore", "21"},    {"txtSNScore", "15"},
                                            {"txtTFScore", valid ? "9" : "8"},              {"txtJPScore", "11"}};
        for (auto it = person.cbegin(); it != person.cend(); ++it)
            w->findChild<QLineEdit*>(it.key())->setText(it.value());
    } else if (mode == "editing") {
        w->cmdEdit->click();
        w->txtLastName->setText("Moss");
    }
    // Earlier boxes are dropped, so only what this way out tells is counted.
    f.env.ui->boxes.clear();
    const QHash<QString, Ui::Answer> answers{
        {"Yes", Ui::Answer::Yes}, {"No", Ui::Answer::No}, {"Cancel", Ui::Answer::Cancel}};
    // An answer is queued only for rows that expect the close-box question.
    if (answer != "-")
        f.env.ui->answers.enqueue(answers.value(answer));

    // Exit is SSCommand2. Because QAbstractButton::click does nothing on a disabled button, Exit
    // while adding or editing changes nothing. close() delivers a close event, as the close box
    // would.
    if (way == "exit")
        w->SSCommand2->click();
    else if (way == "escape")
        QTest::keyClick(w, Qt::Key_Escape);
    else if (way == "enter")
        QTest::keyClick(w, Qt::Key_Return);
    else
        w->close();

    if (answer != "-") {
        QVERIFY(!f.env.ui->boxes.isEmpty());
        // The first box must be the close question with Yes, No and Cancel.
        QCOMPARE(f.env.ui->boxes[0].text, frmDataEntry::kSaveOnCloseQuestion);
        QCOMPARE(f.env.ui->boxes[0].buttons, Ui::Buttons::YesNoCancel);
        // A refused Yes adds the record check's own message as a second box.
        if (!valid) // the record check's refusal follows
            QCOMPARE(f.env.ui->boxes.size(), 2);
    } else {
        QCOMPARE(f.env.ui->texts(), QStringList());
    }
    QCOMPARE(Navigator::instance().isLoaded("frmDataEntry"), open);
    QCOMPARE(f.peopleIn(g), people);
    // Ann's stored last name becomes Moss only on the row that edits and answers Yes.
    QCOMPARE(f.stored(ann, "LAST_NAME").toString(), last);
    // Windows still open in adding or editing must keep the Save button and the typed last name.
    if (open && mode != "browsing") {
        // Still adding or editing, with what was typed.
        QVERIFY(alive);
        QCOMPARE(w->cmdEdit->text(), QString("&Save"));
        QCOMPARE(w->txtLastName->text(), QString("Moss"));
    }
}

void TestDataEntry::deleteQuestionNames_data()
{
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("last");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("name");
    // The name in the question joins first and last with a blank when the last is not empty. An
    // empty or null first name gives the last name alone, with no leading blank.
    QTest::newRow("first and last") << QVariant("Ann") << QVariant("Lee") << false << "Ann Lee";
    QTest::newRow("last only, first empty") << QVariant("") << QVariant("Lee") << false << "Lee";
    QTest::newRow("last only, first null") << QVariant() << QVariant("Lee") << false << "Lee";
    // An empty or null last name still leaves the first name's trailing blank.
    QTest::newRow("first only, last empty") << QVariant("Ann") << QVariant("") << false << "Ann ";
    QTest::newRow("first only, last null") << QVariant("Ann") << QVariant() << false << "Ann ";
    // With neither name, or on a new row that was never saved, the question says "This Person"
    // whatever was typed.
    QTest::newRow("neither") << QVariant() << QVariant() << false << "This Person";
    QTest::newRow("a new row not yet saved") << QVariant("Ann") << QVariant("Lee") << true << "This Person";
}

void TestDataEntry::deleteQuestionNames()
{
    QFETCH(QVariant, first);
    QFETCH(QVariant, last);
    QFETCH(bool, adding);
    QFETCH(QString, name);
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 id = f.addValidPerson(g, "x", "y");
    // The stored names are set straight in the file to each row's values, null and empty included,
    // before the window opens.
    Database::Connection c = Database::openFile(f.dataFile);
    QVERIFY(Database::updateByKey(c.db(), "MBTI", id, {{"FIRST_NAME", first}, {"LAST_NAME", last}}));
    c.close();
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    if (adding) {
        w->SSCommand1->click();
        typeValid(w, "Typed", "Person");
    } else {
        w->cmdEdit->click();
        w->txtLastName->setText("Typed"); // not saved: not in the question
    }
    f.env.ui->answers.enqueue(Ui::Answer::No);
    // The count is spoiled so the check below shows it is rewritten even when the answer is No.
    w->lblCount->setText("x");
    w->SSCommand4->click();
    QCOMPARE(f.env.ui->boxes.size(), 1);
    QCOMPARE(f.env.ui->boxes[0].text, "Are you sure you want to delete " + name + "?");
    QCOMPARE(f.env.ui->boxes[0].title, "Delete " + name + "?");
    QCOMPARE(f.env.ui->boxes[0].buttons, Ui::Buttons::YesNo);
    QCOMPARE(f.env.ui->boxes[0].icon, Ui::Icon::None);
    // No: nothing removed, the mode goes on; only the count and the
    // navigator's caption are written again.
    QCOMPARE(f.peopleIn(g), 1);
    QCOMPARE(state(w), adding ? kAdding : kEditing);
    QCOMPARE(w->datMBTI->isAdding(), adding);
    QCOMPARE(w->lblCount->text(), QString("Count = 1"));
    // The caption shows the last name now in the box, typed or pending, not the stored one.
    QCOMPARE(w->SSDBData1->caption(), adding ? QString("Person") : QString("Typed"));
}

void TestDataEntry::deleteTheOnlyPerson_data()
{
    QTest::addColumn<bool>("addAnother");
    QTest::newRow("Yes: a new person") << true;
    QTest::newRow("No: the window closes") << false;
}

void TestDataEntry::deleteTheOnlyPerson()
{
    QFETCH(bool, addAnother);
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 ann = f.addValidPerson(g, "Ann", "Lee");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    QCOMPARE(w->txtTakeDate->text(), QString("05/17/2023"));
    // Two answers are queued: Yes to the delete, then the answer to the empty-group question that
    // follows it.
    f.env.ui->answers.enqueue(Ui::Answer::Yes);
    f.env.ui->answers.enqueue(addAnother ? Ui::Answer::Yes : Ui::Answer::No);
    QStringList seen; // the boxes while the empty-group question is up
    // onBox runs as each box is shown. The window's boxes are recorded only while the empty-group
    // question is up, capturing the window as it was at that moment.
    f.env.ui->onBox = [&](const ShownBox& b) {
        if (b.title == "Empty group notification")
            seen = {w->txtFirstName->text(), w->txtLastName->text(), w->txtEI->text(),   w->txtEIScore->text(),
                    w->txtGender->text(),    w->txtRace->text(),     w->txtNotes->text(), w->txtTakeDate->text()};
    };
    // Requests are cleared first, so the check for none afterwards covers only what this delete
    // asked for.
    Navigator::instance().clearRequests();
    w->SSCommand4->click();
    QCOMPARE(f.stored(ann, "LAST_NAME").toString(), QString("<no row>"));
    QCOMPARE(f.env.ui->boxes.size(), 2);
    QCOMPARE(f.env.ui->boxes[1].text, QString("No people in this group. Add new person?"));
    QCOMPARE(f.env.ui->boxes[1].title, QString("Empty group notification"));
    QCOMPARE(f.env.ui->boxes[1].buttons, Ui::Buttons::YesNo);
    QCOMPARE(f.env.ui->boxes[1].icon, Ui::Icon::None);
    // Cleared, the date taken kept.
    QCOMPARE(seen, QStringList({"", "", "", "", "", " ", " ", "05/17/2023"}));
    if (addAnother) {
        QVERIFY(Navigator::instance().isLoaded("frmDataEntry"));
        QCOMPARE(state(w), kAdding);
        QVERIFY(w->datMBTI->isAdding());
        // Yes starts a new row, whose take date becomes today's instead of the one kept from the
        // deleted person.
        QCOMPARE(w->txtTakeDate->text(), today());
        QCOMPARE(w->lblCount->text(), QString("Count = 0"));
    } else {
        QVERIFY(!Navigator::instance().isLoaded("frmDataEntry"));
        // No unloads the window and asks the Navigator for nothing.
        QVERIFY(Navigator::instance().requests().isEmpty());
    }
    QCOMPARE(f.peopleIn(g), 0);
}

void TestDataEntry::deletePendingRowKeepsStoredRows()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.addValidPerson(g, "Ann", "Lee");
    f.addValidPerson(g, "Bob", "Kay");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    // The current row is Kay before Add, and the pending Nia Ray row is then deleted with Yes.
    w->SSDBData1->button(RecordNavigator::Last)->click();
    w->SSCommand1->click();
    typeValid(w, "Nia", "Ray");
    f.env.ui->answers.enqueue(Ui::Answer::Yes);
    w->SSCommand4->click();
    // Only the delete question is shown: stored rows remain, so no empty-group question follows.
    QCOMPARE(f.env.ui->boxes.size(), 1);
    QCOMPARE(f.peopleIn(g), 2);
    QVERIFY(!w->datMBTI->isAdding());
    // Deleting a pending row stores and removes nothing; the window goes back to the group's first
    // row in the restored state.
    QCOMPARE(w->txtLastName->text(), QString("Lee"));
    QCOMPARE(state(w), kRestored);
    QCOMPARE(w->lblCount->text(), QString("Count = 2"));
    QCOMPARE(w->SSDBData1->caption(), QString("Lee"));
}

void TestDataEntry::refusedDeleteIsTold()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.addValidPerson(g, "Ann", "Lee");
    const qint64 bob = f.addValidPerson(g, "Bob", "Kay");
    // This SQLite trigger makes every delete on MBTI fail with the given reason.
    f.exec("CREATE TRIGGER keep BEFORE DELETE ON MBTI BEGIN SELECT RAISE(ABORT, 'the file is locked'); END");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    w->SSDBData1->button(RecordNavigator::Next)->click();
    f.env.ui->answers.enqueue(Ui::Answer::Yes);
    w->SSCommand4->click();
    QCOMPARE(f.env.ui->boxes.size(), 2);
    QVERIFY(f.env.ui->boxes[1].text.startsWith("This person could not be deleted from the data file.\n\n"));
    QVERIFY(f.env.ui->boxes[1].text.contains("the file is locked"));
    QCOMPARE(f.env.ui->boxes[1].icon, Ui::Icon::Critical);
    QCOMPARE(f.stored(bob, "LAST_NAME").toString(), QString("Kay"));
    QCOMPARE(f.peopleIn(g), 2);
    // Although Bob's row was kept, the window still moves to the first row, restored, with the
    // count rewritten.
    QCOMPARE(w->txtLastName->text(), QString("Lee"));
    QCOMPARE(w->lblCount->text(), QString("Count = 2"));
    QCOMPARE(state(w), kRestored);
}

void TestDataEntry::restoreWhileEditing()
{
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    const qint64 ann = f.addValidPerson(g, "Ann", "Lee");
    f.addValidPerson(g, "Bob", "Kay");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    w->cmdEdit->click();
    w->txtLastName->setText("Typed");
    // A score is typed too, so Restore is shown to drop more than one changed column.
    w->txtEIScore->setText("7");
    w->SSCommand3->click();
    QCOMPARE(w->txtLastName->text(), QString("Lee"));
    QCOMPARE(w->txtEIScore->text(), QString("21"));
    QCOMPARE(f.stored(ann, "LAST_NAME").toString(), QString("Lee"));
    // Restore leaves no changed columns pending and tells nothing.
    QVERIFY(w->datMBTI->changedColumns().isEmpty());
    QCOMPARE(state(w), kRestored);
    QCOMPARE(w->SSDBData1->caption(), QString("Lee"));
    QVERIFY(f.env.ui->boxes.isEmpty());
}

void TestDataEntry::restoreWhileAddingInAnEmptyGroup_data()
{
    QTest::addColumn<bool>("addAnother");
    QTest::newRow("Yes: another new person") << true;
    QTest::newRow("No: Exit closes the window") << false;
}

void TestDataEntry::restoreWhileAddingInAnEmptyGroup()
{
    QFETCH(bool, addAnother);
    RecordsFixture f;
    const int g = f.addGroup("Acme", "Team", "G");
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    QVERIFY(w->datMBTI->isAdding());
    typeValid(w, "Nia", "Ray");
    // Restoring the only, pending row empties the group. One answer is queued for the empty-group
    // question.
    f.env.ui->answers.enqueue(addAnother ? Ui::Answer::Yes : Ui::Answer::No);
    QString firstNameDuringQuestion = "?";
    // The first name read while the question is up shows the boxes were already cleared by then.
    f.env.ui->onBox = [&](const ShownBox&) { firstNameDuringQuestion = w->txtFirstName->text(); };
    Navigator::instance().clearRequests();
    w->SSCommand3->click();
    QCOMPARE(f.env.ui->texts(), QStringList{"No people in this group. Add new person?"});
    // The "?" start value would remain if no box had been shown at all.
    QCOMPARE(firstNameDuringQuestion, QString());
    QCOMPARE(f.peopleIn(g), 0);
    if (addAnother) {
        QCOMPARE(state(w), kAdding);
        QVERIFY(w->datMBTI->isAdding());
        QCOMPARE(w->txtFirstName->text(), QString());
    } else {
        QVERIFY(!Navigator::instance().isLoaded("frmDataEntry"));
        QVERIFY(Navigator::instance().requests().isEmpty()); // not in copy mode: no move/copy window
    }
}

void TestDataEntry::rawPanelClosedByRestoreAndDelete_data()
{
    QTest::addColumn<int>("people");
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("adding"); // the route ends in a new person
    QTest::newRow("Restore") << 2 << "restore" << false;
    QTest::newRow("Delete") << 2 << "delete" << false;
    QTest::newRow("Restore of a new person, empty group: Yes") << 0 << "restore" << true;
    QTest::newRow("Delete of the only person: Yes") << 1 << "delete" << true;
}

// Raw puts Score in the place of Save and Add; Restore and Delete close the
// panel and bring Save and Add back, so that Add leaves it as Add always
// does: shown and enabled.
void TestDataEntry::rawPanelClosedByRestoreAndDelete()
{
    QFETCH(int, people);
    QFETCH(QString, route);
    QFETCH(bool, adding);
    RecordsFixture f;
    // The handler is installed for this test only and cleared in the destructor. This also happens
    // when a failed QVERIFY returns early, and the object, declared after f, is destroyed before
    // f.
    const struct RawHandler {
        RawHandler() { frmDataEntry::setHandler("cmdRaw", RawPoints::cmdRaw_Click); }
        ~RawHandler() { frmDataEntry::setHandler("cmdRaw", {}); }
    } raw;
    const int g = f.addGroup("Acme", "Team", "G");
    const QStringList names = {"Lee", "Kay"};
    for (int i = 0; i < people; ++i)
        f.addValidPerson(g, "Ann", names[i]);
    f.pick(g, "G");
    frmDataEntry* w = f.open();
    if (people == 0)
        w->txtGender->setText("F"); // a new person: Raw asks for no gender then
    QVERIFY(!w->cmdSaveAdd->isHidden());
    // Raw with RawPoints::cmdRaw_Click shows the panel, hides Save and Add and disables Edit.
    w->cmdRaw->click();
    QVERIFY(!w->fraRawPoints->isHidden());
    QVERIFY(w->cmdSaveAdd->isHidden());
    QVERIFY(!w->cmdEdit->isEnabled());

    f.env.ui->boxes.clear();
    // Yes answers the delete question, and a second Yes answers the empty-group question on routes
    // that end in a new person.
    if (route == "delete")
        f.env.ui->answers.enqueue(Ui::Answer::Yes);
    if (adding)
        f.env.ui->answers.enqueue(Ui::Answer::Yes); // the empty-group question
    (route == "delete" ? w->SSCommand4 : w->SSCommand3)->click();
    // The expected box count is one for the delete question plus one for the empty-group question.
    // Deleting the only person gives 2, while Restore with two people gives 0.
    QCOMPARE(f.env.ui->boxes.size(), int(route == "delete") + int(adding));
    QVERIFY(w->fraRawPoints->isHidden());
    QVERIFY(w->cmdScoreRaw->isHidden());
    QVERIFY(!w->cmdSaveAdd->isHidden());
    QCOMPARE(state(w), adding ? kAdding : kRestored);
    // Routes that do not end in a new person press Add, to check it leaves Save and Add shown.
    if (!adding) {
        w->SSCommand1->click();
        QCOMPARE(state(w), kAdding);
    }
    QVERIFY(!w->cmdSaveAdd->isHidden());
}

// QTEST_MAIN builds the application and runs every private slot of TestDataEntry. The moc include
// is needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestDataEntry)
#include "tst_dataentry.moc"
