// Help > Import Version 2 Data: the questions and their answers, the name
// rules, the copy of groups and people, and the failures that leave no
// file behind. Old data files are small SQLite files made here.
#include "DataFixture.h"

#include "app/AppWindows.h"
#include "app/frmReports.h"
#include "data/DataFile.h"
#include "data/DataWindows.h"
#include "data/Database.h"
#include "data/LinkedTables.h"
#include "data/Schema.h"
#include "data/Version2Import.h"
#include "data/Version2Source.h"
#include "platform/Navigator.h"
#include "shared/Global.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace DataFixture;

namespace {

// The texts below are compared word for word with what the fake UI records, so any change to the
// wording shown by the import must be made here too.
const QString kVersionText = QStringLiteral(
    "This only works with data from Version 2 of The Velsmark ZiviRez. The background of the main screen was "
    "yellow and dark blue. If you have only used Version 1 of the ZiviRez up to now, please click on Cancel and "
    "contact support@velsmark.example for further instructions. If you are sure that you want to continue, click "
    "'OK'. Otherwise, click 'Cancel'.");
const QString kFolderPrompt = QStringLiteral("In what folder is your old ZiviRez data stored?");
const QString kNamePrompt = QStringLiteral("What would you like to call your old data file?");
const QString kNotFound = QStringLiteral("I could not find your old data file in that folder. Please try again.");
const QString kInUse = QStringLiteral("This file aleady exists. Please choose another file name.");
const QString kInvalid = QStringLiteral("Invalid character in filename. You may not use \\/:*?<>|");
// Failure messages must start with this prefix, trailing space included; failuresLeaveNoFile then
// looks for the reason after it and for the fixed ending.
const QString kFailed = QStringLiteral("Your Version 2 data could not be imported. ");

// Builds the expected success message. %1 appears twice, and the counts go straight before "To
// use", so each counts string must end with its own space, as "2 groups and 3 people were
// imported. " does.
QString closing(const QString& name, const QString& counts)
{
    return QStringLiteral("Your Version 2 data is now available for your use. It is called %1. %2To use this "
                          "file, click on Data Entry, choose Change Database File, and select %1. When you are "
                          "sure that your data is properly imported, you can delete the Vlmk20 folder.")
        .arg(name, counts);
}

// Binds the values by position. Any preparation or execution error stops the whole test run
// through qFatal, because a fixture that was only half built would make every later comparison
// meaningless.
void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// A world with the program's databases, an old folder "old" and the data
// layer installed (the menu item has its handler).
struct World {
    // Holds the fake UI, with its queues of answers and inputs and its log of shown boxes and
    // pointer changes, plus the temporary folders the test works in.
    TestEnv env;
    QString oldFolder;

    World()
    {
        // Creates the program's own databases, the template among them, before anything else;
        // makeDataFile and the import both depend on them.
        Database::ensureProgramDatabases();
        oldFolder = env.path(QStringLiteral("old"));
        QDir().mkpath(oldFolder);
    }
    // The import looks for the old data file under exactly this name inside the chosen folder.
    QString oldFile() const { return oldFolder + QStringLiteral("/ZOZU32.MDB"); }
    QString inData(const QString& name) const { return env.programFolder() + u'/' + name; }

    // An old data file of this program's layout with two groups and three
    // people, one of them in a group that does not exist; Yes/No values and
    // dates as version 2 kept them.
    void makeOldFile()
    {
        // Starts from the program's own layout and then fills it. Group 5 keeps the Access Yes
        // value -1. Person 7 points at group 77, which does not exist. The dates come as text with
        // a time, as an ISO date and as a US month/day/year.
        makeDataFile(oldFile());
        Database::Connection c = Database::openFile(oldFile());
        // "Group" is quoted because it is an SQL keyword.
        exec(c.db(), QStringLiteral("INSERT INTO Groups (GroupID, Company, \"Group\", PrintGroup, Form) "
                                    "VALUES (5, 'Acme', 'Sales', -1, 'G'), (9, 'Acme', 'Board', 0, 'M')"));
        exec(c.db(), QStringLiteral("INSERT INTO MBTI (PartID, GroupID, FIRST_NAME, LAST_NAME, BIRTH_DATE, "
                                    "TAKE_DATE, EI, EISCORE, PrintIndividual, Field1, Field6, Q96, Q97) VALUES "
                                    "(205, 9, 'Ann', 'Ames', '1970-03-04 00:00:00', '1999-12-31', 'E', 21, -1, "
                                    "'old', 'X', 'b', 'q97'), "
                                    "(101, 5, 'Bob', 'Burr', NULL, '5/6/1998', 'I', 9, 0, NULL, NULL, NULL, NULL), "
                                    "(7, 77, 'Cy', 'Orphan', NULL, NULL, 'E', 1, 0, NULL, NULL, NULL, NULL)"));
    }

    // Answers for a run that reaches the name prompt and gives `name`.
    void answerUpToName(const std::optional<QString>& name)
    {
        // The order of the queues is the order of the questions: Ok to the version check, then the
        // folder, then the name. A name of std::nullopt stands for Cancel at the name prompt.
        env.ui->answers.enqueue(Ui::Answer::Ok);
        env.ui->inputs.enqueue(oldFolder);
        env.ui->inputs.enqueue(name);
    }

    // Files of the data folder that were not there before the import.
    QStringList newFiles() const
    {
        // Hidden files are listed too, so that any working file the import leaves behind is
        // caught. The four names taken out are the program folder's own files, spelled in their
        // exact case.
        QStringList out = QDir(env.programFolder()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& own : {QStringLiteral("ZOZU32.MDB"), QStringLiteral("SAMPLE.MDB"),
                                   QStringLiteral("Morvane.mdb"), QStringLiteral("Demo.mdb")})
            out.removeAll(own);
        return out;
    }
};

// What the user was shown: message texts, or "input:<title>|<default>".
QStringList shown(const FakeUi& ui)
{
    QStringList out;
    for (const ShownBox& b : ui.boxes)
        out << (b.isInput ? QStringLiteral("input:%1|%2").arg(b.title, b.defaultText) : b.text);
    return out;
}

// Each row becomes its values joined by '|', with SQL NULL written as "NULL". A failing query
// returns one "<error ...>" entry, so the QCOMPARE that uses it fails and shows the reason instead
// of comparing empty lists.
QStringList column(const QString& path, const QString& sql)
{
    Database::Connection c = Database::openFile(path, true);
    QSqlQuery q(c.db());
    QStringList out;
    if (!q.exec(sql))
        return {QStringLiteral("<error %1>").arg(q.lastError().text())};
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << row.join(u'|');
    }
    return out;
}

