// "Download From CPP": a results file taken in as new, scored and saved
// people of a Form M group through data entry's Add and Save; the file
// dialog, refused groups, damaged files (nothing stored), a write failing
// in the middle (every row taken out again), files that are not read (a
// device, a pipe, a folder, one far too large) and records the record
// check refuses (skipped and listed).
#include "KeyFixture.h"
#include "OddFiles.h"
#include "records/RecordSet.h"
#include "records/RecordsFixture.h"
#include "records/frmDataEntry.h"
#include "scoring/ResultsFileImport.h"
#include "scoring/ScoringWindows.h"
#include "shared/Global.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Field 4: the name padded to column 25, the gender in column 26.
QString nameField(const QString& name, const QString& gender)
{
    // This only pads: without truncation, a name of 25 characters or more is kept whole and the
    // gender follows it. For "DOE JANE" the field is 8 letters, 17 spaces and the gender, 26
    // characters in all.
    return name.leftJustified(25, QLatin1Char(' ')) + gender;
}

// One record line: the name field, "xxxxxx" + the date digits, and the
// answers split over fields 8 and 9 as the service writes them.
QByteArray recordLine(const QString& name, const QString& gender, const QString& answers,
                      const QString& date = QStringLiteral("010203"))
{
    // Thirty placeholder fields, "f1" to "f30", give every record the 30 fields the file check
    // counts, so only the fields set below carry data. The list is zero-based: f[3] is field 4,
    // and f[7] and f[8] are fields 8 and 9.
    QStringList f;
    for (int k = 1; k <= 30; ++k)
        f << QStringLiteral("f%1").arg(k);
    f[3] = nameField(name, gender);
    f[4] = QStringLiteral("xxxxxx") + date;
    // With 93 answers, field 8 holds answers 1 to 60 and field 9 holds the other 33.
    f[7] = answers.left(60);
    f[8] = answers.mid(60);
    // Each field is wrapped in double quotes with nothing inside escaped, so the names passed in
    // hold no double quote; the line ends in CR LF.
    QStringList q;
    for (const QString& s : f)
        q << QLatin1Char('"') + s + QLatin1Char('"');
    return q.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

// Answers that give plausible Form M scores with the made-up key.
const QString kAnswers = [] {
    // Indexes 0, 3, 6 and so on get '2' and the rest get '1': 31 twos and 62 ones. Items 1, 4, 7
    // and so on are the ones importsEachRecordAsAPerson maps to "b".
    QString a;
    for (int i = 0; i < 93; ++i)
        a += (i % 3 == 0) ? QLatin1Char('2') : QLatin1Char('1');
    return a;
}();

// Each test builds one: it installs the key files unless keys is false, then the scoring windows
// and a group of the given form that already holds "Old Person". It picks that group and opens
// data entry on it. The file dialog is replaced by a lambda that logs its folder and filter and
// returns chosen. The destructor sets an empty one back, so the lambda, which captures this, is
// not kept after the fixture.
struct Import {
    explicit Import(const QString& form = QStringLiteral("M"), bool keys = true)
    {
        if (keys)
            KeyFixture::install(f.env.programFolder());
        ScoringWindows::install();
        group = f.addGroup(QStringLiteral("Acme"), QStringLiteral("Team"), form);
        // This person is stored before any import, so every people count below is 1 plus the
        // records imported.
        before = f.addPerson(group, QStringLiteral("Old"), QStringLiteral("Person"), {{"GENDER", "F"}});
        f.pick(group, form);
        w = f.open();
        ResultsImport::setFileDialog([this](const QString& dir, const QString& filter) {
            dialogs << dir + QLatin1Char('|') + filter;
            return chosen;
        });
    }
    ~Import() { ResultsImport::setFileDialog({}); }

    // Writes the bytes into the fixture's folder and returns the full path; the QFile closes when
    // the function returns, so the file is complete before run reads it.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("batch.r04"))
    {
        QFile file(f.env.path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }
    // An empty chosen acts as Cancel in the dialog, as cancelImportsNothing shows. Clearing the
    // boxes first makes texts() hold only the messages of this click.
    void run(const QString& file)
    {
        chosen = file;
        f.env.ui->boxes.clear();
        w->cmdImportCPP_Click();
    }
    QStringList texts() const { return f.env.ui->texts(); }

    RecordsFixture f;
    int group = 0;
    qint64 before = 0;
    frmDataEntry* w = nullptr;
    QString chosen;
    QStringList dialogs;
};

} // namespace

class TestResultsImport : public QObject {
    Q_OBJECT
private slots:
    void importsEachRecordAsAPerson();
    void refusedRecordsAreListed();
    void cancelImportsNothing();
    void otherFormsRefused_data();
    void otherFormsRefused();
    void damagedFilesStoreNothing_data();
    void damagedFilesStoreNothing();
    void filesNotReadStoreNothing_data();
    void filesNotReadStoreNothing();
    void writeFailingAtRecordThreeUndoesAll();
    void missingKeyReadsNoFile();
    void moreThanHundredRecords();
};

void TestResultsImport::importsEachRecordAsAPerson()
{
    Import t;
    // The first name field splits into the last name "ABC'D-EF" and the first name "GHIJ", and
    // "KL" is not in the told name; the lower-case "f" is told as F. The date digits read as
    // month, day, year, so "061599" becomes 06/15/99 and 15 June 1999.
    const QString path = t.write(recordLine("ABC'D-EF GHIJ KL", "f", kAnswers) + recordLine("DOE JANE", "M", kAnswers, "061599"));
    t.run(path);

    // The dialog opens on the data folder; its filter is the label and pattern pairs joined by
    // "|".
    QCOMPARE(t.dialogs, QStringList{Global::defaults.gDataPath + "|*.r04 files|*.r04|All Files|*.*"});
    const QStringList texts = t.texts();
    QCOMPARE(texts.value(0), "You are now using " + path);
    QCOMPARE(t.f.env.ui->boxes.value(0).title, ResultsImport::kChosenTitle);
    QVERIFY(texts.contains("Name:  GHIJ ABC'D-EF; Sex: F; Taken on: 01/02/03"));
    QVERIFY(texts.contains("Name:  JANE DOE; Sex: M; Taken on: 06/15/99"));
    QCOMPARE(texts.constLast(), QString("2 of 2 records were imported from \"%1\".").arg(path));
    // Old Person plus the two records.
    QCOMPARE(t.f.peopleIn(t.group), 3);
    QCOMPARE(Global::scan.gResultsFileRecords.size(), 2);
    // The records are kept as their field lists; value(3) is field 4, still padded as in the file.
    QCOMPARE(Global::scan.gResultsFileRecords[1].value(3), nameField("DOE JANE", "M"));
    QCOMPARE(Global::scoring.gResultWaiting, 0);

    // The last person stored, scored with the Form M key, the window
    // browsing on that row.
    RecordSet* rs = t.w->datMBTI;
    QVERIFY(!rs->isAdding());
    QCOMPARE(t.w->cmdEdit->text(), QString("&Edit"));
    QCOMPARE(rs->stored("LAST_NAME").toString(), QString("DOE"));
    QCOMPARE(rs->stored("FIRST_NAME").toString(), QString("JANE"));
    QCOMPARE(rs->stored("GENDER").toString(), QString("M"));
    // The expected result is worked out apart from the import: '1' maps to "a" and '2' to "b", the
    // Form M key is applied, and the counts are stored into a fresh result that must match what
    // the last stored row holds.
    Scoring::SheetAnswers a;
    for (int i = 1; i <= 93; ++i)
        a[i] = kAnswers.at(i - 1) == QLatin1Char('1') ? "a" : "b";
    Global::ScoringResult expected;
    Scoring::storeResult(expected, Scoring::Form::M, Scoring::ApplyFormMKey(KeyFixture::formM(), a));
    QCOMPARE(rs->stored("EI").toString(), expected.gEI);
    QCOMPARE(rs->stored("EISCORE").toInt(), expected.gEIScore);
    QCOMPARE(rs->stored("JPSCORE").toInt(), expected.gJPScore);
    QCOMPARE(rs->stored("ERaw").toInt(), expected.gERaw);
    QCOMPARE(rs->stored("PRawDiscrep").toInt(), expected.gPRawDiscrep);
    QCOMPARE(rs->stored("Form").toString(), QString("M"));
    QCOMPARE(rs->stored("TAKE_DATE").toDate(), QDate(1999, 6, 15));
}

void TestResultsImport::refusedRecordsAreListed()
{
    Import t;
    const QString path = t.write(recordLine("DOE JANE", "F", kAnswers) + "\r\n" + recordLine("ROE  RICK", "M", kAnswers)
                                 + recordLine("SHORT", "", kAnswers) + recordLine("POE ANN", "F", kAnswers)
                                 + recordLine("LAST ONE", "X", kAnswers));
    t.run(path);
    // Old Person plus DOE JANE and POE ANN.
    QCOMPARE(t.f.peopleIn(t.group), 3);
    const QStringList texts = t.texts();
    // Only that each message was told is checked, not which refused record gave it.
    QVERIFY(texts.contains("No first name entered!"));
    QVERIFY(texts.contains("Gender (F/M) is required!"));
    QCOMPARE(texts.constLast(), QString("2 of 5 records were imported from \"%1\".\n\n"
                                        "Not imported (refused by the record check):\n"
                                        "Line 3: ROE  RICK\nLine 4: SHORT\nLine 6: LAST ONE")
                                    .arg(path));
    // No half-filled row stays: the window browses a stored person.
    QVERIFY(!t.w->datMBTI->isAdding());
    QCOMPARE(t.w->txtLastName->text(), QString("POE"));
    QCOMPARE(t.w->cmdEdit->text(), QString("&Edit"));
}

void TestResultsImport::cancelImportsNothing()
{
    Import t;
    // An empty choice is Cancel: the dialog opened once and nothing was told.
    t.run(QString());
    QCOMPARE(t.dialogs.size(), 1);
    QCOMPARE(t.texts(), QStringList());
    // After an earlier choice, Cancel still imports nothing.
    t.run(t.write(QByteArray()));
    QVERIFY(!Global::scan.gResultsFilePath.isEmpty());
    t.run(QString());
    QCOMPARE(t.texts(), QStringList());
    QCOMPARE(t.f.peopleIn(t.group), 1);
    // Neither the data nor the window's record set gained a row.
    QCOMPARE(t.w->datMBTI->recordCount(), 1);
}

void TestResultsImport::otherFormsRefused_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("kind");
    // The group's form code and the name the refusal gives it.
    QTest::newRow("Form G") << "G" << "Form G";
    QTest::newRow("PCI") << "P" << "PCI";
}

