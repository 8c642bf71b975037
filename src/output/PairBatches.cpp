/*
 * Describes the couple and workplace batches as fixed tables of runs and prints their ticked runs
 * through a PrintJob. Each run is tied to a chooser flag. A run with a report name is a report,
 * and a run with an empty name is a document, looked up by number in the batch's document list.
 * PrintPairBatch reads the pair row, runs the ticked reports, swaps the row and runs them again
 * when asked, then opens the ticked documents. install hooks both batches into PrintJob by batch
 * kind.
 */
#include "output/PairBatches.h"

#include "data/PairRow.h"
#include "output/PrintJob.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "selection/ChooserItems.h"
#include "selection/PairChooser.h"
#include "shared/Global.h"

namespace PairBatches {

using Chooser::counselItem;
using Chooser::workRelItem;
using DocumentHandouts::Item;

const Batch& couple()
{
    // Built on the first call and kept from then on. The first four entries are reports; the rest
    // are documents whose number is the third field.
    static const Batch b = {BatchKind::CoupleReports,
                            Item::Counsel,
                            {
                                {counselItem<1>, QStringLiteral("Communication Quorla")},
                                {counselItem<2>, QStringLiteral("Conflict Quorla")},
                                {counselItem<3>, QStringLiteral("Finance Quorla")},
                                {counselItem<4>, QStringLiteral("Sex and Intimacy Quorla")},
                                {counselItem<5>, {}, 5},
                                {counselItem<6>, {}, 6},
                                {counselItem<7>, {}, 7},
                                {counselItem<8>, {}, 8},
                                {counselItem<9>, {}, 9},
                            }};
    return b;
}

// Laid out like couple(): five reports, then documents numbered 6 to 11.
const Batch& workplace()
{
    // "ProblemSolving" and "GoalSetting" without a blank, unlike the boxes.
    static const Batch b = {BatchKind::WorkplaceReports,
                            Item::WorkRel,
                            {
                                {workRelItem<1>, QStringLiteral("Workplace Communication")},
                                {workRelItem<2>, QStringLiteral("Workplace Conflict")},
                                {workRelItem<3>, QStringLiteral("Workplace Leadership")},
                                {workRelItem<4>, QStringLiteral("Workplace ProblemSolving")},
                                {workRelItem<5>, QStringLiteral("Workplace GoalSetting")},
                                {workRelItem<6>, {}, 6},
                                {workRelItem<7>, {}, 7},
                                {workRelItem<8>, {}, 8},
                                {workRelItem<9>, {}, 9},
                                {workRelItem<10>, {}, 10},
                                {workRelItem<11>, {}, 11},
                            }};
    return b;
}

void PrintPairBatch(PrintJob& job, const Batch& batch)
{
    RSReport& e = job.engine();
    // The filter is cleared before the kind check, so even a call for another kind leaves the
    // engine unfiltered.
    e.setRecordFilter(QString()); // the pair reports are never filtered
    if (Global::request.gBatchKind != static_cast<int>(batch.kind))
        return;
    const QString folder = Paths::inProgramFolder(QStringLiteral("Reports"));
    e.setReportFolder(folder);
    e.setDataSource(QStringLiteral("Morvane"));
    e.setDataFile(folder);
    e.setSecondFolder(folder);

    // Each run opens the pair database afresh and reads the row as it was
    // last committed.
    const auto runReports = [&] {
        // Skips documents and any report whose flag is not 1.
        for (const Run& r : batch.runs)
            if (!r.report.isEmpty() && r.flag() == 1) {
                // Set before each run, so that a cancel or a missing definition is named under
                // this item in the job's end message.
                job.setItem(Chooser::itemName(r.flag));
                job.runReport(r.report);
            }
    };
    auto& choosers = Global::choosers;
    QString why;
    // A failed read skips both report runs, but the documents further down are still opened.
    if (!PairRow::read(&why)) {
        Ui::setPointer(Ui::Pointer::Default);
        Ui::message(kNoPair.arg(why), Ui::Buttons::Ok, Ui::Icon::Critical);
    } else {
        runReports();
        if (choosers.gPrintForPartner == 1) {
            why = PairRow::swap();
            if (why.isEmpty()) {
                runReports();
                // Reset only after the second run; when the swap fails it stays 1.
                choosers.gPrintForPartner = 0;
            } else {
                // A second run now would print the first person again as
                // the other one.
                Ui::setPointer(Ui::Pointer::Default);
                Ui::message(kSwapFailed.arg(why), Ui::Buttons::Ok, Ui::Icon::Critical);
            }
        }
    }

    // One opener serves every document of the batch.
    DocumentOpener opener;
    for (const Run& r : batch.runs)
        if (r.report.isEmpty() && r.flag() == 1) {
            if (const auto* d = DocumentHandouts::find(batch.documents, r.document))
                opener.open(*d);
            job.setItem(Chooser::itemName(r.flag));
            // Taken after each document, so what it missed is filed under the item just set.
            for (const MissingFile& m : opener.takeMissing())
                job.noteMissing(m);
        }
    // Through the desktop's application the flags are cleared; the viewer
    // route keeps them (the chooser's next OK writes them all again).
    if (!Global::defaults.gUseWordViewer)
        for (const Run& r : batch.runs)
            r.flag() = 0;
}

void PrintCoupleReports(PrintJob& job)
{
    PrintPairBatch(job, couple());
}

void PrintWorkplaceReports(PrintJob& job)
{
    PrintPairBatch(job, workplace());
}

void install()
{
    PrintJob::setBatchProcedure(BatchKind::CoupleReports, PrintCoupleReports);
    PrintJob::setBatchProcedure(BatchKind::WorkplaceReports, PrintWorkplaceReports);
}

} // namespace PairBatches