// A source of one table of given columns and rows, for values no SQLite
// file gives back (Access dates and Yes/No values) and for broken tables.
class FakeTable : public Version2::TableReader {
public:
    // A negative failAfter means reading never fails.
    FakeTable(QStringList cols, QList<QVariantList> rows, int failAfter)
        : m_cols(std::move(cols)), m_rows(std::move(rows)), m_failAfter(failAfter)
    {
    }
    QStringList columns() const override { return m_cols; }
    // Reading stops when the row about to be read has the index failAfter. With failAfter 2 the
    // first two calls give rows 0 and 1, and the third call sets the error and returns false. With
    // failAfter 0 no row is read at all.
    bool next() override
    {
        if (m_failAfter >= 0 && m_row + 1 >= m_failAfter) {
            m_error = QStringLiteral("page 7 is damaged");
            return false;
        }
        return ++m_row < m_rows.size();
    }
    // QList::value returns a default QVariant for any index out of range, so asking before the
    // first next() or after the end gives an invalid value rather than a crash.
    QVariant value(int c) const override { return m_rows.value(m_row).value(c); }
    QString error() const override { return m_error; }

private:
    QStringList m_cols;
    QList<QVariantList> m_rows;
    int m_failAfter;
    int m_row = -1;
    QString m_error;
};

class FakeSource : public Version2::Source {
public:
    QString kind() const override { return QStringLiteral("Fake"); }
    // Names are matched without regard to case, and each call hands out a new reader placed before
    // the first row. An unknown table returns nullptr and sets the reason only when the caller
    // passed a place for it.
    std::unique_ptr<Version2::TableReader> table(const QString& name, QString* error) override
    {
        for (const auto& t : tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return std::make_unique<FakeTable>(t.cols, t.rows, t.failAfter);
        if (error)
            *error = QStringLiteral("there is no table %1").arg(name);
        return nullptr;
    }
    struct Table {
        QString name;
        QStringList cols;
        QList<QVariantList> rows;
        // Passed on to FakeTable as is, so the same row-index rule applies.
        int failAfter = -1; // the row at which reading breaks off
    };
    QList<Table> tables;
};

} // namespace

class TestVersion2Import : public QObject {
    Q_OBJECT
private slots:
    void endsWithoutAFile_data();
    void endsWithoutAFile();
    void folderWithoutOldFileAsksAgain();
    void folderIsCompleted_data();
    void folderIsCompleted();
    void nameRules_data();
    void nameRules();
    void copiesGroupsThenPeopleKeepingIds();
    void chosenAfterwardsShowsTheOldData();
    void newFileGoesIntoTheDataFolder();
    void missingColumnsKeepTheTemplatesValues();
    void emptyOldTables();
    void valuesAreConverted_data();
    void valuesAreConverted();
    void tableWithoutKnownColumns_data();
    void tableWithoutKnownColumns();
    void unnumberedComeLast_data();
    void unnumberedComeLast();
    void staleWorkingFilesRemoved();
    void refusedRowsAreLeftOutAndTold();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
    void brokenTableEndsTheImport();
};

// Cancel, or an empty answer, at each question ends the command there with
// nothing made; the pointer is back to the default.
void TestVersion2Import::endsWithoutAFile_data()
{
    // "boxes" is the number of questions shown before the command ends: 1 for the version check
    // alone, 2 when the folder prompt is added, 3 when the name prompt is added.
    QTest::addColumn<bool>("okToVersion");
    QTest::addColumn<QList<std::optional<QString>>>("inputs");
    QTest::addColumn<int>("boxes");

    // An empty optional is Cancel. An empty QString is an answer of OK with nothing typed, and the
    // test expects it to end the command just as Cancel does.
    const std::optional<QString> cancel;
    // A placeholder, because the real folder exists only once World is built inside the test
    // function. The test swaps it for the real path.
    const QString folder = QStringLiteral("<old>");
    QTest::newRow("cancel at the version question") << false << QList<std::optional<QString>>{} << 1;
    QTest::newRow("cancel at the folder") << true << QList<std::optional<QString>>{cancel} << 2;
    QTest::newRow("empty folder") << true << QList<std::optional<QString>>{QString()} << 2;
    QTest::newRow("cancel at the name") << true << QList<std::optional<QString>>{folder, cancel} << 3;
    QTest::newRow("empty name") << true << QList<std::optional<QString>>{folder, QString()} << 3;
}

void TestVersion2Import::endsWithoutAFile()
{
    QFETCH(bool, okToVersion);
    QFETCH(QList<std::optional<QString>>, inputs);
    QFETCH(int, boxes);
    World w;
    w.makeOldFile();
    // This answer goes to the version check, which is asked before any input box.
    w.env.ui->answers.enqueue(okToVersion ? Ui::Answer::Ok : Ui::Answer::Cancel);
    for (const auto& i : inputs)
        w.env.ui->inputs.enqueue(i && *i == QLatin1String("<old>") ? std::optional<QString>(w.oldFolder) : i);

    Version2Import::mnuImportVersion2Data_Click();

    // The box count equals the number of questions asked, which shows that no further message
    // follows a cancel or an empty answer.
    QCOMPARE(w.env.ui->boxes.size(), boxes);
    const ShownBox& v = w.env.ui->boxes[0];
    QCOMPARE(v.text, kVersionText);
    QCOMPARE(v.title, QStringLiteral("Version Check"));
    QCOMPARE(v.buttons, Ui::Buttons::OkCancel);
    if (boxes >= 2) {
        const ShownBox& f = w.env.ui->boxes[1];
        QCOMPARE(f.text, kFolderPrompt);
        QCOMPARE(f.title, QStringLiteral("Where is your old data?"));
        // The folder prompt offers VLMK20 under the home folder as its default.
        QCOMPARE(f.defaultText, QDir::home().filePath(QStringLiteral("VLMK20")));
    }
    if (boxes >= 3) {
        const ShownBox& n = w.env.ui->boxes[2];
        QCOMPARE(n.text, kNamePrompt);
        QCOMPARE(n.title, QStringLiteral("Choose File Name:"));
        QCOMPARE(n.defaultText, QStringLiteral("Existing Data"));
    }
    QCOMPARE(w.newFiles(), QStringList());
    // The first pointer change is to the hourglass and the last leaves the default pointer,
    // wherever the command stopped.
    QCOMPARE(w.env.ui->pointerLog.first(), Ui::Pointer::Hourglass);
    QCOMPARE(w.env.ui->pointer(), Ui::Pointer::Default);
}

