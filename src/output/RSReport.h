#pragma once
// The report engine: the program sets its properties and sets RunAction to
// 1; the run reads its definition and data, writes its output (preview,
// printer or text file) and returns when the output is written. Every
// property keeps its value from run to run for the life of the object.
// Failures are the engine's to tell, through Ui; each run leaves its
// outcome (lastOutcome) for the code that drives it.
#include "output/MissingFile.h"
#include "output/RecordFilter.h"
#include "platform/Printing.h"

#include <QMap>
#include <QPageRanges>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;

// The properties as they stand: what a recording engine keeps per run.
struct RSReportProperties {
    QString ReportFile;
    QString ReportBaseName;
    int RunAction = 0;
    int Destination = 1; // ReportDestination
    int CopyCount = 1;
    QString PrinterChoice = QStringLiteral("DEFAULT");
    QString RecordFilter;
    int FilterKind = 0;
    QString DataSource;
    QString ReportFolder;
    QString SecondFolder;
    QString DataFile;
    QString OutputFile;
    int ExportFormat = 0;
    QMap<int, QString> ReportVariables;

    bool operator==(const RSReportProperties&) const = default;
};

class RSReport {
public:
    // How a run ended: output written; cancelled by the user (the printer
    // question, the query builder); a definition or a text file it reads
    // is not installed; any other failure (told to the user).
    enum class Outcome { Written, Cancelled, Missing, Failed };

    RSReport();
    virtual ~RSReport();
    RSReport(const RSReport&) = delete;
    RSReport& operator=(const RSReport&) = delete;

    // A new engine as the program makes one (a recording engine while a
    // test has installed one).
    static std::unique_ptr<RSReport> create();
    using Factory = std::function<std::unique_ptr<RSReport>()>;
    static void setFactory(Factory f); // empty: the real engine

    // Properties. Read-back gives exactly what was set.
    QString ReportFile() const { return m_p.ReportFile; }
    void setReportFile(const QString& v) { m_p.ReportFile = v; }
    QString ReportBaseName() const { return m_p.ReportBaseName; }
    void setReportBaseName(const QString& v) { m_p.ReportBaseName = v; }
    int RunAction() const { return m_p.RunAction; }
    // 1 runs the report now, with every property as it stands.
    void setRunAction(int v);
    int Destination() const { return m_p.Destination; }
    void setDestination(int v) { m_p.Destination = v; }
    int CopyCount() const { return m_p.CopyCount; }
    void setCopyCount(int v) { m_p.CopyCount = v; }
    QString PrinterChoice() const { return m_p.PrinterChoice; }
    void setPrinterChoice(const QString& v) { m_p.PrinterChoice = v; }
    QString RecordFilter() const { return m_p.RecordFilter; }
    void setRecordFilter(const QString& v) { m_p.RecordFilter = v; }
    int FilterKind() const { return m_p.FilterKind; }
    void setFilterKind(int v) { m_p.FilterKind = v; }
    QString DataSource() const { return m_p.DataSource; }
    void setDataSource(const QString& v) { m_p.DataSource = v; }
    QString ReportFolder() const { return m_p.ReportFolder; }
    void setReportFolder(const QString& v) { m_p.ReportFolder = v; }
    QString SecondFolder() const { return m_p.SecondFolder; }
    void setSecondFolder(const QString& v) { m_p.SecondFolder = v; }
    QString DataFile() const { return m_p.DataFile; }
    void setDataFile(const QString& v) { m_p.DataFile = v; }
    QString OutputFile() const { return m_p.OutputFile; }
    void setOutputFile(const QString& v) { m_p.OutputFile = v; }
    int ExportFormat() const { return m_p.ExportFormat; }
    void setExportFormat(int v) { m_p.ExportFormat = v; }
    QString ReportVariables(int i) const { return m_p.ReportVariables.value(i); }
    void setReportVariables(int i, const QString& v) { m_p.ReportVariables[i] = v; }

    const RSReportProperties& properties() const { return m_p; }

    // What the last run did.
    Outcome lastOutcome() const { return m_outcome; }
    // The title of the report the last run ran (empty before a definition
    // was read).
    QString lastTitle() const { return m_lastTitle; }
    // False when the last run ended without output (a message told why, or
    // the user cancelled).
    bool lastRunWrote() const { return m_outcome == Outcome::Written; }

    // The batch switch: while on, a definition or text file that is not
    // installed is noted here instead of being told, so that a batch can
    // name everything missing in one message at its end.
    void setGatherMissing(bool on) { m_gatherMissing = on; }
    bool gatherMissing() const { return m_gatherMissing; }
    // A file a run needs that is not installed.
    using MissingFile = ::MissingFile;
    // What was noted, in the order met, each once.
    QList<MissingFile> missingFiles() const { return m_missing; }
    // The same, each as its sentence.
    QStringList missingContent() const;
    void clearMissingContent() { m_missing.clear(); }
    // The file a text or export run wrote, or the preview's Print printed
    // into.
    QString lastOutputPath() const { return m_lastOutputPath; }
    // The name the runs from here on go by in their preview window, their
    // print job and the PDF file proposed for them: the chooser's item
    // that runs them ("Type Table With Numbers"); empty: the report's
    // title.
    void setItemTitle(const QString& t) { m_itemTitle = t; }