void TestResultsImport::otherFormsRefused()
{
    QFETCH(QString, form);
    QFETCH(QString, kind);
    Import t(form);
    t.run(t.write(recordLine("DOE JANE", "F", kAnswers)));
    QCOMPARE(t.texts(), QStringList{QString("Results files can be imported only into a Form M group; this group is %1. "
                                            "Nothing was imported.")
                                        .arg(kind)});
    // The form is checked before the dialog opens.
    QVERIFY(t.dialogs.isEmpty());
    QCOMPARE(t.f.peopleIn(t.group), 1);
}

void TestResultsImport::damagedFilesStoreNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");
    // A valid record surrounds each fault, so the fault alone decides the outcome. Each told text
    // is a part of the message, and the first row's text also includes the message's opening
    // words.
    const QByteArray good = recordLine("DOE JANE", "F", kAnswers);
    QTest::newRow("unclosed quote on line 2")
        << good + "\"f1,f2\r\n" + good << "is damaged, so nothing was imported.\n\nLine 2: a quote in column 1 is not closed.";
    QTest::newRow("text after a quote on line 3")
        << good + good + "\"a\"b" << "Line 3: there is text after the closing quote in column 3.";
    QTest::newRow("short last record on line 2")
        << good + "f1,f2\r\n\r\n" << "Line 2: the last record, which starts here, has only 2 of its 30 fields.";
    // Only a line end: no record at all.
    QTest::newRow("empty file") << QByteArray("\r\n") << "holds no records. Nothing was imported.";
}

