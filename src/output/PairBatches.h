#pragma once
// The couple (batch kind 5) and workplace (kind 7) relationship batches:
// the ticked pair reports for the two people of the pair row, the same
// reports again with the row swapped when "Print for both people?" was
// ticked, then the ticked documents, once.
#include "output/DocumentHandouts.h"
#include "selection/ChooserFlags.h"
#include "shared/CodeTables.h"

#include <QString>
#include <vector>

class PrintJob;

namespace PairBatches {

// One item of a batch: a report (its name) or a document (its number).
struct Run {
    Chooser::Flag flag; // the same accessor as the chooser's box
    QString report;     // empty: a document
    int document = 0;   // CounselItem / WorkRelItem of the document
};

struct Batch {
    BatchKind kind;
    DocumentHandouts::Item documents;
    std::vector<Run> runs; // in item order: reports first, then documents
};

const Batch& couple();
const Batch& workplace();

// One batch as the print dialog's main button calls it:
// - the pair row must be readable, else the user is told and no report runs;
// - the reports run in item order from the Reports folder through the data
//   source "Morvane", never filtered;
// - with gPrintForPartner 1 the row is swapped (and stays swapped) and the
//   reports run again, and gPrintForPartner goes back to 0; a swap that
//   fails is told and the second run is not made;
// - the ticked documents are opened once, after both runs, whatever the
//   destination; one not installed is named at the end of the job;
// - opened through the desktop's application every flag of the batch is
//   cleared; through the viewer they keep their values;
// - no beep; gBatchKind is left for the end of the job.
// A run or a document that fails is told and the rest goes on.
void PrintPairBatch(PrintJob& job, const Batch& batch);
void PrintCoupleReports(PrintJob& job);
void PrintWorkplaceReports(PrintJob& job);

// Registers both with the print job.
void install();

// When the swap fails; %1: why.
inline const QString kSwapFailed = QStringLiteral(
    "The two people could not be swapped in the pair database, so the reports were not printed a second time "
    "for the other person.\n\n%1");
// When the pair row cannot be read at the start; %1: why.
inline const QString kNoPair = QStringLiteral(
    "The two people could not be read from the pair database, so no relationship report was printed.\n\n%1");

} // namespace PairBatches
