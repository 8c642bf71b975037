#pragma once
// The keys the engine derives from a row's four preference letters (type,
// temperament, function pair, dominant function), and the one way rows are
// compared as text. The data layer's order (the SQL of derivedOrderSql),
// groups, conditions, counts and type tables all take them from here, so
// that a row sorts, groups and counts under one and the same key.
#include "output/ReportDefinition.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace Report {

// The letters of a row, scale by scale in the order EI, SN, TF, JP: the
// scale's first pole (0), its second pole (1), or neither (2: an empty
// column or any other value). A letter counts without regard to case: "e"
// is E. The four together make one letter set, scale i counting
// kScaleWeight[i]: 0 is ESTJ, 80 a row without any letter.
constexpr int kLetterSets = 81;
constexpr int kNoLetters = kLetterSets - 1;
constexpr std::array<int, 4> kScaleWeight = {1, 3, 9, 27};
int poleOf(int scale, const QVariant& value);
// The two poles of a scale: "EI", "SN", "TF" or "JP".
QString scaleLetters(int scale);
// The scale a letter column is named after ("EI" or "ei": 0, ... "JP": 3),
// or -1.
int scaleNamed(QStringView column);

// Whether a column holds a preference letter: a scale's (EI, SN, TF, JP)
// or, in the pair database, either person's (YEI .. YJP, PEI .. PJP);
// names without regard to case. Fields print such a column in capitals.
bool isLetterColumn(QStringView column);

// The TypeIndex of a letter set that holds all four letters; -1 otherwise.
int typeOfLetters(int letterSet);
// The letter set of a TypeIndex (kNoLetters for -1).
int lettersOfType(int typeIndex);

// The sixteen types (TypeIndex) in the order a type table shows them.
const std::array<int, 16>& typeTableOrder();

// A derived key's value for a letter set ("ESTJ", "SJ", "ST", "ET"), or
// the empty text where a letter it needs is missing. The type needs all
// four; the temperament S/N and, after S, J/P, after N, T/F; the pair S/N
// and T/F; the dominant E/I, J/P and the letter of the function it names.
QString derivedKey(Derived d, int letterSet);
// The type as a field prints it: the four letters, and "_" for a scale
// whose letter is missing or not one of its two ("EN_P", "____"). The key
// itself (derivedKey) stays empty for such a row.
QString typeShown(int letterSet);
// A derived key's values in the order they sort; a row without a value
// sorts after them all.
const QStringList& derivedOrder(Derived d);
// SQL giving each row its place in a derived key's order, computed from
// the four letter columns (`letters`, quoted, EI SN TF JP) by the very
// rule of derivedKey: rows the data layer sorts together group together.
QString derivedOrderSql(Derived d, const std::array<QString, 4>& letters);

// Text as conditions and counts compare it: letters A to Z without regard
// to case, everything else as it stands. This is the data layer's NOCASE,
// by which text columns are filtered, so that a filter handed to the data
// layer never drops a row the engine would keep. (Rows are sorted as
// names are read, NameOrder::compare, and grouped by their letters with
// case not counting, NameOrder::caseKey.)
int compareText(QStringView a, QStringView b);

} // namespace Report
