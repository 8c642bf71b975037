// The slide chooser and its two runs: the presentation viewer started once
// per slide file, and our own presentation over the PDF master, shown full
// screen or printed.
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/SettingsStore.h"
#include "shared/Global.h"
#include "slides/SlideCatalogue.h"
#include "slides/SlideWindows.h"
#include "slides/frmIntroHandoutsHelp.h"
#include "slides/frmPowerPoint.h"
#include "slides/frmSlideShow.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

using Style = SlideCatalogue::Style;

// Page k of a test master is filled with its own colour.
QColor pageColour(int k)
{
    // Hues step by 18 degrees at full saturation and value, so pages 1 to 19 each get a distinct
    // colour, from hue 18 to 342.
    return QColor::fromHsv((k * 18) % 360, 255, 255);
}

bool sameColour(const QColor& a, const QColor& b)
{
    // Each channel may differ by up to 11, room for the smoothing a rendered page brings.
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

QString handouts(const QString& name)
{
    // Slide files and masters live under the handouts folder of the program folder.
    return QDir(Paths::programFolder()).filePath(QStringLiteral("handouts/") + name);
}

// A master of `pages` wide pages (16:9), each filled with its colour; or,
// `textOnly`, pages that paint no background of their own: black text on a
// transparent page, as most exported decks are.
void writeMaster(Style style, int pages, bool textOnly = false)
{
    const QString path = handouts(SlideCatalogue::masterFileName(style));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter w(path);
    // 254 by 142.875 mm is 10 by 5.625 inches, a 16:9 page; at resolution 72 the painter works in
    // points, about 720 by 405 units per page.
    w.setPageSize(QPageSize(QSizeF(254, 142.875), QPageSize::Millimeter));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    QFont font = p.font();
    font.setPointSize(48);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    // Pages are numbered from 1 like the chooser rows; the print test shows page k of the master
    // is the slide of row k.
    for (int k = 1; k <= pages; ++k) {
        if (k > 1)
            w.newPage();
        // The text-only page paints "Slide k" into its top third and leaves everything else
        // transparent.
        if (textOnly)
            p.drawText(QRect(40, 30, w.width() - 80, w.height() / 3), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("Slide %1").arg(k));
        else
            p.fillRect(QRect(QPoint(0, 0), QSize(w.width(), w.height())), pageColour(k));
    }
}

// How much of `area` of `image` is white, and how many of its pixels are
// dark.
struct Shares {
    double white = 0;
    int dark = 0;
};
// White is any pixel with all three channels above 240, dark one with lightness under 80, and
// pixels in between count as neither; the white share is taken over the whole area, the dark
// figure is a plain count.
Shares sharesOf(const QImage& image, const QRect& area)
{
    Shares s;
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240)
                ++white;
            else if (c.lightness() < 80)
                ++s.dark;
        }
    s.white = double(white) / (area.width() * area.height());
    return s;
}

