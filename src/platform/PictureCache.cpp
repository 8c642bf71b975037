#include "platform/PictureCache.h"

#include "platform/Leftovers.h"
#include "platform/OrdinaryFile.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace PictureCache {
namespace {

// A kept picture: this header, the source's path (UTF-8), then the rows
// from kDataAlign on.
constexpr char kMagic[8] = {'Z', 'R', 'P', 'I', 'C', 'T', '2', '\n'};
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
    quint64 pixelHash; // pixelHash() of the rows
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
    const std::optional<QByteArray> content = readSource(source);
    if (!content)
        return {};
    return {QFile::encodeName(QFileInfo(source).absoluteFilePath()), content->size(),
            QCryptographicHash::hash(*content, QCryptographicHash::Sha1)};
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

// A hash of the rows, to tell a damaged copy (a pixel changed on the disk)
// from a sound one: four lanes of multiply, rotate and multiply over 8-byte
// words, as fast hashes of this kind run, so that checking the screen-sized
// background costs far less than decoding it. Not meant against a copy
// made to collide on purpose: the cache folder is the user's own.
quint64 pixelHash(const uchar* bytes, qsizetype length)
{
    constexpr quint64 k1 = 0x9E3779B185EBCA87ULL;
    constexpr quint64 k2 = 0xC2B2AE3D27D4EB4FULL;
    constexpr quint64 k3 = 0x165667B19E3779F9ULL;
    const auto rotl = [](quint64 v, int r) { return (v << r) | (v >> (64 - r)); };
    const auto round = [&](quint64 lane, quint64 word) { return rotl(lane + word * k2, 31) * k1; };
    const auto word = [&](qsizetype at) {
        quint64 w;
        std::memcpy(&w, bytes + at, sizeof w);
        return w;
    };
    quint64 lanes[4] = {k1 + k2, k2, 0, 0 - k1};
    qsizetype at = 0;
    for (; at + 32 <= length; at += 32)
        for (int i = 0; i < 4; ++i)
            lanes[i] = round(lanes[i], word(at + 8 * i));
    quint64 h = rotl(lanes[0], 1) + rotl(lanes[1], 7) + rotl(lanes[2], 12) + rotl(lanes[3], 18);
    for (const quint64 lane : lanes)
        h = (h ^ round(0, lane)) * k1 + k3;
    h += quint64(length);
    for (; at + 8 <= length; at += 8)
        h = rotl(h ^ round(0, word(at)), 27) * k1 + k3;
    for (; at < length; ++at)
        h = rotl(h ^ (bytes[at] * k3), 11) * k1;
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    h *= k3;
    return h ^ (h >> 32);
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

// A picture to read rows into. A page of fresh memory costs a fault on its
// first write, and at 4 KB a page the faults for a background of the
// screen's size took about 20 ms on the development machine (a virtual
// machine), more than reading and checking it; a large picture therefore
// gets whole 2 MB pages where the system gives them (some memory more), in
// which it takes about 1 ms.
QImage rowsFor(const Header& h)
{
    const auto format = QImage::Format(h.format);
    constexpr size_t kHuge = 2 * 1024 * 1024;
    const size_t bytes = size_t(h.bytesPerLine) * size_t(h.height);
    if (bytes < kHuge)
        return QImage(h.width, h.height, format);
    const size_t length = (bytes + kHuge - 1) / kHuge * kHuge;
    void* mapped = mmap(nullptr, length + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return QImage(h.width, h.height, format);
    // Aligned to a whole page of that size; the rest goes back.
    auto* raw = static_cast<uchar*>(mapped);
    uchar* rows = reinterpret_cast<uchar*>((reinterpret_cast<uintptr_t>(raw) + kHuge - 1) & ~uintptr_t(kHuge - 1));
    if (rows > raw)
        munmap(raw, size_t(rows - raw));
    if (raw + length + kHuge > rows + length)
        munmap(rows + length, size_t(raw + length + kHuge - (rows + length)));
    madvise(rows, length, MADV_HUGEPAGE);
    return QImage(rows, h.width, h.height, h.bytesPerLine, format, unmap, new Mapping{rows, length});
}

// Reads `length` bytes from `offset`; false unless all of them came.
bool readAt(int fd, void* to, qint64 length, qint64 offset)
{
    auto* p = static_cast<char*>(to);
    while (length > 0) {
        const ssize_t n = ::pread(fd, p, size_t(length), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        length -= n;
        offset += n;
    }
    return true;
}

bool writeAll(int fd, const char* from, qint64 length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, from, size_t(length));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        from += n;
        length -= n;
    }
    return true;
}

// A kept picture is first written under "<its name>.<mark>" in the folder.
QString workingPattern()
{
    return QStringLiteral("^[0-9a-f]{40}-(?:[0-9]+x[0-9]+|own)\\.pict\\.%1$").arg(Leftovers::markPattern());
}

struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::optional<QByteArray> readSource(const QString& source)
{
    if (source.startsWith(u':')) {
        // Built into the program: in its memory, nothing to wait for.
        QFile f(source);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray content = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return std::nullopt;
        return content;
    }
    OrdinaryFile::Contents file = OrdinaryFile::read(source, kMaxSourceBytes);
    if (file.fault != OrdinaryFile::Fault::None)
        return std::nullopt;
    return std::move(file.bytes);
}

QString folder()
{
    return QDir(Paths::cacheFolder()).filePath(QStringLiteral("pictures"));
}

QImage find(const QString& source, QSize size)
{
    const SourceId id = identify(source);
    if (id.size < 0)
        return {};
    // Only an ordinary file is read, and read whole into memory: a pipe put
    // in its place must not stop the start, a link is never followed, and a
    // file cut short by another program while the picture is shown can't
    // take the program down.
    const Fd f{::open(QFile::encodeName(fileFor(id.path, size)).constData(),
                      O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY)};
    struct stat st {};
    if (f.fd < 0 || fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < qint64(sizeof(Header)))
        return {};
    Header h;
    if (!readAt(f.fd, &h, sizeof h, 0))
        return {};
    const QSize asked = size.isValid() ? size : QSize(-1, -1);
    const bool fits = std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.sourceSize == id.size
                      && id.hash.size() == kHashBytes && std::memcmp(h.sourceHash, id.hash.constData(), kHashBytes) == 0
                      && h.askedWidth == asked.width() && h.askedHeight == asked.height() && h.width > 0 && h.height > 0
                      && keptForm(h.format) && qint64(h.bytesPerLine) >= qint64(h.width) * 4 && h.bytesPerLine % 4 == 0
                      && h.pathBytes == id.path.size() && (!size.isValid() || QSize(h.width, h.height) == size)
                      && qint64(st.st_size) == dataOffset(h.pathBytes) + qint64(h.bytesPerLine) * h.height;
    if (!fits)
        return {};
    QByteArray path(h.pathBytes, Qt::Uninitialized);
    if (!readAt(f.fd, path.data(), path.size(), sizeof h) || path != id.path)
        return {};
    QImage image = rowsFor(h);
    if (image.isNull() || image.bytesPerLine() != h.bytesPerLine
        || !readAt(f.fd, image.bits(), image.sizeInBytes(), dataOffset(h.pathBytes))
        || pixelHash(image.constBits(), image.sizeInBytes()) != h.pixelHash)
        return {};
    return image;
}

bool keep(const QString& source, QSize size, const QImage& picture)
{
    const SourceId id = identify(source);
    if (id.size < 0 || picture.isNull() || (size.isValid() && picture.size() != size) || !QDir().mkpath(folder()))
        return false;
    // What runs that were killed while keeping a picture left behind.
    static const QRegularExpression working(workingPattern());
    Leftovers::remove(folder(), working);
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
    h.pixelHash = pixelHash(kept.constBits(), kept.sizeInBytes());

    // Written anew in the folder and renamed over the name: whatever is
    // there (a link, a pipe, an older copy) is replaced, never written
    // through, and a reader never sees half a copy.
    const QString name = fileFor(id.path, size);
    const QByteArray workingPath = QFile::encodeName(name + u'.' + Leftovers::mark());
    bool written = false;
    {
        const Fd f{::open(workingPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666)};
        if (f.fd < 0)
            return false;
        QByteArray head(int(dataOffset(h.pathBytes)), '\0');
        std::memcpy(head.data(), &h, sizeof h);
        std::memcpy(head.data() + sizeof h, id.path.constData(), size_t(h.pathBytes));
        written = writeAll(f.fd, head.constData(), head.size())
                  && writeAll(f.fd, reinterpret_cast<const char*>(kept.constBits()), kept.sizeInBytes());
    }
    if (!written || ::rename(workingPath.constData(), QFile::encodeName(name).constData()) != 0) {
        ::unlink(workingPath.constData());
        return false;
    }
    // One copy of a picture: the one for the size it was last shown at (a
    // new screen size would otherwise add a copy for good).
    const QDir dir(folder());
    const QString keptName = QFileInfo(name).fileName();
    for (const QString& other : dir.entryList({namePrefix(id.path) + QStringLiteral("*.pict")}, QDir::Files | QDir::System))
        if (other != keptName)
            QFile::remove(dir.filePath(other));
    return true;
}

} // namespace PictureCache
