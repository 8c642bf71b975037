#include "output/DayDesign.h"

namespace DayDesign {
namespace {

constexpr DayDesignRow kRows[] = {
    {"One-Day", "One Day Design", "One Day Design.txt", "Running the One Day Design", "Running the One Day Design.txt",
     "Your text files are called 'One Day Design.txt' and 'Running the One Day Design.txt'."},
    {"Half-Day", "Half Day Design", "Half Day Design.txt", "Running the Half Day Design", "Running the Half Day Design.txt",
     "Your text files are called 'Half Day Design.txt' and 'Running the Half Day Design.txt'."},
};

} // namespace

std::span<const DayDesignRow> rows()
{
    return kRows;
}

const DayDesignRow& row(Kind k)
{
    return kRows[int(k)];
}

} // namespace DayDesign
