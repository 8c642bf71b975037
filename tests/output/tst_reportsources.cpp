// The engine reads the program's own data: the current data file at the
// moment of each run, so a relink between runs is seen.
#include "data/Database.h"
#include "data/DataFile.h"
#include "data/LinkedTables.h"
#include "output/OutputWindows.h"
#include "output/RSReport.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QtTest>

namespace {

QString runCompanyListing(const TestEnv& env)
{
    auto e = RSReport::create();
    e->setReportFolder(env.programFolder() + "/Reports/");
    e->setDataSource("Velsmark ZiviRez");
    e->setDestination(3);
    e->setFilterKind(0);
    e->setOutputFile(env.path("listing.txt"));
    e->setReportFile("Company Listing");
    e->setReportBaseName("Company Listing");
    e->setReportFile("Company Listing.RSW");
    e->setRunAction(1);
    QFile f(env.path("listing.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TestReportSources : public QObject {
    Q_OBJECT
private slots:
    void currentDataFileAtEachRun()
    {
        TestEnv env(true);
        Global::defaults.gDataPath = env.programFolder() + "/";
        QCOMPARE(Database::ensureProgramDatabases(), QString());
        OutputWindows::install();

        const QString first = runCompanyListing(env);
        QVERIFY2(!first.isEmpty(), qPrintable(env.ui->texts().join('|')));

        // A second data file with a group of its own, then a relink.
        const QString other = env.path("Other.mdb");
        QCOMPARE(DataFile::createFromTemplate(other), QString());
        {
            auto c = Database::openFile(other);
            QVERIFY(c.isOpen());
            QVERIFY(Database::insertRow(c.db(), "Groups",
                                        {{"GroupID", 1}, {"Company", "Zephyr Mills"}, {"Group", "Night Shift"},
                                         {"Form", "M"}, {"PrintGroup", 0}}));
        }
        QVERIFY(LinkedTables::RelinkTables(other));
        const QString second = runCompanyListing(env);
        QVERIFY(second.contains("Zephyr Mills"));
        QVERIFY(!first.contains("Zephyr Mills"));
        RSReport::resetHooks();
    }

    void unknownSourceIsTold()
    {
        TestEnv env(true);
        OutputWindows::install();
        auto e = RSReport::create();
        e->setReportFolder(env.programFolder() + "/Reports/");
        e->setDataSource("Nowhere");
        e->setDestination(3);
        e->setOutputFile(env.path("x.txt"));
        e->setReportFile("Company Listing.RSW");
        e->setRunAction(1);
        QVERIFY(!QFile::exists(env.path("x.txt")));
        QCOMPARE(env.ui->boxes.size(), 1);
        QVERIFY(env.ui->boxes[0].text.contains("\"Nowhere\" is not known"));
        RSReport::resetHooks();
    }
};

QTEST_MAIN(TestReportSources)
#include "tst_reportsources.moc"
