/*
 * Drives one print job. configure checks the copies and sets the shared report engine up from the
 * dialog's options and the global print request. dispatch looks up the procedure registered for
 * the request's batch kind and runs it, and finish puts the request at rest and picks the chooser
 * to show again. Procedures call runReport or runNow, and every run passes through afterRun, which
 * records cancelled items, written files and missing files; dispatch turns those lists into one
 * closing message. The registry of procedures is static and shared by all jobs.
 */
#include "output/PrintJob.h"

#include "output/RunReport.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/Ui.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"

#include <QFileInfo>
#include <QHash>

namespace {

QHash<int, PrintJob::Procedure>& procedures()
{
    // A function-local static, so procedures registered during start-up find the table built
    // whatever the order of static initialisation. It is keyed by the batch kind as an int.
    static QHash<int, PrintJob::Procedure> p;
    return p;
}

} // namespace

QString PrintJob::reportsFolder()
{
    // Found without regard to case, as the program spells it both ways.
    return Paths::withTrailingSlash(Paths::inProgramFolder(QStringLiteral("Reports")));
}

PrintJob::PrintJob(RSReport& engine)
    : m_engine(engine)
{
}

void PrintJob::setBatchProcedure(BatchKind kind, Procedure p)
{
    if (p)
        procedures().insert(static_cast<int>(kind), std::move(p));
    else
        procedures().remove(static_cast<int>(kind));
}

bool PrintJob::hasBatchProcedure(BatchKind kind)
{
    return procedures().contains(static_cast<int>(kind));
}

bool PrintJob::configure(const PrintOptions& o)
{
    const std::optional<int> copies = PrintRules::copiesFrom(o.copies);
    // The copies are checked before anything is stored, so a rejected job leaves the engine and
    // m_options as the previous job set them.
    if (!copies) {
        Ui::message(kCopiesMessage, Ui::Buttons::Ok, Ui::Icon::Exclamation);
        return false;
    }
    m_options = o;
    auto& r = Global::request;
    auto& state = Global::printDialog;
    RSReport& e = m_engine;

    // Clears any report name left on the engine by an earlier job.
    e.setReportFile(QString());
    e.setReportFolder(reportsFolder());
    e.setDestination(static_cast<int>(ReportDestination::Preview));
    // The hourglass stays until a message is shown or finish sets the default pointer.
    Ui::setPointer(Ui::Pointer::Hourglass);
    e.setDataSource(QStringLiteral("Velsmark ZiviRez"));
    e.setDataFile(reportsFolder());
    e.setSecondFolder(Paths::inProgramFolder(QStringLiteral("reports")));

    e.setRecordFilter(PrintRules::recordFilter(r.gAudience, r.gPartId, Global::group.gGroupId, r.gPrintCompany));
    e.setFilterKind(PrintRules::filterKind(r.gAudience));
    e.setPrinterChoice(o.choosePrinter ? QStringLiteral("?") : QStringLiteral("DEFAULT"));
    e.setDestination(static_cast<int>(PrintRules::destination(o.destination)));

    state.gReportSuffix = PrintRules::audienceSuffix(r.gAudience);
    if (PrintRules::asksSubtitle(r.gAudience))
        r.gReportSubtitle = Ui::input(kSubtitlePrompt, Ui::kAppTitle, QString()).value_or(QString());

    if (o.color)
        state.gColorPrefix = QStringLiteral("C");
    if (o.formM)
        state.gFormMPrefix = QStringLiteral("M");

    state.gCopiesCount = *copies;
    e.setCopyCount(*copies);
    // A job for nobody in particular (a handout, a menu report) carries no
    // subtitle of an earlier job.
    e.setReportVariables(0, QStringLiteral("Title=")
                                + (r.gAudience == static_cast<int>(AudienceCode::None) ? QString() : r.gReportSubtitle));
    return true;
}

