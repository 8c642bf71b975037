#include "platform/PictureBox.h"

#include "platform/PictureCache.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QThreadPool>

#include <future>
#include <memory>
#include <vector>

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

// Pictures being decoded ahead, by path; taken by the first control that
// loads the path. Filled and emptied on the main thread only.
QHash<QString, std::shared_future<PictureBox::Ahead>>& ahead()
{
    static QHash<QString, std::shared_future<PictureBox::Ahead>> a;
    return a;
}

// A null image when the file cannot be read. The file is read as the
// picture cache reads it (without waiting, only an ordinary file, of a
// bounded size), so that a pipe or a device put under a picture's name
// never stops a window.
QImage decode(const QString& path)
{
    std::optional<QByteArray> bytes = PictureCache::readSource(path);
    if (!bytes)
        return {};
    // Read by the format its name gives, so that only that format's reader
    // is loaded (with detection on, Qt would first ask every image plugin
    // installed, loading each); a picture whose name says otherwise is still
    // recognised by its content.
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        image.loadFromData(*bytes);
    return image;
}

} // namespace

PictureBox::PictureBox(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
}

void PictureBox::readAhead(const QList<Request>& pictures)
{
    // One thread reads them all in turn: starting a thread costs more than
    // decoding a small picture.
    struct Job {
        Request request;
        std::promise<Ahead> promise;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    for (const Request& r : pictures) {
        if (decoded().contains(r.path) || ahead().contains(r.path))
            continue;
        if (QImage kept = PictureCache::find(r.path, r.shownAt); !kept.isNull()) {
            std::promise<Ahead> ready;
            ready.set_value({std::move(kept), !r.shownAt.isValid()});
            ahead().insert(r.path, ready.get_future().share());
        } else if (QFileInfo(r.path).isFile()) {
            jobs->push_back({r, {}});
            ahead().insert(r.path, jobs->back().promise.get_future().share());
        }
    }
    if (jobs->empty())
        return;
    QThreadPool::globalInstance()->start([jobs] {
        std::vector<QImage> pictures;
        for (Job& job : *jobs) {
            const QSize& size = job.request.shownAt;
            QImage picture = decode(job.request.path);
            if (!picture.isNull() && size.isValid() && !size.isEmpty() && size != picture.size())
                picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            job.promise.set_value({picture, !size.isValid()});
            pictures.push_back(std::move(picture));
        }
        // Kept for the next run once the window has them all.
        for (size_t i = 0; i < pictures.size(); ++i)
            if (!pictures[i].isNull())
                PictureCache::keep((*jobs)[i].request.path, (*jobs)[i].request.shownAt, pictures[i]);
    });
}

bool PictureBox::loadPicture(const QString& path)
{
    auto it = decoded().constFind(path);
    if (it == decoded().cend()) {
        if (const auto f = ahead().constFind(path); f != ahead().cend()) {
            // Taken from the decoding when the picture is first needed.
            m_ahead = *f;
            m_aheadPath = path;
            ahead().erase(f);
            update();
            return true;
        }
        const QImage image = decode(path);
        if (image.isNull())
            return false;
        it = decoded().insert(path, image);
    }
    m_ahead = {};
    m_aheadPath.clear();
    m_source = *it;
    m_ownSize = m_source.size();
    m_path = path;
    update();
    return true;
}

void PictureBox::takeAhead() const
{
    if (!m_ahead.valid())
        return;
    const Ahead a = m_ahead.get();
    m_ahead = {};
    // An unreadable file leaves the picture shown before.
    if (!a.picture.isNull()) {
        scaled().insert(ScaledKey{m_aheadPath, a.picture.size()}, QPixmap::fromImage(a.picture));
        m_source = decoded().value(m_aheadPath);
        m_ownSize = a.ownSize ? a.picture.size() : m_source.size();
        m_path = m_aheadPath;
    }
    m_aheadPath.clear();
}

QSize PictureBox::ownSize() const
{
    if (!m_ownSize.isValid() && !m_path.isEmpty()) {
        // Read ahead at another size: the file's header tells.
        QImageReader reader(m_path, QFileInfo(m_path).suffix().toLower().toLatin1());
        m_ownSize = reader.size();
    }
    return m_ownSize;
}

QString PictureBox::picturePath() const
{
    takeAhead();
    return m_path;
}

void PictureBox::setStretched(bool stretched)
{
    m_stretched = stretched;
    update();
}

QPixmap PictureBox::shownPicture() const
{
    takeAhead();
    if (m_path.isEmpty())
        return {};
    const QSize target = m_stretched ? size() : ownSize();
    if (target.isEmpty())
        return {};
    const ScaledKey key{m_path, target};
    auto it = scaled().constFind(key);
    if (it == scaled().cend()) {
        if (m_source.isNull()) {
            auto d = decoded().constFind(m_path);
            if (d == decoded().cend()) {
                const QImage image = decode(m_path);
                if (image.isNull())
                    return {};
                d = decoded().insert(m_path, image);
            }
            m_source = *d;
        }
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
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    if (pm.isNull() && !opaque)
        return;
    QPainter p(this);
    // An opaque box paints what lies under its picture itself.
    if (opaque && (pm.isNull() || pm.hasAlphaChannel() || pm.size() != size()))
        p.fillRect(rect(), palette().window());
    if (!pm.isNull())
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
