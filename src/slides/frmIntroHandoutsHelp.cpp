/*
 * A fixed dialog with one wrapped help text and an OK button. Loading centres it on screen, and OK
 * or Escape unloads it through the navigator.
 */
#include "slides/frmIntroHandoutsHelp.h"

#include "platform/Controls.h"
#include "platform/Navigator.h"

#include <QLabel>
#include <QPushButton>

frmIntroHandoutsHelp::frmIntroHandoutsHelp()
    : Form(QStringLiteral("frmIntroHandoutsHelp"))
{
    using Controls::at;
    setWindowTitle(QStringLiteral("Intro Handouts Help"));
    Controls::fixedDialog(this);
    setDesignSize(4320, 1980);
    lblHelp = Controls::make<QLabel>(
        this, "lblHelp",
        QStringLiteral("Click on the check boxes to the left of each title to select/deselect slides. They will be "
                       "shown in the order of the numbers in the boxes. To change the order click on the arrow "
                       "buttons in the order you want to view the slides."),
        at(120, 90, 4080, 1260));
    // Word wrap lets the long text break inside its fixed label, read from the top left.
    lblHelp->setWordWrap(true);
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OKButton = Controls::make<QPushButton>(this, "OKButton", QStringLiteral("&OK"), at(1560, 1440, 1200, 435));
    OKButton->setIcon(Controls::standardPicture(this, QStyle::SP_DialogOkButton));
    // As the default button, OK is what Enter presses.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    // OK is the window's only way out: Escape presses it too.
    setEscapeButton(OKButton);
}

void frmIntroHandoutsHelp::Form_Load()
{
    centreOnScreen();
}

void frmIntroHandoutsHelp::OKButton_Click()
{
    // The window closes only by unloading through the navigator.
    Navigator::instance().unload(this);
}