// A folder without the old file: the message, then the version question
// and the folder prompt with its default again.
void TestVersion2Import::folderWithoutOldFileAsksAgain()
{
    World w;
    w.makeOldFile();
    // The three inputs are consumed in order: a folder without the old file, then the right
    // folder, then the name "Mine".
    w.env.ui->answers << Ui::Answer::Ok << Ui::Answer::Ok << Ui::Answer::Ok << Ui::Answer::Ok;
    w.env.ui->inputs << std::optional<QString>(w.env.path(QStringLiteral("elsewhere")))
                     << std::optional<QString>(w.oldFolder) << std::optional<QString>(QStringLiteral("Mine"));

    Version2Import::mnuImportVersion2Data_Click();

    const QString def = QDir::home().filePath(QStringLiteral("VLMK20"));
    // After the not-found message the whole sequence starts again with the version check. The
    // folder prompt again offers the fixed home default, not the folder that was just refused.
    QCOMPARE(shown(*w.env.ui),
             (QStringList{kVersionText, QStringLiteral("input:Where is your old data?|") + def, kNotFound,
                          kVersionText, QStringLiteral("input:Where is your old data?|") + def,
                          QStringLiteral("input:Choose File Name:|Existing Data"),
                          closing(QStringLiteral("Mine.mdb"), QStringLiteral("2 groups and 3 people were imported. "))}));
    // The third box is the not-found message, and it is shown without a title.
    QCOMPARE(w.env.ui->boxes[2].title, QString());
    QCOMPARE(w.newFiles(), QStringList{QStringLiteral("Mine.mdb")});
    // On success the accepted folder is kept with a single trailing slash.
    QCOMPARE(Global::gOldDataFolder, w.oldFolder + u'/');
}

// The folder answer gets its "/" and is found without regard to case.
void TestVersion2Import::folderIsCompleted_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("upperCase");
    QTest::newRow("as on disk") << QString() << false;
    QTest::newRow("with its slash") << QStringLiteral("/") << false;
    QTest::newRow("other letter case") << QString() << true;
}

void TestVersion2Import::folderIsCompleted()
{
    QFETCH(QString, suffix);
    QFETCH(bool, upperCase);
    World w;
    w.makeOldFile();
    QString folder = w.oldFolder + suffix;
    // Changes the letter case of the old folder's own name so that the typed path differs from the
    // one on disk.
    if (upperCase)
        folder.replace(QStringLiteral("/old"), QStringLiteral("/OLD"));
    w.env.ui->answers.enqueue(Ui::Answer::Ok);
    w.env.ui->inputs << std::optional<QString>(folder) << std::optional<QString>(QStringLiteral("Mine"));

    Version2Import::mnuImportVersion2Data_Click();

    // Whether the slash was typed or not, exactly one ends up at the end.
    QVERIFY(Global::gOldDataFolder.endsWith(QLatin1String("/")));
    QVERIFY(!Global::gOldDataFolder.endsWith(QLatin1String("//")));
    QCOMPARE(w.newFiles(), QStringList{QStringLiteral("Mine.mdb")});
}

// The new file's name: ".mdb" appended unless it ends exactly so, names in
// use (any letter case) asked again, forbidden characters end the command.
void TestVersion2Import::nameRules_data()
{
    QTest::addColumn<QStringList>("answers");
    // The version check and the folder prompt are left out here. Each "name" entry is replaced in
    // the test by the full input-box line of the name prompt.
    QTest::addColumn<QStringList>("after"); // the boxes after the folder prompt; "name" is the name prompt
    QTest::addColumn<QString>("made");      // empty: no file

    const QString name = QStringLiteral("name");
    const auto done = [](const QString& file) {
        return closing(file, QStringLiteral("2 groups and 3 people were imported. "));
    };
    QTest::newRow("default name") << QStringList{QStringLiteral("Existing Data")}
                                  << QStringList{name, done(QStringLiteral("Existing Data.mdb"))}
                                  << QStringLiteral("Existing Data.mdb");
    QTest::newRow("ends in .mdb") << QStringList{QStringLiteral("Old.mdb")}
                                  << QStringList{name, done(QStringLiteral("Old.mdb"))} << QStringLiteral("Old.mdb");
    // The ending is matched in lower case only, so "Old.MDB" gets ".mdb" appended.
    QTest::newRow("ends in .MDB") << QStringList{QStringLiteral("Old.MDB")}
                                  << QStringList{name, done(QStringLiteral("Old.MDB.mdb"))}
                                  << QStringLiteral("Old.MDB.mdb");
    // "sample" matches the program's SAMPLE.MDB when letter case is ignored, so the name is
    // refused and asked for again.
    QTest::newRow("the template, other case") << QStringList{QStringLiteral("sample"), QStringLiteral("Fresh")}
                                              << QStringList{name, kInUse, name, done(QStringLiteral("Fresh.mdb"))}
                                              << QStringLiteral("Fresh.mdb");
    // Both answers name the program's ZOZU32.MDB. The third name prompt has no queued answer and
    // the command ends with no file.
    QTest::newRow("the front end, then cancel")
        << QStringList{QStringLiteral("ZOZU32"), QStringLiteral("zozu32.mdb")}
        << QStringList{name, kInUse, name, kInUse, name} << QString();
    // "DEMO" is refused because Demo.mdb is already in the program folder.
    QTest::newRow("an earlier import") << QStringList{QStringLiteral("DEMO"), QStringLiteral("Demo 2")}
                                       << QStringList{name, kInUse, name, done(QStringLiteral("Demo 2.mdb"))}
                                       << QStringLiteral("Demo 2.mdb");
    // Refused as names at once, never taken as patterns ("*" would match
    // every file, "Sam?le" the template) and never asked again.
    for (const QString& bad : {QStringLiteral("a\\b"), QStringLiteral("a/b"), QStringLiteral("c:d"),
                               QStringLiteral("*"), QStringLiteral("Sam?le"), QStringLiteral("<x>"),
                               QStringLiteral("a|b")})
        QTest::newRow(qPrintable(QStringLiteral("forbidden ") + bad))
            << QStringList{bad, QStringLiteral("Unused")} << QStringList{name, kInvalid} << QString();
}

void TestVersion2Import::nameRules()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, after);
    QFETCH(QString, made);
    World w;
    w.makeOldFile();
    w.env.ui->answers.enqueue(Ui::Answer::Ok);
    w.env.ui->inputs.enqueue(w.oldFolder);
    for (const QString& a : answers)
        w.env.ui->inputs.enqueue(a);

    Version2Import::mnuImportVersion2Data_Click();

    // The pattern is anchored, so only entries that are exactly "name" are replaced.
    after.replaceInStrings(QRegularExpression(QStringLiteral("^name$")),
                           QStringLiteral("input:Choose File Name:|Existing Data"));
    // mid(2) skips the version check and the folder prompt, which every row shares.
    QCOMPARE(shown(*w.env.ui).mid(2), after);
    QCOMPARE(w.newFiles(), made.isEmpty() ? QStringList() : QStringList{made});
    if (!made.isEmpty())
        QVERIFY(DataFile::isDataFile(w.inData(made)));
}

