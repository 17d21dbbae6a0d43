#pragma once

#include <cstdio>
#include <cstdlib>

namespace delkamo::fuzz {

// Ends the run with the broken property named, so that libFuzzer keeps the input
// as a crash.
inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "broken property: %s\n", property);
    std::abort();
}

}  // namespace delkamo::fuzz
