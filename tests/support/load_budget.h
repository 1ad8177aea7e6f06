#pragma once
// Sets the load budget for a test and gives the default back when the test ends, a failed
// assertion included, so that no later test runs with it.

#include <cstdint>

#include "dadaridoza/platform/picture.h"

namespace dadaridoza::test {

struct BudgetOf {
    explicit BudgetOf(std::uint64_t bytes) { platform::SetLoadBudgetBytes(bytes); }
    ~BudgetOf() { platform::SetLoadBudgetBytes(0); }
    BudgetOf(const BudgetOf&) = delete;
    BudgetOf& operator=(const BudgetOf&) = delete;
};

} // namespace dadaridoza::test
