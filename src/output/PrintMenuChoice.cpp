#include "output/PrintMenuChoice.h"

#include "output/ChoiceCode.h"
#include "output/DayDesign.h"
#include "output/PrintJob.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "shared/Global.h"

namespace PrintMenuChoice {
namespace {

bool toTextFile(RSReport& e)
{
    return e.Destination() == static_cast<int>(ReportDestination::TextFile);
}

// The two reports of a design, each to its own text file when the output
// is a text file; the message names both files only when both were
// written (what is missing the job names at its end).
void runDesign(PrintJob& job)
{
    auto& r = Global::request;
    const DayDesign::Design& d = DayDesign::design(r.gOneDayIntro == 1 ? DayDesign::Kind::OneDay : DayDesign::Kind::HalfDay);
    r.gOneDayIntro = 0;
    r.gHalfDayIntro = 0;
    RSReport& e = job.engine();
    const bool text = toTextFile(e);
    int written = 0;
    for (const DayDesign::Report* report : {&d.design, &d.running}) {
        if (text)
            e.setOutputFile(report->textFile);
        if (job.runReport(report->name) == RSReport::Outcome::Written)
            ++written;
    }
    e.setReportFile(QString());
    if (text && written == 2) {
        job.filesTold();
        Ui::setPointer(Ui::Pointer::Default);
        Ui::message(DayDesign::textFilesMessage(d, RSReport::textOutputFolder()), Ui::Buttons::Ok, Ui::Icon::None);
    }
}

// The cut-off asked until it is a whole number from 0 to 32767; nothing
// when the user cancels.
std::optional<QString> askCutOff()
{
    for (;;) {
        Ui::setPointer(Ui::Pointer::Default);
        const std::optional<QString> typed = Ui::input(kCutOffPrompt);
        if (!typed)
            return std::nullopt;
        if (const auto v = ChoiceCodeTable::cutOffValue(*typed))
            return QString::number(*v);
        Ui::message(kCutOffMessage, Ui::Buttons::Ok, Ui::Icon::Exclamation);
    }
}

} // namespace

void run(PrintJob& job)
{
    auto& r = Global::request;
    auto& state = Global::printDialog;
    RSReport& e = job.engine();

    state.gReportPrefix = state.gColorPrefix;
    if (state.gReportSuffix == QLatin1String(" E"))
        e.setReportVariables(0, QStringLiteral("Title=") + r.gReportSubtitle);

    const ChoiceCodeTable::Markers m{state.gColorPrefix, job.options().formM, state.gFormMPrefix, state.gReportSuffix};
    const QString name = ChoiceCodeTable::reportName(r.gChoiceCode, m);
    e.setReportFile(name);
    state.gReportPrefix = ChoiceCodeTable::reportPrefix(r.gChoiceCode, m);
    if (const ChoiceCodeRow* row = ChoiceCodeTable::find(r.gChoiceCode)) {
        if (row->variable == ReportVariable::WhoAmI) {
            // Read afresh: the settings may have changed since the start.
            Global::defaults.gWhoAmI = SettingsStore::read(QStringLiteral("WhoAmI"));
            e.setReportVariables(1, QStringLiteral("WhoAmI=") + Global::defaults.gWhoAmI);
        } else if (row->variable == ReportVariable::CutOff) {
            const std::optional<QString> cutOff = askCutOff();
            if (!cutOff) {
                e.setReportFile(QString());
                return; // cancelled: nothing runs
            }
            e.setReportVariables(2, QStringLiteral("CutOff=") + *cutOff);
        }
    }

    if (r.gHalfDayIntro == 1 || r.gOneDayIntro == 1) {
        runDesign(job);
        return;
    }

    if (toTextFile(e)) {
        e.setOutputFile(kTextFile);
        job.runReport(name);
        return;
    }

    // Printer or preview: the name alone, no base name.
    e.setReportFile(name + QStringLiteral(".RSW"));
    if (job.runNow() == RSReport::Outcome::Written)
        Ui::beepIfSoundOn(Global::defaults.gSoundOn);
}

void install()
{
    PrintJob::setBatchProcedure(BatchKind::Single, &run);
}

} // namespace PrintMenuChoice