void TestResultsImport::damagedFilesStoreNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    Import t;
    const QString path = t.write(bytes);
    t.run(path);
    const QStringList texts = t.texts();
    QCOMPARE(texts.size(), 2); // the choice, then the fault: no record message
    QVERIFY2(texts[1].contains(path) && texts[1].contains(told), qPrintable(texts[1]));
    QCOMPARE(t.f.peopleIn(t.group), 1);
    QVERIFY(!t.w->datMBTI->isAdding());

    // A file gone after the choice.
    t.run(t.f.env.path("gone.r04"));
    QVERIFY(t.texts().constLast().startsWith("The results file \"" + t.f.env.path("gone.r04") + "\" could not be read"));
}

// The kind and why columns come from OddFiles::addRows, which the scan import test shares.
void TestResultsImport::filesNotReadStoreNothing_data() { OddFiles::addRows(); }

void TestResultsImport::filesNotReadStoreNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    Import t;
    const QString path = OddFiles::make(kind, t.f.env.path(QStringLiteral("odd.r04")));
    // An empty path means the odd file could not be made here.
    QVERIFY(!path.isEmpty());
    t.run(path);
    QCOMPARE(t.texts().constLast(),
             QString("The results file \"%1\" could not be read: %2. Nothing was imported.").arg(path, why));
    // Only the choice message and the failure appear: nothing was taken.
    QCOMPARE(t.texts().size(), 2);
    QCOMPARE(t.f.peopleIn(t.group), 1);
    QVERIFY(!t.w->datMBTI->isAdding());
}

