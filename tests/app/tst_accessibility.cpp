// What a screen reader and a keyboard user meet: the main window's picture
// buttons as named push buttons, reached with Tab and pressed with Space or
// Enter, and the slide chooser's arrow buttons named by their slides.
#include "app/frmReports.h"
#include "platform/Navigator.h"
#include "platform/PictureBox.h"
#include "shared/Global.h"
#include "slides/SlideWindows.h"
#include "slides/frmPowerPoint.h"
#include "support/TestEnv.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QSet>
#include <QToolButton>
#include <QtTest>

namespace {

frmReports* mainWindow()
{
    return static_cast<frmReports*>(Navigator::instance().form("frmReports"));
}

// Everything a press of a picture button does that can be seen: the
// pictures it shows, the windows it asks for, the mouse pointer and the
// batch kind.
struct Outcome {
    QStringList pictures;
    QList<Navigator::Request> requests;
    QList<Ui::Pointer> pointers;
    int batchKind = -1;
};

QAccessibleInterface* accessible(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        qFatal("no accessible interface for %s", qPrintable(w->objectName()));
    return a;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    // Presses picture button `index` of a freshly shown main window in one
    // way: "click" (the mouse), "space", "enter" or "action" (a screen
    // reader's press).
    static Outcome press(int index, const QString& way)
    {
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qFatal("the main window is not active");
        PictureBox* b = w->button(index);
        b->setFocus(Qt::TabFocusReason);
        Navigator::instance().clearRequests();
        Navigator::instance().setRecordOnly(true);
        env.ui->pointerLog.clear();
        Global::request.gBatchKind = 2;

        Outcome o;
        const auto note = [&] { o.pictures << QFileInfo(b->picturePath()).fileName(); };
        QObject::connect(b, &PictureBox::mouseDown, b, note);
        QObject::connect(b, &PictureBox::mouseUp, b, note);
        QWidget* focus = QApplication::focusWidget();
        if (way == "click") {
            QTest::mouseClick(b, Qt::LeftButton);
        } else if (way == "space") {
            QTest::keyPress(focus, Qt::Key_Space);
            // Down as long as the key is.
            if (!b->picturePath().endsWith("/" + QString(frmReports::pictureButtons()[size_t(index)].pressed))
                || !accessible(b)->state().pressed || !Navigator::instance().requests().isEmpty())
                o.pictures << "not down while Space is held";
            QTest::keyRelease(focus, Qt::Key_Space);
        } else if (way == "enter") {
            QTest::keyClick(focus, Qt::Key_Return);
        } else {
            QAccessibleActionInterface* action = accessible(b)->actionInterface();
            if (action)
                action->doAction(QAccessibleActionInterface::pressAction());
        }
        Navigator::instance().setRecordOnly(false);
        o.pictures << QFileInfo(b->picturePath()).fileName();
        o.requests = Navigator::instance().requests();
        o.pointers = env.ui->pointerLog;
        o.batchKind = Global::request.gBatchKind;
        return o;
    }

private slots:
    void initTestCase()
    {
        Navigator::instance().registerForm("frmReports", [] { return new frmReports; });
        SlideWindows::install();
    }

    void pictureButtonsAreButtons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("data entry") << 0 << "Data Entry";
        QTest::newRow("workshop") << 1 << "Workshop Ideas";
        QTest::newRow("reports") << 2 << "Reports";
        QTest::newRow("intro handouts") << 3 << "Introductory Handouts";
        QTest::newRow("other handouts") << 4 << "Other Handouts";
        QTest::newRow("trainer tips") << 5 << "Trainer Tips";
    }
    void pictureButtonsAreButtons()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        QAccessibleInterface* a = accessible(w->button(index));
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), name);
        QVERIFY(a->state().focusable);
        QVERIFY(a->actionInterface());
        QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // The first button has the focus when the window opens; Tab goes
    // through the six in reading order, row by row; laying the window out
    // again leaves the focus where it was.
    void tabReachesEveryButton()
    {
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), w->button(0));
        QVERIFY(accessible(w->button(0))->state().focused);
        for (int i = 1; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->button(i));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        w->resize(w->size() - QSize(40, 30));
        QCOMPARE(QApplication::focusWidget(), w->button(4));
    }

    // Space, Enter and a screen reader's press do what a click does.
    void keysPressAsAClickDoes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("way");
        for (const char* way : {"space", "enter", "action"}) {
            QTest::addRow("data entry, %s", way) << 0 << way;
            QTest::addRow("trainer tips, %s", way) << 5 << way;
        }
        QTest::addRow("reports, space") << 2 << "space";
    }
    void keysPressAsAClickDoes()
    {
        QFETCH(int, index);
        QFETCH(QString, way);
        const Outcome click = press(index, "click");
        QCOMPARE(click.requests.size(), 1); // the click itself opens the window
        const Outcome key = press(index, way);
        QCOMPARE(key.pictures, click.pictures);
        QCOMPARE(key.requests, click.requests);
        QCOMPARE(key.pointers, click.pointers);
        QCOMPARE(key.batchKind, click.batchKind);
    }

    // Focus leaving while Space is held puts the picture back and opens
    // nothing, as a mouse button released outside does.
    void focusLostWhileSpaceHeld()
    {
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        PictureBox* b = w->button(1);
        b->setFocus(Qt::TabFocusReason);
        Navigator::instance().clearRequests();
        Navigator::instance().setRecordOnly(true);
        QTest::keyPress(b, Qt::Key_Space);
        QVERIFY(b->picturePath().endsWith("/bd workshopideas.jpg"));
        w->button(2)->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(b, Qt::Key_Space);
        Navigator::instance().setRecordOnly(false);
        QVERIFY(b->picturePath().endsWith("/bu workshopideas.jpg"));
        QVERIFY(Navigator::instance().requests().isEmpty());
    }

    void slideArrowsAreNamed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 1 << "Select The Cast";
        QTest::newRow("quotation") << 2 << "Select Quote from Jung";
        QTest::newRow("access key inside a word") << 4 << "Select Individual Benefits";
        QTest::newRow("doubled ampersand") << 18 << "Select Temperament Pathways & Pitfalls";
        QTest::newRow("last") << 19 << "Select Ten Commandments Outline";
    }
    void slideArrowsAreNamed()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        TestEnv env;
        auto* w = qobject_cast<frmPowerPoint*>(Navigator::instance().form("frmPowerPoint"));
        QVERIFY(w);
        QAccessibleInterface* a = accessible(w->cmdSelect[size_t(row)]);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), name);
        // Every arrow has a name of its own.
        QSet<QString> names;
        for (int k = 1; k <= 19; ++k)
            names << accessible(w->cmdSelect[size_t(k)])->text(QAccessible::Name);
        QCOMPARE(names.size(), 19);
        QVERIFY(!names.contains(QString()));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
