// The workshop groups of the grouping board: the question and the runs it
// leads to, the dBASE table the export writes (read back by an independent
// reader and by the program's own data source), a failed export that keeps
// the old table, and the eight boxes.
#include "PrintFixture.h"

#include "data/Database.h"
#include "data/DbaseTable.h"
#include "output/OutputWindows.h"
#include "output/PrintJob.h"
#include "output/PrintRules.h"
#include "output/RSReport.h"
#include "output/ReportDefinition.h"
#include "output/WorkshopGroups.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "support/FileSizeLimit.h"
#include "shared/Global.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>

using PrintFixture::World;

namespace {

// A last name with a quote and accents, longer than its field (30 bytes):
// cut whole characters only, so the "Ç" that would straddle byte 30 goes.
const QString kLongName = QStringLiteral("O'Súilleabháin-Éléonore-MÇağlayan");
// The expected last name after fitting to 30 bytes. These 25 characters take 29 bytes, because ú,
// á, É and é are two bytes each. Adding the two-byte "Ç" would make 31 bytes, so the cut stops
// before it.
const QString kLongNameCut = QStringLiteral("O'Súilleabháin-Éléonore-M");
// This value is read back through the data source as qint64. It stays just under 2147483647, so it
// still fits a signed 32-bit int.
constexpr int kBigId = 2147480000; // a 32-bit person number

// The sample people and one more, whose letters are small and lack J/P:
// the table has the type as the reports print it ("INF_").
QList<PrintFixture::Person> people()
{
    // Starts from the shared sample people and appends one. exportReadBack marks this person "P".
    auto p = PrintFixture::samplePeople();
    // The type is given as "inF": small letters, with only three of the four positions. The export
    // turns it into "INF_", capitalised, with the missing letter shown as "_".
    p << PrintFixture::Person{kBigId, 40000, kLongName, QStringLiteral("Zoë"), QStringLiteral("M"), 0, QStringLiteral("inF")};
    return p;
}

// The marks the board stores: person -> letter ("X" for everyone else).
void mark(const World& w, const QList<QPair<int, QString>>& marks)
{
    // Opens the world's database file directly, outside any print job. A failed QVERIFY returns
    // from this helper and marks the test as failed.
    Database::Connection c = Database::openFile(w.file);
    QVERIFY(c.isOpen());
    QSqlQuery q(c.db());
    // Every row is reset to "X" before the new marks are written. Marks from an earlier call
    // therefore never linger. twoExportsInARow relies on this: its second job holds only person
    // 14.
    QVERIFY(q.exec(QStringLiteral("UPDATE MBTI SET Field6 = 'X'")));
    for (const auto& [id, letter] : marks)
        QVERIFY(Database::updateByKey(c.db(), QStringLiteral("MBTI"), id, {{QStringLiteral("Field6"), letter}}));
}

// A job of batch kind 8 as the print dialog's main button sets it up.
struct Job {
    // Sets the global request and group state that the job reads, then configures it for the
    // printer. flow checks that gBatchKind is back to 0 after dispatch. If configure refuses,
    // qFatal stops the whole run.
    explicit Job(RSReport& e, AudienceCode audience = AudienceCode::Everyone)
        : job(e)
    {
        Global::request.gAudience = int(audience);
        Global::group.gGroupId = 2;
        Global::request.gBatchKind = int(BatchKind::WorkshopGroups);
        PrintOptions o;
        // The printer destination is what a "Yes" answer passes on. flow expects Destination 2 for
        // that run.
        o.destination = PrintRules::DestinationOption::Printer;
        if (!job.configure(o))
            qFatal("configure");
    }
    PrintJob job;
};

// The table as the independent reader shows it: one line per record,
// fields between bars, trimmed.
QStringList dbview(const QString& path)
{
    // Runs the external dbview reader and waits up to 30 seconds. On a timeout or a non-zero exit,
    // the result is a single line carrying the reader's error text. The comparison then fails and
    // shows that text.
    QProcess p;
    p.start(QStringLiteral("dbview"), {QStringLiteral("-b"), QStringLiteral("-t"), QStringLiteral("-d"), QStringLiteral("|"), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("dbview failed: ") + QString::fromLocal8Bit(p.readAllStandardError())};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Lines are sorted, so record order in the file does not matter. The expected lists are
    // written in sorted order (E, J, N, P).
    lines.sort();
    return lines;
}

// The table as the data source "WorkshopGroups" gives it to reports.
QList<QVariantList> throughDataSource(const QString& orderBy)
{
    // On failure, the connection's error text becomes the only row. A comparison then shows why
    // the source could not be opened.
    RSReport::DataSourceConnection c = WorkshopGroups::openDataSource();
    QList<QVariantList> rows;
    if (!c.db.isOpen()) {
        rows << QVariantList{c.error};
        return rows;
    }
    QSqlQuery q(c.db);
    // The caller chooses the ORDER BY. With "PARTID", -7 comes first and kBigId last, as
    // exportReadBack checks. The result of exec is not checked: a failed query simply yields no
    // rows.
    q.exec(QStringLiteral("SELECT BOX, LASTNAME, FIRSTNAME, TYPE, COMPANY, GROUPNAME, PARTID FROM Groups ORDER BY ") + orderBy);
    while (q.next()) {
        QVariantList r;
        // Seven values per row, one for each column named in the SELECT.
        for (int i = 0; i < 7; ++i)
            r << q.value(i);
        rows << r;
    }
    return rows;
}

// The texts of the boxes shown from box `from` on.
QStringList toldFrom(const FakeUi& ui, qsizetype from)
{
    // Callers pass boxesBefore + 1 to skip the "Show Types?" question, so only boxes shown after
    // it are returned.
    QStringList t;
    for (qsizetype i = from; i < ui.boxes.size(); ++i)
        t << ui.boxes[i].text;
    return t;
}

// Returns an empty array when the file cannot be opened. A missing file therefore compares like an
// empty one, which is why failedExportKeepsOldTable first checks that the table is not empty.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs init before each test function and cleanup after it. Hooks, the factory and the
// injected write failure are therefore reset between data rows too.
class TestWorkshopGroups : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        RSReport::resetHooks();
        // failWritesAfter(-1) is the value both init and cleanup use to clear any write failure
        // armed by failedExportKeepsOldTable.
        DbaseTable::failWritesAfter(-1);
    }
    void cleanup()
    {
        // Resets the report factory to an empty one, so the recording engine that flow installs
        // does not carry into later tests.
        RSReport::setFactory({});
        RSReport::resetHooks();
        DbaseTable::failWritesAfter(-1);
    }

