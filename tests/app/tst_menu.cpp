// The menu catalogue: its invariants, the menu bar built from it, and what
// each kind of item writes into the shared state and which window it asks
// for.
#include "app/MenuCatalogue.h"
#include "app/frmReports.h"
#include "platform/Navigator.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QtTest>

namespace {

// Walks the whole catalogue and returns the first entry whose key equals `control`, or nullptr
// when none does; callers wrap the result in QVERIFY, so an unknown name fails the test instead of
// crashing. Keys such as "mnuTwoTrainers(1)" carry the array index, and codesAndSlots proves that
// no two entries share a key.
const MenuEntry* find(const QString& control)
{
    for (const MenuEntry& e : MenuCatalogue::entries())
        if (MenuCatalogue::key(e) == control)
            return &e;
    return nullptr;
}

// Both ends are inclusive, so range(45, 47) gives {45, 46, 47}; when a > b the list is empty.
QList<int> range(int a, int b)
{
    QList<int> r;
    for (int i = a; i <= b; ++i)
        r << i;
    return r;
}

// Anything other than a top-level menu, a submenu or a separator counts as a command: 244 − 7 − 19
// − 8 = 210.
bool isCommand(const MenuEntry& e)
{
    return e.kind != MenuKind::Top && e.kind != MenuKind::Submenu && e.kind != MenuKind::Separator;
}

} // namespace

