// Window instances, modal showing, hand-overs and activation.
#include "platform/Form.h"
#include "platform/Navigator.h"
#include "support/TestEnv.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

QStringList events; // "frmA.Load", "frmA.Activate", ...

class TestForm : public Form {
public:
    explicit TestForm(const QString& name)
        : Form(name)
    {
        resize(200, 100);
    }
    void Form_Load() override
    {
        events << formName() + ".Load";
        if (onLoad)
            onLoad(this);
    }
    void Form_Activate() override
    {
        events << formName() + ".Activate";
        loopLevels << QThread::currentThread()->loopLevel();
        if (onActivate)
            onActivate(this);
    }
    void Form_Unload() override { events << formName() + ".Unload"; }

    static inline std::function<void(TestForm*)> onLoad;
    static inline std::function<void(TestForm*)> onActivate;
    static inline QList<int> loopLevels;
};

void registerTestForms()
{
    for (const char* n : {"frmMain", "frmA", "frmB", "frmC"}) {
        const QString name = QString::fromLatin1(n);
        Navigator::instance().registerForm(name, [name] { return new TestForm(name); });
    }
}

Navigator& nav() { return Navigator::instance(); }

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerTestForms(); }
    void init()
    {
        events.clear();
        TestForm::onLoad = nullptr;
        TestForm::onActivate = nullptr;
        TestForm::loopLevels.clear();
    }

    void loadOncePerInstance()
    {
        TestEnv env;
        Form* a = nav().form("frmA");
        QVERIFY(a);
        QCOMPARE(nav().form("frmA"), a);
        QCOMPARE(events, QStringList{"frmA.Load"});
        nav().unload(a);
        QVERIFY(!nav().isLoaded("frmA"));
        QVERIFY(nav().form("frmA"));
        QCOMPARE(events, (QStringList{"frmA.Load", "frmA.Unload", "frmA.Load"}));
    }

    void activateOnShowAndOnReturn()
    {
        TestEnv env;
        nav().showModeless("frmMain");
        nav().showModal("frmA");
        nav().showModal("frmB"); // from A
        nav().unload("frmB");    // back to A
        nav().hide(nav().loaded("frmA")); // back to the main window
        QCOMPARE(events, (QStringList{"frmMain.Load", "frmMain.Activate", "frmA.Load", "frmA.Activate",
                                      "frmB.Load", "frmB.Activate", "frmB.Unload", "frmA.Activate",
                                      "frmMain.Activate"}));
        // Showing a hidden window again activates it again, without a load.
        events.clear();
        nav().showModal("frmA");
        QCOMPARE(events, QStringList{"frmA.Activate"});
    }

    void handOverDoesNotActivateTheWindowBeneath()
    {
        TestEnv env;
        nav().showModeless("frmMain");
        nav().showModal("frmA");
        events.clear();
        nav().handOver(nav().loaded("frmA"), "frmB");
        QCOMPARE(events, (QStringList{"frmA.Unload", "frmB.Load", "frmB.Activate"}));
        QVERIFY(!nav().isLoaded("frmA"));
        events.clear();
        nav().unload("frmB");
        QCOMPARE(events, (QStringList{"frmB.Unload", "frmMain.Activate"}));
        QCOMPARE(nav().requests(), (QList<Navigator::Request>{{"frmMain", Navigator::Mode::Modeless},
                                                               {"frmA", Navigator::Mode::Modal},
                                                               {"frmB", Navigator::Mode::Modal}}));
    }

    void closeBoxUnloadsOnly()
    {
        TestEnv env;
        nav().showModeless("frmMain");
        nav().showModal("frmA");
        events.clear();
        nav().loaded("frmA")->close();
        QCOMPARE(events, (QStringList{"frmA.Unload", "frmMain.Activate"}));
        QVERIFY(!nav().isLoaded("frmA"));
    }

    // Escape presses the window's own Cancel button, and only while that
    // button is shown and enabled; otherwise it does nothing.
    void escapePressesTheShownEnabledCancelOnly_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        QTest::newRow("shown, enabled") << true << true << 1;
        QTest::newRow("disabled") << true << false << 0;
        QTest::newRow("hidden") << false << true << 0;
    }
    void escapePressesTheShownEnabledCancelOnly()
    {
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        TestEnv env;
        nav().showModal("frmA");
        auto* f = nav().loaded("frmA");
        auto* cancel = new QPushButton(QStringLiteral("&Cancel"), f);
        cancel->setVisible(visible);
        cancel->setEnabled(enabled);
        int pressed = 0;
        connect(cancel, &QPushButton::clicked, f, [&] { ++pressed; });
        f->setEscapeButton(cancel);
        QTest::keyClick(f, Qt::Key_Escape);
        QCOMPARE(pressed, clicks);
        QVERIFY(nav().isLoaded("frmA")); // the button's own rules decide
    }

    // A window without a Cancel or Exit button of its own keeps its place.
    void escapeWithoutCancelDoesNothing()
    {
        TestEnv env;
        nav().showModal("frmA");
        auto* f = nav().loaded("frmA");
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(nav().isLoaded("frmA"));
        QVERIFY(f->isVisible());
        QCOMPARE(env.ui->boxes.size(), 0);
    }

    // After the main window's close box the program ends once no window of
    // it is left; a window still open (the browser) keeps it going.
    void quitsWhenTheLastWindowHasGone()
    {
        TestEnv env;
        QSignalSpy gone(&nav(), &Navigator::lastWindowGone);
        nav().showModeless("frmMain");
        nav().showModeless("frmA");
        nav().loaded("frmMain")->close();
        nav().quitWhenNoWindowLeft();
        QCOMPARE(gone.count(), 0);
        nav().loaded("frmA")->close();
        QCOMPARE(gone.count(), 1);
        // Once only, and only after the request.
        nav().showModeless("frmB");
        nav().unload("frmB");
        QCOMPARE(gone.count(), 1);
    }

    void unloadedWindowLivesUntilItsHandlerReturns()
    {
        TestEnv env;
        nav().showModal("frmA");
        QPointer<Form> a = nav().loaded("frmA");
        nav().unload(a);
        QVERIFY(!a.isNull()); // still usable by the running handler
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(a.isNull());
    }

    void unknownWindowIsToldPlainly()
    {
        TestEnv env;
        nav().setTitle("frmMissing", "Printing Options");
        nav().showModal("frmMissing");
        QCOMPARE(env.ui->boxes.size(), 1);
        QVERIFY(env.ui->boxes[0].text.contains("\"Printing Options\" is not available"));
        QCOMPARE(nav().requests().last().name, QString("frmMissing"));
    }

    void recordOnlyShowsNothing()
    {
        TestEnv env;
        nav().setRecordOnly(true);
        nav().showModal("frmA");
        QVERIFY(!nav().isLoaded("frmA"));
        QCOMPARE(nav().requests().size(), 1);
        nav().setRecordOnly(false);
    }

    // With real modal loops: a chain of hand-overs runs one window after the
    // other at the same depth, and showModal returns when the chain ends.
    void blockingHandOverChainDoesNotNest()
    {
        TestEnv env;
        nav().setBlocking(true);
        nav().showModeless("frmMain");
        int handOvers = 0;
        TestForm::onActivate = [&](TestForm* f) {
            if (f->formName() == "frmMain")
                return;
            QTimer::singleShot(0, f, [f, &handOvers] {
                if (handOvers < 6) {
                    ++handOvers;
                    nav().handOver(f, f->formName() == "frmA" ? "frmB" : "frmA");
                } else {
                    nav().unload(f);
                }
            });
        };
        const int before = QThread::currentThread()->loopLevel();
        nav().showModal("frmA");
        nav().setBlocking(false);
        QCOMPARE(handOvers, 6);
        QVERIFY(!nav().isLoaded("frmA") && !nav().isLoaded("frmB"));
        // Activations of frmA/frmB all at the same depth; the last activation
        // is the main window's, back at the starting depth.
        // Seven windows in turn, each activated at the depth of the first;
        // the main window is activated again only when the chain has ended.
        QCOMPARE(events.count("frmA.Activate") + events.count("frmB.Activate"), 7);
        QCOMPARE(TestForm::loopLevels.size(), 9);
        for (int i = 1; i < 8; ++i)
            QCOMPARE(TestForm::loopLevels[i], before);
        QCOMPARE(events.last(), QString("frmMain.Activate"));
        QCOMPARE(events.count("frmMain.Activate"), 2);
    }

    // A window that hides itself and shows another from its handler gets
    // shown again later and is activated then.
    void blockingHideShowOtherAndReturn()
    {
        TestEnv env;
        nav().setBlocking(true);
        int step = 0;
        TestForm::onActivate = [&](TestForm* f) {
            QTimer::singleShot(0, f, [f, &step] {
                if (f->formName() == "frmA" && step == 0) {
                    step = 1;
                    nav().hide(f);
                    nav().showModal("frmB");
                } else if (f->formName() == "frmB") {
                    nav().handOver(f, "frmA");
                } else if (f->formName() == "frmA" && step == 1) {
                    step = 2;
                    nav().unload(f);
                }
            });
        };
        nav().showModal("frmA");
        nav().setBlocking(false);
        QCOMPARE(step, 2);
        QCOMPARE(events, (QStringList{"frmA.Load", "frmA.Activate", "frmB.Load", "frmB.Activate", "frmB.Unload",
                                      "frmA.Activate", "frmA.Unload"}));
    }

    // A window that shows another in its place keeps its own modal loop: it
    // comes back at the depth it was shown, nothing beneath it is activated
    // meanwhile, and the first showing returns only when it is gone.
    void inPlaceShowingDoesNotNest()
    {
        TestEnv env;
        nav().setBlocking(true);
        nav().showModeless("frmMain");
        int aShown = 0;
        TestForm::onActivate = [&](TestForm* f) {
            if (f->formName() == "frmB") {
                QTimer::singleShot(0, f, [f] { nav().unload(f); });
            } else if (f->formName() == "frmA" && aShown++ == 0) {
                QTimer::singleShot(0, f, [f] {
                    const bool shown = nav().showModalInPlaceOf(f, "frmB", [f] {
                        events << "afterwards";
                        QVERIFY(f->isVisible());
                        QTimer::singleShot(0, f, [f] { nav().unload(f); });
                    });
                    QVERIFY(shown);
                    events << "returned";
                });
            }
        };
        const int before = QThread::currentThread()->loopLevel();
        nav().showModal("frmA");
        nav().setBlocking(false);
        QCOMPARE(events, (QStringList{"frmMain.Load", "frmMain.Activate", "frmA.Load", "frmA.Activate", "frmB.Load",
                                      "frmB.Activate", "frmB.Unload", "frmA.Activate", "afterwards", "returned",
                                      "frmA.Unload", "frmMain.Activate"}));
        // frmA again at the depth of frmB's activation, inside frmA's first loop.
        QCOMPARE(TestForm::loopLevels[1], before);
        QCOMPARE(TestForm::loopLevels[3], before + 1);
        QCOMPARE(TestForm::loopLevels[4], before + 1);
    }

    void inPlaceShowingNonBlocking()
    {
        TestEnv env;
        nav().showModeless("frmMain");
        nav().showModal("frmA");
        Form* a = nav().loaded("frmA");
        events.clear();
        int afterwards = 0;
        QVERIFY(nav().showModalInPlaceOf(a, "frmB", [&] { ++afterwards; }));
        QVERIFY(a->isHidden());
        QCOMPARE(nav().activeForm(), nav().loaded("frmB"));
        // A hand-over goes on standing in its place.
        nav().handOver(nav().loaded("frmB"), "frmC");
        QVERIFY(a->isHidden());
        QCOMPARE(afterwards, 0);
        nav().unload("frmC");
        QCOMPARE(events, (QStringList{"frmB.Load", "frmB.Activate", "frmB.Unload", "frmC.Load", "frmC.Activate",
                                      "frmC.Unload", "frmA.Activate"}));
        QCOMPARE(afterwards, 1);
        QVERIFY(a->isVisible());
        QCOMPARE(nav().activeForm(), a);

        // Unloaded while waiting: it does not come back.
        events.clear();
        QVERIFY(nav().showModalInPlaceOf(a, "frmB", [&] { ++afterwards; }));
        nav().unload(a);
        nav().unload("frmB");
        QCOMPARE(afterwards, 1);
        QCOMPARE(events, (QStringList{"frmB.Load", "frmB.Activate", "frmA.Unload", "frmB.Unload", "frmMain.Activate"}));

        // A window this version does not have: the user is told, nothing hides.
        nav().showModal("frmA");
        a = nav().loaded("frmA");
        QVERIFY(!nav().showModalInPlaceOf(a, "frmMissing", [&] { ++afterwards; }));
        QVERIFY(a->isVisible());
        QCOMPARE(afterwards, 1);
        QCOMPARE(env.ui->boxes.size(), 1);
    }
};

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
