/*
 * Lets accessibility actions check whether a control or menu item can be used right now, and run
 * an action later only if it still can. An application-wide event filter marks each window while a
 * modal window blocks it, and reachable() reads that mark. install() must run before the checks
 * can give that answer, and it sets up the program's accessible interfaces after the filter.
 */
#include "platform/AccessibleActions.h"

#include "platform/AccessibleControls.h"
#include "platform/AccessibleMenuItems.h"
#include "platform/Form.h"
#include "platform/Ui.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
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

// Sees the events of every object in the application, but only window objects get the mark, and
// every event passes on unchanged.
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
    // A second call does nothing. Without an application nothing is installed, and a later call
    // can try again. The filter is a child of the application and is freed with it.
    static BlockedWindows* watch = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (watch || !app)
        return;
    watch = new BlockedWindows(app);
    app->installEventFilter(watch);
    // Before the program's own interfaces, which are then asked first for
    // their controls.
    AccessibleControls::install();
    AccessibleMenuItems::install();
}

bool reachable(const QWidget* control)
{
    if (!control || !control->isEnabled())
        return false;
    // A window that has not been shown yet has no handle, so it counts as not blocked.
    const QWidget* window = control->window();
    if (const QWindow* handle = window->windowHandle(); handle && handle->property(kBlocked).toBool())
        return false;
    // While Ui::asking() is true, controls on any Form window are unreachable even when their
    // window is not blocked.
    return !(Ui::asking() && qobject_cast<const Form*>(window));
}

bool reachable(const QAction* item)
{
    if (!item || !item->isEnabled())
        return false;
    bool inMenu = false;
    // Only menus and menu bars count; other widgets that carry the action are skipped. The action
    // is reachable through the first menu whose owner is reachable, unreachable when it sits only
    // in unreachable menus, and reachable when it sits in no menu at all.
    for (QObject* o : item->associatedObjects()) {
        auto* menu = qobject_cast<QWidget*>(o);
        if (!qobject_cast<QMenu*>(menu) && !qobject_cast<QMenuBar*>(menu))
            continue;
        if (reachable(owner(menu)))
            return true;
        inMenu = true;
    }
    return !inMenu;
}

QWidget* owner(QWidget* menu)
{
    QWidget* w = menu;
    // Climbs out of nested menus: a submenu inside a menu inside a menu bar gives the menu bar,
    // and a menu with no parent gives itself.
    while (qobject_cast<QMenu*>(w) && w->parentWidget())
        w = w->parentWidget();
    return w;
}

bool typable(const QWidget* box)
{
    if (!reachable(box))
        return false;
    if (const auto* e = qobject_cast<const QLineEdit*>(box))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(box))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(box))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(box))
        return !e->isReadOnly();
    // A non-editable combo box has no line edit, so it counts as typable. Item views count when
    // any edit trigger is set, and any other reachable widget counts too.
    if (const auto* e = qobject_cast<const QComboBox*>(box))
        return !e->lineEdit() || !e->lineEdit()->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractItemView*>(box))
        return e->editTriggers() != QAbstractItemView::NoEditTriggers;
    return true;
}

void later(QWidget* control, int ms, std::function<void()> action, std::function<void()> before)
{
    // While one action waits on a control, further calls for that control are dropped, whatever
    // their action.
    if (control->property(kWaiting).toBool())
        return;
    control->setProperty(kWaiting, true);
    // With the control as the timer's context, the callback never runs once the control is
    // destroyed. The mark is cleared first, then before runs whatever the control's state, and
    // action runs only if the control is still reachable at that moment.
    QTimer::singleShot(ms, control, [control, action = std::move(action), before = std::move(before)] {
        control->setProperty(kWaiting, false);
        if (before)
            before();
        if (reachable(control))
            action();
    });
}

} // namespace AccessibleActions