void PrintJob::dispatch()
{
    const auto it = procedures().constFind(Global::request.gBatchKind);
    if (it == procedures().cend()) {
        Ui::setPointer(Ui::Pointer::Default);
        Ui::message(kNotAvailable, Ui::Buttons::Ok, Ui::Icon::Information);
        return;
    }
    // Copied out before the call: a procedure that registers another would insert into the hash,
    // which could invalidate the iterator.
    const Procedure procedure = *it; // a procedure may register others
    m_engine.clearMissingContent();
    m_missed.clear();
    m_cancelled.clear();
    m_written.clear();
    setItem(QString());
    // Missing files are gathered only while the procedure runs; each afterRun moves them into
    // m_missed.
    m_engine.setGatherMissing(true);
    m_engine.startJobOutput();
    procedure(*this);
    m_engine.setGatherMissing(false);
    setItem(QString());

    QStringList parts;
    const RSReport::JobEnd end = m_engine.finishJobOutput();
    if (end.file && !end.file->reports.isEmpty())
        parts << Printing::writtenMessage(end.file->path, end.file->reports);
    if (!end.noPages.isEmpty())
        parts << end.noPages;
    for (const Written& w : std::as_const(m_written))
        parts << Printing::writtenMessage(w.path, {w.title});
    if (!m_missed.isEmpty())
        parts << PrintRules::missingMessage(m_missed);
    // A print cancelled as a whole needs no word; one that did part of the
    // job says what the cancel left out.
    const bool toldCancelled = !m_cancelled.isEmpty() && (m_wrote || !parts.isEmpty());
    // Example: when every run is cancelled and nothing was written, missed or reported, no message
    // appears; when one report was printed and another cancelled, the cancel is named.
    if (toldCancelled)
        parts << PrintRules::cancelledMessage(m_cancelled);
    if (!parts.isEmpty()) {
        Ui::setPointer(Ui::Pointer::Default);
        // The information icon is used only when nothing was missing, no cancel is told and every
        // report had pages.
        Ui::message(parts.join(QStringLiteral("\n\n")), Ui::Buttons::Ok,
                    m_missed.isEmpty() && !toldCancelled && end.noPages.isEmpty() ? Ui::Icon::Information : Ui::Icon::Exclamation);
    }
    m_missed.clear();
    m_cancelled.clear();
    m_written.clear();
}

void PrintJob::setItem(const QString& caption)
{
    m_item = caption;
    m_engine.setItemTitle(caption);
}

void PrintJob::noteMissing(const MissingFile& m)
{
    const PrintRules::MissedFile missed{m_item, m};
    // The same file under the same item is listed once, however many runs miss it.
    if (!m_missed.contains(missed))
        m_missed << missed;
}

RSReport::Outcome PrintJob::afterRun(RSReport::Outcome o)
{
    if (o == RSReport::Outcome::Cancelled) {
        // The cancelled entry is named by the current item, else by the report's last title, else
        // by the file name of its base name.
        const QString name = !m_item.isEmpty() ? m_item
            : !m_engine.lastTitle().isEmpty()  ? m_engine.lastTitle()
                                               : QFileInfo(Paths::fromWindows(m_engine.ReportBaseName())).fileName();
        if (!m_cancelled.contains(name))
            m_cancelled << name;
    }
    if (o == RSReport::Outcome::Written) {
        m_wrote = true;
        const QString path = m_engine.lastOutputPath();
        const auto dest = static_cast<ReportDestination>(m_engine.Destination());
        // A text file, or a preview the user printed into a file.
        if ((dest == ReportDestination::TextFile || dest == ReportDestination::Preview) && !path.isEmpty()) {
            // A file written again holds only the later report.
            m_written.removeIf([&](const Written& w) { return w.path == path; });
            // Example: when two runs write to the same path, one entry remains, with the second
            // title, placed at the end.
            m_written << Written{path, m_engine.lastTitle()};
        }
    }
    for (const MissingFile& m : m_engine.missingFiles())
        noteMissing(m);
    // Cleared so that the next run does not count these files again.
    m_engine.clearMissingContent();
    return o;
}

RSReport::Outcome PrintJob::runReport(const QString& bareName)
{
    return afterRun(RunReport(m_engine, bareName));
}

RSReport::Outcome PrintJob::runNow()
{
    m_engine.setRunAction(1);
    return afterRun(m_engine.lastOutcome());
}

QString PrintJob::finish()
{
    // Read before endJob puts the request at rest.
    const int chooser = Global::request.gChooserId;
    Global::group.gFormMPeople = Global::defaults.gDefaultForm == QLatin1String("M");
    Ui::setPointer(Ui::Pointer::Default);
    PrintRequestRest::endJob();
    if (Global::defaults.gClosePrint != 0)
        return {};
    return CodeTables::chooserWindow(static_cast<ChooserId>(chooser));
}
