// "S&can": scanned sheets taken one per click into data entry, scored and
// saved; the layout window "What form to scan?", a layout that does not fit
// the group, short lines, the end of the file (a line is read only once,
// even when the file is chosen again), files that are not read, browsing
// mode and the batch's "I'm Done!!". Set ZIVIREZ_SCREENSHOTS to a folder to keep a
// picture of "What form to scan?".
#include "KeyFixture.h"
#include "OddFiles.h"
#include "platform/Navigator.h"
#include "records/RecordSet.h"
#include "records/RecordsFixture.h"
#include "records/frmDataEntry.h"
#include "scoring/ScanImport.h"
#include "scoring/ScoringWindows.h"
#include "shared/Global.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <cstdio>

namespace {

// Form G answers: mostly a and b, item 17 holding the mark code.
QString gAnswers(QChar item17 = QLatin1Char('5'))
{
    // Items divisible by 3 get an upper-case 'B' and the rest a lower-case 'a', so the import has
    // to accept both cases; index 16 is item 17, set to the mark code.
    QString a;
    for (int i = 1; i <= 126; ++i)
        a += (i % 3 == 0) ? QLatin1Char('B') : QLatin1Char('a');
    a[16] = item17;
    return a;
}

// "GR": the name field (18), the gender, 5 more characters, the answers.
QByteArray grLine(const QString& names, const QString& gender, const QString& answers = gAnswers())
{
    // The names are cut to 18 characters and the gender is padded to one character, so an empty
    // gender keeps the columns in place. With 126 answers the line is 150 characters before its CR
    // LF.
    return (names.leftJustified(18, QLatin1Char(' '), true) + gender.leftJustified(1) + QStringLiteral("C1234") + answers)
               .toLatin1()
           + "\r\n";
}

// "M": 93 answers, the first name (8), the last name (15), the gender.
QByteArray mLine(const QString& first, const QString& last, const QString& gender)
{
    // Items 1, 4, 7 and so on get 'b' and the rest 'a'. The names are padded but not cut, and the
    // line ends in LF only.
    QString a;
    for (int i = 0; i < 93; ++i)
        a += (i % 3 == 0) ? QLatin1Char('b') : QLatin1Char('a');
    return (a + first.leftJustified(8) + last.leftJustified(15) + gender).toLatin1() + "\n";
}

// Each test builds one: the keys and scoring windows are installed, a group of the given form
// holding one valid person is created, the scan folder is set to the program folder (where the
// dialog opens), and data entry is opened. The dialog is replaced by a lambda that logs its folder
// and returns chosen.
struct Scan {
    explicit Scan(const QString& form = QStringLiteral("G"))
    {
        KeyFixture::install(f.env.programFolder());
        ScoringWindows::install();
        group = f.addGroup(QStringLiteral("Acme"), QStringLiteral("Team"), form);
        stored = f.addValidPerson(group, QStringLiteral("Stored"), QStringLiteral("Person"));
        f.pick(group, form);
        Global::scan.gScanFolder = f.env.programFolder();
        w = f.open();
        // The open scan file and its position live in ScanImport across calls, so the file is
        // closed at the start and the end of each test to keep one test's place out of the next.
        ScanImport::closeFile();
        ScanImport::setFileDialog([this](const QString& dir, const QString&) {
            dialogs << dir;
            return chosen;
        });
    }
    ~Scan()
    {
        ScanImport::setFileDialog({});
        ScanImport::closeFile();
    }
    // The file is always named sheets.out, so a second call rewrites the file already read; the
    // end-of-file and new-batch tests rely on this.
    void file(const QByteArray& bytes)
    {
        QFile out(f.env.path(QStringLiteral("sheets.out")));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        chosen = out.fileName();
    }
    // One press of S&can; clearing the boxes leaves texts() holding only this click's messages.
    void click()
    {
        f.env.ui->boxes.clear();
        w->SSCommand5_Click();
    }
    QStringList texts() const { return f.env.ui->texts(); }

    RecordsFixture f;
    int group = 0;
    qint64 stored = 0;
    frmDataEntry* w = nullptr;
    QString chosen;
    QStringList dialogs;
};

} // namespace

