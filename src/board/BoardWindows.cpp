/*
 * Registers the grouping board with the navigator under one name: a factory that makes a new
 * frmDragDrop each call, and its title.
 */
#include "board/BoardWindows.h"

#include "board/frmDragDrop.h"
#include "platform/Navigator.h"

namespace BoardWindows {

void install()
{
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmDragDrop"), [] { return new frmDragDrop; });
    // The title is keyed by the same name the factory was registered under.
    nav.setTitle(QStringLiteral("frmDragDrop"), QStringLiteral("Drag and Drop"));
}

} // namespace BoardWindows
