#include "app/AppWindows.h"

#include "app/MenuCatalogue.h"
#include "app/frmReports.h"
#include "platform/Navigator.h"

namespace AppWindows {

void registerAll()
{
    Navigator& nav = Navigator::instance();
    MenuCatalogue::registerWindowTitles();
    nav.registerForm(QStringLiteral("frmReports"), [] { return new frmReports; });
}

} // namespace AppWindows
