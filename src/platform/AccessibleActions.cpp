#include "platform/AccessibleActions.h"

#include "platform/Form.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace AccessibleActions {

namespace {

// Set on a window while a modal window blocks it: Qt tells a window when it
// is blocked and unblocked, and keeps the answer to itself.
const char* const kBlocked = "zivirezBlockedByModalWindow";
// Set on a control while an action waits for it.
const char* const kWaiting = "zivirezActionWaiting";

class BlockedWindows : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked) && o->isWindowType())
            o->setProperty(kBlocked, e->type() == QEvent::WindowBlocked);
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void install()
{
    static BlockedWindows* watch = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (watch || !app)
        return;
    watch = new BlockedWindows(app);
    app->installEventFilter(watch);
}

bool reachable(const QWidget* control)
{
    if (!control || !control->isEnabled())
        return false;
    const QWidget* window = control->window();
    if (const QWindow* handle = window->windowHandle(); handle && handle->property(kBlocked).toBool())
        return false;
    return !(Ui::asking() && qobject_cast<const Form*>(window));
}

void later(QWidget* control, int ms, std::function<void()> action, std::function<void()> before)
{
    if (control->property(kWaiting).toBool())
        return;
    control->setProperty(kWaiting, true);
    QTimer::singleShot(ms, control, [control, action = std::move(action), before = std::move(before)] {
        control->setProperty(kWaiting, false);
        if (before)
            before();
        if (reachable(control))
            action();
    });
}

} // namespace AccessibleActions
