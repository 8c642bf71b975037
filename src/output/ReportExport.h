#pragma once
// The engine's export (Destination 4): the rows a definition shows written
// to a dBASE table, one record per row, with the fields of its "export:"
// list. Only ExportFormat 2, a dBASE III table, is known.
#include "output/ReportLayout.h"

#include <QDate>
#include <QString>

namespace Report {

constexpr int kDbaseExportFormat = 2;

// Writes the table at `path` (an existing one is replaced only when every
// record was written), dated `date`. False, with a message for the user in
// *message, when the rows could not be read or the table not written.
// `title` names the report in the message.
bool exportTable(const Layout& layout, const RowSource& rows, const QString& path, const QDate& date, const QString& title,
                 QString* message);

} // namespace Report
