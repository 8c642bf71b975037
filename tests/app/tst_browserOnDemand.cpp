// The browser window as the program gets it: its library is loaded beside
// the program only when the window is first asked for.
#include "app/AppWindows.h"
#include "app/BrowserWindow.h"
#include "app/MenuCatalogue.h"
#include "platform/Form.h"
#include "platform/Navigator.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Whether the library `name` has been loaded into this process.
bool loaded(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(name);
}

// The web engine, and the PDF library the web window prints with.
bool webEngineLoaded()
{
    return loaded("libQt6WebEngineCore");
}
bool pdfLibraryLoaded()
{
    return loaded("libqpdf");
}

Form* askForBrowser()
{
    for (const MenuEntry& e : MenuCatalogue::entries())
        if (QByteArray(e.control) == "mnuWebSite")
            MenuCatalogue::dispatch(e);
    return Navigator::instance().loaded(QStringLiteral("frmBrowser"));
}

} // namespace

class TestBrowserOnDemand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppWindows::registerAll();
        BrowserWindow::registerWindow();
    }

    // A library that is not there: the user is told, no window opens.
    void missingLibraryIsTold()
    {
        TestEnv env;
        BrowserWindow::setLibraryPath(QStringLiteral("/nonexistent/zivirez_browser.so"));
        QVERIFY(!askForBrowser());
        QCOMPARE(env.ui->boxes.size(), 1);
        QVERIFY(env.ui->boxes[0].text.startsWith(QStringLiteral("The web browser window could not be opened: ")));
        QVERIFY(!webEngineLoaded());
    }

    void loadedOnFirstRequestOnly()
    {
        TestEnv env;
        BrowserWindow::setLibraryPath(QStringLiteral(ZIVIREZ_BROWSER_LIBRARY));
        QVERIFY(!webEngineLoaded());
        QVERIFY(!pdfLibraryLoaded());

        Form* b = askForBrowser();
        QVERIFY(b);
        QVERIFY(webEngineLoaded());
        QVERIFY(pdfLibraryLoaded());
        QCOMPARE(QByteArray(b->metaObject()->className()), QByteArray("frmBrowser"));
        QVERIFY(b->isVisible());
        QCOMPARE(b->windowModality(), Qt::NonModal);
        QVERIFY(b->windowState() & Qt::WindowMaximized);
        QCOMPARE(env.ui->boxes.size(), 0);

        // A page loads without the drawing context shared at start-up.
        QTemporaryDir dir;
        QFile page(dir.filePath(QStringLiteral("p.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>Local Page</title></head><body><h1>Local Page</h1></body></html>");
        page.close();
        auto* address = b->findChild<QComboBox*>(QStringLiteral("cboAddress"));
        QVERIFY(address);
        address->setFocus();
        address->clearEditText();
        QTest::keyClicks(address, QUrl::fromLocalFile(page.fileName()).toString());
        QTest::keyClick(address, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Local Page"), 30000);

        // A second request brings the same window forward.
        QCOMPARE(askForBrowser(), b);
        // Exit closes it with every other window.
        Navigator::instance().unloadAll();
        QVERIFY(!Navigator::instance().isLoaded(QStringLiteral("frmBrowser")));
        QCOMPARE(env.ui->boxes.size(), 0);
    }
};

QTEST_MAIN(TestBrowserOnDemand)
#include "tst_browserOnDemand.moc"