// Groups, then people, with their ids; the orphan person stays; Yes/No
// values become 0/1 and dates ISO dates; columns the copy does not carry
// keep the template's (empty) values.
void TestVersion2Import::copiesGroupsThenPeopleKeepingIds()
{
    World w;
    w.makeOldFile();
    w.answerUpToName(QStringLiteral("Imported"));

    Version2Import::mnuImportVersion2Data_Click();

    const QString made = w.inData(QStringLiteral("Imported.mdb"));
    QCOMPARE(w.env.ui->texts().last(),
             closing(QStringLiteral("Imported.mdb"), QStringLiteral("2 groups and 3 people were imported. ")));
    // Ordering by rowid shows that the groups were written in the old file's order. PrintGroup -1
    // becomes 1.
    QCOMPARE(column(made, QStringLiteral("SELECT GroupID, Company, \"Group\", PrintGroup, Form FROM Groups "
                                         "ORDER BY rowid")),
             (QStringList{QStringLiteral("5|Acme|Sales|1|G"), QStringLiteral("9|Acme|Board|0|M")}));
    // Person 7 is kept with group 77 even though that group is missing. "5/6/1998" is read as
    // month/day/year and stored as 1998-05-06, and the time is dropped from the birth date. Field6
    // and Q96 are copied, while Field1 and Q97 come back as NULL.
    QCOMPARE(column(made, QStringLiteral("SELECT PartID, GroupID, LAST_NAME, BIRTH_DATE, TAKE_DATE, EISCORE, "
                                         "PrintIndividual, Field1, Field6, Q96, Q97 FROM MBTI ORDER BY PartID")),
             (QStringList{QStringLiteral("7|77|Orphan|NULL|NULL|1|0|NULL|NULL|NULL|NULL"),
                          QStringLiteral("101|5|Burr|NULL|1998-05-06|9|0|NULL|NULL|NULL|NULL"),
                          QStringLiteral("205|9|Ames|1970-03-04|1999-12-31|21|1|NULL|X|b|NULL")}));
    // A person added later gets a number after the kept ones.
    {
        Database::Connection c = Database::openFile(made);
        // A new row with no PartID gets 206, one above the highest kept number, 205. value_or(0)
        // turns a failed insert into 0, so that case fails the comparison.
        QCOMPARE(Database::insertRow(c.db(), QStringLiteral("MBTI"), {{QStringLiteral("GroupID"), 5}}).value_or(0),
                 qint64(206));
    }
    // The old file is only read; the current data file stays as it was.
    QCOMPARE(scalar(w.oldFile(), QStringLiteral("SELECT count(*) FROM MBTI")), QStringLiteral("3"));
    // The import makes the new file but does not switch the program to it.
    QVERIFY(!Database::currentDataFilePath().endsWith(QLatin1String("Imported.mdb")));
}

// From the running program: Help > Import Version 2 Data, then the new file
// is chosen and its groups and people are there.
void TestVersion2Import::chosenAfterwardsShowsTheOldData()
{
    World w;
    w.makeOldFile();
    // Registering the windows and installing the data layer gives the menu item its handler.
    // Without them, triggering the item would do nothing.
    AppWindows::registerAll();
    DataWindows::install();
    Navigator::instance().showModeless(QStringLiteral("frmReports"));
    auto* main = qobject_cast<frmReports*>(Navigator::instance().loaded(QStringLiteral("frmReports")));
    QVERIFY(main);
    QAction* item = main->menuItem(QStringLiteral("mnuImportVersion2Data"));
    QVERIFY(item);
    // The '&' marks the mnemonic letter in the menu text.
    QCOMPARE(item->text(), QStringLiteral("&Import Version 2 Data"));
    w.answerUpToName(QStringLiteral("From V2"));

    item->trigger();

    QCOMPARE(w.env.ui->texts().last(),
             closing(QStringLiteral("From V2.mdb"), QStringLiteral("2 groups and 3 people were imported. ")));
    // Links the program to the new file, which is what choosing it with Change Database File leads
    // to.
    QVERIFY(LinkedTables::RelinkTables(w.inData(QStringLiteral("From V2.mdb"))));
    Database::Connection c = Database::open();
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    const auto rows = Database::readAll(c.db(), Database::selectFrom(QStringLiteral("qryAllData")));
    QVERIFY(rows);
    QStringList names;
    for (const QSqlRecord& r : *rows)
        names << r.value(QStringLiteral("Name")).toString() + u'@' + r.value(QStringLiteral("CompanyGroup")).toString();
    // The orphan's CompanyGroup is empty because its group was not imported. The other entries
    // join company and group as "Acme - Board". The order is the one the query returns.
    QCOMPARE(names, (QStringList{QStringLiteral("Cy Orphan@"), QStringLiteral("Ann Ames@Acme - Board"),
                                 QStringLiteral("Bob Burr@Acme - Sales")}));
}

// With a data folder of its own, the new file is made there (where the
// file chooser opens), and names in use are looked for there.
void TestVersion2Import::newFileGoesIntoTheDataFolder()
{
    World w;
    w.makeOldFile();
    const QString data = w.env.path(QStringLiteral("data"));
    QDir().mkpath(data);
    makeDataFile(data + QStringLiteral("/Taken.mdb"));
    // The data path carries its trailing slash, as the import expects of folder paths.
    Global::defaults.gDataPath = data + u'/';
    // "TAKEN" matches Taken.mdb in the data folder when case is ignored. The second name,
    // "Imported", is then accepted.
    w.answerUpToName(QStringLiteral("TAKEN"));
    w.env.ui->inputs.enqueue(QStringLiteral("Imported"));

    Version2Import::mnuImportVersion2Data_Click();

    // Index 3 follows the version check, the folder prompt and the first name prompt.
    QCOMPARE(w.env.ui->texts().at(3), kInUse);
    QCOMPARE(QDir(data).entryList(QDir::Files), (QStringList{QStringLiteral("Imported.mdb"), QStringLiteral("Taken.mdb")}));
    // Nothing is made in the program folder when a data folder is set.
    QCOMPARE(w.newFiles(), QStringList());
}

