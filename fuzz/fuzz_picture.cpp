// Loading a picture from arbitrary bytes: format detection and every reader behind it, our own
// and the library wrappers, then saving what was loaded.
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/picture.h"

namespace {
// What one input may decode to, as a host may cap it: the budget bounds the cost of a run.
[[maybe_unused]] const bool kBudget =
    (dadaridoza::platform::SetLoadBudgetBytes(std::uint64_t{64} << 20), true);
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dadaridoza::platform;
    try {
        const PicturePtr picture = LoadPictureFromBytes({data, size});
        (void)SavePictureToBytes(*picture);
    } catch (const AutomationError&) {
    }
    return 0;
}