void TestResultsImport::writeFailingAtRecordThreeUndoesAll()
{
    Import t;
    // The trigger aborts any insert whose last name is THIRD, so the third record's write fails
    // after two have gone in.
    t.f.exec("CREATE TRIGGER refuseThird BEFORE INSERT ON MBTI WHEN NEW.LAST_NAME = 'THIRD' "
             "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString path = t.write(recordLine("ONE ANN", "F", kAnswers) + recordLine("TWO BEA", "F", kAnswers)
                                 + recordLine("THIRD CY", "M", kAnswers) + recordLine("FOUR DI", "F", kAnswers));
    t.run(path);
    const QStringList texts = t.texts();
    // Index 4 is the fifth message, after the choice and three more. The first word of the name
    // became the last name, so "THIRD CY" is told as CY THIRD.
    QVERIFY(texts.value(4).startsWith("CY THIRD could not be saved in the data file.\n\ndisk full"));
    QCOMPARE(texts.constLast(), QString("Nothing was imported from \"%1\": the record on line 3 could not be stored, "
                                        "so the 2 stored before it were taken out again.")
                                    .arg(path));
    // No record after the failed one was tried.
    QVERIFY(!texts.contains("Name:  DI FOUR; Sex: F; Taken on: 01/02/03"));
    QCOMPARE(t.f.peopleIn(t.group), 1);
    RecordSet* rs = t.w->datMBTI;
    QCOMPARE(rs->recordCount(), 1);
    QVERIFY(!rs->isAdding());
    // The window is back on Old Person, with no add under way and no transaction left open.
    QVERIFY(!rs->inTransaction());
    QCOMPARE(t.w->txtLastName->text(), QString("Person"));
    QCOMPARE(t.w->cmdEdit->text(), QString("&Edit"));
    // The window goes on working: a later import stores.
    t.f.exec("DROP TRIGGER refuseThird");
    t.run(path);
    QCOMPARE(t.f.peopleIn(t.group), 5);
}

void TestResultsImport::missingKeyReadsNoFile()
{
    // With keys set to false, the Form M key file is not installed.
    Import t(QStringLiteral("M"), false);
    t.run(t.write(recordLine("DOE JANE", "F", kAnswers)));
    const QStringList texts = t.texts();
    // The choice, then the missing-key message naming FormMKey.txt.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[1].contains("FormMKey.txt"), qPrintable(texts[1]));
    QCOMPARE(t.f.peopleIn(t.group), 1);
}

void TestResultsImport::moreThanHundredRecords()
{
    Import t;
    QByteArray bytes;
    // All 120 records are identical: none is dropped as a repeat, and the parsed list holds every
    // one of them.
    for (int i = 0; i < 120; ++i)
        bytes += recordLine(QStringLiteral("DOE JANE"), "F", kAnswers);
    t.run(t.write(bytes));
    QCOMPARE(t.f.peopleIn(t.group), 121);
    QCOMPARE(Global::scan.gResultsFileRecords.size(), 120);
}

QTEST_MAIN(TestResultsImport)
#include "tst_resultsimport.moc"
