#pragma once
// The batches of the report chooser (batch kind 1) and of the study
// chooser (batch kind 6): one run per ticked report, in a fixed order, on
// the print dialog's engine as the job set it up.
#include "selection/ChooserFlags.h"

#include <QString>
#include <vector>

class PrintJob;

namespace ChosenReports {

// How a row names its report (P prefix, N name, S audience suffix):
// A: P N S; B: P N (the report forms); C: base name P N, file P N S.
enum class Shape { A, B, C };
// The report variable a row sets before its run.
enum class Variable { None, WhoAmI, RosterCutOff, HighScoresCutOff };

struct Run {
    Chooser::Flag flag;
    QString name;
    QString formMName; // the name with Form M ticked; empty: the same
    Shape shape;
    Variable variable;
};

// The 32 runs in the order they print.
const std::vector<Run>& runTable();

// The names a row gives the engine.
struct Names {
    QString baseName;
    QString file; // with ".RSW"
};
Names names(const Run& r, const QString& prefix, const QString& suffix, bool formM);

// Batch kind 1: the reports ticked in the report chooser.
void PrintChosenReports(PrintJob& job);

// Batch kind 6: the study reports, each as colour prefix, name and suffix.
struct StudyRun {
    Chooser::Flag flag;
    QString name;
};
const std::vector<StudyRun>& studyTable();
void PrintStudyReports(PrintJob& job);

// Registers both batches with the print dialog.
void install();

} // namespace ChosenReports
