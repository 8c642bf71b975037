#include "selection/ChooserWindows.h"

#include "platform/Navigator.h"
#include "selection/frmDalvStudy.h"
#include "selection/frmMultipleChooser.h"
#include "selection/frmWorkshop.h"

namespace ChooserWindows {

void install()
{
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmMultipleChooser"), [] { return new frmMultipleChooser; });
    nav.registerForm(QStringLiteral("frmDalvStudy"), [] { return new ChooserForm(Chooser::dalvStudy()); });
    nav.registerForm(QStringLiteral("frmWorkshop"), [] { return new ChooserForm(Chooser::workshop()); });
}

} // namespace ChooserWindows
