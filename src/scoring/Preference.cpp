#include "scoring/Preference.h"

#include <cstdlib>

namespace Scoring {

Preference ComputePreference(Form form, const Scale& scale, int a, int b, int wa, int wb)
{
    // A tie goes to the second pole.
    const bool firstPole = a > b;
    Preference p;
    p.letter = QChar::fromLatin1(firstPole ? scale.first : scale.second);

    if (form == Form::G)
        p.score = firstPole ? 2 * std::abs(a - b) - 1 : 2 * std::abs(a - b) + 1;
    else
        p.score = firstPole ? a : b;

    // Only word-pair points that do not favour the letter count; a
    // word-pair tie counts against a first-pole letter.
    if (firstPole && wb >= wa)
        p.inconsistency = form == Form::G ? 2 * (wb - wa) + 1 : wb;
    else if (!firstPole && wa > wb)
        p.inconsistency = form == Form::G ? 2 * (wa - wb) - 1 : wa;
    return p;
}

} // namespace Scoring
