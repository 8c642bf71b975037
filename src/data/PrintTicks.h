#pragma once
// The "Print?" ticks of the chosen-people and chosen-groups windows, kept
// in the data file itself (MBTI.PrintIndividual, Groups.PrintGroup) so that
// they last from job to job: one tick stored by key, all of them cleared
// in one statement, and the stored ticks counted by answer-sheet form.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace PrintTicks {

enum class Kind { People, Groups };

// Stores one row's tick by its key (PartID or GroupID). False, with
// *error, when it could not be stored.
bool store(const QSqlDatabase& db, Kind k, const QVariant& key, bool ticked, QString* error = nullptr);

// Clears every tick of the data file in one transaction: all or none.
bool clearAll(const QSqlDatabase& db, Kind k, QString* error = nullptr);

// The ticked rows whose Form is exactly "G", and the others.
struct Counts {
    int formG = 0;
    int other = 0;
};
std::optional<Counts> count(const QSqlDatabase& db, Kind k, QString* error = nullptr);

} // namespace PrintTicks
