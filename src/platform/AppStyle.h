#pragma once
// The program's widget style: the platform's own style, except that
// - the control with the keyboard focus is always plainly marked: a dotted
//   frame, dark on a light ground and light on a dark one (a selected row),
//   inside a button, around the caption of a check box or option, on the
//   current cell of a list or grid (the platform's style draws it faintly,
//   and only once Tab has been pressed);
//   the same frame marks the current tab of a tab bar, and a graphics view
//   (the pages of a preview) has a frame wide enough to carry it around
//   what it shows;
// - the push button Enter presses has a dark border: the default button,
//   or the push button that has the focus;
// - the pictures of the menu bar's and tool bars' overflow buttons are
//   read when such a button is first drawn instead of when the bar is made.
//   Qt reads them with image-format detection, which loads every image
//   plugin installed (TIFF, WebP, MNG, ... and their libraries); every menu
//   bar makes such a button, and it shows only when the bar is too narrow
//   for its menus.
#include <QProxyStyle>

class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
};
