#pragma once
// The flags in which a chooser records its ticked items. Each flag is one
// accessor into Global::choosers; a chooser's table and the batch that
// prints its items name the same accessor, so a tick and its report cannot
// be wired apart (the same accessor is the same function).
#include "shared/Global.h"

namespace Chooser {

using Flag = int& (*)();
using CS = Global::ChooserSelections;

template <int CS::*Member>
int& flag()
{
    return Global::choosers.*Member;
}

template <auto Member, int Index>
int& flagAt()
{
    return (Global::choosers.*Member)[Index];
}

} // namespace Chooser
