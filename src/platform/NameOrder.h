#pragma once
// The order in which names of people, companies and groups are listed: as
// a person reads them, in a dictionary. A letter with an accent sorts with
// its base letter (é with e, Ñ with N, Ó and Ø with O), a letter that
// stands for two sorts as the two (Æ as ae, ß as ss, Œ as oe, Þ as th),
// and the case of a letter does not count. Everything else (blanks,
// hyphens, apostrophes, digits) sorts as it stands: "Ó Briain" before
// "O'Brien" before "Ødegaard".
//
// Every list sorted by name goes by this one rule: the data layer sorts by
// it in SQL (its collation, Schema::kNameOrder), and the query builder's
// conditions compare text by it, so that names that sort together are
// listed and found together.
// Names that compare equal here (Müller, MÜLLER, Muller) keep the order of
// whatever the list sorts by next (a first name, the person's number).
#include <QString>
#include <QStringView>

namespace NameOrder {

// What a name sorts by: every letter folded to its base letters in small
// letters, the accents left out ("Ñúñez-García" -> "nunez-garcia",
// "Straße" -> "strasse").
QString key(QStringView name);

// What a name is when its letter case does not count and every letter
// does: its letters folded to small letters, accents kept ("ACME" and
// "Acme" -> "acme", "Ørsted" -> "ørsted", apart from "orsted"). Names
// with the same case key sort together; names that sort together may
// still differ in a letter.
QString caseKey(QStringView name);

// -1 when `a` sorts before `b`, 1 after it, 0 when they sort together
// (their keys are the same); keys compare letter by letter by their
// Unicode numbers, a key that ends first sorting first.
int compare(QStringView a, QStringView b);

// The same comparison of two UTF-8 texts of `na` and `nb` bytes, as SQLite
// hands them to a collation; a byte that is no UTF-8 counts as U+FFFD.
int compareUtf8(const char* a, qsizetype na, const char* b, qsizetype nb);

} // namespace NameOrder
