#include "platform/PictureBox.h"

#include <QHash>
#include <QMouseEvent>
#include <QResizeEvent>

namespace {

// Decoded pictures by path, and their copies scaled to a size.
QHash<QString, QPixmap>& decoded()
{
    static QHash<QString, QPixmap> d;
    return d;
}

struct ScaledKey {
    QString path;
    QSize size;
    bool operator==(const ScaledKey& o) const { return path == o.path && size == o.size; }
};
size_t qHash(const ScaledKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.path, k.size.width(), k.size.height());
}
QHash<ScaledKey, QPixmap>& scaled()
{
    static QHash<ScaledKey, QPixmap> s;
    return s;
}

} // namespace

PictureBox::PictureBox(const QString& objectName, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(objectName);
}

bool PictureBox::loadPicture(const QString& path)
{
    auto it = decoded().constFind(path);
    if (it == decoded().cend()) {
        QPixmap pm;
        if (!pm.load(path))
            return false;
        it = decoded().insert(path, pm);
    }
    m_source = *it;
    m_path = path;
    showPicture();
    return true;
}

void PictureBox::setStretched(bool stretched)
{
    m_stretched = stretched;
    showPicture();
}

void PictureBox::showPicture()
{
    if (m_source.isNull())
        return;
    const QSize target = size() * devicePixelRatioF();
    if (!m_stretched || target.isEmpty() || target == m_source.size()) {
        setPixmap(m_source);
        return;
    }
    const ScaledKey key{m_path, target};
    auto it = scaled().constFind(key);
    if (it == scaled().cend())
        it = scaled().insert(key, m_source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPixmap pm = *it;
    pm.setDevicePixelRatio(devicePixelRatioF());
    setPixmap(pm);
}

void PictureBox::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    if (e->size() != e->oldSize())
        showPicture();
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
