#pragma once
// One print job, from the print dialog's main button to its end: sets the
// engine up once from the dialog's options and the print request, runs
// the batch procedure of the request's batch kind, names what was missing
// in one message, and puts the request back at rest.
//
//   PrintJob job(engine);
//   if (!job.configure(options)) return;   // the user was told why
//   job.dispatch();
//   const QString chooser = job.finish();  // shown again when not empty
//
// Batch procedures register by kind at start-up and reach the engine
// through job.engine(); each run goes through job.runReport(name).
#include "output/PrintRules.h"
#include "output/RSReport.h"
#include "shared/CodeTables.h"

#include <QString>
#include <QStringList>
#include <functional>

// The dialog's options as they stand (boxes read whether shown or not).
struct PrintOptions {
    QString copies = QStringLiteral("1");
    PrintRules::DestinationOption destination = PrintRules::DestinationOption::Screen;
    bool choosePrinter = false;
    bool color = false;
    bool formM = false;
};

class PrintJob {
public:
    using Procedure = std::function<void(PrintJob&)>;

    explicit PrintJob(RSReport& engine);

    RSReport& engine() { return m_engine; }
    // The reports folder as the engine is given it, with its closing "/"
    // (text files a run reads are named right after it).
    static QString reportsFolder();

    // The procedure that prints a batch kind; an empty one removes it.
    static void setBatchProcedure(BatchKind kind, Procedure p);
    static bool hasBatchProcedure(BatchKind kind);

    // The copies are checked first: not a whole number from 1 to 999, the
    // user is told and false comes back with nothing set up. Otherwise the
    // engine is set up for the whole job (folders, data source, record
    // filter, printer choice, destination, copies, "Title="), the
    // subtitle asked for where the audience needs one, and the prefixes
    // and suffix of PrintDialogState set.
    bool configure(const PrintOptions& o);

    // Runs the procedure of gBatchKind, then tells in one message what
    // the job wrote into files (a PDF, text files, a preview printed into
    // a file) and where, what was not printed because it is not installed,
    // and, when the job did or told anything else, what was not printed
    // because the print was cancelled. A kind without a procedure is told
    // that it is not available yet.
    void dispatch();

    // The chooser item whose runs follow, named as the chooser shows it
    // ("History of the MBTI"): their previews and print jobs go by it, and
    // what they miss or what a cancel left unprinted is named under it at
    // the end. Empty: runs of no item (a menu report), named by their files
    // or titles alone.
    void setItem(const QString& caption);
    // Content of the batch that is not a report (a document) and is not
    // installed, of the current item.
    void noteMissing(const MissingFile& m);
    // The text files written so far have been told of by the procedure
    // itself: the end message leaves them out.
    void filesTold() { m_written.clear(); }

    // One report of the job (RunReport on the engine).
    RSReport::Outcome runReport(const QString& bareName);
    // Runs the report whose names the caller has set on the engine.
    RSReport::Outcome runNow();
    // The dialog's options the job was set up with.
    const PrintOptions& options() const { return m_options; }
    // Whether any run of the job wrote its output (a procedure beeps only
    // then).
    bool wroteAny() const { return m_wrote; }

    // The end of the job: gFormMPeople from the default form, the pointer
    // back to the default, the request at rest. Returns the chooser window
    // to show again (ClosePrint 0 and a chooser started the job), else an
    // empty text.
    QString finish();

    inline static const QString kSubtitlePrompt = QStringLiteral("What subtitle would you like for these reports?");
    inline static const QString kCopiesMessage = QStringLiteral("Please type a number of copies from 1 to 999.");
    inline static const QString kNotAvailable = QStringLiteral(
        "This printing is not available in this version of the program yet.");

private:
    // After every run: what it wrote and what it missed.
    RSReport::Outcome afterRun(RSReport::Outcome o);

    struct Written {
        QString path;
        QString title;
    };
    RSReport& m_engine;
    PrintOptions m_options;
    QString m_item;
    QList<PrintRules::MissedFile> m_missed;
    QStringList m_cancelled; // items (or reports) a cancel left unprinted
    QList<Written> m_written; // text files, in the order written
    bool m_wrote = false;
};
