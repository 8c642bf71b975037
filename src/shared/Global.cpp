/*
 * Puts every shared record back to its default-constructed state and clears the three loose
 * strings.
 */
#include "shared/Global.h"

namespace Global {

void reset()
{
    defaults = {};
    group = {};
    request = {};
    scoring = {};
    copy = {};
    gGender.clear();
    answers = {};
    scan = {};
    choosers = {};
    slides = {};
    printDialog = {};
    slideShow = {};
    gOldDataFolder.clear();
}

} // namespace Global
