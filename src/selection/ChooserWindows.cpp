#include "selection/ChooserWindows.h"

#include "platform/Navigator.h"
#include "selection/frmDalvStudy.h"
#include "selection/frmMultipleChooser.h"

namespace ChooserWindows {

void install()
{
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmMultipleChooser"), [] { return new frmMultipleChooser; });
    nav.registerForm(QStringLiteral("frmDalvStudy"), [] { return new ChooserForm(Chooser::dalvStudy()); });
}

} // namespace ChooserWindows
