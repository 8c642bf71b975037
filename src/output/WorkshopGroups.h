#pragma once
// The workshop groups formed on the grouping board (batch kind 8): with the
// participants' types, one report; without them, the groups exported to the
// dBASE table Groups.dbf in the program's reports folder and the eight boxes
// previewed from that table through the data source "WorkshopGroups".
// The reports choose their people by the box marks themselves.
#include "output/PrintJob.h"
#include "output/RSReport.h"

#include <QString>
#include <optional>

namespace WorkshopGroups {

inline const QString kQuestion = QStringLiteral("Do you want their Types to appear in the report?");
inline const QString kQuestionTitle = QStringLiteral("Show Types?");
inline const QString kDataSource = QStringLiteral("WorkshopGroups");
inline const QString kTypesReport = QStringLiteral("Workshop Groups.rsw");
inline const QString kExportReport = QStringLiteral("Workshop Groups export.rsw");
inline const QString kBoxesReport = QStringLiteral("Workshop Groups Eight Boxes.rsw");
// The table the data source reads: the export's file name without ".dbf".
inline const QString kTable = QStringLiteral("Groups");

// Groups.dbf in the program folder's reports folder.
QString exportPath();

// With batch kind 8: "WhoAmI" read afresh; for the audiences of the suffix
// " E" the variables "Title=" and "WhoAmI="; no record filter; then the
// question. Yes: the report with types, to the dialog's destination. No:
// the export, and only when it was written the eight boxes on the screen
// from the table, the data source put back afterwards. Ends with batch
// kind 0. With any other kind nothing happens.
void PrintWorkshopGroups(PrintJob& job);

// The data source "WorkshopGroups": Groups.dbf read into the table
// "Groups" of a database in memory, made afresh for each run. A table that
// cannot be read gives a closed connection with the reason.
RSReport::DataSourceConnection openDataSource();

// Registers the procedure for batch kind 8.
void install();

} // namespace WorkshopGroups