class TestScanImport : public QObject {
    Q_OBJECT
private slots:
    void everyClickSavesItsSheet();
    void layoutWindow();
    void layoutMustFitTheGroup_data();
    void layoutMustFitTheGroup();
    void formMLayout();
    void shortLineIsToldAndPassed();
    void endOfFileAsksAgain();
    void aLineIsReadOnce();
    void newBatchUnderTheSameName_data();
    void newBatchUnderTheSameName();
    void filesNotReadStoreNothing_data();
    void filesNotReadStoreNothing();
    void cancelledDialogChangesNothing();
    void batchDone();
    void missingKeyReadsNoLine();
};

void TestScanImport::everyClickSavesItsSheet()
{
    Scan t;
    Global::scan.gScanLayout = QStringLiteral("GR");
    // The empty line after the first sheet is passed over. Three clicks store three sheets while
    // the dialog opens only once, because the file stays open between clicks.
    t.file(grLine("SMITH JOHN", "m") + "\r\n" + grLine("O'BRIEN PAT", "F") + grLine("DOE JANE", "F"));
    for (int i = 0; i < 3; ++i)
        t.click();
    QCOMPARE(t.dialogs, QStringList{t.f.env.programFolder()});
    QCOMPARE(t.texts(), QStringList());
    QCOMPARE(t.f.peopleIn(t.group), 4);
    QCOMPARE(t.f.stored(t.stored, "LAST_NAME").toString(), QString("Person")); // never overwritten
    RecordSet* rs = t.w->datMBTI;
    QVERIFY(!rs->isAdding());
    // Names are stored with only the first letter capital.
    QCOMPARE(t.w->txtLastName->text(), QString("Doe"));
    QCOMPARE(t.w->txtFirstName->text(), QString("Jane"));
    // The boxes show the line's answers 97 to 126; the code "5" at item 17
    // scored item 17 as "a" and its second box as "c".
    QCOMPARE(t.w->txtQ[0]->text(), QString("A"));
    QCOMPARE(rs->stored("Q98").toString(), QString("A"));
    QCOMPARE(rs->stored("Q99").toString(), QString("B"));
    QCOMPARE(Global::answers.gAnswerSheet[17][1], QString("a"));
    QCOMPARE(Global::scoring.gResultWaiting, 0);

    // The first sheet: the gender upper-cased, so the male key counted.
    rs->moveFirst();
    rs->moveNext();
    QCOMPARE(rs->stored("LAST_NAME").toString(), QString("Smith"));
    QCOMPARE(rs->stored("GENDER").toString(), QString("M"));
    QCOMPARE(rs->stored("TAKE_DATE").toDate(), QDate::currentDate());
    // The expected scores are worked out apart from the import: the answers are lower-cased, items
    // 17 and 97 are set the way the mark code scores them, and the male key is applied to the
    // first pass.
    Global::answers.gAnswerSheet = {};
    const QString a = gAnswers().toLower();
    for (int i = 1; i <= 126; ++i)
        Global::answers.gAnswerSheet[i][1] = QString(a.at(i - 1));
    Global::answers.gAnswerSheet[17][1] = "a";
    Global::answers.gAnswerSheet[97][1] = "c";
    Global::ScoringResult expected;
    Scoring::storeResult(expected, Scoring::Form::G,
                         Scoring::ApplyFormGKey(KeyFixture::formG(), Scoring::KeyPart::Male, Scoring::firstPassAnswers()));
    QCOMPARE(rs->stored("TRaw").toInt(), expected.gTRaw);
    QCOMPARE(rs->stored("TFSCORE").toInt(), expected.gTFScore);
    QCOMPARE(rs->stored("EI").toString(), expected.gEI);
}

