#include "output/HandoutBatches.h"

#include "output/ChosenHandouts.h"
#include "output/DocumentHandouts.h"
#include "output/PrintJob.h"
#include "platform/Ui.h"
#include "selection/ChooserItems.h"
#include "shared/Global.h"

using ChosenHandouts::Row;
using ChosenHandouts::Shape;

namespace HandoutBatches {

namespace {

// The runs of one batch on the job's engine; every property a step sets
// stays set for the steps after it.
class Runs {
public:
    explicit Runs(PrintJob& job)
        : m_job(job)
        , m_e(job.engine())
    {
    }

    // RunReport: the name, the same as base name, ".RSW", run.
    void report(const QString& name) { note(m_job.runReport(name)); }

    // The file and base name set, nothing run yet.
    void name(const QString& name)
    {
        m_e.setReportFile(name);
        m_e.setReportBaseName(m_e.ReportFile());
        m_e.setReportFile(m_e.ReportFile() + QStringLiteral(".RSW"));
    }

    // The report file alone; the base name stays as it stands.
    void reportKeepingBaseName(const QString& name)
    {
        m_e.setReportFile(name);
        m_e.setReportFile(m_e.ReportFile() + QStringLiteral(".RSW"));
        run();
    }

    void run() { note(m_job.runNow()); }

    RSReport& engine() { return m_e; }
    // Whether every run wrote its output.
    bool allWritten() const { return m_allWritten; }

private:
    void note(RSReport::Outcome o)
    {
        if (o != RSReport::Outcome::Written)
            m_allWritten = false;
    }

    PrintJob& m_job;
    RSReport& m_e;
    bool m_allWritten = true;
};

} // namespace

void PrintChosenHandouts(PrintJob& job)
{
    auto& request = Global::request;
    if (request.gBatchKind != static_cast<int>(BatchKind::Handouts))
        return;
    const PrintOptions& o = job.options();
    const auto& c = Global::choosers;
    const QString colour = o.color ? QStringLiteral("C") : QString();
    const QString formM = o.formM ? QStringLiteral("M") : QString();
    const QString folder = PrintJob::reportsFolder();
    Runs runs(job);
    RSReport& e = runs.engine();

    for (const Row& r : ChosenHandouts::handoutRows()) {
        if (r.flag() != 1)
            continue;
        job.setItem(Chooser::itemName(r.flag));
        switch (r.shape) {
        case Shape::Plain:
            runs.report(colour + r.name);
            break;
        case Shape::FormMFirst:
            runs.report(formM + colour + r.name);
            break;
        case Shape::WithDataFile:
            runs.name(colour + r.name);
            e.setDataFile(folder + r.data);
            runs.run();
            break;
        case Shape::PerType:
            // The name is set even when no type is ticked; each ticked type
            // then runs with its own text file and copies.
            runs.name(colour + r.name);
            e.setDataFile(folder);
            for (int k = 0; k < 16; ++k) {
                if (c.gTypeFlags[k] != 1)
                    continue;
                e.setDataFile(folder + ChosenHandouts::typeDataFile(k, r.data));
                e.setCopyCount(c.gTypeCopies[k + 1]);
                runs.run();
                e.setDataFile(folder);
            }
            break;
        case Shape::NoBaseName:
        case Shape::Document:
            break; // not among the handouts
        }
    }
    Global::printDialog.gReportPrefix = colour;
    request.gBatchKind = 0;
    if (runs.allWritten())
        Ui::beepIfSoundOn(Global::defaults.gSoundOn);
}

void PrintChosenTips(PrintJob& job)
{
    auto& request = Global::request;
    if (request.gBatchKind != static_cast<int>(BatchKind::TrainerTips))
        return;
    const bool printer = job.options().destination == PrintRules::DestinationOption::Printer;
    Runs runs(job);
    DocumentOpener documents;
    QStringList toPrint;

    for (const Row& r : ChosenHandouts::tipRows()) {
        if (r.flag() != 1)
            continue;
        job.setItem(Chooser::itemName(r.flag));
        switch (r.shape) {
        case Shape::Plain:
            runs.report(r.name);
            break;
        case Shape::NoBaseName:
            runs.reportKeepingBaseName(r.name);
            break;
        case Shape::Document:
            // The program cannot print a document: with the printer chosen
            // it is opened for the user to print from its application.
            if (const auto* d = DocumentHandouts::find(DocumentHandouts::Item::Tip, r.document);
                d && documents.open(*d) && printer)
                toPrint << d->file;
            for (const MissingFile& m : documents.takeMissing())
                job.noteMissing(m);
            break;
        case Shape::FormMFirst:
        case Shape::WithDataFile:
        case Shape::PerType:
            break; // not among the tips
        }
    }
    if (!toPrint.isEmpty())
        Ui::message(DocumentHandouts::openedToPrintMessage(toPrint), Ui::Buttons::Ok, Ui::Icon::Information);
    request.gBatchKind = 0;
    if (runs.allWritten() && !documents.failed())
        Ui::beepIfSoundOn(Global::defaults.gSoundOn);
}

void install()
{
    PrintJob::setBatchProcedure(BatchKind::Handouts, PrintChosenHandouts);
    PrintJob::setBatchProcedure(BatchKind::TrainerTips, PrintChosenTips);
}

} // namespace HandoutBatches
