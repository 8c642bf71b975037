/*
 * Gives a screen reader its view of each action shown in a menu or menu bar. Qt asks the installed
 * factory for an interface for an object; for such an action it gets a MenuItem that holds the
 * action and the menu that lists it. MenuItem reads its name, shortcut, place on screen and state
 * from both of them, and shows a submenu as its one child. Its actions check reachability first: a
 * press is put off to the event loop, and a submenu opens or closes. Both pointers are guarded, so
 * once either object goes the interface reports itself invalid.
 */
#include "platform/AccessibleMenuItems.h"

#include "platform/AccessibleActions.h"
#include "platform/AccessibleNames.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace AccessibleMenuItems {

namespace {

// The menu or menu bar that shows `item` (the first of them), or null.
QWidget* shownIn(QAction* item)
{
    // Only a menu or menu bar that still lists the item counts; other objects tied to the action
    // are passed over, and the first match wins.
    for (QObject* o : item->associatedObjects()) {
        auto* w = qobject_cast<QWidget*>(o);
        if ((qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) && w->actions().contains(item))
            return w;
    }
    return nullptr;
}

// An item of a menu or a menu bar: a command, a submenu (the menu it opens
// is its one part) or a separator, named by its caption. A command's Press
// is answered first and runs after, from the event loop, as a button's
// press does: the window it opens runs its own event loop, and a screen
// reader waiting for the answer would freeze until that window closed.
class MenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItem(QWidget* menu, QAction* item)
        : m_item(item)
        , m_menu(menu)
    {
    }

    // False once the action or its menu has been destroyed; the other methods then answer empty.
    bool isValid() const override { return m_item && m_menu; }
    QObject* object() const override { return m_item; }
    QWindow* window() const override
    {
        // Walks up from the menu to the first widget that has a native window, so an item of a
        // menu bar answers with its main window's handle.
        for (const QWidget* w = m_menu; w; w = w->parentWidget())
            if (QWindow* handle = w->windowHandle())
                return handle;
        return nullptr;
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu.data()); }
    // The submenu is the only child; a command or a separator has none.
    int childCount() const override { return m_item && m_item->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(m_item->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return c && childCount() == 1 && c->object() == m_item->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Only the submenu can be hit, and only where its screen rectangle holds the point.
        QAccessibleInterface* c = child(0);
        return c && c->rect().contains(x, y) ? c : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!m_item)
            return {};
        if (t == QAccessible::Name)
            return AccessibleNames::plain(m_item->text());
        if (t != QAccessible::Accelerator)
            return {};
        // A shortcut set on the action is given in place of the access key.
        if (!m_item->shortcut().isEmpty())
            return m_item->shortcut().toString();
        // Alt and the letter after the access key's "&", as written.
        const QString caption = m_item->text();
        // For "Save && &Close" the doubled "&&" is stepped over by the extra ++i, and the loop
        // returns the platform's name for Alt followed by "C".
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption.at(i) != u'&')
                continue;
            if (caption.at(i + 1) != u'&')
                return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption.at(i + 1);
            ++i;
        }
        return {};
    }
    // The caption is the action's own; a screen reader cannot rename it.
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r;
        if (auto* bar = qobject_cast<QMenuBar*>(m_menu.data()))
            r = bar->actionGeometry(m_item);
        else if (auto* menu = qobject_cast<QMenu*>(m_menu.data()))
            r = menu->actionGeometry(m_item);
        // Both actionGeometry calls give a rectangle in the menu's own coordinates; moving it by
        // the menu's screen origin gives screen coordinates, which childAt compares against too.
        return r.translated(m_menu->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override
    {
        return m_item && m_item->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        if (!m_menu->testAttribute(Qt::WA_WState_Visible) || !m_item->isVisible())
            s.invisible = true;
        if (auto* bar = qobject_cast<QMenuBar*>(m_menu.data()))
            s.focused = bar->activeAction() == m_item;
        else if (auto* menu = qobject_cast<QMenu*>(m_menu.data()))
            s.focused = menu->activeAction() == m_item;
        s.hotTracked = m_menu->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, m_menu);
        // A separator is always reported disabled, and actionNames offers it nothing to press.
        s.disabled = m_item->isSeparator() || !m_item->isEnabled();
        s.checkable = m_item->isCheckable();
        s.checked = m_item->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_item || m_item->isSeparator())
            return {};
        // Each item offers exactly one action: ShowMenu if it opens a submenu, Press otherwise.
        return {m_item->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& name) override
    {
        // Reachability is checked here and again in the deferred call, because either check may
        // fail on its own.
        if (!isValid() || !AccessibleActions::reachable(m_item.data()))
            return;
        if (name == pressAction() && !m_item->menu()) {
            // Weighed again when its moment comes: a question may have
            // opened in front of the menu meanwhile.
            QTimer::singleShot(0, m_item.data(), [item = m_item] {
                if (item && AccessibleActions::reachable(item.data()))
                    item->trigger();
            });
        } else if (name == showMenuAction() && m_item->menu()) {
            // ShowMenu toggles the submenu. A shown submenu is hidden; otherwise the item becomes
            // the active one of its bar or menu, as an arrow key would make it.
            if (m_item->menu()->isVisible())
                m_item->menu()->hide();
            else if (auto* bar = qobject_cast<QMenuBar*>(m_menu.data()))
                bar->setActiveAction(m_item);
            else if (auto* menu = qobject_cast<QMenu*>(m_menu.data()))
                menu->setActiveAction(m_item);
        }
    }

    // No bindings are listed here; text(Accelerator) carries the key.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAction> m_item;
    QPointer<QWidget> m_menu;
};

// Answers only for the class name "QAction" and only for an item shown in a menu; every other
// request gets null, so other factories and Qt's own can answer it.
QAccessibleInterface* menuItemInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QAction"))
        return nullptr;
    auto* item = qobject_cast<QAction*>(object);
    QWidget* menu = item ? shownIn(item) : nullptr;
    return menu ? new MenuItem(menu, item) : nullptr;
}

} // namespace

void install()
{
    // The static is set up on the first call only, so the factory is installed once.
    static const bool installed = [] {
        QAccessible::installFactory(menuItemInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace AccessibleMenuItems
