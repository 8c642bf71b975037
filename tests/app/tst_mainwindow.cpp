// The main window: start-up reading of the settings, the layout, the
// picture buttons, Exit and the user's manual.
#include "app/MainLayout.h"
#include "app/ProgramSettings.h"
#include "app/frmReports.h"
#include "platform/Navigator.h"
#include "platform/PictureBox.h"
#include "platform/PictureCache.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

namespace {

// The tests expect this call to bring the window into being: loadSetsStartState checks the start
// state right after calling it. The static_cast is only sound because initTestCase registers
// "frmReports" with a factory that makes a frmReports, so the name and type there must stay in
// step with this cast.
frmReports* mainWindow()
{
    return static_cast<frmReports*>(Navigator::instance().form("frmReports"));
}

} // namespace

// Each slot builds its own TestEnv before touching settings or windows, so no test depends on
// another. Data-driven slots pair a _data function that adds columns and rows with a test that
// reads them back by the same names through QFETCH.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test, so each later call that reaches "frmReports" through the
    // Navigator, whether mainWindow(), showModeless or isLoaded, finds this factory.
    void initTestCase()
    {
        Navigator::instance().registerForm("frmReports", [] { return new frmReports; });
    }

    // With nothing stored, every setting falls back to its start-up default. The checks cover
    // every field the storedTexts table also reads, plus the two viewer locations and the data
    // path.
    void emptyStoreGivesStartupDefaults()
    {
        TestEnv env;
        ProgramSettings::readAtStartup();
        const auto& d = Global::defaults;
        QCOMPARE(d.gWherePrint, 2);
        QCOMPARE(d.gWhatPrint, 2);
        QCOMPARE(d.gWhichPrint, 1);
        QCOMPARE(d.gSoundOn, 0);
        QCOMPARE(d.gClosePrint, 1);
        QCOMPARE(d.gWhoAmI, QString("a Qualified MBTI Professional"));
        QCOMPARE(d.gDefaultForm, QString("M"));
        QCOMPARE(d.gCutOff, 18);
        QCOMPARE(d.gPPViewLocation, QString("/usr/bin/"));
        QVERIFY(d.gWViewLocation.isEmpty());
        // The data path is the program folder with a trailing slash added.
        QCOMPARE(d.gDataPath, env.programFolder() + "/");
        QCOMPARE(d.gUseWP, 0);
        QVERIFY(!d.gUsePPViewer);
        QVERIFY(!d.gUseWordViewer);
        QCOMPARE(d.gPrintTemperament, 0);
        // Reading writes nothing.
        QVERIFY(SettingsStore::keys().isEmpty());
    }

    // One stored text per row; "-" stands for a missing key.
    void storedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const QString missing = "-";
        struct Row { const char* key; const char* stored; const char* expected; };
        // Each row gives the stored text and the value the test expects to read back. Text that is
        // no number reads as 0, and 0 is kept only where it is a valid choice: "ClosePrint=abc"
        // gives 0, but "CutOff=abc" gives 18 because CutOff=0 is itself out of range. Leading
        // digits count, so "12abc" gives 12. The booleans match "True" exactly: "true" and "1"
        // both read as false.
        const Row rows[] = {
            {"CutOff", "-", "18"}, {"CutOff", "", "18"}, {"CutOff", "0", "18"}, {"CutOff", "12abc", "12"},
            {"CutOff", "abc", "18"}, {"CutOff", "40000", "18"}, {"CutOff", "True", "18"}, {"CutOff", "25", "25"},
            {"ClosePrint", "-", "1"}, {"ClosePrint", "", "1"}, {"ClosePrint", "0", "0"}, {"ClosePrint", "1", "1"},
            {"ClosePrint", "abc", "0"},
            {"WherePrint", "0", "2"}, {"WherePrint", "1", "1"}, {"WherePrint", "2", "2"}, {"WherePrint", "abc", "2"},
            // Values none of the dialog's choices stands for take the default:
            // the text file is no choice of Set Program Defaults, and a box is
            // ticked (1) or clear (0).
            {"CutOff", "-1", "18"}, {"CutOff", "-32768", "18"},
            {"WherePrint", "3", "2"}, {"WherePrint", "4", "2"}, {"WherePrint", "-1", "2"},
            {"WhatPrint", "7", "7"}, {"WhatPrint", "8", "2"}, {"WhatPrint", "-3", "2"},
            {"WhichPrint", "2", "2"}, {"WhichPrint", "3", "1"}, {"WhichPrint", "-1", "1"},
            {"SoundOn", "1", "1"}, {"SoundOn", "abc", "0"}, {"SoundOn", "-", "0"}, {"SoundOn", "2", "0"},
            {"ClosePrint", "12abc", "1"}, {"ClosePrint", "-1", "1"},
            {"UseWP", "1", "1"}, {"UseWP", "7", "0"}, {"PrintTemperament", "1", "1"}, {"PrintTemperament", "-1", "0"},
            // A number outside the 16-bit range is out of every setting's
            // range, not one it wraps or is cut down to (65536 wraps to 0,
            // 65537 to 1).
            {"ClosePrint", "40000", "1"}, {"ClosePrint", "99999", "1"}, {"ClosePrint", "65536", "1"},
            {"ClosePrint", "-40000", "1"}, {"SoundOn", "65537", "0"}, {"UseWP", "65537", "0"},
            {"PrintTemperament", "65537", "0"}, {"WherePrint", "65537", "2"}, {"WhatPrint", "65543", "2"},
            {"WhichPrint", "65538", "1"}, {"CutOff", "65561", "18"},
            {"UseWordViewer", "True", "true"}, {"UseWordViewer", "true", "false"}, {"UseWordViewer", "-", "false"},
            {"UsePPViewer", "True", "true"}, {"UsePPViewer", "1", "false"},
            {"WhoAmI", "", "a Qualified MBTI Professional"}, {"WhoAmI", "Pat Smith", "Pat Smith"},
            {"DefaultForm", "", "M"}, {"DefaultForm", "G", "G"}, {"DefaultForm", "x", "x"},
            {"WViewLocation", "", ""},
        };
        // Row names take the form key=stored, for example "CutOff=12abc" or "SoundOn=-", so a
        // failure names the exact case.
        for (const Row& r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1=%2").arg(r.key, r.stored)))
                << QString(r.key) << QString(r.stored) << QString(r.expected);
        Q_UNUSED(missing);
    }
    // Only the row's own key is compared. All other settings stay at their defaults, because
    // TestEnv starts with an empty store.
    void storedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        TestEnv env;
        // A "-" row writes nothing, so the key is absent. This differs from an "" row, which
        // stores an empty text; for most keys both must give the same default.
        if (stored != "-")
            SettingsStore::write(key, stored);
        ProgramSettings::readAtStartup();
        const auto& d = Global::defaults;
        // Every setting is turned into text so one comparison covers ints, booleans and strings.
        // Numbers go through QString::number, and booleans become "true" or "false" to match the
        // expected column.
        const QHash<QString, QString> got = {
            {"CutOff", QString::number(d.gCutOff)},        {"ClosePrint", QString::number(d.gClosePrint)},
            {"WherePrint", QString::number(d.gWherePrint)}, {"SoundOn", QString::number(d.gSoundOn)},
            {"WhatPrint", QString::number(d.gWhatPrint)},   {"WhichPrint", QString::number(d.gWhichPrint)},
            {"UseWP", QString::number(d.gUseWP)},           {"PrintTemperament", QString::number(d.gPrintTemperament)},
            {"UseWordViewer", d.gUseWordViewer ? "true" : "false"},
            {"UsePPViewer", d.gUsePPViewer ? "true" : "false"},
            {"WhoAmI", d.gWhoAmI}, {"DefaultForm", d.gDefaultForm}, {"WViewLocation", d.gWViewLocation}};
        QCOMPARE(got.value(key), expected);
    }

    // Both request fields are set to non-zero values before the window is first made. Reading 0
    // afterwards therefore shows that loading the window cleared them, not that they were never
    // set.
    void loadSetsStartState()
    {
        TestEnv env;
        Global::request.gOneDayIntro = 1;
        Global::request.gBatchKind = 4;
        frmReports* w = mainWindow();
        QCOMPARE(Global::request.gOneDayIntro, 0);
        QCOMPARE(Global::request.gBatchKind, 0);
        // The scan folder is the home folder plus "/VLMK20/", with its trailing slash.
        QCOMPARE(Global::scan.gScanFolder, QDir::homePath() + "/VLMK20/");
        QCOMPARE(Global::defaults.gCutOff, 18);
        QCOMPARE(w->windowTitle(), QString("The Velsmark ZiviRez"));
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QVERIFY(env.ui->pointerLog.contains(Ui::Pointer::Arrow));
        // The label and buttons wait for the first layout.
        QVERIFY(w->button(0)->isHidden());
        QVERIFY(w->findChild<QLabel*>("lblTM")->isHidden());
        // Showing the window gives it its first layout, which is when the hidden label and buttons
        // are placed and shown.
        Navigator::instance().showModeless("frmReports");
        QVERIFY(!w->button(0)->isHidden());
        QVERIFY(!w->findChild<QLabel*>("lblTM")->isHidden());
        QVERIFY(w->findChild<QLabel*>("lblTM")->text().startsWith("MBTI, Myers-Briggs, and Myers- Briggs Type Indicator"));
    }

    // Window and screen sizes are in pixels. The expected points are the top-left corners of each
    // part. The buttons follow a fixed grid: in the 1280x800 row the last button is at
    // 460+2*110=680 and 364+68=432. The background's size follows the screen, not the window, as
    // the third row shows with a 678x549 window and a 1920x1013 background.
    void layout_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("panel");
        QTest::addColumn<QPoint>("logo");
        QTest::addColumn<QPoint>("label");
        QTest::addColumn<QPoint>("firstButton");
        QTest::addColumn<QPoint>("lastButton");
        QTest::addColumn<QSize>("back");
        // Window sizes in pixels; expected places worked out by hand.
        QTest::newRow("1280x800") << QSize(1280, 800) << QSize(1280, 800) << QPoint(418, 224) << QPoint(515, 243)
                                  << QPoint(420, 689) << QPoint(460, 364) << QPoint(680, 432) << QSize(1280, 750);
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(1024, 768) << QPoint(294, 209) << QPoint(391, 228)
                                  << QPoint(292, 659) << QPoint(336, 349) << QPoint(556, 417) << QSize(1024, 720);
        QTest::newRow("small window on a large screen")
            << QSize(678, 549) << QSize(1920, 1080) << QPoint(127, 106) << QPoint(224, 125) << QPoint(119, 454)
            << QPoint(169, 246) << QPoint(389, 314) << QSize(1920, 1013);
    }
    // computeMainLayout is called directly, with no window. The picture sizes given are the pixel
    // sizes of the delivered panel, logo, label and button pictures.
    void layout()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, screen);
        QFETCH(QPoint, panel);
        QFETCH(QPoint, logo);
        QFETCH(QPoint, label);
        QFETCH(QPoint, firstButton);
        QFETCH(QPoint, lastButton);
        QFETCH(QSize, back);
        MainLayoutInput in;
        // The layout works in twips, at 15 per pixel, so a 1280-pixel width goes in as 19200.
        in.windowTwips = window * 15;
        in.screenTwips = screen * 15;
        in.panel = QSize(403, 302);
        in.logo = QSize(208, 54);
        in.label = QSize(441, 41);
        in.button = QSize(95, 56);
        const MainLayoutResult r = computeMainLayout(in);
        QCOMPARE(r.panel, panel);
        QCOMPARE(r.logo, logo);
        QCOMPARE(r.label, label);
        QCOMPARE(r.buttons[0], firstButton);
        QCOMPARE(r.buttons[5], lastButton);
        QCOMPARE(r.back, back);
        // Two rows of three, 15 pixels apart, the second 68 pixels lower.
        for (int row = 0; row < 2; ++row)
            for (int col = 1; col < 3; ++col)
                QCOMPARE(r.buttons[row * 3 + col].x() - r.buttons[row * 3 + col - 1].x(), 110);
        // The second row's 68-pixel step is the 56-pixel button height plus a 12-pixel gap. In the
        // same way, the 110-pixel column step is the 95-pixel width plus the 15-pixel gap.
        QCOMPARE(r.buttons[3].y() - r.buttons[0].y(), 68);
    }

    // Maps each of the six buttons, by index, to the window its click must request modally.
    void pictureButtons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("window");
        QTest::newRow("data entry") << 0 << "frmChooseGroup";
        QTest::newRow("workshop") << 1 << "frmWorkshop";
        QTest::newRow("reports") << 2 << "frmMultipleChooser";
        QTest::newRow("intro handouts") << 3 << "frmPowerPoint";
        QTest::newRow("other handouts") << 4 << "frmHandoutChooser";
        QTest::newRow("trainer tips") << 5 << "frmTipChooser";
    }
    // Pressing a button shows its pressed picture, releasing it shows the released one again, and
    // a release inside the button requests one window. Requests are cleared after showModeless, so
    // only the click's request is compared.
    void pictureButtons()
    {
        QFETCH(int, index);
        QFETCH(QString, window);
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        Navigator::instance().clearRequests();
        Navigator::instance().setRecordOnly(true);
        // A non-zero batch kind lets the test see which buttons reset it. Only index 5 sets it
        // back to 0.
        Global::request.gBatchKind = 2;
        PictureBox* b = w->button(index);
        // Looks up the button's row in frmReports::pictureButtons, which holds the released and
        // pressed file names and the caption, the same data the window builds the button from.
        const auto& names = frmReports::pictureButtons()[size_t(index)];
        QVERIFY(b->picturePath().endsWith(QString("/") + names.released));

        // Named for screen readers by the caption the picture shows.
        QCOMPARE(b->accessibleName(), QString::fromLatin1(names.caption));

        QTest::mousePress(b, Qt::LeftButton);
        QVERIFY(b->picturePath().endsWith(QString("/") + names.pressed));
        QVERIFY(!b->shownPicture().isNull());
        // Scaled once, to the size shown.
        QCOMPARE(b->shownPicture().size(), b->size());
        QTest::mouseRelease(b, Qt::LeftButton);
        QVERIFY(b->picturePath().endsWith(QString("/") + names.released));
        // Record-only mode is turned off before the checks. A failing QCOMPARE returns from the
        // slot at once, and this order keeps the flag from staying set for later tests.
        Navigator::instance().setRecordOnly(false);

        QCOMPARE(Navigator::instance().requests(), (QList<Navigator::Request>{{window, Navigator::Mode::Modal}}));
        // Only the trainer tips button puts the batch kind back first.
        QCOMPARE(Global::request.gBatchKind, index == 5 ? 0 : 2);
        // Only the last two pointer changes are compared: an hourglass while the window opens,
        // then back to the default.
        QCOMPARE(env.ui->pointerLog.mid(env.ui->pointerLog.size() - 2),
                 (QList<Ui::Pointer>{Ui::Pointer::Hourglass, Ui::Pointer::Default}));
    }

    // A release 20 pixels to the right of the button counts as outside it. The picture returns to
    // its released state and no window is requested.
    void releaseOutsideOpensNothing()
    {
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        Navigator::instance().clearRequests();
        PictureBox* b = w->button(0);
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(b->width() + 20, 5));
        QVERIFY(b->picturePath().endsWith("/bu dataentry.jpg"));
        QVERIFY(Navigator::instance().requests().isEmpty());
    }

    // With no picture files, loading fails, the path stays empty, and pressing and releasing the
    // button must still work.
    void missingPictureKeepsTheButton()
    {
        TestEnv env; // an empty program folder: no pictures at all
        frmReports* w = mainWindow();
        QTest::mousePress(w->button(1), Qt::LeftButton);
        // The release at (-5,-5) falls outside the button, so the click requests no window.
        QTest::mouseRelease(w->button(1), Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(w->button(1)->picturePath().isEmpty());
    }

    // Decoded once per program run: a picture whose file has gone since is
    // still shown.
    void picturesAreReadOnce()
    {
        // The first press decodes "bd reports.jpg". After the file is deleted, the second press
        // must show the copy already decoded at the button's size, without reading the file again.
        TestEnv env(true);
        frmReports* w = mainWindow();
        PictureBox* b = w->button(2);
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(QFile::remove(env.programFolder() + "/bd reports.jpg"));
        QTest::mousePress(b, Qt::LeftButton);
        QVERIFY(b->picturePath().endsWith("/bd reports.jpg"));
        QCOMPARE(b->shownPicture().size(), b->size());
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-5, -5));
    }

    // Pictures decoded ahead on other threads are shown as if loaded on the
    // spot; a file that exists but is no picture leaves the one before.
    void picturesReadAhead()
    {
        // Reading ahead starts before the window is made, so the window takes its pictures from
        // the decoded results rather than the files.
        TestEnv env(true);
        frmReports::readPicturesAhead();
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        auto* back = w->findChild<PictureBox*>("picBack");
        QVERIFY(back);
        QVERIFY(back->picturePath().endsWith("/background.jpg"));
        QCOMPARE(back->shownPicture().size(), back->size());
        QVERIFY(w->button(4)->picturePath().endsWith("/bu otherhand.jpg"));
        QCOMPARE(w->button(4)->shownPicture().size(), w->button(4)->size());

        const QString notAPicture = env.path("broken.jpg");
        QFile f(notAPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        // A file that is no picture is handed to the read-ahead first. The later loadPicture of it
        // must then fail through that result, and the box keeps the logo it showed before.
        PictureBox::readAhead({{notAPicture, {}}});
        PictureBox box("box");
        box.resize(20, 20);
        QVERIFY(box.loadPicture(env.programFolder() + "/logo.png"));
        box.loadPicture(notAPicture);
        QVERIFY(box.picturePath().endsWith("/logo.png"));
        QVERIFY(!box.shownPicture().isNull());
    }

    // The pictures read ahead are kept for the next start, which draws the
    // window from them exactly as the first did from the files.
    void keptPicturesLookTheSame()
    {
        TestEnv env(true);
        // Each call builds, draws and then unloads the window. This lets the second call start
        // from nothing but the kept pictures, without reusing the first window.
        const auto shown = [] {
            frmReports::readPicturesAhead();
            Navigator::instance().showModeless("frmReports");
            const QImage image = mainWindow()->grab().toImage();
            Navigator::instance().unloadAll();
            return image;
        };
        const QImage decoded = shown();
        // Pictures are kept from pool threads, so the file count below only holds once every one
        // of those threads has finished.
        QThreadPool::globalInstance()->waitForDone(); // kept once the window has them
        // The background, the panel, the logo and the six buttons.
        QCOMPARE(QDir(PictureCache::folder()).entryList(QDir::Files).size(), 9);
        // The second start draws from the kept pictures. QImage equality compares every pixel
        // against the first start's grab.
        QCOMPARE(shown(), decoded);
    }

    // The ways out of the main window: Escape keeps it; the close box
    // unloads it without Exit's beeps and ends the program; Enter does
    // nothing.
    void waysOut_data()
    {
        // "quits" counts emissions of the Navigator's lastWindowGone signal. Exit ends the program
        // by its own route, so it expects 0 even though it unloads the window.
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("quits");
        QTest::newRow("Escape") << "escape" << true << 0;
        QTest::newRow("Enter") << "enter" << true << 0;
        QTest::newRow("close box") << "close" << false << 1;
        QTest::newRow("Exit") << "exit" << false << 0; // Exit quits by itself
    }
    void waysOut()
    {
        QFETCH(QString, way);
        QFETCH(bool, open);
        QFETCH(int, quits);
        TestEnv env;
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        // Sound is on, so Exit's three beeps can be told apart from the close box's none.
        Global::defaults.gSoundOn = 1;
        QSignalSpy gone(&Navigator::instance(), &Navigator::lastWindowGone);
        if (way == "escape")
            QTest::keyClick(w, Qt::Key_Escape);
        else if (way == "enter")
            QTest::keyClick(w, Qt::Key_Return);
        else if (way == "close")
            w->close();
        else
            w->mnuExit_Click();
        QCOMPARE(Navigator::instance().isLoaded("frmReports"), open);
        QCOMPARE(gone.count(), quits);
        QCOMPARE(env.ui->beeps, way == "exit" ? 3 : 0);
    }

    // Only a SoundOn value of 1 gives the three beeps; 2 counts as off, just like 0.
    void exitBeeps_data()
    {
        QTest::addColumn<int>("soundOn");
        QTest::addColumn<int>("beeps");
        QTest::newRow("sound on") << 1 << 3;
        QTest::newRow("sound off") << 0 << 0;
        QTest::newRow("other value") << 2 << 0;
    }
    // Exit is called without the window ever being shown, and it must still unload the window.
    void exitBeeps()
    {
        QFETCH(int, soundOn);
        QFETCH(int, beeps);
        TestEnv env;
        frmReports* w = mainWindow();
        Global::defaults.gSoundOn = soundOn;
        w->mnuExit_Click();
        QCOMPARE(env.ui->beeps, beeps);
        QVERIFY(!Navigator::instance().isLoaded("frmReports"));
    }

    // File > Printer Setup... proposes a file in the data folder, as every
    // print window does.
    void printerSetup()
    {
        TestEnv env;
        frmReports* w = mainWindow();
        // The data path is set without a trailing slash, and the fake Ui must receive exactly that
        // folder.
        Global::defaults.gDataPath = env.path("data");
        w->mnuPrint_Click();
        QCOMPARE(env.ui->printerSetups, 1);
        QCOMPARE(env.ui->printerSetupFolder, env.path("data"));
        QVERIFY(env.ui->boxes.isEmpty());
    }

    // The real Printer Setup chooses a printer and prints nothing: its
    // button says "OK", not "Print". A printer without a file is proposed
    // one in the folder given.
    void printerSetupButtonSaysOK()
    {
        // Ui::install(nullptr) puts Qt's own dialogs in place and returns the fake, which is put
        // back after the dialog closes. printerSetup blocks in the modal dialog, so the zero-delay
        // timer only runs once that dialog's event loop is running.
        TestEnv env;
        auto fake = Ui::install(nullptr); // Qt's own dialogs
        QString title, proposed;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            // If no modal dialog is up when the timer fires, nothing is recorded, and the empty
            // title fails the comparison below.
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            title = dlg->windowTitle();
            if (auto* box = dlg->findChild<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons())
                    buttons << b->text();
            if (auto* file = dlg->findChild<QLineEdit*>("filename"))
                proposed = file->text();
            // Rejecting the dialog makes printerSetup return false, which is checked once it
            // returns.
            dlg->reject();
        });
        const bool accepted = Ui::printerSetup(env.path("data"));
        Ui::install(std::move(fake));
        QVERIFY(!accepted);
        QCOMPARE(title, QString("Printer Setup"));
        // A printer with no file is proposed "print.pdf" inside the folder passed in.
        QCOMPARE(proposed, env.path("data/print.pdf"));
        // Qt's button text carries the mnemonic, hence "&Print". On failure, the message lists the
        // buttons found, joined by "|".
        QVERIFY2(buttons.contains("OK") && !buttons.contains("&Print"), qPrintable(buttons.join('|')));
    }

    // The open result is stored as an int column and cast back in manual. A missing Word
    // application reports "Error: No Word", and any other failure reports "Unexpected error".
    void manual_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("opened") << false << int(Desktop::OpenResult::Opened) << "";
        QTest::newRow("no application") << false << int(Desktop::OpenResult::NoApplication) << "Error: No Word";
        QTest::newRow("file missing") << false << int(Desktop::OpenResult::FileMissing) << "Unexpected error";
        QTest::newRow("viewer") << true << int(Desktop::OpenResult::Opened) << "";
        QTest::newRow("viewer missing") << true << int(Desktop::OpenResult::FileMissing) << "Unexpected error";
    }
    // With the viewer on, the manual is passed to wordview.exe in the viewer folder. Otherwise it
    // is opened as a document. Either way the same result decides the message box.
    void manual()
    {
        QFETCH(bool, viewer);
        QFETCH(int, result);
        QFETCH(QString, message);
        TestEnv env(true);
        frmReports* w = mainWindow();
        Global::defaults.gUseWordViewer = viewer;
        Global::defaults.gWViewLocation = env.path("WordView/");
        // Both results are set, so whichever route the settings choose sees the row's outcome.
        env.desktop->documentResult = env.desktop->programResult = Desktop::OpenResult(result);
        w->mnuManual_Click();
        const QString manual = env.programFolder() + "/manual.doc";
        if (viewer) {
            QCOMPARE(env.desktop->started.size(), 1);
            QCOMPARE(env.desktop->started[0].first, env.path("WordView/wordview.exe"));
            QCOMPARE(env.desktop->started[0].second, QStringList{manual});
        } else {
            QCOMPARE(env.desktop->opened, QStringList{manual});
        }
        if (message.isEmpty()) {
            QVERIFY(env.ui->boxes.isEmpty());
        } else {
            QCOMPARE(env.ui->boxes.size(), 1);
            QCOMPARE(env.ui->boxes[0].text, message);
            QCOMPARE(env.ui->boxes[0].title, QString("The Velsmark ZiviRez"));
            QCOMPARE(env.ui->boxes[0].buttons, Ui::Buttons::Ok);
        }
        QVERIFY(QFile::exists(manual)); // the manual ships in the program folder
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
