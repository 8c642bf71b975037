// Every window's ways out, as a table: its Cancel/Exit button, the close
// box, Escape and Enter. Escape presses the window's own Cancel or Exit
// button (nothing where there is none); the close box unloads the window.
#include "DataFixture.h"

#include "app/AppWindows.h"
#include "data/Database.h"
#include "data/GroupChangeWindows.h"
#include "data/GroupFileWindows.h"
#include "data/GroupWindows.h"
#include "platform/Form.h"
#include "platform/Navigator.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Shortcut to the single Navigator through which every step below opens, finds and unloads
// windows.
Navigator& nav() { return Navigator::instance(); }

// Builds a fresh setting for one test: the program databases, a data file made from two entries,
// one person in group 1, every window family registered, and group 1 as the current group. Each
// test makes its own World, so no setup carries over between rows.
struct World {
    TestEnv env{true};

    World()
    {
        // A failed check here returns from the constructor early, so the setup steps after it are
        // skipped.
        QVERIFY2(Database::ensureProgramDatabases().isEmpty(), "program databases");
        const QString file =
            DataFixture::makeDataFile(env.path(QStringLiteral("People.mdb")), {"Acme|Sales|G", "Birch|Pilots|M"});
        QVERIFY(Database::writeLinks(file).isEmpty());
        Database::Connection c = Database::openFile(file);
        // Gives group 1, which becomes the current group below, one person.
        QVERIFY(Database::insertRow(c.db(), QStringLiteral("MBTI"),
                                    {{"GroupID", 1}, {"LAST_NAME", "Adams"}, {"FIRST_NAME", "Pat"}}));
        // All four families are registered so that showModal can find any name the table below
        // uses.
        AppWindows::registerAll();
        GroupWindows::registerAll();
        GroupChangeWindows::registerAll();
        GroupFileWindows::registerAll();
        Global::group.gGroupId = 1;
    }
};

// Opens a window the way the program does; the window to try.
Form* open(const QString& window)
{
    // frmFind3 and frmFindGroup are not opened directly: each is reached by clicking a button on
    // the window that opens it, and the form returned at the end is the one that button loaded.
    if (window == QLatin1String("frmFind3")) {
        nav().showModal(QStringLiteral("frmGroupChange"));
        nav().loaded(QStringLiteral("frmGroupChange"))->findChild<QAbstractButton*>("SSCommand2")->click();
    } else if (window == QLatin1String("frmFindGroup")) {
        nav().showModal(QStringLiteral("frmChooseGroup"));
        nav().loaded(QStringLiteral("frmChooseGroup"))->findChild<QAbstractButton*>("cmdFind")->click();
    } else if (window == QLatin1String("frmGroupChange/Copy")) {
        nav().showModal(QStringLiteral("frmGroupChange"));
        // The Copy case is a tab of frmGroupChange, so the tab is switched and frmGroupChange
        // itself is returned; its Cancel is Command2 rather than Command3.
        nav().loaded(QStringLiteral("frmGroupChange"))->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
        return nav().loaded(QStringLiteral("frmGroupChange"));
    } else {
        nav().showModal(window);
    }
    // Null if the window did not load; the caller's QVERIFY(f) catches that.
    return nav().loaded(window);
}

} // namespace

class TestWaysOut : public QObject {
    Q_OBJECT
private slots:
    // Crosses each of the ten windows with the four ways out, giving 40 rows named like "frmAbout,
    // escape".
    void waysOut_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button"); // the Cancel/Exit button
        QTest::addColumn<QString>("way");    // button, close, escape, enter
        QTest::addColumn<bool>("gone");

        struct W {
            const char* window;
            const char* button;
            bool enterCloses; // Enter presses a default button that closes
        };
        const W windows[] = {
            {"frmAbout", "SSCommand1", true},          {"frmDefaults", "SSCommand2", false},
            {"frmChooseGroup", "SSCommand3", true},    {"frmAddGroup", "SSCommand2", false},
            {"frmFindGroup", "SSCommand2", true},      {"frmFind3", "SSCommand2", true},
            {"frmCopyGroup", "SSCommand2", false},     {"frmAllData", "SSCommand2", false},
            {"frmGroupChange", "Command3", false},     {"frmGroupChange/Copy", "Command2", false},
        };
        // gone is true for every way except Enter, where it follows enterCloses; for example,
        // "frmDefaults, enter" expects the window to stay loaded.
        for (const W& w : windows)
            for (const char* way : {"button", "close", "escape", "enter"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(w.window, way)))
                    << QString(w.window) << QString(w.button) << QString(way)
                    << (QByteArray(way) != "enter" || w.enterCloses);
    }

    void waysOut()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, way);
        QFETCH(bool, gone);
        World w;
        Form* f = open(window);
        QVERIFY(f);
        QVERIFY(f->isVisible());
        auto* exit = f->findChild<QAbstractButton*>(button);
        QVERIFY(exit);
        QVERIFY(exit->isVisibleTo(f));
        // The table's button must also be the form's escape button, which ties the escape rows to
        // that button.
        QCOMPARE(f->escapeButton(), exit);
        // The name is read before leaving, so the check after leaving does not go through f.
        const QString name = f->formName();
        w.env.ui->boxes.clear();

        if (way == "button")
            exit->click();
        else if (way == "close")
            f->close();
        else if (way == "escape")
            QTest::keyClick(f, Qt::Key_Escape);
        else
            QTest::keyClick(f, Qt::Key_Return);
        // gone true expects the form to be unloaded by name.
        QCOMPARE(!nav().isLoaded(name), gone);
        // Leaves no window loaded for the next row, whose World opens the same names again.
        nav().unloadAll();
    }

    // A shown but disabled Cancel: Escape does nothing.
    void escapeLeavesADisabledCancel()
    {
        World w;
        Form* f = open(QStringLiteral("frmChooseGroup"));
        // The button stays shown but disabled, so only its enabled state decides whether Escape
        // closes the window.
        f->escapeButton()->setEnabled(false);
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(nav().isLoaded(QStringLiteral("frmChooseGroup")));
        nav().unloadAll();
    }
};

QTEST_MAIN(TestWaysOut)
#include "tst_waysout.moc"
