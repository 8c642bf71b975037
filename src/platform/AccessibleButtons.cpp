#include "platform/AccessibleButtons.h"

#include "platform/AccessibleActions.h"
#include "platform/AccessibleNames.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QToolButton>

namespace AccessibleButtons {

namespace {

// How long a press shows its button down before the click, as Qt's own.
constexpr int kShownDown = 100;

// A button as a screen reader meets it, named by its caption: a push
// button that a press clicks, or, while it stays on or off, a check box (an
// option button when it is one of a set) with its state, that the action
// clicks. A push button may be made one that stays on or off after a
// screen reader first met it.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QAbstractButton* b)
        : QAccessibleWidget(b, QAccessible::Button)
    {
    }

    QAccessible::Role role() const override
    {
        if (!button()->isCheckable())
            return QAccessible::Button;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Name) {
            s = widget()->accessibleName();
            if (s.isEmpty())
                s = AccessibleNames::plain(button()->text());
        } else if (t == QAccessible::Accelerator) {
            const auto* push = qobject_cast<const QPushButton*>(button());
            s = push && push->isDefault() ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                                          : QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        if (b->isCheckable()) {
            s.checkable = true;
            s.checked = b->isChecked();
            if (const auto* box = qobject_cast<const QCheckBox*>(b))
                s.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        }
        s.pressed = b->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(b))
            s.defaultButton = push->isDefault();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        QAbstractButton* b = button();
        if (!AccessibleActions::reachable(b))
            return;
        if (name != toggleAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Shown down a moment, then clicked, as Qt presses a push button:
        // the click (and a window it may open) comes after the screen
        // reader has its answer. As Qt's press does, a button that stays on
        // or off takes the focus.
        if (b->isCheckable() && (b->focusPolicy() & Qt::ClickFocus))
            b->setFocus();
        b->setDown(true);
        AccessibleActions::later(
            b, kShownDown, [b] { b->click(); }, [b] { b->setDown(false); });
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == toggleAction() || name == pressAction())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Qt's own buttons, and the program's buttons made from them: every kind,
// a tool button too, whether it shows a picture, stays on or off, or stands
// in a tool bar for an action (Qt's own press of a tool button clicks it
// before the screen reader has its answer, and its toggle only flips the
// state). A tool bar asks for its button's interface before the button
// takes over its action's state, so the interface must not depend on it.
// A button with a menu opens its menu, as Qt has it.
QAccessibleInterface* buttonInterface(const QString& className, QObject* object)
{
    auto* b = qobject_cast<QAbstractButton*>(object);
    if (!b)
        return nullptr;
    if (className == QLatin1String("QCheckBox") || className == QLatin1String("QRadioButton"))
        return new AccessibleButton(b);
    if (className == QLatin1String("QPushButton") && !static_cast<QPushButton*>(b)->menu())
        return new AccessibleButton(b);
    if (className == QLatin1String("QToolButton") && !static_cast<QToolButton*>(b)->menu())
        return new AccessibleButton(b);
    return nullptr;
}

} // namespace

void install()
{
    static const bool installed = [] {
        AccessibleActions::install();
        QAccessible::installFactory(buttonInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace AccessibleButtons
