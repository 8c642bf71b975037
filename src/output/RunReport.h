#pragma once
// The run sequence every printing procedure uses on the print dialog's
// engine: ReportFile := the bare name, ReportBaseName := the same,
// ReportFile := the name followed by ".RSW", RunAction := 1. The name is
// relative to ReportFolder. Returns how the run ended.
#include "output/RSReport.h"

#include <QString>

RSReport::Outcome RunReport(RSReport& engine, const QString& bareName);
