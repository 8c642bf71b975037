#pragma once
// The flags in which a chooser records its ticked items. Each flag is one
// accessor into Global::choosers; a chooser's table and the batch that
// prints its items name the same accessor, so a tick and its report cannot
// be wired apart (the same accessor is the same function).
#include "shared/Global.h"

#include <array>
#include <cstddef>
#include <utility>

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

namespace detail {
template <auto Member, std::size_t... I>
constexpr std::array<Flag, sizeof...(I)> flagsAt(std::index_sequence<I...>)
{
    return {&flagAt<Member, int(I)>...};
}
} // namespace detail

// The accessor of element `index` of a flag array of N elements, for
// tables that number their items (null outside the array).
template <auto Member, std::size_t N>
Flag flagAtIndex(int index)
{
    static constexpr std::array<Flag, N> table = detail::flagsAt<Member>(std::make_index_sequence<N>());
    return index >= 0 && std::size_t(index) < N ? table[std::size_t(index)] : nullptr;
}

} // namespace Chooser
