#include "app/AppWindows.h"
#include "app/MenuCatalogue.h"
#include "app/browser/frmBrowser.h"
#include "platform/Navigator.h"
#include "platform/Twips.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPdfDocument>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineView>

namespace {

// The browser with its printer dialog answered by the test: it prints to a
// PDF file.
class PrintingBrowser : public frmBrowser {
public:
    static inline std::optional<int> copies;
    static inline QString pdf;
    static inline int dialogs = 0;
    static inline int copiesShown = 0; // the printer's count as the dialog opens

protected:
    std::optional<int> dbprint_ShowPrinter() override
    {
        ++dialogs;
        copiesShown = printer().copyCount();
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setOutputFileName(pdf);
        printer().setResolution(72); // quick pages; the copies are what counts
        return copies;
    }
};

QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class TestFrmBrowser : public QObject {
    Q_OBJECT

    QTemporaryDir pages;
    QString page1, page2;

    QString writePage(const QString& name, const QString& title)
    {
        const QString path = pages.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("<html><head><title>%1</title></head><body><p>%1</p></body></html>")
                        .arg(title)
                        .toUtf8());
        return QUrl::fromLocalFile(path).toString();
    }

    frmBrowser* openBrowser()
    {
        for (const MenuEntry& e : MenuCatalogue::entries())
            if (QByteArray(e.control) == "mnuWebSite")
                MenuCatalogue::dispatch(e);
        return qobject_cast<frmBrowser*>(Navigator::instance().loaded(QStringLiteral("frmBrowser")));
    }

    // Waits until the page has loaded and the busy indicator has stopped.
    static bool settled(frmBrowser* b) { return !b->busy() && !b->timTimer->isActive(); }

private slots:
    void initTestCase()
    {
        AppWindows::registerAll();
        frmBrowser::registerWindow();
        page1 = writePage(QStringLiteral("one.html"), QStringLiteral("Page One"));
        page2 = writePage(QStringLiteral("two.html"), QStringLiteral("Page Two"));
    }

