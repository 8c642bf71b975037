#include "platform/PictureButton.h"

#include "platform/AccessibleActions.h"
#include "platform/ButtonKeys.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace {

// What a screen reader is told about a picture button: a push button that
// can be pressed, named by its caption (the widget's accessible name).
class AccessiblePictureButton : public QAccessibleWidget {
public:
    explicit AccessiblePictureButton(PictureButton* b)
        : QAccessibleWidget(b, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override
    {
        PictureButton* b = button();
        if (!AccessibleActions::reachable(b))
            return;
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Pressed once the screen reader has its answer: what the press
        // opens (a window, a question) runs its own event loop, and the
        // screen reader would wait for the answer until that was closed.
        AccessibleActions::later(b, 0, [b] { b->press(); });
    }

private:
    PictureButton* button() const { return static_cast<PictureButton*>(widget()); }
};

QAccessibleInterface* pictureButtonInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("PictureButton") && object && object->isWidgetType())
        return new AccessiblePictureButton(static_cast<PictureButton*>(object));
    return nullptr;
}

} // namespace

PictureButton::PictureButton(const QString& objectName, const QString& caption, QWidget* parent)
    : PictureBox(objectName, parent)
{
    static const bool installed = [] {
        AccessibleActions::install();
        QAccessible::installFactory(pictureButtonInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setAccessibleName(caption);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::press()
{
    emit mouseDown();
    emit mouseUp();
    emit clicked();
}

void PictureButton::paintEvent(QPaintEvent* e)
{
    PictureBox::paintEvent(e);
    if (!hasFocus())
        return;
    // A dotted frame inside the picture, in the colour of its words (white
    // on the dark key), marks the button the keyboard presses.
    QPainter p(this);
    QPen pen(palette().color(QPalette::WindowText), 2, Qt::DotLine);
    p.setPen(pen);
    p.drawRect(QRectF(rect()).adjusted(6, 6, -6, -6));
}

void PictureButton::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & ~Qt::KeypadModifier) {
        PictureBox::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Space:
        // Down while the key is held, as with the mouse button.
        if (!e->isAutoRepeat() && !m_keyDown) {
            m_keyDown = true;
            emit mouseDown();
        }
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!e->isAutoRepeat()) {
            ButtonKeys::pressing(e);
            press();
        }
        e->accept();
        return;
    default:
        PictureBox::keyPressEvent(e);
    }
}

void PictureButton::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && m_keyDown) {
        m_keyDown = false;
        emit mouseUp();
        e->accept();
        emit clicked();
        return;
    }
    PictureBox::keyReleaseEvent(e);
}

void PictureButton::focusInEvent(QFocusEvent* e)
{
    PictureBox::focusInEvent(e);
    update();
}

void PictureButton::focusOutEvent(QFocusEvent* e)
{
    // Focus gone with Space held: up without a click, like a mouse button
    // released outside.
    if (m_keyDown) {
        m_keyDown = false;
        emit mouseUp();
    }
    PictureBox::focusOutEvent(e);
    update();
}
