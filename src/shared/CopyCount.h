#pragma once
// A number of copies as the trainer types it: a whole number from 1 to 999
// (the print dialog's range; the chooser's copies per type take the same).
#include <QString>
#include <optional>

namespace CopyCount {

inline constexpr int kMax = 999;

// The count of a typed text (blanks around it allowed); nothing when it is
// not a whole number of the range.
std::optional<int> read(const QString& text);

} // namespace CopyCount
