#include "platform/PictureBox.h"

#include <QMouseEvent>
#include <QPixmap>

PictureBox::PictureBox(const QString& objectName, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setScaledContents(true);
}

bool PictureBox::loadPicture(const QString& path)
{
    QPixmap pm;
    if (!pm.load(path))
        return false;
    setPixmap(pm);
    m_path = path;
    return true;
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    m_pressed = true;
    emit mouseDown();
    e->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    emit mouseUp();
    e->accept();
    if (wasPressed && rect().contains(e->position().toPoint()))
        emit clicked();
}
