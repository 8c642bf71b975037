/*
 * Registers the data entry window with the navigator: a factory that builds frmDataEntry, and its
 * window title.
 */
#include "records/RecordWindows.h"

#include "platform/Navigator.h"
#include "records/frmDataEntry.h"

namespace RecordWindows {

void install()
{
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmDataEntry"), [] { return new frmDataEntry; });
    nav.setTitle(QStringLiteral("frmDataEntry"), QStringLiteral("Data Entry and Editing"));
}

} // namespace RecordWindows
