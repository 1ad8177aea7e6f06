#pragma once
// FindResults: what FindItem returns, by value. Nothing found: all three are False or 0.

#include <cstdint>

#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

struct FindResults {
    platform::VBool FindSuccessful;
    std::int32_t FindRow = 0;
    std::int32_t FindColumn = 0;
};

} // namespace dadaridoza
