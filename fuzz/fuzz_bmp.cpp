// Our BMP reader on arbitrary bytes: it may refuse them, but only with a run-time error.
#include "dadaridoza/platform/errors.h"
#include "platform/bmp_codec.h"
#include "dadaridoza/platform/picture.h"

namespace {
// What one input may decode to, as a host may cap it: the budget bounds the cost of a run.
[[maybe_unused]] const bool kBudget =
    (dadaridoza::platform::SetLoadBudgetBytes(std::uint64_t{64} << 20), true);
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)dadaridoza::platform::DecodeBmp({data, size});
    } catch (const dadaridoza::platform::AutomationError&) {
    }
    return 0;
}
