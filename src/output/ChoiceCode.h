#pragma once
// The single reports and handouts by choice code: every code a window sets,
// with the base name of its report definition, the rule that puts markers
// around it, its Form M variant and the report variable it needs. The print
// dialog's single-report procedure and the tests read this one table.
#include <QString>
#include <optional>
#include <span>

enum class NameRule {
    ColourPrefixed, // colour marker + base name
    Plain,          // the base name alone
    People          // colour marker + base name + audience suffix
};

enum class FormMVariant {
    None,
    Marker, // "M" in front of the whole name when the Form M box is ticked
    Prefix  // the dialog's Form M prefix in front of the whole name
};

enum class ReportVariable {
    None,
    WhoAmI, // ReportVariables(1): "WhoAmI=" + the trainer's name
    CutOff  // ReportVariables(2): "CutOff=" + the cut-off typed at the prompt
};

struct ChoiceCodeRow {
    int code;
    const char* baseName; // a file name, exactly as written
    NameRule rule;
    FormMVariant formM;
    ReportVariable variable;
};

namespace ChoiceCodeTable {

// Every row, by code.
std::span<const ChoiceCodeRow> rows();
// The row of a code; nothing for a code no window sets.
const ChoiceCodeRow* find(int code);

// What a row's markers need: the colour prefix ("C" or empty), whether the
// Form M box is ticked, the dialog's Form M prefix and the audience suffix.
struct Markers {
    QString colourPrefix;
    bool formMTicked = false;
    QString formMPrefix;
    QString suffix;
};

// The report name (without ".RSW") of a code; empty for a code without a row.
QString reportName(int code, const Markers& m);
// The working prefix the procedure leaves behind: the colour prefix, with
// the Form M marker in front of it for the rows whose marker goes there.
QString reportPrefix(int code, const Markers& m);

// The cut-off prompt's answer as a whole number from 0 to 32767 (blanks
// around it allowed); nothing otherwise.
std::optional<int> cutOffValue(const QString& typed);

} // namespace ChoiceCodeTable