// An old MBTI table without CPPScoring (and with few other columns): every
// person is copied, the missing columns keep the template's values.
void TestVersion2Import::missingColumnsKeepTheTemplatesValues()
{
    World w;
    {
        Database::Connection c = Database::openFile(w.oldFile());
        // Table and column names are in lower case, so the import has to find them without regard
        // to case.
        exec(c.db(), QStringLiteral("CREATE TABLE groups (groupid INTEGER, company TEXT, \"group\" TEXT)"));
        exec(c.db(), QStringLiteral("CREATE TABLE mbti (partid INTEGER, groupid INTEGER, last_name TEXT, "
                                    "printindividual INTEGER)"));
        exec(c.db(), QStringLiteral("INSERT INTO groups VALUES (3, 'Co', 'G1')"));
        exec(c.db(), QStringLiteral("INSERT INTO mbti VALUES (1, 3, 'One', NULL), (2, 3, 'Two', 1)"));
    }
    w.answerUpToName(QStringLiteral("Few"));

    Version2Import::mnuImportVersion2Data_Click();

    const QString made = w.inData(QStringLiteral("Few.mdb"));
    QCOMPARE(w.env.ui->texts().last(),
             closing(QStringLiteral("Few.mdb"), QStringLiteral("1 group and 2 people were imported. ")));
    // PrintGroup and Form are not in the old table, so they come from the template as 0 and NULL.
    QCOMPARE(column(made, QStringLiteral("SELECT GroupID, PrintGroup, Form FROM Groups")),
             QStringList{QStringLiteral("3|0|NULL")});
    // A NULL Yes/No value becomes 0. CPPScoring, missing in the old table, stays NULL.
    QCOMPARE(column(made, QStringLiteral("SELECT PartID, LAST_NAME, CPPScoring, PrintIndividual FROM MBTI")),
             (QStringList{QStringLiteral("1|One|NULL|0"), QStringLiteral("2|Two|NULL|1")}));
}

void TestVersion2Import::emptyOldTables()
{
    World w;
    // A data file with the tables but no rows. Both counts are 0 and the closing message still
    // uses the plural form.
    makeDataFile(w.oldFile());
    w.answerUpToName(QStringLiteral("Nothing"));

    Version2Import::mnuImportVersion2Data_Click();

    QCOMPARE(w.env.ui->texts().last(),
             closing(QStringLiteral("Nothing.mdb"), QStringLiteral("0 groups and 0 people were imported. ")));
    QCOMPARE(scalar(w.inData(QStringLiteral("Nothing.mdb")),
                    QStringLiteral("SELECT (SELECT count(*) FROM Groups) + (SELECT count(*) FROM MBTI)")),
             QStringLiteral("0"));
}

// Values as the readers give them, into the new columns: row by row (as
// from an Access file) and, where SQLite can hold the value, by SQL from an
// SQLite file; both give the same. Values a column can't hold are left
// empty and counted (the fuzzers' finds among them).
void TestVersion2Import::valuesAreConverted_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("old");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("leftEmpty");

    const QDateTime midnight(QDate(1965, 7, 1), QTime(0, 0));
    const double inf = std::numeric_limits<double>::infinity();
    // Dates lose their time part and are stored as yyyy-MM-dd.
    QTest::newRow("date") << "BIRTH_DATE" << QVariant(midnight) << "1965-07-01" << 0;
    QTest::newRow("date and time") << "TAKE_DATE" << QVariant(QDateTime(QDate(2001, 2, 3), QTime(14, 5)))
                                   << "2001-02-03" << 0;
    // Access day numbers count from 1899-12-30, so day 36526 is 2000-01-01, whether it comes as a
    // double or as an integer.
    QTest::newRow("date as day number") << "TAKE_DATE" << QVariant(36526.0) << "2000-01-01" << 0;
    QTest::newRow("date as whole day number") << "TAKE_DATE" << QVariant(qint64(36526)) << "2000-01-01" << 0;
    QTest::newRow("date text with time") << "TAKE_DATE" << QVariant(QStringLiteral("1970-03-04 10:00:00"))
                                         << "1970-03-04" << 0;
    QTest::newRow("US date text") << "TAKE_DATE" << QVariant(QStringLiteral("5/6/1998")) << "1998-05-06" << 0;
    // Date text that cannot be read as a date, including a day that does not exist, is stored
    // unchanged and not counted as lost.
    QTest::newRow("date text kept") << "TAKE_DATE" << QVariant(QStringLiteral("spring 99")) << "spring 99" << 0;
    QTest::newRow("no such day kept") << "TAKE_DATE" << QVariant(QStringLiteral("1970-02-30")) << "1970-02-30" << 0;
    QTest::newRow("yes") << "PrintIndividual" << QVariant(true) << "1" << 0;
    QTest::newRow("no") << "PrintIndividual" << QVariant(false) << "0" << 0;
    // The Access Yes value -1 and text other than "False" both count as yes. A missing Yes/No
    // value becomes 0.
    QTest::newRow("yes as -1") << "PrintIndividual" << QVariant(qint64(-1)) << "1" << 0;
    QTest::newRow("yes/no as text") << "PrintIndividual" << QVariant(QStringLiteral("False")) << "0" << 0;
    QTest::newRow("yes/no as other text") << "PrintIndividual" << QVariant(QStringLiteral("x")) << "1" << 0;
    QTest::newRow("missing yes/no") << "PrintIndividual" << QVariant() << "0" << 0;
    QTest::newRow("whole double") << "EISCORE" << QVariant(27.0) << "27" << 0;
    QTest::newRow("fraction kept") << "EISCORE" << QVariant(2.5) << "2.5" << 0;
    // Text holding a number is trimmed and stored as the number. Blank text becomes NULL without
    // being counted, while text with no number is counted.
    QTest::newRow("number as text") << "TFSCORE" << QVariant(QStringLiteral(" 15 ")) << "15" << 0;
    QTest::newRow("no number") << "TFSCORE" << QVariant(QStringLiteral("n/a")) << "NULL" << 1;
    QTest::newRow("blank number") << "TFSCORE" << QVariant(QStringLiteral("  ")) << "NULL" << 0;
    QTest::newRow("number into text") << "Q05" << QVariant(2.0) << "2" << 0;
    QTest::newRow("text") << "NOTES" << QVariant(QStringLiteral("Ünïcode ok")) << "Ünïcode ok" << 0;
    QTest::newRow("null text") << "NOTES" << QVariant() << "NULL" << 0;
    // Beyond the columns.
    QTest::newRow("number beyond 64 bits") << "EISCORE" << QVariant(1e300) << "NULL" << 1;
    QTest::newRow("number at 2^63") << "EISCORE" << QVariant(9223372036854775808.0) << "NULL" << 1;
    QTest::newRow("number below -2^63") << "SNSCORE" << QVariant(-1e19) << "NULL" << 1;
    QTest::newRow("-2^63 fits") << "SNSCORE" << QVariant(-9223372036854775808.0) << "-9223372036854775808" << 0;
    QTest::newRow("infinity") << "EIDISCREP" << QVariant(inf) << "NULL" << 1;
    QTest::newRow("not a number") << "EIDISCREP" << QVariant(std::nan("")) << "NULL" << 1;
    QTest::newRow("text beyond 64 bits") << "ERaw" << QVariant(QStringLiteral("99999999999999999999")) << "NULL" << 1;
    QTest::newRow("text beyond a double") << "ERaw" << QVariant(QStringLiteral("1e400")) << "NULL" << 1;
    // The accepted day numbers run from -657434 (0100-01-01) to 2958465 (9999-12-31). The fraction
    // in 2958465.5 is a time of day and is dropped, so that day is still kept.
    QTest::newRow("day number beyond") << "TAKE_DATE" << QVariant(1e300) << "NULL" << 1;
    QTest::newRow("day number before year 100") << "TAKE_DATE" << QVariant(-657435.0) << "NULL" << 1;
    QTest::newRow("first day kept") << "TAKE_DATE" << QVariant(qint64(-657434)) << "0100-01-01" << 0;
    QTest::newRow("last day kept") << "TAKE_DATE" << QVariant(2958465.5) << "9999-12-31" << 0;
    QTest::newRow("day after the last") << "TAKE_DATE" << QVariant(qint64(2958466)) << "NULL" << 1;
    QTest::newRow("largest day number") << "BIRTH_DATE" << QVariant(qint64(9223372036854775807LL)) << "NULL" << 1;
    // Dates before year 100 are left empty whether they come as text or as a QDate. Text dates
    // after year 9999 are kept as text.
    QTest::newRow("date text before year 100") << "BIRTH_DATE" << QVariant(QStringLiteral("0099-12-31")) << "NULL" << 1;
    QTest::newRow("date before year 100") << "BIRTH_DATE" << QVariant(QDate(99, 12, 31)) << "NULL" << 1;
    QTest::newRow("text beyond year 9999 kept") << "BIRTH_DATE" << QVariant(QStringLiteral("10000-01-01"))
                                                << "10000-01-01" << 0;
    // A number too large for an integer is still kept when it goes into a text column, in exponent
    // form.
    QTest::newRow("huge number into text") << "Q05" << QVariant(1e300) << "1e+300" << 0;
}

