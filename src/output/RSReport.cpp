#include "output/RSReport.h"

#include "output/PreviewWindow.h"
#include "output/PrintRules.h"
#include "output/QueryBuilderDialog.h"
#include "output/ReportData.h"
#include "output/ReportExport.h"
#include "output/ReportFinder.h"
#include "output/ReportLayout.h"
#include "output/ReportRender.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/Ui.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSqlError>

namespace {

struct Hooks {
    RSReport::Factory factory;
    RSReport::DataSourceResolver resolver;
    RSReport::PreviewHook preview;
    RSReport::PrinterDialogHook printerDialog;
    RSReport::QueryBuilderHook queryBuilder;
};

Hooks& hooks()
{
    static Hooks h;
    return h;
}

void tell(const QString& text)
{
    Ui::message(text, Ui::Buttons::Ok, Ui::Icon::Exclamation);
}

QString folderOf(const QString& setting, const QString& fallback)
{
    const QString f = Paths::fromWindows(setting).trimmed();
    return QDir::cleanPath(f.isEmpty() ? fallback : f);
}

// A file printed into is proposed in the data folder, named as the report
// is shown.
bool defaultPrinterDialog(QPrinter& printer, int currentPage)
{
    const Ui::ArrowPointer arrow;
    return Printing::choosePrinter(printer, RSReport::textOutputFolder(), QApplication::activeWindow(), currentPage);
}

// The printer window of a print: the one a test installed, or the
// program's.
bool askPrinter(QPrinter& printer, int currentPage = 0)
{
    return hooks().printerDialog ? hooks().printerDialog(printer) : defaultPrinterDialog(printer, currentPage);
}

// A print of a report's pages as a print job of its own, its pages counted
// on from `before`; `*counted` is given the count after them, and `*fault`
// (when asked for) why it failed (Printing::PageSink::fault()).
Printing::Printed printAlone(QPrinter& printer, const QPageRanges& chosen, int before, int copies,
                             const std::function<int(Printing::PageSink&, int copies)>& paint, int* counted,
                             QString* fault)
{
    Printing::PageSink sink(printer, chosen, before);
    const Printing::Printed printed
        = Printing::print(sink, copies, [&](Printing::PageSink& s, int n) { s.partEnded(paint(s, n)); });
    *counted = sink.counted();
    if (fault)
        *fault = sink.fault();
    return printed;
}

// Where the pages of a print on `printer` were chosen.
Printing::ChosenIn chosenIn(const QPrinter& printer)
{
    return &printer == &Printing::systemPrinter() ? Printing::ChosenIn::PrinterSetup : Printing::ChosenIn::PrintWindow;
}

std::optional<Report::Selection> defaultQueryBuilder(const QString& title)
{
    QueryBuilderDialog dlg(title, QApplication::activeWindow());
    const Ui::ArrowPointer arrow;
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.selection();
}

// The file an output run writes: OutputFile as given (a bare name in the
// data folder), or `fallback` there.
QString outputPath(const QString& outputFile, const QString& fallback)
{
    QString out = Paths::fromWindows(outputFile).trimmed();
    if (out.isEmpty())
        out = fallback;
    if (!QDir::isAbsolutePath(out))
        out = QDir(RSReport::textOutputFolder()).filePath(out);
    return out;
}

struct RecordingNames {
    QStringList missing;
    QStringList failing;
};

RecordingNames& recordingNames()
{
    static RecordingNames n;
    return n;
}

// A name a test chose matches a report asked for by name, with or without
// its folder.
bool named(const QStringList& names, const RSReportProperties& p)
{
    QString file = QFileInfo(Paths::fromWindows(p.ReportFile)).fileName();
    if (file.endsWith(QLatin1String(".RSW"), Qt::CaseInsensitive))
        file.chop(4);
    const QString base = QFileInfo(Paths::fromWindows(p.ReportBaseName)).fileName();
    for (const QString& n : names)
        if (n.compare(file, Qt::CaseInsensitive) == 0 || n.compare(base, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

struct RSReport::OpenFile {
    OpenFile(QPrinter& printer, int before)
        : sink(printer, Printing::pagesChosen(printer), before)
        , path(Printing::fileOf(printer))
    {
    }
    Printing::PageSink sink;
    QString path;
    QStringList reports;
};

RSReport::RSReport() = default;
RSReport::~RSReport() = default;

QStringList RSReport::missingContent() const
{
    QStringList texts;
    for (const MissingFile& m : m_missing)
        texts << m.sentence();
    return texts;
}

void RSReport::reportMissing(const MissingFile& m)
{
    m_outcome = Outcome::Missing;
    if (!m_gatherMissing) {
        tell(m.sentence());
        return;
    }
    if (!m_missing.contains(m))
        m_missing << m;
}

void RSReport::printerFailed(const QString& message)
{
    if (!m_printerFailed)
        tell(message);
    m_printerFailed = m_jobOutput;
}

bool RSReport::printOn(QPrinter& printer, int copies, bool askBeforeWriting,
                       const std::function<int(Printing::PageSink&, int copies)>& paint, const QString& title)
{
    if (!Printing::fileOf(printer).isEmpty())
        return printIntoFile(printer, copies, askBeforeWriting, paint, title);
    // A print job of its own; its pages counted on from the job's earlier
    // runs.
    m_jobChosen = Printing::pagesChosen(printer);
    m_jobChosenIn = chosenIn(printer);
    // A printer of the computer: the message names it, not a file.
    const Printing::Printed printed = printAlone(printer, m_jobChosen, m_jobPages, copies, paint, &m_jobPages, nullptr);
    if (printed == Printing::Printed::Failed) {
        printerFailed(PrintRules::printFailedMessage(printer.printerName(), QString(), title));
        return false;
    }
    m_jobPrinted = m_jobPrinted || printed == Printing::Printed::Yes;
    return true;
}

bool RSReport::printIntoFile(QPrinter& printer, int copies, bool askBeforeWriting,
                             const std::function<int(Printing::PageSink&, int copies)>& paint, const QString& title)
{
    if (m_file && &m_file->sink.printer() != &printer)
        endFile(); // one job prints on one printer: never met
    if (!m_file) {
        if (m_fileRefused) {
            m_outcome = Outcome::Cancelled;
            return false;
        }
        const QString path = Printing::fileOf(printer);
        // A file that can't be written is said before any question about
        // replacing it.
        if (const Printing::FileFault fault = Printing::fileFault(path); fault != Printing::FileFault::None) {
            printerFailed(Printing::fileFaultMessage(path, fault));
            return false;
        }
        if (askBeforeWriting) {
            const Ui::ArrowPointer arrow;
            if (!Printing::mayWriteOver(path)) {
                m_fileRefused = true;
                m_outcome = Outcome::Cancelled;
                return false;
            }
        }
        m_file = std::make_unique<OpenFile>(printer, m_jobPages);
        m_jobChosen = Printing::pagesChosen(printer);
        m_jobChosenIn = chosenIn(printer);
    }
    Printing::PageSink& sink = m_file->sink;
    const int painted = Printing::copiesOf(printer, copies).painted;
    const int sheets = sink.partEnded(paint(sink, painted));
    if (sink.failed()) {
        sink.end();
        const QString fault = sink.fault();
        m_file.reset();
        printerFailed(fault);
        return false;
    }
    if (sheets > 0)
        m_file->reports << title;
    return true;
}

RSReport::JobEnd RSReport::finishJobOutput()
{
    JobEnd end;
    end.file = endFile();
    if (!m_printerFailed && m_jobPages > 0 && !m_jobPrinted && !m_jobChosen.isEmpty())
        end.noPages = Printing::noPageChosenMessage(m_jobChosen, m_jobPages, m_jobChosenIn);
    m_fileRefused = false;
    m_printerFailed = false;
    m_jobOutput = false;
    m_jobPages = 0;
    m_jobPrinted = false;
    m_jobChosen = QPageRanges();
    m_jobChosenIn = Printing::ChosenIn::PrintWindow;
    return end;
}

std::optional<RSReport::FileOutput> RSReport::endFile()
{
    if (!m_file)
        return std::nullopt;
    std::unique_ptr<OpenFile> file = std::move(m_file);
    m_jobPages = file->sink.counted();
    // No page of the job was chosen: no file was begun.
    if (!file->sink.begun())
        return std::nullopt;
    if (!file->sink.end()) {
        printerFailed(file->sink.fault());
        return std::nullopt;
    }
    m_jobPrinted = true;
    return FileOutput{file->path, file->reports};
}

void RecordingRSReport::setMissingNames(const QStringList& names) { recordingNames().missing = names; }
void RecordingRSReport::setFailingNames(const QStringList& names) { recordingNames().failing = names; }

void RecordingRSReport::run(const RSReportProperties& p)
{
    m_log->append(p);
    if (named(recordingNames().missing, p)) {
        QString file = QFileInfo(QString(p.ReportFile).replace(u'\\', u'/')).fileName();
        if (!file.endsWith(QLatin1String(".RSW"), Qt::CaseInsensitive))
            file += QStringLiteral(".RSW");
        reportMissing({MissingFile::Kind::Definition, file, QDir::cleanPath(Paths::fromWindows(p.ReportFolder))});
        return;
    }
    if (named(recordingNames().failing, p)) {
        tell(QStringLiteral("The report \"%1\" could not be run.").arg(p.ReportBaseName));
        return;
    }
    setOutcome(Outcome::Written);
}

std::unique_ptr<RSReport> RSReport::create()
{
    if (hooks().factory)
        return hooks().factory();
    return std::make_unique<RSReport>();
}

void RSReport::setFactory(Factory f) { hooks().factory = std::move(f); }
void RSReport::setDataSourceResolver(DataSourceResolver r) { hooks().resolver = std::move(r); }
void RSReport::setPreviewHook(PreviewHook h) { hooks().preview = std::move(h); }
void RSReport::setPrinterDialogHook(PrinterDialogHook h) { hooks().printerDialog = std::move(h); }
void RSReport::setQueryBuilderHook(QueryBuilderHook h) { hooks().queryBuilder = std::move(h); }

void RSReport::resetHooks()
{
    hooks() = Hooks{};
}

QString RSReport::textOutputFolder()
{
    const QString data = Paths::fromWindows(Global::defaults.gDataPath).trimmed();
    return QDir::cleanPath(data.isEmpty() ? Paths::programFolder() : data);
}

std::shared_ptr<RecordingRSReport::Log> RecordingRSReport::install()
{
    auto log = std::make_shared<Log>();
    recordingNames() = RecordingNames{};
    RSReport::setFactory([log] { return std::make_unique<RecordingRSReport>(log); });
    return log;
}

void RSReport::setRunAction(int v)
{
    m_p.RunAction = v;
    if (v != 1)
        return;
    m_outcome = Outcome::Failed;
    m_lastOutputPath.clear();
    m_lastTitle.clear();
    run(m_p);
}

// A run, step by step: the definition (ReportDefinition), the rows asked
// for (RecordFilter or the query builder), the data source, the statement
// (ReportData), the text files the definition reads; then the Layout walks
// the rows once through the data layer's row reader and hands its lines to
// the destination's Sink: a TextWriter writes them to the file as they come,
// a PagedReport keeps them for the printer or the preview. No row is kept.
void RSReport::run(const RSReportProperties& p)
{
    using namespace Report;

    // A printer that could not print is not tried again in the job, nor
    // is anything else of its reports.
    if (m_printerFailed && p.Destination == static_cast<int>(ReportDestination::Printer))
        return;

    // The definition.
    const QString fileName = definitionFileName(p.ReportFile);
    if (fileName.compare(QStringLiteral(".RSW"), Qt::CaseInsensitive) == 0) {
        tell(QStringLiteral("No report was named, so nothing was printed."));
        return;
    }
    const QString reportsFolder = QDir(Paths::programFolder()).filePath(QStringLiteral("Reports"));
    QStringList folders{folderOf(p.ReportFolder, reportsFolder)};
    if (const QString second = folderOf(p.SecondFolder, reportsFolder); !folders.contains(second, Qt::CaseInsensitive))
        folders << second;
    const auto found = findDefinition(p.ReportFile, folders);
    if (!found) {
        QString where = folders.join(QStringLiteral("\" and \""));
        const QString asGiven = QString(p.ReportFile).replace(u'\\', u'/');
        if (QDir::isAbsolutePath(asGiven))
            where = QFileInfo(asGiven).path();
        reportMissing({MissingFile::Kind::Definition, fileName, where});
        return;
    }
    QFile file(found->path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        tell(QStringLiteral("The report definition \"%1\" could not be read: %2.").arg(found->path, file.errorString()));
        return;
    }
    QString why;
    const auto def = parseDefinition(QString::fromUtf8(file.readAll()), &why);
    if (!def) {
        tell(QStringLiteral("The report definition \"%1\" cannot be used: %2.").arg(found->path, why));
        return;
    }
    const QString title = def->title.isEmpty() ? QFileInfo(found->path).completeBaseName() : def->title;
    m_lastTitle = title;

    // Where it goes.
    const auto dest = static_cast<ReportDestination>(p.Destination);
    if (dest == ReportDestination::Export && p.ExportFormat != kDbaseExportFormat) {
        tell(QStringLiteral("The export format %1 is not available (the program exports dBASE tables, format %2), so the report \"%3\" was not run.")
                 .arg(p.ExportFormat).arg(kDbaseExportFormat).arg(title));
        return;
    }
    if (dest == ReportDestination::Export && def->exportFields.isEmpty()) {
        tell(QStringLiteral("The report \"%1\" names no fields to export, so nothing was exported.").arg(title));
        return;
    }
    if (dest != ReportDestination::Preview && dest != ReportDestination::Printer && dest != ReportDestination::TextFile
        && dest != ReportDestination::Export) {
        tell(QStringLiteral("The destination %1 is not known, so the report \"%2\" was not run.").arg(p.Destination).arg(title));
        return;
    }

    // The name of a text or export file when the program names none.
    // A base name given with its folder names it by the report alone, so
    // a text file never lands among the definitions. A title comes from the
    // definition, from outside the program: it names a file only as one
    // plain file name of the data folder.
    QString docName = p.ReportBaseName.isEmpty() ? title : QFileInfo(Paths::fromWindows(p.ReportBaseName)).fileName();
    const bool fileNamedByTitle = (dest == ReportDestination::TextFile || dest == ReportDestination::Export)
        && p.ReportBaseName.isEmpty() && Paths::fromWindows(p.OutputFile).trimmed().isEmpty();
    if (fileNamedByTitle) {
        const auto plain = Paths::plainFileName(title);
        if (!plain) {
            tell(QStringLiteral("The report definition \"%1\" has the title \"%2\", which cannot name its output file: "
                                "a file name may not name a folder. Nothing was written.")
                     .arg(found->path, title));
            return;
        }
        docName = *plain;
    }

    // The rows. A definition without a query prints its own content only:
    // no filter, no query builder, no data source.
    Statement st;
    std::optional<DataSourceConnection> connection; // held for the whole run
    RowSource rows = [](const std::function<bool(const Row&)>&, QString*) { return true; };
    RowSource alikeRows; // the same rows, for counting alone
    if (!def->table.isEmpty()) {
        // Which rows.
        Selection selection;
        if (p.FilterKind == 2) {
            const auto sel = parseRecordFilter(p.RecordFilter, &why);
            if (!sel) {
                tell(QStringLiteral("The record filter \"%1\" cannot be used (%2), so the report \"%3\" was not run.")
                         .arg(p.RecordFilter, why, title));
                return;
            }
            selection = *sel;
        } else if (p.FilterKind == 3) {
            const auto sel = hooks().queryBuilder ? hooks().queryBuilder(title) : defaultQueryBuilder(title);
            if (!sel) {
                m_outcome = Outcome::Cancelled;
                return;
            }
            selection = *sel;
        } else if (p.FilterKind != 0) {
            tell(QStringLiteral("The filter kind %1 is not known, so the report \"%2\" was not run.").arg(p.FilterKind).arg(title));
            return;
        }

        // The data, from the source as it is now.
        const QString source = p.DataSource.trimmed().isEmpty() ? def->source : p.DataSource.trimmed();
        connection = hooks().resolver ? hooks().resolver(source) : std::nullopt;
        const std::optional<QSqlDatabase> db = connection ? std::optional<QSqlDatabase>(connection->db) : std::nullopt;
        if (!db) {
            tell(QStringLiteral("The data source \"%1\" is not known, so the report \"%2\" was not run.").arg(source, title));
            return;
        }
        if (!db->isOpen()) {
            const QString why = connection->error.isEmpty() ? db->lastError().text() : connection->error;
            tell(QStringLiteral("The data source \"%1\" could not be opened: %2").arg(source, why));
            return;
        }
        // A report that orders its rows itself does not wait for the saved
        // query to sort the whole file, whatever part of it is chosen.
        const QString plain
            = connection->plainRows && rowsWithoutOrder(*def) ? connection->plainRows(def->table) : QString();
        auto statement = buildStatement(*def, selection, &why, plain);
        if (!statement) {
            tell(QStringLiteral("The report \"%1\" cannot be run: %2.").arg(title, why));
            return;
        }
        st = std::move(*statement);
        rows = [data = *db, &st](const std::function<bool(const Row&)>& each, QString* why) {
            return readRows(data, st, each, why);
        };
        alikeRows = [data = *db, &st](const std::function<bool(const Row&)>& each, QString* why) {
            return readAlikeRows(data, st, each, why);
        };
    }
    const auto readFailed = [&](const QString& why) {
        tell(QStringLiteral("The report \"%1\" could not read its data: %2").arg(title, why));
    };

    // Text files the definition reads.
    Context ctx;
    ctx.def = &*def;
    ctx.statement = &st;
    ctx.flags = found->flags;
    for (auto it = p.ReportVariables.cbegin(); it != p.ReportVariables.cend(); ++it) {
        const int eq = it.value().indexOf(u'=');
        if (eq > 0)
            ctx.variables.insert(it.value().left(eq).trimmed().toLower(), it.value().mid(eq + 1));
    }
    const QString dataFile = Paths::fromWindows(p.DataFile).trimmed();
    const QString dataFolder = QFileInfo(dataFile).isDir() ? dataFile : QFileInfo(dataFile).path();
    for (const auto& band : def->bands)
        for (const LineSpec& l : band) {
            if (l.kind != LineSpec::Kind::DataFile || ctx.dataTexts.contains(l.dataFileName))
                continue;
            const QString path = l.dataFileName.isEmpty() ? Paths::resolve(QString(), dataFile) : Paths::resolve(dataFolder, l.dataFileName);
            QFile f(path);
            if (dataFile.isEmpty() || QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                reportMissing({MissingFile::Kind::TextFile,
                               l.dataFileName.isEmpty() ? QFileInfo(dataFile).fileName() : l.dataFileName,
                               l.dataFileName.isEmpty() ? QFileInfo(dataFile).path() : dataFolder, title});
                return;
            }
            ctx.dataTexts.insert(l.dataFileName, QString::fromUtf8(f.readAll()));
        }
    const Layout layout(ctx);

    // The output.
    const int copies = std::max(1, p.CopyCount);
    // What the preview window, the print job and a file proposed for it
    // are called: the chooser's item that runs the report, as the user
    // ticked it, else the report's title (not the file run for it, whose
    // name carries the colour, Form M and audience markers).
    const QString shownName = m_itemTitle.isEmpty() ? title : m_itemTitle;
    auto preparePrinter = [&](QPrinter& pr) {
        // A file that holds earlier reports of the job keeps its name; its
        // next page takes this report's orientation.
        if (pr.printerState() != QPrinter::Active)
            pr.setDocName(shownName);
        pr.setPageOrientation(def->landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    };

    if (dest == ReportDestination::Export) {
        const QString out = outputPath(p.OutputFile, docName + QStringLiteral(".dbf"));
        QString message;
        if (!exportTable(layout, rows, out, QDate::currentDate(), title, &message)) {
            tell(message);
            return;
        }
        m_lastOutputPath = out;
        m_outcome = Outcome::Written;
        return;
    }

    if (dest == ReportDestination::TextFile) {
        const QString out = outputPath(p.OutputFile, docName + QStringLiteral(".txt"));
        QDir().mkpath(QFileInfo(out).path());
        // Written as the rows are read; the file is put in place at the end.
        TextWriter text(*def, out);
        if (!text.open()) {
            tell(QStringLiteral("The text file \"%1\" could not be written: %2.").arg(out, text.errorString()));
            return;
        }
        if (!layout.produce(rows, text, &why, alikeRows)) {
            readFailed(why);
            return;
        }
        if (!text.finish()) {
            tell(QStringLiteral("The text file \"%1\" could not be written: %2.").arg(out, text.errorString()));
            return;
        }
        m_lastOutputPath = out;
        m_outcome = Outcome::Written;
        return;
    }

    // Pages: the lines are kept (not the rows) and paginated at the end.
    PagedReport pages(layout);
    if (!layout.produce(rows, pages, &why, alikeRows)) {
        readFailed(why);
        return;
    }

    const auto paintPages = [&pages](Printing::PageSink& sink, int n) { return pages.paint(sink, n); };

    if (dest == ReportDestination::Printer) {
        QPrinter* printer = &Printing::systemPrinter();
        if (p.PrinterChoice.trimmed() == u"?") {
            if (!m_askedPrinter && !m_printerRefused) {
                auto asked = std::make_unique<QPrinter>(QPrinter::HighResolution);
                asked->setPrinterName(printer->printerName());
                preparePrinter(*asked);
                if (askPrinter(*asked))
                    m_askedPrinter = std::move(asked);
                else
                    m_printerRefused = true;
            }
            if (m_printerRefused) {
                m_outcome = Outcome::Cancelled;
                return;
            }
            printer = m_askedPrinter.get();
        }
        preparePrinter(*printer);
        if (!Printing::isSetUp(*printer)) {
            // Said once in a job: every later report of it would only say
            // the same again.
            printerFailed(PrintRules::noPrinterMessage(title));
            return;
        }
        const bool asked = printer != &Printing::systemPrinter();
        const bool printed = printOn(*printer, copies, !asked, paintPages, title);
        if (!m_jobOutput) {
            // A run of no job ends its file, and says when it printed no page.
            if (const JobEnd end = finishJobOutput(); printed && !end.noPages.isEmpty())
                tell(end.noPages);
        }
        if (printed)
            m_outcome = Outcome::Written;
        return;
    }

    // Screen preview, from which the user can print.
    QPrinter printer(QPrinter::HighResolution);
    if (Printing::systemPrinter().outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(Printing::systemPrinter().printerName());
    preparePrinter(printer);
    const auto paint = [&pages](QPrinter* pr) { pages.paint(pr, 1); };
    // The preview's Print, on the printer its print window chooses, of the
    // pages chosen there (the page the preview shows, too).
    QString printedInto;
    const auto print = [&](int currentPage) -> bool {
        if (!askPrinter(printer, currentPage))
            return false;
        if (!Printing::isSetUp(printer)) {
            tell(PrintRules::noPrinterMessage(title));
            return false;
        }
        const QPageRanges chosen = Printing::pagesChosen(printer, currentPage);
        int counted = 0;
        QString fault;
        switch (printAlone(printer, chosen, 0, copies, paintPages, &counted, &fault)) {
        case Printing::Printed::Failed:
            tell(PrintRules::printFailedMessage(printer.printerName(), Printing::fileOf(printer), title, fault));
            return false;
        case Printing::Printed::NoPageChosen:
            tell(Printing::noPageChosenMessage(chosen, counted, Printing::ChosenIn::PrintWindow));
            return false;
        case Printing::Printed::Yes:
            break;
        }
        printedInto = Printing::fileOf(printer);
        return true;
    };
    if (hooks().preview)
        hooks().preview(printer, shownName, paint);
    else
        PreviewWindow::show(printer, shownName, paint, print);
    m_lastOutputPath = printedInto;
    m_outcome = Outcome::Written;
}
