#include "platform/ButtonKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QToolButton>

namespace ButtonKeys {

namespace {

// A button that Enter presses while it has the focus: a push button or a
// picture (tool) button. Check boxes and options leave Enter to the window.
QAbstractButton* pressedByEnter(QObject* o)
{
    if (qobject_cast<QPushButton*>(o) || qobject_cast<QToolButton*>(o))
        return static_cast<QAbstractButton*>(o);
    return nullptr;
}

bool isEnter(const QKeyEvent* k)
{
    if (k->key() == Qt::Key_Return)
        return k->modifiers() == Qt::NoModifier;
    return k->key() == Qt::Key_Enter && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Alt with a character, which a text box would type: an access key that
// pressed nothing. (AltGr, which types characters, comes as Ctrl+Alt or as
// no modifier at all.)
bool isUnansweredAccessKey(const QObject* o, const QKeyEvent* k)
{
    const Qt::KeyboardModifiers m = k->modifiers();
    if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    if (k->text().isEmpty() || !k->text().at(0).isPrint())
        return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(o))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o)
        || qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

// The default buttons of a window, drawn again when the focus comes to or
// leaves a button that Enter presses in their place.
void redrawDefaults(const QWidget* w)
{
    if (!w)
        return;
    for (QPushButton* b : w->window()->findChildren<QPushButton*>())
        if (b->isDefault())
            b->update();
}

class Filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (QAbstractButton* b = isEnter(k) ? pressedByEnter(o) : nullptr) {
                // Held down, the key presses once.
                if (!k->isAutoRepeat() && b->isEnabled())
                    b->click();
                return true;
            }
            if (isUnansweredAccessKey(o, k))
                return true;
            break;
        }
        case QEvent::Shortcut:
            if (auto* b = qobject_cast<QAbstractButton*>(o)) {
                // A button is sent only its own access key. Two buttons
                // with one key are left to Qt, which moves the focus
                // between them.
                const auto* s = static_cast<QShortcutEvent*>(e);
                if (s->isAmbiguous() || s->key() != b->shortcut() || !b->isEnabled())
                    break;
                // As Qt's press does: a button that stays on or off takes
                // the focus.
                if (b->isCheckable() && (b->focusPolicy() & Qt::ClickFocus))
                    b->setFocus(Qt::ShortcutFocusReason);
                b->click();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void install()
{
    static Filter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
    QObject::connect(qApp, &QApplication::focusChanged, filter, [](QWidget* from, QWidget* to) {
        if (pressedByEnter(from) || pressedByEnter(to)) {
            redrawDefaults(from);
            if (!from || !to || from->window() != to->window())
                redrawDefaults(to);
        }
    });
}

const QWidget* defaultFor(const QWidget* focus)
{
    if (!focus)
        return nullptr;
    if (qobject_cast<const QPushButton*>(focus))
        return focus;
    if (qobject_cast<const QToolButton*>(focus))
        return nullptr;
    const QWidget* window = focus->window();
    for (const QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == window && b->isVisible())
            return b;
    return nullptr;
}

} // namespace ButtonKeys
