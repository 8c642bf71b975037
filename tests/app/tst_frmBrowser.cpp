#include "app/AppWindows.h"
#include "app/MenuCatalogue.h"
#include "app/browser/frmBrowser.h"
#include "platform/Navigator.h"
#include "platform/Printing.h"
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
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The browser with its printer dialog answered by the test: it prints to a
// PDF file, the pages `from` .. `to` (0: every page), collated or not.
class PrintingBrowser : public frmBrowser {
public:
    static inline std::optional<int> copies;
    static inline QString pdf;
    static inline int from = 0;
    static inline int to = 0;
    static inline bool collate = true;
    static inline int dialogs = 0;
    static inline int copiesShown = 0; // the printer's count as the dialog opens

    static void answer(std::optional<int> copiesChosen, const QString& file)
    {
        copies = copiesChosen;
        pdf = file;
        from = to = 0;
        collate = true;
        dialogs = 0;
    }

    using frmBrowser::printer;

protected:
    std::optional<int> dbprint_ShowPrinter() override
    {
        ++dialogs;
        copiesShown = printer().copyCount();
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setOutputFileName(pdf);
        printer().setCollateCopies(collate);
        if (from > 0) {
            printer().setPrintRange(QPrinter::PageRange);
            printer().setPageRanges(QPageRanges());
            QPageRanges ranges;
            ranges.addRange(from, to);
            printer().setPageRanges(ranges);
        }
        return copies;
    }
};

