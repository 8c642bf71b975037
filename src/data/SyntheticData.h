#pragma once
// Made-up groups and participants with valid letters and scores: the
// demonstration data file the program ships with, and data files of any
// size for tests and benchmarks. The same seed gives the same rows.
#include <QSqlDatabase>
#include <QString>

namespace SyntheticData {

// Adds `groups` groups (GroupID 2, 3, ...; forms alternating "G" and "M")
// of `peoplePerGroup` people each to an open data file, in one
// transaction. Every person has a name, gender, dates, the four letters
// with odd preference scores, small inconsistency values and raw points
// that favour the chosen pole; PartID is given by the file. Empty text on
// success, otherwise what went wrong (nothing is added then).
QString fill(const QSqlDatabase& db, int groups, int peoplePerGroup, quint32 seed = 1);

// Makes a data file at `path` (which must not exist) with
// groups x peoplePerGroup people.
QString createDataFile(const QString& path, int groups, int peoplePerGroup, quint32 seed = 1);

// Makes the demonstration data file: four groups of ten people
// (*systemError as Database::createFile gives it).
QString createDemoFile(const QString& path, int* systemError = nullptr);
inline constexpr int kDemoGroups = 4;
inline constexpr int kDemoPeoplePerGroup = 10;

} // namespace SyntheticData
