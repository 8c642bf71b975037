// The engine reads the program's own data: the current data file at the
// moment of each run, so a relink between runs is seen.
#include "data/Database.h"
#include "data/DataFile.h"
#include "data/LinkedTables.h"
#include "output/OutputWindows.h"
#include "output/RSReport.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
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

// One of the delivered definitions to a text file on the current data file.
QString runToText(const TestEnv& env, const QString& name, int filterKind, const QString& filter)
{
    auto e = RSReport::create();
    e->setReportFolder(env.programFolder() + "/Reports/");
    e->setDataSource("Velsmark ZiviRez");
    e->setDestination(3);
    e->setFilterKind(filterKind);
    e->setRecordFilter(filter);
    e->setReportVariables(0, "Title=Spring course");
    e->setReportVariables(1, "WhoAmI=Pat Trainer");
    e->setReportVariables(2, "CutOff=31");
    const QString out = env.path("out.txt");
    QFile::remove(out);
    e->setOutputFile(out);
    e->setReportFile(name);
    e->setReportBaseName(name);
    e->setReportFile(name + ".RSW");
    e->setRunAction(1);
    QFile f(out);
    return e->lastRunWrote() && f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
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

    // A report that orders its rows itself reads the people's rows without
    // the saved query's sorting of the whole file; what it prints is the
    // same as read through the saved query, for everyone and for a group.
    void ourReportsReadTheSameWithoutTheSavedQuerysOrder()
    {
        TestEnv env(true);
        Global::defaults.gDataPath = env.programFolder() + "/";
        QCOMPARE(Database::ensureProgramDatabases(), QString());
        const QStringList names = QDir(env.programFolder() + "/Reports").entryList({"*.RSW"}, QDir::Files);
        QVERIFY(names.size() > 20);
        struct Case {
            int kind;
            QString filter;
        };
        const Case cases[] = {{0, QString()},
                              {2, "MBTI.GroupID=3"},
                              {2, "CompanyG.Company='Meadowbank College'"},
                              {2, "PrintGroup = .T."},
                              {2, "PrintIndividual = .T."}};
        {
            // A ticked group and two ticked people in other groups.
            auto c = Database::open();
            QSqlQuery q(c.db());
            QVERIFY(q.exec("UPDATE Groups SET PrintGroup = 1 WHERE GroupID = 4"));
            QVERIFY(q.exec("UPDATE MBTI SET PrintIndividual = 1 WHERE PartID IN (SELECT MIN(PartID) FROM MBTI GROUP BY GroupID)"));
        }
        // The reports of the program's data file to text; the people's filters apply
        // to the reports of people, the company's where a report joins it.
        const auto applies = [&](const QString& name, const Case& c) {
            QFile f(env.programFolder() + "/Reports/" + name);
            const QByteArray def = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if ((def.contains("source:") && !def.contains("source: Velsmark ZiviRez")) || def.contains("\nexport:"))
                return false; // another source, or a table export
            if (c.kind == 0)
                return true;
            return def.contains("from: qryAllData") && (!c.filter.startsWith("CompanyG") || def.contains("join: COMPANYG"));
        };
        QHash<QString, QString> plain;
        OutputWindows::install();
        for (const QString& n : names)
            for (const Case& c : cases)
                if (applies(n, c))
                    plain.insert(n + c.filter, runToText(env, n.chopped(4), c.kind, c.filter));
        // The saved query as it stands: a source without the plain rows.
        RSReport::setDataSourceResolver([](const QString&) -> std::optional<RSReport::DataSourceConnection> {
            auto c = std::make_shared<Database::Connection>(Database::open());
            return RSReport::DataSourceConnection{c, c->db(), c->error(), {}};
        });
        int people = 0;
        for (const QString& n : names)
            for (const Case& c : cases) {
                if (!applies(n, c))
                    continue;
                const QString sorted = runToText(env, n.chopped(4), c.kind, c.filter);
                QVERIFY2(!sorted.isEmpty(), qPrintable(n + ": " + env.ui->texts().join('|')));
                QCOMPARE(plain.value(n + c.filter), sorted);
                people += sorted.contains("Number of people: 10\n");
            }
        QVERIFY(people > 0); // the group's reports are of the group only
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
