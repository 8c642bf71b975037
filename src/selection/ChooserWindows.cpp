/*
 * Registers each chooser window with the navigator under its form name, as a factory that builds a
 * new window on every call. Three tables are shown by the bare ChooserForm, two windows have
 * classes of their own, and the counselling and workplace tables get the pair chooser.
 */
#include "selection/ChooserWindows.h"

#include "platform/Navigator.h"
#include "selection/PairChooser.h"
#include "selection/frmDalvStudy.h"
#include "selection/frmHandoutChooser.h"
#include "selection/frmMultipleChooser.h"
#include "selection/frmTipChooser.h"
#include "selection/frmWorkshop.h"

namespace ChooserWindows {

void install()
{
    Navigator& nav = Navigator::instance();
    nav.registerForm(QStringLiteral("frmMultipleChooser"), [] { return new frmMultipleChooser; });
    // The table functions return tables that stay alive while the program runs, and ChooserForm
    // keeps only a reference to its table.
    nav.registerForm(QStringLiteral("frmDalvStudy"), [] { return new ChooserForm(Chooser::dalvStudy()); });
    nav.registerForm(QStringLiteral("frmHandoutChooser"), [] { return new frmHandoutChooser; });
    nav.registerForm(QStringLiteral("frmTipChooser"), [] { return new ChooserForm(Chooser::tipChooser()); });
    nav.registerForm(QStringLiteral("frmWorkshop"), [] { return new ChooserForm(Chooser::workshop()); });
    nav.registerForm(QStringLiteral("frmCounselling"), [] { return new PairChooserForm(Chooser::counselling()); });
    nav.registerForm(QStringLiteral("frmWorkRelationships"),
                     [] { return new PairChooserForm(Chooser::workRelationships()); });
}

} // namespace ChooserWindows
