#pragma once
// A picture that works as a push button: it takes the keyboard focus
// (Tab), shows where the focus is, is pressed with Space (down on the key,
// click on its release) or Enter, and is offered to screen readers as a
// push button named by the caption its picture shows. A key press gives
// the same mouseDown, mouseUp and clicked as a click with the mouse.
#include "platform/PictureBox.h"

class PictureButton : public PictureBox {
    Q_OBJECT
public:
    PictureButton(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    // Presses the button as a click does: down, up, click.
    void press();
    // Down by the keyboard (Space held).
    bool isDown() const { return m_keyDown; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool m_keyDown = false;
};
