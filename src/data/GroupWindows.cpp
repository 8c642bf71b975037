#include "data/GroupWindows.h"

#include "data/frmAddGroup.h"
#include "data/frmChooseGroup.h"
#include "data/frmFind3.h"
#include "platform/Navigator.h"

namespace GroupWindows {

void registerAll()
{
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmChooseGroup"), [] { return new frmChooseGroup; });
    nav.registerForm(QStringLiteral("frmAddGroup"), [] { return new frmAddGroup; });
    nav.registerForm(QStringLiteral("frmFind3"), [] { return new frmFind3; });
    nav.registerForm(QStringLiteral("frmFindGroup"), [] { return new frmFindGroup; });
    // Windows the picker leads to that come with later work: the user is
    // told their names until they are there.
    nav.setTitle(QStringLiteral("frmGroupChange"), QStringLiteral("Move/Copy People to Different Groups"));
    nav.setTitle(QStringLiteral("frmCopyGroup"), QStringLiteral("Copy/Move Group to Another File"));
}

} // namespace GroupWindows
