#pragma once
// The two introductory workshop designs. Each is a pair of reports, the
// design and its running notes, printed one after the other; their names
// take no marker (colour, Form M and audience never change them). The
// single report of a menu item and the workshop item batch print the same
// pairs.
#include "shared/Global.h"

#include <QString>
#include <array>

namespace DayDesign {

struct Report {
    QString name;     // the report's name, without ".RSW"
    QString textFile; // the file a text run of the single report writes
};

struct Design {
    int Global::PrintRequest::*flag; // the print request's flag that asks for it
    Report design;
    Report running;
};

enum class Kind { OneDay, HalfDay };

const Design& design(Kind kind);
// Both designs: the one-day design, then the half-day design.
const std::array<Design, 2>& designs();

// What the user is told after a text run of the design's two reports,
// written into `folder`.
QString textFilesMessage(const Design& d, const QString& folder);

} // namespace DayDesign
