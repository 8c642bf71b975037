#pragma once
// The rules of the audience window and the two pickers, without widgets:
// which option a setting preselects, where each audience hands the job
// on, and what a picked row's form letter records.
#include "shared/CodeTables.h"

#include <QString>

namespace AudienceRules {

// The option the audience window selects when it opens: the one the
// setting WhatPrint names (its own numbering), "A Group" for any other
// value. A workshop-groups job (batch kind 8) always starts on "A Group".
AudienceCode preselected(int whatPrint, int batchKind);

// Whether an option can be chosen: a workshop-groups job has no single
// person and no query builder.
bool offered(AudienceCode a, int batchKind);

// The window an audience hands the job on to; for everyone, after the
// user confirmed. Empty for none.
QString nextWindow(AudienceCode a, int batchKind);

// What a picked person or group records for the print dialog's Form M box
// (compared exactly: "m" is neither "M" nor "G").
bool personFormM(const QString& form);
CodeTables::FormFlags groupFlags(const QString& form);

// After a picker: the board on a workshop-groups job, else the dialog.
QString afterPicker(int batchKind);

inline const QString kEveryoneQuestion = QStringLiteral(
    "Are you sure you want to print all records? You may have selected both Form G and Form M groups. If so, you "
    "can only print using either Form G or Form M style.");

} // namespace AudienceRules
