/*
 * Registers frmCopyGroup and frmAllData with the navigator, each under its form name with a
 * factory that makes a new window.
 */
#include "data/GroupFileWindows.h"

#include "data/frmAllData.h"
#include "data/frmCopyGroup.h"
#include "platform/Navigator.h"

namespace GroupFileWindows {

void registerAll()
{
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmCopyGroup"), [] { return new frmCopyGroup; });
    nav.registerForm(QStringLiteral("frmAllData"), [] { return new frmAllData; });
}

} // namespace GroupFileWindows
