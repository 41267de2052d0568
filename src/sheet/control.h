#pragma once
// A control of a window by role: its name in the window ("Text19") and its
// role ("coreHeight"), the accessible name of its widget. One constant carries
// both, so a window's description never writes a role beside its name again.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace corecalc {

struct Control {
    const char* name;
    const char* role;

    // A control stands for its name wherever a name is asked for.
    constexpr operator const char*() const noexcept { return name; }
    constexpr operator std::string_view() const noexcept { return name; }
    operator std::string() const { return name; }
};

// Controls that play one role, one a row (each step's strip width): the role
// is written once for the column. An element is a Control; the column reads
// as the array of its names wherever one is asked for.
template <std::size_t N>
struct ControlColumn {
    std::array<const char*, N> names;
    const char* role;

    constexpr Control operator[](std::size_t i) const { return {names[i], role}; }
    constexpr auto begin() const noexcept { return names.begin(); }
    constexpr auto end() const noexcept { return names.end(); }
    constexpr operator const std::array<const char*, N>&() const noexcept { return names; }
};

}  // namespace corecalc
