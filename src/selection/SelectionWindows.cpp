/*
 * Registers, by window name, the factories that create the audience window and the two single
 * pickers, and sets the titles the navigator shows for the named windows.
 */
#include "selection/SelectionWindows.h"

#include "platform/Navigator.h"
#include "selection/frmPrintGroup.h"
#include "selection/frmPrintIndividual.h"
#include "selection/frmWhoPrint.h"

namespace SelectionWindows {

void install()
{
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmWhoPrint"), [] { return new frmWhoPrint; });
    nav.registerForm(QStringLiteral("frmPrintIndividual"), [] { return new frmPrintIndividual; });
    nav.registerForm(QStringLiteral("frmPrintGroup"), [] { return new frmPrintGroup; });
    // Windows a job reaches that come with later work: the user is told
    // their names until they are there.
    nav.setTitle(QStringLiteral("frmWhoPrint"), QStringLiteral("Print this report for..."));
    nav.setTitle(QStringLiteral("frmPrintIndividual"), QStringLiteral("Choose an individual"));
    nav.setTitle(QStringLiteral("frmPrintGroup"), QStringLiteral("Choose a group"));
    // These three names get a title here but no factory.
    nav.setTitle(QStringLiteral("frmAdHocIndi"), QStringLiteral("Choose Multiple Individuals"));
    nav.setTitle(QStringLiteral("frmAdHocGroup"), QStringLiteral("Choose Multiple Groups"));
    nav.setTitle(QStringLiteral("frmDragDrop"), QStringLiteral("Drag and Drop"));
}

} // namespace SelectionWindows
