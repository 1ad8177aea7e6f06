// Our icon and cursor reader (and the DIBs inside) on arbitrary bytes.
#include "dadaridoza/platform/errors.h"
#include "load_budget.h"
#include "platform/ico_codec.h"

[[maybe_unused]] const bool kBudget = fuzzing::CapLoadBudget(std::uint64_t{64} << 20);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)dadaridoza::platform::DecodeIco({data, size});
    } catch (const dadaridoza::platform::AutomationError&) {
    }
    return 0;
}
