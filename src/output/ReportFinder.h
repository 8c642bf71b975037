#pragma once
// Finding the definition file of a report name as the program builds it.
#include "output/ReportLayout.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Report {

struct Found {
    QString path;
    Flags flags; // the markers that were taken off to find it
};

// The key two names are compared by: no case, no blanks, "_", "-" or
// apostrophes (' and ’).
QString nameKey(const QString& name);

// Looks for the definition `reportFile` names. A name with a folder that
// exists is used as it stands; a bare name (with or without ".RSW") is
// looked for in each folder, first under its full name, then, when there
// is none, without the markers the program puts in front ("MC", "CM", "M",
// "C") and behind (" C", " E"), which then come back as flags.
std::optional<Found> findDefinition(const QString& reportFile, const QStringList& folders);

// The name a message shows for a missing definition: the bare name with
// ".RSW".
QString definitionFileName(const QString& reportFile);

} // namespace Report