void TestScanImport::layoutWindow()
{
    Scan t;
    // With no layout chosen, the click opens "What form to scan?" in place of the file dialog.
    Global::scan.gScanLayout.clear();
    t.file(grLine("SMITH JOHN", "M") + grLine("DOE JANE", "F"));
    t.click();
    auto* form = dynamic_cast<frmScanForm*>(Navigator::instance().loaded("frmScanForm"));
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("What form to scan?"));
    QCOMPARE(form->OKButton->isDefault(), true);
    QVERIFY(keepPicture(form, "frmScanForm"));
    // Cancel: nothing read, no layout.
    form->CancelButton_Click();
    QVERIFY(!Navigator::instance().isLoaded("frmScanForm"));
    QVERIFY(t.dialogs.isEmpty());
    QCOMPARE(Global::scan.gScanLayout, QString());
    // OK with G CAPT goes on with the click.
    t.click();
    form = dynamic_cast<frmScanForm*>(Navigator::instance().loaded("frmScanForm"));
    QVERIFY(form);
    form->GR->setChecked(true);
    form->OKButton_Click();
    QCOMPARE(Global::scan.gScanLayout, QString("GR"));
    QCOMPARE(t.f.peopleIn(t.group), 2);
    QCOMPARE(t.w->txtLastName->text(), QString("Smith"));
}

void TestScanImport::layoutMustFitTheGroup_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("told");
    // Layout codes and the names the messages give them: M is "Form M", GP is "G CPP", and GR,
    // used elsewhere, is "G CAPT".
    QTest::newRow("M in Form G") << "G" << "M"
                                 << "Sheets of the layout \"Form M\" cannot be taken into this Form G group. Nothing was read.";
    QTest::newRow("GP in Form M") << "M" << "GP"
                                  << "Sheets of the layout \"G CPP\" cannot be taken into this Form M group. Nothing was read.";
}

void TestScanImport::layoutMustFitTheGroup()
{
    QFETCH(QString, form);
    QFETCH(QString, layout);
    Scan t(form);
    Global::scan.gScanLayout = layout;
    t.file(grLine("SMITH JOHN", "M"));
    t.click();
    // The refusal comes before any file is asked for.
    QTEST(t.texts().value(0), "told");
    QVERIFY(t.dialogs.isEmpty());
    QCOMPARE(t.f.peopleIn(t.group), 1);
}

void TestScanImport::formMLayout()
{
    Scan t(QStringLiteral("M"));
    Global::scan.gScanLayout = QStringLiteral("M");
    t.file(mLine("ANN", "MCDONALD", "F"));
    // Boxes filled beforehand must all be emptied by a Form M sheet.
    for (QLineEdit* q : t.w->txtQ)
        q->setText("X");
    t.click();
    QCOMPARE(t.f.peopleIn(t.group), 2);
    // MCDONALD becomes "Mcdonald": only the first letter stays capital.
    QCOMPARE(t.w->txtLastName->text(), QString("Mcdonald"));
    for (QLineEdit* q : t.w->txtQ)
        QCOMPARE(q->text(), QString());
}

void TestScanImport::shortLineIsToldAndPassed()
{
    Scan t;
    Global::scan.gScanLayout = QStringLiteral("GR");
    t.file(grLine("SMITH JOHN", "M").left(100) + "\n" + grLine("DOE JANE", "F"));
    t.click();
    QCOMPARE(t.texts(), QStringList{QString("The scan file \"%1\" has a line that is not a sheet of the layout "
                                            "\"G CAPT\"; nothing was taken from it.\n\nLine 1: the line has 100 "
                                            "characters; a sheet of this layout needs 145.")
                                        .arg(t.chosen)});
    // The short line stores nothing, but the read moves past it, so the next click takes DOE JANE.
    QCOMPARE(t.f.peopleIn(t.group), 1);
    t.click();
    QCOMPARE(t.f.peopleIn(t.group), 2);
}

void TestScanImport::endOfFileAsksAgain()
{
    Scan t;
    Global::scan.gScanLayout = QStringLiteral("GR");
    t.file(grLine("SMITH JOHN", "M"));
    // The first click stores the one sheet; the second finds the end, tells it and closes the
    // file.
    t.click();
    t.click();
    QCOMPARE(t.texts(), QStringList{QString("All the sheets of the scan file \"%1\" have been read.").arg(t.chosen)});
    QCOMPARE(ScanImport::openFile(), QString());
    QCOMPARE(t.f.peopleIn(t.group), 2);
    // The file is emptied; with no file open, the third click asks for one again.
    t.file(QByteArray());
    t.click();
    QCOMPARE(t.dialogs.size(), 2);
    QCOMPARE(t.f.peopleIn(t.group), 2);
}