    // The start page cannot be reached (a reserved name that never
    // resolves): the window still opens, shows the error, and works on.
    void opensModelessOnTheStartPage()
    {
        TestEnv env;
        frmBrowser* b = openBrowser();
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QCOMPARE(b->windowModality(), Qt::NonModal);
        QCOMPARE(Navigator::instance().requests().last().mode, Navigator::Mode::Modeless);
        QCOMPARE(b->StartingAddress, frmBrowser::kStartPage);
        QCOMPARE(items(b->cboAddress), (QStringList{frmBrowser::kHostEntry, frmBrowser::kStartPage}));
        QVERIFY(b->timTimer->isActive());
        QTRY_VERIFY(b->windowTitle() == QLatin1String("Working...") || settled(b));

        QTRY_VERIFY_WITH_TIMEOUT(settled(b), 30000);
        QCOMPARE(b->cboAddress->itemText(0), frmBrowser::kStartPage);
        QCOMPARE(b->cboAddress->count(), 3);
        QCOMPARE(b->windowTitle(), b->locationName());
        QCOMPARE(env.ui->boxes.size(), 0);

        QVERIFY(b->windowState() & Qt::WindowMaximized);
        // Escape keeps it: it has no Cancel of its own.
        QTest::keyClick(b, Qt::Key_Escape);
        QVERIFY(Navigator::instance().isLoaded(QStringLiteral("frmBrowser")));

        // Typing an address and pressing Enter works as the keyboard drives
        // it: the keys go to the address box, which has the focus.
        b->cboAddress->setFocus();
        b->cboAddress->clearEditText();
        QTest::keyClicks(b->cboAddress, page1);
        QCOMPARE(b->cboAddress->currentText(), page1);
        QTest::keyClick(b->cboAddress, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Page One"), 30000);
        QTRY_VERIFY(settled(b));
        QCOMPARE(b->cboAddress->itemText(0), page1);
        QCOMPARE(b->cboAddress->currentText(), page1);
        QCOMPARE(b->cboAddress->count(), 4);
    }

    void secondRequestRaisesTheSameWindow()
    {
        TestEnv env;
        frmBrowser* b = openBrowser();
        b->cboAddress->setEditText(page1);
        b->cboAddress_KeyPress(13);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Page One"), 30000);
        QCOMPARE(openBrowser(), b);
        QCOMPARE(b->windowTitle(), QStringLiteral("Page One"));

        // Closed, it comes back with its list as designed.
        b->close();
        QVERIFY(!Navigator::instance().isLoaded(QStringLiteral("frmBrowser")));
        frmBrowser* again = openBrowser();
        QVERIFY(again);
        QCOMPARE(items(again->cboAddress), (QStringList{frmBrowser::kHostEntry, frmBrowser::kStartPage}));
    }

    void addressListAndToolbar()
    {
        TestEnv env;
        frmBrowser* b = openBrowser();
        QTRY_VERIFY_WITH_TIMEOUT(settled(b), 30000);
        QStringList keys;
        for (QAction* a : b->tbToolBar->actions())
            keys << a->objectName();
        QCOMPARE(keys, (QStringList{"Back", "Forward", "Stop", "Refresh", "Home", "Search", "Print"}));

        // Back with no history: nothing, no message.
        const QString before = b->locationUrl();
        b->button("Back")->trigger();
        QTRY_VERIFY(settled(b));
        QCOMPARE(b->locationUrl(), before);
        QCOMPARE(env.ui->boxes.size(), 0);

        // The same page twice stands twice at the top of the list.
        for (int i = 0; i < 2; ++i) {
            b->cboAddress->setEditText(page2);
            b->cboAddress_KeyPress(13);
            QTRY_VERIFY_WITH_TIMEOUT(b->cboAddress->count() == 4 + i, 30000);
            QTRY_VERIFY(settled(b));
        }
        QCOMPARE(b->cboAddress->itemText(0), page2);
        QCOMPARE(b->cboAddress->itemText(1), page2);
        QCOMPARE(b->windowTitle(), QStringLiteral("Page Two"));

        // Picking an entry of the list goes there.
        const int one = b->cboAddress->count();
        b->cboAddress->insertItem(one, page1);
        b->cboAddress->setCurrentIndex(one);
        emit b->cboAddress->activated(one);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Page One"), 30000);

        // Back and Forward walk the history.
        b->button("Back")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Page Two"), 30000);
        b->button("Forward")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Page One"), 30000);

        // Home is our start page.
        b->button("Home")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(settled(b) && b->locationUrl() == frmBrowser::kStartPage, 30000);

        // Stop ends the busy indicator at once.
        b->cboAddress->setEditText(page2);
        b->cboAddress_KeyPress(13);
        b->button("Stop")->trigger();
        QVERIFY(!b->timTimer->isActive());
        QCOMPARE(b->windowTitle(), b->locationName());
    }

    void resizeNeverFails()
    {
        TestEnv env;
        frmBrowser* b = openBrowser();
        b->setWindowState(Qt::WindowNoState);
        b->setMinimumSize(0, 0);
        b->resize(1, 1);
        b->Form_Resize();
        QVERIFY(b->brwWebBrowser->width() >= 0);
        QVERIFY(b->brwWebBrowser->height() >= 0);
        b->resize(900, 700);
        QCOMPARE(b->cboAddress->width(), 900 - 7);
        QCOMPARE(b->brwWebBrowser->width(), 900 - 7);
    }

    void printWarnsFirst_data()
    {
        QTest::addColumn<int>("copies"); // 0: the printer dialog is cancelled
        QTest::newRow("cancelled") << 0;
        QTest::newRow("three copies") << 3;
    }

    void printWarnsFirst()
    {
        QFETCH(int, copies);
        TestEnv env;
        Navigator::instance().registerForm(QStringLiteral("frmBrowser"), [] { return new PrintingBrowser; });
        PrintingBrowser::copies = copies ? std::optional<int>(copies) : std::nullopt;
        PrintingBrowser::pdf = pages.filePath(QStringLiteral("out.pdf"));
        PrintingBrowser::dialogs = 0;
        QFile::remove(PrintingBrowser::pdf);
        env.ui->onBox = [](const ShownBox&) { QCOMPARE(PrintingBrowser::dialogs, 0); };

        frmBrowser* b = openBrowser();
        b->cboAddress->setEditText(page1);
        b->cboAddress_KeyPress(13);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Page One"), 30000);

        QSignalSpy printed(b, &frmBrowser::printEnded);
        b->button("Print")->trigger();
        QCOMPARE(env.ui->texts(), QStringList{frmBrowser::printWarning()});
        QCOMPARE(env.ui->boxes.first().title, Ui::kAppTitle);
        QCOMPARE(env.ui->boxes.first().buttons, Ui::Buttons::Ok);
        QCOMPARE(PrintingBrowser::dialogs, 1);
        env.ui->onBox = {};
        if (copies == 0) {
            QTest::qWait(200);
            QCOMPARE(printed.count(), 0);
        } else {
            // Print again while the page is printed: it says so, and
            // opens no printer dialog.
            if (printed.count() == 0) {
                b->button("Print")->trigger();
                QCOMPARE(env.ui->texts().value(1), frmBrowser::stillPrintingMessage());
                QCOMPARE(PrintingBrowser::dialogs, 1);
            }
            // Into a file: one print holding every copy.
            QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
            QTest::qWait(100);
            QCOMPARE(printed.count(), 1);
            QPdfDocument doc;
            QCOMPARE(doc.load(PrintingBrowser::pdf), QPdfDocument::Error::None);
            QCOMPARE(doc.pageCount(), copies);
            // The next print starts at one copy, as every print does.
            PrintingBrowser::copies = std::nullopt;
            b->button("Print")->trigger();
            QCOMPARE(PrintingBrowser::dialogs, 2);
            QCOMPARE(PrintingBrowser::copiesShown, 1);
        }
        frmBrowser::registerWindow();
    }

    // The close box pressed while the page is printed closes the window
    // when the print has ended, the print made whole.
    void closedWhilePrinting()
    {
        TestEnv env;
        Navigator::instance().registerForm(QStringLiteral("frmBrowser"), [] { return new PrintingBrowser; });
        const auto back = qScopeGuard([] { frmBrowser::registerWindow(); });
        PrintingBrowser::copies = 1;
        PrintingBrowser::pdf = pages.filePath(QStringLiteral("closed.pdf"));
        QFile::remove(PrintingBrowser::pdf);
        frmBrowser* b = openBrowser();
        b->cboAddress->setEditText(page1);
        b->cboAddress_KeyPress(13);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QStringLiteral("Page One"), 30000);
        QSignalSpy printed(b, &frmBrowser::printEnded);
        b->button("Print")->trigger();
        QVERIFY(b->printing());
        QVERIFY(!b->close());
        QVERIFY(b->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!Navigator::instance().isLoaded(QStringLiteral("frmBrowser")), 60000);
        QCOMPARE(printed.count(), 1);
        QPdfDocument doc;
        QCOMPARE(doc.load(PrintingBrowser::pdf), QPdfDocument::Error::None);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(env.ui->texts(), QStringList{frmBrowser::printWarning()});
    }

