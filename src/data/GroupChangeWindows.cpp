/*
 * Registers with the navigator a factory that makes a new frmGroupChange under that name.
 */
#include "data/GroupChangeWindows.h"

#include "data/frmGroupChange.h"
#include "platform/Navigator.h"

namespace GroupChangeWindows {

void registerAll()
{
    Navigator::instance().registerForm(QStringLiteral("frmGroupChange"), [] { return new frmGroupChange; });
}

} // namespace GroupChangeWindows
