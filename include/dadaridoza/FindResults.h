#pragma once
// FindResults: what FindItem returns, by value. Nothing found: all three are False or 0.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

struct FindResults {
    platform::VBool FindSuccessful;
    std::int32_t FindRow = 0;
    std::int32_t FindColumn = 0;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
