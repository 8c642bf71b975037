#include "platform/StylePictures.h"

#include "platform/PictureCache.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>

#include <array>

namespace StylePictures {
namespace {

// How the style finds a picture: first the name in an icon theme (none
// for a picture the style never looks up in a theme), then Qt's
// common-style files <files>-16.png, -32.png and -128.png.
struct Source {
    QStyle::StandardPixmap picture;
    const char* themeName;
    const char* files;
};

constexpr Source kSources[] = {
    {QStyle::SP_DialogOkButton, "dialog-ok", "standardbutton-ok"},
    {QStyle::SP_DialogCancelButton, "dialog-cancel", "standardbutton-cancel"},
    {QStyle::SP_DialogResetButton, "edit-clear", "standardbutton-clear"},
    {QStyle::SP_DialogCloseButton, "window-close", "standardbutton-close"},
    {QStyle::SP_FileDialogContentsView, "", "filecontents"},
    {QStyle::SP_FileDialogNewFolder, "folder-new", "newdirectory"},
};

constexpr std::array<int, 3> kSizes = {16, 32, 128};

// The styles whose pictures are Qt's common-style files.
bool drawsCommonPictures(const QStyle* style)
{
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    const QString name = style ? style->name() : QString();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

const Source* sourceOf(QStyle::StandardPixmap picture)
{
    for (const Source& s : kSources)
        if (s.picture == picture)
            return &s;
    return nullptr;
}

} // namespace

QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap picture)
{
    const Source* source = sourceOf(picture);
    const bool themed = source && *source->themeName && !QIcon::themeName().isEmpty()
                        && QIcon::hasThemeIcon(QString::fromLatin1(source->themeName));
    if (!source || themed || !drawsCommonPictures(style))
        return style->standardIcon(picture);
    // Each file as the style adds it (one of them is not quite square),
    // decoded once and then kept between runs.
    QIcon icon;
    for (const int size : kSizes) {
        const QString file = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                 .arg(QLatin1String(source->files))
                                 .arg(size);
        QImage image = PictureCache::find(file, QSize());
        if (image.isNull()) {
            QImageReader reader(file, "png");
            reader.setAutoDetectImageFormat(false);
            image = reader.read();
            if (image.isNull())
                return style->standardIcon(picture);
            PictureCache::keep(file, QSize(), image);
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace StylePictures