    // Yes runs the report with types where the dialog sends it; No exports
    // and previews the boxes from the table, the data source put back. The
    // variables by audience; WhoAmI read afresh.
    void flow_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("audience");
        QTest::addColumn<bool>("exportFails");
        // The two Yes rows differ only in audience. They check that one group gets an empty title
        // and no WhoAmI variable.
        QTest::newRow("Yes, everyone") << int(Ui::Answer::Yes) << int(AudienceCode::Everyone) << false;
        QTest::newRow("Yes, one group") << int(Ui::Answer::Yes) << int(AudienceCode::OneGroup) << false;
        QTest::newRow("No, chosen people") << int(Ui::Answer::No) << int(AudienceCode::ChosenPeople) << false;
        // Export failure is simulated by the recording engine refusing the report named "Workshop
        // Groups export".
        QTest::newRow("No, export fails") << int(Ui::Answer::No) << int(AudienceCode::Everyone) << true;
    }
    void flow()
    {
        QFETCH(int, answer);
        QFETCH(int, audience);
        QFETCH(bool, exportFails);
        World w;
        // The log collects the properties of every report run the job starts, in order.
        auto log = RecordingRSReport::install();
        if (exportFails)
            RecordingRSReport::setFailingNames({QStringLiteral("Workshop Groups export")});
        OutputWindows::install();
        // The stored setting differs from the default. The check after dispatch, that gWhoAmI
        // became "Dana Reyes", shows the value is read afresh from settings.
        SettingsStore::write(QStringLiteral("WhoAmI"), QStringLiteral("Dana Reyes"));
        Global::defaults.gWhoAmI = QStringLiteral("a Qualified MBTI Professional");
        // The title the job asks for is typed in advance, and the answer to the Types question is
        // queued, so the fake UI responds without a user.
        w.env.ui->inputs.enqueue(QStringLiteral("Spring course"));
        w.env.ui->answers.enqueue(Ui::Answer(answer));
        auto engine = RSReport::create();
        Job j(*engine, AudienceCode(audience));
        // Box count before dispatch, so the question can be found at index boxesBefore whatever
        // earlier setup showed.
        const int boxesBefore = int(w.env.ui->boxes.size());
        j.job.dispatch();

        const auto& question = w.env.ui->boxes.at(boxesBefore);
        QCOMPARE(question.text, QStringLiteral("Do you want their Types to appear in the report?"));
        QCOMPARE(question.title, QStringLiteral("Show Types?"));
        QCOMPARE(question.buttons, Ui::Buttons::YesNo);
        QCOMPARE(question.icon, Ui::Icon::None);
        QCOMPARE(Global::defaults.gWhoAmI, QStringLiteral("Dana Reyes"));
        QCOMPARE(Global::request.gBatchKind, 0);
        QCOMPARE(w.env.ui->beeps, 0);

        // Everyone and ChosenPeople count as "everyone". For example, OneGroup expects "Title="
        // and an empty second variable, while ChosenPeople expects "Title=Spring course" and
        // "WhoAmI=Dana Reyes".
        const bool everyone = audience != int(AudienceCode::OneGroup);
        for (const RSReportProperties& p : *log) {
            // FilterKind 0 on every run, whichever answer or audience.
            QCOMPARE(p.FilterKind, 0);
            QCOMPARE(p.ReportVariables.value(0), everyone ? QStringLiteral("Title=Spring course") : QStringLiteral("Title="));
            QCOMPARE(p.ReportVariables.value(1), everyone ? QStringLiteral("WhoAmI=Dana Reyes") : QString());
        }
        // Yes gives exactly one run: the typed report on the main data source, sent to the
        // dialog's printer.
        if (answer == int(Ui::Answer::Yes)) {
            QCOMPARE(log->size(), 1);
            QCOMPARE(log->at(0).ReportFile, QStringLiteral("Workshop Groups.rsw"));
            QCOMPARE(log->at(0).Destination, 2); // the dialog's printer
            QCOMPARE(log->at(0).DataSource, QStringLiteral("Velsmark ZiviRez"));
            return;
        }
        // No always starts with the export. It goes to destination 4, format 2, and writes
        // Groups.dbf in the program's Reports folder.
        const RSReportProperties& out = log->at(0);
        QCOMPARE(out.ReportFile, QStringLiteral("Workshop Groups export.rsw"));
        QCOMPARE(out.Destination, 4);
        QCOMPARE(out.ExportFormat, 2);
        QCOMPARE(out.OutputFile, QDir(Paths::programFolder()).filePath(QStringLiteral("Reports/Groups.dbf")));
        QCOMPARE(out.DataSource, QStringLiteral("Velsmark ZiviRez"));
        // When the export fails, no box report follows. The only new boxes are the question and
        // the engine's own message: two in all.
        if (exportFails) {
            // Told by the engine; the boxes of an older table are not shown.
            QCOMPARE(log->size(), 1);
            QCOMPARE(w.env.ui->boxes.size(), boxesBefore + 2);
            return;
        }
        // After a successful export, the boxes report reads the WorkshopGroups source in preview
        // (destination 1). The engine's data source is then the main one again, though the
        // destination stays at 1.
        QCOMPARE(log->size(), 2);
        const RSReportProperties& boxes = log->at(1);
        QCOMPARE(boxes.ReportFile, QStringLiteral("Workshop Groups Eight Boxes.rsw"));
        QCOMPARE(boxes.DataSource, QStringLiteral("WorkshopGroups"));
        QCOMPARE(boxes.Destination, 1);
        QCOMPARE(engine->DataSource(), QStringLiteral("Velsmark ZiviRez"));
        QCOMPARE(engine->Destination(), 1);
    }

    // The real export, read back by dbview and by the data source: fields,
    // the cut name, the 32-bit number; only people placed in a box.
    void exportReadBack()
    {
        // This world uses the sample groups and the extended people list, so the long name and big
        // number reach the export.
        World w(PrintFixture::sampleGroups(), people());
        OutputWindows::install();
        // Only these four people get a box letter. Everyone else is "X" and must be left out of
        // the table. -7 checks that a negative person number is written and read back.
        mark(w, {{12, "E"}, {40000, "N"}, {kBigId, "P"}, {-7, "J"}});
        QStringList previews;
        // Records each preview's title instead of showing it, so the test sees which report was
        // previewed.
        RSReport::setPreviewHook([&](QPrinter&, const QString& title, const std::function<void(QPrinter*)>&) { previews << title; });
        w.env.ui->answers.enqueue(Ui::Answer::No);
        RSReport engine;
        Job j(engine);
        const qsizetype boxesBefore = w.env.ui->boxes.size();
        j.job.dispatch();
        QCOMPARE(toldFrom(*w.env.ui, boxesBefore + 1), QStringList()); // nothing told after the question
        QCOMPARE(previews, QStringList{QStringLiteral("Workshop Groups Eight Boxes")});

        const QString dbf = WorkshopGroups::exportPath();
        // The code-page file beside the table names UTF-8. It holds the bytes of the accented
        // names, such as "Zoë".
        QCOMPARE(contents(QFileInfo(dbf).path() + QStringLiteral("/Groups.cpg")), QByteArray("UTF-8"));
        QCOMPARE(dbview(dbf), (QStringList{
                                  "E|Adams|Ann|ENFJ|Harbourline|Leadership|12|",
                                  "J|Evans|Eve|ENTJ|Corvel|Night|-7|",
                                  "N|Clark|Cy|ESTP|O'Brien|Sales|40000|",
                                  "P|" + kLongNameCut + "|Zoë|INF_|O'Brien|Sales|2147480000|",
                              }));
        // dBASE III, dated today.
        const QByteArray head = contents(dbf).left(4);
        // In the dBASE header, byte 0 is the version and bytes 1 to 3 are the year minus 1900, the
        // month and the day. For example, a date in 2026 stores 126 in byte 1.
        QCOMPARE(int(quint8(head[0])), 3);
        const QDate today = QDate::currentDate();
        QCOMPARE(QDate(1900 + quint8(head[1]), quint8(head[2]), quint8(head[3])), today);

        // Ordering by PARTID puts -7 first and 2147480000 last, so first() and last() check the
        // two extreme numbers.
        const QList<QVariantList> rows = throughDataSource(QStringLiteral("PARTID"));
        QCOMPARE(rows.size(), 4);
        // The person number comes back as qint64 through the data source.
        QCOMPARE(rows.last(), (QVariantList{"P", kLongNameCut, "Zoë", "INF_", "O'Brien", "Sales", qint64(kBigId)}));
        QCOMPARE(rows.first(), (QVariantList{"J", "Evans", "Eve", "ENTJ", "Corvel", "Night", qint64(-7)}));
    }

    // A second export replaces the first: the table holds the second job's
    // groups only.
    void twoExportsInARow()
    {
        World w;
        OutputWindows::install();
        RSReport::setPreviewHook([](QPrinter&, const QString&, const std::function<void(QPrinter*)>&) {});
        // Two jobs in a row, each with its own engine. The first marks 12 and 13; the second,
        // after mark resets everyone to X, marks only 14.
        for (const auto& marks : {QList<QPair<int, QString>>{{12, "E"}, {13, "I"}}, QList<QPair<int, QString>>{{14, "F"}}}) {
            mark(w, marks);
            w.env.ui->answers.enqueue(Ui::Answer::No);
            RSReport engine;
            Job j(engine);
            j.job.dispatch();
        }
        // Only the second job's person remains, so the export replaces the table rather than
        // adding to it.
        QCOMPARE(dbview(WorkshopGroups::exportPath()), QStringList{"F|Fox|Flo|ISFP|Corvel|Night|14|"});
        QCOMPARE(throughDataSource(QStringLiteral("PARTID")).size(), 1);
    }

    // A write that fails half-way, when the buffered records go out: told
    // in the words a text report uses ("the disk is full"), never in the
    // library's, the old table stays as it was with nothing left beside it,
    // and no boxes are shown.
    void failedExportKeepsOldTable_data()
    {
        // True arms DbaseTable::failWritesAfter. False instead installs a FileSizeLimit of the
        // same byte count.
        QTest::addColumn<bool>("diskFull"); // else a file size the system refuses
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << true << "the disk is full";
        // For this row the expected reason is the system's own text for EFBIG. The disk-full row
        // uses the program's wording.
        QTest::newRow("file too large") << false << QString::fromLocal8Bit(std::strerror(EFBIG));
    }
    void failedExportKeepsOldTable()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, reason);
        World w;
        OutputWindows::install();
        int previews = 0;
        RSReport::setPreviewHook([&](QPrinter&, const QString&, const std::function<void(QPrinter*)>&) { ++previews; });
        mark(w, {{12, "E"}});
        w.env.ui->answers.enqueue(Ui::Answer::No);
        {
            RSReport engine;
            Job j(engine);
            j.job.dispatch();
        }
        const QString dbf = WorkshopGroups::exportPath();
        const QByteArray before = contents(dbf);
        QVERIFY(!before.isEmpty());
        QCOMPARE(previews, 1);

        // New marks, so a successful second write would differ from the saved bytes.
        mark(w, {{13, "I"}, {14, "F"}});
        constexpr int kBytes = 300; // past the header, within the records
        // Writes fail after kBytes have gone out: past the header, while the buffered records are
        // being written.
        if (diskFull)
            DbaseTable::failWritesAfter(kBytes);
        w.env.ui->answers.enqueue(Ui::Answer::No);
        qsizetype boxesBefore = 0;
        {
            RSReport engine;
            Job j(engine);
            boxesBefore = w.env.ui->boxes.size();
            {
                std::optional<FileSizeLimit> limit;
                if (!diskFull)
                    limit.emplace(kBytes);
                j.job.dispatch();
            }
            // The engine's data source is the main one again even after the failed export.
            QCOMPARE(engine.DataSource(), QStringLiteral("Velsmark ZiviRez"));
        }
        // Still one preview: the failed job shows no boxes.
        QCOMPARE(previews, 1);
        // The table's bytes are exactly the first export's.
        QCOMPARE(contents(dbf), before);
        const QStringList told = toldFrom(*w.env.ui, boxesBefore + 1);
        QCOMPARE(told, QStringList{QStringLiteral("The table \"%1\" could not be written: %2. A table of that name written "
                                                  "before is kept as it was.")
                                       .arg(dbf, reason)});
        // No hidden ".Groups*" file is left in the folder after the failure.
        QCOMPARE(QDir(QFileInfo(dbf).path()).entryList({QStringLiteral(".Groups*")}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(Global::request.gBatchKind, 0);
    }

    // What exports that were killed left beside the table (hidden partial
    // tables with their code-page files, named with the process id and a
    // random part) goes with the next export; a temporary table still being
    // written, other tables' files and the user's own files stay, names
    // without a process id among them.
    void killedExportLeftovers()
    {
        World w;
        OutputWindows::install();
        RSReport::setPreviewHook([](QPrinter&, const QString&, const std::function<void(QPrinter*)>&) {});
        // mkpath makes sure the Reports folder exists before files are planted in it.
        const QDir folder = QFileInfo(WorkshopGroups::exportPath()).dir();
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        // Files already in the folder before planting. They must all still be there afterwards.
        const QStringList reports = folder.entryList(QDir::Files | QDir::Hidden);
        // This process's id. A name carrying it belongs to a table still being written and must
        // stay.
        const QString self = QString::number(QCoreApplication::applicationPid());
        // Leftovers that should go: a hidden ".Groups-" name with a process id other than this one
        // and a 16-hex-digit random part, both as .dbf and .cpg.
        const QStringList gone{".Groups-999999999-00000000c0ffee00.dbf", ".Groups-999999999-00000000c0ffee00.cpg"};
        // Names that stay. They include this process's own partial table, other table names, a
        // name that is not hidden, wrong extensions, names with no process id, and a random part
        // shorter than 16 digits.
        const QStringList kept{".Groups-" + self + "-0123456789abcdef.dbf", ".Other-1f3a9c0b.dbf", ".Groups_old-1f3a.dbf",
                               ".Groups-notes.dbf", ".Groups-1f3a.dbf.bak", "Groups-1f3a.dbf", "Groups.txt",
                               ".Groups-1f3a9c0b7d2e4a65.dbf", ".Groups-1f3a9c0b7d2e4a65.cpg", ".Groups-7.cpg",
                               ".Groups-999999999-c0ffee.dbf"};
        for (const QString& name : gone + kept) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("partial");
        }
        mark(w, {{12, "E"}});
        w.env.ui->answers.enqueue(Ui::Answer::No);
        RSReport engine;
        Job j(engine);
        const qsizetype boxesBefore = w.env.ui->boxes.size();
        j.job.dispatch();
        QCOMPARE(toldFrom(*w.env.ui, boxesBefore + 1), QStringList());
        QCOMPARE(dbview(WorkshopGroups::exportPath()), QStringList{"E|Adams|Ann|ENFJ|Harbourline|Leadership|12|"});
        // After the export the folder should hold exactly the earlier files, the kept names, and
        // the new Groups.dbf and Groups.cpg.
        QStringList expected = reports + kept + QStringList{"Groups.dbf", "Groups.cpg"};
        expected.sort();
        QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QCOMPARE(left, expected);
    }

    // A table whose fields dBASE could not tell apart is refused when it is
    // made (the reader refuses it too); others are read back as written.
    void fieldNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("error"); // empty: made
        // Names that differ only by an added character are distinct and accepted.
        QTest::newRow("distinct") << QStringList{"BOX", "LASTNAME", "LASTNAME2"} << "";
        QTest::newRow("named twice") << QStringList{"BOX", "NAME", "NAME"} << "the field name \"NAME\" is given twice";
        // Names are compared case-insensitively, so "LASTNAME" and "LastName" clash even though
        // the strings differ.
        QTest::newRow("other case") << QStringList{"LASTNAME", "BOX", "LastName"}
                                    << "the field names \"LASTNAME\" and \"LastName\" are one name to dBASE, which "
                                       "does not tell capital from small letters";
        // Two ten-character names that differ only in case also clash.
        QTest::newRow("ten characters, other case") << QStringList{"first_name", "FIRST_NAME"}
                                                    << "the field names \"first_name\" and \"FIRST_NAME\" are one name to "
                                                       "dBASE, which does not tell capital from small letters";
        QTest::newRow("no fields") << QStringList{} << "the table has no fields";
    }
    void fieldNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, error);
        TestEnv env;
        const QString path = env.path(QStringLiteral("tables/T.dbf"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QList<DbaseTable::Field> fields;
        QVariantList values;
        for (const QString& n : names) {
            // Every field is 10 wide. Each value is its name in lower case, so it fits and can be
            // compared after reading back.
            fields << DbaseTable::Field{n, false, 10};
            values << n.toLower();
        }
        // A fixed date keeps the header independent of the day the test runs.
        DbaseTable::Writer t(path, fields, QDate(2026, 3, 1));
        QCOMPARE(t.open(), error.isEmpty());
        QCOMPARE(t.errorString(), error);
        if (!error.isEmpty()) {
            // A table refused at open leaves no file at all, hidden ones included.
            QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList());
            return;
        }
        QVERIFY(t.add(values));
        QVERIFY2(t.finish(), qPrintable(t.errorString()));
        // An in-memory SQLite connection under its own name. loadInto returns an empty string on
        // success.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fieldNames"));
        {
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QCOMPARE(DbaseTable::loadInto(db, path, QStringLiteral("T")), QString());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT * FROM T")) && q.next());
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(q.value(i), values[i]);
        }
        // The query and the last handle are released before removeDatabase, since Qt warns when a
        // connection is removed while still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fieldNames"));
    }

    // Text cut to a field's bytes: whole characters only, a letter kept
    // with its accents.
    void fitted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << "O'Neil" << 6 << "O'Neil";
        QTest::newRow("plain cut") << "Abernathy" << 4 << "Aber";
        // "Zoë" is 4 bytes, since ë takes two. With 3 bytes the ë cannot fit whole and is dropped.
        QTest::newRow("two-byte letter at the edge") << "Zoë" << 3 << "Zo";
        QTest::newRow("two-byte letter inside") << "Zoë" << 4 << "Zoë";
        // € takes 3 bytes, so "a€" needs 4. Only "a" fits in 3.
        QTest::newRow("three-byte character") << "a€b" << 3 << "a";
        // "Rene" takes 4 bytes, but the combining accent (2 bytes) belongs to the last e. That
        // letter with its accent would need 6 bytes in all, so the whole e goes, leaving "Ren".
        QTest::newRow("letter with a combining accent") << QString("Rene\u0301e") << 5 << "Ren";
        // É needs 2 bytes, so nothing fits in 1 and the result is empty.
        QTest::newRow("nothing fits") << "É" << 1 << "";
    }
    void fitted()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QString, expected);
        const QByteArray out = DbaseTable::fitted(text, bytes);
        // Whatever the cut, the result never goes over the byte budget.
        QVERIFY(out.size() <= bytes);
        QCOMPARE(QString::fromUtf8(out), expected);
    }

    // The eight boxes on a small table: E S T J on the left, I N F P on the
    // right, each with its count and names; an empty box stays.
    void eightBoxesText()
    {
        TestEnv env(true);
        OutputWindows::install();
        {
            // Writes the table straight to the export path with four fields. The boxes report then
            // reads it without any export run.
            DbaseTable::Writer t(WorkshopGroups::exportPath(),
                                 {{"BOX", false, 1}, {"LASTNAME", false, 30}, {"FIRSTNAME", false, 30}, {"PARTID", true, 11}},
                                 QDate(2026, 3, 1));
            QVERIFY(t.open());
            // Dunn's "X" puts him in no box. The total counts only the five people with E, I, P or
            // T.
            const QList<QVariantList> rows = {{"I", "Baker", "Bea", 13}, {"E", "Adams", "Ann", 12}, {"P", "O'Neil", "Zoë", 40000},
                                              {"E", "Clark", "Cy", 14},  {"X", "Dunn", "Di", 15},   {"T", "Evans", "Eve", -7}};
            for (const QVariantList& r : rows)
                QVERIFY(t.add(r));
            QVERIFY2(t.finish(), qPrintable(t.errorString()));
        }
        auto e = RSReport::create();
        e->setReportFolder(env.programFolder() + "/Reports/");
        e->setDataSource(QStringLiteral("WorkshopGroups"));
        // Destination 3 writes the report as text to the output file set next, which is read back
        // below.
        e->setDestination(3);
        e->setOutputFile(env.path("boxes.txt"));
        e->setReportVariables(0, QStringLiteral("Title=Spring course"));
        e->setReportFile(QStringLiteral("Workshop Groups Eight Boxes.rsw"));
        // setRunAction(1) runs the report. No UI texts afterwards means it ran without any
        // message.
        e->setRunAction(1);
        QCOMPARE(env.ui->texts(), QStringList());
        // 90 characters a line: two boxes of 44 and a gap of 2.
        const QString edge = "+" + QString(42, u'-') + "+";
        const QString top = edge + "  " + edge;
        const QString rule = "|" + QString(42, u'-') + "|  |" + QString(42, u'-') + "|";
        const auto line = [](const QString& l, const QString& r) {
            // "| " plus 40 padded characters plus " |" keeps each box at 44 characters.
            return "| " + l.leftJustified(40) + " |  | " + r.leftJustified(40) + " |";
        };
        // The boxes come in pairs E/I, S/N, T/F, J/P. Names inside a box read first name then last
        // name, Adams before Clark. The total is 2+1+0+0+1+0+0+1 = 5.
        const QStringList expected = {
            "                                     Workshop Groups",
            "                                      Spring course",
            "",
            top, line("E (2)", "I (1)"), rule, line("Ann Adams", "Bea Baker"), line("Cy Clark", ""), top,
            "",
            top, line("S (0)", "N (0)"), rule, line("", ""), top,
            "",
            top, line("T (1)", "F (0)"), rule, line("Eve Evans", ""), top,
            "",
            top, line("J (0)", "P (1)"), rule, line("", "Zoë O'Neil"), top,
            "",
            "People in the groups: 5",
        };
        // The file's text is the expected lines joined by newlines, with a final newline.
        QCOMPARE(QString::fromUtf8(contents(env.path("boxes.txt"))), expected.join(u'\n') + u'\n');
    }

    // The rows a "where:" selects by marks, whatever part of it the data
    // layer is given to sort out beforehand.
    void whereStaysExact_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("names");
        QTest::newRow("any of two marks") << "any Field6=E, Field6=I" << "Adams Baker";
        QTest::newRow("a mark or a derived key") << "any Field6=E, type=ISFP" << "Adams Fox";
        QTest::newRow("a mark and a derived key") << "all Field6=E, type=ENFJ" << "Adams";
        QTest::newRow("letter case does not count") << "Field6=e" << "Adams";
        // Clark's mark is NULL and counts as "not X". Fox, marked X by mark(), is the one left
        // out.
        QTest::newRow("not a mark (an empty one neither)") << "!Field6=X" << "Adams Baker Clark";
        // An empty comparison value matches Clark's NULL mark only.
        QTest::newRow("empty mark") << "Field6=" << "Clark";
    }
    void whereStaysExact()
    {
        QFETCH(QString, where);
        QFETCH(QString, names);
        World w;
        OutputWindows::install();
        mark(w, {{12, "E"}, {13, "I"}});
        {
            Database::Connection c = Database::openFile(w.file);
            QSqlQuery q(c.db());
            // Clearing one person's mark to NULL gives the empty-mark cases something to match.
            QVERIFY(q.exec("UPDATE MBTI SET Field6 = NULL WHERE PartID = 40000"));
        }
        QFile def(w.env.programFolder() + "/Reports/Marked.RSW");
        QVERIFY(def.open(QIODevice::WriteOnly));
        // A report definition written for this test. It sorts by last name, so the output lines
        // come in alphabetical order.
        def.write(("report: Marked\nfrom: qryAllData as MBTI\nsort: LAST_NAME\nwhere: " + where + "\n[detail]\n| {LAST_NAME}\n").toUtf8());
        def.close();
        RSReport e;
        e.setReportFolder(w.env.programFolder() + "/Reports/");
        e.setDataSource("Velsmark ZiviRez");
        e.setDestination(3);
        e.setOutputFile(w.env.path("marked.txt"));
        e.setReportFile("Marked.RSW");
        e.setRunAction(1);
        QCOMPARE(w.env.ui->texts(), QStringList());
        // Output lines joined by spaces, compared with the expected names in sorted order.
        QCOMPARE(QString::fromUtf8(contents(w.env.path("marked.txt"))).split(u'\n', Qt::SkipEmptyParts).join(u' '), names);
    }

    // Export lists and box layouts the format refuses, naming the line.
    void definitionErrors_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("error");
        // The "report:" and "from:" lines come first, so the first "export" line is the third line
        // of the definition.
        QTest::newRow("name of 11") << "export: FIRST_NAMES FIRST_NAME text 10"
                                    << "line 3: the field name \"FIRST_NAMES\" is not 1 to 10 letters, digits or \"_\", "
                                       "starting with a letter";
        QTest::newRow("text of 255 bytes") << "export: NAME LAST_NAME text 255"
                                           << "line 3: the field \"NAME\" needs a width from 1 to 254";
        QTest::newRow("number of 20") << "export: ID PartID number 20" << "line 3: the field \"ID\" needs a width from 1 to 19";
        QTest::newRow("width in letters") << "export: NAME LAST_NAME text abc"
                                          << "line 3: the width \"abc\" of the field \"NAME\" is not a whole number";
        QTest::newRow("width with a fraction") << "export: ID PartID number 1.5"
                                               << "line 3: the width \"1.5\" of the field \"ID\" is not a whole number";
        // A width too large for any int is reported as out of range, not as "not a whole number".
        QTest::newRow("width past any int") << "export: NAME LAST_NAME text 99999999999999999999"
                                            << "line 3: the field \"NAME\" needs a width from 1 to 254";
        QTest::newRow("width past any int, negative") << "export: ID PartID number -99999999999999999999"
                                                      << "line 3: the field \"ID\" needs a width from 1 to 19";
        // Export field names are compared case-insensitively, so "name" repeats "NAME". The second
        // export line is the fourth line of the definition.
        QTest::newRow("named twice") << "export: NAME LAST_NAME text 9\nexport: name FIRST_NAME text 9"
                                     << "line 4: the export field \"name\" is named twice";
        QTest::newRow("no type") << "export: NAME LAST_NAME 9"
                                 << "line 3: \"export\" is written \"FIELD column text|number width\"";
        QTest::newRow("boxes and groups") << "boxes: Field6\ngroup: GroupID"
                                          << "\"boxes\" cannot be combined with \"group\" or \"labels\"";
        QTest::newRow("boxes too narrow") << "boxes: Field6\nwidth: 19" << "a box report needs a \"width\" of at least 20 characters";
        QTest::newRow("boxes with a type table") << "boxes: Field6\n[detail]\ntypetable"
                                                 << "line 5: the [detail] band of a box report holds text lines only";
    }
    void definitionErrors()
    {
        QFETCH(QString, lines);
        QFETCH(QString, error);
        QString why;
        // Every case is parsed after the same two lines, so its own lines start at the third line
        // of the definition.
        QVERIFY(!Report::parseDefinition("report: X\nfrom: qryAllData as MBTI\n" + lines, &why));
        QCOMPARE(why, error);
        // Without rows there is nothing to export or to place.
        QVERIFY(!Report::parseDefinition("report: X\nexport: NAME LAST_NAME text 9", &why));
        QCOMPARE(why, QStringLiteral("\"export\" needs a query (\"from:\")"));
    }

    // What the export refuses, and a table the data source cannot read.
    void refusals_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("told");
        QTest::newRow("another format") << 3 << "Workshop Groups export" << "Velsmark ZiviRez"
                                        << "The export format 3 is not available (the program exports dBASE tables, "
                                           "format 2), so the report \"Workshop Groups export\" was not run.";
        QTest::newRow("no export list") << 2 << "Company Listing" << "Velsmark ZiviRez"
                                        << "The report \"Company Listing\" names no fields to export, so nothing was exported.";
        QTest::newRow("no table yet") << 2 << "Workshop Groups Eight Boxes" << "WorkshopGroups"
                                      << "The data source \"WorkshopGroups\" could not be opened: The table %1 can't be found.";
    }
    void refusals()
    {
        QFETCH(int, format);
        QFETCH(QString, report);
        QFETCH(QString, source);
        QFETCH(QString, told);
        World w;
        OutputWindows::install();
        RSReport e;
        e.setReportFolder(w.env.programFolder() + "/Reports/");
        e.setDataSource(source);
        // The boxes source is read in preview (1). The other two rows go to export (4).
        e.setDestination(source == QLatin1String("WorkshopGroups") ? 1 : 4);
        e.setExportFormat(format);
        e.setOutputFile(WorkshopGroups::exportPath());
        e.setReportFile(report + ".rsw");
        e.setRunAction(1);
        // The %1 in the expected text is replaced by the export path. The row's text is the only
        // UI message expected.
        QCOMPARE(w.env.ui->texts(), QStringList{told.contains("%1") ? told.arg(WorkshopGroups::exportPath()) : told});
        // No refusal creates the table, and none gives the "Written" outcome.
        QVERIFY(!QFile::exists(WorkshopGroups::exportPath()));
        QVERIFY(e.lastOutcome() != RSReport::Outcome::Written);
    }
};

// QTEST_MAIN supplies main(). The included moc file is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestWorkshopGroups)
#include "tst_workshopgroups.moc"