void TestVersion2Import::valuesAreConverted()
{
    QFETCH(QString, column);
    QFETCH(QVariant, old);
    QFETCH(QString, stored);
    QFETCH(int, leftEmpty);
    World w;
    // Row by row.
    {
        FakeSource src;
        // The table needs one group for the person to belong to. The column name is passed in
        // lower case, so the copy has to match it without regard to case.
        src.tables << FakeSource::Table{QStringLiteral("Groups"), {QStringLiteral("GroupID")}, {{qint64(1)}}}
                   << FakeSource::Table{QStringLiteral("MBTI"),
                                        {QStringLiteral("PartID"), QStringLiteral("GroupID"), column.toLower()},
                                        {{qint64(40), qint64(1), old}}};
        const QString path = w.inData(QStringLiteral("Conv.mdb"));
        const Version2Import::Result r = Version2Import::importInto(src, path);
        QCOMPARE(r.error, QString());
        QCOMPARE(r.people, 1);
        QCOMPARE(r.valuesLeftEmpty, leftEmpty);
        // The leading :: reaches the file-level helper, because the local QString named column
        // hides it. Schema::quoted protects names such as NOTES or Q05.
        QCOMPARE(::column(path, QStringLiteral("SELECT PartID, %1 FROM MBTI").arg(Schema::quoted(column))),
                 QStringList{QStringLiteral("40|") + stored});
    }
    // By SQL, from a file that holds the value as it is.
    const bool sqliteHolds = old.isNull() || old.typeId() == QMetaType::LongLong || old.typeId() == QMetaType::QString
        || (old.typeId() == QMetaType::Double && !std::isnan(old.toDouble()));
    if (!sqliteHolds)
        return;
    {
        Database::Connection c = Database::openFile(w.oldFile());
        exec(c.db(), QStringLiteral("CREATE TABLE Groups (GroupID INTEGER)"));
        // The column is created without a type, so SQLite keeps each bound value in the type it
        // was given.
        exec(c.db(), QStringLiteral("CREATE TABLE MBTI (PartID INTEGER, GroupID INTEGER, %1)").arg(column.toLower()));
        exec(c.db(), QStringLiteral("INSERT INTO Groups VALUES (1)"));
        exec(c.db(), QStringLiteral("INSERT INTO MBTI VALUES (40, 1, ?)"), {old});
    }
    QString err;
    // openSource picks the reader that fits the file. With an SQLite file, values are copied by
    // SQL instead of row by row.
    std::unique_ptr<Version2::Source> src = Version2::openSource(w.oldFile(), &err);
    QVERIFY2(src, qPrintable(err));
    const QString path = w.inData(QStringLiteral("ConvSql.mdb"));
    const Version2Import::Result r = Version2Import::importInto(*src, path);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.people, 1);
    QCOMPARE(r.valuesLeftEmpty, leftEmpty);
    QCOMPARE(::column(path, QStringLiteral("SELECT PartID, %1 FROM MBTI").arg(Schema::quoted(column))),
             QStringList{QStringLiteral("40|") + stored});
}

// An old table that has none of the columns the program reads is refused
// with its name; no blank rows are written.
void TestVersion2Import::tableWithoutKnownColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("bySql");
    QTest::newRow("Groups, SQLite file") << "Groups" << true;
    QTest::newRow("MBTI, SQLite file") << "MBTI" << true;
    QTest::newRow("Groups, row by row") << "Groups" << false;
    QTest::newRow("MBTI, row by row") << "MBTI" << false;
}

