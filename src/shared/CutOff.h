#pragma once
// A cut-off score as the trainer types it: a whole number from 0 to 32767,
// the range the settings store keeps.
#include <QString>
#include <optional>

namespace CutOff {

inline const QString kMessage = QStringLiteral("Please type the cutoff score as a whole number from 0 to 32767.");
inline const QString kTitle = QStringLiteral("Cutoff Score");

// The score of a typed text (blanks around it allowed); nothing when it is
// not a whole number of the range.
std::optional<int> read(const QString& text);

} // namespace CutOff
