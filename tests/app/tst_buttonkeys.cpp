// The keys a keyboard user presses buttons with, as they reach the real
// windows through the application (access keys and default buttons take
// part as in real use): Enter on a focused button presses that button and
// no other; Enter elsewhere presses the window's default button, if it has
// one; an access key presses its button at once, so that what is typed
// straight after it goes where that button sends the focus, and an access
// key that presses nothing is never typed into a box.
#include "ProgramWindows.h"
#include "data/Database.h"
#include "data/frmGroupChange.h"
#include "platform/AppStyle.h"
#include "platform/Form.h"
#include "platform/Navigator.h"
#include "records/RecordSet.h"
#include "records/frmDataEntry.h"
#include "selection/ChooserForm.h"
#include "shared/Global.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

Navigator& nav()
{
    return Navigator::instance();
}

QWidget* focus()
{
    return QApplication::focusWidget();
}

bool active(QWidget* w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Types `text` as a user does, each key to the control that has the focus
// when it comes, without a pause between keys.
void type(const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focus(), key, modifiers);
}

// Enter (or the keypad's Enter) going down or up, as the system hands it
// to the window that has the focus at the moment `at` (in milliseconds);
// `repeat` marks a repeat of the key held down.
void enter(int key, QEvent::Type type, bool repeat, quint64 at)
{
    QWindow* window = QGuiApplication::focusWindow();
    if (!window)
        return;
    const Qt::KeyboardModifiers m = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QKeyEvent e(type, key, m, QStringLiteral("\r"), repeat);
    e.setTimestamp(at);
    QCoreApplication::sendEvent(window, &e);
}

QVariant storedValue(const QString& sql, const QVariant& id = {})
{
    Database::Connection c = Database::openFile(Database::currentDataFilePath(), true);
    QSqlQuery q(c.db());
    q.prepare(sql);
    if (id.isValid())
        q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QStringLiteral("<none>");
    return q.value(0);
}

// Whether the edge of `b` is drawn in the dark of the window's text, as
// the border of the button Enter presses is.
bool darkEdge(QWidget* b)
{
    const QImage picture = b->grab().toImage();
    const QColor edge = picture.pixelColor(1, picture.height() / 2);
    const QColor ink = b->palette().color(QPalette::WindowText);
    return std::max({std::abs(edge.red() - ink.red()), std::abs(edge.green() - ink.green()),
                     std::abs(edge.blue() - ink.blue())})
        < 60;
}

} // namespace

class TestButtonKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program's style, as the program sets it.
        QApplication::setStyle(new AppStyle);
    }

    // Enter (or the keypad's Enter) in a window, with the focus on a button
    // of it or on another control, and what follows: the windows asked for,
    // whether the window is still there, what the user is told.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("before"); // what the user did first
        QTest::addColumn<QString>("control"); // where the focus is
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("opens");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("told"); // the one message shown, if any
        const QStringList none;
        const int ret = Qt::Key_Return;
        const int pad = Qt::Key_Enter;
        // Push buttons beside a default button.
        QTest::newRow("Pick a Group, Cancel") << "frmChooseGroup" << "" << "SSCommand3" << ret << none << false << "";
        QTest::newRow("Pick a Group, Cancel, keypad") << "frmChooseGroup" << "" << "SSCommand3" << pad << none << false << "";
        QTest::newRow("Pick a Group, Find Group")
            << "frmChooseGroup" << "" << "cmdFind" << ret << QStringList{"frmFindGroup"} << true << "";
        QTest::newRow("Pick a Group, OK")
            << "frmChooseGroup" << "" << "SSCommand2" << ret << QStringList{"frmDataEntry"} << false << "";
        QTest::newRow("Move/Copy People, Copy tab, Exit")
            << "frmGroupChange" << "person selected" << "Command2" << ret << none << false << "";
        QTest::newRow("Move/Copy People, Copy tab, Copy")
            << "frmGroupChange" << "person selected" << "Command1" << ret << QStringList{"frmChooseGroup"} << false
            << "";
        QTest::newRow("Find Group, Cancel") << "frmFindGroup" << "Zed" << "SSCommand2" << ret << none << false << "";
        QTest::newRow("slide chooser, Cancel") << "frmPowerPoint" << "" << "CancelButton" << ret << none << false << "";
        QTest::newRow("slide chooser, Cancel, keypad")
            << "frmPowerPoint" << "" << "CancelButton" << pad << none << false << "";
        // Picture buttons.
        QTest::newRow("audience, OK picture")
            << "frmWhoPrint" << "" << "SSCommand1" << ret << QStringList{"frmPrintGroup"} << false << "";
        QTest::newRow("audience, Cancel picture")
            << "frmWhoPrint" << "" << "SSCommand2" << ret << none << false << "";
        QTest::newRow("person picker, OK picture")
            << "frmPrintIndividual" << "" << "SSCommand3" << ret << QStringList{"frmHowManyPrint"} << false << "";
        QTest::newRow("person picker, OK picture, keypad")
            << "frmPrintIndividual" << "" << "SSCommand3" << pad << QStringList{"frmHowManyPrint"} << false << "";
        QTest::newRow("report chooser, OK picture")
            << "frmMultipleChooser" << "ticked" << "SSCommand2" << ret << QStringList{"frmWhoPrint"} << false << "";
        QTest::newRow("Printing Options, Print picture")
            << "frmHowManyPrint" << "" << "SSCommand1" << ret << none << false
            << "No report was named, so nothing was printed.";
        QTest::newRow("Printing Options, Cancel picture")
            << "frmHowManyPrint" << "" << "SSCommand2" << ret << none << false << "";
        // Not on a button: the default button, where there is one.
        QTest::newRow("Pick a Group, list") << "frmChooseGroup" << "" << "TDBGridCompanyGroupView" << ret
                                            << QStringList{"frmDataEntry"} << false << "";
        QTest::newRow("Find Group, text box")
            << "frmFindGroup" << "Zed" << "txtField1" << ret << none << true << "No Records Found!";
        QTest::newRow("groups, grid (no default button)")
            << "frmAddGroup" << "" << "TDBGridGroupsView" << ret << none << true << "";
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, window);
        QFETCH(QString, before);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QStringList, opens);
        QFETCH(bool, stays);
        QFETCH(QString, told);
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        if (before == QLatin1String("person selected")) {
            auto* g = static_cast<frmGroupChange*>(w);
            g->SSTab1->setCurrentIndex(1);
            g->TDBGridAllData_SelectorClick(0, Qt::NoModifier);
        } else if (before == QLatin1String("ticked")) {
            static_cast<ChooserForm*>(w)->box(QStringLiteral("chkTypeChart(0)"))->setChecked(true);
        }
        QVERIFY(active(w));
        if (window == QLatin1String("frmFindGroup")) {
            w->findChild<QLineEdit*>(QStringLiteral("txtField1"))->setFocus(Qt::TabFocusReason);
            type(before);
        }
        auto* c = w->findChild<QWidget*>(control);
        QVERIFY2(c, "no such control");
        c->setFocus(Qt::TabFocusReason);
        QCOMPARE(focus(), c);
        nav().clearRequests();
        nav().setRecordOnly(true);
        p.env.ui->boxes.clear();

        pressKey(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        nav().setRecordOnly(false);

        QStringList asked;
        for (const Navigator::Request& r : nav().requests())
            asked << r.name;
        QCOMPARE(asked, opens);
        QCOMPARE(nav().isLoaded(window), stays);
        QCOMPARE(p.env.ui->texts(), told.isEmpty() ? QStringList() : QStringList{told});
    }

    // Enter held down on a button, or in a window that presses its default
    // button: the press does what it does (opening a window in front, or
    // telling something), and the key's repeats, as they come while it is
    // held (a second's worth, no release between), press nothing, in the
    // window that opened or anywhere else. Released and pressed again, it
    // presses as ever.
    void heldEnterPressesOnce_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control"); // where the focus is
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed"); // into the window the press opened
        QTest::addColumn<QStringList>("pressed"); // the windows asked for and the messages shown
        QTest::addColumn<QStringList>("again"); // the same, after Enter pressed afresh
        const int ret = Qt::Key_Return;
        const int pad = Qt::Key_Enter;
        const QString nothing = QStringLiteral("No Records Found!");
        QTest::newRow("main window, Data Entry picture")
            << "frmReports" << "btnDataEntry" << ret << "" << QStringList{"frmChooseGroup"}
            << QStringList{"frmChooseGroup", "frmDataEntry"};
        QTest::newRow("main window, Data Entry picture, keypad")
            << "frmReports" << "btnDataEntry" << pad << "" << QStringList{"frmChooseGroup"}
            << QStringList{"frmChooseGroup", "frmDataEntry"};
        QTest::newRow("Pick a Group, Find Group")
            << "frmChooseGroup" << "cmdFind" << ret << "Zed" << QStringList{"frmFindGroup"}
            << QStringList{"frmFindGroup", nothing};
        QTest::newRow("Find Group, text box (default button)")
            << "frmFindGroup" << "txtField1" << ret << "" << QStringList{nothing} << QStringList{nothing, nothing};
        QTest::newRow("Find Group, text box (default button), keypad")
            << "frmFindGroup" << "txtField1" << pad << "" << QStringList{nothing} << QStringList{nothing, nothing};
    }
    void heldEnterPressesOnce()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QStringList, pressed);
        QFETCH(QStringList, again);
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        QVERIFY(active(w));
        auto* c = w->findChild<QWidget*>(control);
        QVERIFY2(c, "no such control");
        c->setFocus(Qt::TabFocusReason);
        QCOMPARE(focus(), c);
        if (window == QLatin1String("frmFindGroup"))
            type(QStringLiteral("Zed"));
        nav().clearRequests();
        p.env.ui->boxes.clear();
        const auto followed = [&] {
            QStringList seen;
            for (const Navigator::Request& r : nav().requests())
                seen << r.name;
            return seen + p.env.ui->texts();
        };

        quint64 at = 1000;
        enter(key, QEvent::KeyPress, false, at);
        // The window the press opened comes to the front, with the focus.
        if (Form* front = nav().activeForm(); front && front != w)
            QVERIFY(active(front));
        const QPointer<QWidget> held = focus();
        type(typed);
        // A repeat every 40 ms, in each way Qt hands one on: a press marked
        // as a repeat; a release and a press marked so (X11); and, when Qt
        // has not read both halves of that at once, a release and a press
        // at the same moment, neither marked.
        for (int i = 0; i < 30; ++i) {
            at += 40;
            if (i % 3 != 0)
                enter(key, QEvent::KeyRelease, i % 3 == 1, at);
            enter(key, QEvent::KeyPress, i % 3 != 2, at);
        }
        QCOMPARE(followed(), pressed);
        QVERIFY(held && focus() == held);

        enter(key, QEvent::KeyRelease, false, at += 40);
        nav().setRecordOnly(true);
        enter(key, QEvent::KeyPress, false, at += 200);
        enter(key, QEvent::KeyRelease, false, at += 100);
        nav().setRecordOnly(false);
        QCOMPARE(followed(), again);
    }

    // An access key held down presses its button once, too: Alt+C held on
    // Find Group's Cancel closes Find Group, and its repeats do not go on
    // to press Cancel of Pick a Group beneath, which has the same key.
    // Released and pressed again, it presses that one.
    void heldAccessKeyPressesOnce()
    {
        ProgramWindows::Program p;
        QWidget* pick = ProgramWindows::openingOf(QStringLiteral("frmChooseGroup"))->open();
        QVERIFY(pick);
        QVERIFY(active(pick));
        pick->findChild<QAbstractButton*>(QStringLiteral("cmdFind"))->click();
        Form* find = nav().activeForm();
        QVERIFY(find && find != pick);
        QVERIFY(active(find));
        const QPointer<Form> gone(find);
        // To the control with the focus; with none (every window gone),
        // the key goes nowhere.
        const auto altC = [](bool press, bool repeat) {
            if (QWidget* f = focus())
                QTest::simulateEvent(f, press, Qt::Key_C, Qt::AltModifier, QStringLiteral("c"), repeat);
        };
        altC(true, false);
        QTRY_VERIFY(!gone || !gone->isVisible());
        QVERIFY(active(pick));
        for (int i = 0; i < 20; ++i)
            altC(true, true);
        QVERIFY(nav().isLoaded(QStringLiteral("frmChooseGroup")) && pick->isVisible());

        altC(false, false);
        altC(true, false);
        QTRY_VERIFY(!nav().isLoaded(QStringLiteral("frmChooseGroup")) || !pick->isVisible());
    }

    // The dark border is on the button Enter presses: the default button,
    // or the push button that has the focus.
    void borderMarksWhatEnterPresses_data()
    {
        QTest::addColumn<QString>("control"); // where the focus is
        QTest::addColumn<bool>("okMarked");
        QTest::addColumn<bool>("cancelMarked");
        QTest::newRow("list") << "TDBGridCompanyGroupView" << true << false;
        QTest::newRow("OK") << "SSCommand2" << true << false;
        QTest::newRow("Cancel") << "SSCommand3" << false << true;
    }
    void borderMarksWhatEnterPresses()
    {
        QFETCH(QString, control);
        QFETCH(bool, okMarked);
        QFETCH(bool, cancelMarked);
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(QStringLiteral("frmChooseGroup"))->open();
        QVERIFY(w);
        QVERIFY(active(w));
        // From Cancel, so that each row changes where the focus is.
        w->findChild<QWidget*>(QStringLiteral("SSCommand3"))->setFocus(Qt::TabFocusReason);
        w->findChild<QWidget*>(QStringLiteral("TDBGridCompanyGroupView"))->setFocus(Qt::TabFocusReason);
        w->findChild<QWidget*>(control)->setFocus(Qt::TabFocusReason);
        QCOMPARE(darkEdge(w->findChild<QPushButton*>(QStringLiteral("SSCommand2"))), okMarked);
        QCOMPARE(darkEdge(w->findChild<QPushButton*>(QStringLiteral("SSCommand3"))), cancelMarked);
    }

    // In data entry, Edit, a change typed, then Tab on to Save: Enter saves
    // the change, as Space and a click do.
    void enterSavesInDataEntry_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterSavesInDataEntry()
    {
        QFETCH(int, key);
        ProgramWindows::Program p;
        auto* w = static_cast<frmDataEntry*>(ProgramWindows::openingOf(QStringLiteral("frmDataEntry"))->open());
        QVERIFY(w);
        QVERIFY(active(w));
        w->cmdEdit->click();
        w->txtNotes->setFocus(Qt::TabFocusReason);
        w->txtNotes->selectAll();
        type(QStringLiteral("Keyed in"));
        w->cmdEdit->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        QCOMPARE(p.env.ui->texts(), QStringList());
        QCOMPARE(w->cmdEdit->text(), QStringLiteral("&Edit"));
        QCOMPARE(storedValue(QStringLiteral("SELECT NOTES FROM MBTI WHERE PartID = ?"), w->datMBTI->currentKey())
                     .toString(),
                 QStringLiteral("Keyed in"));
    }

    // Alt+A, then a row typed at once: every key goes where Add puts the
    // focus, and Alt+A again while adding (Add is off) types nothing.
    void accessKeyPressesAtOnce_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("groups") << "frmAddGroup";
        QTest::newRow("data entry") << "frmDataEntry";
    }
    void accessKeyPressesAtOnce()
    {
        QFETCH(QString, window);
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        QVERIFY(active(w));
        if (window == QLatin1String("frmAddGroup")) {
            // A cell of another group is current, as the user left it.
            auto* grid = w->findChild<QTableView*>(QStringLiteral("TDBGridGroupsView"));
            grid->setCurrentIndex(grid->model()->index(3, 0));
            grid->setFocus(Qt::TabFocusReason);
            const QVariant before = storedValue(QStringLiteral("SELECT group_concat(Company || '/' || \"Group\", '|') "
                                                               "FROM (SELECT * FROM Groups ORDER BY GroupID)"));
            pressKey(Qt::Key_A, Qt::AltModifier);
            type(QStringLiteral("Burst "));
            pressKey(Qt::Key_A, Qt::AltModifier);
            type(QStringLiteral("Firma"));
            pressKey(Qt::Key_Tab);
            type(QStringLiteral("Burst Gruppe"));
            pressKey(Qt::Key_S, Qt::AltModifier); // "&Save"
            QCOMPARE(storedValue(QStringLiteral("SELECT group_concat(Company || '/' || \"Group\", '|') "
                                                "FROM (SELECT * FROM Groups WHERE GroupID < (SELECT MAX(GroupID) "
                                                "FROM Groups) ORDER BY GroupID)")),
                     before);
            QCOMPARE(storedValue(QStringLiteral("SELECT Company || '/' || \"Group\" FROM Groups "
                                                "ORDER BY GroupID DESC LIMIT 1"))
                         .toString(),
                     QStringLiteral("Burst Firma/Burst Gruppe"));
            return;
        }
        auto* entry = static_cast<frmDataEntry*>(w);
        entry->txtLastName->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_A, Qt::AltModifier);
        type(QStringLiteral("Bur"));
        pressKey(Qt::Key_A, Qt::AltModifier);
        type(QStringLiteral("st"));
        QCOMPARE(focus(), entry->txtFirstName);
        entry->txtLastName->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("Keyson"));
        for (auto [box, value] : {std::pair{entry->txtGender, "F"}, {entry->txtEI, "E"}, {entry->txtEIScore, "21"},
                                  {entry->txtSN, "N"}, {entry->txtSNScore, "15"}, {entry->txtTF, "F"},
                                  {entry->txtTFScore, "9"}, {entry->txtJP, "J"}, {entry->txtJPScore, "11"}})
            box->setText(QString::fromLatin1(value));
        entry->cmdEdit->click();
        QCOMPARE(p.env.ui->texts(), QStringList());
        QCOMPARE(storedValue(QStringLiteral("SELECT FIRST_NAME || ' ' || LAST_NAME FROM MBTI WHERE PartID = ?"),
                             entry->datMBTI->currentKey())
                     .toString(),
                 QStringLiteral("Burst Keyson"));
    }
};

QTEST_MAIN(TestButtonKeys)
#include "tst_buttonkeys.moc"
