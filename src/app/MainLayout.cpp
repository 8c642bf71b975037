#include "app/MainLayout.h"

#include <QtGlobal>

MainLayoutResult computeMainLayout(const MainLayoutInput& in)
{
    // Twips to pixels: 15 across and 16 down; the panel, the logo and the
    // buttons use 15.5 across, which puts them slightly left of the centre.
    const double W = in.windowTwips.width();
    const double H = in.windowTwips.height();
    const double down = H / 16.0;
    const double panelTop = (down - in.panel.height()) / 2.0;
    const double panelLeft = (W / 15.5 - in.panel.width()) / 2.0;

    MainLayoutResult r;
    r.back = QSize(qRound(in.screenTwips.width() / 15.0), qRound(in.screenTwips.height() / 16.0));
    r.label = QPoint(qRound((W / 15.0 - in.label.width()) / 2.0), qRound(down - in.label.height() - 20));
    r.panel = QPoint(qRound(panelLeft), qRound(panelTop));
    r.logo = QPoint(qRound((W / 15.5 - in.logo.width()) / 2.0), qRound((down - in.logo.height()) / 2.0 - 105));
    const double rowTop[2] = {panelTop + 140, panelTop + 208};
    for (int row = 0; row < 2; ++row) {
        double left = panelLeft + 42;
        for (int col = 0; col < 3; ++col) {
            r.buttons[row * 3 + col] = QPoint(qRound(left), qRound(rowTop[row]));
            left += 15 + in.button.width();
        }
    }
    return r;
}
