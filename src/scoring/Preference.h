#pragma once
// The one step every scorer ends in: the raw points of a scale's two poles
// (and their word-pair points) become the scale's letter, preference score
// and inconsistency value.
#include <QChar>

namespace Scoring {

enum class Form { G, M };

// The four scales, always in this order, with their first and second poles.
struct Scale {
    char first;
    char second;
};
inline constexpr Scale kScales[4] = {{'E', 'I'}, {'S', 'N'}, {'T', 'F'}, {'J', 'P'}};

struct Preference {
    QChar letter;
    int score = 0;
    int inconsistency = 0; // 0 = none
    bool operator==(const Preference&) const = default;
};

// a, b: raw points of the first and second pole; wa, wb: their word-pair
// points. Any four whole numbers give a result.
Preference ComputePreference(Form form, const Scale& scale, int a, int b, int wa, int wb);

} // namespace Scoring
