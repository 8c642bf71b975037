/*
 * Sets the engine's report names in the order RunReport.h gives, runs it and reads back the
 * outcome.
 */
#include "output/RunReport.h"

RSReport::Outcome RunReport(RSReport& engine, const QString& bareName)
{
    engine.setReportFile(bareName);
    engine.setReportBaseName(engine.ReportFile());
    engine.setReportFile(engine.ReportFile() + QStringLiteral(".RSW"));
    engine.setRunAction(1);
    return engine.lastOutcome();
}
