// Window instances, modal showing, hand-overs and activation.
#include "platform/Form.h"
#include "platform/Navigator.h"
#include "support/TestEnv.h"

#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Every form hook appends "<formName>.<Event>" here. init() clears it, so each test compares only
// the events it caused itself.
QStringList events; // "frmA.Load", "frmA.Activate", ...

class TestForm : public Form {
public:
    explicit TestForm(const QString& name)
        : Form(name)
    {
        resize(200, 100);
    }
    // Load runs before the onLoad hook, so the event is on record even if the hook shows or
    // unloads windows.
    void Form_Load() override
    {
        events << formName() + ".Load";
        if (onLoad)
            onLoad(this);
    }
    void Form_Activate() override
    {
        events << formName() + ".Activate";
        // This records the event-loop nesting depth at each activation. The blocking tests use it
        // to show whether a modal show opened a new nested loop.
        loopLevels << QThread::currentThread()->loopLevel();
        if (onActivate)
            onActivate(this);
    }
    void Form_Unload() override { events << formName() + ".Unload"; }

    // The hooks are static and shared by every TestForm instance. init() resets them so that one
    // test's callbacks never fire in a later test.
    static inline std::function<void(TestForm*)> onLoad;
    static inline std::function<void(TestForm*)> onActivate;
    static inline QList<int> loopLevels;
};

void registerTestForms()
{
    for (const char* n : {"frmMain", "frmA", "frmB", "frmC"}) {
        const QString name = QString::fromLatin1(n);
        // The factory captures the name by value, so each factory builds a form carrying its own
        // name.
        Navigator::instance().registerForm(name, [name] { return new TestForm(name); });
    }
}

Navigator& nav() { return Navigator::instance(); }

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT
private slots:
    // Registration goes into the Navigator singleton and lasts for the whole run, so it is done
    // once rather than per test.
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
        // Asking again for a loaded name returns the same instance and causes no second Load.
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
        // Hiding is not unloading, so there is no "frmA.Unload" and frmA stays loaded. That is why
        // showing it again below gives Activate without Load.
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
        // frmA is unloaded before frmB loads. The main window beneath is not activated in between.
        nav().handOver(nav().loaded("frmA"), "frmB");
        QCOMPARE(events, (QStringList{"frmA.Unload", "frmB.Load", "frmB.Activate"}));
        QVERIFY(!nav().isLoaded("frmA"));
        events.clear();
        nav().unload("frmB");
        QCOMPARE(events, (QStringList{"frmB.Unload", "frmMain.Activate"}));
        // Only show and hand-over requests are recorded. A hand-over is recorded as a Modal
        // request, and unloads are not recorded.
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
        // Closing the window directly follows the same unload path, including reactivating the
        // window beneath.
        nav().loaded("frmA")->close();
        QCOMPARE(events, (QStringList{"frmA.Unload", "frmMain.Activate"}));
        QVERIFY(!nav().isLoaded("frmA"));
    }

    void unloadedWindowLivesUntilItsHandlerReturns()
    {
        TestEnv env;
        nav().showModal("frmA");
        QPointer<Form> a = nav().loaded("frmA");
        nav().unload(a);
        QVERIFY(!a.isNull()); // still usable by the running handler
        // The unloaded window is destroyed only once deferred deletions are processed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(a.isNull());
    }

    void unknownWindowIsToldPlainly()
    {
        TestEnv env;
        // The title set here is what the message box shows for a name that has no registered
        // factory. The request is still recorded.
        nav().setTitle("frmMissing", "Printing Options");
        nav().showModal("frmMissing");
        QCOMPARE(env.ui->boxes.size(), 1);
        QVERIFY(env.ui->boxes[0].text.contains("\"Printing Options\" is not available"));
        QCOMPARE(nav().requests().last().name, QString("frmMissing"));
    }

    void recordOnlyShowsNothing()
    {
        TestEnv env;
        // The Navigator is a singleton, so the flag is reset at the end to keep later tests
        // showing real windows.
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
        // In blocking mode showModal runs its own event loop and returns only when that window is
        // gone. It is switched off again at the end.
        nav().setBlocking(true);
        nav().showModeless("frmMain");
        int handOvers = 0;
        TestForm::onActivate = [&](TestForm* f) {
            if (f->formName() == "frmMain")
                return;
            // The hand-over is deferred until the modal loop is running. With f as the context
            // object, the callback is dropped if f is destroyed first.
            QTimer::singleShot(0, f, [f, &handOvers] {
                if (handOvers < 6) {
                    ++handOvers;
                    // Trace: the windows run A, B, A, B, A, B, A. Each of the first six hands
                    // over, and the seventh, with handOvers equal to 6, unloads itself.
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
        // Index 0 is frmMain's first activation and index 8 its final one. Indices 1 to 7 are the
        // chain, and each is at the depth recorded before showModal.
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
        // step moves from 0 to 1 when frmA hides and shows frmB. frmB hands back to frmA, which is
        // still loaded, so it is activated without a Load. At step 1, frmA unloads itself.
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
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestNavigator)
#include "test_navigator.moc"
