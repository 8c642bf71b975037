#pragma once
// How a window lets a find dialog jump to a row of its list: it hands the
// list behind its grid over here and shows frmFind3 (last names) or
// frmFindGroup (company names) modally. The dialog searches the list and
// makes the row it finds current, so the caller's grid shows it.
//
//   FindHandOver::show(&m_recordset, QStringLiteral("frmFindGroup"));
//
// The caller does nothing when the dialog returns: after Cancel or the
// close box its list stands on its first row, after a hit on that row.
#include "data/Recordset.h"

#include <QPointer>
#include <QString>

namespace FindHandOver {

// The caller's list; the caller owns it, the hand-over only refers to it
// (and forgets it when the list goes).
inline QPointer<Recordset> gFindRecordset;
// A second reference to the same list, set together with gFindRecordset.
inline QPointer<Recordset> gFindRecordsetCopy;
// Whether the last search found a row.
inline bool gFindFound = false;

// Hands `list` over, moves it to its first row and shows the find dialog
// `dialog` ("frmFind3" or "frmFindGroup") modally.
void show(Recordset* list, const QString& dialog);

// The first row of `list`, searching from the first, whose `column`
// begins with `text`. The text is taken literally (quotes, *, ?, # and
// brackets are plain characters) and letter case does not count. An empty
// text matches the first row with any text in the column; a row with an
// empty column never matches a non-empty text. -1 when no row matches.
int findPrefix(const Recordset& list, const QString& column, const QString& text);

} // namespace FindHandOver