    // Opened maximised, as a maximised window: the window manager keeps its
    // title bar and close box on the screen, and restored it has its own
    // size. Tab goes through the tool bar's buttons in their order, on to
    // the address box, and Enter on Print prints.
    void maximisedAndReachedByTab()
    {
        TestEnv env;
        Navigator::instance().registerForm(QStringLiteral("frmBrowser"), [] { return new PrintingBrowser; });
        const auto back = qScopeGuard([] { frmBrowser::registerWindow(); });
        PrintingBrowser::copies = std::nullopt;
        PrintingBrowser::dialogs = 0;
        frmBrowser* b = openBrowser();
        QVERIFY(b);
        const QRect screen = b->screen()->availableGeometry();
        QVERIFY(b->windowState() & Qt::WindowMaximized);
        QTRY_VERIFY(screen.contains(b->frameGeometry()));
        QTRY_COMPARE(b->frameGeometry().size(), screen.size());
        QCOMPARE(b->normalGeometry().size(), QSize(Twips::toPx(8820), Twips::toPx(7590, Twips::kPerPixelY)));

        b->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b));
        const auto focusName = [] {
            QWidget* w = QApplication::focusWidget();
            if (auto* t = qobject_cast<QToolButton*>(w); t && t->defaultAction())
                return t->defaultAction()->objectName();
            return w ? w->objectName() : QString();
        };
        b->cboAddress->setFocus(Qt::OtherFocusReason);
        QStringList backwards;
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backwards.prepend(focusName());
        }
        QCOMPARE(backwards, frmBrowser::buttonKeys());
        QStringList forwards{focusName()};
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forwards << focusName();
        }
        QCOMPARE(forwards, frmBrowser::buttonKeys() + QStringList{QStringLiteral("cboAddress")});

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("Print"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(PrintingBrowser::dialogs, 1);
        QCOMPARE(env.ui->texts(), QStringList{frmBrowser::printWarning()});

        // Restored, it has its own size, on the screen.
        b->showNormal();
        QTRY_VERIFY(!(b->windowState() & Qt::WindowMaximized));
        QTRY_COMPARE(b->size(), QSize(Twips::toPx(8820), Twips::toPx(7590, Twips::kPerPixelY)));
    }

    // The printer dialog proposes a PDF file in the data folder, named by
    // the page shown, as every print window of the program does: at the
    // first print, and after a print of another page into its file.
    void printDialogProposesDataFolder()
    {
        TestEnv env;
        Global::defaults.gDataPath = env.path("data");
        QVERIFY(QDir().mkpath(env.path("data")));
        frmBrowser* b = openBrowser();
        QStringList proposed;
        QSignalSpy printed(b, &frmBrowser::printEnded);
        // Each print window: what it proposes, then printed into it, or
        // cancelled when `accept` is false.
        const auto printPage = [&](const QString& page, const QString& title, bool accept) {
            b->cboAddress->setEditText(page);
            b->cboAddress_KeyPress(13);
            QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), title, 30000);
            QTimer::singleShot(0, [&] {
                auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                auto* file = dlg ? dlg->findChild<QLineEdit*>("filename") : nullptr;
                proposed << (file ? file->text() : QString());
                if (dlg && accept && file)
                    dlg->accept();
                else if (dlg)
                    dlg->reject();
            });
            b->button("Print")->trigger();
        };
        printPage(page1, QStringLiteral("Page One"), true);
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        QVERIFY2(QFile::exists(env.path("data/Page One.pdf")), qPrintable(env.ui->texts().join('|')));
        printPage(page2, QStringLiteral("Page Two"), false);
        QCOMPARE(proposed, (QStringList{env.path("data/Page One.pdf"), env.path("data/Page Two.pdf")}));
    }
};

QTEST_MAIN(TestFrmBrowser)
#include "tst_frmBrowser.moc"
