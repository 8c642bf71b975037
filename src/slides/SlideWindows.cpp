/*
 * Registers the chooser, its help box and the slide window with the navigator under the names
 * other forms pass to it. Each factory builds a fresh form.
 */
#include "slides/SlideWindows.h"

#include "platform/Navigator.h"
#include "slides/frmIntroHandoutsHelp.h"
#include "slides/frmPowerPoint.h"
#include "slides/frmSlideShow.h"

namespace SlideWindows {

void install()
{
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmPowerPoint"), [] { return new frmPowerPoint; });
    nav.registerForm(QStringLiteral("frmIntroHandoutsHelp"), [] { return new frmIntroHandoutsHelp; });
    nav.registerForm(QStringLiteral("frmSlideShow"), [] { return new frmSlideShow; });
}

} // namespace SlideWindows
