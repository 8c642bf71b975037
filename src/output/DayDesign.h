#pragma once
// The two introductory workshop designs: each a pair of reports, printed
// one after the other, each with the text file it goes to when the output
// is a text file, and the message that names both files afterwards.
#include <QString>
#include <span>

struct DayDesignRow {
    const char* name;       // "One-Day", "Half-Day"
    const char* firstReport;
    const char* firstText;
    const char* secondReport;
    const char* secondText;
    const char* textMessage; // after a run to text files
};

namespace DayDesign {

enum class Kind { OneDay = 0, HalfDay = 1 };

std::span<const DayDesignRow> rows();
const DayDesignRow& row(Kind k);

} // namespace DayDesign
