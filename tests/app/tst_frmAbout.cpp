/*
 * Tests the About window as the main menu opens it: each test builds a TestEnv, dispatches the
 * "mnuAbout" catalogue entry, then takes the window the Navigator holds under "frmAbout". The
 * tests check that it opens modal and centred with the pointer back to the arrow, its texts, fonts
 * and colours, that it still opens with no logo path, and that closing it leaves the main window
 * as it was. initTestCase registers every window first so that the dispatch can build frmAbout.
 */
#include "app/AppWindows.h"
#include "app/MenuCatalogue.h"
#include "app/frmAbout.h"
#include "platform/Navigator.h"
#include "platform/PictureBox.h"
#include "support/TestEnv.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestFrmAbout : public QObject {
    Q_OBJECT

    frmAbout* openFromMenu()
    {
        // Every entry whose control is "mnuAbout" is dispatched, as a menu click would be;
        // qobject_cast gives null if what is loaded is not a frmAbout.
        for (const MenuEntry& e : MenuCatalogue::entries())
            if (QByteArray(e.control) == "mnuAbout")
                MenuCatalogue::dispatch(e);
        return qobject_cast<frmAbout*>(Navigator::instance().loaded(QStringLiteral("frmAbout")));
    }

private slots:
    void initTestCase() { AppWindows::registerAll(); }

    void opensCentredWithTheArrow()
    {
        TestEnv env(true);
        Navigator::instance().showModeless(QStringLiteral("frmReports"));
        // The hourglass is set first, so the test shows that opening About puts the arrow back.
        Ui::setPointer(Ui::Pointer::Hourglass);
        frmAbout* a = openFromMenu();
        QVERIFY(a);
        QVERIFY(a->isVisible());
        // The last request recorded must be a modal one for frmAbout.
        QCOMPARE(Navigator::instance().requests().last(),
                 (Navigator::Request{QStringLiteral("frmAbout"), Navigator::Mode::Modal}));
        QCOMPARE(env.ui->pointer(), Ui::Pointer::Arrow);
        QCOMPARE(a->size(), QSize(434, 288));
        // Centred; the window's frame may shift the inside by its width.
        const QRect screen = a->screen()->availableGeometry();
        // Frame width and height extras are summed into one tolerance: for example 8 px wide and
        // 30 px tall gives 38, so each centre may be off by up to 39 px.
        const int frame = a->frameGeometry().width() - a->geometry().width() +
                          a->frameGeometry().height() - a->geometry().height();
        QVERIFY(qAbs(a->geometry().center().x() - screen.center().x()) <= frame + 1);
        QVERIFY(qAbs(a->geometry().center().y() - screen.center().y()) <= frame + 1);
    }

    void texts()
    {
        TestEnv env(true);
        frmAbout* a = openFromMenu();
        QCOMPARE(a->windowTitle(), QStringLiteral("About The Velsmark ZiviRez"));
        QCOMPARE(a->Label1->text(), QStringLiteral("The Velsmark ZiviRez"));
        QCOMPARE(a->Label2->text(), QStringLiteral("Version 3.0"));
        QCOMPARE(a->Label3->text(), frmAbout::copyrightText());
        QVERIFY(a->Label3->text().startsWith(QStringLiteral("Copyright \u00A9")));
        QCOMPARE(a->Label4->text(), frmAbout::creditsText());
        // The six labels of the Label5 array are named "Label5(0)" to "Label5(5)" and none may be
        // blank.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(a->Label5[static_cast<size_t>(i)]->objectName(), QStringLiteral("Label5(%1)").arg(i));
            QVERIFY(!a->Label5[static_cast<size_t>(i)]->text().isEmpty());
        }
        QCOMPARE(a->SSCommand1->text(), QStringLiteral("&OK"));
        QCOMPARE(a->Label1->font().pointSizeF(), 24.0);
        QVERIFY(a->Label1->font().italic());
        QCOMPARE(a->Label1->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xC0));
        QCOMPARE(a->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        // The logo comes from the program folder.
        QVERIFY(a->Image1->picturePath().endsWith(frmAbout::kLogoFile));
    }

    void missingLogoNeverStopsTheWindow()
    {
        // Built with false, the environment leaves the picture path empty, yet the window must
        // still open.
        TestEnv env(false);
        frmAbout* a = openFromMenu();
        QVERIFY(a);
        QVERIFY(a->Image1->picturePath().isEmpty());
    }

    void closes_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("OK") << false;
        QTest::newRow("close box") << true;
    }

    void closes()
    {
        QFETCH(bool, closeBox);
        TestEnv env(true);
        Navigator& nav = Navigator::instance();
        nav.showModeless(QStringLiteral("frmReports"));
        Form* main = nav.loaded(QStringLiteral("frmReports"));
        const QString mainTitle = main->windowTitle();
        frmAbout* a = openFromMenu();
        // One row closes through the close box, the other clicks OK; both must unload frmAbout and
        // leave the same main window visible, titled as before and active.
        if (closeBox)
            a->close();
        else
            a->SSCommand1->click();
        QVERIFY(!nav.isLoaded(QStringLiteral("frmAbout")));
        QCOMPARE(nav.loaded(QStringLiteral("frmReports")), main);
        QVERIFY(main->isVisible());
        QCOMPARE(main->windowTitle(), mainTitle);
        QCOMPARE(nav.activeForm(), main);
    }
};

QTEST_MAIN(TestFrmAbout)
#include "tst_frmAbout.moc"
