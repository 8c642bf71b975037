#include "platform/ButtonKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <optional>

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

// The key that pressed a button and is still held down, or 0; and when Qt
// last told of its release.
int g_heldKey = 0;
std::optional<quint64> g_releasedAt;

void holding(int key)
{
    g_heldKey = key;
    g_releasedAt.reset();
}

// A repeat of the key that pressed a button, which goes nowhere. The key
// pressed afresh is no longer held. On X11 a repeat comes as a release and
// a press at the same moment, which Qt marks as a repeat only when it has
// read both at once; otherwise it tells of a release and a fresh press,
// and the moment they share is what shows them a repeat. (A key event
// made without a moment has 0.)
bool isHeldRepeat(const QKeyEvent* k)
{
    if (g_heldKey == 0 || k->key() != g_heldKey)
        return false;
    if (k->isAutoRepeat())
        return true;
    if (k->type() == QEvent::KeyRelease) {
        g_releasedAt = k->timestamp();
        return false;
    }
    if (g_releasedAt && k->timestamp() != 0 && k->timestamp() == *g_releasedAt) {
        g_releasedAt.reset();
        return true;
    }
    g_heldKey = 0;
    g_releasedAt.reset();
    return false;
}

// Whether `k` would be a repeat of the held key (isHeldRepeat), asked
// without taking it as one: the key's override, which comes before it
// (and before the access key it may be), may come to several controls.
bool wouldRepeatHeld(const QKeyEvent* k)
{
    if (g_heldKey == 0 || k->key() != g_heldKey)
        return false;
    return k->isAutoRepeat() || (g_releasedAt && k->timestamp() != 0 && k->timestamp() == *g_releasedAt);
}

// The default button of `window` that Enter presses, if it has one.
const QPushButton* windowDefault(const QWidget* window)
{
    for (const QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == window && b->isVisible())
            return b;
    return nullptr;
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
            if (isHeldRepeat(k))
                return true;
            if (QAbstractButton* b = isEnter(k) ? pressedByEnter(o) : nullptr) {
                // Held down, the key presses once.
                if (!k->isAutoRepeat() && b->isEnabled()) {
                    pressing(k);
                    b->click();
                }
                return true;
            }
            // Enter that no control of a dialog took: the dialog presses
            // its default button next.
            if (isEnter(k) && !k->isAutoRepeat() && qobject_cast<QDialog*>(o)) {
                const QPushButton* d = windowDefault(static_cast<QWidget*>(o));
                if (d && d->isEnabled())
                    pressing(k);
            }
            if (isUnansweredAccessKey(o, k))
                return true;
            break;
        }
        case QEvent::KeyRelease:
            if (isHeldRepeat(static_cast<QKeyEvent*>(e)))
                return true;
            break;
        case QEvent::ShortcutOverride: {
            // The key an access key comes from, asked before the access
            // key is sent to its button.
            const auto* k = static_cast<QKeyEvent*>(e);
            m_accessKey = k->key();
            m_accessKeyRepeats = wouldRepeatHeld(k);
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
                // Held down, an access key presses once too.
                if (m_accessKeyRepeats)
                    return true;
                holding(m_accessKey);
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

private:
    int m_accessKey = 0;
    bool m_accessKeyRepeats = false;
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
        if (!pressedByEnter(from) && !pressedByEnter(to))
            return;
        // Drawn again once the focus has settled: it also moves while a
        // window is being destroyed (a question closed by the end of the
        // program), whose controls are not to be gone through then.
        QTimer::singleShot(0, filter, [from = QPointer<QWidget>(from), to = QPointer<QWidget>(to)] {
            redrawDefaults(from);
            if (!from || !to || from->window() != to->window())
                redrawDefaults(to);
        });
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
    return windowDefault(focus->window());
}

void pressing(const QKeyEvent* key)
{
    holding(key->key());
}

} // namespace ButtonKeys