class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // menuBarBuiltFromTable fetches frmReports through Navigator::form, which needs this
        // factory registered before any slot runs.
        Navigator::instance().registerForm("frmReports", [] { return new frmReports; });
    }

    void counts()
    {
        QHash<MenuKind, int> n;
        int commands = 0;
        for (const MenuEntry& e : MenuCatalogue::entries()) {
            // QHash::operator[] inserts a zero for a kind not seen before, so kinds that never
            // occur read as 0 below.
            ++n[e.kind];
            // The bool adds 0 or 1.
            commands += isCommand(e);
        }
        QCOMPARE(int(MenuCatalogue::entries().size()), 244);
        QCOMPARE(n[MenuKind::Top], 7);
        QCOMPARE(n[MenuKind::Submenu], 19);
        QCOMPARE(n[MenuKind::Separator], 8);
        // The command kinds checked below add up to the same figure: 141 + 32 + 19 + 2 + 7 + 9 =
        // 210, so no command kind exists outside that list.
        QCOMPARE(commands, 210);
        QCOMPARE(n[MenuKind::Print], 141);
        QCOMPARE(n[MenuKind::Audience], 32);
        QCOMPARE(n[MenuKind::Slide], 19);
        // Half-day and one-day items are counted together; dispatch_data shows one item of each
        // kind.
        QCOMPARE(n[MenuKind::HalfDay] + n[MenuKind::OneDay], 2);
        QCOMPARE(n[MenuKind::Window] + n[MenuKind::WindowModeless], 7);
        QCOMPARE(n[MenuKind::Other], 9);
    }

    // Print and Audience items share one code space from 1 to 216 with no repeats. Slide items
    // instead number the slots 1 to 19.
    void codesAndSlots()
    {
        QSet<int> codes, audience;
        QList<int> slotList;
        QSet<QString> keys;
        for (const MenuEntry& e : MenuCatalogue::entries()) {
            // The failure message names the control, so a repeated key shows which entry clashes.
            QVERIFY2(!keys.contains(MenuCatalogue::key(e)), e.control);
            keys.insert(MenuCatalogue::key(e));
            if (e.kind == MenuKind::Print || e.kind == MenuKind::Audience) {
                QVERIFY2(!codes.contains(e.value), qPrintable(QString::number(e.value)));
                QVERIFY(e.value >= 1 && e.value <= 216);
                codes.insert(e.value);
                if (e.kind == MenuKind::Audience)
                    audience.insert(e.value);
            }
            if (e.kind == MenuKind::Slide)
                slotList << e.value;
        }
        // 173 distinct codes is 141 print items plus 32 audience items, so every such item holds a
        // code of its own.
        QCOMPARE(codes.size(), 173);
        // 3 + 12 + 7 + 6 + 4 = 32 codes, matching the Audience count, so the set equality also
        // fixes exactly which codes are audience items.
        QList<int> expectAudience = range(45, 47) + range(49, 60) + QList<int>{109, 113, 119, 120, 153, 176, 178} +
                                    range(181, 186) + range(213, 216);
        QCOMPARE(audience, QSet<int>(expectAudience.begin(), expectAudience.end()));
        std::sort(slotList.begin(), slotList.end());
        // Comparing the sorted list with 1..19 catches gaps and duplicates alike, because a
        // repeated slot would push 19 off the end.
        QCOMPARE(slotList, range(1, 19));
        // The list holds 3 + 1 + 5 + 10 + 12 + 1 + 5 + 1 + 5 = 43 distinct codes.
        const QList<int> unset = range(1, 3) + QList<int>{5} + range(7, 11) + QList<int>{16, 17, 28, 61, 107, 108, 114,
                                 115, 118, 122} + range(131, 142) + QList<int>{144} + range(154, 158) + QList<int>{175} +
                                 range(187, 191);
        for (int c : unset)
            QVERIFY2(!codes.contains(c), qPrintable(QString::number(c)));
        // 173 + 43 = 216. With the range check and the disjointness check above, the codes in use
        // and this list together cover every code from 1 to 216 exactly once.
        QCOMPARE(codes.size() + unset.size(), 216);
    }

    void captions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("value");
        // The crossed pair: control names and captions do not match, the
        // caption and the code go together.
        QTest::newRow("describe a picture") << "mnuDescribeAnything" << "Describe a &Picture - Basics (Whole Group)" << 70;
        QTest::newRow("describe anything") << "mnuDescribePicture" << "Describe (&Anything) - Basics" << 69;
        QTest::newRow("E/I continuum") << "mnuEILineUp" << "The &Continuum - Basics" << 66;
        QTest::newRow("S/N continuum") << "mnuSNLineUp" << "The &Continuum - Basics" << 73;
        QTest::newRow("T/F continuum") << "mnuTFLineUp" << "The &Continuum - Basics" << 77;
        QTest::newRow("J/P continuum") << "mnuJPLineUp" << "The &Continuum - Basics" << 86;
        QTest::newRow("T/F getting to know") << "mnuTFGettingtoKnowYou" << "Getting to &Know You - Beyond Basics" << 169;
        QTest::newRow("change ain't, temperament") << "mnuTemperamentChangeAint" << "&Change Ain't What It Used To Be - Beyond Basics" << 201;
        QTest::newRow("change ain't, organizational") << "mnuQLChangeAint" << "&Change Ain't What It Used To Be - Beyond Basics" << 202;
        QTest::newRow("quoted caption") << "mnuDefineAnything" << "&Define \"A Concept\" - Basics" << 78;
        // The caption is compared through QString::fromUtf8, so the ® must be stored as UTF-8
        // bytes.
        QTest::newRow("registered sign") << "mnuAdministering" << "&Administering the MBTI®" << 30;
        QTest::newRow("no access key") << "mnuTeamBuildingActionPlan" << "Team Building Action Plan" << 209;
        // The control name includes its array index, which find matches through
        // MenuCatalogue::key.
        QTest::newRow("array element") << "mnuTwoTrainers(1)" << "Working with &Two Trainers" << 37;
    }
    void captions()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(int, value);
        const MenuEntry* e = find(control);
        QVERIFY(e);
        QCOMPARE(QString::fromUtf8(e->caption), caption);
        QCOMPARE(e->value, value);
    }

    // What an item writes and which window it asks for. Every request item
    // starts from rest, whatever an unfinished job left behind.
    void dispatch_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<int>("choiceCode");
        QTest::addColumn<int>("oneDay");
        QTest::addColumn<int>("halfDay");
        QTest::addColumn<int>("slot");
        QTest::newRow("print") << "mnuParticipantsMemo" << "frmHowManyPrint" << true << 6 << 0 << 0 << 0;
        QTest::newRow("print, crossed 70") << "mnuDescribeAnything" << "frmHowManyPrint" << true << 70 << 0 << 0 << 0;
        QTest::newRow("print, crossed 69") << "mnuDescribePicture" << "frmHowManyPrint" << true << 69 << 0 << 0 << 0;
        QTest::newRow("print, array item") << "mnuTwoTrainers(1)" << "frmHowManyPrint" << true << 37 << 0 << 0 << 0;
        QTest::newRow("audience") << "mnuTypeChart" << "frmWhoPrint" << true << 50 << 0 << 0 << 0;
        QTest::newRow("audience, name tags") << "mnuNameTagType" << "frmWhoPrint" << true << 216 << 0 << 0 << 0;
        QTest::newRow("half day") << "mnuHalfDay" << "frmHowManyPrint" << true << 0 << 0 << 1 << 0;
        QTest::newRow("one day") << "mnuOneIntro" << "frmHowManyPrint" << true << 0 << 1 << 0 << 0;
        QTest::newRow("slide 1") << "mnuCast" << "frmPowerPoint" << true << -1 << 0 << 0 << 1;
        QTest::newRow("slide 15") << "mnuFourPreferenceScales" << "frmPowerPoint" << true << -1 << 0 << 0 << 15;
        QTest::newRow("slide 19") << "mnuTenCommandmentsOutline" << "frmPowerPoint" << true << -1 << 0 << 0 << 19;
        QTest::newRow("data entry") << "mnuDataEntry" << "frmChooseGroup" << true << -1 << 0 << 0 << 0;
        QTest::newRow("advanced") << "mnuAdvanced" << "frmAllData" << true << -1 << 0 << 0 << 0;
        QTest::newRow("defaults") << "mnuDefaults" << "frmDefaults" << true << -1 << 0 << 0 << 0;
        QTest::newRow("about") << "mnuAbout" << "frmAbout" << true << -1 << 0 << 0 << 0;
        QTest::newRow("web site, modeless") << "mnuWebSite" << "frmBrowser" << false << -1 << 0 << 0 << 0;
        QTest::newRow("counselling") << "mnuCounselling" << "frmCounselling" << true << -1 << 0 << 0 << 0;
        QTest::newRow("workplace") << "mnuWorkRelate" << "frmWorkRelationships" << true << -1 << 0 << 0 << 0;
    }
    void dispatch()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        QFETCH(int, choiceCode);
        QFETCH(int, oneDay);
        QFETCH(int, halfDay);
        QFETCH(int, slot);
        TestEnv env;
        // The request list is compared afterwards with exactly one entry, so dispatch must ask for
        // one window and no more.
        Navigator::instance().setRecordOnly(true);
        // Left behind by an abandoned batch job.
        auto& r = Global::request;
        // Nonzero values are preset so that a field an item resets (expected 0) can be told from
        // one it leaves alone (still 3 or 99).
        r.gBatchKind = 3;
        r.gAudience = 6;
        r.gChooserId = 3;
        r.gChoiceCode = 99;
        const MenuEntry* e = find(control);
        QVERIFY(e);
        MenuCatalogue::dispatch(*e);
        Navigator::instance().setRecordOnly(false);

        QCOMPARE(Navigator::instance().requests(),
                 (QList<Navigator::Request>{{window, modal ? Navigator::Mode::Modal : Navigator::Mode::Modeless}}));
        // Every item with a choice code of 0 or more is a request item. It must clear the audience
        // and the chooser even when the code it writes is 0.
        const bool request = choiceCode >= 0;
        if (request) {
            QCOMPARE(r.gChoiceCode, choiceCode);
            QCOMPARE(r.gAudience, 0);
            QCOMPARE(r.gChooserId, 0);
        } else {
            QCOMPARE(r.gChoiceCode, 99); // a window item changes no request
        }
        // Besides the request items, only the counselling and workplace windows clear the batch
        // kind; every other window item leaves the 3.
        const bool resetsBatch = request || window == "frmCounselling" || window == "frmWorkRelationships";
        QCOMPARE(r.gBatchKind, resetsBatch ? 0 : 3);
        QCOMPARE(r.gOneDayIntro, oneDay);
        QCOMPARE(r.gHalfDayIntro, halfDay);
        // Rows 0 to 20 are checked. Only row `slot` has "1" in column 0; with slot 0 the `&& slot`
        // keeps row 0 empty too. For example, slot 15 expects "1" in row 15 and "" in the other
        // twenty rows.
        for (int k = 0; k <= 20; ++k)
            QCOMPARE(Global::slides.gIntroSlides[k][0], QString(k == slot && slot ? "1" : ""));
    }

    void menuBarBuiltFromTable()
    {
        TestEnv env;
        // The static_cast relies on the factory registered in initTestCase, which builds a
        // frmReports.
        auto* w = static_cast<frmReports*>(Navigator::instance().form("frmReports"));
        QVERIFY(w);
        const QList<QAction*> tops = w->menuBar()->actions();
        QStringList topCaptions;
        for (QAction* a : tops)
            topCaptions << a->text();
        QCOMPARE(topCaptions, (QStringList{"&File", "&Reports", "&Workshop", "&Applications", "Hand&outs",
                                           "&Trainer Tips", "&Help"}));
        // Every entry is in the bar with its caption, enabled, no shortcut.
        for (const MenuEntry& e : MenuCatalogue::entries()) {
            // Entries are looked up by control name and index, so each element of a control array
            // maps to an action of its own.
            QAction* a = w->menuItem(QString::fromLatin1(e.control), e.index);
            QVERIFY2(a, e.control);
            // (Hidden actions report themselves disabled.)
            QVERIFY(a->isEnabled() || !a->isVisible());
            QVERIFY(a->shortcut().isEmpty());
            // The text of an Other entry with an index of 0 or more is not compared; only its
            // presence, state and missing shortcut are checked.
            if (e.kind == MenuKind::Separator)
                QVERIFY(a->isSeparator());
            else if (e.kind != MenuKind::Other || e.index < 0)
                QCOMPARE(a->text(), QString::fromUtf8(e.caption));
        }
        // Entries under their submenu: the crossed pair under S/N exercises.
        QMenu* sn = w->findChild<QMenu*>("mnuSNExercises");
        QVERIFY(sn);
        QVERIFY(sn->actions().contains(w->menuItem("mnuDescribeAnything")));
        QMenu* dalv = w->findChild<QMenu*>("mnuDalvs8Group");
        // The group submenu must hold exactly four actions.
        QVERIFY(dalv && dalv->actions().size() == 4);

        // With no recent files the File menu ends Printer Setup, separator, Exit.
        QStringList visibleFile;
        // Hidden actions are skipped and each separator is written as "-". The expected list has a
        // single separator, so any other File separators must be hidden while there are no recent
        // files.
        for (QAction* a : w->findChild<QMenu*>("mnuFile")->actions())
            if (a->isVisible())
                visibleFile << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(visibleFile, (QStringList{"Choose Database...", "&Data Entry...", "&Advanced Data Editing...",
                                           "&Program Defaults...", "Printer &Setup...", "-", "E&xit"}));

        // Triggering the real action runs its command.
        Navigator::instance().setRecordOnly(true);
        // The QAction's own trigger is used, so the signal connection made when the bar was built
        // is exercised, not just MenuCatalogue::dispatch.
        w->menuItem("mnuGlossary")->trigger();
        Navigator::instance().setRecordOnly(false);
        QCOMPARE(Global::request.gChoiceCode, 150);
        // last() is used because requests recorded earlier in this test are not cleared before the
        // trigger.
        QCOMPARE(Navigator::instance().requests().last().name, QString("frmHowManyPrint"));
        // The submenu with a click handler of its own does nothing.
        Navigator::instance().clearRequests();
        // The requests are cleared just above, so an empty list proves this action asked for no
        // window.
        w->menuItem("mnuTemperamentHandouts")->trigger();
        QVERIFY(Navigator::instance().requests().isEmpty());
    }

    void windowsNotBuiltYetAreToldPlainly()
    {
        TestEnv env;
        // With titles registered and record-only off, dispatching the glossary item must show
        // exactly one box, naming the window by its title.
        MenuCatalogue::registerWindowTitles();
        MenuCatalogue::dispatch(*find("mnuGlossary"));
        QCOMPARE(env.ui->boxes.size(), 1);
        QCOMPARE(env.ui->boxes[0].text,
                 QString("\"Printing Options\" is not available in this version of the program yet."));
    }
};

// QTEST_MAIN builds the application and runs the private slots in declaration order, beginning
// with initTestCase.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
