// Loading a picture from arbitrary bytes: format detection and every reader behind it, our own
// and the library wrappers, then saving what was loaded.
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/picture.h"
#include "load_budget.h"

[[maybe_unused]] const bool kBudget = fuzzing::CapLoadBudget(std::uint64_t{64} << 20);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dadaridoza::platform;
    try {
        const PicturePtr picture = LoadPictureFromBytes({data, size});
        (void)SavePictureToBytes(*picture);
    } catch (const AutomationError&) {
    }
    return 0;
}
