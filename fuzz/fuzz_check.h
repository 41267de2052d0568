#pragma once
// What the fuzz targets share: a failed invariant prints what broke and aborts,
// so that libFuzzer keeps the input as a crash (and the replay test stops on it).

#include <cstdio>
#include <cstdlib>
#include <string>

namespace corecalc::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

}  // namespace corecalc::fuzz
