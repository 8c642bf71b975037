#pragma once
// The runs of the handout batch and of the trainer-tip batch, as tables in
// the order they are made. Each row names the chooser flag that asks for
// it (the same accessor as the chooser's box), the report or document, and
// how its run is made.
#include "selection/ChooserFlags.h"

#include <QString>
#include <vector>

namespace ChosenHandouts {

enum class Shape {
    // The prefix and the name, run as every report is run.
    Plain,
    // "M" when Form M is ticked, then the prefix.
    FormMFirst,
    // Plain, with DataFile set to the reports folder and `data` first.
    WithDataFile,
    // One run per ticked type, in type order: DataFile is the type's text
    // file (lower-case letters, `data`, ".txt"), CopyCount the type's
    // copies; DataFile goes back to the bare reports folder after each.
    PerType,
    // ReportFile only; ReportBaseName stays as it stands.
    NoBaseName,
    // A document handout (`document` is its item number).
    Document,
};

struct Row {
    Chooser::Flag flag;
    QString name;
    Shape shape = Shape::Plain;
    QString data = {};
    int document = 0;
};

// The 48 handouts in the order they run.
const std::vector<Row>& handoutRows();
// The 20 trainer tips in the order they run.
const std::vector<Row>& tipRows();

// The text file of type `typeIndex` (0 = ENFJ ... 15 = ISTP) for a set
// marker: "enfjQL.txt", "istpStress.txt".
QString typeDataFile(int typeIndex, const QString& setMarker);

} // namespace ChosenHandouts
