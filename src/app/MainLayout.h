#pragma once
// Where the main window puts its panel, logo, trademark line and the two
// rows of picture buttons for a given window and screen size.
#include <QPoint>
#include <QSize>

struct MainLayoutInput {
    QSize windowTwips; // outer width and height of the window, twips
    QSize screenTwips; // screen width and height, twips
    QSize panel;       // pixels
    QSize logo;
    QSize label;
    QSize button;      // all six buttons share one size
};

struct MainLayoutResult {
    QSize back;        // background picture size
    QPoint label, panel, logo;
    QPoint buttons[6]; // btnDataEntry, btnWorkshop, btnReports, btnIntroHandouts, btnOtherhandouts, btnTrainerTips
};

MainLayoutResult computeMainLayout(const MainLayoutInput& in);
