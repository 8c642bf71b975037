/*
 * Finds how a message names the item a flag records. It looks first in one table, at the box whose
 * flag it is, then through every chooser table of the program in a fixed order; the first name
 * that is not empty wins.
 */
#include "selection/ChooserItems.h"

#include "platform/AccessibleNames.h"
#include "selection/ChooserForm.h"
#include "selection/PairChooser.h"
#include "selection/frmDalvStudy.h"
#include "selection/frmHandoutChooser.h"
#include "selection/frmMultipleChooser.h"
#include "selection/frmTipChooser.h"
#include "selection/frmWorkshop.h"

namespace Chooser {

using AccessibleNames::plain;

QString itemName(const Design& design, Flag flag)
{
    // Masters carry a null flag, so a null flag is turned away here; otherwise it would match the
    // first master and return that master's caption.
    if (!flag)
        return {};
    for (const Box& b : design.boxes) {
        if (b.flag != flag)
            continue;
        if (!b.name.isEmpty())
            return b.name;
        // The first master that lists the box among its children gives the prefix. A box under no
        // master keeps its caption alone.
        for (const Box& master : design.boxes)
            if (master.children.contains(b.control))
                return plain(master.caption) + QStringLiteral(": ") + plain(b.caption);
        return plain(b.caption);
    }
    return {};
}

QString itemName(Flag flag)
{
    // The tables are searched in this order, so a flag that two tables share is named as the first
    // of them names it.
    for (const Design* d : {&multipleChooser(), &handoutChooser(), &tipChooser(), &workshop(), &dalvStudy(),
                            &counselling().chooser, &workRelationships().chooser})
        if (QString name = itemName(*d, flag); !name.isEmpty())
            return name;
    return {};
}

} // namespace Chooser