void TestVersion2Import::tableWithoutKnownColumns()
{
    QFETCH(QString, table);
    QFETCH(bool, bySql);
    World w;
    // The table under test gets only unknown columns. The other table keeps its id column, so only
    // the table under test can cause the refusal.
    const QStringList groups = table == QLatin1String("Groups") ? QStringList{"Name", "Size"} : QStringList{"GroupID"};
    const QStringList people = table == QLatin1String("MBTI") ? QStringList{"Who", "What"} : QStringList{"PartID"};
    std::unique_ptr<Version2::Source> src;
    if (bySql) {
        Database::Connection c = Database::openFile(w.oldFile());
        exec(c.db(), QStringLiteral("CREATE TABLE Groups (%1)").arg(groups.join(", ")));
        exec(c.db(), QStringLiteral("CREATE TABLE MBTI (%1)").arg(people.join(", ")));
        exec(c.db(), QStringLiteral("INSERT INTO Groups VALUES (%1)").arg(groups.size() == 2 ? "1, 2" : "1"));
        exec(c.db(), QStringLiteral("INSERT INTO MBTI VALUES (%1)").arg(people.size() == 2 ? "1, 2" : "1"));
        // The connection is closed before the source opens the same file.
        c.close();
        src = Version2::openSource(w.oldFile());
    } else {
        auto fake = std::make_unique<FakeSource>();
        // Each table gets one row with every value set to 1.
        fake->tables << FakeSource::Table{QStringLiteral("Groups"), groups, {QVariantList(groups.size(), 1)}}
                     << FakeSource::Table{QStringLiteral("MBTI"), people, {QVariantList(people.size(), 1)}};
        src = std::move(fake);
    }
    QVERIFY(src);
    const Version2Import::Result r = Version2Import::importInto(*src, w.inData(QStringLiteral("Blank.mdb")));
    // The refusal names the table. newFiles shows that no file was made, so no rows of blanks were
    // written either.
    QCOMPARE(r.error, QStringLiteral("The table %1 of your old data file has none of the columns this program reads.")
                          .arg(table));
    QCOMPARE(w.newFiles(), QStringList());
}

// Groups and people without a number come after all numbered ones, so they
// never take the number of a later one; the menu's closing message counts
// the value that could not be kept (a number that is no number).
void TestVersion2Import::unnumberedComeLast_data()
{
    QTest::addColumn<bool>("bySql");
    QTest::newRow("SQLite file") << true;
    QTest::newRow("row by row") << false;
}

void TestVersion2Import::unnumberedComeLast()
{
    QFETCH(bool, bySql);
    World w;
    // In both tables, one row without a number comes first in the old order, to show it is held
    // back until after the numbered ones.
    const QList<QVariantList> groups = {{QVariant(), QStringLiteral("NoNum")}, {qint64(3), QStringLiteral("C")},
                                        {qint64(4), QStringLiteral("D")}};
    const QList<QVariantList> people = {{QVariant(), qint64(3), QStringLiteral("First")},
                                        {qint64(1), qint64(3), QStringLiteral("One")},
                                        {QStringLiteral("abc"), qint64(4), QStringLiteral("Word")},
                                        {qint64(2), qint64(4), QStringLiteral("Two")}};
    const QString made = w.inData(QStringLiteral("Numbers.mdb"));
    // The one value counted is the PartID "abc". The NULL PartID is not counted.
    const QString expectedEnd = QStringLiteral("3 groups and 4 people were imported. 1 value could not be kept and was "
                                               "left empty. ");
    if (bySql) {
        {
            Database::Connection c = Database::openFile(w.oldFile());
            exec(c.db(), QStringLiteral("CREATE TABLE Groups (GroupID INTEGER, Company TEXT)"));
            // PartID has no type, so "abc" stays text in the old file.
            exec(c.db(), QStringLiteral("CREATE TABLE MBTI (PartID, GroupID INTEGER, LAST_NAME TEXT)"));
            for (const QVariantList& g : groups)
                exec(c.db(), QStringLiteral("INSERT INTO Groups VALUES (?, ?)"), g);
            for (const QVariantList& p : people)
                exec(c.db(), QStringLiteral("INSERT INTO MBTI VALUES (?, ?, ?)"), p);
        }
        w.answerUpToName(QStringLiteral("Numbers"));
        Version2Import::mnuImportVersion2Data_Click();
        QCOMPARE(w.env.ui->texts().last(), closing(QStringLiteral("Numbers.mdb"), expectedEnd));
    } else {
        FakeSource src;
        src.tables << FakeSource::Table{QStringLiteral("Groups"), {"GroupID", "Company"}, groups}
                   << FakeSource::Table{QStringLiteral("MBTI"), {"PartID", "GroupID", "LAST_NAME"}, people};
        const Version2Import::Result r = Version2Import::importInto(src, made);
        QCOMPARE(r.error, QString());
        QCOMPARE(r.people, 4);
        // Rows without a usable number are renumbered, not left out.
        QCOMPARE(r.peopleLeftOut, 0);
        QCOMPARE(r.valuesLeftEmpty, 1);
    }
    // The group without a number gets 5, one above the highest kept GroupID, 4.
    QCOMPARE(column(made, QStringLiteral("SELECT GroupID, Company FROM Groups ORDER BY GroupID")),
             (QStringList{"3|C", "4|D", "5|NoNum"}));
    // Numbered people keep 1 and 2. The unnumbered ones follow in read order: "First" (NULL) gets
    // 3 and "Word" ("abc") gets 4.
    QCOMPARE(column(made, QStringLiteral("SELECT PartID, GroupID, LAST_NAME FROM MBTI ORDER BY PartID")),
             (QStringList{"1|3|One", "2|4|Two", "3|3|First", "4|4|Word"}));
}

// Working files that killed imports left behind are removed by the next
// import, and none is ever taken for a data file; those of a running
// import and files of other kinds stay.
void TestVersion2Import::staleWorkingFilesRemoved()
{
    World w;
    w.makeOldFile();
    // The import's working files are named "<name>.import-<process id>-<16 hex digits>". 999999999
    // is taken to be a process id that is not running.
    const QString dead = w.inData(QStringLiteral("Old.mdb.import-999999999-0123456789abcdef"));
    // Carries the running test's own process id, so it counts as belonging to an import still in
    // progress and must stay.
    const QString alive = w.inData(QStringLiteral("Old.mdb.import-%1-0123456789abcdef").arg(QCoreApplication::applicationPid()));
    // Does not have the full working-file form, so it must be left alone.
    const QString other = w.inData(QStringLiteral("notes.import-1"));
    for (const QString& f : {dead, alive})
        QVERIFY(QFile::copy(Database::templatePath(), f));
    makeTextFile(other);
    QCOMPARE(DataFile::check(dead), DataFile::Check::Unfinished);
    // Relinking to an unfinished working file is refused with the message below.
    QVERIFY(!LinkedTables::RelinkTables(dead));
    QCOMPARE(w.env.ui->texts().last(),
             QStringLiteral("%1 is not a data file of this program (it was left behind by a copy or import that did "
                            "not finish). Nothing was changed.")
                 .arg(dead));
    w.answerUpToName(QStringLiteral("Fresh"));

    Version2Import::mnuImportVersion2Data_Click();

    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo::exists(alive));
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(DataFile::isDataFile(w.inData(QStringLiteral("Fresh.mdb"))));
}