// A failed open records a failure and returns from the helper without writing; the calling test
// goes on.
void writeFile(const QString& path, const QByteArray& data = "slide")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A stand-in for the viewer program: an executable file named soffice.
QString makeViewer(const TestEnv& env)
{
    // viewerMissing shows a file named soffice without the execute bit is refused as a viewer, so
    // this one gets the owner's execute permission.
    const QString path = env.path("viewer/soffice");
    writeFile(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

QByteArray listFile()
{
    QFile f(QDir(Paths::programFolder()).filePath("PowerPoint.lst"));
    if (!f.open(QIODevice::ReadOnly))
        return "<none>";
    return f.readAll();
}

QColor centreOf(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestSlideChooser : public QObject {
    Q_OBJECT

    frmPowerPoint* open()
    {
        // Shows the chooser modally and returns the loaded instance, null if it did not stay
        // loaded.
        Navigator::instance().showModal("frmPowerPoint");
        return qobject_cast<frmPowerPoint*>(Navigator::instance().loaded("frmPowerPoint"));
    }
    // Whatever chooser is loaded now, null once it has closed; tests use it to see whether OK or a
    // way out unloaded the window.
    static frmPowerPoint* chooser()
    {
        return qobject_cast<frmPowerPoint*>(Navigator::instance().loaded("frmPowerPoint"));
    }
    static frmSlideShow* show()
    {
        return qobject_cast<frmSlideShow*>(Navigator::instance().loaded("frmSlideShow"));
    }
    static QStringList boxTexts(frmPowerPoint* w)
    {
        // Texts of the 19 order boxes; the arrays are indexed from 1, so index 0 is never read.
        QStringList t;
        for (int k = 1; k <= 19; ++k)
            t << w->silgEdit1[static_cast<size_t>(k)]->text();
        return t;
    }
    static QList<int> tickedBoxes(frmPowerPoint* w)
    {
        QList<int> t;
        for (int k = 1; k <= 19; ++k)
            if (w->chk[static_cast<size_t>(k)]->isChecked())
                t << k;
        return t;
    }
    // The untouched state of the boxes: each row shows its own number.
    static QStringList oneToNineteen()
    {
        QStringList t;
        for (int k = 1; k <= 19; ++k)
            t << QString::number(k);
        return t;
    }
    // Clicks the select buttons in the order given; selected rows are numbered 1, 2, 3 in click
    // order, and clicking a row again deselects it, as nothingChosen does with row 3.
    static void select(frmPowerPoint* w, std::initializer_list<int> rows)
    {
        for (int k : rows)
            w->cmdSelect[static_cast<size_t>(k)]->click();
    }

private slots:
    void initTestCase()
    {
        SlideWindows::install();
    }

    // --- the chooser ---

    void preselection_data()
    {
        // slot is the index set in gIntroSlides and row the chooser row expected ticked; the two
        // numberings agree only for the quotation.
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("row");
        QTest::newRow("Good E/I Words") << 7 << 13;
        QTest::newRow("E/I explanation") << 11 << 12;
        QTest::newRow("Four Dichotomies Template") << 15 << 7;
        QTest::newRow("quotation") << 2 << 2;
    }
    void preselection()
    {
        QFETCH(int, slot);
        QFETCH(int, row);
        TestEnv env;
        // Viewer location, started flag, counter and one slot are planted so opening can be seen
        // to show the location and clear the rest.
        Global::defaults.gPPViewLocation = "/opt/viewer/";
        Global::slideShow.gSlideOrderStarted = true;
        Global::answers.gCurrentItem = 7;
        Global::slides.gIntroSlides[static_cast<size_t>(slot)][0] = "1";
        frmPowerPoint* w = open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Introductory Overheads/Handouts"));
        // Only the planted slot's row is ticked, yet every box still shows its own number, so a
        // preselection does not start the numbering.
        QCOMPARE(tickedBoxes(w), QList<int>{row});
        QCOMPARE(boxTexts(w), oneToNineteen());
        QVERIFY(w->silgEdit1[1]->isReadOnly());
        QVERIFY(w->optBW->isChecked());
        QVERIFY(w->optPreview->isChecked());
        QCOMPARE(w->txtPPViewLocation->text(), QString("/opt/viewer/"));
        QCOMPARE(w->chk[2]->text(), QString("&Quote from Jung"));
        QCOMPARE(w->cmdSelect[1]->toolTip(), QString("Click to select/deselect this item."));
        QVERIFY(!Global::slideShow.gSlideOrderStarted);
        QCOMPARE(Global::answers.gCurrentItem, 0);
        // Opening empties column 0 of every slot, 0 to 20, so a later opening ticks nothing from
        // this one.
        for (int k = 0; k <= 20; ++k)
            QVERIFY(Global::slides.gIntroSlides[static_cast<size_t>(k)][0].isEmpty());
    }

    void secondOpeningIsClean()
    {
        TestEnv env;
        Global::slides.gIntroSlides[7][0] = "1";
        frmPowerPoint* w = open();
        // Two selections raise the counter to 2 and mark the order as started.
        select(w, {5, 2});
        QCOMPARE(Global::answers.gCurrentItem, 2);
        QVERIFY(Global::slideShow.gSlideOrderStarted);
        w->CancelButton->click();
        QVERIFY(!chooser());
        // Cancel leaves the counter as it was; the next opening starts over.
        QCOMPARE(Global::answers.gCurrentItem, 2);
        // The reopened window shows no ticks, and the counter and started flag are back at rest.
        w = open();
        QVERIFY(tickedBoxes(w).isEmpty());
        QCOMPARE(boxTexts(w), oneToNineteen());
        QVERIFY(!Global::slideShow.gSlideOrderStarted);
        QCOMPARE(Global::answers.gCurrentItem, 0);
        // Selecting row 4 first gives it 1 and drops every untouched box, row 1 included, to 0.
        select(w, {4});
        QCOMPARE(w->silgEdit1[4]->text(), QString("1"));
        QCOMPARE(w->silgEdit1[1]->text(), QString("0"));
    }

    void selectAndResetInTheWindow()
    {
        TestEnv env;
        Global::slides.gIntroSlides[1][0] = "1";
        frmPowerPoint* w = open();
        // Rows 5, 2 and 9 get 1, 2 and 3 in click order; every other box shows 0.
        select(w, {5, 2, 9});
        QStringList want(19, "0");
        want[4] = "1";
        want[1] = "2";
        want[8] = "3";
        QCOMPARE(boxTexts(w), want);
        QCOMPARE(tickedBoxes(w), (QList<int>{1, 2, 5, 9})); // the preselected row keeps its tick at 0
        QCOMPARE(Global::answers.gCurrentItem, 3);

        w->SSCommand1->click(); // Reset All
        // Reset All restores the opening state: own numbers, no ticks, editable boxes, nothing
        // started and a zero counter.
        QCOMPARE(boxTexts(w), oneToNineteen());
        QVERIFY(tickedBoxes(w).isEmpty());
        QVERIFY(!w->silgEdit1[3]->isReadOnly());
        QVERIFY(!Global::slideShow.gSlideOrderStarted);
        QCOMPARE(Global::answers.gCurrentItem, 0);

        // Typed numbers; an emptied box counts as 0 and shows it when left.
        QLineEdit* box = w->silgEdit1[6];
        // Negative numbers are taken as typed: -12 reads back as -12.
        box->selectAll();
        QTest::keyClicks(box, "-12");
        QCOMPARE(w->order().number(6), -12);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(w->order().number(6), 0);
        emit box->editingFinished();
        QCOMPARE(box->text(), QString("0"));
        // A letter is refused by the box, which keeps its 0.
        QTest::keyClicks(box, "x");
        QCOMPARE(box->text(), QString("0")); // only whole numbers go in
        box->selectAll();
        QTest::keyClicks(box, "3000000000"); // beyond 32 bits
        // 3000000000 lies past the int range, so it reads as 0 and the box shows 0 once left;
        // 2147483647, the largest int, is kept.
        QCOMPARE(w->order().number(6), 0);
        emit box->editingFinished();
        QCOMPARE(box->text(), QString("0"));
        box->selectAll();
        QTest::keyClicks(box, "2147483647");
        QCOMPARE(w->order().number(6), 2147483647);

        // A selection after typing starts the numbering: row 3 gets 1, and the typed row falls
        // back to 0 and becomes read-only.
        select(w, {3});
        QCOMPARE(w->silgEdit1[3]->text(), QString("1"));
        QCOMPARE(w->silgEdit1[6]->text(), QString("0"));
        QCOMPARE(w->order().number(6), 0);
        QVERIFY(w->silgEdit1[6]->isReadOnly());
    }

    void viewerLocationIsForThisRunOnly()
    {
        TestEnv env;
        // The stored setting and the run's value start equal, so any later difference shows which
        // one the box wrote.
        SettingsStore::write("PPViewLocation", "/usr/bin/");
        Global::defaults.gPPViewLocation = "/usr/bin/";
        frmPowerPoint* w = open();
        w->txtPPViewLocation->setText("/opt/lo");
        QCOMPARE(Global::defaults.gPPViewLocation, QString("/opt/lo")); // no "/" added
        w->CancelButton->click();
        // Cancel keeps the typed location for the rest of the run, while the stored setting still
        // holds the old one.
        QCOMPARE(Global::defaults.gPPViewLocation, QString("/opt/lo"));
        QCOMPARE(SettingsStore::read("PPViewLocation"), QString("/usr/bin/"));
    }

    // Every way out of the chooser: Cancel, Escape and the close box
    // change nothing; Enter is OK.
    void waysOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
        QTest::newRow("Enter") << "enter";
    }
    void waysOut()
    {
        QFETCH(QString, how);
        TestEnv env;
        // The viewer run is chosen with no viewer present, so Enter reaching OK shows the
        // not-found message and the window stays.
        Global::defaults.gUsePPViewer = true;
        // An old value in column 1 of slot 4 shows that the ways out other than Enter write
        // nothing.
        Global::slides.gIntroSlides[4][1] = "old";
        frmPowerPoint* w = open();
        select(w, {5});
        if (how == "cancel")
            w->CancelButton->click();
        else if (how == "escape")
            QTest::keyClick(w, Qt::Key_Escape);
        else if (how == "close")
            w->close();
        else
            QTest::keyClick(w->silgEdit1[5], Qt::Key_Return);
        QCOMPARE(chooser() == nullptr, how != "enter");
        if (how != "enter") {
            QCOMPARE(Global::slides.gIntroSlides[4][1], QString("old"));
            QVERIFY(env.ui->boxes.isEmpty());
        } else {
            // OK ran: the viewer is missing here, so the chooser stays.
            QCOMPARE(env.ui->boxes.size(), 1);
            QVERIFY(env.ui->boxes[0].text.startsWith("The presentation viewer was not found"));
        }
        // No way out starts anything, Enter included, since the viewer is missing.
        QVERIFY(env.desktop->started.isEmpty());
    }

    void nothingChosen_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::newRow("viewer") << true;
        QTest::newRow("presentation") << false;
    }
    void nothingChosen()
    {
        QFETCH(bool, viewer);
        TestEnv env;
        Global::defaults.gUsePPViewer = viewer;
        frmPowerPoint* w = open();
        // Row 3 selected twice ends deselected, so nothing is chosen when OK is pressed.
        select(w, {3, 3});
        w->OKButton->click();
        // The message has an OK button, no icon and an empty title; the chooser closes, nothing
        // starts, and slot 13's base name is filled all the same.
        QCOMPARE(env.ui->texts(), QStringList{"You must select at least one Introductory Handout"});
        QCOMPARE(env.ui->boxes[0].buttons, Ui::Buttons::Ok);
        QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::None);
        QVERIFY(env.ui->boxes[0].title.isEmpty()); // the application's title
        QVERIFY(!chooser());
        QVERIFY(env.desktop->started.isEmpty());
        QCOMPARE(Global::slides.gIntroSlides[13][2], QString("GoodEIWords"));
    }

    void help()
    {
        TestEnv env;
        frmPowerPoint* w = open();
        // The same chooser opens help three times, once per way out; each closes only the help
        // window and leaves the chooser visible.
        for (const QString how : {"ok", "escape", "close"}) {
            w->cmdHelp->click();
            auto* h = qobject_cast<frmIntroHandoutsHelp*>(Navigator::instance().loaded("frmIntroHandoutsHelp"));
            QVERIFY(h && h->isVisible());
            QCOMPARE(h->windowTitle(), QString("Intro Handouts Help"));
            QCOMPARE(h->lblHelp->text(),
                     QString("Click on the check boxes to the left of each title to select/deselect slides. They "
                             "will be shown in the order of the numbers in the boxes. To change the order click on "
                             "the arrow buttons in the order you want to view the slides."));
            if (how == "ok")
                h->OKButton->click();
            else if (how == "escape")
                QTest::keyClick(h, Qt::Key_Escape);
            else
                h->close();
            QVERIFY(!Navigator::instance().isLoaded("frmIntroHandoutsHelp"));
            QVERIFY(chooser() && chooser()->isVisible());
        }
    }

    // --- the viewer run ---

    void viewerRun_data()
    {
        // style is the option to check and folder the subfolder of handouts that option reads
        // slide files from.
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("style"); // the option on
        QTest::addColumn<QString>("folder");
        QTest::newRow("preview, black and white") << false << "optBW" << "BW";
        QTest::newRow("print, colour overheads") << true << "optColor" << "ColorOverheads";
        QTest::newRow("preview, colour handouts") << false << "optHandouts" << "ColorHandouts";
    }
    void viewerRun()
    {
        QFETCH(bool, print);
        QFETCH(QString, style);
        QFETCH(QString, folder);
        TestEnv env;
        const QString viewer = makeViewer(env);
        Global::defaults.gUsePPViewer = true;
        // The slides' files in the three forms the viewer opens.
        const QString f9 = handouts(folder + "/GoodSNWords.ppt");
        const QString f2 = handouts(folder + "/quotefromjung.PDF");
        const QString f5 = handouts(folder + "/OrganizationalBenefitsoftheMBTI.odp");
        // Rows 9, 2 and 5 have files in three forms whose names and extensions differ in letter
        // case from the slide's base name and from the extension list, and each is still found and
        // started.
        for (const QString& f : {f9, f2, f5})
            writeFile(f);
        writeFile(handouts(folder + "/GoodSNWords.pptx")); // .ppt comes first

        frmPowerPoint* w = open();
        w->txtPPViewLocation->setText(QFileInfo(viewer).absolutePath()); // no closing "/"
        w->findChild<QRadioButton*>(style)->setChecked(true);
        (print ? w->optPrint : w->optPreview)->setChecked(true);
        // Rows 5, 2 and 9 are numbered 1, 2 and 3.
        select(w, {5, 2, 9});
        w->OKButton->click();

        // Printing passes -p to the viewer and prefixes the recorded path with " /p "; preview
        // passes --show and no prefix.
        const QString sw = print ? "-p" : "--show";
        const QString prefix = (print ? " /p " : "") + QString("handouts/%1/").arg(folder);
        QCOMPARE(Global::slideShow.gSlideShowPath, prefix);
        // The highest number first, so the slide numbered 1 ends on top.
        QCOMPARE(env.desktop->started.size(), 1);
        QCOMPARE(env.desktop->started[0].first, viewer);
        QCOMPARE(env.desktop->started[0].second, (QStringList{sw, f9}));
        // The list file gets each started file, quoted and relative to the program folder, one per
        // line with CRLF endings.
        QCOMPARE(listFile(), ("\"" + prefix + "GoodSNWords.ppt\"\r\n").toUtf8());
        // The chooser waits, disabled, and its ways out wait too.
        QVERIFY(w->running());
        QVERIFY(w->tmrLaunch->isActive());
        QCOMPARE(w->tmrLaunch->interval(), 250);
        QVERIFY(!w->isEnabled());
        // Close and Escape are ignored while the run goes on: the same chooser stays loaded and
        // visible.
        w->close();
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(chooser(), w);
        QVERIFY(w->isVisible());

        // The timer slot is called directly to step the run without waiting 250 ms; each tick
        // starts the next file and adds it to the list.
        w->tmrLaunch_Timer();
        QCOMPARE(env.desktop->started.size(), 2);
        QCOMPARE(env.desktop->started[1].second, (QStringList{sw, f2}));
        w->tmrLaunch_Timer();
        QCOMPARE(env.desktop->started[2].second, (QStringList{sw, f5}));
        QCOMPARE(listFile(), ("\"" + prefix + "GoodSNWords.ppt\"\r\n\"" + prefix + "quotefromjung.PDF\"\r\n\"" +
                              prefix + "OrganizationalBenefitsoftheMBTI.odp\"\r\n")
                                 .toUtf8());
        QVERIFY(chooser());
        // The tick after the last file closes the chooser and leaves the list with a single empty
        // line.
        w->tmrLaunch_Timer();
        QVERIFY(!chooser());
        QCOMPARE(env.desktop->started.size(), 3);
        QCOMPARE(listFile(), QByteArray("\r\n"));
        QVERIFY(env.ui->boxes.isEmpty());
        // After the run column 1 of every row is empty, slot 2 keeps its base name, and the
        // started flag and counter 3 stay as the chooser left them.
        for (int k = 1; k <= 19; ++k)
            QVERIFY(Global::slides.gIntroSlides[static_cast<size_t>(k)][1].isEmpty());
        QCOMPARE(Global::slides.gIntroSlides[2][2], QString("QuotefromJung"));
        QVERIFY(Global::slideShow.gSlideOrderStarted); // as the chooser left it
        QCOMPARE(Global::answers.gCurrentItem, 3);
    }

    // Every ticked row is started, numbered 0 or out of range too; equal
    // numbers by row, the higher row started first.
    void viewerStartsEveryTickedRow()
    {
        TestEnv env;
        // The location ends in a slash here, unlike viewerRun, and both forms find the viewer.
        Global::defaults.gPPViewLocation = QFileInfo(makeViewer(env)).absolutePath() + "/";
        Global::defaults.gUsePPViewer = true;
        // Files exist only for rows 1, 3, 4, 6 and 8, the rows ticked below.
        for (int k : {1, 3, 4, 6, 8})
            writeFile(handouts("BW/" + SlideCatalogue::baseName(k) + ".ppt"));
        frmPowerPoint* w = open();
        // Reset All first, so the boxes are editable and no row is ticked before the typing.
        w->SSCommand1->click();
        // Numbers 25 (beyond the 19 rows), 0, a tie at 2 and -3. Highest first gives row 3, then
        // the tie with row 6 before row 4, then row 1 and row 8: the five base names expected
        // below, in that order.
        const QMap<int, QString> typed = {{1, "0"}, {3, "25"}, {4, "2"}, {6, "2"}, {8, "-3"}};
        for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
            w->silgEdit1[static_cast<size_t>(it.key())]->clear();
            QTest::keyClicks(w->silgEdit1[static_cast<size_t>(it.key())], it.value());
            w->chk[static_cast<size_t>(it.key())]->setChecked(true);
        }
        w->OKButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(!chooser(), 10000); // the timer paces the starts
        QStringList order;
        // The started file is the second argument, after the switch; its base name tells which row
        // was started.
        for (const auto& s : std::as_const(env.desktop->started))
            order << QFileInfo(s.second.value(1)).completeBaseName();
        QCOMPARE(order, (QStringList{"WhatistheMBTI", "FunctionsofthePersonality", "IndividualBenefitsoftheMBTI",
                                     "CastofCharacters", "PerceivingFunction"}));
        QCOMPARE(listFile(), QByteArray("\r\n"));
    }

    void viewerMissingSlideAndFailedStart()
    {
        TestEnv env;
        Global::defaults.gPPViewLocation = QFileInfo(makeViewer(env)).absolutePath() + "/";
        Global::defaults.gUsePPViewer = true;
        // Only rows 9 and 5 have files; the quotation, row 2, has none.
        writeFile(handouts("BW/GoodSNWords.ppt"));
        writeFile(handouts("BW/OrganizationalBenefitsoftheMBTI.ppt"));
        frmPowerPoint* w = open();
        select(w, {5, 2, 9});
        // The first start, row 9 with the highest number, fails but is still recorded as started.
        env.desktop->programResult = Desktop::OpenResult::StartFailed;
        w->OKButton->click();
        QCOMPARE(env.desktop->started.size(), 1);
        env.desktop->programResult = Desktop::OpenResult::Opened;
        // One tick skips row 2, which has no file, and starts row 5 in the same step.
        w->tmrLaunch_Timer();
        QCOMPARE(env.desktop->started.size(), 2); // the quotation slide has no file
        QVERIFY(env.ui->boxes.isEmpty());
        w->tmrLaunch_Timer();
        // The closing tick shows one summary: the missing base name with the four extensions
        // tried, then the viewer with the file it could not start.
        QVERIFY(!chooser());
        QCOMPARE(env.ui->boxes.size(), 1);
        QCOMPARE(env.ui->boxes[0].text,
                 QString("These slide files were not found:\n%1 (.ppt, .pptx, .odp, .pdf)\n\n"
                         "The presentation viewer %2 could not be started for:\n%3")
                     .arg(handouts("BW/QuotefromJung"), env.desktop->started[0].first, handouts("BW/GoodSNWords.ppt")));
        QCOMPARE(listFile(), QByteArray("\r\n"));
    }

    void viewerMissing()
    {
        TestEnv env;
        Global::defaults.gUsePPViewer = true;
        Global::defaults.gPPViewLocation = env.path("nowhere/");
        writeFile(handouts("BW/GoodSNWords.ppt"));
        writeFile(env.path("nowhere/soffice")); // there, but not a program
        frmPowerPoint* w = open();
        select(w, {9});
        w->OKButton->click();
        // A file that is not executable counts as no viewer; the message gives the full path
        // looked at, with a critical icon.
        QCOMPARE(env.ui->texts(),
                 QStringList{QString("The presentation viewer was not found: %1\n\nInstall LibreOffice Impress "
                                     "(Debian package libreoffice-impress), or type the folder that holds soffice "
                                     "into \"Viewer Location:\".")
                                 .arg(env.path("nowhere/soffice"))});
        QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::Critical);
        QVERIFY(env.desktop->started.isEmpty());
        // The chooser stays with its choices.
        QCOMPARE(chooser(), w);
        QVERIFY(w->isEnabled());
        QCOMPARE(tickedBoxes(w), QList<int>{9});
        QCOMPARE(w->silgEdit1[9]->text(), QString("1"));
        // Column 1 of the chosen row stays empty, since the run never began.
        QVERIFY(Global::slides.gIntroSlides[9][1].isEmpty());
    }

    // --- our own presentation over the PDF master ---

    void printsChosenPagesInOrder()
    {
        TestEnv env;
        writeMaster(Style::ColorHandouts, 19);
        const QString out = env.path("printed.pdf");
        // Printing goes to a PDF file through the shared system printer, set to portrait so a
        // check below can show that the landscape slides leave its orientation alone.
        QPrinter& printer = Printing::systemPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        printer.setPageOrientation(QPageLayout::Portrait);
        frmPowerPoint* w = open();
        w->optHandouts->setChecked(true);
        w->optPrint->setChecked(true);
        select(w, {5, 2, 9});
        w->OKButton->click();
        QVERIFY(!chooser());
        QVERIFY(!show());
        // The end says where the slides went.
        QCOMPARE(env.ui->texts(), QStringList{Printing::writtenMessage(out, {SlideCatalogue::plainCaption(5),
                                                                             SlideCatalogue::plainCaption(2),
                                                                             SlideCatalogue::plainCaption(9)})});
        // The show path names the master; the order state is back at rest, column 3 holds each
        // row's number as text (row 9 gets 3, unchosen row 1 gets 0) and column 1 of row 5 holds
        // 1.
        QCOMPARE(Global::slideShow.gSlideShowPath, QString("AllSlidesColorHandouts.pdf"));
        QVERIFY(!Global::slideShow.gSlideOrderStarted);
        QCOMPARE(Global::answers.gCurrentItem, 0);
        QCOMPARE(Global::slides.gIntroSlides[9][3], QString("3"));
        QCOMPARE(Global::slides.gIntroSlides[1][3], QString("0"));
        QCOMPARE(Global::slides.gIntroSlides[5][1], QString("1"));
        // The printer's own settings are as they were.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);

        // Three landscape pages in the chosen order; the colour at each page's centre tells which
        // master page was printed, so page i must show the colour of rows[i].
        QPdfDocument printed;
        QCOMPARE(printed.load(out), QPdfDocument::Error::None);
        QCOMPARE(printed.pageCount(), 3);
        const int rows[] = {5, 2, 9};
        for (int i = 0; i < 3; ++i) {
            const QSizeF size = printed.pagePointSize(i);
            QVERIFY(size.width() > size.height()); // landscape, like the slides
            const QColor c = centreOf(printed.render(i, QSize(120, 90)));
            QVERIFY2(sameColour(c, pageColour(rows[i])), qPrintable(QString("page %1: %2").arg(i).arg(c.name())));
        }
        // The system printer is shared by every test, so its output file is cleared before the
        // next one.
        printer.setOutputFileName({});
    }

    void slideWindow()
    {
        TestEnv env;
        writeMaster(Style::BlackWhite, 19);
        frmPowerPoint* w = open();
        select(w, {5, 2, 9});
        w->OKButton->click();
        QVERIFY(!chooser());
        frmSlideShow* s = show();
        QVERIFY(s && s->isVisible());
        // The slide window opens full screen, and the order state is already at rest.
        QVERIFY(s->windowState() & Qt::WindowFullScreen);
        QVERIFY(!Global::slideShow.gSlideOrderStarted);
        QCOMPARE(Global::answers.gCurrentItem, 0);
        auto shown = [s] { return centreOf(s->grab().toImage()); };
        auto corner = [s] { return s->grab().toImage().pixelColor(0, 0); };
        // Over rows 5, 2, 9: Right, left click, Space and PageDown move on, right click and Left
        // move back, and Left on the first slide stays, so two Lefts from row 2 end on row 5.
        QCOMPARE(s->currentRow(), 5);
        QVERIFY(sameColour(shown(), pageColour(5)));
        QTest::keyClick(s, Qt::Key_Right);
        QCOMPARE(s->currentRow(), 2);
        QVERIFY(sameColour(shown(), pageColour(2)));
        QTest::mouseClick(s, Qt::LeftButton);
        QCOMPARE(s->currentRow(), 9);
        QTest::mouseClick(s, Qt::RightButton);
        QCOMPARE(s->currentRow(), 2);
        QTest::keyClick(s, Qt::Key_Left);
        QTest::keyClick(s, Qt::Key_Left); // nothing before the first
        QCOMPARE(s->currentRow(), 5);
        QTest::keyClick(s, Qt::Key_Space);
        QTest::keyClick(s, Qt::Key_PageDown);
        QCOMPARE(s->currentRow(), 9);
        // The slide keeps the master's proportions (16:9) on black.
        const QImage image = s->grab().toImage();
        QVERIFY(qAbs(double(image.width()) / image.height() - 16.0 / 9.0) > 0.05); // a screen of other proportions
        // Since the screen is not 16:9, the slide is fitted inside it and the top-left pixel must
        // be the black around it.
        QCOMPARE(corner(), QColor(Qt::black));
        QVERIFY(env.ui->boxes.isEmpty());
    }

    // A page without a background of its own is white where it is empty
    // and dark where its text is, on screen as on paper; nothing paints the
    // paper black.
    void pageWithoutBackground_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("screen") << false;
        QTest::newRow("paper") << true;
    }
    void pageWithoutBackground()
    {
        QFETCH(bool, print);
        TestEnv env;
        // A single page carrying black text on a transparent background.
        writeMaster(Style::BlackWhite, 1, true);
        const QString out = env.path("printed.pdf");
        QPrinter& printer = Printing::systemPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        frmPowerPoint* w = open();
        (print ? w->optPrint : w->optPreview)->setChecked(true);
        select(w, {1});
        w->OKButton->click();
        // Printing ends with its written message; the screen shows none.
        QCOMPARE(env.ui->boxes.size(), print ? 1 : 0);
        QImage seen;
        QRect slide;
        if (print) {
            QPdfDocument printed;
            QCOMPARE(printed.load(out), QPdfDocument::Error::None);
            QCOMPARE(printed.pageCount(), 1);
            // The sheet as it comes out of the printer: what is not printed
            // on stays the white of the paper.
            const QImage page = printed.render(0, QSize(660, 510));
            seen = QImage(page.size(), QImage::Format_RGB32);
            seen.fill(Qt::white);
            // The page is drawn onto white, so its transparent parts count as paper.
            QPainter(&seen).drawImage(0, 0, page);
            slide = seen.rect();
        } else {
            QVERIFY(show());
            seen = show()->grab().toImage();
            // The slide is the largest 16:9 rectangle centred in the grab, shrunk by 2 pixels a
            // side to keep off its edge; a 1920 by 1200 grab gives 1920 by 1080 at y 60, checked
            // as 1916 by 1076 from (2, 62).
            const QSize s = QSizeF(16, 9).scaled(seen.size(), Qt::KeepAspectRatio).toSize();
            slide = QRect(QPoint((seen.width() - s.width()) / 2, (seen.height() - s.height()) / 2), s)
                        .adjusted(2, 2, -2, -2);
            QCOMPARE(seen.pixelColor(0, 0), QColor(Qt::black)); // the screen around the slide
        }
        const Shares shares = sharesOf(seen, slide);
        // Over 70 percent white, and dark pixels above one five-hundredth of the area, show the
        // page stayed light and its text dark.
        QVERIFY2(shares.white > 0.7, qPrintable(QString("white: %1").arg(shares.white)));
        QVERIFY2(shares.dark > slide.width() * slide.height() / 500, qPrintable(QString("dark: %1").arg(shares.dark)));
        printer.setOutputFileName({});
    }

    void slideWindowWaysOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("past the last") << "past";
        QTest::newRow("close") << "close";
    }
    void slideWindowWaysOut()
    {
        QFETCH(QString, how);
        TestEnv env;
        writeMaster(Style::BlackWhite, 19);
        frmPowerPoint* w = open();
        select(w, {5, 2});
        w->OKButton->click();
        frmSlideShow* s = show();
        QVERIFY(s);
        if (how == "escape") {
            QTest::keyClick(s, Qt::Key_Escape);
        } else if (how == "past") {
            // Return on the first of two slides moves to the second and the window stays; a click
            // past the last one closes it.
            QTest::keyClick(s, Qt::Key_Return);
            QVERIFY(show());
            QTest::mouseClick(s, Qt::LeftButton);
        } else {
            s->close();
        }
        // Every way out unloads the slide window without a message.
        QVERIFY(!show());
        QVERIFY(env.ui->boxes.isEmpty());
    }

    // A master that cannot be read: the chooser names it and stays.
    void masterProblems_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        // masterProblems replaces <master> with the expected master path and <dir> with the
        // cleaned handouts folder before comparing.
        QTest::newRow("missing") << "" << QByteArray() << "The master of the slides was not found: <master>";
        QTest::newRow("a presentation")
            << "AllSlidesBW.ppt" << QByteArray("ppt")
            << "The slides cannot be shown from <dir>/AllSlidesBW.ppt: the slides are shown from a PDF master. "
               "Export that presentation as PDF to <master>.";
        // The damaged master's lower-case name is found and named as it is on disk.
        QTest::newRow("damaged") << "allslidesbw.pdf" << QByteArray("%PDF-1.4 not really")
                                 << "The master of the slides cannot be read: <dir>/allslidesbw.pdf (it is not a PDF "
                                    "file, or it is damaged).";
    }
    void masterProblems()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        TestEnv env;
        QDir().mkpath(handouts(""));
        if (!file.isEmpty())
            writeFile(handouts(file), data);
        message.replace("<master>", handouts("AllSlidesBW.pdf"));
        message.replace("<dir>", QDir::cleanPath(handouts("")));
        frmPowerPoint* w = open();
        select(w, {5});
        // Preview and print give the same message, and the chooser stays with its tick for another
        // try.
        for (bool print : {false, true}) {
            env.ui->boxes.clear();
            (print ? w->optPrint : w->optPreview)->setChecked(true);
            w->OKButton->click();
            QCOMPARE(env.ui->texts(), QStringList{message});
            QCOMPARE(chooser(), w);
            QVERIFY(!show());
            QCOMPARE(tickedBoxes(w), QList<int>{5});
        }
    }

    void printerThatCannotStart()
    {
        TestEnv env;
        writeMaster(Style::BlackWhite, 19);
        QPrinter& printer = Printing::systemPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The output folder does not exist, so printing cannot start.
        printer.setOutputFileName(env.path("no such folder/printed.pdf"));
        frmPowerPoint* w = open();
        w->optPrint->setChecked(true);
        select(w, {5});
        w->OKButton->click();
        // The file, why, and how to go on, as on every road that prints.
        QCOMPARE(env.ui->texts(), QStringList{Printing::fileFaultMessage(env.path("no such folder/printed.pdf"),
                                                                         Printing::FileFault::FolderGone)});
        QCOMPARE(chooser(), w); // the choices stay for another try
        // This failure leaves the order state as the selections set it.
        QVERIFY(Global::slideShow.gSlideOrderStarted);
        // The next try prints.
        printer.setOutputFileName(env.path("printed.pdf"));
        w->OKButton->click();
        QVERIFY(!chooser());
        QVERIFY(QFile::exists(env.path("printed.pdf")));
        printer.setOutputFileName({});
    }

    // A master with fewer pages: what it has is shown or printed, then one
    // message names the rest.
    void shortMaster_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("preview") << false;
        QTest::newRow("print") << true;
    }
    void shortMaster()
    {
        QFETCH(bool, print);
        TestEnv env;
        // A master of four pages: of rows 5, 2 and 18 only row 2 is in it.
        writeMaster(Style::BlackWhite, 4);
        const QString out = env.path("printed.pdf");
        Printing::systemPrinter().setOutputFormat(QPrinter::PdfFormat);
        Printing::systemPrinter().setOutputFileName(out);
        frmPowerPoint* w = open();
        (print ? w->optPrint : w->optPreview)->setChecked(true);
        select(w, {5, 2, 18});
        w->OKButton->click();
        const QString message = QString("%1 has 4 page(s); these slides are not in it: slide 5 (Organizational "
                                        "Benefits), slide 18 (Temperament Pathways & Pitfalls).")
                                    .arg(handouts("AllSlidesBW.pdf"));
        QVERIFY(!chooser());
        if (print) {
            QPdfDocument printed;
            QCOMPARE(printed.load(out), QPdfDocument::Error::None);
            // Printing writes the one page there is.
            QCOMPARE(printed.pageCount(), 1);
        } else {
            QVERIFY(show());
            // Preview shows row 2 alone, and the message waits until the slide window closes.
            QCOMPARE(show()->currentRow(), 2);
            QVERIFY(env.ui->boxes.isEmpty());
            QTest::keyClick(show(), Qt::Key_Right);
            QVERIFY(!show());
        }
        // One message: where the slides went, and which are not there.
        const QString written = Printing::writtenMessage(out, {SlideCatalogue::plainCaption(2)});
        // Printing puts the written message and the missing list in one box, a blank line between;
        // preview shows the missing list alone. Either way the icon is an exclamation.
        QCOMPARE(env.ui->texts(), QStringList{print ? written + "\n\n" + message : message});
        QCOMPARE(env.ui->boxes[0].icon, Ui::Icon::Exclamation);
        Printing::systemPrinter().setOutputFileName({});
    }

    // Printing into the file the printer was set up with, which exists:
    // asked first; No prints nothing and keeps the file and the window,
    // Yes replaces it.
    void printIntoExistingFile_data()
    {
        QTest::addColumn<Ui::Answer>("answer");
        QTest::newRow("keep") << Ui::Answer::No;
        QTest::newRow("replace") << Ui::Answer::Yes;
    }
    void printIntoExistingFile()
    {
        QFETCH(Ui::Answer, answer);
        TestEnv env;
        writeMaster(Style::BlackWhite, 4);
        const QString out = env.path("printed.pdf");
        writeFile(out, "an earlier print");
        QPrinter& printer = Printing::systemPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        // The guard clears the output file name even when a comparison fails and the test returns
        // early.
        const auto putBack = qScopeGuard([&printer] { printer.setOutputFileName({}); });
        frmPowerPoint* w = open();
        w->optPrint->setChecked(true);
        select(w, {3});
        // The answer to the overwrite question is queued before OK.
        env.ui->answers << answer;
        w->OKButton->click();
        QCOMPARE(env.ui->boxes[0].text, Printing::writeOverQuestion(out));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // No keeps the earlier file, shows only the question and leaves the chooser open; Yes
        // writes a new PDF, ends with the written message and closes the chooser.
        if (answer == Ui::Answer::No) {
            QCOMPARE(f.readAll(), QByteArray("an earlier print"));
            QCOMPARE(env.ui->boxes.size(), 1);
            QCOMPARE(chooser(), w);
        } else {
            QVERIFY(f.readAll().startsWith("%PDF"));
            QCOMPARE(env.ui->texts().last(), Printing::writtenMessage(out, {SlideCatalogue::plainCaption(3)}));
            QVERIFY(!chooser());
        }
    }

    void noChosenPageInTheMaster()
    {
        TestEnv env;
        // A one-page master while row 7 is chosen: no chosen page exists, so neither a slide
        // window nor a print follows, only the missing-slides message, and the chooser closes.
        writeMaster(Style::BlackWhite, 1);
        frmPowerPoint* w = open();
        select(w, {7});
        w->OKButton->click();
        QVERIFY(!chooser());
        QVERIFY(!show());
        QCOMPARE(env.ui->boxes.size(), 1);
        QVERIFY(env.ui->boxes[0].text.endsWith("these slides are not in it: slide 7 (Four Dichotomies Template)."));
    }
};

QTEST_MAIN(TestSlideChooser)
#include "tst_slidechooser.moc"
