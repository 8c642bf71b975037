#pragma once
// The grouping board's box marks, kept in MBTI.Field6 (the column data
// entry also binds to its hidden title box): "X" for a person not placed in
// a box or not on the board, else the letter of the box the person's label
// lies in. The workshop-groups reports choose their people by these marks.
#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace BoxMarks {

// The mark of a person not placed in any box.
inline const QString kNotPlaced = QStringLiteral("X");
// The eight box letters in the board's order: the left column E S T J, the
// right column I N F P, row by row the two poles of one scale.
inline constexpr char kBoxLetters[] = "ESTJINFP";
constexpr int kBoxCount = 8;

struct Placed {
    qint64 partId = 0;
    QChar letter; // E, S, T, J, I, N, F or P
};

// Stores the marks of one Print, in one transaction over the current
// database (Database::open()): every person of the data file gets "X",
// except the people in `placed`, who get their letter. Rows whose mark is
// already right are not rewritten. False, with the reason in *error when
// given, when anything failed; nothing is stored then.
bool store(const QSqlDatabase& db, const std::vector<Placed>& placed, QString* error = nullptr);

} // namespace BoxMarks