// A key used twice: that row is left out, the rest is copied, and the
// closing message says so.
void TestVersion2Import::refusedRowsAreLeftOutAndTold()
{
    World w;
    {
        Database::Connection c = Database::openFile(w.oldFile());
        exec(c.db(), QStringLiteral("CREATE TABLE Groups (GroupID INTEGER, Company TEXT)"));
        exec(c.db(), QStringLiteral("CREATE TABLE MBTI (PartID INTEGER, GroupID INTEGER, LAST_NAME TEXT)"));
        // GroupID 3 and PartID 1 each appear twice. The first of each is kept and the second is
        // left out and counted.
        exec(c.db(), QStringLiteral("INSERT INTO Groups VALUES (3, 'A'), (3, 'B'), (4, 'C')"));
        exec(c.db(), QStringLiteral("INSERT INTO MBTI VALUES (1, 3, 'One'), (1, 3, 'Again'), (2, 4, 'Two')"));
    }
    w.answerUpToName(QStringLiteral("Dups"));

    Version2Import::mnuImportVersion2Data_Click();

    QCOMPARE(w.env.ui->texts().last(),
             closing(QStringLiteral("Dups.mdb"),
                     QStringLiteral("2 groups and 2 people were imported. 1 group and 1 person of the old file "
                                    "were left out because their numbers could not be kept. ")));
    QCOMPARE(column(w.inData(QStringLiteral("Dups.mdb")), QStringLiteral("SELECT PartID, LAST_NAME FROM MBTI")),
             (QStringList{QStringLiteral("1|One"), QStringLiteral("2|Two")}));
    // The file is still sound after the refused inserts.
    QCOMPARE(scalar(w.inData(QStringLiteral("Dups.mdb")), QStringLiteral("PRAGMA integrity_check")),
             QStringLiteral("ok"));
}

// Failures are told, and no file (not even a half-written one) is left.
void TestVersion2Import::failuresLeaveNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // the reason given
    // Each row sets up one way to fail, plus a piece of the reason the failure message must
    // contain.
    QTest::newRow("old file no database")
        << "text" << "can't be read (it is neither an Access database nor a data file of this program).";
    QTest::newRow("old file a damaged Access file") << "jet" << "can't be read (its list of tables can't be read).";
    QTest::newRow("no MBTI table") << "noMbti" << "The table MBTI of your old data file can't be read";
    QTest::newRow("MBTI breaks off") << "breaks" << "The table MBTI of your old data file can't be read";
    QTest::newRow("template can't be made") << "template" << "can't be made from the template";
}

void TestVersion2Import::failuresLeaveNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    World w;
    if (kind == QLatin1String("text")) {
        makeTextFile(w.oldFile());
    } else if (kind == QLatin1String("jet")) {
        // The start of an Access file and nothing behind it: the Access
        // reader is asked and gives up.
        QFile f(w.oldFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray pages(4 * 2048, '\0');
        pages.replace(0, 20, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20));
        f.write(pages);
    } else if (kind == QLatin1String("template")) {
        // The template gone, and no room to make it anew (below).
        w.makeOldFile();
        // The template is removed here and the size limit below stops it from being written again.
        QFile::remove(Database::templatePath());
    } else {
        // One group row, with MBTI dropped. The "breaks" case then puts back an MBTI view whose
        // reading fails part way.
        makeDataFile(w.oldFile(), {QStringLiteral("Acme|Sales|G")});
        Database::Connection c = Database::openFile(w.oldFile());
        exec(c.db(), QStringLiteral("DROP TABLE MBTI"));
        if (kind == QLatin1String("breaks")) {
            // The second row can't be computed: reading stops there.
            exec(c.db(), QStringLiteral("CREATE TABLE People (PartID INTEGER, LAST_NAME TEXT)"));
            exec(c.db(), QStringLiteral("INSERT INTO People VALUES (1, 'One'), (2, 'Two'), (3, 'Three')"));
            // abs() of -2^63 makes SQLite raise an integer-overflow error, so stepping to the row
            // with PartID 2 fails after the first row has been read.
            exec(c.db(), QStringLiteral("CREATE VIEW MBTI AS SELECT PartID, CASE WHEN PartID = 2 THEN "
                                        "abs(-9223372036854775807 - 1) ELSE LAST_NAME END AS LAST_NAME FROM People"));
        }
    }
    w.answerUpToName(QStringLiteral("Broken"));

    {
        // The limit lasts only until the end of this block, so files written after the click are
        // not affected by it.
        std::optional<FileSizeLimit> full;
        if (kind == QLatin1String("template"))
            full.emplace(8192);
        Version2Import::mnuImportVersion2Data_Click();
    }

    const QString last = w.env.ui->texts().last();
    // The message must begin with kFailed and give the reason for this row. QVERIFY2 prints the
    // whole message when it does not.
    QVERIFY2(last.startsWith(kFailed) && last.contains(why), qPrintable(last));
    QVERIFY2(last.endsWith(QLatin1String(" No new file was made.")), qPrintable(last));
    // Failures are shown with the critical icon.
    QCOMPARE(w.env.ui->boxes.last().icon, Ui::Icon::Critical);
    QCOMPARE(w.newFiles(), QStringList());
    QCOMPARE(w.env.ui->pointer(), Ui::Pointer::Default);
}

// Through the source interface: a table that breaks off after some rows
// ends the import (it never hangs) and no file is left.
void TestVersion2Import::brokenTableEndsTheImport()
{
    World w;
    FakeSource src;
    // failAfter 2: the first two group rows are read and reading the third fails. The source has
    // no MBTI table, so the error about Groups shows that the failure ends the import before MBTI
    // is asked for.
    src.tables << FakeSource::Table{QStringLiteral("Groups"), {QStringLiteral("GroupID")}, {{1}, {2}, {3}}, 2};
    const QString path = w.inData(QStringLiteral("Half.mdb"));

    const Version2Import::Result r = Version2Import::importInto(src, path);

    // The reader's own error follows in parentheses.
    QCOMPARE(r.error, QStringLiteral("The table Groups of your old data file can't be read (page 7 is damaged)."));
    // The count is 0 even though two groups were read, because nothing of the failed import is
    // kept.
    QCOMPARE(r.groups, 0);
    QCOMPARE(w.newFiles(), QStringList());
}

// Creates the application the tests need and runs every private slot in order.
QTEST_MAIN(TestVersion2Import)
#include "tst_version2import.moc"
