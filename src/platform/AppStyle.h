#pragma once
// The program's widget style: the platform's own style, unchanged, except
// that the pictures of the menu bar's and tool bars' overflow buttons are
// read when such a button is first drawn instead of when the bar is made.
// Qt reads them with image-format detection, which loads every image
// plugin installed (TIFF, WebP, MNG, ... and their libraries); every menu
// bar makes such a button, and it shows only when the bar is too narrow
// for its menus.
#include <QProxyStyle>

class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
