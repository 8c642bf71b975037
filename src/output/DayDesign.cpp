/*
 * Holds the two workshop designs in a static array, one-day first. Each entry pairs a design
 * report with its running report. design() maps a Kind to its entry, and textFilesMessage() names
 * both text files.
 */
#include "output/DayDesign.h"

namespace DayDesign {

namespace {

Report report(const char* name)
{
    const QString n = QString::fromUtf8(name);
    // For example, "Half Day Design" gives the text file "Half Day Design.txt".
    return {n, n + QStringLiteral(".txt")};
}

} // namespace

const std::array<Design, 2>& designs()
{
    static const std::array<Design, 2> d = {{
        {&Global::PrintRequest::gOneDayIntro, report("One Day Design"), report("Running the One Day Design")},
        {&Global::PrintRequest::gHalfDayIntro, report("Half Day Design"), report("Running the Half Day Design")},
    }};
    return d;
}

const Design& design(Kind kind)
{
    return designs()[kind == Kind::OneDay ? 0 : 1];
}

QString textFilesMessage(const Design& d, const QString& folder)
{
    return QStringLiteral("Your text files are called '%1' and '%2'. They are in the folder \"%3\".")
        .arg(d.design.textFile, d.running.textFile, folder);
}

} // namespace DayDesign
