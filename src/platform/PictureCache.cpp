#include "platform/PictureCache.h"

#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PictureCache {
namespace {

// A kept picture: this header, the source's path (UTF-8), then the rows
// from kDataAlign on.
constexpr char kMagic[8] = {'Z', 'R', 'P', 'I', 'C', 'T', '1', '\n'};
constexpr qint64 kDataAlign = 64;

constexpr int kHashBytes = 20; // SHA-1

struct Header {
    char magic[8];
    qint64 sourceSize;
    qint32 askedWidth, askedHeight;
    qint32 width, height;
    qint32 bytesPerLine;
    qint32 format;
    qint32 pathBytes;
    qint32 reserved;
    char sourceHash[kHashBytes];
    char padding[4];
};

// The file a picture is made from, by its path and its content (a file
// written anew within the same tick of the file system's clock, at the
// same size, is still told apart).
struct SourceId {
    QByteArray path;
    qint64 size = -1;
    QByteArray hash;
};

SourceId identify(const QString& source)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {};
    return {QFile::encodeName(QFileInfo(source).absoluteFilePath()), content.size(),
            QCryptographicHash::hash(content, QCryptographicHash::Sha1)};
}

qint64 dataOffset(qint64 pathBytes)
{
    const qint64 end = qint64(sizeof(Header)) + pathBytes;
    return (end + kDataAlign - 1) / kDataAlign * kDataAlign;
}

// Every kept copy of one source starts with the same name.
QString namePrefix(const QByteArray& path)
{
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex()) + u'-';
}

QString fileFor(const QByteArray& path, QSize size)
{
    const QString shown = size.isValid() ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height()) : QStringLiteral("own");
    return QDir(folder()).filePath(namePrefix(path) + shown + QStringLiteral(".pict"));
}

struct Mapping {
    void* address;
    size_t length;
};

void unmap(void* info)
{
    auto* m = static_cast<Mapping*>(info);
    munmap(m->address, m->length);
    delete m;
}

bool keptForm(int format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// The picture as a pixmap holds it: premultiplied where any pixel lets the
// background through, otherwise opaque.
QImage inKeptForm(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return image;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

QString folder()
{
    return QDir(Paths::cacheFolder()).filePath(QStringLiteral("pictures"));
}

QImage find(const QString& source, QSize size)
{
    const SourceId id = identify(source);
    if (id.size < 0)
        return {};
    const int fd = ::open(QFile::encodeName(fileFor(id.path, size)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    void* address = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size >= qint64(sizeof(Header)))
        address = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (address == MAP_FAILED)
        return {};
    const auto length = size_t(st.st_size);
    const auto* bytes = static_cast<const uchar*>(address);
    Header h;
    std::memcpy(&h, bytes, sizeof h);
    const QSize asked = size.isValid() ? size : QSize(-1, -1);
    const bool fits = std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.sourceSize == id.size
                      && id.hash.size() == kHashBytes && std::memcmp(h.sourceHash, id.hash.constData(), kHashBytes) == 0
                      && h.askedWidth == asked.width()
                      && h.askedHeight == asked.height() && h.width > 0 && h.height > 0 && keptForm(h.format)
                      && h.bytesPerLine >= h.width * 4 && h.bytesPerLine % 4 == 0 && h.pathBytes == id.path.size()
                      && (!size.isValid() || QSize(h.width, h.height) == size)
                      && qint64(length) == dataOffset(h.pathBytes) + qint64(h.bytesPerLine) * h.height
                      && std::memcmp(bytes + sizeof h, id.path.constData(), size_t(h.pathBytes)) == 0;
    if (!fits) {
        munmap(address, length);
        return {};
    }
    return QImage(bytes + dataOffset(h.pathBytes), h.width, h.height, h.bytesPerLine, QImage::Format(h.format), unmap,
                  new Mapping{address, length});
}

bool keep(const QString& source, QSize size, const QImage& picture)
{
    const SourceId id = identify(source);
    if (id.size < 0 || picture.isNull() || (size.isValid() && picture.size() != size) || !QDir().mkpath(folder()))
        return false;
    const QImage kept = inKeptForm(picture);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.sourceSize = id.size;
    std::memcpy(h.sourceHash, id.hash.constData(), kHashBytes);
    const QSize asked = size.isValid() ? size : QSize(-1, -1);
    h.askedWidth = asked.width();
    h.askedHeight = asked.height();
    h.width = kept.width();
    h.height = kept.height();
    h.bytesPerLine = int(kept.bytesPerLine());
    h.format = kept.format();
    h.pathBytes = int(id.path.size());

    QSaveFile f(fileFor(id.path, size));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray head(int(dataOffset(h.pathBytes)), '\0');
    std::memcpy(head.data(), &h, sizeof h);
    std::memcpy(head.data() + sizeof h, id.path.constData(), size_t(h.pathBytes));
    f.write(head);
    f.write(reinterpret_cast<const char*>(kept.constBits()), kept.sizeInBytes());
    if (!f.commit())
        return false;
    // One copy of a picture: the one for the size it was last shown at (a
    // new screen size would otherwise add a copy for good).
    const QDir dir(folder());
    const QString keptName = QFileInfo(f.fileName()).fileName();
    for (const QString& name : dir.entryList({namePrefix(id.path) + u'*'}, QDir::Files))
        if (name != keptName)
            QFile::remove(dir.filePath(name));
    return true;
}

} // namespace PictureCache
