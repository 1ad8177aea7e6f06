#pragma once
// What one input may decode to, as a host may cap it: the budget bounds the cost of a run.
// A target caps it once, before its first input:
//   [[maybe_unused]] const bool kBudget = fuzzing::CapLoadBudget(std::uint64_t{64} << 20);
#include <cstdint>

#include "dadaridoza/platform/picture.h"

namespace fuzzing {

// True, so that a namespace-scope constant can carry the call.
inline bool CapLoadBudget(std::uint64_t bytes) {
    dadaridoza::platform::SetLoadBudgetBytes(bytes);
    return true;
}

} // namespace fuzzing
