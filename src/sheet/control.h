#pragma once
// A control of a window by role: its name in the window ("Text19") and its
// role ("coreHeight"), the accessible name of its widget. One constant carries
// both, so a window's description never writes a role beside its name again.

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

}  // namespace corecalc
