#pragma once
// Pictures kept ready to draw between runs: a picture file decoded, and
// scaled to the size it is shown at, is kept uncompressed in the user's
// cache folder, so that a later start draws it without decoding or scaling
// it (and without loading a decoder). A kept picture is used only while
// the file it was made from is the same (its path and its content), and
// only when its pixels are as they were kept (a hash of them is kept with
// them); anything else in the folder, a damaged copy, or anything but an
// ordinary file under a kept picture's name (a link, a pipe) is never
// shown, and the next copy kept replaces it.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace PictureCache {

// The largest picture file that is read: far beyond a photograph of a
// screen's size, which the user may put into the program folder in place
// of a picture of ours.
inline constexpr qint64 kMaxSourceBytes = 64 * 1024 * 1024;

// The whole of the picture file a copy is made from, read as the copies
// are: opened without waiting, only an ordinary file (a link followed to
// it), at most kMaxSourceBytes; a pipe, a device or a larger file is not
// read. A picture built into the program (":/...") is read as it is.
// Nothing when it can't be read.
std::optional<QByteArray> readSource(const QString& source);

// `source` as kept for `size` (an invalid size: the picture at its own
// size), pixel for pixel as it was kept; null when none is kept for the
// file as it is now. The copy is read whole into memory, without waiting
// and without following a link: what becomes of the file afterwards does
// not touch the picture.
QImage find(const QString& source, QSize size);

// Keeps `picture`, made from `source` for `size` (so of that size, when
// valid). A picture any pixel of which lets the background through is kept
// as QImage::Format_ARGB32_Premultiplied, any other as Format_RGB32 (the
// forms a pixmap holds); false when it could not be written. The copy is
// written under a name of its own in the folder and renamed over the kept
// picture's name, so a link there is replaced, never written through. A
// picture is kept for one size at a time: copies for other sizes are
// removed.
bool keep(const QString& source, QSize size, const QImage& picture);

// Where the pictures are kept: "pictures" in Paths::cacheFolder().
QString folder();

} // namespace PictureCache