void TestScanImport::aLineIsReadOnce()
{
    Scan t;
    Global::scan.gScanLayout = QStringLiteral("GR");
    // One sheet followed by a trailing empty line.
    t.file(grLine("SMITH JOHN", "M") + "\r\n");
    t.click();
    t.click();
    QCOMPARE(t.f.peopleIn(t.group), 2);
    // The same file again, through another path to it: nothing is left.
    const QString first = t.chosen;
    // The same file named through "/./" is known as the one already read.
    t.chosen = QFileInfo(first).absolutePath() + QStringLiteral("/./") + QFileInfo(first).fileName();
    t.click();
    QCOMPARE(t.texts(), QStringList{QString("Every line of the scan file \"%1\" has been read before, and a line is "
                                            "read only once. Nothing was stored.")
                                        .arg(t.chosen)});
    QCOMPARE(t.f.peopleIn(t.group), 2);
    QCOMPARE(ScanImport::openFile(), QString());
    // The scanner added a sheet: only that one is read.
    QFile out(first);
    QVERIFY(out.open(QIODevice::Append));
    out.write(grLine("DOE JANE", "F"));
    out.close();
    t.click();
    QCOMPARE(t.texts(), QStringList());
    QCOMPARE(t.f.peopleIn(t.group), 3);
    QCOMPARE(t.w->txtLastName->text(), QString("Doe"));
    // Lines are counted from 1: the sheet, the empty line and DOE JANE make 4 the next line.
    QCOMPARE(ScanImport::nextLine(), 4);
}

// A scanner that writes a new batch under the name of a file whose sheets
// were read: only the very file those lines were taken from, at least as
// long and with those lines as they were, goes on after them; any other
// is read from its first line, and the user is told.
void TestScanImport::newBatchUnderTheSameName_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("sheets"); // read after the change
    QTest::addColumn<bool>("anew");
    QTest::newRow("written anew with more sheets") << "more" << 7 << true;
    QTest::newRow("written anew with fewer sheets") << "fewer" << 1 << true;
    QTest::newRow("written anew at the same length") << "same length" << 2 << true;
    QTest::newRow("another file put in its place") << "replaced" << 3 << true;
    QTest::newRow("the same file grown") << "grown" << 1 << false;
    QTest::newRow("grown after a last line without its end") << "grown after end" << 1 << false;
}

void TestScanImport::newBatchUnderTheSameName()
{
    QFETCH(QString, change);
    QFETCH(int, sheets);
    QFETCH(bool, anew);
    Scan t;
    Global::scan.gScanLayout = QStringLiteral("GR");
    const QByteArray first = grLine("SMITH JOHN", "M") + grLine("DOE JANE", "F");
    // For "grown after end" the last CR LF is cut, so the second sheet's line has no end.
    t.file(change == "grown after end" ? first.chopped(2) : first);
    // Two sheets and then the end: 3 people.
    t.click();
    t.click();
    t.click();
    QCOMPARE(t.texts(), QStringList{QString("All the sheets of the scan file \"%1\" have been read.").arg(t.chosen)});
    QCOMPARE(t.f.peopleIn(t.group), 3);

    // Builds n sheets named NEW1 SHEET to NEWn SHEET, all female.
    const auto batch = [](int n) {
        QByteArray b;
        for (int i = 1; i <= n; ++i)
            b += grLine(QStringLiteral("NEW%1 SHEET").arg(i), "F");
        return b;
    };
    if (change == "more") {
        t.file(batch(7));
    } else if (change == "fewer") {
        t.file(batch(1));
    } else if (change == "same length") {
        // The lines have the same lengths as SMITH JOHN and DOE JANE but different letters.
        t.file(grLine("SMITH JACK", "M") + grLine("DOE JUNE", "F"));
    } else if (change == "replaced") {
        // A new file that starts with the same two sheets is renamed over the chosen one, so only
        // the file itself differs, and all three of its sheets are read.
        const QString other = t.f.env.path(QStringLiteral("sheets.tmp"));
        QFile out(other);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(first + batch(1));
        out.close();
        QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(t.chosen).constData()), 0);
    } else {
        // The same file grows. After a line without its end, a CR LF is written first so the new
        // sheet starts on its own line.
        QFile out(t.chosen);
        QVERIFY(out.open(QIODevice::Append));
        out.write((change == "grown" ? QByteArray() : QByteArray("\r\n")) + batch(1));
    }
    t.click();
    const QString told = QString("The scan file \"%1\" has been written anew since sheets were last read from it, so it is "
                                 "read from its first line.")
                             .arg(t.chosen);
    QCOMPARE(t.texts(), anew ? QStringList{told} : QStringList());
    // The first click after the change already took one sheet; the remaining clicks are silent.
    for (int i = 1; i < sheets; ++i) {
        t.click();
        QCOMPARE(t.texts(), QStringList());
    }
    QCOMPARE(t.f.peopleIn(t.group), 3 + sheets);
    // The last sheet read: New1 for replaced and grown files, Doe for the same length, and New
    // followed by the number of sheets for more and fewer.
    QCOMPARE(t.w->txtLastName->text(), change == "replaced" || change == "grown" || change == "grown after end"
                                           ? QString("New1")
                                           : change == "same length" ? QString("Doe") : QStringLiteral("New%1").arg(sheets));
    // One more click reaches the end again and stores nothing.
    t.click();
    QCOMPARE(t.texts(), QStringList{QString("All the sheets of the scan file \"%1\" have been read.").arg(t.chosen)});
    QCOMPARE(t.f.peopleIn(t.group), 3 + sheets);
}