// The text of each page of the PDF file `path`.
QStringList pageTexts(const QString& path)
{
    QPdfDocument doc;
    if (doc.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList texts;
    for (int i = 0; i < doc.pageCount(); ++i)
        texts << doc.getAllText(i).text();
    return texts;
}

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
    QString sectionsPage; // three pages of text, "Section 1" to "Section 3"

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
        const QString path = pages.filePath(QStringLiteral("sections.html"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QString html = QStringLiteral("<html><head><title>Sections</title><style>div + div { page-break-before: always }"
                                      "</style></head><body>");
        for (int k = 1; k <= 3; ++k) {
            html += QStringLiteral("<div><h1>Section %1</h1>").arg(k);
            for (int line = 1; line <= 15; ++line)
                html += QStringLiteral("<p>Section %1, line %2: some words to search for and copy.</p>").arg(k).arg(line);
            html += QStringLiteral("</div>");
        }
        f.write((html + QStringLiteral("</body></html>")).toUtf8());
        sectionsPage = QUrl::fromLocalFile(path).toString();
    }

    // Loads `address` and waits for its title.
    static void load(frmBrowser* b, const QString& address, const QString& title)
    {
        b->cboAddress->setEditText(address);
        b->cboAddress_KeyPress(13);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), title, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(settled(b), 30000);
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
        PrintingBrowser::answer(copies ? std::optional<int>(copies) : std::nullopt, pages.filePath(QStringLiteral("out.pdf")));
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
            // opens no printer dialog. The window shows that it prints.
            QStringList told{frmBrowser::printWarning()};
            if (printed.count() == 0) {
                QVERIFY(b->prgPrint->isVisible());
                b->button("Print")->trigger();
                told << frmBrowser::stillPrintingMessage();
                QCOMPARE(env.ui->texts(), told);
                QCOMPARE(PrintingBrowser::dialogs, 1);
            }
            // Into a file: one print holding every copy, and the file named.
            QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
            QTest::qWait(100);
            QCOMPARE(printed.count(), 1);
            QVERIFY(!b->prgPrint->isVisible());
            QPdfDocument doc;
            QCOMPARE(doc.load(PrintingBrowser::pdf), QPdfDocument::Error::None);
            QCOMPARE(doc.pageCount(), copies);
            told << Printing::writtenMessage(PrintingBrowser::pdf, {QStringLiteral("Page One")});
            QCOMPARE(env.ui->texts(), told);
            QCOMPARE(env.ui->boxes.last().icon, Ui::Icon::Information);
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
        PrintingBrowser::answer(1, pages.filePath(QStringLiteral("closed.pdf")));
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
        QCOMPARE(env.ui->texts(), (QStringList{frmBrowser::printWarning(),
                                               Printing::writtenMessage(PrintingBrowser::pdf, {"Page One"})}));
    }

    // Opened maximised, as a maximised window: the window manager keeps its
    // title bar and close box on the screen, and restored it has its own
    // size. It opens with the focus in the address box; Tab goes through
    // the tool bar's buttons in their order, on to the address box, and
    // Enter on Print prints.
    void maximisedAndReachedByTab()
    {
        TestEnv env;
        Navigator::instance().registerForm(QStringLiteral("frmBrowser"), [] { return new PrintingBrowser; });
        const auto back = qScopeGuard([] { frmBrowser::registerWindow(); });
        PrintingBrowser::answer(std::nullopt, QString());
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
        QCOMPARE(focusName(), QStringLiteral("cboAddress"));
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

    // Into a file the pages are printed as the web view makes them: their
    // text stays text, to be searched and copied, and the file stays about
    // as large as the view's own PDF of the page, however many copies it
    // holds. The pages chosen, the copies and "Collate" are as every print
    // has them; the file is named at the end.
    void printIntoAFileKeepsTheText_data()
    {
        QTest::addColumn<int>("from"); // 0: every page
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("sections"); // what each page shows
        QTest::newRow("every page") << 0 << 0 << 1 << true << QList<int>{1, 2, 3};
        QTest::newRow("every page, 3 copies, collated") << 0 << 0 << 3 << true << QList<int>{1, 2, 3, 1, 2, 3, 1, 2, 3};
        QTest::newRow("2 to 3, 2 copies, not collated") << 2 << 3 << 2 << false << QList<int>{2, 2, 3, 3};
        QTest::newRow("3 to 9, 2 copies") << 3 << 9 << 2 << true << QList<int>{3, 3};
    }
    void printIntoAFileKeepsTheText()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, sections);
        TestEnv env;
        Navigator::instance().registerForm(QStringLiteral("frmBrowser"), [] { return new PrintingBrowser; });
        const auto back = qScopeGuard([] { frmBrowser::registerWindow(); });
        PrintingBrowser::answer(copies, env.path("sections.pdf"));
        PrintingBrowser::from = from;
        PrintingBrowser::to = to;
        PrintingBrowser::collate = collate;
        auto* b = static_cast<PrintingBrowser*>(openBrowser());
        load(b, sectionsPage, QStringLiteral("Sections"));

        // The view's own PDF of the page, on the same paper.
        QByteArray own;
        b->brwWebBrowser->page()->printToPdf([&own](const QByteArray& pdf) { own = pdf.isEmpty() ? "-" : pdf; },
                                             b->printer().pageLayout());
        QTRY_VERIFY_WITH_TIMEOUT(!own.isEmpty(), 60000);
        QVERIFY(own.size() > 1);

        QSignalSpy printed(b, &frmBrowser::printEnded);
        b->button("Print")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        QCOMPARE(env.ui->texts(), (QStringList{frmBrowser::printWarning(),
                                               Printing::writtenMessage(PrintingBrowser::pdf, {"Sections"})}));
        const QStringList texts = pageTexts(PrintingBrowser::pdf);
        QCOMPARE(texts.size(), sections.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString line = QStringLiteral("Section %1, line 12: some words to search for and copy.").arg(sections[i]);
            QVERIFY2(texts[i].contains(line), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(texts[i].left(200))));
        }
        const qint64 size = QFileInfo(PrintingBrowser::pdf).size();
        QVERIFY2(size < own.size() * 5 / 4, qPrintable(QStringLiteral("%1 bytes, the view's own %2").arg(size).arg(own.size())));
        if (sections.size() == 3)
            QVERIFY2(size > own.size() * 3 / 4, qPrintable(QStringLiteral("%1 bytes, the view's own %2").arg(size).arg(own.size())));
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
