#pragma once
// The style's own pictures, read without asking every image plugin
// installed whether it can read them.
//
// Asked for one of its pictures, Qt's style reads its picture files with
// the format detected from their content, which first loads every
// image-format plugin installed (TIFF, WebP, MNG, JPEG, ... and their
// libraries). Where the style shows the picture files of Qt's common style
// (no icon theme offers the picture), standardIcon reads the same files by
// their known format; anywhere else it asks the style.
#include <QIcon>
#include <QStyle>

namespace StylePictures {

// The picture `style` shows for `picture`, pixel for pixel.
QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap picture);

} // namespace StylePictures