void TestScanImport::filesNotReadStoreNothing_data() { OddFiles::addRows(); }

void TestScanImport::filesNotReadStoreNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    Scan t;
    Global::scan.gScanLayout = QStringLiteral("GR");
    // OddFiles::make gives the path of the odd file, or an empty string if it could not be made.
    t.chosen = OddFiles::make(kind, t.f.env.path(QStringLiteral("odd.out")));
    QVERIFY(!t.chosen.isEmpty());
    t.click();
    QCOMPARE(t.texts(),
             QStringList{QString("The scan file \"%1\" could not be read: %2. Nothing was stored.").arg(t.chosen, why)});
    QCOMPARE(t.f.peopleIn(t.group), 1);
    // A failed read leaves no file open and the window browsing.
    QCOMPARE(ScanImport::openFile(), QString());
    QCOMPARE(t.w->cmdEdit->text(), QString("&Edit"));
}

void TestScanImport::cancelledDialogChangesNothing()
{
    Scan t;
    Global::scan.gScanLayout = QStringLiteral("GR");
    // chosen is empty, so the dialog is cancelled and the window stays on the stored person,
    // browsing.
    t.click();
    QCOMPARE(t.dialogs.size(), 1);
    QCOMPARE(t.texts(), QStringList());
    QCOMPARE(t.w->txtLastName->text(), QString("Person"));
    QCOMPARE(t.w->cmdEdit->text(), QString("&Edit"));
}

void TestScanImport::batchDone()
{
    Scan t;
    Global::scan.gScanLayout = QStringLiteral("GR");
    Global::scan.gBatchTotal = 1;
    Global::scan.gBatchCount = 2;
    t.file(grLine("SMITH JOHN", "M"));
    t.click();
    QCOMPARE(t.texts(), QStringList{"I'm Done!!"});
    QCOMPARE(t.f.peopleIn(t.group), 1);
    QCOMPARE(t.w->txtLastName->text(), QString("Smith"));
    // The batch globals outlive the test, so the total is set back.
    Global::scan.gBatchTotal = 0;
}

void TestScanImport::missingKeyReadsNoLine()
{
    Scan t;
    // With the Form G key removed and the GP layout set, the click tells of the missing key before
    // any file is asked for.
    QFile::remove(QDir(t.f.env.programFolder()).filePath("FormGKey.txt"));
    Global::scan.gScanLayout = QStringLiteral("GP");
    t.click();
    QVERIFY(t.texts().value(0).contains("FormGKey.txt"));
    QVERIFY(t.dialogs.isEmpty());
}

QTEST_MAIN(TestScanImport)
#include "tst_scanimport.moc"
