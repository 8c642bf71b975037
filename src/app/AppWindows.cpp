#include "app/AppWindows.h"

#include "app/MenuCatalogue.h"
#include "app/frmAbout.h"
#include "app/frmDefaults.h"
#include "app/frmReports.h"
#include "platform/Navigator.h"

namespace AppWindows {

void registerAll()
{
    Navigator& nav = Navigator::instance();
    MenuCatalogue::registerWindowTitles();
    nav.registerForm(QStringLiteral("frmReports"), [] { return new frmReports; });
    nav.registerForm(QStringLiteral("frmDefaults"), [] { return new frmDefaults; });
    nav.registerForm(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}

} // namespace AppWindows
