#include "platform/PictureBox.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Decoded pictures by path, and their copies scaled to a size.
QHash<QString, QImage>& decoded()
{
    static QHash<QString, QImage> d;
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
    : QWidget(parent)
{
    setObjectName(objectName);
}

bool PictureBox::loadPicture(const QString& path)
{
    auto it = decoded().constFind(path);
    if (it == decoded().cend()) {
        // Read by the format its name gives, so that only that format's
        // reader is loaded (with detection on, Qt would first ask every
        // image plugin installed, loading each); a picture whose name says
        // otherwise is still recognised by its content.
        QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (image.isNull() && !image.load(path))
            return false;
        it = decoded().insert(path, image);
    }
    m_source = *it;
    m_path = path;
    update();
    return true;
}

void PictureBox::setStretched(bool stretched)
{
    m_stretched = stretched;
    update();
}

QPixmap PictureBox::shownPicture() const
{
    if (m_source.isNull())
        return {};
    const QSize target = m_stretched ? size() : m_source.size();
    if (target.isEmpty())
        return {};
    const ScaledKey key{m_path, target};
    auto it = scaled().constFind(key);
    if (it == scaled().cend()) {
        const QImage image = target == m_source.size()
                                 ? m_source
                                 : m_source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        it = scaled().insert(key, QPixmap::fromImage(image));
    }
    return *it;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const QPixmap pm = shownPicture();
    if (pm.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, pm);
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