    // Printer runs of one job whose printer writes a file (a PDF) go into
    // that one file, a report after another, each from a new page: the
    // file is begun by the first page the job's runs print and ended here,
    // at the end of the job. A run on the program's own printer ("DEFAULT")
    // asks before it begins a file that exists; No prints nothing for the
    // rest of the job. Runs on a printer queue are a print job each, as
    // before. The pages chosen in the print window (or Printer Setup) are
    // counted through the whole job, one copy of each report. A printer that
    // could not print (a file whose folder is gone) is told once, and the
    // job's later runs try it no more.
    struct FileOutput {
        QString path;
        QStringList reports; // the titles of the reports in it, in order
    };
    // From here to finishJobOutput the runs are one job's. Outside a job
    // every run ends its file itself.
    void startJobOutput() { m_jobOutput = true; }
    struct JobEnd {
        std::optional<FileOutput> file; // the file begun by the job's runs
        // The job's printer runs printed nothing because none of the pages
        // chosen is in the print: what the user is told.
        QString noPages;
    };
    // Ends the file begun by the job's runs and tells what it holds.
    JobEnd finishJobOutput();

    // ---- Hooks, installed at program start (or by tests) ----

    // The open connection of a data source, made fresh for every run (never
    // cached: a relink between runs is seen by the next run); nothing for a
    // name the program does not know.
    // `keepAlive` holds whatever owns the connection for the length of the
    // run (the data layer closes it when the last holder lets go).
    struct DataSourceConnection {
        std::shared_ptr<void> keepAlive; // declared first: outlives `db`
        QSqlDatabase db;
        QString error; // why the connection is not open, in words for the user
        // For a saved query that sorts every row of the file before handing
        // any over: the same rows without that order (empty: none such).
        std::function<QString(const QString& query)> plainRows = {};
    };
    using DataSourceResolver = std::function<std::optional<DataSourceConnection>(const QString& source)>;
    static void setDataSourceResolver(DataSourceResolver r);
    // Shows the pages modally; `paint` draws them on the printer it is given.
    using PreviewHook = std::function<void(QPrinter& printer, const QString& title, const std::function<void(QPrinter*)>& paint)>;
    static void setPreviewHook(PreviewHook h); // empty: QPrintPreviewDialog
    // Asks for a printer ("?", and the preview's Print); false when the user
    // cancelled. The program's own window offers the range of pages, and
    // in a preview the page it shows.
    using PrinterDialogHook = std::function<bool(QPrinter& printer)>;
    static void setPrinterDialogHook(PrinterDialogHook h); // empty: QPrintDialog
    // The query builder of FilterKind 3; nothing when cancelled.
    using QueryBuilderHook = std::function<std::optional<Report::Selection>(const QString& reportTitle)>;
    static void setQueryBuilderHook(QueryBuilderHook h); // empty: QueryBuilderDialog
    // Back to the program's own windows and no data source.
    static void resetHooks();

    // The folder a text file of a bare OutputFile name goes to: the data
    // folder (the "DataPath" setting), else the program folder.
    static QString textOutputFolder();

protected:
    // Runs a report with the properties as they stand. A run starts as
    // Failed; it sets its outcome through the three below.
    virtual void run(const RSReportProperties& p);
    // A definition or a text file is not installed: told, or noted while
    // the batch switch is on.
    void reportMissing(const MissingFile& m);
    void setOutcome(Outcome o) { m_outcome = o; }

private:
    RSReportProperties m_p;
    Outcome m_outcome = Outcome::Failed;
    QString m_lastOutputPath;
    QString m_lastTitle;
    bool m_gatherMissing = false;
    QString m_itemTitle;
    QList<MissingFile> m_missing;
    // The file the job's printer runs go into, from its first run on.
    struct OpenFile;
    std::unique_ptr<OpenFile> m_file;
    bool m_fileRefused = false; // the user kept the existing file
    bool m_printerFailed = false; // told once in the job: not tried again
    bool m_jobOutput = false;
    // The pages the job's printer runs counted so far, whether one of them
    // was printed, and the pages chosen.
    int m_jobPages = 0;
    bool m_jobPrinted = false;
    QPageRanges m_jobChosen;
    Printing::ChosenIn m_jobChosenIn = Printing::ChosenIn::PrintWindow;
    std::optional<FileOutput> endFile();
    // The user is told `message`; in a job, its later printer runs print
    // nothing more.
    void printerFailed(const QString& message);
    // A printer run on `printer`, into its file (the job's one file) or as a
    // print job of its own; `paint` paints the report's pages into the sink
    // it is given and gives their number. False when told why not.
    bool printOn(QPrinter& printer, int copies, bool askBeforeWriting,
                 const std::function<int(Printing::PageSink&, int copies)>& paint, const QString& title);
    bool printIntoFile(QPrinter& printer, int copies, bool askBeforeWriting,
                       const std::function<int(Printing::PageSink&, int copies)>& paint, const QString& title);
    // The printer question ("?") is asked once per engine: its answer (a
    // printer, or none when the user cancelled) holds for every later
    // printer run of the engine.
    std::unique_ptr<QPrinter> m_askedPrinter;
    bool m_printerRefused = false;
};

// An engine that runs nothing and keeps every property as it stood at each
// run, for tests of the code that drives the engine. A run is written,
// unless a test has named its report (ReportBaseName, or ReportFile with or
// without ".RSW", letter case ignored) as missing or failing: a missing one
// is reported as the real engine reports a definition not installed in
// ReportFolder; a failing one is told as a failure.
class RecordingRSReport : public RSReport {
public:
    using Log = QList<RSReportProperties>;
    explicit RecordingRSReport(std::shared_ptr<Log> log = std::make_shared<Log>())
        : m_log(std::move(log))
    {
    }
    const Log& runs() const { return *m_log; }

    // Makes RSReport::create() give recording engines that all write to the
    // returned log; RSReport::setFactory({}) undoes it.
    // Also forgets the names below.
    static std::shared_ptr<Log> install();

    static void setMissingNames(const QStringList& names);
    static void setFailingNames(const QStringList& names);

protected:
    void run(const RSReportProperties& p) override;

private:
    std::shared_ptr<Log> m_log;
};
