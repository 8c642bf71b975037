// Document handouts: the table, and the opener on both routes (viewer and
// the desktop's application) with its failures told once.
#include "output/DocumentHandouts.h"
#include "platform/Paths.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace DocumentHandouts;

namespace {

// An empty file stands in for a document (the documents are not ours).
QString makeFile(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    QFile f(folder + u'/' + name);
    f.open(QIODevice::WriteOnly);
    return f.fileName();
}

QString reports(const TestEnv& env) { return env.programFolder() + QStringLiteral("/Reports"); }

} // namespace

class TestDocumentHandouts : public QObject {
    Q_OBJECT
private slots:
    void theTable()
    {
        QCOMPARE(int(documents().size()), 14);
        QCOMPARE(find(Item::Tip, 6)->file, QStringLiteral("matchi~1.doc"));
        QCOMPARE(find(Item::Tip, 20)->file, QStringLiteral("velsma~1.doc"));
        QCOMPARE(find(Item::Tip, 21)->file, QStringLiteral("sample~1.doc"));
        QCOMPARE(find(Item::Counsel, 9)->file, QStringLiteral("SexandIntimacy.doc"));
        QCOMPARE(find(Item::WorkRel, 11)->file, QStringLiteral("WorkplaceGoalSetting.doc"));
        QCOMPARE(find(Item::Tip, 6)->route, Route::Single);
        QCOMPARE(find(Item::Counsel, 5)->route, Route::Several);
        QVERIFY(!find(Item::Tip, 7));
        QVERIFY(!find(Item::Counsel, 4));
        QVERIFY(!find(Item::WorkRel, 12));
    }

    // The viewer in the set folder (found without regard to case) gets the
    // document's full path as its one argument.
    void viewerRoute()
    {
        TestEnv env;
        const QString viewer = makeFile(env.path("Word View"), "WordView.EXE");
        const QString matching = makeFile(env.programFolder() + "/reports", "Matchi~1.DOC");
        const QString memo = makeFile(env.programFolder() + "/reports", "sample~1.doc");
        Global::defaults.gUseWordViewer = true;
        Global::defaults.gWViewLocation = env.path("Word View"); // no closing separator
        DocumentOpener opener;
        QVERIFY(opener.open(*find(Item::Tip, 6)));
        QVERIFY(opener.open(*find(Item::Tip, 21)));
        QCOMPARE(env.desktop->started.size(), 2);
        QCOMPARE(env.desktop->started[0].first, viewer);
        QCOMPARE(env.desktop->started[0].second, QStringList{matching});
        QCOMPARE(env.desktop->started[1].second, QStringList{memo});
        QVERIFY(env.desktop->opened.isEmpty());
        QCOMPARE(opener.opened(), QStringList({"matchi~1.doc", "sample~1.doc"}));
        QVERIFY(!opener.failed());
        QVERIFY(env.ui->boxes.isEmpty());
    }

    void desktopRouteInItemOrder()
    {
        TestEnv env;
        QStringList paths;
        for (int item : {5, 7, 9})
            paths << makeFile(reports(env), find(Item::Counsel, item)->file);
        DocumentOpener opener;
        for (int item : {5, 7, 9})
            opener.open(*find(Item::Counsel, item));
        QCOMPARE(env.desktop->opened, paths);
        QVERIFY(env.desktop->started.isEmpty());
        QVERIFY(!opener.failed());
    }

    // Nothing on the desktop opens documents: the message once, and the
    // other documents are not tried.
    void noApplicationIsToldOnce()
    {
        TestEnv env;
        for (int item : {6, 7, 8})
            makeFile(reports(env), find(Item::WorkRel, item)->file);
        env.desktop->documentResult = Desktop::OpenResult::NoApplication;
        DocumentOpener opener;
        for (int item : {6, 7, 8})
            opener.open(*find(Item::WorkRel, item));
        QCOMPARE(env.desktop->opened.size(), 1);
        QCOMPARE(env.ui->texts(), QStringList{kNoApplication});
        QCOMPARE(env.ui->texts().first(),
                 QStringLiteral("Error: You do not appear to have Microsoft Word installed on this machine. Please go "
                                "to File - Program Defaults and place a check in the Use Word Viewer box. Then click "
                                "on the Install Word Viewer button and tap your ENTER key every time the installation "
                                "routine asks for your input."));
        QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::None);
        QCOMPARE(env.ui->boxes[0].title, Ui::kAppTitle);
        QVERIFY(opener.failed());
        QVERIFY(opener.opened().isEmpty());
    }

    // A document not installed is noted with the folder looked in; the
    // next one opens.
    void missingDocumentIsListed()
    {
        TestEnv env;
        const QString memo = makeFile(reports(env), "SAMPLE~1.doc");
        DocumentOpener opener;
        QVERIFY(!opener.open(*find(Item::Tip, 20)));
        QVERIFY(opener.open(*find(Item::Tip, 21)));
        QCOMPARE(env.desktop->opened, QStringList{memo});
        QCOMPARE(opener.missing().size(), 1);
        QCOMPARE(opener.missing()[0].sentence(),
                 QStringLiteral("The document \"velsma~1.doc\" is not installed. The program looked for "
                                "it in the folder \"%1\".")
                     .arg(reports(env)));
        QVERIFY(opener.failed());
        QVERIFY(env.ui->boxes.isEmpty());
    }

    // A viewer that will not start is named once with the setting to mend;
    // the other documents are not tried.
    void viewerThatWillNotStart_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("program");
        QTest::newRow("wrong folder") << "C:\\Program Files\\WordView\\" << "/Program Files/WordView/wordview.exe";
        // The shared viewer-folder rule reads an empty folder as the root.
        QTest::newRow("no folder") << "" << "/wordview.exe";
    }
    void viewerThatWillNotStart()
    {
        QFETCH(QString, location);
        QFETCH(QString, program);
        TestEnv env;
        makeFile(reports(env), "matchi~1.doc");
        makeFile(reports(env), "velsma~1.doc");
        Global::defaults.gUseWordViewer = true;
        Global::defaults.gWViewLocation = location;
        env.desktop->programResult = Desktop::OpenResult::FileMissing;
        DocumentOpener opener;
        QVERIFY(!opener.open(*find(Item::Tip, 6)));
        QVERIFY(!opener.open(*find(Item::Tip, 20)));
        QCOMPARE(env.desktop->started.size(), 1);
        QCOMPARE(env.desktop->started[0].first, program);
        QCOMPARE(env.ui->texts(), QStringList{viewerMessage(program)});
        QVERIFY(env.ui->texts().first().contains("\"Word Viewer Location\""));
        QVERIFY(env.ui->texts().first().contains(program));
        QVERIFY(opener.failed());
    }
};

QTEST_MAIN(TestDocumentHandouts)
#include "tst_documenthandouts.moc"
