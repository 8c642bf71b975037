#pragma once
// Making a window's controls: each named after the control, placed in twips.
#include "platform/StylePictures.h"
#include "platform/Twips.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QStyle>
#include <QToolButton>
#include <QString>
#include <QWidget>

namespace Controls {

// A place and size given in twips, as pixels.
inline QRect at(double left, double top, double width, double height)
{
    return Twips::rect(left, top, width, height);
}

// A control with a caption (label, button, frame, option, check box).
template <typename W>
W* make(QWidget* parent, const char* name, const QString& caption, QRect place)
{
    auto* w = new W(caption, parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(place);
    return w;
}

// One of the style's own pictures, read once a run: the style reads and
// decodes its picture files each time it is asked, and the windows ask for
// the same few every time they open.
inline QIcon standardPicture(const QWidget* w, QStyle::StandardPixmap picture)
{
    struct Read {
        QPointer<QStyle> style;
        QIcon icon;
    };
    static QHash<int, Read> read;
    QStyle* style = w->style();
    Read& r = read[static_cast<int>(picture)];
    if (r.style != style) {
        r.style = style;
        r.icon = StylePictures::standardIcon(style, picture);
    }
    return r.icon;
}

// A picture button: the picture above the caption.
inline QToolButton* pictureButton(QWidget* parent, const char* name, const QString& caption,
                                  QStyle::StandardPixmap picture, QRect place)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setIcon(standardPicture(parent, picture));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setGeometry(place);
    return b;
}

// The fixed dialog look of the program's small windows: a title bar with
// a close box only, and the small face their places were drawn for.
inline void fixedDialog(QWidget* w)
{
    w->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    QFont small = w->font();
    small.setPointSizeF(7.5);
    w->setFont(small);
}

} // namespace Controls
